/*
 * Counts a QSO into or out of a project's statistics table with one UPDATE per row the QSO
 * touches, and inserts the row when counting in finds none. The public counting calls all end in
 * zaehle, which runs zaehleZeilen inside the caller's transaction or, when none is open, inside
 * one of its own. A failed step in the caller's transaction sets fehlgeschlagen; zaehle then
 * refuses further QSOs and EndCache rolls back instead of storing. Rows that fell to zero stay
 * until just before the commit, so a QSO can be counted out and in again on the same rows.
 */
#include "stats/TdbStatistik.h"

#include "base/BaseHooks.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "db/DbMeldung.h"
#include "db/SqlText.h"
#include "db/TSqlConnection.h"
#include "db/TdbTreiber.h"
#include "logbook/TdbQSO.h"
#include "radio/TdbPrefix.h"
#include "radio/ToModi.h"

#include <QScopeGuard>
#include <sqlite3.h>

namespace {

const QString Meldung = QStringLiteral("Statistik konnte nicht aktualisiert werden!");

// A null character becomes an empty text, not a one-character string holding U+0000.
QString zeichenText(QChar c)
{
    return c.isNull() ? QString() : QString(c);
}

} // namespace

TdbStatistik::TdbStatistik(
    enumStatistik aTyp, TdbProject* project, enumDBFlushMode f, enumTreiberTyp TreiberTyp)
    : TdbStatistikBase(project, aTyp, TreiberTyp)
    , flush(f)
{ }

TdbStatistik::~TdbStatistik()
{
    // A transaction left open by the caller is not stored half-way.
    if (cached)
        AbbruchCache();
}

TSqLiteDriver* TdbStatistik::treiber()
{
    TdbTreiber* db = getDB();
    return db ? db->SqLiteTreiber : nullptr;
}

bool TdbStatistik::StartCache(bool schluesselsicher)
{
    // The failure mark belongs to one transaction, so a new one starts without it.
    fehlgeschlagen = false;
    return TdbStatistikBase::StartCache(schluesselsicher);
}

bool TdbStatistik::EndCache(bool MitSpeichern)
{
    if (!cached)
        return false;
    // The order of the conditions matters: the empty rows are deleted while the transaction is
    // still open, so the deletion is stored or rolled back together with the counting. Any
    // condition that fails leads to the rollback below.
    if (MitSpeichern && !fehlgeschlagen && LoescheLeere() && TdbStatistikBase::EndCache(true)) {
        fehlgeschlagen = false;
        return true;
    }
    AbbruchCache();
    fehlgeschlagen = false;
    return false;
}

bool TdbStatistik::Change(enumDBChangeTyp Fast)
{
    if (!getDB())
        return false;
    // The accessor's flush mode applies to this one write only; the previous mode is put back
    // whether or not the write succeeded.
    const enumDBFlushMode vorher = getFlushPrim();
    setFlushPrim(nullptr, flush);
    const bool r = TdbStatistikBase::Change(Fast);
    setFlushPrim(nullptr, vorher);
    return r;
}

bool TdbStatistik::Add(enumDBAddTyp Fast)
{
    if (!getDB())
        return false;
    const enumDBFlushMode vorher = getFlushPrim();
    setFlushPrim(nullptr, flush);
    const bool r = TdbStatistikBase::Add(Fast);
    setFlushPrim(nullptr, vorher);
    return r;
}

// Runs one statement with bound parameters. The result has three cases that the callers tell
// apart: -1 for an error, 0 when the statement ran but matched no row, and above 0 for the number
// of rows changed.
int TdbStatistik::ausfuehren(const QString& sql, const TSqLiteDriver::Params& params)
{
    TSqLiteDriver* d = treiber();
    if (!d)
        return -1;
    TSqlConnection& c = *d->getConnection();
    QString fehler;
    sqlite3_stmt* st = c.prepare(sql, &fehler);
    bool ok = st != nullptr;
    for (const auto& [name, wert] : params) {
        if (!ok)
            break;
        // SQLite numbers parameters from 1 and returns 0 for a name the statement does not
        // contain, so a misspelt placeholder counts as an error instead of staying unbound as
        // NULL.
        const int idx = sqlite3_bind_parameter_index(st, name.toUtf8().constData());
        ok = idx > 0 && TSqlConnection::bindText(st, idx, wert);
    }
    int n = -1;
    if (ok) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            n = sqlite3_changes(c.handle());
    }
    // The connection's error text is fetched before the reset and the trace, while it still
    // belongs to this statement.
    if (n < 0 && fehler.isEmpty())
        fehler = c.fehlerText();
    if (st)
        sqlite3_reset(st);
    if (DbMeldung::traceAn())
        DbMeldung::trace(
            QStringLiteral("  -  statistik  -  ") + QString::number(n) + QStringLiteral(": ") + sql);
    if (n < 0)
        DbMeldung::fehler(d->getTabelleName() + u' ' + fehler);
    return n;
}

