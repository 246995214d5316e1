// The ADIF byte reader on buffers: header, record ends, lengths in bytes, damaged lengths.
#include "import/AdifTestQsos.h"
#include "import/TAdifLeser.h"

#include <gtest/gtest.h>

#include <QByteArrayList>

#include <random>
#include <sys/resource.h>

namespace {

std::vector<TAdifSatz> alle(const QByteArray& d)
{
    TAdifLeser l(d);
    std::vector<TAdifSatz> r;
    TAdifSatz s;
    while (l.naechster(s))
        r.push_back(s);
    return r;
}

QByteArray wert(const TAdifSatz& s, const char* name)
{
    for (const TAdifTag& t : s.tags)
        if (t.name == name)
            return t.wert;
    return "<fehlt>";
}

} // namespace

TEST(LeserAdif, KopfUndSaetze)
{
    const QByteArray d = "Log von DL1ABC\r\n<ADIF_VER:5>3.1.0 <PROGRAMID:4>TEST\r\n<EOH>\r\n"
                         "<CALL:6>DL2XYZ <QSO_DATE:8>20240102 <TIME_ON:4>1234 <MODE:2>CW <eor>\r\n"
                         "<call:4>G4AB<qso_date:8:d>20240103<EoR><CALL:4>K1AA<EOR>\n";
    const auto s = alle(d);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].tags.size(), 4u);
    EXPECT_EQ(wert(s[0], "CALL"), "DL2XYZ");
    EXPECT_EQ(wert(s[0], "TIME_ON"), "1234");
    EXPECT_EQ(s[0].zeile, 4);
    // "<EOR>" in any case ends the record; the rest of the line is the next record.
    EXPECT_EQ(wert(s[1], "QSO_DATE"), "20240103");
    EXPECT_EQ(wert(s[2], "CALL"), "K1AA");
    EXPECT_EQ(s[2].nr, 3);
    for (const auto& x : s)
        EXPECT_TRUE(x.gekuerzt.isEmpty());
}

TEST(LeserAdif, WerteUndNamen)
{
    struct Fall
    {
        const char* daten;
        const char* name;
        const char* erwartet;
        bool gekuerzt;
    };
    const Fall faelle[] = {
        // a Windows-1252 file: one byte a letter, kept as it is
        { "<NAME:4>J\xfcrg <CALL:3>ABC<EOR>", "NAME", "J\xfcrg", false },
        // "<" inside a value with a length, also with a data type
        { "<COMMENT:5:S>a<b>c<EOR>", "COMMENT", "a<b>c", false },
        // a value with ";" is stored with ","
        { "<QTH:3>a;b<EOR>", "QTH", "a,b", false },
        // no length: up to the next "<", trimmed
        { "<QTH>Bonn Mitte <EOR>", "QTH", "Bonn Mitte", false },
        // a length that is no number gives an empty value
        { "<QTH:x>Bonn<EOR>", "QTH", "", false },
        // lengths past the record, overflowing or past the data are cut and reported
        { "<QTH:50>Bonn<EOR><CALL:3>ABC<EOR>", "QTH", "Bonn", true },
        { "<QTH:99999999999999999999>Bonn<EOR>", "QTH", "Bonn", true },
        { "<QTH:9>Bonn", "QTH", "Bonn", true },
        // the multi-line value keeps its line end in the length
        { "<QTH:6>a\r\nb c<EOR>", "QTH", "a\r\nb c", false },
        // names: cut to 11, hyphen to "_", "1" to "1_"
        { "<MY_GRIDSQUARE:4>JO31<EOR>", "MY_GRIDSQUA", "JO31", false },
        { "<EQSL-STATUS:1>Y<EOR>", "EQSL_STATUS", "Y", false },
        { "<1:1>x<EOR>", "1_", "x", false },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.daten);
        const auto s = alle(QByteArray(f.daten));
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(wert(s[0], f.name), QByteArray(f.erwartet));
        EXPECT_EQ(!s[0].gekuerzt.isEmpty(), f.gekuerzt);
    }
}

// A tag without a name is passed over with its value; the tags after it stay in the record, and
// the record counts it. Its length bounds the value as any other's, so a "<" inside it is no tag.
TEST(LeserAdif, LeererNameUebergehtNurSeinenTag)
{
    struct Fall
    {
        const char* daten;
        int ohneName;
        const char* ersterTag;
    };
    const Fall faelle[] = {
        { "<CALL:3>ABC<:2>xy<MODE:2>CW<EOR><CALL:3>DEF<EOR>", 1, "<:2>" },
        { "<CALL:3>ABC< :4>x<y><MODE:2>CW<EOR><CALL:3>DEF<EOR>", 1, "< :4>" },
        { "<CALL:3>ABC<:2:S>xy<  >z<MODE:2>CW<EOR><CALL:3>DEF<EOR>", 2, "<:2:S>" },
        { "<:1>a<CALL:3>ABC<MODE:2>CW<:0><EOR><CALL:3>DEF<EOR>", 2, "<:1>" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.daten);
        const auto s = alle(f.daten);
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(s[0].tags.size(), 2u);
        EXPECT_EQ(wert(s[0], "CALL"), "ABC");
        EXPECT_EQ(wert(s[0], "MODE"), "CW");
        EXPECT_EQ(s[0].ohneName, f.ohneName);
        EXPECT_EQ(s[0].ohneNameTag, QByteArray(f.ersterTag));
        EXPECT_TRUE(s[0].gekuerzt.isEmpty());
        EXPECT_EQ(wert(s[1], "CALL"), "DEF");
        EXPECT_EQ(s[1].ohneName, 0);
        EXPECT_TRUE(s[1].ohneNameTag.isEmpty());
    }
}

