/*
 * Stores, reads and edits the QSO records of one logbook table and keeps the owning project's QSO
 * counters in step with it. The role a table plays decides its record kind and which of the
 * project's two counters it moves. Writes run under this object's flush mode, change the counter
 * in the project's edited record, and in most paths then save the project. Field reads first try
 * the record in place and fall back to QsoFeldCodec. Field writes go through LbSet, which adapts
 * time, band and frequency to the file layout and updates the distance when a locator changes.
 */
#include "logbook/TdbQSO.h"

#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "db/TSqLiteDriver.h"
#include "db/TdbTreiber.h"
#include "logbook/GlobCNr.h"
#include "logbook/LogbuchSpalten.h"
#include "logbook/QsoFeldCodec.h"
#include "logbook/QsoTabellenLayout.h"
#include "logbook/TLbFeldKette.h"
#include "logbook/TQsoSaetze.h"
#include "logbook/TQsoStandort.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TdbProject.h"
#include "platform/Cp1252.h"
#include "radio/ToBaender.h"

#include <cmath>
#include <cstring>

namespace {

// Gives the record kind for a role and may rewrite the role: under a temporary project each role
// becomes eLbQSO before the switch, so the kind is then eQSOQDK3. A null project counts as one
// that is not A2000, so log roles get eQSOLDK3.
enumQSO kindVonRolle(TdbProject* p, enumLbWas& e)
{
    if (p && p->GetTyp() == eProjectProjectTemp)
        e = eLbQSO;
    switch (e) {
    case eLbLog:
    case eLbExpLog:
    case eLbLog2:
    case eLbQsoEing:
    case eLbLabelLog:
        return p && p->LogbuchProgramm() == QLatin1String(LogbuchSpalten::ProgrammA2000.data()) ? eQSOLA2000
                                                                                                : eQSOLDK3;
    case eLbQSO2:
    case eLbExpQSO2:
        return eQSOQDk3_2;
    default:
        return eQSOQDK3;
    }
}

// Calls kindVonRolle only for its effect on e, so that the stored role matches the kind the
// constructor derived from it.
enumLbWas rolleMerken(TdbProject* p, enumLbWas e)
{
    kindVonRolle(p, e);
    return e;
}

} // namespace

TdbQSO::TdbQSO(TdbProject* p, enumQSO aTyp, enumDBFlushMode f, const QString& DName,
    enumTreiberTyp TreiberTyp, bool keinTest)
    : TdbQSOBase(p, aTyp, DName, TreiberTyp, keinTest)
    , flush(f)
{ }

// The kind is needed before the members exist, so a lambda derives it from a copy of the role
// while delegating. The body then works out the adjusted role a second time to store it.
TdbQSO::TdbQSO(TdbProject* p, enumLbWas e, enumDBFlushMode f, const QString& DName, enumTreiberTyp TreiberTyp,
    bool keinTest)
    : TdbQSO(
        p,
        [&] {
            enumLbWas r = e;
            return kindVonRolle(p, r);
        }(),
        f, DName, TreiberTyp, keinTest)
{
    eLbWas = rolleMerken(p, e);
}

// Sorts roles by the project counter they move: gLog moves LogbuchAnzahl and gListe moves
// QSOAnzahl, while gZweite and gKeine move none. A role not named here falls into gListe and is
// therefore counted.
TdbQSO::Gruppe TdbQSO::gruppe(enumLbWas e)
{
    switch (e) {
    case eLbLog:
    case eLbExpLog:
    case eLbLog2:
    case eLbQsoEing:
    case eLbLabelLog:
        return gLog;
    case eLbQSO2:
    case eLbExpQSO2:
        return gZweite;
    case eLbDXAW:
    case eLbUndo:
        return gKeine;
    default:
        return gListe;
    }
}

bool TdbQSO::egb() const
{
    return QsoTabellenLayout::istEGB(eLbWas);
}

// Without a project the table behaves like one of an ordinary project.
enumProject TdbQSO::getProjectTyp() const
{
    return dbProjectFest ? dbProjectFest->GetTyp() : eProjectProject;
}