int TdbStatistik::aendereZeile(const TStatistikZeile& z, const TStatistikQSO& qso, Richtung r)
{
    TSqLiteDriver* d = treiber();
    if (!d)
        return -1;
    QStringList set;
    TSqLiteDriver::Params params;
    if (r == Richtung::Rein) {
        set << QStringLiteral("worked=worked+1");
        if (qso.bestaetigt) {
            set << QStringLiteral("confirmed=confirmed+1");
            // Letters the row lacks are appended, the last letter of the QSO first; a row
            // without letters takes the QSO's letters as they stand.
            const QString R = qso.QSLLetters();
            // Builds one CASE term per letter, each adding its letter only when the row lacks it.
            // With "AB" in the row and "BC" from the QSO, the term for C comes first and appends
            // it, the term for B yields nothing, and the row ends as "ABC".
            QString fehlende;
            for (qsizetype k = R.size(); k >= 1; --k) {
                const QString p = QStringLiteral(":c") + QString::number(k);
                fehlende += QStringLiteral(" || CASE WHEN instr(confirms,") + p + QStringLiteral(")<1 THEN ")
                    + p + QStringLiteral(" ELSE '' END");
                params.emplace_back(p, R.mid(k - 1, 1));
            }
            set << QStringLiteral("confirms=CASE WHEN confirms='' THEN :r ELSE confirms") + fehlende
                    + QStringLiteral(" END");
            params.emplace_back(QStringLiteral(":r"), R);
        }
        if (qso.europa) {
            set << QStringLiteral("EUWorked=EUWorked+1");
            if (qso.bestaetigt)
                set << QStringLiteral("EUconfirm=EUconfirm+1");
        }
    } else {
        // No counter goes below 0.
        set << QStringLiteral("worked=CASE WHEN worked>0 THEN worked-1 ELSE worked END");
        // SQLite computes every right-hand side from the row as it was before the UPDATE, so the
        // test on confirmed below sees the old count. A row with confirmed 1 goes to 0 and loses
        // its letters; one with confirmed 2 goes to 1 and keeps them.
        if (qso.bestaetigt) {
            set << QStringLiteral("confirmed=CASE WHEN confirmed>0 THEN confirmed-1 ELSE confirmed END");
            // Letters cannot be taken back one QSO at a time; a row without confirmed QSOs has none.
            set << QStringLiteral("confirms=CASE WHEN confirmed<=1 THEN '' ELSE confirms END");
        }
        if (qso.europa) {
            set << QStringLiteral("EUWorked=CASE WHEN EUWorked>0 THEN EUWorked-1 ELSE EUWorked END");
            if (qso.bestaetigt)
                set << QStringLiteral("EUconfirm=CASE WHEN EUconfirm>0 THEN EUconfirm-1 ELSE EUconfirm END");
        }
    }
    // Every key column is its own bound value, so no name can reach into the statement.
    QString wo = QStringLiteral(" WHERE STyp=:t AND DXCC=:q AND SName=:n AND Bandcode=:b");
    params.emplace_back(QStringLiteral(":t"), zeichenText(z.STyp));
    params.emplace_back(QStringLiteral(":q"), z.DXCC);
    params.emplace_back(QStringLiteral(":n"), z.SName);
    params.emplace_back(QStringLiteral(":b"), zeichenText(z.BandCode));
    // A mode-name row is found by its flag and the name, the other rows by the one-letter mode
    // code. fuegeZeileHinzu must fill the same columns, or the next UPDATE would miss the row and
    // insert it a second time.
    if (z.art == enumStatZeile::ModeName) {
        wo += QStringLiteral(" AND amcs='1' AND ModecodeModeS=:m");
        params.emplace_back(QStringLiteral(":m"), z.ModeS);
    } else {
        wo += QStringLiteral(" AND Modecode=:m");
        params.emplace_back(QStringLiteral(":m"), zeichenText(z.ModeCode));
    }
    return ausfuehren(QStringLiteral("UPDATE ") + SqlText::ident(d->getTabelleName())
            + QStringLiteral(" SET ") + set.join(u',') + wo,
        params);
}

