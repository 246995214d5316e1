#include "logbook/TToMatchQSO.h"

#include "base/ToDates.h"
#include "base/ToStrings.h"
#include "db/SqlText.h"
#include "logbook/GlobCNr.h"
#include "logbook/IQsoFeldLeser.h"
#include "logbook/LogbuchSpalten.h"
#include "logbook/QsoTabellenLayout.h"
#include "logbook/TLLogbuch.h"
#include "logbook/TdbProject.h"
#include "platform/Cp1252.h"
#include "radio/ToBaender.h"

#include <QSet>
#include <cmath>
#include <cstdlib>

namespace {

enum class Klasse { Text, Datum, Zeit, Dezimal, Leistung, Band };

constexpr int LeistungFeld = 32; // own power

bool istDezimalFeld(int g)
{
    return g == GlobCNr::Freq1 || g == GlobCNr::Freq2 || g == GlobCNr::KM;
}

bool istDatumFeld(int g)
{
    return g == GlobCNr::Datum || g == GlobCNr::Eingereicht || g == GlobCNr::Bestaetigt
        || g == GlobCNr::Gesperrt;
}

bool istZeitFeld(int g)
{
    return g == GlobCNr::UTCKurz || g == GlobCNr::UTCEnde || g == GlobCNr::UTC;
}

// The award dates 70 to 72 compare as dates too: as "dd.mm.yyyy" text a later year could sort
// before an earlier day.
Klasse klasseVon(int g)
{
    if (istDatumFeld(g))
        return Klasse::Datum;
    if (istZeitFeld(g))
        return Klasse::Zeit;
    if (istDezimalFeld(g))
        return Klasse::Dezimal;
    if (g == LeistungFeld)
        return Klasse::Leistung;
    if (g == GlobCNr::BandCode || g == GlobCNr::Band || g == GlobCNr::Band2)
        return Klasse::Band;
    return Klasse::Text;
}

bool istVergleich(enumMatchOperator Op)
{
    return Op <= eMatchKleinerGleich || Op == eMatchInDatei || Op == eMatchNichtInDatei;
}

// The file-list operators compare like equal and unequal.
enumMatchOperator grundOperator(enumMatchOperator Op)
{
    if (Op == eMatchInDatei)
        return eMatchGleich;
    if (Op == eMatchNichtInDatei)
        return eMatchUngleich;
    return Op;
}

template <class T> bool vergleiche(const T& a, const T& b, enumMatchOperator Op)
{
    switch (grundOperator(Op)) {
    case eMatchGleich:
        return a == b;
    case eMatchUngleich:
        return a != b;
    case eMatchGroesserAls:
        return a > b;
    case eMatchKleinerAls:
        return a < b;
    case eMatchGroesserGleich:
        return a >= b;
    case eMatchKleinerGleich:
        return a <= b;
    default:
        return false;
    }
}

// A decimal text in millionths, decimals behind the sixth dropped; a text that is not digits
// with at most one decimal sign (and a digit first) counts as 0. Integer arithmetic on the
// decimals keeps 14.2 and 14.200000 equal where a product of floats might not.
double millionstel(QString s)
{
    s = ToStrings.trim(s);
    s.replace(u',', u'.');
    if (s.isEmpty() || !s.at(0).isDigit() || s.count(u'.') > 1)
        return 0;
    for (QChar c : s)
        if (!(c == u'.' || (c >= u'0' && c <= u'9')))
            return 0;
    const qsizetype p = s.indexOf(u'.');
    if (p < 0)
        return s.toDouble() * 1000000.0;
    const QString nachkomma = (s.mid(p + 1) + QStringLiteral("000000")).left(6);
    return s.left(p).toDouble() * 1000000.0 + nachkomma.toDouble();
}

// A power text as a number of watts: digits with at most one decimal sign, nothing else. A
// text such as "1.5.0" or "5$" is no number and is compared as text.
bool leistungZahl(const QString& s, double& r)
{
    if (s.isEmpty() || s.size() > 15)
        return false;
    int ziffern = 0, zeichen = 0;
    for (QChar c : s) {
        if (c >= u'0' && c <= u'9')
            ++ziffern;
        else if (c == u'.' || c == u',')
            ++zeichen;
        else
            return false;
    }
    if (ziffern == 0 || zeichen > 1)
        return false;
    QByteArray a = s.toLatin1();
    a.replace(',', '.');
    r = std::strtod(a.constData(), nullptr);
    return true;
}

QString vorErstemBlank(const QString& s)
{
    const qsizetype p = s.indexOf(u' ');
    return p >= 0 ? s.left(p) : s;
}

// "1,5 kW", "1500W" and "1500 Watt" all become "1500"; s is upper case already.
QString leistungText(QString s)
{
    const qsizetype kw = s.indexOf(QLatin1String("KW"));
    if (kw >= 0) {
        s = vorErstemBlank(ToStrings.trim(s.left(kw)));
        double d = 0;
        if (leistungZahl(s, d))
            s = QString::number(std::llround(d * 1000.0));
    }
    const qsizetype w = s.indexOf(u'W');
    if (w >= 0)
        s = ToStrings.trim(s.left(w));
    return vorErstemBlank(s);
}

// The band code of a band name; a single letter is taken as a code already (filters and keys
// store codes). No band gives the blank.
QChar bandCode(const QString& s)
{
    const QString t = ToStrings.trim(s);
    if (t.size() == 1 && !t.at(0).isDigit())
        return t.at(0).toLower();
    return ToBaender.BandName2Code(t);
}

double bandFreq(QChar code)
{
    return code == TToBaender::KeinBand ? 0.0 : ToBaender.Code2Freq(code.toLower(), TToBaender::KeinBand);
}

bool textTest(const QString& F, const QString& B, enumMatchOperator Op)
{
    switch (Op) {
    case eMatchLeer:
        return F.isEmpty();
    case eMatchNichtLeer:
        return !F.isEmpty();
    // An empty value is found nowhere, but every text ends with it.
    case eMatchBeginntMit:
        return !B.isEmpty() && F.startsWith(B);
    case eMatchEndetMit:
        return F.endsWith(B);
    case eMatchBeginntNichtMit:
        return !(!B.isEmpty() && F.startsWith(B));
    case eMatchEndetNichtMit:
        return !F.endsWith(B);
    case eMatchEnthaelt:
        return !B.isEmpty() && F.contains(B);
    case eMatchEnthaeltNicht:
        return !(!B.isEmpty() && F.contains(B));
    case eMatchAehnlich:
        return ToMatchQSO.IstAehnlich(B, F);
    default:
        return vergleiche(QString::compare(F, B), 0, Op);
    }
}

bool nurNullen(const QString& s)
{
    for (QChar c : s)
        if (c != u'0' && c != u',' && c != u'.')
            return false;
    return true;
}

// What a stored text can hold: no NUL (it would end the text early in SQLite's LIKE and
// length), and only characters of the code page (others are stored as "?").
QString speicherbar(QString s)
{
    s.remove(QChar(u'\0'));
    return Cp1252::toUnicode(Cp1252::fromUnicode(s));
}

// ---- SQL pieces -------------------------------------------------------------------------------

const QString kWahr = QStringLiteral("(1 = 1)");
const QString kFalsch = QStringLiteral("(1 = 0)");

// Every character up to the blank, as the program's trim removes them.
const QString kTrimZeichen = [] {
    QString s = QStringLiteral("char(");
    for (int i = 1; i <= 32; ++i)
        s += QString::number(i) + (i < 32 ? u',' : u')');
    return s;
}();

// A value as bound: unconverted. Only for texts that never reach a stored column but only
// bound a comparison, like the upper bound of a prefix search.
QString paramRoh(TToMatchQSO::Params& params, const QString& wert)
{
    const QString name = QStringLiteral(":mq") + QString::number(params.size() + 1);
    params.emplace_back(name, wert);
    return name;
}

QString param(TToMatchQSO::Params& params, const QString& wert)
{
    return paramRoh(params, speicherbar(wert));
}

// ausdruck computed on the value of innen, which it names t.
QString schicht(const QString& innen, const QString& ausdruck)
{
    return QStringLiteral("(SELECT ") + ausdruck + QStringLiteral(" FROM (SELECT ") + innen
        + QStringLiteral(" AS t))");
}

QString getrimmt(const QString& S)
{
    return QStringLiteral("TRIM(ifnull(") + S + QStringLiteral(",''),") + kTrimZeichen + u')';
}

// Upper case through the connection's own function, which folds as the decision on one QSO
// does: SQLite's UPPER folds ASCII only, so "müller" and "Müller" would fall apart.
QString grossGetrimmt(const QString& S)
{
    return QStringLiteral("mvgross(") + getrimmt(S) + u')';
}

// BereinigeFeldwert on t after the trim.
const QString kFeldwertSQL = QStringLiteral(
    "replace(CASE WHEN instr(t,',')>0 OR instr(t,'.')>0 THEN rtrim(t,'0') ELSE t END,',','.')");

// millionstel() of t.
const QString kMillionstelSQL
    = QStringLiteral("CASE WHEN t GLOB '[0-9]*' AND NOT t GLOB '*[^0-9.]*' AND NOT t GLOB '*.*.*' THEN "
                     "(CASE WHEN instr(t,'.')=0 THEN CAST(t AS REAL)*1000000 "
                     "ELSE CAST(substr(t,1,instr(t,'.')-1) AS REAL)*1000000"
                     "+CAST(substr(substr(t,instr(t,'.')+1)||'000000',1,6) AS INTEGER) END) ELSE 0 END");

// leistungZahl() of t, and its value.
const QString kLeistungIstZahlSQL = QStringLiteral("(length(t) BETWEEN 1 AND 15 AND t GLOB '*[0-9]*' AND NOT "
                                                   "t GLOB '*[^0-9.,]*' AND NOT t GLOB '*[.,]*[.,]*')");
const QString kLeistungWertSQL = QStringLiteral("CAST(replace(t,',','.') AS REAL)");

QString vorErstemBlankSQL()
{
    return QStringLiteral("CASE WHEN instr(t,' ')>0 THEN substr(t,1,instr(t,' ')-1) ELSE t END");
}

// leistungText() of the column.
QString leistungTextSQL(const QString& S)
{
    const QString bereinigt = schicht(grossGetrimmt(S), kFeldwertSQL);
    const QString vorKW = schicht(
        QStringLiteral("TRIM(substr(t,1,instr(t,'KW')-1),") + kTrimZeichen + u')', vorErstemBlankSQL());
    const QString kw = schicht(vorKW,
        QStringLiteral("CASE WHEN ") + kLeistungIstZahlSQL + QStringLiteral(" THEN CAST(CAST(round(")
            + kLeistungWertSQL + QStringLiteral("*1000) AS INTEGER) AS TEXT) ELSE t END"));
    const QString nachKW = schicht(
        bereinigt, QStringLiteral("CASE WHEN instr(t,'KW')>0 THEN ") + kw + QStringLiteral(" ELSE t END"));
    const QString nachW = schicht(nachKW,
        QStringLiteral("CASE WHEN instr(t,'W')>0 THEN TRIM(substr(t,1,instr(t,'W')-1),") + kTrimZeichen
            + QStringLiteral(") ELSE t END"));
    return schicht(nachW, vorErstemBlankSQL());
}

QString sqlOperator(enumMatchOperator Op)
{
    switch (grundOperator(Op)) {
    case eMatchGleich:
    case eMatchLeer:
        return QStringLiteral(" = ");
    case eMatchUngleich:
    case eMatchNichtLeer:
        return QStringLiteral(" <> ");
    case eMatchGroesserAls:
        return QStringLiteral(" > ");
    case eMatchKleinerAls:
        return QStringLiteral(" < ");
    case eMatchGroesserGleich:
        return QStringLiteral(" >= ");
    case eMatchKleinerGleich:
        return QStringLiteral(" <= ");
    default:
        return QString();
    }
}

QString klammer(const QString& s)
{
    return s.isEmpty() ? s : u'(' + s + u')';
}

QString like(const QString& X, bool nicht, const QString& muster, TToMatchQSO::Params& params)
{
    return X + (nicht ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) + paramRoh(params, muster)
        + QStringLiteral(" ESCAPE '\\'");
}

// The text operators on the prepared column text X against the prepared value w, exactly as
// textTest() decides them: "%" and "_" in w are plain characters. w is storable already and then
// folded like the column; the fold may leave the code page ("µ" becomes a Greek capital), so it
// is bound as it is.
QString textSQL(
    const QString& X, const QString& w, enumMatchOperator Op, bool querytable, TToMatchQSO::Params& params)
{
    const QString m = SqlText::likeMaskiert(w);
    switch (Op) {
    case eMatchLeer:
        return klammer(X + QStringLiteral(" = ''"));
    case eMatchNichtLeer:
        return klammer(X + QStringLiteral(" <> ''"));
    case eMatchBeginntMit: {
        if (w.isEmpty())
            return kFalsch;
        if (querytable || ToStrings.IstZahl(w, false))
            return klammer(like(X, false, m + u'%', params));
        QString r = u'(' + X + QStringLiteral(" >= ") + paramRoh(params, w) + u')';
        // The bound is the next text after every one beginning with w; it may lie outside the
        // code page (after "€" comes U+20AD), so it must stay as computed: made storable
        // it would turn into "?" and exclude everything.
        const QString ueber = SqlText::naechsterPraefix(w);
        if (!ueber.isEmpty())
            r += QStringLiteral(" AND (") + X + QStringLiteral(" < ") + paramRoh(params, ueber) + u')';
        return klammer(r);
    }
    case eMatchEndetMit:
        return w.isEmpty() ? kWahr : klammer(like(X, false, u'%' + m, params));
    case eMatchBeginntNichtMit:
        return w.isEmpty() ? kWahr : klammer(like(X, true, m + u'%', params));
    case eMatchEndetNichtMit:
        return w.isEmpty() ? kFalsch : klammer(like(X, true, u'%' + m, params));
    case eMatchEnthaelt:
        return w.isEmpty()
            ? kFalsch
            : klammer(QStringLiteral("instr(") + X + u',' + paramRoh(params, w) + QStringLiteral(")>0"));
    case eMatchEnthaeltNicht:
        return w.isEmpty()
            ? kWahr
            : klammer(QStringLiteral("instr(") + X + u',' + paramRoh(params, w) + QStringLiteral(")=0"));
    case eMatchAehnlich:
        return QString();
    default:
        return klammer(X + sqlOperator(Op) + paramRoh(params, w));
    }
}

// A field text as a whole number: blanks inside are dropped, anything but the digits 0 to 9
// makes it -1, as the date and time readers take their fields.
QString zahlSQL(const QString& teil)
{
    return schicht(QStringLiteral("replace(") + teil + QStringLiteral(",' ','')"),
        QStringLiteral("CASE WHEN t <> '' AND t NOT GLOB '*[^0-9]*' THEN CAST(t AS INTEGER) ELSE -1 END"));
}

// The date t (a column's text, trimmed and folded) as ToDates reads it with "dd.mm.yyyy" (which
// also takes "yyyy-mm-dd"): yyyymmdd as a number, which orders as the day numbers do, or -1 where
// the reader finds no valid date. The separators are not looked at, blanks within a part are
// dropped, a year below 100 is taken into 1940 to 2039.
const QString kDatumSchluesselSQL = [] {
    const auto teil = [](int deutsch, int iso, int n) {
        return zahlSQL(
            QStringLiteral("CASE WHEN substr(t,5,1) = '-' AND substr(t,8,1) = '-' THEN substr(t,%1,%3) "
                           "ELSE substr(t,%2,%3) END")
                .arg(iso)
                .arg(deutsch)
                .arg(n));
    };
    const QString jahr = schicht(teil(7, 1, 4),
        QStringLiteral("CASE WHEN t BETWEEN 0 AND 99 THEN (CASE WHEN t < 40 THEN 2000 + t ELSE 1900 + t END) "
                       "ELSE t END"));
    const QString gueltig = QStringLiteral(
        "d >= 1 AND m BETWEEN 1 AND 12 AND y BETWEEN 1600 AND 3999 AND d <= (CASE WHEN m = 2 THEN 28 + "
        "(y % 4 = 0 AND y % 4000 <> 0 AND (y % 100 <> 0 OR y % 400 = 0)) ELSE 30 + ((m + m / 8) % 2) END)");
    return QStringLiteral("CASE WHEN length(t) <> 10 THEN -1 ELSE (SELECT CASE WHEN ") + gueltig
        + QStringLiteral(" THEN y * 10000 + m * 100 + d ELSE -1 END FROM (SELECT ") + teil(1, 9, 2)
        + QStringLiteral(" AS d, ") + teil(4, 6, 2) + QStringLiteral(" AS m, ") + jahr
        + QStringLiteral(" AS y)) END");
}();

// The time t as ToDates reads it with "hh:mm" (eight characters: the seconds are not read): the
// seconds of the day, minute 60 carried into the next hour, or -1 where it finds no valid time.
const QString kZeitSchluesselSQL
    = QStringLiteral("CASE WHEN length(t) IN (5, 8) THEN (SELECT CASE WHEN h "
                     "BETWEEN 0 AND 23 AND m BETWEEN 0 AND 60 THEN (h * 3600 + m * "
                     "60) % 86400 ELSE -1 END FROM (SELECT ")
    + zahlSQL(QStringLiteral("substr(t,1,2)")) + QStringLiteral(" AS h, ")
    + zahlSQL(QStringLiteral("substr(t,4,2)")) + QStringLiteral(" AS m)) ELSE -1 END");

// The same for a value, as the decision on one QSO reads it.
int32_t datumSchluessel(const QString& w)
{
    const int32_t tag = ToDates.DateStringToDate(w, DatePictureYYYY);
    if (tag == TToDates::NoDate)
        return -1;
    int d = 0, m = 0, y = 0;
    ToDates.DateToDMY(tag, d, m, y);
    return y * 10000 + m * 100 + d;
}

int32_t zeitSchluessel(const QString& w)
{
    const int32_t z = ToDates.TimeStringToTime(w, QStringLiteral("hh:mm"));
    return z == TToDates::NoTime ? -1 : z;
}

// The texts bandCode() turns into code: the band table's names in its order (a name listed twice
// belongs to its first band), and with mitBuchstabe a single letter, which is a code already.
QStringList bandTexte(QChar code, bool mitBuchstabe)
{
    QStringList r;
    QSet<QString> gesehen;
    const auto einzelBuchstabe = [](const QString& t) { return t.size() == 1 && !t.at(0).isDigit(); };
    for (const TDk5Band& b : ToBaender.arrBaender())
        for (const QString& name : b.sNameAlt) {
            if (name.isEmpty() || gesehen.contains(name) || (mitBuchstabe && einzelBuchstabe(name)))
                continue;
            gesehen.insert(name);
            if (b.cCode == code)
                r << name;
        }
    const QString c = QString(code.toUpper());
    if (mitBuchstabe && einzelBuchstabe(c))
        r << c;
    return r;
}

QString liste(const QStringList& texte)
{
    QStringList r;
    for (const QString& t : texte)
        r << SqlText::literal(t);
    return u'(' + r.join(u',') + u')';
}

// bandCode() of the prepared column text X, upper case, '' for no band.
QString bandCodeSQL(const QString& X, bool mitBuchstabe)
{
    QString r = QStringLiteral("CASE");
    if (mitBuchstabe)
        r += QStringLiteral(" WHEN length(t) = 1 AND t NOT GLOB '[0-9]' THEN t");
    for (int i = ToBaender.MinIndex(); i <= ToBaender.MaxIndex(); ++i) {
        const QChar c = ToBaender.Index2BandCode(i);
        const QStringList namen = bandTexte(c, mitBuchstabe);
        if (!namen.isEmpty())
            r += QStringLiteral(" WHEN t IN ") + liste(namen) + QStringLiteral(" THEN ")
                + SqlText::literal(QString(c.toUpper()));
    }
    return schicht(X, r + QStringLiteral(" ELSE '' END"));
}

// The field whose text the column of field g holds in a logbook read from a file: the mirror
// writes the column of every field number from 1 to 52, one after the other. 0 without one.
int spaltenFeld(TdbProject& p, int g)
{
    const QString name = p.GlobCNr2Feldname(g, true, { eProjectFeldSQL }, true, true);
    if (name.isEmpty())
        return 0;
    int r = 0;
    for (int n = 1; n <= 52; ++n)
        if (p.GlobCNr2Feldname(n, true, { eProjectFeldSQL }, false, true) == name)
            r = n;
    return r;
}

} // namespace

