// TdbQSO: key choices, searches, the duplicate test, repairs and row copies.
#include "base/BaseHooks.h"
#include "base/ToDates.h"
#include "base/ToStrings.h"
#include "db/TSqLiteDriver.h"
#include "db/TdbTreiber.h"
#include "logbook/GlobCNr.h"
#include "logbook/LogbuchSpalten.h"
#include "logbook/QsoSqlBedingung.h"
#include "logbook/QsoTabellenLayout.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "radio/TToPrefix.h"

namespace {

// Date texts passed in and read back from Datum fields have this form. The SQL keys and conditions
// use yyyymmdd instead, so 05.03.2021 has to become 20210305 before it goes into one.
const QString kDatumMuster = QStringLiteral("dd.mm.yyyy");

// Gives the time part of an SQL key: 12:34:56 and 12:34 both become 1234. The hour must have two
// digits, since the text is simply cut after four characters.
QString hhmm(const QString& utc)
{
    QString t = utc;
    t.remove(u':');
    return t.left(4);
}

// The call keys below are built with this function, and calls read back from rows are compared
// through it too. Both sides must go through the same reduction, or a row that was found would be
// rejected.
QString heimCall(const QString& c)
{
    return ToPrefix.CallAusCall(c, false, nullptr);
}

// Decides in Schluessel2key which of the layout's two key lists, with its counter, belongs to this
// accessor's table.
bool istLogRolle(enumLbWas e)
{
    return e == eLbLog || e == eLbExpLog || e == eLbLog2 || e == eLbQsoEing || e == eLbLabelLog;
}

bool istAuswahl(enumLbWas e)
{
    return e == eLbFiVorauswahl || e == eLbFiAuswahl;
}

// Indexed by the number of the enumerator, without a bounds check: e must be one of 0 to 27, and
// the entries must stay in the order of enumSchluessel. A new enumerator needs its field code at
// the same position.
int schluesselGlobCNr(enumSchluessel e)
{
    static constexpr int tabelle[] = { 0, 1, 2, 7, 3, 11, 8, 6, 9, 4, 5, 10, 0, 0, 38, 69, 21, 60, 61, 62, 63,
        64, 65, 75, 76, 77, 78, 83 };
    return tabelle[e];
}

} // namespace