bool TdbStatistik::fuegeZeileHinzu(const TStatistikZeile& z, const TStatistikQSO& qso)
{
    // Add writes the whole edited record, so values left from the row inserted before must go
    // first.
    Clear();
    setSName(z.SName);
    setDXCC(z.DXCC);
    setSTyp(z.STyp);
    if (z.art == enumStatZeile::ModeName) {
        setModeS(z.ModeS);
        setBandCode(z.BandCode);
        // On SQLite setMcs turns this 1 into the digit "1", which is what the UPDATE compares amcs
        // with.
        setMcs(QChar(1));
        ToModi.AddEinzelModiAlt(z.ModeS);
    } else {
        setModeCode(z.ModeCode);
        setBandCode(z.BandCode);
        setMcs(QChar());
    }
    // The row is missing because no QSO was counted in it yet, so the counters start at 1 for this
    // QSO, not at 0.
    setWorked(1);
    if (qso.bestaetigt) {
        setConfirm(1);
        setConfirms(TStatistikQSO::Eindeutig(qso.QSLLetters()));
    }
    if (qso.europa) {
        setEuWorked(1);
        if (qso.bestaetigt)
            setEuConfirm(1);
    }
    if (TSqLiteDriver* d = treiber())
        d->setAktFDQuery(0);
    return Add(eDBAddFastChecked);
}

void TdbStatistik::zaehleNeu(const TStatistikZeile& z, TStatistikNeu& neu, TdbPrefix* dbPrefix,
    bool& prefixGefragt, std::unique_ptr<TdbPrefix>& eigenerPrefix)
{
    if (z.neuNurHeimat && z.DXCC.trimmed() != ToSetups.GlobDOKDXCC())
        return;
    if (z.neuNurMitPrefix) {
        if (!dbPrefix && !prefixGefragt) {
            // Set before the attempt, so that a prefix table that cannot be opened is tried and
            // reported once per QSO and not again for each further row.
            prefixGefragt = true;
            eigenerPrefix = std::make_unique<TdbPrefix>(ePrefix, eTreiberSQLite);
            if (!eigenerPrefix->getDB()) {
                eigenerPrefix.reset();
                BaseHooks::messages().pzFehler(Meldung);
            }
        }
        TdbPrefix* p = dbPrefix ? dbPrefix : eigenerPrefix.get();
        if (!p || p->FindeDXCC(z.SName.trimmed(), true) != 0)
            return;
        const int32_t heute = ToDates.TodayUTC();
        // A limit of 0 or less means open on that side, and both end days count as valid. With
        // seit 0 and bis equal to today the entity counts; with bis one day earlier it does not.
        if (!((p->bis() <= 0 || p->bis() >= heute) && (p->seit() <= 0 || p->seit() <= heute)))
            return;
    }
    switch (z.neu) {
    case enumStatNeu::DXCC:
        ++neu.DXCCAdd;
        break;
    case enumStatNeu::DOK:
        ++neu.DOKAdd;
        break;
    case enumStatNeu::IOTA:
        ++neu.IOTAAdd;
        break;
    case enumStatNeu::Loc:
        ++neu.LocAdd;
        break;
    case enumStatNeu::WAE:
        ++neu.WAEAdd;
        break;
    case enumStatNeu::WAS:
        ++neu.WASAdd;
        break;
    case enumStatNeu::County:
        ++neu.CountyAdd;
        break;
    case enumStatNeu::Cont:
        ++neu.ContAdd;
        break;
    case enumStatNeu::WAZ:
        ++neu.WAZAdd;
        break;
    case enumStatNeu::LDK:
        ++neu.LDKAdd;
        break;
    case enumStatNeu::Keiner:
        break;
    }
}