// Moves the counter in the project's edited record only; storing it is left to the caller. True
// means that the record kind is a logbook kind and a project exists, even if the role has no
// counter, so callers may use the project after a true answer.
bool TdbQSO::zaehle(int delta)
{
    if (!IstLogbuchRecTyp(Typ) || !dbProjectFest)
        return false;
    const Gruppe g = gruppe(eLbWas);
    if (g == gLog) {
        const int32_t n = dbProjectFest->LogbuchAnzahl();
        // A counter at 0 is not lowered any further: with n = 0 and delta = -1 it stays 0, with n
        // = 5 it becomes 4.
        if (delta > 0 || n > 0)
            dbProjectFest->setLogbuchAnzahl(n + delta);
    } else if (g == gListe) {
        const int32_t n = dbProjectFest->QSOAnzahl();
        if (delta > 0 || n > 0)
            dbProjectFest->setQSOAnzahl(n + delta);
    }
    return true;
}

// Saves the project under this table's flush mode and then gives the project its own mode back.
// Needs a project; the callers ensure that by asking zaehle first.
void TdbQSO::speichereProject(enumDBChangeTyp Fast, const QString& vonwo)
{
    const enumDBFlushMode alt = dbProjectFest->getFlush();
    dbProjectFest->setFlush(flush);
    dbProjectFest->Change(Fast, vonwo);
    dbProjectFest->setFlush(alt);
}

// Runs f with the driver switched to this object's flush mode and restores the driver's previous
// mode afterwards, whether f succeeded or not. Without a driver f is not called and the answer is
// false.
template <class F> bool TdbQSO::mitFlush(F&& f)
{
    TdbTreiber* t = getDB();
    if (!t)
        return false;
    const enumDBFlushMode alt = getFlushPrim(t);
    setFlushPrim(t, flush);
    const bool r = f();
    setFlushPrim(t, alt);
    return r;
}

// For the DK3 kinds this is the counter kept in the project, so no table access is needed, but the
// number is only as current as that counter. Only the A2000 kind asks the table itself.
int32_t TdbQSO::getAnzQSO()
{
    switch (Typ) {
    case eQSOLDK3:
        return dbProjectFest ? dbProjectFest->LogbuchAnzahl() : 0;
    case eQSOQDK3:
    case eQSOQDk3_2:
        return dbProjectFest ? dbProjectFest->QSOAnzahl() : 0;
    case eQSOLA2000:
        return getDB() ? int32_t(UsedRecs()) : 0;
    default:
        return 0;
    }
}

bool TdbQSO::Add(enumDBAddTyp Fast, bool MitProjectChange)
{
    const bool r = mitFlush([&] { return TdbQSOBase::Add(Fast); });
    // The order of the conditions matters: zaehle must run after each successful Add, even when
    // the project is not to be saved. With MitProjectChange false the new count stays in the
    // project's edited record until someone calls Change on it.
    if (r && zaehle(+1) && MitProjectChange)
        speichereProject(eDBChangeFast, QString());
    return r;
}

bool TdbQSO::Change(enumDBChangeTyp Fast)
{
    return mitFlush([&] { return TdbQSOBase::Change(Fast); });
}

bool TdbQSO::Loesche()
{
    const bool r = mitFlush([&] { return TdbBase::Loesche(); });
    if (r && zaehle(-1))
        speichereProject(eDBChangeFast, QString());
    return r;
}

// Like Loesche, but the lowered counter is not stored. This spares a project write per record when
// many are deleted; the caller has to save the project at the end.
bool TdbQSO::LoescheSchnell()
{
    const bool r = mitFlush([&] { return TdbBase::Loesche(); });
    if (r)
        zaehle(-1);
    return r;
}

bool TdbQSO::LeereTabelle(bool loeschen)
{
    if (!getDB())
        return false;
    const bool r = TdbBase::LeereTabelle(loeschen);
    Clear();
    if (IstLogbuchRecTyp(Typ) && dbProjectFest) {
        const Gruppe g = gruppe(eLbWas);
        if (g == gLog)
            dbProjectFest->setLogbuchAnzahl(0);
        else if (g == gListe)
            dbProjectFest->setQSOAnzahl(0);
        // This save uses the project's own flush mode, not the one of this table.
        dbProjectFest->Change(eDBChangeStd, QStringLiteral("TdbQSO.LeereTabelle"));
    }
    return r;
}