// Turns a search field into the number of a table key; 0 means there is none, and Search_ and
// Search2_ then report nothing found. The number comes from a fixed list, from the project, or
// from the layout's own key list. In the last case the call can have side effects: a missing key
// is entered in the layout and the table is closed and opened again, so a position in the table
// should not be relied on across it.
uint8_t TdbQSO::Schluessel2key(enumSchluessel e)
{
    if (!dbProjectFest)
        return 0;
    const QString programm = dbProjectFest->LogbuchProgramm();
    // This program's tables have fixed key numbers. The walk over everything and the search by
    // date share key 1.
    if (programm == QLatin1String(LogbuchSpalten::ProgrammA2000.data())) {
        switch (e) {
        case eKAll:
        case eKDatum:
            return 1;
        case eKCall:
            return 2;
        case eKDOK:
            return 3;
        case eKDXCC:
            return 4;
        case eKWAE:
            return 6;
        case eKState:
            return 7;
        case eKLoc:
            return 8;
        case eKCounty:
            return 9;
        case eKCQZ:
            return 10;
        case eKCont:
            return 11;
        case eKIOTA:
            return 16;
        case eKDxccQSLrBCMCDatum:
            return 12;
        case eKDxccQSLrMCBCDatum:
            return 13;
        default:
            return 0;
        }
    }
    if (programm == QLatin1String("DRASKEL3") || programm == QLatin1String("DRASKEL4")
        || programm == QLatin1String("DRASKEL5") || programm == QLatin1String("DRASKEL6")) {
        if (e == eKAll)
            return 1;
        if (e == eKDxccQSLrBCMCDatum)
            return 2;
        if (e == eKDxccQSLrMCBCDatum)
            return 3;
        // -1 (no key for that field) passes on as the byte 255, which names no key.
        return uint8_t(dbProjectFest->GlobCNr2KeyNr_neu(schluesselGlobCNr(e), egb()) & 0xFF);
    }
    if (e == eKAll)
        return 1;
    // Column names in the order of the enumerators from eKDatum to eKIOTA, as e - eKDatum is the
    // index: eKDatum gives QSO_DATE, the enumerator after it CALL. The range test below keeps the
    // index within these eleven names.
    static const char* const adif[] = { "QSO_DATE", "CALL", "DARC_DOK", "DXCC_PFX", "WAE", "STATE",
        "GRIDSQUARE", "CNTY", "CQZ", "CONT", "IOTA" };
    if (e < eKDatum || e > eKIOTA)
        return 0;
    const QString name = QLatin1String(adif[e - eKDatum]);
    TLLogbuch LL = dbProjectFest->getLL_();
    int a = 0;
    // Columns count from 1, which leaves 0 for "not in this layout". The loop runs on after a hit,
    // so of two columns with the same name the later one is taken.
    for (int i = 1; i <= 52; ++i)
        if (LL.DBBlockFeld(i).s() == name)
            a = i;
    if (a == 0)
        return 0;
    const bool log = istLogRolle(eLbWas);
    const RecFeld liste = log ? TLLogbuch::F("_LBSchluessel") : TLLogbuch::F("_QSOSchluessel");
    const RecFeld zaehler = log ? TLLogbuch::F("LBIndexe") : TLLogbuch::F("QSOIndexe");
    int j = 1;
    // The list holds one column number per byte and ends at the first 0. Key 1 is the main key, so
    // the entry at position j is key j + 1: a column in the second byte is searched with key 3. If
    // the loop stops at a 0, j is the free place for the new entry.
    for (; j <= liste.laenge(); ++j) {
        const int v = LL.roh()[liste.offset + j - 1];
        if (v == 0)
            break;
        if (v == a)
            return uint8_t(j + 1);
    }
    // Every entry taken: no further key fits the layout.
    if (j > liste.laenge())
        return 0;
    // This accessor's table is opened again, so that it declares the new key.
    ToDatQSO().Close(dbProjectFest, enumsetQSO { Typ }, false, TreiberLocal, TreiberTyp, !keintest);
    // Entry, counter and stored project must be complete before Open below, because the table is
    // meant to come up with the new key. The counter has to rise together with the list.
    LL.roh()[liste.offset + j - 1] = uint8_t(a);
    LL.setZahl(zaehler, LL.zahl(zaehler) + 1);
    dbProjectFest->setLL(LL);
    dbProjectFest->Change(eDBChangeFast, QString());
    if (!ToDatQSO().Open(dbProjectFest, enumsetQSO { Typ }, TreiberLocal, QString(), TreiberTyp, !keintest))
        return 0;
    return uint8_t(j + 1);
}

// Search by field rather than by key number. With an extra SQL condition and no row limit, the SQL
// drivers go through Finde, and gleich then has no effect.
bool TdbQSO::Search_(enumSchluessel e, const QString& Wert, enumDBLimitTyp dbLimit, enumDBSearch gleich,
    const QString& sqlzusatz)
{
    const uint8_t key = Schluessel2key(e);
    if (key == 0)
        return false;
    if (!sqlzusatz.isEmpty() && dbLimit == eDBLimitAll && TreiberTyp != eTreiberIsam)
        return Finde(Wert, key, true, dbLimit, sqlzusatz);
    return Search(Wert, key, dbLimit, gleich, sqlzusatz);
}

// Like Search_, but without the way through Finde, so gleich counts even with a condition and
// eDBLimitAll. SearchDatum needs this: its upper bound travels in sqlzusatz while von is searched
// as gleich says.
bool TdbQSO::Search2_(enumSchluessel e, const QString& Wert, enumDBLimitTyp dbLimit, enumDBSearch gleich,
    const QString& sqlzusatz)
{
    const uint8_t key = Schluessel2key(e);
    return key != 0 && Search(Wert, key, dbLimit, gleich, sqlzusatz);
}