bool TdbStatistik::zaehleZeilen(const TStatistikQSO& qso, Richtung r, TStatistikNeu& neu, TdbPrefix* dbPrefix)
{
    // Both live for the whole loop, so the rows of one QSO share a single prefix accessor, opened
    // only when a row needs it.
    bool prefixGefragt = false;
    std::unique_ptr<TdbPrefix> eigenerPrefix;
    for (const TStatistikZeile& z : qso.Zeilen()) {
        const int n = aendereZeile(z, qso, r);
        if (n < 0)
            return false;
        // Counting out a row that does not exist changes nothing and adds nothing.
        if (n > 0 || r == Richtung::Raus)
            continue;
        if (!fuegeZeileHinzu(z, qso))
            return false;
        if (z.neu != enumStatNeu::Keiner)
            zaehleNeu(z, neu, dbPrefix, prefixGefragt, eigenerPrefix);
    }
    return true;
}

bool TdbStatistik::zaehle(const TStatistikQSO& qso, Richtung r, TStatistikNeu& neu, TdbPrefix* dbPrefix)
{
    // Nothing to count is a success, not a failure, and must not spoil the caller's transaction.
    if (alt() || !qso.zaehlt())
        return true;
    // After a failed step the open transaction is lost anyway; nothing more goes into it.
    if (fehlgeschlagen)
        return false;
    bool ok = getDB() != nullptr;
    // Only a transaction begun here may be ended here; one opened by the caller stays open even
    // after an error.
    const bool eigene = ok && !cached;
    if (eigene)
        ok = TdbStatistikBase::StartCache(true);
    // The call's own transaction is rolled back on every way out that did not end it.
    const auto zurueck = qScopeGuard([&] {
        if (eigene && cached)
            AbbruchCache();
    });
    if (ok)
        ok = zaehleZeilen(qso, r, neu, dbPrefix);
    if (eigene) {
        // Within the caller's transaction the deletion waits for EndCache. This matters when an
        // edited QSO is counted out and in again: a row goes from worked 1 to 0 and back to 1 by
        // UPDATE alone. Deleting it in between would make the second call insert it and report a
        // new entity that is not new.
        if (ok && r == Richtung::Raus)
            ok = LoescheLeere();
        ok = ok && TdbStatistikBase::EndCache(true);
        if (!ok)
            AbbruchCache();
    } else if (!ok) {
        fehlgeschlagen = true;
    }
    if (!ok)
        BaseHooks::messages().pzFehler(Meldung);
    return ok;
}

bool TdbStatistik::AddStatistikQSO(const TStatistikQSO& qso, TStatistikNeu& neu, TdbPrefix* dbPrefix)
{
    return zaehle(qso, Richtung::Rein, neu, dbPrefix);
}

bool TdbStatistik::SubStatistikQSO(const TStatistikQSO& qso)
{
    // Counting out never inserts a row, so these counters stay at 0 and can be dropped.
    TStatistikNeu egal;
    return zaehle(qso, Richtung::Raus, egal, nullptr);
}

bool TdbStatistik::AddStatistik(TdbQSO* dbQSO, TStatistikNeu& neu, TdbPrefix* dbPrefix)
{
    if (!dbQSO)
        return true;
    return AddStatistikQSO(TStatistikQSO::Lies(*dbQSO, dbProjectFest), neu, dbPrefix);
}

bool TdbStatistik::AddStatistik2(TdbQSO* dbQSO)
{
    TStatistikNeu egal;
    return AddStatistik(dbQSO, egal, nullptr);
}

bool TdbStatistik::SubStatistik(TdbQSO* dbQSO)
{
    if (!dbQSO)
        return true;
    return SubStatistikQSO(TStatistikQSO::Lies(*dbQSO, dbProjectFest));
}

bool TdbStatistik::LoescheLeere()
{
    TSqLiteDriver* d = treiber();
    if (!d)
        return false;
    // Deleting no row at all is a success too; only -1 is an error.
    const bool ok = ausfuehren(QStringLiteral("DELETE FROM ") + SqlText::ident(d->getTabelleName())
                            + QStringLiteral(" WHERE worked<=0"),
                        {})
        >= 0;
    d->Clear();
    return ok;
}