qint64 TdbQSO::Zaehle(const QString& sqlzusatz, const QString& distinct)
{
    if (!getDB())
        return 0;
    const qint64 n = TdbBase::Zaehle(sqlzusatz, distinct);
    // Only a count without extra SQL may replace the project's counter; with a filter the number
    // is returned and the project is left alone.
    if (sqlzusatz.isEmpty() && IstLogbuchRecTyp(Typ) && dbProjectFest) {
        const Gruppe g = gruppe(eLbWas);
        if (g == gLog)
            dbProjectFest->setLogbuchAnzahl(int32_t(n));
        else if (g == gListe)
            dbProjectFest->setQSOAnzahl(int32_t(n));
        dbProjectFest->Change(eDBChangeFast, QStringLiteral("TdbQSO.Zaehle"));
    }
    return n;
}

bool TdbQSO::Erste(enumSchluessel e, enumDBLimitTyp dbLimit, const QString& SQLZusatz)
{
    // Key 0 means that the table has no key for this order; the search is then not started and the
    // answer is false.
    const uint8_t key = Schluessel2key(e);
    return key != 0 && TdbBase::Erste(key, dbLimit, SQLZusatz);
}

bool TdbQSO::Letzte(enumSchluessel e, enumDBLimitTyp dbLimit)
{
    const uint8_t key = Schluessel2key(e);
    return key != 0 && TdbBase::Letzte(key, dbLimit);
}

bool TdbQSO::FindeNr(int32_t i)
{
    if (!IstLogbuchRecTyp(Typ))
        return false;
    // The key text depends on the driver, as link2KeyStr has a separate form for ISAM.
    return Finde(ToStrings.link2KeyStr(i, TreiberTyp == eTreiberIsam), 1, true, eDBLimit1, QString());
}

// Takes over the current record of d by one of several routes: directly by SQL, as an A2000
// record, as raw bytes from ISAM to SQLite, or through the edited record, which is then added,
// changed or just left filled according to wie.
bool TdbQSO::CopyFrom(
    TdbBase* d, enumDBcopyWie wie, bool schnell, const QString& Zusatz, bool MitProjectChange)
{
    if (!dbProjectFest || !d)
        return false;
    auto* dq = dynamic_cast<TdbQSO*>(d);
    // The SQL route needs SQLite on both sides, a fast add and a TdbQSO as source. It returns
    // before the edited record is touched here, so the counting that Add would do is repeated in
    // this branch.
    if (wie == eDBcopyAdd && TreiberTyp == eTreiberSQLite && d->getTreiberTyp() == eTreiberSQLite && dq
        && schnell) {
        const bool r = CopyAddSQL(*dq, Zusatz);
        // Only a stored copy is a QSO more.
        if (r && zaehle(+1) && MitProjectChange)
            speichereProject(eDBChangeFast, QString());
        return r;
    }
    const DateiArt& art = dateiArt(dbProjectFest->DateiTyp());
    auto* dbase = dynamic_cast<TdbQSOBase*>(d);
    if (!dbase)
        return false;
    if (art.a2000()) {
        Clear();
        setRec(dbase->getRecA2000());
    } else {
        // The own record number has to be read before Clear, because it is put into the copied
        // record further down.
        const int32_t a = getAutore();
        if (wie == eDBcopyAdd)
            Clear();
        // The bytes go straight into the driver's record buffer, which must hold a whole
        // TLogbuchQn; only the used length is handed on for storing. This route does not pass
        // through Add, so the counter is not moved here.
        if (TreiberTyp == eTreiberSQLite && d->getTreiberTyp() == eTreiberIsam) {
            TdbTreiber* t = getDB();
            void* buf = t ? t->trGetPRec(false) : nullptr;
            if (!buf)
                return false;
            const TLogbuchQn r = dbase->getRecDk3();
            std::memcpy(buf, r.roh(), sizeof(TLogbuchQn));
            return t->trAdd(eDBAddStd, r.GespeicherteLaenge());
        }
        TLogbuchQn r = dbase->getRecDk3();
        // The copy normally keeps this table's record number instead of the source's. QSO lists
        // with a field chain are the exception and keep the number that came with the record.
        if (!(art.feldKette() && (Typ == eQSOQDK3 || Typ == eQSOQDk3_2)))
            r.setautore(a);
        // The used length is worked out anew for layouts whose records may arrive with a length
        // that does not fit their content; other layouts keep the length they came with.
        const enumFeldAblage ablage = art.ablage;
        if (ablage == enumFeldAblage::DbfSatz || ablage == enumFeldAblage::TextZeile)
            r.setLBLaenge(FeldLaengeNachArt(r));
        else if (ablage == enumFeldAblage::Kette) {
            // A field area without a zero byte ends at position 8000.
            const void* null = std::memchr(r.lbDaten(), 0, TLogbuchQn::MaxLB);
            // The closing zero byte belongs to the length: a first zero at offset 120 gives 121.
            r.setLBLaenge(
                null ? int32_t(static_cast<const uint8_t*>(null) - r.lbDaten()) + 1 : TLogbuchQn::MaxLB);
        }
        setRec(r);
    }
    // The edited record is complete at this point. The fast adds still raise the counter but do
    // not save the project, and eDBcopyPrim stops here so that the caller can store the record
    // itself.
    switch (wie) {
    case eDBcopyAdd:
        return schnell ? Add(eDBAddFast, false) : Add(eDBAddStd, true);
    case eDBcopyAddFastChecked:
        return Add(eDBAddFastChecked, false);
    case eDBcopyChange:
        return Change(schnell ? eDBChangeFast : eDBChangeStd);
    case eDBcopyPrim:
        return true;
    }
    return false;
}