namespace {

// Width of a call in the key: 14 in the field-block log, 20 in a log made as the chain, otherwise
// the length of the call as given, before heimCall. DL1ABC gives 6 in an ADIF log. The limits turn
// an empty call into width 1 and one of 40 characters into 36. Without a project the call's own
// length is used.
int callLaenge(TdbProject* p, const QString& s)
{
    const DateiArt& art = dateiArt(p ? p->DateiTyp() : enumDateiTyp::Keine);
    const int n = art.feldKette() ? 14 : art.kettenLog() ? 20 : int(s.size());
    return std::clamp(n, 1, 36);
}

} // namespace

bool TdbQSO::SearchCall_(
    const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& sqlzusatz)
{
    const bool isam = TreiberTyp == eTreiberIsam;
    return Search_(eKCall, ToStrings.PadCut(heimCall(s), callLaenge(dbProjectFest, s), isam), dbLimit, gleich,
        sqlzusatz);
}

// The call search by way of Search2_: gleich keeps its meaning even when a condition comes with
// eDBLimitAll.
bool TdbQSO::SearchCall2(
    const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& sqlzusatz)
{
    const bool isam = TreiberTyp == eTreiberIsam;
    return Search2_(eKCall, ToStrings.PadCut(heimCall(s), callLaenge(dbProjectFest, s), isam), dbLimit,
        gleich, sqlzusatz);
}

bool TdbQSO::SearchDXCC(
    const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& sqlzusatz)
{
    const DateiArt& art = dateiArt(dbProjectFest ? dbProjectFest->DateiTyp() : enumDateiTyp::Keine);
    // The key width depends on the file kind, as in callLaenge, but with a fixed 4 for the kinds
    // that are neither field block nor chain log.
    const int n = art.feldKette() ? 6 : art.kettenLog() ? 20 : 4;
    return Search_(eKDXCC, ToStrings.PadCut(s, n, TreiberTyp == eTreiberIsam), dbLimit, gleich, sqlzusatz);
}

// The locator goes into the search unchanged; SearchMLoc uses the same key with the first four
// characters.
bool TdbQSO::SearchLoc(
    const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& sqlzusatz)
{
    return Search_(eKLoc, s, dbLimit, gleich, sqlzusatz);
}

bool TdbQSO::SearchDOK(
    const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& sqlzusatz)
{
    return Search_(eKDOK, ToStrings.PadCut(s, 8, TreiberTyp == eTreiberIsam), dbLimit, gleich, sqlzusatz);
}

bool TdbQSO::SearchLDK(
    const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& sqlzusatz)
{
    return Search_(eKLDK, ToStrings.PadCut(s, 6, TreiberTyp == eTreiberIsam), dbLimit, gleich, sqlzusatz);
}

bool TdbQSO::SearchIOTA(
    const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& sqlzusatz)
{
    return Search_(eKIOTA, ToStrings.PadCut(s, 6, TreiberTyp == eTreiberIsam), dbLimit, gleich, sqlzusatz);
}

bool TdbQSO::SearchMLoc(
    const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& sqlzusatz)
{
    return Search_(eKLoc, ToStrings.PadCut(s, 4, TreiberTyp == eTreiberIsam), dbLimit, gleich, sqlzusatz);
}

bool TdbQSO::SearchState(
    const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& sqlzusatz)
{
    return Search_(eKState, ToStrings.PadCut(s, 2, TreiberTyp == eTreiberIsam), dbLimit, gleich, sqlzusatz);
}

bool TdbQSO::SearchCounty(
    const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& sqlzusatz)
{
    return Search_(eKCounty, ToStrings.PadCut(s, 6, TreiberTyp == eTreiberIsam), dbLimit, gleich, sqlzusatz);
}

