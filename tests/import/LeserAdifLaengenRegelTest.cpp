// The ADIF reader's rule for where a value with a length ends, on byte buffers: which ends land
// cleanly, a file that has shown its line ends changed, and generated files written with exact
// lengths and then converted between LF and CR LF.
#include "import/AdifTestQsos.h"
#include "import/TAdifLeser.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <QByteArrayList>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace {

std::vector<TAdifSatz> alleSaetzeVon(const QByteArray& d)
{
    TAdifLeser l(d);
    std::vector<TAdifSatz> r;
    TAdifSatz s;
    while (l.naechster(s))
        r.push_back(s);
    return r;
}

// The rule's second step stated for the test: every end from anfang on that lands cleanly and at
// which the value has length n with each LF counted as CR LF (no CR LF in it) or each CR LF as one
// byte (no lone LF in it), in bytes or characters.
std::vector<qsizetype> erklaerteEnden(const QByteArray& d, qsizetype anfang, qsizetype n)
{
    std::vector<qsizetype> r;
    qsizetype bytes = 0, zeichen = 0, lf = 0, crlf = 0;
    for (qsizetype i = anfang; i <= d.size() && zeichen - crlf <= n; ++i) {
        const bool passt = (lf > 0 && crlf == 0 && (bytes + lf == n || zeichen + lf == n))
            || (crlf > 0 && lf == 0 && (bytes - crlf == n || zeichen - crlf == n));
        if (passt && TAdifLeser::landetSauber(d, i))
            r.push_back(i);
        if (i == d.size())
            break;
        ++bytes;
        zeichen += (static_cast<unsigned char>(d[i]) & 0xC0) != 0x80;
        if (d[i] == '\n')
            (i > anfang && d[i - 1] == '\r' ? crlf : lf) += 1;
    }
    return r;
}

// Whether the reader said anything of the record: a length mended, text passed over, a value cut,
// a tag without a name, tags dropped past a bound.
bool sagtEtwas(const TAdifSatz& s)
{
    return s.berichtigt > 0 || s.zwischentext > 0 || !s.gekuerzt.isEmpty() || s.ohneName > 0
        || !s.beschaedigt.isEmpty();
}

// Every tag of a record as "NAME=value", line ends inside values written as "|".
QByteArrayList felderDes(const TAdifSatz& s)
{
    QByteArrayList l;
    for (const TAdifTag& t : s.tags)
        l << t.name + '=' + QByteArray(t.wert).replace("\r\n", "|").replace('\n', '|');
    return l;
}

// What a failed check shows: the records as read, with what the reader said, and both files.
std::string zeigeLesung(
    const std::vector<TAdifSatz>& saetze, const QByteArray& geschrieben, const QByteArray& gelesen)
{
    std::string r = "gelesen:\n";
    for (const TAdifSatz& x : saetze)
        r += felderDes(x).join(" / ").toStdString() + " # " + x.berichtigtWie.toStdString() + " # "
            + x.zwischentextErster.toStdString() + " # " + x.gekuerzt.toStdString() + "\n";
    return r + "geschrieben:\n" + geschrieben.toStdString() + "\nnun:\n" + gelesen.toStdString();
}

} // namespace

// A value's end lands cleanly where only blanks follow up to a well-formed tag, of every form the
// reader takes, or up to the end of the data; never before "<EOH>" or text that is no such tag.
TEST(LaengenRegel, LandetSauber)
{
    struct Fall
    {
        const char* folgt; // what follows the end
        bool sauber;
    };
    const Fall faelle[] = {
        { "", true },
        { " \r\n\t ", true },
        { "<CALL:4>DL1A", true },
        { " \r\n<CALL:4>", true },
        { "<QSO_DATE:8:D>", true },
        { "<qso_date:8:d>", true },
        { "<QSO_DATE:8d>", true },
        { "<QSO-DATE:8>", true },
        { "<MY FIELD:2>", true },
        { "<APP-X:2:S>", true },
        { "<APP.X:2>", true },
        { "<CALL :4>", true },
        { "<N\xc3\xa4me:1>", true },
        { "<:3>", true },
        { "< :4>", true },
        { "<EOR>", true },
        { "<eor>", true },
        { "< EoR >", true },
        { "<EOR:0>", true },
        { "<EOH>", false },
        { "<eoh>", false },
        { "<EOH:0>", false },
        { "<3<QSO_DATE:8>", false },
        { "<y<QSLMSG:31>", false },
        { "<CALL>", false },
        { "<CALL:x>", false },
        { "<CALL: 4>", false },
        { "<CALL:4 >", false },
        { "<CALL:4", false },
        { "<CALL:4:>", false },
        { "<CALL:12345678901>", false },
        { "<CA\nLL:4>", false },
        { "x<CALL:4>", false },
        { "e<BAND:3>", false },
        { "<3", false },
        { "<", false },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.folgt);
        const QByteArray d = QByteArray("<NOTES:3>abc") + f.folgt;
        EXPECT_EQ(TAdifLeser::landetSauber(d, 12), f.sauber);
    }
    // Never outside the data.
    EXPECT_FALSE(TAdifLeser::landetSauber("<CALL:4>DL1A", 13));
    EXPECT_FALSE(TAdifLeser::landetSauber("<CALL:4>DL1A", -1));
}