// ---- one QSO ----------------------------------------------------------------------------------

QString TToMatchQSO::BereinigeBedingungen(const QString& Bedingungen, int FeldNr) const
{
    QString s = speicherbar(Bedingungen);
    if (FeldNr == GlobCNr::QSLr && s.size() > 2 && !s.contains(u',') && s.contains(u'j') && s.contains(u'J')
        && s.contains(u'Y')) {
        QStringList einzeln;
        for (QChar c : s)
            einzeln << QString(c);
        s = einzeln.join(u',');
    }
    s.replace(u'\n', u',');
    s.replace(u'\r', u',');
    s.replace(QChar(0xD8), u'0');
    for (const char16_t* doppelt : { u",,", u";;", u"\b\b" }) {
        const QString d = QString::fromUtf16(doppelt);
        qsizetype p;
        while ((p = s.indexOf(d)) >= 0)
            s.remove(p, 1);
    }
    if (!s.isEmpty() && (s.back() == u',' || s.back() == u';' || s.back() == u'\b'))
        s.chop(1);
    if (istDezimalFeld(FeldNr) || FeldNr == LeistungFeld)
        s.replace(u',', u'.');
    return s;
}

QString TToMatchQSO::BereinigeFeldwert(const QString& Feldwert, int FeldNr) const
{
    if (!istDezimalFeld(FeldNr) && FeldNr != LeistungFeld)
        return Feldwert;
    QString f = Feldwert;
    for (QChar zeichen : { QChar(u','), QChar(u'.') }) {
        const qsizetype p = f.indexOf(zeichen);
        if (p < 0)
            continue;
        for (qsizetype e = f.size() - 1; e > p && f.at(e) == u'0'; --e)
            f[e] = u' ';
    }
    f.replace(u',', u'.');
    return f;
}