TEST(LeserAdif, LeereDaten)
{
    EXPECT_TRUE(alle("").empty());
    EXPECT_TRUE(alle("nur Text\r\n").empty());
    EXPECT_TRUE(alle("<EOH>\r\n\r\n").empty());
}

// UTF-8 files come out one byte a character, lengths counted as their writer counted them.
TEST(LeserAdif, Utf8Dateien)
{
    struct Fall
    {
        const char* name;
        QByteArray daten;
        bool utf8;
        QByteArray erwartet; // NAME as stored
        QByteArray call;
    };
    const Fall faelle[] = {
        { "characters where bytes would cut one", "<NAME:12>Ferenc Tank\xc3\xb3<EOR>", true,
            "Ferenc Tank\xf3", "<fehlt>" },
        { "characters where bytes stop before the next tag",
            "<NAME:13>J\xc3\xbcrgen M\xc3\xbcller <CALL:4>DL1A <EOR>", true, "J\xfcrgen M\xfcller", "DL1A" },
        { "bytes where the writer counted bytes", "<NAME:15>J\xc3\xbcrgen M\xc3\xbcller <CALL:4>DL1A <EOR>",
            true, "J\xfcrgen M\xfcller", "DL1A" },
        { "bytes that reach the next tag", "<NAME:5>J\xc3\xbcrg <CALL:3>ABC<EOR>", true, "J\xfcrg", "ABC" },
        { "a header that names UTF-8, ASCII only", "UTF-8 export <EOH><NAME:3>Bob<CALL:4>DL1A<EOR>", true,
            "Bob", "DL1A" },
        { "not valid UTF-8: Windows-1252", "<NAME:6>M\xfcller<CALL:4>DL1A<EOR>", false, "M\xfcller", "DL1A" },
        // a character beyond one byte becomes "?"
        { "beyond one byte", "<NAME:6>Szab\xc5\x91 <CALL:4>HA1A<EOR>", true, "Szab?", "HA1A" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(TAdifLeser::erkenneUtf8(f.daten), f.utf8);
        const auto s = alle(f.daten);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(wert(s[0], "NAME"), f.erwartet);
        EXPECT_EQ(wert(s[0], "CALL"), f.call);
        EXPECT_TRUE(s[0].gekuerzt.isEmpty());
    }
}

// A UTF-8 file with one value in Windows-1252 stays a UTF-8 file: its right values are read as
// UTF-8, the odd one as Windows-1252 with its bytes kept, and only its record says so.
TEST(LeserAdif, EinWertInWindows1252InEinerUtf8Datei)
{
    const QByteArray d = "<NAME:7>J\xc3\xbcrgen<CALL:4>DL1A<EOR>\n<NAME:7>J\xc3\xbcrgen<CALL:4>DL2B<EOR>\n"
                         "<NAME:6>M\xfcller<CALL:4>DL3C<EOR>\n";
    EXPECT_TRUE(TAdifLeser::erkenneUtf8(d));
    const auto s = alle(d);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(wert(s[0], "NAME"), QByteArray("J\xfcrgen"));
    EXPECT_EQ(wert(s[1], "NAME"), QByteArray("J\xfcrgen"));
    EXPECT_EQ(wert(s[2], "NAME"), QByteArray("M\xfcller"));
    EXPECT_EQ(wert(s[2], "CALL"), QByteArray("DL3C"));
    EXPECT_EQ(s[0].alsWindows1252, 0);
    EXPECT_EQ(s[1].alsWindows1252, 0);
    EXPECT_EQ(s[2].alsWindows1252, 1);
    EXPECT_EQ(s[2].alsWindows1252Erster, QStringLiteral("NAME \"Müller\""));
    // More bytes that are no UTF-8 than right characters: Windows-1252 throughout, as before.
    EXPECT_FALSE(
        TAdifLeser::erkenneUtf8("<NAME:6>M\xfcller<EOR><NAME:6>M\xfcller<EOR><NAME:7>J\xc3\xbcrgen<EOR>"));
}

// A record the end of the data cuts off before its "<EOR>" says so; the others do not.
TEST(LeserAdif, SatzOhneEndeAmDateiende)
{
    const auto s = alle("<EOH>\n<CALL:4>DL1A<EOR>\n<CALL:4>DL2B <QSO_DATE:8>2024");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_FALSE(s[0].ohneEnde);
    EXPECT_TRUE(s[1].ohneEnde);
    EXPECT_EQ(s[1].zeile, 3);
    EXPECT_EQ(wert(s[1], "CALL"), "DL2B");
    // Blanks after the last "<EOR>" are no record.
    EXPECT_EQ(alle("<CALL:4>DL1A<EOR>\r\n  \r\n").size(), 1u);
}

// Mutated and truncated copies: no crash, no read outside (the sanitizers watch), always an end.
TEST(LeserAdif, MutationenLaufenDurch)
{
    const QByteArray basen[] = {
        "Kopf <ADIF_VER:5>3.1.0 <EOH>\n<CALL:6>DL2XYZ <QSO_DATE:8>20240102 <TIME_ON:4>1234 "
        "<NAME:5>Hans <COMMENT:12:S>a<b;c\r\nd e f <EOR>\n<CALL:4>G4AB <EOR>\n",
        "<EOH>\n<CALL:5>HA5XY <NAME:12>Ferenc Tank\xc3\xb3 <QTH:8>Szeged \xe2\x82\xac <EOR>\n<CALL:4>G4AB "
        "<EOR>\n",
    };
    std::mt19937 zufall(4711);
    for (int i = 0; i < 400; ++i) {
        const QByteArray& basis = basen[i % 2];
        QByteArray d = basis.left(qsizetype(zufall() % (basis.size() + 1)));
        const int n = int(zufall() % 6);
        for (int k = 0; k < n && !d.isEmpty(); ++k) {
            const char z[] = { '<', '>', ':', '9', 'E', '\0', '\n', char(0xff) };
            d[qsizetype(zufall() % d.size())] = z[zufall() % sizeof(z)];
        }
        TAdifLeser l(d);
        TAdifSatz s;
        int saetze = 0;
        while (l.naechster(s) && saetze < 1000)
            ++saetze;
        EXPECT_LT(saetze, 1000);
        for (const TAdifTag& t : s.tags)
            EXPECT_LE(t.wert.size(), d.size());
    }
    // The same over files whose lengths miscount their line ends, where the reader looks past a
    // value's end for where the file ends it, also past an "<EOR>" of the value's own.
    const QByteArray laengen[] = {
        AdifTestQsos::datei("\r\n").replace("\r\n", "\n"),
        AdifTestQsos::datei("\n").replace("\n", "\r\n"),
        "<NOTES:7>J\xc3\xbc\xc3\xbc\nab<CALL:4>DL1A<EOR><NOTES:9>J\xc3\xbcrgen\r\nab <QTH:x>Bonn<EOR>",
        // Values holding "<EOR>", "<eoh>" and a tag's text, their line ends changed after writing.
        AdifTestQsos::alsCrLf("<EOH>\n" + AdifTestQsos::feld("CALL", "DL1A")
            + AdifTestQsos::feld("NOTES", "a\nb\n<EOR>\n<eoh>x<CALL:4>x")
            + AdifTestQsos::feld("QSO_DATE", "20240101") + "<EOR>\n" + AdifTestQsos::feld("CALL", "DL2B")
            + AdifTestQsos::feld("COMMENT", "Hi\nthere\n<3") + "<EOR>\n"),
    };
    for (int i = 0; i < 800; ++i) {
        const QByteArray& basis = laengen[i % 4];
        QByteArray d = basis.left(qsizetype(zufall() % (basis.size() + 1)));
        const int n = int(zufall() % 6);
        for (int k = 0; k < n && !d.isEmpty(); ++k) {
            const char z[] = { '<', '>', ':', '9', '1', 'E', '\r', '\n', ' ', char(0xc3) };
            d[qsizetype(zufall() % d.size())] = z[zufall() % sizeof(z)];
        }
        TAdifLeser l(d);
        TAdifSatz s;
        int saetze = 0;
        while (l.naechster(s) && saetze < 1000) {
            ++saetze;
            // Whatever was mended or passed over is named.
            EXPECT_EQ(s.berichtigt > 0, !s.berichtigtWie.isEmpty());
            EXPECT_EQ(s.zwischentext > 0, !s.zwischentextErster.isEmpty());
            for (const TAdifTag& t : s.tags)
                EXPECT_LE(t.wert.size(), d.size());
        }
        EXPECT_LT(saetze, 1000);
    }
}

// Cut copies: every record but a last one the cut reaches ends with its "<EOR>"; a cut inside a
// record marks it. Random bytes give no record that ends.
TEST(LeserAdif, AbgeschnitteneDateienUndZufallsbytes)
{
    const QByteArray basis
        = "<EOH>\n<CALL:6>DL2XYZ <NAME:5>Hans <EOR>\n<CALL:4>G4AB <NAME:12>Ferenc Tank\xc3\xb3 <EOR>\n";
    const qsizetype ende1 = basis.indexOf("<EOR>") + 5;
    const qsizetype ende2 = basis.lastIndexOf("<EOR>") + 5;
    for (qsizetype n = 0; n <= basis.size(); ++n) {
        SCOPED_TRACE(n);
        const auto s = alle(basis.left(n));
        int mitEnde = 0;
        for (const TAdifSatz& x : s)
            mitEnde += !x.ohneEnde;
        EXPECT_EQ(mitEnde, n >= ende2 ? 2 : n >= ende1 ? 1 : 0);
        // A cut between the records leaves nothing cut; one inside a record after its first tag
        // marks it.
        const qsizetype erster = basis.indexOf("<CALL:6>") + 8;
        const qsizetype zweiter = basis.indexOf("<CALL:4>") + 8;
        const bool imSatz = (n >= erster && n < ende1) || (n >= zweiter && n < ende2);
        EXPECT_EQ(!s.empty() && s.back().ohneEnde, imSatz);
    }
    std::mt19937 zufall(815);
    for (int i = 0; i < 20; ++i) {
        QByteArray d(64 * 1024, '\0');
        for (char& c : d)
            c = char(zufall());
        for (const TAdifSatz& x : alle(d))
            EXPECT_TRUE(x.ohneEnde);
    }
}

// A record is bounded by its tags and their bytes: past a bound it keeps what it has, says why,
// and the next record starts after its "<EOR>" (or the data ends).
TEST(LeserAdif, SatzGrenzenUndNeuerAnfang)
{
    const auto flut = [](int n) { return QByteArray("<A:1>x").repeated(n); };
    struct Fall
    {
        const char* name;
        QByteArray daten;
        size_t tags; // of the first record
        bool beschaedigt;
        const char* rest; // the reason's end
        std::vector<QByteArray> calls; // CALL of every record
    };
    const Fall faelle[] = {
        { "exactly the bound", "<CALL:4>DL1A" + flut(TAdifLeser::MaxTags - 1) + "<EOR><CALL:4>DL2B<EOR>",
            size_t(TAdifLeser::MaxTags), false, "", { "DL1A", "DL2B" } },
        { "one tag past it",
            "<CALL:4>DL1A" + flut(TAdifLeser::MaxTags) + "<CALL:4>XXXX<EOR><CALL:4>DL2B<EOR>",
            size_t(TAdifLeser::MaxTags), true, "bis zum nächsten <EOR> übergangen", { "DL1A", "DL2B" } },
        { "a flood without <EOR>", "<EOH><CALL:4>DL1A<EOR><CALL:4>DL2B" + flut(50000), 1, false, "",
            { "DL1A", "DL2B" } },
        { "bytes past the bound",
            "<CALL:4>DL1A<COMMENT:3000000>" + QByteArray(3000000, 'c') + "<NOTES:2000000>"
                + QByteArray(2000000, 'n') + "<QTH:4>Bonn<EOR><CALL:4>DL2B<EOR>",
            2, true, "bis zum nächsten <EOR> übergangen", { "DL1A", "DL2B" } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto s = alle(f.daten);
        ASSERT_EQ(s.size(), f.calls.size());
        EXPECT_EQ(s[0].tags.size(), f.tags);
        EXPECT_EQ(!s[0].beschaedigt.isEmpty(), f.beschaedigt) << s[0].beschaedigt.toStdString();
        if (f.beschaedigt) {
            EXPECT_TRUE(s[0].beschaedigt.endsWith(QString::fromUtf8(f.rest)))
                << s[0].beschaedigt.toStdString();
        }
        for (size_t i = 0; i < s.size(); ++i)
            EXPECT_EQ(wert(s[i], "CALL"), f.calls[i]);
        EXPECT_EQ(s.back().nr, int(s.size()));
    }
    // The flood without "<EOR>" as the last record: bounded, and it says it ran to the end.
    const auto s = alle("<EOH><CALL:4>DL1A<EOR><CALL:4>DL2B" + flut(50000));
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].tags.size(), size_t(TAdifLeser::MaxTags));
    EXPECT_TRUE(s[1].ohneEnde);
    EXPECT_TRUE(s[1].beschaedigt.endsWith(QStringLiteral("bis zum Dateiende übergangen")))
        << s[1].beschaedigt.toStdString();
}

