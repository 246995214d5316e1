// The pure decisions of the logbook reader: the kind by program name and by dBASE head, the
// dBASE descriptors, the automatic field mapping, text lines as stored.
#include "import/LayoutNummern.h"
#include "import/TLogEinlesenFkt.h"

#include <gtest/gtest.h>

#include <QtEndian>
#include <random>

namespace {

// A dBASE III file: header, descriptors (name, type, length), records.
QByteArray dbf(const std::vector<std::tuple<QByteArray, char, int>>& felder,
    const std::vector<QByteArray>& saetze, int anzahl = -1, int satzLaenge = -1)
{
    int laenge = 1;
    for (const auto& f : felder)
        laenge += std::get<2>(f);
    if (satzLaenge >= 0)
        laenge = satzLaenge;
    QByteArray d(32, '\0');
    d[0] = 3;
    qToLittleEndian<int32_t>(anzahl < 0 ? int32_t(saetze.size()) : anzahl, d.data() + 4);
    qToLittleEndian<uint16_t>(uint16_t(32 + 32 * felder.size() + 1), d.data() + 8);
    qToLittleEndian<uint16_t>(uint16_t(laenge), d.data() + 10);
    for (const auto& [name, typ, len] : felder) {
        QByteArray f(32, '\0');
        f.replace(0, std::min<qsizetype>(name.size(), 11), name.left(11));
        f[11] = typ;
        f[16] = char(len);
        d += f;
    }
    d += '\r';
    for (const QByteArray& s : saetze)
        d += s;
    d += '\x1a';
    return d;
}

} // namespace

TEST(LeserZuordnung, DateiTypAusProgramm)
{
    using enum enumDateiTyp;
    const std::pair<const char*, enumDateiTyp> faelle[] = { { "DRASKEL", A2000 }, { "DRASKEL3", SQLite },
        { "DRASKEL6", SQLite }, { "ADIF", ADIF }, { "adif", Keine }, { "CABRILLO", Cabrillo }, { "STF", STF },
        { "EDI", EDI }, { "", Keine }, { "XY", Keine } };
    for (const auto& [name, typ] : faelle) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TLogEinlesenFkt::DateiTypAusProgramm(QString::fromLatin1(name)), typ);
    }
}

TEST(LeserZuordnung, DbfKopfEntscheidetDieArt)
{
    const QByteArray gut = dbf({ { "CALL", 'C', 10 } }, { QByteArray(" DL1ABC    ") });
    bool gekuerzt = false;
    EXPECT_TRUE(TLogEinlesenFkt::IstDBF(gut, QStringLiteral("/x/log.dbf"), gekuerzt));
    EXPECT_FALSE(TLogEinlesenFkt::IstDBF(gut, QStringLiteral("/x/log.txt"), gekuerzt));
    struct Fall
    {
        int offset;
        int wert;
        int bytes;
    };
    const Fall schlecht[] = { { 8, 31, 2 }, { 4, -1, 4 }, { 10, 64001, 2 }, { 8, 32, 2 }, { 8, 60000, 2 } };
    for (const Fall& f : schlecht) {
        SCOPED_TRACE(f.offset);
        QByteArray d = gut;
        if (f.bytes == 2)
            qToLittleEndian<uint16_t>(uint16_t(f.wert), d.data() + f.offset);
        else
            qToLittleEndian<int32_t>(f.wert, d.data() + f.offset);
        EXPECT_FALSE(TLogEinlesenFkt::IstDBF(d, QStringLiteral("/x/LOG.DBF"), gekuerzt));
    }
    EXPECT_FALSE(TLogEinlesenFkt::IstDBF(gut.left(11), QStringLiteral("/x/log.dbf"), gekuerzt));
}

