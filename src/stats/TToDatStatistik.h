// Definition of the statistics tables: one table "DKST" + four-digit project number per logbook
// project, all inside "userstatistik.db" of the statistics folder, always on SQLite. Keeps a
// table of 100 entries (project number and driver object) for the run. One global object,
// ToDatStatistik.
#pragma once

#include "db/DbEnums.h"
#include "db/ToDatBase.h"
#include "stats/enumStatistik.h"

#include <QString>
#include <QStringList>
#include <array>

class TdbProject;
class TdbTreiber;

class TToDatStatistik : public ToDatBase
{
public:
    static constexpr int AnzahlEintraege = 100;

    struct StatDriverItem
    {
        int32_t ProjectNr = -1; // autore of the owning project, -1 when free
        TdbTreiber* Treiber = nullptr;
    };

    TToDatStatistik() = default;
    ~TToDatStatistik() override;
    TToDatStatistik(const TToDatStatistik&) = delete;
    TToDatStatistik& operator=(const TToDatStatistik&) = delete;

    // Opens the project's table into TreiberLocal when eStatistikDK is asked for (true without
    // doing anything otherwise). False when the table cannot be opened or when all 100 entries
    // belong to other projects.
    bool Open(TdbProject* dbProjectFest, enumsetStatistik was, TdbTreiber*& TreiberLocal, bool MitMeldung,
        enumTreiberTyp TreiberTyp);
    void Close(TdbProject* dbProjectFest, enumsetStatistik was, bool closekomplett, TdbTreiber*& TreiberLocal,
        enumTreiberTyp TreiberTyp);
    TdbTreiber* GetDB(TdbProject* dbProjectFest, enumStatistik was, enumTreiberTyp TreiberTyp,
        TdbTreiber* TreiberLocal, bool MitMeldung);

    // Frees every entry and its driver object (tests and the end of the run).
    void Zuruecksetzen();

    static QString TabellenName(int32_t projectNr);
    static QStringList Spalten();
    static ToKeys Keys();
    // Row mapper of the SQLite driver. Reading derives the mode flag from "amcs"; writing derives
    // "amcs" and "ModecodeModeS" from the record.
    static void StatistikFelderZuordnen(
        void* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver*);

    const StatDriverItem& Eintrag(int i) const { return DatStatistik[size_t(i - 1)]; }

private:
    bool OpenPrim(TdbProject* dbProjectFest, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    void ClosePrim(
        TdbProject* dbProjectFest, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    // 1-based entry of the project; 0 when none.
    int FindeItem(int32_t projectNr) const;
    int FreiesItem() const;

    std::array<StatDriverItem, AnzahlEintraege> DatStatistik {};
};

extern TToDatStatistik ToDatStatistik;