// The range starts at von by key. The end differs by driver: on SQL a bis above 0 becomes a
// condition and 0 leaves the range open, while on ISAM bis is not used and the caller has to
// notice the end itself.
bool TdbQSO::SearchDatum(int32_t von, int32_t bis, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    if (TreiberTyp == eTreiberIsam)
        return Search_(eKDatum, ToDates.DateToSortString(von, true), dbLimit, gleich, QString());
    QString bedingung;
    if (bis > 0 && dbProjectFest)
        bedingung = QsoSqlBedingung::erstelle(GlobCNr::Datum, eQsoKleinerGleich,
            ToDates.DateToDateString(bis, QStringLiteral("yyyymmdd")), *dbProjectFest);
    return Search2_(
        eKDatum, ToDates.DateToDateString(von, QStringLiteral("yyyymmdd")), dbLimit, gleich, bedingung);
}

// Key 5 is made of call, date and time. ISAM wants the parts at fixed widths, the call at 14, and
// the date in its sort form; SQL wants them joined by sqlTrenner(). Without the time part the key
// covers the beginning of the index entry.
bool TdbQSO::SearchCallDatum(
    const QString& c, const QString& datum, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    const QString key = TreiberTyp == eTreiberIsam ? ToStrings.PadCut(heimCall(c), 14, true)
            + ToDates.DateToSortString(ToDates.DateStringToDate(datum, kDatumMuster), true)
                                                   : heimCall(c) + sqlTrenner() + ToDates.DMY2YMD(datum);
    return Search(key, 5, dbLimit, gleich, QString());
}

// As SearchCallDatum, with the time as third part and with numeric date and time, which need no
// parsing here. On SQL the time is written hhmm without a colon, the form hhmm() produces as well.
bool TdbQSO::SearchCallDatumUTC(
    const QString& c, int32_t datum, int32_t utc, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    const QString T = sqlTrenner();
    const QString key = TreiberTyp == eTreiberIsam
        ? ToStrings.PadCut(heimCall(c), 14, true) + ToDates.DateToSortString(datum, true)
            + ToDates.TimeToSortString(utc, true)
        : heimCall(c) + T + ToDates.DateToDateString(datum, QStringLiteral("yyyymmdd")) + T
            + ToDates.TimeToTimeString(utc, QStringLiteral("hhmm"));
    return Search(key, 5, dbLimit, gleich, QString());
}

// Compares with >= rather than =, so a number that no longer exists still leads to a row with a
// higher one.
bool TdbQSO::SearchAbNr(int32_t nr, enumDBLimitTyp dbLimit)
{
    return TdbBase::Erste(1, dbLimit, QStringLiteral("hRowID >= ") + ToStrings.QuotedStr(ToStrings.Str(nr)));
}

// Looks for one QSO by call, date and start time, to the minute on SQL. datum must be dd.mm.yyyy;
// record kinds other than the three named are refused.
bool TdbQSO::FindeCallDatumUTC(const QString& c, const QString& datum, const QString& utc)
{
    if (Typ != eQSOLDK3 && Typ != eQSOQDK3 && Typ != eQSOQDk3_2)
        return false;
    const QString T = sqlTrenner();
    if (TreiberTyp == eTreiberIsam) {
        // The length picks the pattern: five characters are read as hh:mm, any other length as
        // hh:mm:ss.
        const int32_t t = ToDates.TimeStringToTime(
            utc, utc.size() == 5 ? QStringLiteral("hh:mm") : QStringLiteral("hh:mm:ss"));
        return Finde(ToStrings.PadCut(heimCall(c), 14, true)
                + ToDates.DateToSortString(ToDates.DateStringToDate(datum, kDatumMuster), true)
                + ToDates.TimeToSortString(t, true),
            5, true, eDBLimit1, QString());
    }
    // The second key tried below ends in the separator with nothing after it. An empty time part
    // is a different key value from 0000, so the first try cannot match such a QSO.
    const QString h = hhmm(utc);
    if (Finde(heimCall(c) + T + ToDates.DMY2YMD(datum) + T + h, 5, true, eDBLimit1, QString()))
        return true;
    // A QSO stored without a start time is found by a search for 00:00.
    return h == QLatin1String("0000")
        && Finde(heimCall(c) + T + ToDates.DMY2YMD(datum) + T, 5, true, eDBLimit1, QString());
}

