// The key browser of a list: one screen of up to 255 rows of keys and record references in the
// order of one index, held within the key range LowKey_ .. HighKey_, over the driver handle of
// the table (not owned). It builds the page from any key forwards or backwards, moves it by
// rows, rebuilds it around the current row, grows and shrinks it with the view, and converts
// between a key and a scroll-bar position. Navigation reads keys only; the records are read
// once per row that needs a new text (the completion), through the owner's row builder.
#pragma once

#include "base/TKeyStr.h"
#include "browse/RowRec.h"
#include "isam/IFDTypes.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class TdbTreiber;
class TKBrowserOwner;

// The screen state a view compares to know whether it must repaint.
struct BrowScreenState
{
    uint16_t STCurDSRow = 0;
    uint16_t STNrOfDSRows = 0;
    uint16_t STLastDSRow = 0;
};

class TKBrowser
{
public:
    static constexpr int MaxRows = 255;

    // Opens a legacy file that is still closed; raises EConstructorInvalid when it cannot.
    // The row buffer and the variable-record switch are not taken: rows are read through the
    // driver, which knows its record kind.
    TKBrowser(TdbTreiber* DrvOrFileBlockPtr, uint16_t NumberOfEltsPerRow, uint16_t NumberOfDSRows,
        uint16_t AKeyNr, const TKeyStr& LKey_, const TKeyStr& HKey_, bool SaveStat);

    uint16_t VarRecMaxReadLen = 65520;
    uint16_t DelayTimeOnGetRec = 6;
    uint16_t RetriesOnGetRec = 6;
    bool EnableRelinks = false;
    uint16_t ReadLockOpersCount = 0;
    uint16_t NoReadLockCount = 0;
    bool UseReadLock = false;
    uint16_t NrOfEltsPerRow = 1;
    uint16_t DefNrOfDSRows = 20;
    bool SaveStatus = false;
    uint16_t KeyNr = 0;
    std::array<RowRec, MaxRows + 1> BSA; // rows 1..255
    TdbTreiber* UsedDriver = nullptr;
    uint16_t AllocNrOfDSRows = 0;
    uint16_t AllocNrOfEltsPerRow = 0;
    TKeyStr LowKey_;
    TKeyStr HighKey_;
    bool OtherAction = false;
    bool StatusOK = false;
    // Set by the panel after a take-over; the views then ignore clicks in their grids.
    bool SperreNachUebernahme = false;

    uint16_t CurDSRow() const { return FCurDSRow; }
    uint16_t NrOfDSRows() const { return FNrOfDSRows; }
    void SetNrOfDSRows(uint16_t NewValue);
    void SetCurDSRow(uint16_t NewValue);
    void AdjustNrOfDSRows(uint16_t& NOR) const;
    uint16_t FirstDSRow() const;
    uint16_t LastDSRow() const;
    void EmptyBrowScreen(uint16_t Start, bool EmptyRow);

    // Key and reference of the current row; empty and 0 when the row is not occupied.
    QByteArray GetCurrentKeyStr() const;
    int32_t GetCurrentDatRef_() const;

    // Whether a key lies within LowKey_ .. HighKey_ (byte-wise on the first bytes of each bound).
    bool KeyInRange(const QByteArray& K) const;
    void ClampKeyToRange(QByteArray& K, int32_t& Ref) const;
    // The legacy engine is not inside a driver call: the key browser may be used.
    static bool BREngineIdle();

    // --- page operations that record their outcome in StatusOK and OtherAction ------------
    void HBuildFirstPage(TKBrowserOwner* Owner, bool& Changed);
    void HBuildLastPage(TKBrowserOwner* Owner, bool& Changed);
    void HBuildThisPage(TKBrowserOwner* Owner, bool& Changed);
    void HBuildNextPage(TKBrowserOwner* Owner, uint16_t Nr, uint16_t& Moved, bool CompletePage,
        uint16_t ModifyCurDSRow, bool& Changed);
    void HBuildPrevPage(TKBrowserOwner* Owner, uint16_t Nr, uint16_t& Moved, bool CompletePage,
        uint16_t ModifyCurDSRow, bool& Changed);
    void HExpandPage(TKBrowserOwner* Owner, uint16_t NewNrOfDSRows);
    void HShrinkPage(TKBrowserOwner* Owner, uint16_t NewNrOfDSRows);
    void HBuildNewPage(TKBrowserOwner* Owner, uint16_t NewKeyNr, const QByteArray& NewKeyStr, int32_t NewRef,
        uint16_t NewCurDSRow, uint16_t NewNrOfDSRows);
    void HGetApprKeyAndRef(
        TKBrowserOwner* Owner, uint16_t RelPos, uint16_t Scale, QByteArray& UserKey, int32_t& UserDatRef);
    void HGetApprRelPos(uint16_t& RelPos, uint16_t Scale, const QByteArray& UserKey, int32_t UserDatRef);