// Values of every kind through the reader: a length that lands cleanly is taken whatever the
// value holds, over "<EOR>" too; one the line ends explain is mended and named with the tag after
// it; any other is read as it says, and what it leaves is named, never made a field.
TEST(LaengenRegel, EinzelneWerte)
{
    struct Fall
    {
        const char* name;
        QByteArray daten;
        std::vector<QByteArrayList> saetze;
        int berichtigt; // of the first record
        const char* wie;
        int zwischentext;
        const char* text;
    };
    const Fall faelle[] = {
        { "a length that lands cleanly past <EOR>",
            "<CALL:4>DL1A<NOTES:10>a\nb<EOR>cd<QSO_DATE:8>20240101<EOR>\n<CALL:4>DL2B<EOR>",
            { { "CALL=DL1A", "NOTES=a|b<EOR>cd", "QSO_DATE=20240101" }, { "CALL=DL2B" } }, 0, "", 0, "" },
        { "a length that lands cleanly before <EOR> in a value",
            "<CALL:4>DL1A<NOTES:8>a\nb\nc\nd\n<EOR>cd<EOR>", { { "CALL=DL1A", "NOTES=a|b|c|d" }, {} }, 0, "",
            0, "" },
        { "<eoh> and a tag's text in a value that fits",
            "<CALL:4>DL1A<NOTES:17>a\n<eoh>\n<CALL:4>x\n<QSO_DATE:8>20240101<EOR>",
            { { "CALL=DL1A", "NOTES=a|<eoh>|<CALL:4>x", "QSO_DATE=20240101" } }, 0, "", 0, "" },
        { "no end before <EOH>: the line ends explain another",
            "<CALL:4>DL1A<NOTES:11>a\r\nb\r\nc\r\n<eoh><QSO_DATE:8>20240101<EOR>",
            { { "CALL=DL1A", "NOTES=a|b|c|<eoh>", "QSO_DATE=20240101" } }, 1,
            "Länge von <NOTES:11> zählt die Zeilenenden als LF, die Datei hat CR LF; Wert endet vor "
            "<QSO_DATE:8>",
            0, "" },
        { "a \"<\" inside a tag's text", "<CALL:4>DL1A<3<QSO_DATE:8>20240101<EOR>",
            { { "CALL=DL1A", "QSO_DATE=20240101" } }, 0, "", 1, "<3" },
        { "a length the line ends do not explain, into a tag",
            "<NOTES:9>abc <QSO_DATE:8>20240101 <CALL:4>DL1A<EOR>",
            { { "NOTES=abc", "QSO_DATE=20240101", "CALL=DL1A" } }, 1,
            "Länge von <NOTES:9> reicht in das nächste Feld; Wert endet vor <QSO_DATE:8>", 0, "" },
        { "a length the line ends do not explain, several lines", "<NOTES:3>a\nb\nc<x>y <CALL:4>DL1A<EOR>",
            { { "NOTES=a|b", "CALL=DL1A" } }, 0, "", 1, "c<x>y" },
        { "mixed line ends are no line ends changed", "<NOTES:6>a\r\nb\r\nc<CALL:4>DL1A<EOR>",
            { { "NOTES=a|b", "CALL=DL1A" } }, 0, "", 1, "c" },
        { "the same followed by a tag without a length", "<CALL:4>DL1A<NOTES:5>a\nb\nc<QTH>Bonn<EOR>",
            { { "CALL=DL1A", "NOTES=a|b|c" } }, 0, "", 1, "<QTH>Bonn" },
        { "a header item on several lines before <EOH>", "<USERDEF1:5>a\nb\nc<EOH><CALL:4>DL1A<EOR>",
            { { "CALL=DL1A" } }, 0, "", 0, "" },
        { "the value last before the end of the data, LF counted as CR LF", "<CALL:4>DL1A<NOTES:7>a\nb\nc",
            { { "CALL=DL1A", "NOTES=a|b|c" } }, 1,
            "Länge von <NOTES:7> zählt die Zeilenenden als CR LF, die Datei hat nur LF; Wert endet am "
            "Dateiende",
            0, "" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto s = alleSaetzeVon(f.daten);
        ASSERT_EQ(s.size(), f.saetze.size());
        for (size_t i = 0; i < s.size(); ++i)
            EXPECT_EQ(felderDes(s[i]), f.saetze[i]) << i;
        EXPECT_EQ(s[0].berichtigt, f.berichtigt);
        EXPECT_EQ(s[0].berichtigtWie, QString::fromUtf8(f.wie));
        EXPECT_EQ(s[0].zwischentext, f.zwischentext);
        EXPECT_EQ(s[0].zwischentextErster, QString::fromUtf8(f.text));
        EXPECT_TRUE(s[0].gekuerzt.isEmpty()) << s[0].gekuerzt.toStdString();
    }
}

// A value may hold a pasted log of its own, "<EOR>" and all, where its length lands cleanly; a
// wrong length that would land cleanly many records on takes none of them: the value is cut at
// its record's end and that is said.
TEST(LaengenRegel, EigeneSatzendenBegrenzt)
{
    QByteArray eingefuegt;
    for (int i = 0; i < TAdifLeser::MaxEigeneEOR; ++i)
        eingefuegt += "<CALL:4>DL" + QByteArray::number(i % 10) + "X<EOR>\n";
    const QByteArray satz = AdifTestQsos::feld("CALL", "DL1A") + AdifTestQsos::feld("COMMENT", eingefuegt)
        + "<EOR>\n<CALL:4>DL2B<EOR>\n";
    const auto s = alleSaetzeVon(satz);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].tags.size(), 2u);
    EXPECT_EQ(s[0].tags[1].wert, eingefuegt.trimmed());
    EXPECT_FALSE(sagtEtwas(s[0]));

    // Records of 18 bytes after one whose length 549 lands cleanly before the 31st of them.
    QByteArray viele = "<CALL:4>DL1A<NOTES:549>abc<EOR>\n";
    for (int i = 0; i < 40; ++i)
        viele += "<CALL:4>DL" + QByteArray::number(i % 10) + "Y<EOR>\n";
    ASSERT_TRUE(TAdifLeser::landetSauber(viele, viele.indexOf("abc") + 549));
    const auto v = alleSaetzeVon(viele);
    ASSERT_EQ(v.size(), 41u);
    EXPECT_EQ(felderDes(v[0]), (QByteArrayList { "CALL=DL1A", "NOTES=abc" }));
    EXPECT_FALSE(v[0].gekuerzt.isEmpty());
    EXPECT_EQ(felderDes(v[40]), (QByteArrayList { "CALL=DL9Y" }));
}