// 60 MB of tiny tags without "<EOR>": the reader's memory stays near the bound, not near a
// record of ten million tags (gigabytes). The peak of the process only grows, so an earlier
// higher peak can hide growth here but never make this fail.
TEST(LeserAdif, TagflutBleibtImSpeicherBegrenzt)
{
    const QByteArray d = "<EOH>\n<CALL:4>DL1A <EOR>\n" + QByteArray("<A:1>x").repeated(10'000'000);
    rusage vorher {};
    getrusage(RUSAGE_SELF, &vorher);
    TAdifLeser l(d);
    TAdifSatz s;
    int saetze = 0;
    size_t tags = 0;
    QString beschaedigt;
    while (l.naechster(s)) {
        ++saetze;
        tags = s.tags.size();
        beschaedigt = s.beschaedigt;
    }
    rusage nachher {};
    getrusage(RUSAGE_SELF, &nachher);
    EXPECT_EQ(saetze, 2);
    EXPECT_EQ(tags, size_t(TAdifLeser::MaxTags));
    EXPECT_FALSE(beschaedigt.isEmpty());
    const long wachstumMB = (nachher.ru_maxrss - vorher.ru_maxrss) / 1024;
    EXPECT_LT(wachstumMB, 200) << "peak grew by " << wachstumMB << " MB";
}

