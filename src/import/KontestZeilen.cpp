/*
 * Turns one line of a Cabrillo, STF or EDI log into the values of one QSO. Each parser empties w,
 * settles whether the line belongs to the QSO part, and returns true when it has filled w.
 * Cabrillo and EDI draw their fields from a TokenLeser, so the order of those calls is the file
 * format; STF finds them by the column positions in kopf. Cabrillo decides qsoda anew for each
 * line, while STF and EDI need the value left by the line before, so lines must arrive in file
 * order.
 */
#include "import/KontestZeilen.h"

#include "base/ToDates.h"
#include "base/ToStrings.h"
#include "radio/ToBaender.h"
#include "radio/ToModi.h"

#include <QList>
#include <QStringTokenizer>
#include <QStringView>

namespace KontestZeilen {

namespace {

// Reads the fields of a line one by one. A field that no separator follows is the rest of the
// line: a Cabrillo line ending with the received report keeps it in its own value.
class TokenLeser
{
public:
    TokenLeser(const QString& rest, QChar trenner)
        : m_rest(rest.trimmed())
        , m_trenner(trenner)
    { }
    // Trimming the rest after each cut makes a run of blanks one separator, while two adjacent
    // semicolons still give an empty field. Past the end each call gives an empty string, so
    // callers need no check for a short line. A lone "-" reads as empty.
    QString naechster()
    {
        QString t;
        const qsizetype p = m_rest.indexOf(m_trenner);
        if (p < 0) {
            t = m_rest.trimmed();
            m_rest.clear();
        } else {
            t = m_rest.left(p).trimmed();
            m_rest = m_rest.mid(p + 1).trimmed();
        }
        return t == QStringLiteral("-") ? QString() : t;
    }

private:
    QString m_rest;
    QChar m_trenner;
};

// "a/b" leaves "a" and moves "b" to the next value.
void teileAustausch(QString& wert, QString& naechster)
{
    // Splits at the first slash only, so "a/b/c" leaves "b/c" for a second call on the next pair.
    // Without a slash naechster keeps what it had.
    const qsizetype p = wert.indexOf(u'/');
    if (p < 0)
        return;
    naechster = wert.mid(p + 1);
    wert = wert.left(p);
}

QString datumAus(const QString& s, const QString& maske)
{
    return ToDates.DateToDateString(ToDates.DateStringToDate(s, maske), QStringLiteral("dd.mm.yyyy"));
}

QString zeitAus(const QString& s)
{
    return ToDates.TimeToTimeString(
        ToDates.TimeStringToTime(s, QStringLiteral("hhmm")), QStringLiteral("hh:mm"));
}

void bandAus(QChar code, TImportQSOWerte& w)
{
    w.band = ToBaender.Code2BandName(code, true);
    w.freq = ToBaender.BandName2FreqS(w.band);
}

// MHz as the log stores a frequency: decimal comma.
QString mhzText(double mhz)
{
    return ToStrings.FloatToStr(mhz).replace(u'.', u',');
}

// The first field of a Cabrillo QSO line. A number from 1000 on is the frequency in kHz, as
// the format writes it below 30 MHz; what is no frequency inside a band is a band designator.
void cabrilloBand(const QString& feld, TImportQSOWerte& w)
{
    bool zahl = false;
    const double khz = feld.toDouble(&zahl);
    // "14025" gives 14.025 MHz and is stored as "14,025". "144" is a number too, but lies below
    // the limit and is looked up as a designator, as is a frequency outside the bands.
    if (zahl && khz >= 1000) {
        const QChar code = ToBaender.Freq2Code(khz / 1000);
        if (code != TToBaender::KeinBand) {
            w.band = ToBaender.Code2BandName(code, true);
            w.freq = mhzText(khz / 1000);
            return;
        }
    }
    bandAus(ToBaender.CabName2Code(feld), w);
}

// The blank-separated pieces of an STF line up to the header's last known column; a run of
// blanks is one separator.
QList<QStringView> stfTeile(const QString& s, const TStfKopf& kopf)
{
    QList<QStringView> teile;
    for (const QStringView t : QStringTokenizer(s, u' ', Qt::SkipEmptyParts)) {
        // Positions count from 0: with the last known column at 5, the loop stops once six pieces
        // are stored. The views point into s, so s must outlive the list.
        if (teile.size() > kopf.letztePosition())
            break;
        teile.append(t);
    }
    return teile;
}

QString stfWert(const TStfKopf& kopf, const QList<QStringView>& zeile, TStfKopf::Spalte spalte)
{
    const qsizetype i = kopf.position(spalte);
    return i >= 0 && i < zeile.size() ? zeile[i].trimmed().toString() : QString();
}

} // namespace

bool Cabrillo(const QString& zeile, TImportQSOWerte& w, bool& qsoda)
{
    w.leeren();
    const QString z = ToStrings.AnsiUpperCase(zeile);
    qsoda = z.startsWith(QLatin1String("QSO:"));
    if (!qsoda)
        return false;
    TokenLeser t(z.mid(4), u' ');
    cabrilloBand(t.naechster(), w);
    const QString mode = t.naechster();
    w.mode = mode;
    // The text of the line stays as mode when no entry matches. An empty field skips the search,
    // since it would match any entry whose Cabrillo name is empty.
    for (int i = ToModi.MinIndex(); !mode.isEmpty() && i <= ToModi.MaxIndex(); ++i) {
        const QChar c = ToModi.Index2ModeCode(i);
        if (ToModi.GetModeCode2Cab(c) == mode) {
            w.mode = ToModi.GetModeCode2string(c);
            break;
        }
    }
    w.datum = datumAus(t.naechster(), QStringLiteral("yyyy-mm-dd"));
    w.utc = zeitAus(t.naechster());
    t.naechster(); // the own call sign
    w.rsts1 = t.naechster();
    w.rsts2 = t.naechster();
    // The order matters: for "a/b/c" the first call leaves "b/c" in rsts3, which the second
    // splits, so rsts2 to rsts4 end as a, b and c.
    teileAustausch(w.rsts2, w.rsts3);
    teileAustausch(w.rsts3, w.rsts4);
    w.call = t.naechster();
    w.rstr1 = t.naechster();
    w.rstr2 = t.naechster(); // anything after it (a transmitter number) is not read
    teileAustausch(w.rstr2, w.rstr3);
    teileAustausch(w.rstr3, w.rstr4);
    return true;
}

bool Stf(const QString& zeile, TStfKopf& kopf, TImportQSOWerte& w, bool& qsoda)
{
    w.leeren();
    const QString z = ToStrings.AnsiUpperCase(zeile);
    if (z.startsWith(QLatin1String("QSOLIST"))) {
        qsoda = true;
        return false;
    }
    if (z.startsWith(QLatin1String("ENDQSOLIST")))
        qsoda = false;
    if (z.contains(QLatin1String("QSOORDER"))) {
        // Everything after the first blank is the column order; a line without a blank gives an
        // empty header. Clearing the flag keeps the header line from being read as a QSO.
        const qsizetype p = z.indexOf(u' ');
        kopf = TStfKopf(p < 0 ? QString() : ToStrings.AnsiUpperCase(z.mid(p + 1).trimmed()));
        qsoda = false;
    }
    if (!qsoda)
        return false;
    const QList<QStringView> teile = stfTeile(z, kopf);
    auto wert = [&](TStfKopf::Spalte spalte) { return stfWert(kopf, teile, spalte); };
    w.datum = datumAus(wert(TStfKopf::eDate), QStringLiteral("yyyymmdd"));
    w.utc = zeitAus(wert(TStfKopf::eTime));
    const QString band = wert(TStfKopf::eBand);
    w.freq = ToBaender.BandName2FreqS(band);
    w.band = ToBaender.Code2BandName(ToBaender.BandName2Code(band), true);
    w.mode = wert(TStfKopf::eMode);
    w.call = wert(TStfKopf::eCall);
    w.rsts1 = wert(TStfKopf::eSrst);
    w.rsts2 = wert(TStfKopf::eSent);
    teileAustausch(w.rsts2, w.rsts3);
    // A slash in the sent column wins: the separate second column is read only when the split left
    // rsts3 empty. The received side below works the same way.
    if (w.rsts3.isEmpty()) {
        w.rsts3 = wert(TStfKopf::eSent2);
        teileAustausch(w.rsts3, w.rsts4);
    }
    w.rstr1 = wert(TStfKopf::eRrst);
    w.rstr2 = wert(TStfKopf::eRcvd);
    teileAustausch(w.rstr2, w.rstr3);
    if (w.rstr3.isEmpty()) {
        w.rstr3 = wert(TStfKopf::eRcvd2);
        teileAustausch(w.rstr3, w.rstr4);
    }
    return true;
}

QString EdiBand(const QString& pband)
{
    const QString t = pband.trimmed();
    const QString band = ToBaender.FreqName2BandName(t);
    if (!band.isEmpty())
        return band;
    // "144 MHz", "432MHz", "1,3 GHz": a number and its unit.
    qsizetype i = 0;
    while (i < t.size() && (t[i].isDigit() || t[i] == u',' || t[i] == u'.'))
        ++i;
    bool zahl = false;
    const double wert = QString(t.left(i)).replace(u',', u'.').toDouble(&zahl);
    if (!zahl)
        return QString();
    const QString einheit = t.mid(i).trimmed().toUpper();
    const double faktor = einheit == QLatin1String("GHZ") ? 1000.0
        : einheit == QLatin1String("MHZ")                 ? 1.0
        : einheit == QLatin1String("KHZ")                 ? 0.001
                                                          : 0.0;
    // Zero marks a unit not in the list, a missing one included, so a bare "144" that is no
    // frequency name gives an empty result.
    if (faktor == 0.0)
        return QString();
    return ToBaender.Freq2BandName(wert * faktor, eBandnameADIF);
}

bool Edi(const QString& zeile, TImportQSOWerte& w, bool& qsoda)
{
    w.leeren();
    const QString z = ToStrings.AnsiUpperCase(zeile);
    if (z.startsWith(QLatin1String("[QSORECORDS"))) {
        qsoda = true;
        return false;
    }
    if (!qsoda)
        return false;
    static const char* const modi[] = { "SSB", "CW", "SSB", "CW", "AM", "FM", "RTTY", "SSTV", "ATV" };
    TokenLeser t(z, u';');
    w.datum = datumAus(t.naechster(), QStringLiteral("yymmdd"));
    w.utc = zeitAus(t.naechster());
    w.call = t.naechster();
    const QString code = t.naechster();
    // "6" gives n = 6 and so modi[5], "FM". The range check below keeps other characters, such as
    // "A" with 17, from indexing outside the table; the mode then stays as leeren left it.
    const int n = code.size() == 1 ? code[0].unicode() - u'0' : 0;
    if (n >= 1 && n <= 9)
        w.mode = QString::fromLatin1(modi[n - 1]);
    w.rsts1 = t.naechster();
    w.rsts2 = t.naechster();
    w.rstr1 = t.naechster();
    w.rstr2 = t.naechster();
    w.rstr3 = t.naechster();
    w.rstr4 = t.naechster();
    return true;
}

bool Zeile(Format format, const QString& zeile, TStfKopf& kopf, TImportQSOWerte& w, bool& qsoda)
{
    switch (format) {
    case Format::Cabrillo:
        return Cabrillo(zeile, w, qsoda);
    case Format::Stf:
        return Stf(zeile, kopf, w, qsoda);
    case Format::Edi:
        return Edi(zeile, w, qsoda);
    }
    return false;
}

} // namespace KontestZeilen