// A value whose length, with its line ends changed, lands cleanly past a whole tag is byte for byte
// a right file's value that holds that tag. Alone, the file shows nothing of its line ends: the
// length holds and the record is named, a field may be in the value. After a value of the same
// file that its line ends explained, the file shows them converted, and so this one is read.
TEST(LaengenRegel, GewandelterWertGleichEinemRechten)
{
    using AdifTestQsos::feld;
    const QByteArray neun = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9";
    const QByteArray satz = feld("CALL", "DL2B") + feld("NOTES", neun) + feld("QTH", "X") + " "
        + feld("BAND", "20m") + " <EOR>\r\n";
    const QByteArray gewandelt = AdifTestQsos::alsLf(satz);
    EXPECT_EQ(gewandelt,
        feld("CALL", "DL2B") + feld("NOTES", "1\n2\n3\n4\n5\n6\n7\n8\n9<QTH:1>X") + " " + feld("BAND", "20m")
            + " <EOR>\n");
    const QByteArrayList rechte { "CALL=DL2B", "NOTES=1|2|3|4|5|6|7|8|9<QTH:1>X", "BAND=20m" };
    const auto allein = alleSaetzeVon(gewandelt);
    ASSERT_EQ(allein.size(), 1u);
    EXPECT_EQ(felderDes(allein[0]), rechte);
    EXPECT_FALSE(sagtEtwas(allein[0]));
    EXPECT_EQ(allein[0].zweideutig, 1);
    EXPECT_EQ(allein[0].zweideutigWie,
        QStringLiteral(
            "Länge von <NOTES:25> endet sauber vor <BAND:3>, mit den Zeilenenden anders gezählt vor "
            "<QTH:1>; Wert wie angegeben gelesen"));

    const auto danach = alleSaetzeVon(
        AdifTestQsos::alsLf(feld("CALL", "DL1A") + feld("NOTES", "a\r\nb") + "<EOR>\r\n" + satz));
    ASSERT_EQ(danach.size(), 2u);
    EXPECT_EQ(felderDes(danach[0]), (QByteArrayList { "CALL=DL1A", "NOTES=a|b" }));
    EXPECT_EQ(danach[0].berichtigt, 1);
    EXPECT_EQ(felderDes(danach[1]),
        (QByteArrayList { "CALL=DL2B", "NOTES=1|2|3|4|5|6|7|8|9", "QTH=X", "BAND=20m" }));
    EXPECT_EQ(danach[1].berichtigt, 1);
    EXPECT_EQ(danach[1].zweideutig, 0);
}