// The names of a tag text are worked out once and shared: every tag still carries its own names,
// also past the reader's table of tag texts (thousands of distinct ones, very long ones), and in
// a file of bytes from 0x80 on beside a pure ASCII one.
TEST(LeserAdif, GeteilteNamenBleibenRichtig)
{
    QByteArray d;
    for (int i = 0; i < 6000; ++i)
        d += "<f" + QByteArray::number(i) + ":1>" + char('a' + i % 26) + ' ';
    d += "<" + QByteArray(100, 'x') + ":2>ok<EOR>";
    for (int i = 0; i < 3; ++i)
        d += "<call:4>DL1A<Call:4>DL2B <CALL:4:S>DL3C<EOR>";
    const auto s = alle(d);
    ASSERT_EQ(s.size(), 4u);
    // The first record is past the tag bound; its first thousand tags are named right.
    ASSERT_EQ(s[0].tags.size(), size_t(TAdifLeser::MaxTags));
    for (int i = 0; i < TAdifLeser::MaxTags; ++i) {
        const TAdifTag& t = s[0].tags[size_t(i)];
        ASSERT_EQ(t.nameGanz, "F" + QByteArray::number(i)) << i;
        ASSERT_EQ(t.name, ("F" + QByteArray::number(i)).left(11)) << i;
        ASSERT_EQ(t.wert, QByteArray(1, char('a' + i % 26))) << i;
    }
    for (size_t r = 1; r < 4; ++r) {
        SCOPED_TRACE(r);
        ASSERT_EQ(s[r].tags.size(), 3u);
        EXPECT_EQ(s[r].tags[0].tagText, "call:4");
        EXPECT_EQ(s[r].tags[1].tagText, "Call:4");
        EXPECT_EQ(s[r].tags[2].tagText, "CALL:4:S");
        for (const TAdifTag& t : s[r].tags)
            EXPECT_EQ(t.name, "CALL");
        EXPECT_EQ(s[r].tags[2].wert, "DL3C");
    }
    // Past the table of tag texts: the 6,000 distinct names of a record within its bound.
    QByteArray viele;
    for (int i = 0; i < 6000; ++i)
        viele += "<g" + QByteArray::number(i) + ":1>x<EOR>";
    viele += "<" + QByteArray(100, 'y') + ":2>ok<EOR>";
    const auto v = alle(viele);
    ASSERT_EQ(v.size(), 6001u);
    for (int i = 0; i < 6000; ++i)
        ASSERT_EQ(v[size_t(i)].tags.at(0).nameGanz, "G" + QByteArray::number(i)) << i;
    EXPECT_EQ(v.back().tags.at(0).nameGanz, QByteArray(100, 'Y'));
    EXPECT_EQ(v.back().tags.at(0).name, QByteArray(11, 'Y'));
    EXPECT_EQ(v.back().tags.at(0).wert, "ok");
    // The same records with one byte from 0x80 on: read through the decoding path, same names
    // and values.
    const auto u = alle(viele + "<NAME:2>\xc3\xbc<EOR>");
    ASSERT_EQ(u.size(), 6002u);
    for (size_t i = 0; i < 6001; ++i) {
        ASSERT_EQ(u[i].tags.at(0).nameGanz, v[i].tags.at(0).nameGanz) << i;
        ASSERT_EQ(u[i].tags.at(0).wert, v[i].tags.at(0).wert) << i;
    }
    EXPECT_EQ(u.back().tags.at(0).wert, "\xfc");
}