// ---- fields ------------------------------------------------------------------------------

QString TdbQSO::LbGet(int Wert, TdbCall*, TdbCall*)
{
    if (!dbProjectFest)
        return QString();
    QString t;
    if (imSatz(*AktRecP(), Wert, t))
        return t;
    return QsoFeldCodec::LbGetPrim(*dbProjectFest, this, Wert, eLbWas, AktRecP());
}

// Tells whether the field can be read straight from the record. False sends the caller to the
// codec; true with an empty text is a final answer.
bool TdbQSO::imSatz(const TLogbuchQn& rec, int Wert, QString& text)
{
    // The stored text, trimmed, read in place (a walk over every QSO reads them many times).
    const int code = TQsoSaetze::sichtCode(*this, Wert);
    if (code == 0)
        return false;
    QByteArrayView b;
    // A negative code, a record without field data and a field that is not in the record all read
    // as empty.
    if (code < 0 || rec.LBLaenge() <= 0 || !TLbFeldKette::sicht(rec, code, b))
        text = QString();
    else
        text = Cp1252::toUnicode(b.data(), b.size()).trimmed();
    return true;
}

namespace {

// One list serves both the check in SaetzeLesbar and the read in LeseSaetze, so the columns
// checked are the columns fetched, in the same order.
const QStringList& satzSpalten()
{
    static const QStringList s { QStringLiteral("hrowID"), QStringLiteral("Rec"), QStringLiteral("RecSize") };
    return s;
}

} // namespace

// Raw reading needs the SQLite driver, a DK3 record kind and a table that has all the columns of
// satzSpalten; positions count from 1, so 0 or less means missing.
bool TdbQSO::SaetzeLesbar()
{
    TdbTreiber* t = getDB();
    if (!t || !t->SqLiteTreiber || (Typ != eQSOLDK3 && Typ != eQSOQDK3 && Typ != eQSOQDk3_2))
        return false;
    for (const QString& s : satzSpalten())
        if (t->SqLiteTreiber->getFelder().position(s) <= 0)
            return false;
    return true;
}

bool TdbQSO::LeseSaetze(
    enumSchluessel e, const QString& SQLZusatz, TQsoSaetze& saetze, const QString& gruppeSpalte)
{
    // Cleared first, so that a refused read does not leave rows of an earlier one behind.
    saetze.zeilen.clear();
    if (!SaetzeLesbar())
        return false;
    const uint8_t key = Schluessel2key(e);
    return key != 0
        && getDB()->SqLiteTreiber->LeseSpalten(key, SQLZusatz, satzSpalten(), saetze.zeilen, gruppeSpalte);
}