namespace {

// One generated field: its name, its value as written and whether its length counts characters.
struct ErzeugtesFeld
{
    QByteArray name;
    QByteArray typ; // the data type after the length; empty: none
    QByteArray wert;
    bool zeichen = false;
};

// A generated file: the records, and where each value stands in the bytes.
struct ErzeugteDatei
{
    std::vector<std::vector<ErzeugtesFeld>> saetze;
    bool letzterOhneEnde = false;
};

enum class Zeilenenden { keiner, lf, crlf, gemischt, crUndLf };

QByteArray erzeugterWert(std::mt19937& zufall, Zeilenenden art)
{
    static const char* const stuecke[] = { "a", "Bonn", "73 de DL1A", " ", "\t", "<", ">", "x<y", "<3",
        "a > b", "<EOR>", "<eoh>", "<CALL:4>x", "\xc3\xbc",
        "Gr\xc3\xbc\xc3\x9f"
        "e",
        "\xe2\x82\xac", "QSO" };
    QByteArray w;
    const int n = int(zufall() % 8);
    for (int i = 0; i < n; ++i) {
        w += stuecke[zufall() % std::size(stuecke)];
        if (art == Zeilenenden::keiner || zufall() % 3 != 0)
            continue;
        switch (art) {
        case Zeilenenden::lf:
            w += '\n';
            break;
        case Zeilenenden::crlf:
            w += "\r\n";
            break;
        case Zeilenenden::gemischt:
            w += zufall() % 2 ? "\n" : "\r\n";
            break;
        default:
            w += zufall() % 2 ? "\n" : "\r";
        }
    }
    return w;
}

// The length a writer gives the value.
qsizetype geschriebeneLaenge(const ErzeugtesFeld& f)
{
    return f.zeichen ? QString::fromUtf8(f.wert).size() : f.wert.size();
}

// Whether the value holds a line end of each kind.
bool haeltCrLf(const QByteArray& w)
{
    return w.contains("\r\n");
}
bool haeltLfAllein(const QByteArray& w)
{
    for (qsizetype i = 0; i < w.size(); ++i)
        if (w[i] == '\n' && (i == 0 || w[i - 1] != '\r'))
            return true;
    return false;
}

// The file's bytes, with where each value starts and ends; conv turns the line ends of each piece
// as a transfer tool would turn the whole file's (no line end is split between pieces).
struct ErzeugteBytes
{
    QByteArray daten;
    std::vector<std::vector<std::pair<qsizetype, qsizetype>>> lage;
};
ErzeugteBytes schreibeErzeugte(const ErzeugteDatei& g, const QByteArray& eol,
    QByteArray (*conv)(const QByteArray&), const std::vector<int>& trenner)
{
    ErzeugteBytes r;
    r.daten = conv("ADIF export" + eol + "<ADIF_VER:5>3.1.6" + eol + "<EOH>" + eol);
    size_t t = 0;
    for (size_t s = 0; s < g.saetze.size(); ++s) {
        r.lage.emplace_back();
        for (const ErzeugtesFeld& f : g.saetze[s]) {
            r.daten += '<' + f.name + ':' + QByteArray::number(geschriebeneLaenge(f))
                + (f.typ.isEmpty() ? QByteArray() : ':' + f.typ) + '>';
            const qsizetype anfang = r.daten.size();
            r.daten += conv(f.wert);
            r.lage.back().emplace_back(anfang, r.daten.size());
            // Between the fields: nothing, a blank or a line end, never an LF after a value's CR.
            const int art = trenner[t++];
            if (art == 1 || (art == 2 && f.wert.endsWith('\r')))
                r.daten += ' ';
            else if (art == 2)
                r.daten += conv(eol);
        }
        if (s + 1 < g.saetze.size() || !g.letzterOhneEnde)
            r.daten += (s % 2 ? "<eor>" : "<EOR>") + conv(eol);
    }
    return r;
}

QByteArray ohneWandel(const QByteArray& d)
{
    return d;
}
QByteArray wandleZuCrLf(const QByteArray& d)
{
    return AdifTestQsos::alsCrLf(d);
}
QByteArray wandleZuLf(const QByteArray& d)
{
    return AdifTestQsos::alsLf(d);
}

// The value as the reader hands it out: trimmed, in Windows-1252.
QByteArray wieGelesen(const QByteArray& w)
{
    return Cp1252::fromUnicode(QString::fromUtf8(w).trimmed());
}

// The end of n characters from anfang in d; past its end when d holds fewer.
qsizetype endeNachZeichen(const QByteArray& d, qsizetype anfang, qsizetype n)
{
    qsizetype i = anfang;
    for (qsizetype k = 0; k < n; ++k) {
        if (i >= d.size())
            return d.size() + 1;
        ++i;
        while (i < d.size() && (static_cast<unsigned char>(d[i]) & 0xC0) == 0x80)
            ++i;
    }
    return i;
}

} // namespace