// Goes through the text form so that both overloads build their key in one place; seconds are
// dropped.
bool TdbQSO::FindeCallDatumUTC(const QString& c, int32_t datum, int32_t utc)
{
    return FindeCallDatumUTC(c, ToDates.DateToDateString(datum, kDatumMuster),
        ToDates.TimeToTimeString(utc, QStringLiteral("hh:mm")));
}

// One try of the duplicate test: m is the permitted distance in minutes, 0 the same minute. The
// SQL way narrows by key, puts mode, band and time into the condition and then checks the row
// found. An empty mode leaves the mode out. On ISAM m is not used and the walk compares the
// minute. dbProjectFest must be set, which SearchCallDatumUTCminuteModeBand ensures.
bool TdbQSO::sucheMitFenster(const QString& c, const QString& datum, const QString& utc, const QString& mode,
    const QString& band, enumDBLimitTyp dbLimit, int m)
{
    if (TreiberTyp == eTreiberIsam)
        return SearchCallDatumUTCminuteModeBand_alt(c, datum, utc, mode, band, dbLimit);
    TdbProject& p = *dbProjectFest;
    const QString T = sqlTrenner();
    const QString h = hhmm(utc);
    const int t = h.toInt();
    const QString C = heimCall(c);
    const QString d = ToDates.DMY2YMD(datum);
    const QString hm = QStringLiteral("hhmm");
    const int32_t zeit = ToDates.TimeStringToTime(h, hm);
    // Near midnight these have to wrap round the day: 2358 plus 5 is to give 0003, and 0002 minus
    // 5 is to give 2357. The date is shifted separately below.
    auto plus = [&](int min) { return ToDates.TimeToTimeString(ToDates.IncTime(zeit, 0, min, 0), hm); };
    auto minus = [&](int min) { return ToDates.TimeToTimeString(ToDates.DecTime(zeit, 0, min, 0), hm); };
    // Values are bound: the text of the condition then depends only on which window applies,
    // and each form is prepared once however often the test runs.
    QsoSqlBedingung::Params params;
    // The placeholder name follows from the number of values already in params: :dq1, then :dq2.
    // That is why the one params object is shared by the whole condition.
    auto bed = [&](int g, enumQsoVergleich op, const QString& w) {
        return QsoSqlBedingung::gebunden(
            g, op, w, p, QStringLiteral(":dq") + QString::number(params.size() + 1), params);
    };
    // Compares hhmm as a plain number, which fits windows up to 60 minutes. With m = 5, 2355
    // counts as crossing (it reaches 0000) and 2354 does not (2359); 0004 crosses and 0005 does
    // not.
    const bool mitternacht = m > 0 && (t > 2359 - m || t < m);
    QString key;
    // The key may contain only what every acceptable row shares. At 0000 the time is left out,
    // because a QSO without a start time sorts before 0000 and would be skipped.
    if (m == 0)
        key = h == QLatin1String("0000") ? C + T + d : C + T + d + T + h;
    else
        key = mitternacht ? C : C + T + d;
    QString b;
    if (!mode.isEmpty())
        b = bed(GlobCNr::Mode, eQsoGleich, mode) + QStringLiteral(" AND ");
    // The text ends in AND, so each branch below has to add at least one time condition.
    b += bed(GlobCNr::Band, eQsoGleich, band) + QStringLiteral(" AND ");
    if (m == 0) {
        if (h != QLatin1String("0000"))
            b += bed(GlobCNr::UTCKurz, eQsoGroesserGleich, h);
        else
            b += u'(' + bed(GlobCNr::UTCKurz, eQsoGroesserGleich, QStringLiteral("0000"))
                + QStringLiteral(" OR ") + bed(GlobCNr::UTCKurz, eQsoGroesserGleich, QString()) + u')';
        // Keeps the search within the minute: 1234 is bounded by 1235. At 2359 the bound would
        // wrap to 0000 and exclude every row, so it is omitted; the date check in suche ends the
        // range there.
        if (t < 2359)
            b += QStringLiteral(" AND ") + bed(GlobCNr::UTCKurz, eQsoKleinerAls, plus(1));
    } else if (!mitternacht)
        b += bed(GlobCNr::UTCKurz, eQsoGroesserGleich, minus(m)) + QStringLiteral(" AND ")
            + bed(GlobCNr::UTCKurz, eQsoKleinerGleich, plus(m));
    else {
        // The window is split over two days. For 2358 on 31.12. and m = 5 that is 31.12. from
        // 2353, or 01.01. up to 0003. For 0002 on 01.01. it is 31.12. from 2357, or 01.01. up to
        // 0007.
        const int32_t tag = ToDates.DateStringToDate(datum, kDatumMuster);
        auto ymdVon = [&](int32_t x) { return ToDates.DateToDateString(x, QStringLiteral("yyyymmdd")); };
        const QString d1 = t > 2359 - m ? d : ymdVon(ToDates.IncDate(tag, -1, 0, 0));
        const QString d2 = t > 2359 - m ? ymdVon(ToDates.IncDate(tag, 1, 0, 0)) : d;
        b += QStringLiteral("((") + bed(GlobCNr::Datum, eQsoGleich, d1) + QStringLiteral(" AND ")
            + bed(GlobCNr::UTCKurz, eQsoGroesserGleich, minus(m)) + QStringLiteral(") or (")
            + bed(GlobCNr::Datum, eQsoGleich, d2) + QStringLiteral(" AND ")
            + bed(GlobCNr::UTCKurz, eQsoKleinerGleich, plus(m)) + QStringLiteral("))");
    }
    // Hands the bound values to the driver. It is called before each Search, so the second try
    // without the suffix has its values too.
    auto binde = [&] {
        if (TdbTreiber* t = getDB(); t && t->SqLiteTreiber)
            t->SqLiteTreiber->setZusatzParams(params);
    };
    // The search takes the first row at or after the key: its last part is only a lower bound
    // (the call alone across midnight, the date without a time). As the walk over a legacy log
    // stops at another call or date, the row found must still be this call, and on this date
    // unless the window crosses midnight (the condition then names both dates).
    auto suche = [&](const QString& k) {
        binde();
        if (!Search(k, 5, dbLimit, eDBSearchCheckedAlle, b))
            return false;
        // Compared with the call in the key rather than with C, since the second try searches for
        // a shortened call.
        const QString kc = ToStrings.AnsiUpperCase(k.section(T, 0, 0));
        const QString call = LbGet(GlobCNr::Call);
        if (ToStrings.AnsiUpperCase(call) != kc && ToStrings.AnsiUpperCase(heimCall(call)) != kc)
            return false;
        return mitternacht || ToDates.DMY2YMD(LbGet(GlobCNr::Datum)) == d;
    };
    if (suche(key))
        return true;
    // A call with an area suffix ("/3") is tried once more without it.
    const qsizetype s = c.indexOf(u'/');
    // Applies to a single digit after the first slash at the end: DL1ABC/3 qualifies, DL1ABC/P
    // does not.
    if (s >= 0 && s == c.size() - 2 && c.back().isDigit()) {
        // If heimCall has already removed the slash, the key would be the same again and no second
        // search is made. Otherwise slash and digit are cut out and the date and time behind them
        // stay.
        const qsizetype ks = key.indexOf(u'/');
        if (ks >= 0)
            return suche(key.left(ks) + key.mid(ks + 2));
    }
    return false;
}