// Same as LbGet, but for a record the caller holds, such as one fetched by LeseSaetze. The codec
// gets no table object, so the value comes from rec and not from the record this object stands on.
QString TdbQSO::LbGetAus(const TLogbuchQn& rec, int Wert)
{
    if (!dbProjectFest)
        return QString();
    QString t;
    if (imSatz(rec, Wert, t))
        return t;
    return QsoFeldCodec::LbGetPrim(*dbProjectFest, nullptr, Wert, eLbWas, &rec);
}

QString TdbQSO::Logbuch_GetQSOStr(
    int index, const QString& FormatString, bool& IstDatum, int32_t& IstDatumWert, TdbCall*, TdbCall*)
{
    IstDatum = false;
    if (!dbProjectFest)
        return QString();
    return QsoFeldCodec::GetQSOStrPrim(
        *dbProjectFest, this, index, FormatString, eLbWas, IstDatum, IstDatumWert, nullptr);
}

QString TdbQSO::Logbuch_GetQSOStr(int index, const QString& FormatString)
{
    bool d = false;
    int32_t w = 0;
    return Logbuch_GetQSOStr(index, FormatString, d, w);
}

bool TdbQSO::Logbuch_SetQSOStr(int index, const QString& qsostr, TdbCall*)
{
    if (!dbProjectFest)
        return false;
    return QsoFeldCodec::SetQSOStrPrim(*dbProjectFest, *this, index, qsostr, eLbWas);
}