QStringList TToMatchQSO::Werte(const QString& bereinigt, enumMatchOperator Op) const
{
    QStringList werte;
    QString rest = bereinigt;
    for (QChar trenner : { QChar(u','), QChar(u';'), QChar(u'\b') }) {
        qsizetype p;
        while ((p = rest.indexOf(trenner)) >= 0) {
            werte << ToStrings.trim(rest.left(p));
            rest = ToStrings.trim(rest.mid(p + 1));
        }
    }
    if (!rest.isEmpty() || Op == eMatchLeer || Op == eMatchNichtLeer)
        werte << ToStrings.trim(rest);
    return werte;
}

bool TToMatchQSO::UndVerknuepft(enumMatchOperator Op)
{
    switch (Op) {
    case eMatchUngleich:
    case eMatchGroesserAls:
    case eMatchKleinerAls:
    case eMatchBeginntNichtMit:
    case eMatchEndetNichtMit:
    case eMatchEnthaeltNicht:
    case eMatchNichtInDatei:
        return true;
    default:
        return false;
    }
}

bool TToMatchQSO::ExecuteVergleich(
    const QString& Feldwert, const QString& Bedingungen, int FeldNr, enumMatchOperator Op) const
{
    const QString F = BereinigeFeldwert(Feldwert, FeldNr);
    const QStringList werte = Werte(BereinigeBedingungen(Bedingungen, FeldNr), Op);
    if (werte.isEmpty())
        return true;
    // Reaching the end means every value passed (AND) or none did (OR).
    const bool und = UndVerknuepft(Op);
    for (const QString& w : werte) {
        const bool r = EinzelVergleich(FeldNr, F, w, Op);
        if (und != r)
            return r;
    }
    return und;
}

