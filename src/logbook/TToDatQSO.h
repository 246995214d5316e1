// Table definition of every QSO table: the log of a logbook project, its two QSO lists
// (in-memory tables for every role but the log) and the sibling product's fixed-record log.
// Keeps one driver item per open project and kind (up to 100 each), derives table and file
// names from the project, adjusts the layout's key counts and opens and closes the tables for
// the QSO accessors. One global object, reached through ToDatQSO().
#pragma once

#include "db/ToDatBase.h"
#include "logbook/TdbProject.h"
#include "logbook/enumLbWas.h"
#include "logbook/enumQSO.h"

#include <array>
#include <vector>

class TLogbuchQn;

class TToDatQSO : public ToDatBase
{
public:
    static constexpr int AnzItems = 100;

    struct LogDriverItem
    {
        int32_t ProjectNr = -1; // -1 free, -2 a label project (ProjectName names it), else autore
        QString ProjectName;
        TdbTreiber* Treiber = nullptr; // owned
        // The projects whose opens hold the item's table, latest last. A table on the ISAM
        // engine builds its keys from the layout and fields of the latest one still open, so
        // the builder never reads a project whose accessor has closed and gone.
        std::vector<TdbProject*> Projekte;
    };

    TToDatQSO() = default;
    ~TToDatQSO() override;
    TToDatQSO(const TToDatQSO&) = delete;
    TToDatQSO& operator=(const TToDatQSO&) = delete;

    static enumQSO getEnumQSO(TdbProject* p, enumLbWas eLbWas);
    static QString GetDatName(enumQSO was);

    // Opens the kinds of the set in the order log, list, second list, fixed-record log and
    // stops at the first failure. DName is not used.
    bool Open(TdbProject* p, enumsetQSO was, TdbTreiber*& TreiberLocal, const QString& DName,
        enumTreiberTyp TreiberTyp, bool TestTreiber);
    bool Open(TdbProject* p, enumLbWas eLbWas, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp,
        bool TestTreiber);
    void Close(TdbProject* p, enumsetQSO was, bool closekomplett, TdbTreiber*& TreiberLocal,
        enumTreiberTyp TreiberTyp, bool TestTreiber);
    void Close(TdbProject* p, enumLbWas eLbWas, bool closekomplett, TdbTreiber*& TreiberLocal,
        enumTreiberTyp TreiberTyp, bool TestTreiber);
    TdbTreiber* getDat(TdbProject* p, enumQSO was, TdbTreiber* TreiberLocal);
    TdbTreiber* getDB(
        TdbProject* p, enumQSO was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal, bool TestTreiber);
    // The raw record buffer of the project's open table; a notice and nullptr when none is open.
    TLogbuchQn* getRecLogbuchQn(
        TdbProject* p, enumLbWas eLbWas, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal);
    // The repair of a log after opening; never starts a second one while it runs.
    void Korrektur(enumDBKorrektur eK, enumsetQSO was, TdbProject* p, enumTreiberTyp TreiberTyp);

    // Closes (oeffnen false) or opens again the project's table of a role when its key list
    // changed; false when the table did not open.
    static bool Tabelle(TdbProject& p, enumLbWas e, bool oeffnen);

    // Table name and file of the log of a project (kind 9: the logbook file itself).
    static QString LogTabellenName(const TLLogbuch& LL);
    static QString LogDateiName(const TLLogbuch& LL);

    // Counts the replacements of log tables (a logbook read anew, a project linked to another
    // file). An accessor that opened its log under an older count opens it again before its
    // next use, with the layout the project has now: the driver it holds was made for the
    // columns of the table that went.
    void LogErsetzt() { ++logStand; }
    int LogStand() const { return logStand; }

    bool inKorrektur = false;

protected:
    // A log converted from its legacy file publishes its project (ToProjecte().IsamProject) for
    // the time of the copy: the file's key builder reads the layout from it.
    void KonvertierungsObjekt(void* Zusatzobject) override;

private:
    std::array<LogDriverItem, AnzItems>& items(enumQSO was);
    int FindeLogItem(TdbProject* p, enumQSO was);
    int FreiesLogItem(enumQSO was);
    int gemerkteNr(TdbProject* p, enumQSO was) const;
    void merkeNr(TdbProject* p, enumQSO was, int n);
    bool OpenLogbuch(TdbProject* p, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    bool OpenQSOListe(TdbProject* p, enumQSO was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    bool OpenA2000(TdbProject* p, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    // Claims item n of the kind for the project.
    void belege(TdbProject* p, enumQSO was, int n);
    // The ISAM key builder of an item's table (liste 0 the log, 1 and 2 the QSO lists). Builds
    // for the latest project open on the item, or while a legacy log is converted for the
    // project being converted.
    static IFDKeyBuilder SchluesselBauer(const LogDriverItem& item, int liste);
    // After an ISAM open: key 1 numbers new records (autokey), the buffer stands on the first
    // record. False when the file cannot be read; the driver is closed again then.
    bool IsamErsterSatz(LogDriverItem& item, TdbTreiber*& TreiberLocal, bool autokey, bool zweimal);
    // An open or close of the item's table for project p.
    static void ProjektOeffnet(LogDriverItem& item, TdbProject* p);
    static void ProjektSchliesst(LogDriverItem& item, TdbProject* p);
    // After a legacy log could not be taken over: the empty table made by this open goes again
    // and the item is freed, so the log is not opened (new QSOs in an empty table would keep
    // the legacy file from ever being converted).
    void KonvertierungVerworfen(LogDriverItem& item, TdbTreiber*& TreiberLocal, const QString& datei);

    std::array<LogDriverItem, AnzItems> arrTreiberLogbuchQn;
    std::array<LogDriverItem, AnzItems> arrTreiberQSOQn;
    std::array<LogDriverItem, AnzItems> arrTreiberQSO2Qn;
    TdbTreiber* dbTreiberLogbuchA2000Dk = nullptr;
    int logStand = 0;
};

TToDatQSO& ToDatQSO();