// One record handed in again and again: its tags are overwritten in place. Every record comes out
// as it does read alone, whatever the last one held (other lengths, names in another case, tags
// left out, added or in another order, a header item, an empty name), and what a caller kept of
// a record stays as it was.
TEST(LeserAdif, EinWiederverwendeterSatzGleichtEinemFrischen)
{
    const std::vector<QByteArray> saetze = {
        "<CALL:4>DL1A <NAME:4>Hans <QTH:6>Berlin <COMMENT:3>a;b <EOR>",
        "<CALL:6>DL1ABC <NAME:2>Jo <QTH:4>Kiel <EOR>",
        "<call:4>DL2B <Name:3>Udo <QTH:3>Ulm <EOR>",
        "<QTH:4>Bonn <CALL:5>G4ABC <EOR>",
        "<CALL:4>F5AB <RST_SENT:2>59 <NAME:3>Pia <QTH:4>Rome <COMMENT:1>x <EOR>",
        "<CALL :4>EA1A <NAME>Ana <PROGRAMID:2>xx <QTH:4:S>Vigo <EOR>",
        "<CALL:4>OK1A <:3>abc <NAME:3>Jan <EOR>",
        "<CALL:4>SP1A <EOR>",
        "<EOR>",
        "<CALL:4>DL1A <NAME:4>Hans <QTH:6>Berlin <COMMENT:3>a;b <EOR>",
    };
    QByteArray alles;
    for (const QByteArray& s : saetze)
        alles += s + "\n";
    TAdifLeser l(alles);
    TAdifSatz s;
    std::vector<TAdifSatz> behalten;
    for (size_t i = 0; i < saetze.size(); ++i) {
        SCOPED_TRACE(saetze[i].toStdString());
        ASSERT_TRUE(l.naechster(s));
        const std::vector<TAdifSatz> allein = alle(saetze[i]);
        ASSERT_EQ(allein.size(), 1u);
        ASSERT_EQ(s.tags.size(), allein[0].tags.size());
        for (size_t k = 0; k < s.tags.size(); ++k) {
            const TAdifTag &a = s.tags[k], &b = allein[0].tags[k];
            EXPECT_EQ(a.tagText, b.tagText) << k;
            EXPECT_EQ(a.nameGanz, b.nameGanz) << k;
            EXPECT_EQ(a.name, b.name) << k;
            EXPECT_EQ(a.hatLaenge, b.hatLaenge) << k;
            EXPECT_EQ(a.wert, b.wert) << k;
        }
        behalten.push_back(s);
    }
    EXPECT_FALSE(l.naechster(s));
    // The kept copies are those of each record, not the last one's buffers.
    for (size_t i = 0; i < saetze.size(); ++i) {
        const std::vector<TAdifSatz> allein = alle(saetze[i]);
        ASSERT_EQ(behalten[i].tags.size(), allein[0].tags.size()) << i;
        for (size_t k = 0; k < behalten[i].tags.size(); ++k) {
            EXPECT_EQ(behalten[i].tags[k].tagText, allein[0].tags[k].tagText) << i << "/" << k;
            EXPECT_EQ(behalten[i].tags[k].wert, allein[0].tags[k].wert) << i << "/" << k;
        }
    }
}