bool TToMatchQSO::PasstQSO(
    const IQsoFeldLeser& qso, int FeldNr, enumMatchOperator Op, const QString& Bedingungen) const
{
    return ExecuteVergleich(
        ToStrings.AnsiUpperCase(ToStrings.trim(qso.FeldText(FeldNr))), Bedingungen, FeldNr, Op);
}

bool TToMatchQSO::EinzelVergleich(
    int FeldNr, const QString& Feldwert, const QString& Bedingung, enumMatchOperator Op) const
{
    QString F = ToStrings.AnsiUpperCase(ToStrings.trim(Feldwert));
    QString B = ToStrings.AnsiUpperCase(ToStrings.trim(Bedingung));
    if (FeldNr == GlobCNr::Nummer && (Op == eMatchLeer || Op == eMatchNichtLeer) && nurNullen(F))
        F.clear();
    if (FeldNr == LeistungFeld) {
        F = leistungText(F);
        B = leistungText(B);
    }
    if (FeldNr == GlobCNr::Band || FeldNr == GlobCNr::Band2)
        FeldNr = GlobCNr::BandCode;
    const Klasse k = klasseVon(FeldNr);
    if (k == Klasse::Band) {
        const QChar f = bandCode(F);
        F = f == TToBaender::KeinBand ? QString() : QString(f.toUpper());
        B = QString(bandCode(B).toUpper());
    }
    if (Op >= eMatchBeginntMit && Op <= eMatchAehnlich)
        return textTest(F, B, Op);

    switch (k) {
    case Klasse::Datum:
    case Klasse::Zeit: {
        const auto lies = [k](const QString& s) {
            return k == Klasse::Datum ? ToDates.DateStringToDate(s, DatePictureYYYY)
                                      : ToDates.TimeStringToTime(s, QStringLiteral("hh:mm"));
        };
        const int32_t f = lies(F), b = lies(B);
        if (Op == eMatchLeer)
            return f == b;
        if (Op == eMatchNichtLeer)
            return f != b;
        return vergleiche(f, b, Op);
    }
    case Klasse::Dezimal: {
        const double f = millionstel(F), b = millionstel(B);
        if (Op == eMatchLeer)
            return f == 0;
        if (Op == eMatchNichtLeer)
            return f != 0;
        return vergleiche(f, b, Op);
    }
    case Klasse::Leistung: {
        double f = 0, b = 0;
        if (Op <= eMatchKleinerGleich && leistungZahl(F, f) && leistungZahl(B, b))
            return vergleiche(f, b, Op);
        return textTest(F, B, Op);
    }
    case Klasse::Band: {
        const enumMatchOperator g = grundOperator(Op);
        if (g == eMatchGleich || g == eMatchUngleich || Op == eMatchLeer || Op == eMatchNichtLeer)
            return textTest(F, B, Op);
        // An empty band, or a value that names none, is on no side of a band.
        const double f = F.isEmpty() ? 0.0 : bandFreq(F.at(0)), b = bandFreq(B.at(0));
        if (f <= 0 || b <= 0)
            return false;
        // The greater band is the longer wave, the lower frequency.
        return vergleiche(b, f, Op);
    }
    case Klasse::Text:
        break;
    }
    return textTest(F, B, Op);
}

