// The key browser of a list: one screen of up to 255 rows of keys and record references in the
// order of one index, held within the key range LowKey_ .. HighKey_, over the driver handle of
// the table (not owned). The list panel creates one per set-up and reads its key number, key
// range and current row; the DB views read the range from it when they build their filter.
#pragma once

#include "base/TKeyStr.h"
#include "browse/RowRec.h"

#include <QString>
#include <array>
#include <cstdint>

class TdbTreiber;

class TKBrowser
{
public:
    static constexpr int MaxRows = 255;

    // Opens a legacy file that is still closed; raises EConstructorInvalid when it cannot.
    // DatS and IsVarRec of the older interface are not needed.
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
    // The legacy engine is not inside a driver call: the key browser may be used.
    static bool BREngineIdle();

private:
    void ClampDSRow(uint16_t& Row, bool CheckLast) const;
    bool istSQLite() const;

    uint16_t FCurDSRow = 1;
    uint16_t FNrOfDSRows = 1;
};