// Duplicate test in two steps: the same minute first, so that an exact hit is preferred to a
// neighbouring one, then the window of mindiff minutes. With mindiff 0 the second step is dropped.
bool TdbQSO::SearchCallDatumUTCminuteModeBand(const QString& c, const QString& datum, const QString& utc,
    const QString& mode, const QString& band, enumDBLimitTyp dbLimit, int32_t mindiff)
{
    if ((Typ != eQSOLDK3 && Typ != eQSOQDK3 && Typ != eQSOQDk3_2) || !dbProjectFest)
        return false;
    if (sucheMitFenster(c, datum, utc, mode, band, dbLimit, 0))
        return true;
    return mindiff != 0 && sucheMitFenster(c, datum, utc, mode, band, dbLimit, mindiff);
}

// Finds the first row of this call, date and minute and walks on until mode and band fit as well.
// datum and utc are compared as text with what LbGet returns, so they must be written the same
// way, the time beginning with hh:mm.
bool TdbQSO::SearchCallDatumUTCminuteModeBand_alt(const QString& c, const QString& datum, const QString& utc,
    const QString& mode, const QString& band, enumDBLimitTyp dbLimit)
{
    if ((Typ != eQSOLDK3 && Typ != eQSOQDK3 && Typ != eQSOQDk3_2) || !dbProjectFest)
        return false;
    bool gef;
    if (TreiberTyp == eTreiberIsam) {
        const QString key = ToStrings.PadCut(heimCall(c), 14, true)
            + ToDates.DateToSortString(ToDates.DateStringToDate(datum, kDatumMuster), true)
            + ToDates.TimeToSortString(ToDates.TimeStringToTime(utc.left(5), QStringLiteral("hh:mm")), true);
        // ISAM takes no condition here, so mode and band are left to the loop; on SQL the
        // condition already filters by them.
        gef = Search(key, 5, dbLimit, eDBSearchCheckedAlle, QString());
    } else {
        const QString T = sqlTrenner();
        const QString b = QsoSqlBedingung::erstelle(GlobCNr::Mode, eQsoGleich, mode, *dbProjectFest)
            + QStringLiteral(" AND ")
            + QsoSqlBedingung::erstelle(GlobCNr::Band, eQsoGleich, band, *dbProjectFest);
        gef = Search(
            heimCall(c) + T + ToDates.DMY2YMD(datum) + T + hhmm(utc), 5, dbLimit, eDBSearchCheckedAlle, b);
    }
    const QString C = heimCall(c);
    // The count is a stop in case Naechste keeps delivering rows.
    for (int n = 0; gef && n < 1000000; ++n) {
        // Each field of the row is decoded once for both tests.
        const QString call = LbGet(GlobCNr::Call);
        const QString tag = LbGet(GlobCNr::Datum);
        const bool gleicheZeit = LbGet(GlobCNr::UTCKurz).left(5) == utc.left(5);
        if (call == c && tag == datum
            && ToStrings.AnsiUpperCase(LbGet(GlobCNr::Mode)) == ToStrings.AnsiUpperCase(mode)
            && ToStrings.AnsiUpperCase(LbGet(GlobCNr::Band)) == ToStrings.AnsiUpperCase(band) && gleicheZeit)
            return true;
        // Rows come in key order, so another call, date or minute ends the walk. A different
        // spelling that heimCall reduces to the same call does not end it; that row is passed
        // over.
        if (heimCall(call) != C || tag != datum || !gleicheZeit)
            return false;
        gef = Naechste(false, true);
    }
    return false;
}