    // --- page operations with result codes: 0 success, 1 nothing (more), else engine class ---
    int BuildFirstPage(TKBrowserOwner* Owner, bool& Changed);
    int BuildLastPage(TKBrowserOwner* Owner, bool& Changed);
    int BuildNextPage(TKBrowserOwner* Owner, uint16_t Nr, uint16_t& Moved, bool CompletePage,
        uint16_t ModifyCurDSRow, bool& Changed);
    int BuildPrevPage(TKBrowserOwner* Owner, uint16_t Nr, uint16_t& Moved, bool CompletePage,
        uint16_t ModifyCurDSRow, bool& Changed);
    int BuildThisPage(TKBrowserOwner* Owner, bool& Changed);
    int CompleteThisPage(TKBrowserOwner* Owner, bool& Changed, uint16_t StartDSRow, uint16_t EndDSRow);

    // --- record level ------------------------------------------------------------------------
    int BRGetRec(RowRec& RR, bool AskUser, bool ReadFull);
    int BRNextKey(TKBrowserOwner* Owner, RowRec& RR);
    int BRPrevKey(TKBrowserOwner* Owner, RowRec& RR);
    int BRFindKeyAndRef(TKBrowserOwner* Owner, RowRec& RR, int NFSD);
    int BRDoReadLock();
    int BRDoUnLock();
    void BRSetReadLockUsage(bool& UseRL);
    int BuildBrowScreenRow(TKBrowserOwner* Owner, RowRec& RR);
    int GetRowMatchingRec(TKBrowserOwner* Owner, RowRec& RR, bool AskUser, bool ReadFull, bool& Match);
    void GetBrowScreenState(BrowScreenState& BST) const;
    bool BrowScreenStateChanged(const BrowScreenState& BST) const;
    // Position of a key among all keys of the index (0-based), -1 when the table is empty.
    qint64 KeyPosition(const QByteArray& Key, int32_t Ref);

private:
    void ClampDSRow(uint16_t& Row, bool CheckLast) const;
    bool istSQLite() const;
    void SetStatus(int code);
    template <typename F> int imLockRahmen(F&& bau);
    int BRBeginReadLock();
    int BREndReadLock();
    bool BRFileBlockLocked() const;
    int BRFilterStep(TKBrowserOwner* Owner, RowRec& RR, bool& UseIt);
    void AppendRow(const RowRec& RR);
    void InsertRowBefore(const RowRec& RR);
    void Kompaktiere();
    int ExpandPage(TKBrowserOwner* Owner, uint16_t N);
    void ShrinkPage(uint16_t N);
    // The key walk of the table: the legacy engine by key and reference, SQLite over a list of
    // every key in index order, taken once and again after each change of the file.
    int drvFindKeyAndRef(RowRec& RR, int NFSD);
    int drvSchritt(RowRec& RR, int richtung);
    int BRSchritt(TKBrowserOwner* Owner, RowRec& RR, int richtung);
    void sqlSchluesselLaden();
    int sqlIndex(const QByteArray& Key, int32_t Ref, int NFSD) const;

    struct Schluessel
    {
        QByteArray key;
        int32_t ref = 0;
    };
    std::vector<Schluessel> sqlSchluessel;
    qint64 sqlStand = -1;
    int sqlKeyNr = -1;
    int sqlPos = -1;
    bool sqlOhneFall = false;
    DStat SaveRecord;

    uint16_t FCurDSRow = 1;
    uint16_t FNrOfDSRows = 1;
};