bool TToMatchQSO::IstAehnlich(const QString& Vorgabe, const QString& Text) const
{
    const auto normal = [](const QString& s) {
        QString r = s;
        for (QChar& c : r) {
            const char16_t u = c.unicode();
            if (u >= u'a' && u <= u'z')
                c = QChar(u - 32);
            else if (u < u'0' || u == u':' || u == u';' || u == u'<' || u == u'=' || u == u'>' || u == u'['
                || u == u']')
                c = u' ';
            else if (u == u'Ä')
                c = u'ä';
            else if (u == u'Ö')
                c = u'ö';
            else if (u == u'Ü')
                c = u'ü';
            else if (u == 0x8E)
                c = QChar(0x84);
        }
        return r;
    };
    const QString V = normal(Vorgabe);
    const QString text = normal(Text);
    if (text.size() >= 252)
        return false;
    const QString T = u' ' + text;
    const qsizetype L = V.size();
    const int m = L >= 7 ? 5 : 2;
    int treffer = 0, gewicht = 0;
    for (const int n : { 3, m }) {
        int trefferN = 0;
        // Pieces start at 0 to L - n - 1: the one ending at V's last character is left out.
        qsizetype pos = 0;
        while (pos <= L - n - 1) {
            const QString stueck = V.mid(pos, n);
            // A piece that breaks at a word end is skipped; a five-letter one also skips the two
            // pieces behind it.
            if (n > 2 && stueck.at(n - 2) == u' ' && stueck.at(0) != u' ') {
                pos += 1 + (n - 3);
                continue;
            }
            gewicht += n;
            if (T.contains(stueck))
                ++trefferN;
            ++pos;
        }
        treffer += n * trefferN;
    }
    if (gewicht == 0)
        return false;
    return treffer * 100 / gewicht >= 14;
}