// Empties the DXCC field of QSOs with Z6 dated before 21.01.2018, in the eQSOLDK3 log alone.
void TdbQSO::Korrektur()
{
    if (Typ == eQSOLDK3)
        KorrigiereDXCCVor(QStringLiteral("Z6"), QString(), QStringLiteral("21.01.2018"), true);
}

// Replaces alt by neu in QSOs dated before datum and tells whether anything changed. neu must
// differ from alt, because the same row would otherwise be found again after each change.
bool TdbQSO::KorrigiereDXCCVor(const QString& alt, const QString& neu, const QString& datum, bool meldung)
{
    const int32_t grenze = ToDates.DateStringToDate(datum, kDatumMuster);
    bool gef = SearchDXCC(alt, eDBLimit1, eDBSearchCheckedGleich, QString());
    bool geaendert = false;
    // Each change takes one QSO out of the key range, so the walk ends.
    for (int n = 0; gef && n < 10000000; ++n) {
        if (LbGet(GlobCNr::DXCC) != alt)
            break;
        // The first QSO found on or after the limit ends the work, which counts on the search
        // delivering the older ones first.
        if (ToDates.DateStringToDate(LbGet(GlobCNr::Datum), kDatumMuster) >= grenze)
            break;
        LbSet(GlobCNr::DXCC, neu);
        // A row that could not be stored would still be in the key range and come up again, so a
        // failure ends the loop.
        if (!Change(eDBChangeFast))
            break;
        geaendert = true;
        gef = SearchDXCC(alt, eDBLimit1, eDBSearchCheckedGleich, QString());
    }
    if (geaendert && meldung && dbProjectFest)
        BaseHooks::messages().pzHinweis(QStringLiteral("Draskel"),
            QStringLiteral("Logbuch ") + dbProjectFest->Name(),
            alt + QStringLiteral(": ")
                + QStringLiteral(
                    "Die DXCC-Zuordnung wurde im aktuellen Log geändert. Bauen Sie über den Menüpunkt "
                    "\"Statistik\" die Statistik neu auf."),
            false);
    return geaendert;
}