// Generated files of a few records, with values of every kind (CR, LF, CR LF, tabs, "<", ">",
// "<EOR>", "<eoh>" and a tag's text, UTF-8 counted in bytes and in characters, a value last before
// "<EOR>" and last before the end of the data) under names and types of every form the reader
// takes ("QSO-DATE", "MY FIELD", "notes", ":S"), written with exact lengths: they come back as
// written, with nothing mended or named. Converted between LF and CR LF: every value whose line
// ends are all of one kind comes back with them converted and its repair counted, and whatever
// else comes back otherwise is named. A file where a converted length lands cleanly at another
// end than its value's is a right file of other values, byte for byte: it is read as such, and
// only counted here.
TEST(LaengenRegel, ErzeugteDateien)
{
    std::mt19937 zufall(20240531);
    int geprueft = 0; // converted files checked value by value
    int berichtigteWerte = 0;
    int mehrdeutig = 0;
    int gemischteBenannt = 0;
    for (int datei = 0; datei < 300; ++datei) {
        SCOPED_TRACE(datei);
        ErzeugteDatei g;
        const int saetze = 1 + int(zufall() % 3);
        std::vector<int> trenner;
        for (int s = 0; s < saetze; ++s) {
            g.saetze.emplace_back();
            const int felder = 1 + int(zufall() % 4);
            for (int k = 0; k < felder; ++k) {
                // Names and types of every form the reader takes: the ends before them land cleanly.
                static const char* const namen[] = { "CALL", "NOTES", "COMMENT", "QTH", "QSLMSG", "ADDRESS",
                    "notes", "QSO-DATE", "MY FIELD", "APP-X", "APP.X", "Comment " };
                static const char* const typen[] = { "", "", "", "S", "M", "d" };
                ErzeugtesFeld f;
                f.name = namen[zufall() % std::size(namen)];
                f.typ = typen[zufall() % std::size(typen)];
                f.wert = erzeugterWert(zufall, Zeilenenden(zufall() % 5));
                f.zeichen = zufall() % 2 == 0;
                g.saetze.back().push_back(f);
                trenner.push_back(int(zufall() % 3));
            }
        }
        g.letzterOhneEnde = zufall() % 4 == 0;
        const QByteArray eol = zufall() % 2 ? "\r\n" : "\n";

        // As written: every value as it is, nothing said.
        const ErzeugteBytes w = schreibeErzeugte(g, eol, ohneWandel, trenner);
        bool mehrdeutigGeschrieben = false;
        for (size_t s = 0; s < g.saetze.size(); ++s)
            for (size_t k = 0; k < g.saetze[s].size(); ++k) {
                const ErzeugtesFeld& f = g.saetze[s][k];
                const auto [anfang, ende] = w.lage[s][k];
                const qsizetype n = geschriebeneLaenge(f);
                // A length in characters whose reading in bytes lands cleanly inside the value: the
                // bytes of a right file of another value.
                mehrdeutigGeschrieben = mehrdeutigGeschrieben
                    || (n != f.wert.size() && TAdifLeser::landetSauber(w.daten, anfang + n));
            }
        const auto geschrieben = alleSaetzeVon(w.daten);
        if (!mehrdeutigGeschrieben) {
            ASSERT_EQ(geschrieben.size(), g.saetze.size()) << w.daten.toStdString();
            for (size_t s = 0; s < g.saetze.size(); ++s) {
                SCOPED_TRACE(s);
                const TAdifSatz& x = geschrieben[s];
                ASSERT_EQ(x.tags.size(), g.saetze[s].size()) << w.daten.toStdString();
                for (size_t k = 0; k < x.tags.size(); ++k) {
                    EXPECT_EQ(x.tags[k].name, TAdifLeser::normalisiereName(g.saetze[s][k].name));
                    EXPECT_EQ(x.tags[k].wert, wieGelesen(g.saetze[s][k].wert)) << w.daten.toStdString();
                }
                EXPECT_FALSE(sagtEtwas(x)) << x.berichtigtWie.toStdString()
                                           << x.zwischentextErster.toStdString() << w.daten.toStdString();
                EXPECT_EQ(x.ohneEnde, g.letzterOhneEnde && s + 1 == g.saetze.size());
            }
        } else {
            ++mehrdeutig;
        }

        // Converted both ways.
        for (const auto conv : { wandleZuCrLf, wandleZuLf }) {
            const ErzeugteBytes c = schreibeErzeugte(g, eol, conv, trenner);
            if (c.daten == w.daten)
                continue;
            SCOPED_TRACE(conv == wandleZuCrLf ? "now CR LF" : "now LF");
            bool mehrdeutigGewandelt = false;
            bool gemischt = false;
            int berichtigt = 0;
            for (size_t s = 0; s < g.saetze.size(); ++s)
                for (size_t k = 0; k < g.saetze[s].size(); ++k) {
                    const ErzeugtesFeld& f = g.saetze[s][k];
                    const auto [anfang, ende] = c.lage[s][k];
                    const bool geaendert = conv(f.wert) != f.wert;
                    gemischt = gemischt || (geaendert && haeltCrLf(f.wert) && haeltLfAllein(f.wert));
                    // A reading of the length that lands cleanly in the blanks at the value's end gives
                    // the same value and needs no repair; one that lands elsewhere gives another.
                    const qsizetype n = geschriebeneLaenge(f);
                    bool gelandet = false;
                    for (const qsizetype lesart : { anfang + n, endeNachZeichen(c.daten, anfang, n) }) {
                        if (gelandet || lesart > c.daten.size() || !TAdifLeser::landetSauber(c.daten, lesart))
                            continue;
                        gelandet = true;
                        const QByteArray zwischen
                            = c.daten.mid(std::min(lesart, ende), std::abs(lesart - ende)).trimmed();
                        mehrdeutigGewandelt = mehrdeutigGewandelt || !zwischen.isEmpty();
                    }
                    if (!geaendert)
                        continue;
                    berichtigt += !gelandet;
                    // A second end that the line ends counted the other way explain as well, in bytes
                    // where the writer counted characters or back, and that gives another value.
                    if (!gelandet)
                        for (const qsizetype e : erklaerteEnden(c.daten, anfang, n))
                            mehrdeutigGewandelt = mehrdeutigGewandelt
                                || !c.daten.mid(std::min(e, ende), std::abs(e - ende)).trimmed().isEmpty();
                }
            const auto s2 = alleSaetzeVon(c.daten);
            if (mehrdeutigGewandelt) {
                ++mehrdeutig;
                continue;
            }
            bool gleich = s2.size() == g.saetze.size();
            for (size_t s = 0; gleich && s < s2.size(); ++s) {
                gleich = s2[s].tags.size() == g.saetze[s].size();
                for (size_t k = 0; gleich && k < s2[s].tags.size(); ++k)
                    gleich = s2[s].tags[k].name == TAdifLeser::normalisiereName(g.saetze[s][k].name)
                        && s2[s].tags[k].wert == wieGelesen(conv(g.saetze[s][k].wert));
            }
            if (gemischt) {
                // A value of both line ends: whatever it gives otherwise is named.
                bool irgendwo = false;
                for (const TAdifSatz& x : s2)
                    irgendwo = irgendwo || sagtEtwas(x);
                EXPECT_TRUE(gleich || irgendwo) << zeigeLesung(s2, w.daten, c.daten);
                gemischteBenannt += !gleich;
                continue;
            }
            ++geprueft;
            ASSERT_TRUE(gleich) << zeigeLesung(s2, w.daten, c.daten);
            int gezaehlt = 0;
            for (const TAdifSatz& x : s2) {
                gezaehlt += x.berichtigt;
                EXPECT_EQ(x.zwischentext, 0) << x.zwischentextErster.toStdString() << c.daten.toStdString();
                EXPECT_TRUE(x.gekuerzt.isEmpty()) << x.gekuerzt.toStdString() << c.daten.toStdString();
            }
            EXPECT_EQ(gezaehlt, berichtigt) << c.daten.toStdString();
            berichtigteWerte += berichtigt;
        }
    }
    // The generated files reach every part of the rule.
    RecordProperty("geprueft", geprueft);
    RecordProperty("berichtigteWerte", berichtigteWerte);
    RecordProperty("gemischteBenannt", gemischteBenannt);
    RecordProperty("mehrdeutig", mehrdeutig);
    EXPECT_GT(geprueft, 250);
    EXPECT_GT(berichtigteWerte, 200);
    EXPECT_GT(gemischteBenannt, 5);
    EXPECT_LT(mehrdeutig, 100);
}