// ---- SQL --------------------------------------------------------------------------------------

QString TToMatchQSO::ErstelleSQL(int FeldNr, enumMatchOperator Op, const QString& Bedingungen,
    TdbProject& dbProjectFest, bool querytable, Params& params) const
{
    if (FeldNr == GlobCNr::Band && dbProjectFest.feldKettenLog())
        FeldNr = GlobCNr::BandCode;
    const QString name = FeldNr == GlobCNr::Nummer
        ? QStringLiteral("hrowID")
        : dbProjectFest.GlobCNr2Feldname(FeldNr, true, { eProjectFeldSQL }, true, true);
    if (name.isEmpty())
        return QString();
    const QString S = SqlText::ident(name);
    QStringList teile;
    for (const QString& w : Werte(BereinigeBedingungen(Bedingungen, FeldNr), Op)) {
        const QString c = EinzelSQL(FeldNr, S, w, Op, dbProjectFest, querytable, params);
        if (!c.isEmpty())
            teile << c;
    }
    if (teile.isEmpty())
        return QString();
    return u'(' + teile.join(UndVerknuepft(Op) ? QStringLiteral(" AND ") : QStringLiteral(" OR  ")) + u')';
}

QString TToMatchQSO::ErstelleSQLOhneSpalteLeer(int FeldNr, enumMatchOperator Op, const QString& Bedingungen,
    TdbProject& dbProjectFest, bool querytable, Params& params) const
{
    const int spalte = FeldNr == GlobCNr::Band && dbProjectFest.feldKettenLog() ? GlobCNr::BandCode : FeldNr;
    if (spalte != GlobCNr::Nummer
        && dbProjectFest.GlobCNr2Feldname(spalte, true, { eProjectFeldSQL }, true, true).isEmpty())
        return ExecuteVergleich(QString(), Bedingungen, FeldNr, Op) ? QString() : kFalsch;
    return ErstelleSQL(FeldNr, Op, Bedingungen, dbProjectFest, querytable, params);
}