TEST(LeserZuordnung, DbfFelder)
{
    std::vector<std::tuple<QByteArray, char, int>> felder;
    felder.emplace_back("ELFZEICHENX", 'C', 3); // 11 bytes without a 0 byte
    for (int i = 2; i <= 60; ++i)
        felder.emplace_back("F" + QByteArray::number(i), 'N', 1);
    const QByteArray d = dbf(felder, {});
    DBFHeader k;
    TLLogbuch LL;
    ASSERT_TRUE(TLogEinlesenFkt::LeseDBFFelder(d, k, LL));
    EXPECT_EQ(LL.DBBlockFeld(1).s(), QStringLiteral("ELFZEICHENX"));
    EXPECT_EQ(LL.DBBlockFeld(1).zahl(DBFeld::F("anz")), 3);
    EXPECT_EQ(LL.DBBlockFeld(52).s(), QStringLiteral("F52"));
    EXPECT_EQ(LL.DBBlockFeld(52).zeichen(DBFeld::F("typ")), u'N');
    bool gekuerzt = false;
    EXPECT_TRUE(TLogEinlesenFkt::IstDBF(d, QStringLiteral("a.dbf"), gekuerzt));
    EXPECT_TRUE(gekuerzt);
    // A descriptor cut short refuses the head.
    EXPECT_FALSE(TLogEinlesenFkt::LeseDBFFelder(d.left(32 + 32 * 10 + 5), k, LL));
}

TEST(LeserZuordnung, AutomatischeZuordnung)
{
    TLLogbuch LL;
    const char* namen[] = { "Call", "rst-rcvd", "DATUM", "QRG2", "FREQ_RX", "SPECIAL", "Datum" };
    for (int k = 1; k <= 7; ++k)
        LL.DBBlockFeld(k).sets(QString::fromLatin1(namen[k - 1]));
    LL.DBBlockFeld(3).setZahl(DBFeld::F("anz"), 6);
    LL.DBBlockFeld(7).setZahl(DBFeld::F("anz"), 10);
    TLLogbuch ohne = LL;
    TLogEinlesenFkt::AutoFeldzuordnung(LL, true);
    EXPECT_EQ(LL.DBBlockFeld(1).s(), QStringLiteral("CALL"));
    EXPECT_EQ(LayoutNummern::get(LL, "RufZNr"), 1);
    EXPECT_EQ(LL.DBBlockFeld(2).s(), QStringLiteral("RST_RCVD"));
    EXPECT_EQ(LayoutNummern::get(LL, "RSTrNr"), 2);
    EXPECT_EQ(LL.DBBlockFeld(3).s(), QStringLiteral("DATUM")); // width 6: nothing
    // A rename to a name another column holds would give the log table two columns of one name:
    // the column keeps its own, and slot 5 keeps its field number.
    EXPECT_EQ(LL.DBBlockFeld(4).s(), QStringLiteral("QRG2"));
    EXPECT_EQ(LayoutNummern::get(LL, "Freq2Nr"), 5);
    EXPECT_EQ(LayoutNummern::get(LL, "SpecialNr"), 0);
    EXPECT_EQ(LL.DBBlockFeld(7).s(), QStringLiteral("QSO_DATE"));
    EXPECT_EQ(LL.DBBlockFeld(7).zeichen(DBFeld::F("typ")), u'D');
    EXPECT_EQ(LL.DBBlockFeld(7).text(DBFeld::F("Format")), QStringLiteral("dd.mm.yy"));
    EXPECT_EQ(LayoutNummern::get(LL, "DatumNr"), 7);

    TLogEinlesenFkt::AutoFeldzuordnung(ohne, false);
    EXPECT_EQ(ohne.DBBlockFeld(2).s(), QStringLiteral("rst_rcvd"));
    EXPECT_EQ(LayoutNummern::get(ohne, "RSTrNr"), 2);
    EXPECT_EQ(ohne.DBBlockFeld(8).s(), QStringLiteral("DXCC"));
    EXPECT_EQ(LayoutNummern::get(ohne, "DXCCNr"), 8);
    EXPECT_EQ(ohne.DBBlockFeld(9).s(), QStringLiteral("GRIDSQUARE"));
}