// Writes one field by its code. The code and text are first fitted to the layout, then the text is
// stored if it differs, and last the values that depend on it are updated. The answer concerns the
// field itself, not the dependent distance.
bool TdbQSO::LbSet(int Wert, const QString& sIn, TdbCall* dbCall)
{
    if (!dbProjectFest)
        return false;
    TdbProject& p = *dbProjectFest;
    const TLLogbuch* LL = p.getLLP();
    if (!LL)
        return false;
    const DateiArt& art = LL->Art();
    QString s = sIn;
    // The length of the text decides between the two time fields: "12:34" goes to UTCKurz and
    // "12:34:56" to UTC, whichever of the two the caller named.
    if (Wert == GlobCNr::UTC && s.size() == 5)
        Wert = GlobCNr::UTCKurz;
    else if (Wert == GlobCNr::UTCKurz && s.size() == 8)
        Wert = GlobCNr::UTC;
    // A field chain keeps only the long time, so "12:34" is stored as "12:34:00" under UTC.
    if (art.feldKette() && Wert == GlobCNr::UTCKurz) {
        if (s.size() == 5)
            s += QStringLiteral(":00");
        Wert = GlobCNr::UTC;
    }
    // Must come after the time handling above, which may have changed Wert.
    int index = p.GlobCNr2Feldindex(Wert);
    // An A2000 layout without a band column stores the band as a frequency, chosen from the band
    // name and the mode.
    if (index == 0 && LL->Logbuchprogramm() == QLatin1String(LogbuchSpalten::ProgrammA2000.data())) {
        if (Wert == GlobCNr::Band) {
            index = p.GlobCNr2Feldindex(GlobCNr::Freq1);
            s = ToBaender.BandName2FreqS(s, Logbuch_GetQSOStr(GlobCNr::Mode));
        } else if (Wert == GlobCNr::Band2) {
            index = p.GlobCNr2Feldindex(GlobCNr::Freq2);
            s = ToBaender.BandName2FreqS(s, Logbuch_GetQSOStr(GlobCNr::Mode));
        }
    }
    // The field chain likewise holds a band as frequency. Freq1 itself gets a decimal comma, so
    // "145.500" becomes "145,500", and a text that is no number but a known frequency name is
    // replaced by its number.
    if (art.feldKette()) {
        if (Wert == GlobCNr::Band) {
            s = ToBaender.BandName2FreqS(s, Logbuch_GetQSOStr(GlobCNr::Mode));
            index = GlobCNr::Freq1;
        } else if (Wert == GlobCNr::Freq1) {
            s = ToStrings.strErsetze(s, QStringLiteral("."), QStringLiteral(","));
            if (!s.isEmpty() && !ToStrings.IstZahl(s, false) && ToBaender.FreqName2Freq(s) > 0)
                s = ToStrings.FloatToStr(ToBaender.FreqName2Freq(s));
        }
    }
    // An unchanged text is not written and counts as success. QSLvia in an A2000 layout is written
    // without this comparison.
    bool r;
    if (art.a2000() && Wert == GlobCNr::QSLvia)
        r = Logbuch_SetQSOStr(index, s, dbCall);
    else if (Logbuch_GetQSOStr(index) != s)
        r = Logbuch_SetQSOStr(index, s, dbCall);
    else
        r = true;
    // In a field chain KM is derived from the two locators, so setting one of them has to renew
    // it. The new value is taken from s, the other side from the record.
    if (art.feldKette()) {
        auto leere = [&] { Logbuch_SetQSOStr(GlobCNr::KM, QString(), dbCall); };
        auto rechne = [&](const QString& a, const QString& b) {
            double entf = 0, beam = 0;
            // A locator that cannot be read gives no distance at all.
            if (!TQsoStandort::entfernung(a, b, entf, beam)) {
                leere();
                return;
            }
            // LONGPATH in the remarks, in upper or lower case, means the way round the other side
            // of the globe: 1500 km becomes 40000 - 1500 = 38500.
            if (ToStrings.FastUpperCase(Logbuch_GetQSOStr(GlobCNr::Remarks))
                    .contains(QLatin1String("LONGPATH")))
                entf = 40000 - entf;
            Logbuch_SetQSOStr(GlobCNr::KM, ToStrings.Str(int32_t(std::nearbyint(entf)), 6), dbCall);
        };
        // Only an empty locator has no place; any other, four characters included, is placed
        // on the map, so it has a distance as well.
        auto platzhalter = [](const QString& loc) { return loc.trimmed().isEmpty(); };
        // If the own locator is missing, KM stays as it was; only an empty partner locator clears
        // it.
        if (Wert == GlobCNr::Locator) {
            if (platzhalter(s))
                leere();
            else if (const QString eigen = LbGet(GlobCNr::EigLoc); !eigen.isEmpty())
                rechne(eigen, s);
        } else if (Wert == GlobCNr::LocPref && LbGet(GlobCNr::Locator).isEmpty()) {
            // LocPref counts only while there is no real locator, and for the DXCC value DL it
            // gives no distance, so KM is then left alone.
            if (platzhalter(s))
                leere();
            else if (const QString eigen = LbGet(GlobCNr::EigLoc);
                     LbGet(GlobCNr::DXCC) != QLatin1String("DL") && !eigen.isEmpty())
                rechne(eigen, s);
        } else if (Wert == GlobCNr::EigLoc) {
            if (s.trimmed().isEmpty())
                leere();
            else {
                // The real locator of the partner goes before LocPref, matching the order used
                // when those fields are set.
                QString partner = LbGet(GlobCNr::Locator);
                if (partner.isEmpty())
                    partner = LbGet(GlobCNr::LocPref);
                if (!partner.isEmpty() && LbGet(GlobCNr::DXCC) != QLatin1String("DL"))
                    rechne(s, partner);
            }
        }
    }
    // A2000 also keeps the time as a number in amUTCf, which getQSOA2000 reads, so it has to
    // follow the text. A time of five characters was moved to UTCKurz above and does not get here.
    if (Wert == GlobCNr::UTC && art.a2000()) {
        TLogBuchA2000 a = getRecA2000();
        a.setZahl(TLogBuchA2000::F("amUTCf"), ToDates.TimeStringToTime(s, QStringLiteral("hh:mm:ss")));
        setRec(a);
    }
    return r;
}

QString TdbQSO::getADIFPrim(const QString& wert)
{
    if (!dbProjectFest)
        return QString();
    const TLLogbuch LL = dbProjectFest->getLL_();
    const QString w = ToStrings.AnsiUpperCase(wert);
    int i = 0;
    // Names are compared without regard to case and the first match wins. If none of the 52
    // entries matches, index 0 is passed on.
    for (int k = 1; k <= 52 && i == 0; ++k)
        if (ToStrings.AnsiUpperCase(LL.DBBlockFeld(k).s()) == w)
            i = k;
    return Logbuch_GetQSOStr(i);
}