TToMatchQSO::SqlTeil TToMatchQSO::ErstelleSQLFuerLauf(int FeldNr, enumMatchOperator Op,
    const QString& Bedingungen, TdbProject& dbProjectFest, Params& params) const
{
    // An empty list passes every QSO.
    if (Werte(BereinigeBedingungen(Bedingungen, FeldNr), Op).isEmpty())
        return {};
    if (Op == eMatchAehnlich)
        return { QString(), true };
    const TLLogbuch* LL = dbProjectFest.getLLP();
    if (!LL || LL->Art().feldKette()) {
        // The table has columns for the keyed fields and a few more only; another field of the
        // field table lives in the record alone.
        const int spalte = LL && FeldNr == GlobCNr::Band ? GlobCNr::BandCode : FeldNr;
        const QString name = LL && spalte != GlobCNr::Nummer
            ? dbProjectFest.GlobCNr2Feldname(spalte, true, { eProjectFeldSQL }, true, true)
            : QString();
        if (!name.isEmpty()) {
            bool da = false;
            for (const QString& f : QsoTabellenLayout::SQLiteFelderQSO(dbProjectFest, eLbLog))
                da = da || f.section(u':', 0, 0) == name;
            if (!da)
                return { QString(), true };
        }
        return { ErstelleSQLOhneSpalteLeer(FeldNr, Op, Bedingungen, dbProjectFest, false, params), false };
    }
    // The fixed records and the chains keep no column per field to query.
    if (!dateiArt(LL->DateiTyp()).spaltenDesLayouts())
        return { QString(), true };
    const Klasse k = klasseVon(FeldNr);
    if (FeldNr == GlobCNr::Nummer || k == Klasse::Dezimal)
        return { QString(), true };
    // The band code reads the band's column by its name.
    const int inhalt = spaltenFeld(dbProjectFest, FeldNr);
    if (inhalt == 0 || (inhalt != FeldNr && !(FeldNr == GlobCNr::BandCode && inhalt == GlobCNr::Band)))
        return { QString(), true };
    return { ErstelleSQL(FeldNr, Op, Bedingungen, dbProjectFest, false, params), false };
}