namespace {

// Fifteen lines of notes as a writer with CR LF puts them, and a record that holds them with a
// field after them and a band.
QByteArray fuenfzehnZeilen()
{
    QByteArray w;
    for (int i = 1; i <= 15; ++i)
        w += (i > 1 ? "\r\n" : "") + QByteArray("Zeile ") + QByteArray::number(i);
    return w;
}

} // namespace

// Lengths that do not land cleanly or land cleanly twice, each as written and with its line ends
// converted both ways, field by field: a length one byte long ends before the tag it reaches into,
// a Windows-1252 file counted in UTF-8 bytes, a length short inside a UTF-8 character and a CR-only
// file counted in CR LF are mended where the file explains them, and two readings that both land
// cleanly are decided by the file's other values or, where they show nothing, read as the length
// says and named.
TEST(LaengenRegel, LaengenDieNichtSauberLandenOderZweimal)
{
    using AdifTestQsos::feld;
    const QByteArray notizen = fuenfzehnZeilen();
    const QByteArray notizenLf = AdifTestQsos::alsLf(notizen);
    const auto mitNotizen = [&](const char* call) {
        return feld("CALL", call) + feld("NOTES", notizen) + feld("QSL_RCVD", "Y") + " " + feld("BAND", "20m")
            + " <EOR>\r\n";
    };
    const QByteArrayList rechteNotizen { "CALL=DL1A", "NOTES=" + QByteArray(notizen).replace("\r\n", "|"),
        "QSL_RCVD=Y", "BAND=20m" };
    const QByteArrayList gewandelteNotizen { "CALL=DL1A", "NOTES=" + notizenLf + "<QSL_RCVD:1>Y",
        "BAND=20m" };
    struct Form
    {
        std::vector<QByteArrayList> saetze;
        int berichtigt; // over all records
        int zweideutig;
    };
    struct Fall
    {
        const char* name;
        QByteArray daten; // as written
        Form geschrieben;
        Form alsLf; // converted from CR LF to LF (the same as written where nothing changes)
        Form alsCrLf;
    };
    const Form hansMode { { { "NAME=Hans", "MODE=CW" } }, 1, 0 };
    const Form mueller { { { "NAME=M\xfcller", "CALL=DL1AA" }, { "NAME=M\xfcller", "CALL=DL2BB" } }, 2, 0 };
    const Form gruess { { { "NAME=Gr\xfc\xdf", "CALL=DL1A" } }, 1, 0 };
    const Form nurCr { { { "NOTES=a\rb\rc", "CALL=DL1A" } }, 1, 0 };
    // Counted with CR LF as one, the right file's notes would end cleanly past the next field as
    // well: where the file shows nothing, it is read as written and named.
    const Form rechte { { rechteNotizen, rechteNotizen }, 0, 2 };
    const Form offen { { gewandelteNotizen, gewandelteNotizen }, 0, 2 };
    const QByteArrayList zweiZeilen { "CALL=DL3C", "NOTES=a|b" };
    const Form belegt { { zweiZeilen, rechteNotizen, rechteNotizen }, 3, 0 };
    const Form belegtGeschrieben { { zweiZeilen, rechteNotizen, rechteNotizen }, 0, 0 };
    const Form innerTag { { { "NAME=Hans<NOTES:20>Band war", "BAND=40m" } }, 0, 1 };
    const Fall faelle[] = {
        { "a length one byte long", "<NAME:5>Hans<MODE:2>CW<EOR>\r\n", hansMode, hansMode, hansMode },
        { "Windows-1252 counted in UTF-8 bytes",
            "<NAME:7>M\xfcller<CALL:5>DL1AA<EOR>\r\n<NAME:7>M\xfcller<CALL:5>DL2BB<EOR>\r\n", mueller,
            mueller, mueller },
        { "a length short inside a UTF-8 character", "<NAME:5>Gr\xc3\xbc\xc3\x9f<CALL:4>DL1A<EOR>\r\n",
            gruess, gruess, gruess },
        { "a CR-only file counted in CR LF", "<NOTES:7>a\rb\rc<CALL:4>DL1A<EOR>", nurCr, nurCr, nurCr },
        { "fifteen lines, the file shows nothing", mitNotizen("DL1A") + mitNotizen("DL1A"), rechte, offen,
            rechte },
        { "fifteen lines after a value the line ends explain",
            feld("CALL", "DL3C") + feld("NOTES", "a\r\nb") + "<EOR>\r\n" + mitNotizen("DL1A")
                + mitNotizen("DL1A"),
            belegtGeschrieben, belegt, belegtGeschrieben },
        { "a wrong length that lands on a tag inside a later value",
            "<NAME:23>Hans<NOTES:20>Band war <BAND:3>40m<EOR>\r\n", innerTag, innerTag, innerTag },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::pair<const char*, std::pair<QByteArray, const Form*>> formen[] = {
            { "as written", { f.daten, &f.geschrieben } },
            { "now LF", { AdifTestQsos::alsLf(f.daten), &f.alsLf } },
            { "now CR LF", { AdifTestQsos::alsCrLf(f.daten), &f.alsCrLf } },
        };
        for (const auto& [form, was] : formen) {
            SCOPED_TRACE(form);
            const auto& [daten, erwartet] = was;
            const auto s = alleSaetzeVon(daten);
            ASSERT_EQ(s.size(), erwartet->saetze.size()) << zeigeLesung(s, f.daten, daten);
            int berichtigt = 0;
            int zweideutig = 0;
            for (size_t i = 0; i < s.size(); ++i) {
                QByteArrayList felder;
                for (const TAdifTag& t : s[i].tags)
                    felder << t.name + '=' + QByteArray(t.wert).replace("\r\n", "|").replace('\n', '|');
                QByteArrayList soll = erwartet->saetze[i];
                // A converted file's line ends are LF or CR LF inside the values.
                for (QByteArray& x : soll)
                    x.replace("\r\n", "|").replace('\n', '|');
                EXPECT_EQ(felder, soll) << i << zeigeLesung(s, f.daten, daten);
                berichtigt += s[i].berichtigt;
                zweideutig += s[i].zweideutig;
                EXPECT_EQ(s[i].zwischentext, 0) << s[i].zwischentextErster.toStdString();
                EXPECT_TRUE(s[i].gekuerzt.isEmpty()) << s[i].gekuerzt.toStdString();
            }
            EXPECT_EQ(berichtigt, erwartet->berichtigt) << zeigeLesung(s, f.daten, daten);
            EXPECT_EQ(zweideutig, erwartet->zweideutig) << zeigeLesung(s, f.daten, daten);
        }
    }
    // How the mends are named.
    const struct
    {
        QByteArray daten;
        const char* wie;
    } namen[] = {
        { "<NAME:5>Hans<MODE:2>CW<EOR>",
            "Länge von <NAME:5> reicht in das nächste Feld; Wert endet vor <MODE:2>" },
        { "<NAME:7>M\xfcller<CALL:5>DL1AA<EOR>",
            "Länge von <NAME:7> zählt UTF-8-Bytes, die Datei ist Windows-1252; Wert endet vor <CALL:5>" },
        { "<NAME:5>Gr\xc3\xbc\xc3\x9f<CALL:4>DL1A<EOR>",
            "Länge von <NAME:5> endet in einem UTF-8-Zeichen; Wert endet vor <CALL:4>" },
        { "<NOTES:7>a\rb\rc<CALL:4>DL1A<EOR>",
            "Länge von <NOTES:7> zählt die Zeilenenden als CR LF, die Datei hat nur CR; Wert endet vor "
            "<CALL:4>" },
    };
    for (const auto& n : namen) {
        SCOPED_TRACE(n.wie);
        const auto s = alleSaetzeVon(n.daten);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].berichtigtWie, QString::fromUtf8(n.wie));
    }
    const auto innen = alleSaetzeVon("<NAME:23>Hans<NOTES:20>Band war <BAND:3>40m<EOR>");
    ASSERT_EQ(innen.size(), 1u);
    EXPECT_EQ(innen[0].zweideutigWie,
        QStringLiteral("Länge von <NAME:23> endet sauber vor <BAND:3>, schließt aber <NOTES:20> ein; Wert "
                       "wie angegeben gelesen"));
}