namespace {

QString zahlMaske(double d, const QString& F)
{
    // Zero and negative values give ten blanks, not an empty text.
    if (d <= 0)
        return QString(10, u' ');
    if (F.isEmpty())
        return ToStrings.__Form(pzShortString(QStringLiteral("#####,###")), d).str().trimmed();
    if (F == QLatin1String("BAND"))
        return ToBaender.Freq2BandName(d, eBandnameNormal);
    QString bild = F;
    // 9 and # are equal in a picture. One with a comma or point shows decimals; any other rounds
    // to a whole number first, so 14074.6 with "99999" gives 14075.
    bild.replace(u'9', u'#');
    if (bild.contains(u',') || bild.contains(u'.'))
        return ToStrings.__Form(pzShortString(bild), d).str().trimmed();
    return ToStrings.__LongIntForm(pzShortString(bild), int32_t(std::nearbyint(d))).str().trimmed();
}

} // namespace

// Reads the edited A2000 record by the fixed column numbers below; a number without a case gives
// an empty text. IstDatumWert is written for the date column only, so it is valid only when
// istdatum is true.
QString TdbQSO::getQSOA2000(int index, const QString& FormatString, bool& istdatum, int32_t& IstDatumWert)
{
    const TLogBuchA2000& r = *neuRecA2000;
    istdatum = false;
    const QString dMuster = FormatString.isEmpty() ? QStringLiteral("dd.mm.yyyy") : FormatString.left(40);
    const QString tMuster = FormatString.isEmpty() ? QStringLiteral("hh:mm") : FormatString.left(40);
    // The names passed to these helpers must be in TLogBuchA2000::Layout, since the result of the
    // search is dereferenced at once.
    auto text = [&](const char* f) {
        return QsoFeldCodec::MaskeA2000(r.text(*RecLayout::finde(TLogBuchA2000::Layout, f)), FormatString);
    };
    auto zeichen = [&](const char* f) {
        return ToStrings.char2str(r.zeichen(*RecLayout::finde(TLogBuchA2000::Layout, f)));
    };
    switch (index) {
    case 1:
        return text("amCall");
    case 2:
        istdatum = true;
        IstDatumWert = r.zahl(TLogBuchA2000::F("amDatum"));
        return ToDates.DateToDateString(IstDatumWert, dMuster);
    case 3:
        return ToDates.TimeToTimeString(r.zahl(TLogBuchA2000::F("amUTCf")), tMuster);
    case 4:
        return zahlMaske(r.gleitzahl(TLogBuchA2000::F("amFreq1_r48")), FormatString);
    case 5:
        return text("amMode");
    case 6:
        return text("amRSTs");
    case 7:
        return text("amRSTr");
    case 8:
        return text("amName");
    case 10:
        return text("amRemarks_alt");
    case 11:
        return ToDates.TimeToTimeString(r.zahl(TLogBuchA2000::F("amUTCt")), tMuster);
    case 12:
        return zahlMaske(r.gleitzahl(TLogBuchA2000::F("amFreq2_r48")), FormatString);
    case 13:
        return text("amSat");
    case 14:
        return text("amMyPwr_alt");
    case 15:
        return text("amLOC");
    case 16:
        return text("amMyAnt_alt");
    case 17:
        return text("amMyTRX_alt");
    case 18:
        return text("amDOK8");
    case 19:
        return text("amSpecial_alt");
    case 20:
        return text("amEigLoc");
    case 21:
        return text("amQTH");
    case 22:
        return zeichen("amQSL_r");
    case 23:
        return zeichen("amQSL_w");
    case 24:
        return r.text(TLogBuchA2000::F("amDXCC"));
    default:
        return QString();
    }
}