// Long records of ever new names (the reader then writes each record's tags over the list in
// place and looks for no tag of the last record elsewhere) between records that repeat, shift,
// cut or reorder them: every record comes out as it does read alone, and what a caller kept of
// a record stays as it was. The names cover cut ones (11 characters), ones the reader's table
// does not keep (over 64 characters), blanks, ";" and letter case; the values lengths counted
// and none.
TEST(LeserAdif, LangeSaetzeNeuerNamenGleichenFrischen)
{
    std::mt19937 zufall(87);
    std::vector<QByteArray> namen;
    for (int i = 0; i < 300; ++i) {
        const QByteArray nr = QByteArray::number(i);
        switch (i % 6) {
        case 0:
            namen.push_back("F" + nr);
            break;
        case 1:
            namen.push_back("lang_gemeinsam_" + nr);
            break;
        case 2:
            namen.push_back(i % 4 == 0 ? "Call" : "CALL");
            break;
        case 3:
            namen.push_back(QByteArray(66 + i % 5, 'x') + nr);
            break;
        case 4:
            namen.push_back(" q" + nr + " ");
            break;
        default:
            namen.push_back("n;" + nr);
        }
    }
    const auto tag = [&zufall](const QByteArray& name) {
        QByteArray w;
        for (unsigned k = zufall() % 6; k > 0; --k)
            w += zufall() % 5 == 0 ? ';' : char('a' + zufall() % 26);
        if (zufall() % 4 == 0)
            return "<" + name + ">" + w + " ";
        return "<" + name + ":" + QByteArray::number(w.size()) + ">" + w + " ";
    };
    const auto satz = [&](std::vector<size_t> folge) {
        QByteArray s;
        for (const size_t k : folge)
            s += tag(namen[k]);
        return s + "<EOR>\n";
    };
    const auto bereich = [](size_t von, size_t bis) {
        std::vector<size_t> f;
        for (size_t k = von; k < bis; ++k)
            f.push_back(k);
        return f;
    };
    std::vector<size_t> gemischt = bereich(0, 100);
    std::shuffle(gemischt.begin(), gemischt.end(), zufall);
    std::vector<size_t> verschoben = bereich(0, 100);
    verschoben.insert(verschoben.begin() + 10, 250);
    verschoben.erase(verschoben.begin() + 50);
    std::vector<QByteArray> saetze = {
        satz(bereich(0, 100)), // all new
        satz(gemischt), // the same names in another order
        satz(bereich(0, 100)),
        satz(bereich(0, 100)), // found in place
        satz(verschoben), // one added, one left out
        satz(bereich(0, 5)),
        satz(bereich(150, 270)),
        satz(bereich(0, 100)),
    };
    // A header item and an empty name inside a long record.
    saetze.push_back(satz(bereich(100, 130)).chopped(6) + "<PROGRAMID:2>xx "
        + satz(bereich(130, 200)).chopped(6) + "<:3>abc " + satz(bereich(200, 220)));
    saetze.push_back("<EOR>\n");
    saetze.push_back(satz(bereich(0, 100)));
    std::shuffle(gemischt.begin(), gemischt.end(), zufall);
    saetze.push_back(satz(gemischt));
    QByteArray alles;
    for (const QByteArray& s : saetze)
        alles += s;
    const auto gleich = [](const TAdifSatz& a, const TAdifSatz& b) {
        ASSERT_EQ(a.tags.size(), b.tags.size());
        EXPECT_EQ(a.gekuerzt, b.gekuerzt);
        EXPECT_EQ(a.beschaedigt, b.beschaedigt);
        for (size_t k = 0; k < a.tags.size(); ++k) {
            SCOPED_TRACE(k);
            const TAdifTag &x = a.tags[k], &y = b.tags[k];
            ASSERT_EQ(x.tagText, y.tagText);
            ASSERT_EQ(x.nameGanz, y.nameGanz);
            ASSERT_EQ(x.name, y.name);
            ASSERT_EQ(x.nameVoll, y.nameVoll);
            ASSERT_EQ(x.hatLaenge, y.hatLaenge);
            ASSERT_EQ(x.wert, y.wert);
        }
    };
    TAdifLeser l(alles);
    TAdifSatz s;
    std::vector<TAdifSatz> behalten;
    std::vector<TAdifSatz> allein;
    for (size_t i = 0; i < saetze.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(l.naechster(s));
        const std::vector<TAdifSatz> a = alle(saetze[i]);
        ASSERT_EQ(a.size(), 1u);
        gleich(s, a[0]);
        behalten.push_back(s);
        allein.push_back(a[0]);
    }
    EXPECT_FALSE(l.naechster(s));
    // The header item dropped, the tag without a name passed over, the tags after it kept.
    EXPECT_EQ(allein[8].tags.size(), 120u);
    EXPECT_EQ(allein[8].ohneName, 1);
    for (size_t i = 0; i < saetze.size(); ++i) {
        SCOPED_TRACE(i);
        gleich(behalten[i], allein[i]);
    }
}