// Names as a dBASE file or a hand-named wizard column hands them to the mapping: no step of it may
// give two columns one name as SQLite compares them. A blank stays where "_" would meet another
// column's name, and a rule's name is looked for in either case, so "Gridsquare" is the locator's
// column and "Locator" keeps its own name.
TEST(LeserZuordnung, ZuordnungLegtKeineSpaltenZusammen)
{
    struct Fall
    {
        std::vector<const char*> vorher;
        std::vector<const char*> nachher;
        const char* feldNr;
        int spalte;
    };
    const Fall faelle[] = {
        { { "MY FIELD", "MY_FIELD" }, { "MY FIELD", "MY_FIELD" }, nullptr, 0 },
        { { "MY_FIELD", "MY-FIELD", "my field" }, { "MY_FIELD", "MY-FIELD", "my field" }, nullptr, 0 },
        { { "A B", "X" }, { "A_B", "X" }, nullptr, 0 },
        { { "Locator", "Gridsquare" }, { "Locator", "GRIDSQUARE" }, "LocatorNr", 2 },
        { { "Gridsquare", "Locator" }, { "GRIDSQUARE", "Locator" }, "LocatorNr", 1 },
        { { "Art", "Mode" }, { "Art", "MODE" }, "ModeNr", 2 },
        { { "QRG", "Freq" }, { "QRG", "FREQ" }, "FreqNr", 2 },
        { { "Bem", "comment" }, { "Bem", "comment" }, "RemNr", 2 },
    };
    for (const bool umbenennen : { true, false })
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.vorher[0]) + " " + f.vorher[1] + (umbenennen ? " renaming" : ""));
            TLLogbuch LL;
            for (size_t k = 0; k < f.vorher.size(); ++k)
                LL.DBBlockFeld(int(k + 1)).sets(QString::fromLatin1(f.vorher[k]));
            TLogEinlesenFkt::AutoFeldzuordnung(LL, umbenennen);
            for (size_t k = 0; k < f.nachher.size(); ++k) {
                const QString n = LL.DBBlockFeld(int(k + 1)).s();
                EXPECT_EQ(n, QString::fromLatin1(f.nachher[k])) << k;
                for (size_t j = 0; j < k; ++j)
                    EXPECT_NE(n.toUpper(), LL.DBBlockFeld(int(j + 1)).s().toUpper()) << j << " " << k;
            }
            if (f.feldNr) {
                EXPECT_EQ(LayoutNummern::get(LL, f.feldNr), f.spalte);
            }
        }
}

// Names that differ in case only are the file's own clash: the mapping leaves both as they are,
// so the refusal names them as the file does.
TEST(LeserZuordnung, NurInGrossschreibungVerschiedeneNamenBleibenWieSieSind)
{
    TLLogbuch LL;
    LL.DBBlockFeld(1).sets(QStringLiteral("Call"));
    LL.DBBlockFeld(2).sets(QStringLiteral("CALL"));
    TLogEinlesenFkt::AutoFeldzuordnung(LL, true);
    EXPECT_EQ(LL.DBBlockFeld(1).s(), QStringLiteral("Call"));
    EXPECT_EQ(LL.DBBlockFeld(2).s(), QStringLiteral("CALL"));
    EXPECT_EQ(LayoutNummern::get(LL, "RufZNr"), 1);
}

TEST(LeserZuordnung, OhneUmbenennenNurFreieSlots)
{
    struct Fall
    {
        int frei; // free slots at the end
        bool dxcc;
        bool grid;
    };
    for (const Fall& f : { Fall { 1, false, false }, Fall { 2, true, false }, Fall { 3, true, true } }) {
        SCOPED_TRACE(f.frei);
        TLLogbuch LL;
        for (int k = 1; k <= 52 - f.frei; ++k)
            LL.DBBlockFeld(k).sets(QStringLiteral("X%1").arg(k));
        TLogEinlesenFkt::AutoFeldzuordnung(LL, false);
        EXPECT_EQ(LL.DBBlockFeld(53 - f.frei).s() == QLatin1String("DXCC"), f.dxcc);
        EXPECT_EQ(LL.DBBlockFeld(54 - f.frei).s() == QLatin1String("GRIDSQUARE") && f.frei >= 2, f.grid);
    }
}

// Mutated and cut dBASE heads: the checks and the descriptor reader never read outside.
TEST(LeserZuordnung, DbfMutationen)
{
    const QByteArray basis = dbf({ { "CALL", 'C', 8 }, { "LOCATOR", 'C', 6 } }, { " DL1ABC  JO31AA" });
    std::mt19937 zufall(815);
    for (int i = 0; i < 300; ++i) {
        QByteArray d = basis.left(qsizetype(zufall() % (basis.size() + 1)));
        for (int k = 0; k < 4 && !d.isEmpty(); ++k)
            d[qsizetype(zufall() % std::min<qsizetype>(d.size(), 48))] = char(zufall());
        bool gekuerzt = false;
        TLogEinlesenFkt::IstDBF(d, QStringLiteral("x.dbf"), gekuerzt);
        DBFHeader k;
        TLLogbuch LL;
        if (TLogEinlesenFkt::LeseDBFFelder(d, k, LL)) {
            EXPECT_GE(d.size(), 32 + 32 * std::min(52, (k.Groesse - 32) / 32));
        }
    }
}