namespace {

// With a mark in check, answers that mark if t holds it. Without one, answers J as soon as t holds
// one of the marks set up for received or sent cards. The null character means no; t must already
// be in upper case.
QChar qslPruefe(int Wert, QChar check, const QString& t)
{
    check = check.toUpper();
    if (check.unicode() != 0)
        return t.contains(check) ? check : QChar();
    const ToSetupQSL& q = *ToSetups.getQSL();
    if (Wert == GlobCNr::QSLr) {
        for (QChar c : t)
            if (q.BestaetigtZeichen().contains(c))
                return u'J';
        return QChar();
    }
    if (Wert == GlobCNr::QSLs) {
        if (q.QSLversenden(0).unicode() != 0 && t.contains(q.QSLversenden(0)))
            return u'J';
        for (int i = 0; i < 5; ++i)
            if (q.QSLgesendet(i).unicode() != 0 && t.contains(q.QSLgesendet(i)))
                return u'J';
    }
    return QChar();
}

} // namespace

QChar TdbQSO::getQSLRS(int Wert, QChar check)
{
    return qslPruefe(Wert, check, ToStrings.FastUpperCase(LbGet(Wert)));
}

// Judges a record handed in by the caller under the fixed role eLbLog; without a project the
// answer is the null character.
QChar TdbQSO::getQSLRS_Prim(TdbProject* p, int Wert, QChar check, const TLogbuchQn* pc)
{
    if (!p)
        return QChar();
    return qslPruefe(
        Wert, check, ToStrings.FastUpperCase(QsoFeldCodec::LbGetPrim(*p, nullptr, Wert, eLbLog, pc)));
}

// Changes the marks of a QSL field as characters of one text, so that marks it does not know
// survive. csetzen is worked in first, then one occurrence of cloeschen is taken out, and the
// result is stored through LbSet.
void TdbQSO::setQSLRS(int Wert, QChar csetzen, QChar cloeschen)
{
    csetzen = csetzen.toUpper();
    cloeschen = cloeschen.toUpper();
    QString t = ToStrings.FastUpperCase(LbGet(Wert));
    if (csetzen.unicode() != 0 && t.contains(csetzen))
        return;
    const ToSetupQSL& q = *ToSetups.getQSL();
    std::vector<QChar> P;
    if (Wert == GlobCNr::QSLr)
        P = { q.QSLbestaetigt(0) };
    else if (Wert == GlobCNr::QSLs)
        P = { q.QSLversenden(0), q.QSLgesendet(0) };
    // P holds the marks that exclude each other in this field. For a field other than QSLr and
    // QSLs it is empty, and only cloeschen has an effect.
    if (!P.empty()) {
        const auto inP = [&](QChar c) { return std::find(P.begin(), P.end(), c) != P.end(); };
        // N contradicts a mark from P and gives way to it. With J in P, setting J on "NL" first
        // leaves "L" and ends as "JL".
        if (csetzen != u'N' && inP(csetzen) && t.contains(u'N'))
            t.remove(t.indexOf(u'N'), 1);
        auto ganz = [&] {
            for (QChar c : P)
                if (t == QString(c))
                    return true;
            return t == QLatin1String("N");
        };
        // The first position: the first P mark, else the second, else 'N'.
        auto erste = [&]() -> qsizetype {
            for (QChar c : P)
                if (const qsizetype i = t.indexOf(c); c.unicode() != 0 && i >= 0)
                    return i;
            return t.indexOf(u'N');
        };
        // A null or blank csetzen takes the first mark out of the text instead of setting one.
        if (csetzen.unicode() == 0 || csetzen == u' ') {
            if (ganz())
                t.clear();
            else if (const qsizetype i = erste(); i >= 0)
                t.remove(i, 1);
        } else if (csetzen == u'N' || inP(csetzen)) {
            // The new mark takes the place of the old one: with V and G in P, setting G on "VL"
            // gives "GL". Without an old mark it goes to the front, whereas a mark outside P is
            // appended at the end.
            if (ganz())
                t = QString(csetzen);
            else if (const qsizetype i = erste(); i >= 0)
                t[i] = csetzen;
            else
                t.prepend(csetzen);
        } else
            t += csetzen;
    }
    if (cloeschen.unicode() != 0 && t.contains(cloeschen))
        t.remove(t.indexOf(cloeschen), 1);
    LbSet(Wert, t, nullptr);
}