// However a tag's names are worked out (at once for a plain name, through the table, taken over
// from a tag of the last records, in records of ever new names or of repeated ones), they follow
// the one rule: the whole name trimmed and upper-cased, the name normalised and cut to 11, the
// whole one normalised.
TEST(LeserAdif, NamenFolgenEinerRegel)
{
    std::mt19937 zufall(97);
    const char zeichen[] = "AbZz09_- ;.\xe4";
    std::vector<QByteArray> namen = { "1", "a", "CALL", "call", "Call", " CALL", "CALL ", "my_gridsquare",
        "MY_GRIDSQUARE_EXT", "A-INDEX", "ABCDEFGHIJK", "abcdefghijk", "ABCDEFGHIJKL", "x;y", "1 " };
    while (namen.size() < 400) {
        QByteArray n;
        const int laenge = 1 + int(zufall() % 16);
        for (int i = 0; i < laenge; ++i)
            n += zeichen[zufall() % (sizeof(zeichen) - 1)];
        if (!n.trimmed().isEmpty())
            namen.push_back(n);
    }
    const auto gross = [](QByteArray s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
        return s;
    };
    // Records of new names, the same records again, and again shuffled.
    std::vector<std::vector<size_t>> saetze;
    for (size_t von = 0; von < namen.size(); von += 20) {
        std::vector<size_t> s;
        for (size_t i = von; i < std::min(namen.size(), von + 20); ++i)
            s.push_back(i);
        saetze.push_back(s);
    }
    for (size_t r = 0, n = saetze.size(); r < n; ++r) {
        saetze.push_back(saetze[r]);
        std::vector<size_t> gemischt = saetze[r];
        std::shuffle(gemischt.begin(), gemischt.end(), zufall);
        saetze.push_back(gemischt);
    }
    QByteArray d;
    for (const auto& s : saetze) {
        for (size_t i : s)
            d += '<' + namen[i] + ":1>x ";
        d += "<EOR>\n";
    }
    TAdifLeser l(d);
    TAdifSatz satz;
    for (const auto& s : saetze) {
        ASSERT_TRUE(l.naechster(satz));
        ASSERT_EQ(satz.tags.size(), s.size());
        for (size_t k = 0; k < s.size(); ++k) {
            const QByteArray& roh = namen[s[k]];
            SCOPED_TRACE(roh.toStdString());
            const TAdifTag& t = satz.tags[k];
            ASSERT_EQ(t.nameGanz, gross(roh.trimmed()));
            ASSERT_EQ(t.name, TAdifLeser::normalisiereName(roh));
            ASSERT_EQ(t.nameVoll,
                roh.trimmed().size() <= 11 ? TAdifLeser::normalisiereName(roh)
                                           : TAdifLeser::normalisiereName(roh, roh.size()));
            ASSERT_EQ(t.wert, "x");
        }
    }
    EXPECT_FALSE(l.naechster(satz));
    // The rule itself, on a few names.
    EXPECT_EQ(TAdifLeser::normalisiereName(" my-grid;square_ext "), "MY_GRID_SQU");
    EXPECT_EQ(TAdifLeser::normalisiereName(" my-grid;square_ext ", 100), "MY_GRID_SQUARE_EXT");
    EXPECT_EQ(TAdifLeser::normalisiereName("1"), "1_");
    EXPECT_EQ(TAdifLeser::normalisiereName("a b \xe4"), "A B _");
}

namespace {

// Every tag of every record as "NAME=value", line ends inside values written as "|".
std::vector<QByteArrayList> felderVon(const std::vector<TAdifSatz>& saetze)
{
    std::vector<QByteArrayList> r;
    for (const TAdifSatz& s : saetze) {
        QByteArrayList l;
        for (const TAdifTag& t : s.tags)
            l << t.name + '=' + QByteArray(t.wert).replace("\r\n", "|").replace('\n', '|');
        r.push_back(l);
    }
    return r;
}

} // namespace

// A file whose line ends were turned from CR LF into LF after it was written (or back) keeps
// lengths that count the other line end: each multi-line value is read as far as the file shows
// it, every other field of its record is read, and the record counts the repair. The file as it
// was written reads the same without one. A value with a bare "<" stays whole. The value whose
// miscount takes in the whole next tag with its value, and lands cleanly after it, is read as the
// file's other values show their line ends counted.
TEST(LeserAdif, ZeilenendenNachDemSchreibenGewandelt)
{
    const std::vector<QByteArrayList> erwartet = {
        { "CALL=YV9AAC", "ADDRESS=Calle 1|Caracas|Venezuela", "QSO_DATE=20240101", "TIME_ON=1200" },
        { "CALL=TZ1FQC", "NOTES=multi|line|notes", "QSO_DATE=20240102" },
        { "CALL=9G9FRW", "QSLMSG=a|b|c|d|e|f|g|h|i|j|k|l|m", "QSO_DATE=20240103", "MY_AMP=1000" },
        { "CALL=DL1A", "NOTES=1|2|3|4|5|6|7|8|9", "QTH=X", "BAND=20m" },
        { "CALL=DL2B", "COMMENT=Power|< 100 W", "NOTES=Line1|Line2" },
        { "CALL=DL3C", "NOTES=His power was > 10 Watts & < 100 Watts.", "QSO_DATE=20240104" },
    };
    struct Fall
    {
        const char* name;
        QByteArray daten;
        std::vector<int> berichtigt; // per record
        const std::vector<QByteArrayList>& felder;
    };
    const Fall faelle[] = {
        { "CR LF as written", AdifTestQsos::datei("\r\n"), { 0, 0, 0, 0, 0, 0 }, erwartet },
        { "LF as written", AdifTestQsos::datei("\n"), { 0, 0, 0, 0, 0, 0 }, erwartet },
        // The value whose converted length lands cleanly past a whole tag as well is read as the
        // file's other values show: converted.
        { "written with CR LF, now LF", AdifTestQsos::datei("\r\n").replace("\r\n", "\n"),
            { 1, 1, 1, 1, 1, 0 }, erwartet },
        { "written with LF, now CR LF", AdifTestQsos::datei("\n").replace("\n", "\r\n"), { 1, 1, 1, 1, 2, 0 },
            erwartet },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto s = alle(f.daten);
        EXPECT_EQ(felderVon(s), f.felder);
        ASSERT_EQ(s.size(), f.berichtigt.size());
        for (size_t i = 0; i < s.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(s[i].berichtigt, f.berichtigt[i]) << s[i].berichtigtWie.toStdString();
            EXPECT_EQ(s[i].berichtigtWie.isEmpty(), f.berichtigt[i] == 0);
            EXPECT_TRUE(s[i].gekuerzt.isEmpty()) << s[i].gekuerzt.toStdString();
            EXPECT_EQ(s[i].zwischentext, 0) << s[i].zwischentextErster.toStdString();
            EXPECT_FALSE(s[i].ohneEnde);
        }
    }
    const auto lf = alle(AdifTestQsos::datei("\r\n").replace("\r\n", "\n"));
    EXPECT_EQ(lf[0].berichtigtWie,
        QStringLiteral(
            "Länge von <ADDRESS:27> zählt die Zeilenenden als CR LF, die Datei hat nur LF; Wert endet "
            "vor <QSO_DATE:8>"));
    const auto crlf = alle(AdifTestQsos::datei("\n").replace("\n", "\r\n"));
    EXPECT_EQ(crlf[1].berichtigtWie,
        QStringLiteral(
            "Länge von <NOTES:16> zählt die Zeilenenden als LF, die Datei hat CR LF; Wert endet vor "
            "<QSO_DATE:8>"));
}

