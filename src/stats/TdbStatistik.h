// Keeps the worked/confirmed statistics of one logbook project in step, QSO by QSO: counting a
// QSO in raises (or adds) the total, code and mode-name row of every kind it counts for;
// counting it out lowers the same rows and deletes rows that no QSO counts any more.
//
// The logbook grid drives it for one edited QSO:
//
//     TdbStatistik st(project, eStatistikDK, eDBFlushNein, eTreiberSQLite);
//     st.StartCache(true);
//     st.SubStatistik(&qso);        // as stored
//     ... store the changed field ...
//     st.AddStatistik2(&qso);       // as changed
//     st.EndCache(true);            // stores both, or nothing when a step failed
//
// Every change runs in one write transaction: a step that fails leaves the statistics as they
// were before the transaction (or before the call, when no transaction is open).
#pragma once

#include "db/TSqLiteDriver.h"
#include "stats/TStatistikQSO.h"
#include "stats/TdbStatistikBase.h"

#include <array>
#include <memory>

class TdbQSO;
class TdbPrefix;

// The new-entity counters of one QSO counted in; a value above 0 means this QSO brought a new
// entity of that kind.
struct TStatistikNeu
{
    int DXCCAdd = 0, DOKAdd = 0, IOTAAdd = 0, LocAdd = 0, WAEAdd = 0, WASAdd = 0, CountyAdd = 0, ContAdd = 0,
        WAZAdd = 0, LDKAdd = 0, ITUAdd = 0, SpecialAdd = 0;
    std::array<int, 10> LogAdd {};
};

class TdbStatistik : public TdbStatistikBase
{
public:
    TdbStatistik(
        enumStatistik aTyp, TdbProject* dbProjectFest, enumDBFlushMode flush, enumTreiberTyp TreiberTyp);
    ~TdbStatistik() override;

    bool StartCache(bool schluesselsicher) override;
    // Stores the transaction when MitSpeichern is set and no step in it failed; otherwise rolls
    // it back. False when nothing was stored.
    bool EndCache(bool MitSpeichern) override;
    bool Change(enumDBChangeTyp Fast) override;
    bool Add(enumDBAddTyp Fast) override;

    // Counts the current QSO of dbQSO in; the counters are only ever raised. dbPrefix: an open
    // prefix accessor of the caller, or nullptr. False when the statistics were left unchanged
    // because a step failed (a QSO that counts nowhere is no failure).
    bool AddStatistik(TdbQSO* dbQSO, TStatistikNeu& neu, TdbPrefix* dbPrefix);
    bool AddStatistik2(TdbQSO* dbQSO);
    // Counts the current QSO of dbQSO out.
    bool SubStatistik(TdbQSO* dbQSO);
    // The same for a QSO already read (tests, bulk counting).
    bool AddStatistikQSO(const TStatistikQSO& qso, TStatistikNeu& neu, TdbPrefix* dbPrefix);
    bool SubStatistikQSO(const TStatistikQSO& qso);
    // Deletes the rows that no QSO counts any more.
    bool LoescheLeere();

    // A step of the open transaction failed; EndCache will roll it back.
    bool istFehlgeschlagen() const { return fehlgeschlagen; }

private:
    enum class Richtung { Rein, Raus };
    bool zaehle(const TStatistikQSO& qso, Richtung r, TStatistikNeu& neu, TdbPrefix* dbPrefix);
    bool zaehleZeilen(const TStatistikQSO& qso, Richtung r, TStatistikNeu& neu, TdbPrefix* dbPrefix);
    // The UPDATE of one row: rows changed, -1 after an error.
    int aendereZeile(const TStatistikZeile& z, const TStatistikQSO& qso, Richtung r);
    bool fuegeZeileHinzu(const TStatistikZeile& z, const TStatistikQSO& qso);
    void zaehleNeu(const TStatistikZeile& z, TStatistikNeu& neu, TdbPrefix* dbPrefix, bool& prefixGefragt,
        std::unique_ptr<TdbPrefix>& eigenerPrefix);
    int ausfuehren(const QString& sql, const TSqLiteDriver::Params& params);
    TSqLiteDriver* treiber();

    enumDBFlushMode flush;
    bool fehlgeschlagen = false;
};