QString TToMatchQSO::EinzelSQL(int FeldNr, const QString& S, const QString& Wert, enumMatchOperator Op,
    TdbProject& p, bool querytable, Params& params) const
{
    if (Op == eMatchAehnlich)
        return QString();
    const QString W = ToStrings.trim(speicherbar(Wert));
    const QString w = ToStrings.AnsiUpperCase(W);
    const bool sqlite = p.feldKettenLog();
    const Klasse k = klasseVon(FeldNr);
    const bool vergleich = istVergleich(Op) || Op == eMatchLeer || Op == eMatchNichtLeer;

    switch (k) {
    case Klasse::Datum:
    case Klasse::Zeit: {
        if (!sqlite) {
            // The column holds the text the field reads: read as one QSO is read, moments
            // compare as numbers (-1 none), the text operators on the text.
            const QString X = grossGetrimmt(S);
            if (!vergleich)
                return textSQL(X, w, Op, querytable, params);
            const bool datum = k == Klasse::Datum;
            return klammer(schicht(X, datum ? kDatumSchluesselSQL : kZeitSchluesselSQL) + sqlOperator(Op)
                + QStringLiteral("CAST(")
                + param(params, QString::number(datum ? datumSchluessel(w) : zeitSchluessel(w)))
                + QStringLiteral(" AS INTEGER)"));
        }
        // Stored as yyyymmdd and hhmm: moments compare on the stored text, the text operators
        // on the form the user sees.
        const QString t = getrimmt(S);
        if (vergleich) {
            QString gespeichert;
            if (k == Klasse::Datum) {
                const int32_t d = ToDates.DateStringToDate(W, DatePictureYYYY);
                if (d != TToDates::NoDate)
                    gespeichert = ToDates.DateToDateString(d, QStringLiteral("yyyymmdd"));
            } else {
                const int32_t z = ToDates.TimeStringToTime(W, QStringLiteral("hh:mm"));
                if (z != TToDates::NoTime)
                    gespeichert = ToDates.TimeToTimeString(z, QStringLiteral("hhmm"));
            }
            return klammer(t + sqlOperator(Op) + param(params, gespeichert));
        }
        const QString sichtbar = k == Klasse::Datum
            ? QStringLiteral("substr(t,7,2)||'.'||substr(t,5,2)||'.'||substr(t,1,4)")
            : QStringLiteral("substr(t,1,2)||':'||substr(t,3,2)");
        const QString X = schicht(
            t, QStringLiteral("CASE WHEN t = '' THEN '' ELSE ") + sichtbar + QStringLiteral(" END"));
        return textSQL(X, w, Op, querytable, params);
    }
    case Klasse::Dezimal: {
        const QString X = schicht(grossGetrimmt(S), kFeldwertSQL);
        if (!vergleich)
            return textSQL(X, w, Op, querytable, params);
        const QString M = schicht(X, kMillionstelSQL);
        if (Op == eMatchLeer || Op == eMatchNichtLeer)
            return klammer(M + sqlOperator(Op) + QStringLiteral("0"));
        return klammer(M + sqlOperator(Op) + QStringLiteral("CAST(")
            + param(params, QString::number(millionstel(w), 'f', 0)) + QStringLiteral(" AS REAL)"));
    }
    case Klasse::Leistung: {
        const QString X = leistungTextSQL(S);
        const QString wp = leistungText(w);
        double zahl = 0;
        if (Op <= eMatchKleinerGleich && leistungZahl(wp, zahl)) {
            // Watts when the stored text is a number too, else the texts.
            const QString op = sqlOperator(Op);
            return klammer(schicht(X,
                QStringLiteral("CASE WHEN ") + kLeistungIstZahlSQL + QStringLiteral(" THEN ")
                    + kLeistungWertSQL + op + QStringLiteral("CAST(")
                    + param(params, QString::number(zahl, 'g', 17)) + QStringLiteral(" AS REAL) ELSE t") + op
                    + param(params, wp) + QStringLiteral(" END")));
        }
        return textSQL(X, wp, Op, querytable, params);
    }
    case Klasse::Band: {
        // An SQLite logbook keeps the code in the column of the band code; other band columns
        // hold a name, whose code the table tells (a single letter being a code already, except
        // where the code field reads a logbook's band name).
        const bool codeSpalte = sqlite && FeldNr == GlobCNr::BandCode;
        const bool mitBuchstabe = FeldNr != GlobCNr::BandCode;
        const QChar code = bandCode(W);
        const QString wc = QString(code.toUpper());
        const enumMatchOperator g = grundOperator(Op);
        if (!codeSpalte && (g == eMatchGleich || g == eMatchUngleich)) {
            // The names of the band themselves: no code is worked out row by row.
            const QStringList texte
                = code == TToBaender::KeinBand ? QStringList() : bandTexte(code, mitBuchstabe);
            if (texte.isEmpty())
                return g == eMatchGleich ? kFalsch : kWahr;
            return klammer(grossGetrimmt(S)
                + (g == eMatchGleich ? QStringLiteral(" IN ") : QStringLiteral(" NOT IN ")) + liste(texte));
        }
        const QString X = codeSpalte ? grossGetrimmt(S) : bandCodeSQL(grossGetrimmt(S), mitBuchstabe);
        if (Op < eMatchGroesserAls || Op > eMatchKleinerGleich)
            return textSQL(X, wc, Op, querytable, params);
        // The bands on the asked side, by frequency; an empty band is on no side.
        const double f = bandFreq(code);
        if (f <= 0)
            return kFalsch;
        QString codes;
        for (int i = ToBaender.MinIndex(); i <= ToBaender.MaxIndex(); ++i) {
            const QChar c = ToBaender.Index2BandCode(i);
            const double fc = bandFreq(c);
            if (fc > 0 && vergleiche(f, fc, Op))
                codes += c.toUpper();
        }
        if (codes.isEmpty())
            return kFalsch;
        return klammer(QStringLiteral("length(") + X + QStringLiteral(") = 1 AND instr(")
            + param(params, codes) + u',' + X + QStringLiteral(")>0"));
    }
    case Klasse::Text:
        break;
    }

    const QString X = grossGetrimmt(S);
    if (FeldNr == GlobCNr::Nummer && (Op == eMatchLeer || Op == eMatchNichtLeer)) {
        // A number made only of zeros and separators counts as none.
        const QString leer = X + QStringLiteral(" GLOB '*[^0.,]*'");
        return klammer(Op == eMatchLeer ? QStringLiteral("NOT ") + leer : leer);
    }
    return textSQL(X, w, Op, querytable, params);
}