// Lengths the file contradicts in other ways, and text between fields: a length that no line end
// explains and that reaches into a well-formed tag ends before it, the tag read, and is named; one
// that only reaches over the record's end is cut there; text that belongs to no field is counted and named,
// never dropped unsaid; a length that fits keeps a "<" of the value.
TEST(LeserAdif, LaengeGegenDieDatei)
{
    struct Fall
    {
        const char* name;
        QByteArray daten;
        QByteArrayList felder;
        int berichtigt;
        const char* wie;
        int zwischentext;
        const char* text;
        bool gekuerzt;
    };
    const Fall faelle[] = {
        { "a length into the next tag", "<NOTES:9>abc <QSO_DATE:8>20240101 <CALL:4>DL1A<EOR>",
            { "NOTES=abc", "QSO_DATE=20240101", "CALL=DL1A" }, 1,
            "Länge von <NOTES:9> reicht in das nächste Feld; Wert endet vor <QSO_DATE:8>", 0, "", false },
        { "a length past a whole tag", "<NOTES:18>abc <QSO_DATE:4>2024 0101 <CALL:4>DL1A<EOR>",
            { "NOTES=abc", "QSO_DATE=2024", "CALL=DL1A" }, 1,
            "Länge von <NOTES:18> reicht in das nächste Feld; Wert endet vor <QSO_DATE:4>", 1, "0101",
            false },
        { "a length over the record's end", "<CALL:4>DL1A <NOTES:30>abc<EOR><CALL:4>DL2B<EOR>",
            { "CALL=DL1A", "NOTES=abc" }, 0, "", 0, "", true },
        { "text between fields", "<CALL:4>DL1A hello world <QTH:4>Bonn<EOR>", { "CALL=DL1A", "QTH=Bonn" }, 0,
            "", 1, "hello world", false },
        { "a length that is no number", "<QTH:x>Bonn<CALL:4>DL1A<EOR>", { "QTH=", "CALL=DL1A" }, 0, "", 1,
            "Bonn", false },
        // " 1" after "Bonn": a length two bytes short, at a blank; mended as one inside a word.
        { "a long text named by its start", "<CALL:4>DL1A " + QByteArray(60, 'x') + "<QTH:4>Bonn 1<EOR>",
            { "CALL=DL1A", "QTH=Bonn 1" }, 1, "Länge von <QTH:4> ist zu kurz; Wert endet vor <EOR>", 1,
            "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...", false },
        { "a bare < in a value that fits",
            "<NOTES:39>His power was > 10 Watts & < 100 Watts.<CALL:4>DL1A<EOR>",
            { "NOTES=His power was > 10 Watts & < 100 Watts.", "CALL=DL1A" }, 0, "", 0, "", false },
        { "a tag's text in a value that fits", "<COMMENT:14>see <CALL:4>X1 <CALL:4>DL1A<EOR>",
            { "COMMENT=see <CALL:4>X1", "CALL=DL1A" }, 0, "", 0, "", false },
        { "a multi-line value with a tag's text that fits", "<NOTES:12>a\nb <QTH:1>X <CALL:4>DL1A<EOR>",
            { "NOTES=a|b <QTH:1>X", "CALL=DL1A" }, 0, "", 0, "", false },
        { "UTF-8 counted in characters, CR LF as one", "<NOTES:9>J\xc3\xbcrgen\r\nab <CALL:4>DL1A<EOR>",
            { "NOTES=J\xfcrgen|ab", "CALL=DL1A" }, 1,
            "Länge von <NOTES:9> zählt die Zeilenenden als LF, die Datei hat CR LF; Wert endet vor <CALL:4>",
            0, "", false },
        { "UTF-8 counted in characters, LF as CR LF", "<NOTES:7>J\xc3\xbc\xc3\xbc\nab<CALL:4>DL1A<EOR>",
            { "NOTES=J\xfc\xfc|ab", "CALL=DL1A" }, 1,
            "Länge von <NOTES:7> zählt die Zeilenenden als CR LF, die Datei hat nur LF; Wert endet vor "
            "<CALL:4>",
            0, "", false },
        { "UTF-8 text between fields",
            "<CALL:4>DL1A Gr\xc3\xbc\xc3\x9f"
            "e <QTH:4>Bonn<EOR>",
            { "CALL=DL1A", "QTH=Bonn" }, 0, "", 1, "Grüße", false },
        { "header text is no record's", "Kopf <ADIF_VER:5>3.1.6 frei <EOH> <CALL:4>DL1A<EOR>",
            { "CALL=DL1A" }, 0, "", 0, "", false },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto s = alle(f.daten);
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(felderVon(s).front(), f.felder);
        EXPECT_EQ(s[0].berichtigt, f.berichtigt);
        EXPECT_EQ(s[0].berichtigtWie, QString::fromUtf8(f.wie));
        EXPECT_EQ(s[0].zwischentext, f.zwischentext);
        EXPECT_EQ(s[0].zwischentextErster, QString::fromUtf8(f.text));
        EXPECT_EQ(!s[0].gekuerzt.isEmpty(), f.gekuerzt) << s[0].gekuerzt.toStdString();
    }
}