// Rewrites each QSO with its own content: the row read here is handed over as the record of
// zweiter and stored through its Change.
void TdbQSO::PostNeueFelder()
{
    TdbQSO zweiter(dbProjectFest, GetTyp(), eDBFlushNein, QString(), eTreiberSQLite, false);
    ProgressRequest anfrage;
    anfrage.caption = QStringLiteral("Import");
    auto fenster = BaseHooks::createProgress(anfrage);
    if (fenster)
        fenster->Execute();
    // One table walked in key order, each row written back through the second accessor: the
    // walk's own query is not disturbed by the writes.
    zweiter.StartCache(true);
    int32_t zaehler = 0;
    for (bool gef = Erste(eKAll, eDBLimitAll, QString()); gef; gef = Naechste(false, true)) {
        ++zaehler;
        if (fenster && zaehler % 100 == 0) {
            bool abbruch = false;
            fenster->UpdateAnzeige(QString(), zaehler, abbruch, 0);
        }
        // The record number ties the two accessors together; zweiter must stand on the same row
        // before it takes the record, and a row it cannot find is left as it is.
        if (!zweiter.FindeNr(getAutore()))
            continue;
        zweiter.setRec(getRecDk3());
        zweiter.Change(eDBChangeFast);
    }
    // Counterpart of StartCache; the loop has no return, so it is reached after every walk.
    zweiter.EndCache(true);
}

// Chooses the copy mode from the roles of both tables. The name puts the side of D before that of
// R: R an EGB table and D eLbFiGesamt give LOG2DIPEBG. For the two QSO roles R alone decides. A
// pair without a mode gives an empty string.
QString TdbQSO::CopyModus(enumLbWas R, enumLbWas D)
{
    if (R == eLbQSO || R == eLbQSO2)
        return QStringLiteral("QSO");
    const bool rEgb = QsoTabellenLayout::istEGB(R);
    const bool dEgb = QsoTabellenLayout::istEGB(D);
    if (rEgb && D == eLbFiGesamt)
        return QStringLiteral("LOG2DIPEBG");
    if (rEgb && istAuswahl(D))
        return QStringLiteral("DIP2DIPEBG");
    if (istAuswahl(R) && D == eLbFiGesamt)
        return QStringLiteral("LOG2DIP");
    if (istAuswahl(R) && dEgb)
        return QStringLiteral("DIPEBG2DIP");
    return QString();
}

// Works on SQLite alone and returns false on other drivers before anything is copied. This
// accessor's role goes in as R, that of db2 as D; swapping them selects another mode.
bool TdbQSO::CopyAddSQL(TdbQSO& db2, const QString& zusatz)
{
    if (TreiberTyp != eTreiberSQLite)
        return false;
    return CopyAddSQLPrim(db2, CopyModus(eLbWas, db2.getLbWas()), zusatz);
}
