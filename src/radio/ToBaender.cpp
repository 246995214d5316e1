#include "radio/ToBaender.h"

#include "radio/RadioText.h"

#include <initializer_list>

namespace {

// One raw row, copied field by field into a TDk5Band by the constructor. The names in alt must be
// in capitals, because they are compared with text already raised to capitals. There may be at
// most 20 of them, the size of sNameAlt; the 24 GHz row already uses all 20.
struct BandDaten
{
    char code;
    const char* name;
    const char* gruppe;
    const char* nameAdif;
    const char* freqName; // UTF-8
    const char* nameCab;
    const char* freqCab;
    double wert, wertAlt1, wertAlt2, freqWert;
    double min1, max1, min2, max2, min3, max3;
    std::initializer_list<const char*> alt;
};

// Index order matters: the name matching takes the first entry that fits.
// 630 m: the lower limit lies just below 472 kHz like every other band's, so the band edge
// (which is also the band's representative frequency) belongs to the band.
// 33 cm and 1.25 m also answer to their display and ADIF names, so an imported "33cm" or "1.25m"
// keeps its band.
const BandDaten kBaender[25] = {
    { 't', "0.6cm", "", "6mm", "47 GHz", "47G", "47G", 0.006, -1, -1, 47088, 47087.9999, 47200, 47000, 47200,
        47000, 47200,
        { "0,6", "0.6", "0.6 CM", "0,6 CM", "0.6CM", "0,6CM", "0.6 C", "0,6 C", "0.6C", "0,6C", "6MM",
            "6 MM" } },
    { 's', "1.2cm", "SHF", "1.25cm", "24 GHz", "24G", "24G", 0.012, 1.2, -1, 24000, 23999.9999, 24250,
        23999.9999, 24250, 23999.9999, 24250,
        { "1,2", "1.2", "1.2 CM", "1,2 CM", "1.2CM", "1,2CM", "1.2 C", "1,2 C", "1.2C", "1,2C", "1,25",
            "1.25", "1.25 CM", "1,25 CM", "1.25CM", "1,25CM", "1.25 C", "1,25 C", "1.25C", "1,25C" } },
    { 'q', "3 cm", "SHF", "3cm", "10 GHz", "10G", "10G", 0.03, 3, -1, 10000, 9999.9999, 10500, 9999.9999,
        10500, 9999.9999, 10500, { "3", "3 CM", "3CM", "3 C", "3C" } },
    { 'p', "6 cm", "SHF", "6cm", "5,7 GHz", "5.7G", "5.7G", 0.06, -1, -1, 5650, 5649.9999, 5850, 5649.9999,
        5850, 5649.9999, 5850, { "6 CM", "6CM", "6 C", "6C" } },
    { 'o', "9 cm", "SHF", "9cm", "3,4 GHz", "3.4G", "3.4G", 0.09, 9, -1, 3400, 3399.9999, 3475, 3299.9999,
        3500, 3299.9999, 3500, { "9", "9 CM", "9CM", "9 C", "9C" } },
    { 'n', "13 cm", "SHF", "13cm", "2,3 GHz", "2.3G", "2.3G", 0.13, 0.12, 13, 2400, 2319.9999, 2450,
        2299.9999, 2450, 2299.9999, 2450, { "13", "13 CM", "13CM", "13 C", "13C" } },
    { 'm', "23 cm", "SHF", "23cm", "1,3 GHz", "1.2G", "1.2G", 0.23, 23, -1, 1240, 1239.9999, 1300, 1239.9999,
        1300, 1239.9999, 1300, { "23", "23 CM", "23CM", "23 C", "23C" } },
    { 'x', "33 cm", "SHF", "33cm", "920 MHz", "902", "902", 0.33, 33, -1, 902, 901.9999, 928, 901.9999, 928,
        901.9999, 928, { "902", "902MHZ", "33 CM", "33CM", "33 C", "33C" } },
    { 'l', "70 cm", "UKW", "70cm", "435 MHz", "432", "432", 0.7, -1, -1, 430, 429.9999, 440, 419.9999, 450,
        429.9999, 440, { "70 CM", "70CM", "70 C", "70C", "435MHZ", "435M" } },
    { 'y', "1.25 m", "UKW", "1.25m", "222 MHz", "222", "222", 1.25, -1, -1, 222, 221.9999, 225, 221.9999, 225,
        221.9999, 225, { "222 M", "222M", "222MHZ", "1.25 M", "1.25M", "1,25 M", "1,25M" } },
    { 'k', "2 m", "UKW", "2m", "145 MHz", "2M", "144", 2, -1, -1, 144, 143.9999, 146, 143.9999, 148, 143.9999,
        148, { "2", "2 M", "2M", "145MHZ", "145M", "144M", "144MHZ" } },
    { 'u', "4 m", "UKW", "4m", "70 MHz", "4M", "70", 4, -1, -1, 70.01, 69.7999, 71, 69.7999, 71, 69.7999, 71,
        { "4", "4 M", "4M", "70M" } },
    { 'j', "6 m", "UKW", "6m", "50 MHz", "6M", "50", 6, -1, -1, 50, 49.9999, 54, 49.9999, 54, 49.9999, 54,
        { "6", "6 M", "6M", "50M" } },
    { 'i', "10 m", "KW", "10m", "28 MHz", "10M", "28000", 10, -1, -1, 28, 27.9999, 29.7, 27.9999, 29.7,
        27.9999, 29.7, { "10", "10 M", "10M", "28M" } },
    { 'h', "12 m", "KW", "12m", "25 MHz", "12M", "25000", 12, -1, -1, 24.89, 24.889, 25, 24.889, 25, 24.889,
        25, { "12", "12 M", "12M", "25M" } },
    { 'g', "15 m", "KW", "15m", "21 MHz", "15M", "21000", 15, -1, -1, 21, 20.9999, 21.45, 20.9999, 21.45,
        20.9999, 21.45, { "15", "15 M", "15M", "21M" } },
    { 'f', "17 m", "KW", "17m", "18 MHz", "17M", "18000", 17, -1, -1, 18.1, 18.0679, 18.1681, 18.0679,
        18.1681, 18.0679, 18.1681, { "17", "17 M", "17M", "18M" } },
    { 'e', "20 m", "KW", "20m", "14 MHz", "20M", "14000", 20, -1, -1, 14, 13.9999, 14.35, 13.9999, 14.35,
        13.9999, 14.35, { "20", "20 M", "20M", "14M" } },
    { 'd', "30 m", "KW", "30m", "10 MHz", "30M", "10000", 30, -1, -1, 10.1, 10.099, 10.2, 10.099, 10.2,
        10.099, 10.2, { "30", "30 M", "30M" } },
    { 'c', "40 m", "KW", "40m", "7 MHz", "40M", "7000", 40, -1, -1, 7, 6.9999, 7.2, 6.9999, 7.3, 6.9999, 7.2,
        { "40", "40 M", "40M", "7M" } },
    { 'v', "60 m", "KW", "60m", "5 MHz", "60M", "5000", 60, -1, -1, 5.352, 5.35149, 5.3665, 5.35149, 5.3665,
        5.35149, 5.3665, { "60", "60 M", "60M" } },
    { 'b', "80 m", "KW", "80m", "3,5 MHz", "80M", "3500", 80, -1, -1, 3.5, 3.4999, 3.9, 3.4999, 4, 3.4999,
        3.9, { "80", "80 M", "80M" } },
    { 'a', "160 m", "KW", "160m", "1,8 MHz", "160M", "1800", 160, -1, -1, 1.815, 1.809, 2, 1.7999, 2, 1.7999,
        2, { "160", "160 M", "160M" } },
    { 'w', "630 m", "", "630m", "", "630M", "630M", 630, -1, -1, 0.472, 0.4719999, 0.479, 0.4719999, 0.479,
        0.4719999, 0.479, { "630", "630 M", "630M" } },
    { 'r', "2190m", "", "2190m", "", "2190M", "2190M", 2190, 2189, -1, 0.137, 0.1356999, 0.1378, 0.1356999,
        0.1378, 0.1356999, 0.1378, { "2189", "2189 M", "2189M", "2190", "2190 M", "2190M" } },
};

// The 60 m allocations differ from country to country; anything from 5.25 to 5.45 MHz is 60 m.
constexpr double Min60m = 5.25;
constexpr double Max60m = 5.45;
// Position of the 60 m row in kBaender, counted from 0. It has to follow when rows are inserted
// before that row or moved, or 5.3 MHz would be reported as another band.
constexpr int Index60m = 20;

// Splits a comma list the way the band check list writes it: items may be in double quotes
// (a doubled quote inside stands for one); outside quotes a blank or control character also
// ends an item; a comma at the very end adds an empty item.
QStringList kommaListe(const QString& eingabe)
{
    // A NUL ends the text, as it ends a C string.
    const QString text
        = eingabe.left(eingabe.indexOf(QChar(0)) >= 0 ? eingabe.indexOf(QChar(0)) : eingabe.size());
    QStringList items;
    const qsizetype n = text.size();
    qsizetype p = 0;
    // Bounds are checked inside, so the loops below can call it at the end of the text.
    const auto leer
        = [&](qsizetype i) { return i < n && text.at(i).unicode() >= 1 && text.at(i).unicode() <= ' '; };
    while (leer(p))
        ++p;
    // Each pass takes one item and the comma after it, if there is one. The text "160 m+","2 m-"
    // in quotes gives the items 160 m+ and 2 m-; without the quotes the blank would split 160 from
    // m+. Two commas in a row give an empty item between them.
    while (p < n) {
        QString item;
        if (text.at(p) == QLatin1Char('"')) {
            ++p;
            // A missing closing quote is no error: the item then runs to the end of the text.
            while (p < n) {
                if (text.at(p) == QLatin1Char('"')) {
                    // Must be tested before the quote is taken as the closing one, or a doubled
                    // quote would end the item early.
                    if (p + 1 < n && text.at(p + 1) == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text.at(p++);
            }
        } else {
            const qsizetype start = p;
            while (p < n && text.at(p).unicode() > ' ' && text.at(p) != QLatin1Char(','))
                ++p;
            item = text.mid(start, p - start);
        }
        items.append(item);
        while (leer(p))
            ++p;
        if (p < n && text.at(p) == QLatin1Char(',')) {
            // Only a comma that is the very last character adds the empty item; with a blank after
            // it the loop simply ends.
            if (p + 1 == n)
                items.append(QString());
            ++p;
            while (leer(p))
                ++p;
        }
    }
    return items;
}

QString ohneLeerzeichen(QString s)
{
    s.remove(QLatin1Char(' '));
    return s;
}

} // namespace

// Fills the table once from kBaender, row for row, so an index means the same band in both arrays.
TToBaender::TToBaender()
{
    for (int i = 0; i < 25; ++i) {
        const BandDaten& d = kBaender[i];
        TDk5Band& b = m_baender[i];
        b.cCode = QLatin1Char(d.code);
        b.sName = QString::fromUtf8(d.name);
        b.Gruppe = QString::fromUtf8(d.gruppe);
        b.sNameADIF = QString::fromUtf8(d.nameAdif);
        b.dWert = d.wert;
        b.dWertAlt1 = d.wertAlt1;
        b.dWertAlt2 = d.wertAlt2;
        b.sFreqName = QString::fromUtf8(d.freqName);
        b.dFreqWert = d.freqWert;
        b.dFreqMin1 = d.min1;
        b.dFreqMax1 = d.max1;
        b.dFreqMin2 = d.min2;
        b.dFreqMax2 = d.max2;
        b.dFreqMin3 = d.min3;
        b.dFreqMax3 = d.max3;
        // Region 1 band plan for the whole run; sets 2 and 3 are carried along unused.
        b.dFreqMin = d.min1;
        b.dFreqMax = d.max1;
        b.sNameCAB = QString::fromUtf8(d.nameCab);
        b.sFreqCAB = QString::fromUtf8(d.freqCab);
        // Names go in from slot 0 without a bounds check; the slots left over stay empty strings,
        // which is why the name searches skip empty entries.
        int slot = 0;
        for (const char* alt : d.alt)
            b.sNameAlt[slot++] = QString::fromUtf8(alt);
    }
}

QChar TToBaender::Index2BandCode(int i) const
{
    if (i < 0 || i > 24)
        return KeinBand;
    return m_baender[i].cCode;
}

// The comparison is exact, so capital letters do not match. The blank and "0" are not codes of a
// row and give -1 as well.
int TToBaender::BandCode2Index(QChar c) const
{
    for (int i = 0; i < 25; ++i)
        if (m_baender[i].cCode == c)
            return i;
    return -1;
}

// One string of 25 codes in table order, from "t" (0.6 cm) to "r" (2190 m), without the blank and
// without "0".
QString TToBaender::alleBaender() const
{
    QString s;
    for (const TDk5Band& b : m_baender)
        s += b.cCode;
    return s;
}

double TToBaender::GetFreqWert(int index, const QString& /*mode*/) const
{
    if (index < 0 || index > 24)
        return 0.0;
    return m_baender[index].dFreqWert;
}

// Three pairs of band and mode have a frequency of their own, tested before the table is asked.
// Other modes get the table value: "b" with mode "c" gives 3.5, and "e" with mode "a" gives 14. A
// code without a row, "0" included, gives 0.0.
double TToBaender::Code2Freq(QChar c, QChar modecode) const
{
    if (c == QLatin1Char('b') && modecode == QLatin1Char('a'))
        return 3.52;
    if (c == QLatin1Char('b') && modecode == QLatin1Char('b'))
        return 3.61;
    if (c == QLatin1Char('e') && modecode == QLatin1Char('b'))
        return 14.126;
    const int i = BandCode2Index(c);
    return i < 0 ? 0.0 : m_baender[i].dFreqWert;
}

int TToBaender::freq2Index(double r) const
{
    for (int i = 0; i < 25; ++i)
        if (m_baender[i].dFreqMin < r && r <= m_baender[i].dFreqMax)
            return i;
    // Reached only when no row fits, and both ends count here. The row of 60 m is narrower
    // (5.35149 to 5.3665), so 5.3 gets its band from this test. The range touches neither 80 m,
    // which ends at 3.9, nor 40 m, which starts above 6.9999.
    if (r >= Min60m && r <= Max60m)
        return Index60m;
    return -1;
}

QChar TToBaender::Freq2Code(double r) const
{
    const int i = freq2Index(r);
    return i < 0 ? KeinBand : m_baender[i].cCode;
}

// Looks up the index and then shapes the display name to the wanted format; the ADIF name is
// returned as it stands in the table.
QString TToBaender::Freq2BandName(double d, enumBandname Mode) const
{
    const int i = freq2Index(d);
    if (i < 0) {
        // The two fixed-width formats return blanks of their full width, so columns stay aligned
        // when there is no band.
        switch (Mode) {
        case eBandname5Zeichen:
            return QStringLiteral("     ");
        case eBandName4Zeichen:
            return QStringLiteral("    ");
        case eBandnameMitFrageZeichen:
            return QStringLiteral("???");
        default:
            return QString();
        }
    }
    const TDk5Band& b = m_baender[i];
    if (Mode == eBandnameADIF)
        return b.sNameADIF;
    QString name = RadioText::trim(b.sName);
    switch (Mode) {
    case eBandname5Zeichen:
        // Cut first, then padded in front, so the result has exactly five characters: "1.25 m"
        // loses its "m" and keeps the blank, while "2 m" gets two blanks.
        return name.left(5).rightJustified(5, QLatin1Char(' '));
    case eBandName4Zeichen: {
        // Removing the blank before the cut saves a place for the unit: "70 cm" becomes "70cm".
        // Longer names still lose their end, as "2190m" becomes "2190" and "1.2cm" becomes "1.2c".
        const qsizetype blank = name.indexOf(QLatin1Char(' '));
        if (blank >= 0)
            name.remove(blank, 1);
        return name.left(4).rightJustified(4, QLatin1Char(' '));
    }
    case eBandnameOhneLZ:
        return ohneLeerzeichen(name);
    default:
        return name;
    }
}

QString TToBaender::Freq2BandName(const QString& s, enumBandname Mode) const
{
    // Decimal comma or point, whatever the locale; no number reads as 0 (no band).
    QString t = RadioText::trim(s);
    // Replaces each comma, so "14,2" reads as 14.2 and gives 20 m, while a number with a thousands
    // separator such as "1.240,5" turns into "1.240.5", which is no number.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    double d = t.toDouble(&ok);
    if (!ok)
        d = 0.0;
    return Freq2BandName(d, Mode);
}

QString TToBaender::Code2BandName(QChar c, bool adif) const
{
    if (c == AlleBaender)
        return QStringLiteral("all");
    const int i = BandCode2Index(c);
    if (i < 0)
        return QStringLiteral("???");
    return adif ? m_baender[i].sNameADIF : m_baender[i].sName;
}

// Compares the trimmed text in capitals with the typed names only, not with the display or ADIF
// name, so a new band needs those spellings in its alt list too. " 80 m " becomes "80 M" and finds
// 80 m.
int TToBaender::bandName2Index(const QString& s) const
{
    if (s.isEmpty())
        return -1;
    const QString t = RadioText::fastUpper(RadioText::trim(s));
    for (int i = 0; i < 25; ++i)
        for (const QString& alt : m_baender[i].sNameAlt)
            if (!alt.isEmpty() && alt == t)
                return i;
    return -1;
}

QChar TToBaender::BandName2Code(const QString& s) const
{
    const int i = bandName2Index(s);
    return i < 0 ? KeinBand : m_baender[i].cCode;
}

// An empty result has two meanings: the name is unknown, or the band has no group, as with 0.6 cm,
// 630 m and 2190 m.
QString TToBaender::BandName2Gruppe(const QString& s) const
{
    const int i = bandName2Index(s);
    return i < 0 ? QString() : m_baender[i].Gruppe;
}

// Unlike bandName2Index it also accepts the display name and the ADIF name directly. The mode is
// ignored, so "80m" gives 3.5 whatever the mode; the frequencies that depend on the mode come from
// Code2Freq.
double TToBaender::BandName2Freq(const QString& band, const QString& /*mode*/) const
{
    if (band.isEmpty())
        return 0.0;
    const QString t = RadioText::fastUpper(RadioText::trim(band));
    if (t.isEmpty())
        return 0.0; // a blank band must not match an empty alternative slot
    for (const TDk5Band& b : m_baender) {
        if (t == RadioText::fastUpper(b.sName) || t == RadioText::fastUpper(b.sNameADIF))
            return b.dFreqWert;
        for (const QString& alt : b.sNameAlt)
            if (!alt.isEmpty() && alt == t)
                return b.dFreqWert;
    }
    return 0.0;
}

QString TToBaender::BandName2FreqS(const QString& band, const QString& mode) const
{
    if (band.isEmpty())
        return QString();
    const double f = BandName2Freq(band, mode);
    // The exact comparison is sound because 0.0 is the literal that BandName2Freq returns for no
    // band, and no row has 0 as its frequency.
    if (f == 0.0)
        return QString();
    // Shortest text that reads back as the same number; 'f' so 10000 does not become "1e+04".
    QString s = QString::number(f, 'f', QLocale::FloatingPointShortest);
    // The result uses a decimal comma: "12m" gives 24.89 and so the text "24,89". Freq2BandName
    // reads that form back.
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

int TToBaender::freqName2Index(const QString& s) const
{
    if (s.isEmpty())
        return -1;
    const QString t = RadioText::fastUpper(s);
    for (int i = 0; i < 25; ++i) {
        const QString name = RadioText::fastUpper(m_baender[i].sFreqName);
        if (name.isEmpty())
            continue; // 630 m and 2190 m have no frequency name
        if (t == name || t == ohneLeerzeichen(name))
            return i;
    }
    return -1;
}

// Gives the ADIF name, not the display name: "145 MHz" becomes "2m".
QString TToBaender::FreqName2BandName(const QString& s) const
{
    const int i = freqName2Index(s);
    return i < 0 ? QString() : m_baender[i].sNameADIF;
}

// Returns the band's representative frequency, which can differ from the number in the name: "25
// MHz" gives 24.89.
double TToBaender::FreqName2Freq(const QString& s) const
{
    const int i = freqName2Index(s);
    return i < 0 ? 0.0 : m_baender[i].dFreqWert;
}

// Accepts either Cabrillo form of a band, so "14000" and "20M" both give "e". Only the exact table
// text counts: "14025" is not converted to its band and gives the blank, and blanks around the
// text prevent a match.
QChar TToBaender::CabName2Code(const QString& s) const
{
    const QString t = RadioText::fastUpper(s);
    if (t == QLatin1String("ALL"))
        return AlleBaender;
    if (t.isEmpty())
        return KeinBand;
    for (const TDk5Band& b : m_baender)
        if (b.sFreqCAB == t || b.sNameCAB == t)
            return b.cCode;
    return KeinBand;
}

// Works in three passes: a band name for each item, a state for each group, then the output. A
// group is judged only by the bands in the list. For 160 m+, 80 m+, 2 m- and 70 cm+ the state of
// KW is 1 and that of UKW is 2, so the result is "KW, 70 cm".
QString TToBaender::VerkuerzeBandliste(const QString& Baender, bool /*testkomplett*/) const
{
    const QStringList items = kommaListe(Baender);
    static const QString gruppen[3] = { QStringLiteral("KW"), QStringLiteral("UKW"), QStringLiteral("SHF") };
    int zustand[3] = { 0, 0, 0 }; // 0 untouched, 1 every band chosen so far, 2 a band left out

    // Band name of each item; an item without sign belongs to the band before it.
    QStringList namen;
    QString vorher;
    for (const QString& item : items) {
        QString name = vorher;
        // A minus wins over a plus when an item holds both, here and in the group states below.
        const qsizetype minus = item.indexOf(QLatin1Char('-'));
        const qsizetype plus = item.indexOf(QLatin1Char('+'));
        if (minus >= 0)
            name = item.left(minus);
        else if (plus >= 0)
            name = item.left(plus);
        // One entry for each item, also when the name is empty, because namen, gruppeJeItem and
        // items are read with the same index below. A first item without sign has no band before
        // it and gets an empty name.
        namen.append(name);
        vorher = name;
    }

    QStringList gruppeJeItem;
    for (int k = 0; k < items.size(); ++k) {
        const QString g = BandName2Gruppe(namen[k]);
        gruppeJeItem.append(g);
        for (int gi = 0; gi < 3; ++gi) {
            if (g != gruppen[gi])
                continue;
            // State 2 is final: once a band is left out, a later chosen one cannot set its group
            // back to 1, so the order of the items does not matter.
            if (items[k].contains(QLatin1Char('-')))
                zustand[gi] = 2;
            else if (zustand[gi] != 2)
                zustand[gi] = 1;
        }
    }

    QStringList teile;
    // Whole groups come first, in the fixed order KW, UKW, SHF; the single bands follow in the
    // order of the list.
    for (int gi = 0; gi < 3; ++gi)
        if (zustand[gi] == 1)
            teile.append(gruppen[gi]);
    for (int k = 0; k < items.size(); ++k) {
        bool ganzeGruppe = false;
        for (int gi = 0; gi < 3; ++gi)
            if (gruppeJeItem[k] == gruppen[gi] && zustand[gi] == 1)
                ganzeGruppe = true;
        // Skips bands already covered by their group's name. A band without a group matches none
        // of the three, so with a plus it is listed by its own name.
        if (!ganzeGruppe && items[k].contains(QLatin1Char('+')))
            teile.append(namen[k]);
    }
    return teile.join(QStringLiteral(", "));
}

// Filled during static initialisation, before main runs. The order between source files is not
// fixed, so constructors of static objects elsewhere must not count on the table being ready.
TToBaender ToBaender;