// Nothing before the header's "<EOH>" is a record or decides the encoding: an example record in a
// comment, and a comment naming UTF-8 in a Windows-1252 file.
TEST(LaengenRegel, KopfIstKeinSatz)
{
    const auto s
        = alleSaetzeVon("Export\r\nBeispiel: <CALL:4>TEST und <EOR>\r\n<ADIF_VER:5>3.1.6\r\n<EOH>\r\n"
                        "<CALL:4>DL1A<EOR>\r\n");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(felderDes(s[0]), (QByteArrayList { "CALL=DL1A" }));
    const QByteArray w1252 = "Export von UTF8Log\r\n<EOH>\r\n<CALL:4>DL1A<NAME:6>M\xfcller<EOR>\r\n";
    EXPECT_FALSE(TAdifLeser::erkenneUtf8(w1252));
    const auto m = alleSaetzeVon(w1252);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(felderDes(m[0]), (QByteArrayList { "CALL=DL1A", "NAME=M\xfcller" }));
    // Umlauts in the header's text decide nothing either: the records are UTF-8.
    const QByteArray utf8 = "Export von M\xfcller\r\n<EOH>\r\n<CALL:4>DL1A<NAME:6>M\xc3\xbcller<EOR>\r\n";
    EXPECT_TRUE(TAdifLeser::erkenneUtf8(utf8));
    const auto u = alleSaetzeVon(utf8);
    ASSERT_EQ(u.size(), 1u);
    EXPECT_EQ(felderDes(u[0]), (QByteArrayList { "CALL=DL1A", "NAME=M\xfcller" }));
    // A file that begins with a tag keeps what it always read: its records before a second log's
    // header.
    const auto z = alleSaetzeVon("<CALL:4>DL1A<EOR>\r\n<EOH>\r\n<CALL:4>DL2B<EOR>\r\n");
    ASSERT_EQ(z.size(), 2u);
}
