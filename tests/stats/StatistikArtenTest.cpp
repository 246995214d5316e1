// Letter codes of the statistic kinds, the row record's layout and the rules of the QSO picture.
#include "stats/TStatistik.h"
#include "stats/TStatistikQSO.h"
#include "stats/TToStatistiken.h"

#include <QStringList>
#include <gtest/gtest.h>

// Where a set holds several kinds, the table fixes which one wins: stLoc6 over stLog1, stCounty
// over stCall, stITU over stCQ, stLog7 over stSpecial. An empty set, or one with just stEuropa or
// with stNone and stListLang, falls back to stDXCC and so to the letter X.
TEST(StatistikArten, LetterCodesAndSetPrecedence)
{
    struct Fall
    {
        enumsetStatTyp set;
        enumStatTyp typ;
        char16_t buchstabe;
    };
    const Fall faelle[] = {
        { {}, stDXCC, u'X' },
        { { stLoc6, stLog1 }, stLoc6, u'K' },
        { { stCall, stCounty }, stCounty, u'Y' },
        { { stCQ, stITU }, stITU, u'U' },
        { { stEuropa }, stDXCC, u'X' },
        { { stNone, stListLang }, stDXCC, u'X' },
        { { stLog10 }, stLog10, u'1' },
        { { stCall }, stCall, u'2' },
        { { stLog7, stSpecial }, stLog7, u'7' },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.typ));
        EXPECT_EQ(ToStatistiken.GetStatTypFromSet(f.set), f.typ);
        EXPECT_EQ(ToStatistiken.GetStatChar(f.set), QChar(f.buchstabe));
    }
    // Asked as a single kind, stEuropa has no letter; the X above comes from the fallback for
    // sets.
    EXPECT_TRUE(ToStatistiken.GetStatChar(stEuropa).isNull());
    // 25 stored kinds, each with its own letter.
    QString alle;
    for (int i = 0; i < StatTypAnzahl; ++i)
        if (QChar c = ToStatistiken.GetStatChar(enumStatTyp(i)); !c.isNull()) {
            // Rows carry this letter as their STyp, so two kinds sharing one would be mixed in the
            // table.
            EXPECT_FALSE(alle.contains(c)) << i;
            alle += c;
        }
    EXPECT_EQ(alle.size(), 25);
}

// Over-long texts go in on purpose, to show where each field cuts them. A text field is one length
// byte followed by its characters, so a 15-character name takes 16 bytes from offset 49.
TEST(StatistikArten, RowRecordLayout)
{
    TStatistik r;
    r.setworked(0x01020304);
    r.setconfirms(QStringLiteral("JjYyVx"));
    r.setModeCode('b');
    r.setModeS(QStringLiteral("SSB"));
    r.setBandCode('e');
    r.setDXCC(QStringLiteral("DLDMXYZ"));
    r.setSTyp('X');
    r.setSName(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    r.setmcs('1');
    r.setautore(77);
    const QByteArray b = r.bytes();
    ASSERT_EQ(b.size(), 72);
    // The counter is stored lowest byte first: 0x01020304 becomes 04 03 02 01.
    EXPECT_EQ(b.mid(4, 4), QByteArray("\x04\x03\x02\x01", 4));
    EXPECT_EQ(b.mid(12, 6), QByteArray("\x05JjYyV"));
    EXPECT_EQ(b.at(26), 'b');
    EXPECT_EQ(b.mid(27, 4), QByteArray("\x03SSB"));
    EXPECT_EQ(b.at(40), 'e');
    // The length byte is a literal of its own because a hex escape takes in every hex digit that
    // follows, and the D of "DLDMXY" is one. The same holds for the A of the name below.
    EXPECT_EQ(b.mid(41, 7), QByteArray("\x06") + "DLDMXY");
    EXPECT_EQ(b.at(48), 'X');
    EXPECT_EQ(b.mid(49, 16), QByteArray("\x0f") + "ABCDEFGHIJKLMNO");
    EXPECT_EQ(b.at(65), '1');
    EXPECT_EQ(b.at(66), 77);
}

// The first character decides: a name starting below '0' in character order, such as '/', '-', '#'
// or a blank, does not count, while "0" itself does.
TEST(StatistikArten, NameRules)
{
    struct Fall
    {
        const char* name;
        bool zaehlt;
    };
    const Fall faelle[] = { { "DL", true }, { "0", true }, { "05", true }, { "-X", false }, { "#1", false },
        { "/P", false }, { " A", false }, { "a", true } };
    for (const Fall& f : faelle)
        EXPECT_EQ(TStatistikQSO::NullTest(QString::fromUtf8(f.name)), f.zaehlt) << f.name;

    // One confirming letter anywhere in the field is enough; with no letters set up, nothing
    // confirms.
    EXPECT_TRUE(TStatistikQSO::istBestaetigt(QStringLiteral("xJ"), QStringLiteral("JjYyV")));
    EXPECT_FALSE(TStatistikQSO::istBestaetigt(QStringLiteral("N"), QStringLiteral("JjYyV")));
    EXPECT_FALSE(TStatistikQSO::istBestaetigt(QStringLiteral("J"), QString()));
    // The first occurrence of each letter stays in its place, and case matters: J, Y, then j.
    EXPECT_EQ(TStatistikQSO::Eindeutig(QStringLiteral("JYJjY")), QStringLiteral("JYj"));
    for (const char* p : { "DRASKEL3", "DRASKEL6", "draskel5" })
        EXPECT_TRUE(TStatistikQSO::istSiblingProgramm(QString::fromLatin1(p))) << p;
    for (const char* p : { "DRASKEL2", "DRASKEL7", "", "ADIF" })
        EXPECT_FALSE(TStatistikQSO::istSiblingProgramm(QString::fromLatin1(p))) << p;
}

namespace {

// Mode and frequency are filled because a QSO without them yields no rows; the fields that make
// kinds stay empty, so each test adds just those it checks.
TStatistikQSO basis()
{
    TStatistikQSO q;
    q.Call = QStringLiteral("DL1ABC");
    q.ModeText = QStringLiteral("SSB");
    q.Freq = QStringLiteral("14.200");
    q.ModeCode = u'b';
    q.BandCode = u'e';
    return q;
}

// Keeps one entry per kind, the total row, as letter:qualifier:name in the order Zeilen() gives
// them.
QStringList namen(const TStatistikQSO& q)
{
    QStringList r;
    for (const TStatistikZeile& z : q.Zeilen())
        if (z.art == enumStatZeile::Gesamt)
            r << QString(z.STyp) + u':' + z.DXCC + u':' + z.SName;
    return r;
}

} // namespace

TEST(StatistikArten, RowsPerKind)
{
    TStatistikQSO q = basis();
    q.DXCC = QStringLiteral("DL");
    q.CQ = QStringLiteral("05");
    q.Locator = QStringLiteral("JO62");
    q.IOTA = QStringLiteral("LA-001");
    q.County = QStringLiteral("MAESSEX");
    q.Log[9] = QStringLiteral("ZEHN");
    // The locator gives two kinds, the full square JO62 and the field JO. The IOTA is missing
    // because a reference beginning with L does not count, and Log[9] is the tenth field, letter
    // 1.
    EXPECT_EQ(namen(q), QStringList({ "X::DL", "W::05", "M::JO62", "G::JO", "Y::MAESSEX", "1::ZEHN" }));
    // Every kind comes as total, code and mode-name row.
    EXPECT_EQ(q.Zeilen().size(), 18u);

    q.Locator = QStringLiteral("JO62MM");
    EXPECT_TRUE(namen(q).contains(QStringLiteral("K::JO62MM")));
    q.Locator = QStringLiteral("J");
    // A one-letter locator is padded with a blank to the two characters of a field.
    EXPECT_TRUE(namen(q).contains(QStringLiteral("G::J ")));

    // The suffix mask switches off DXCC but not the kinds without a mask bit.
    q.Maske = 0x7F;
    EXPECT_FALSE(namen(q).contains(QStringLiteral("X::DL")));
    EXPECT_TRUE(namen(q).contains(QStringLiteral("1::ZEHN")));

    // No mode, no frequency or a call that counts nowhere: no rows at all.
    for (auto leer : { &TStatistikQSO::ModeText, &TStatistikQSO::Freq }) {
        // Works on a copy, so each round lacks only the one field the member pointer names.
        TStatistikQSO o = q;
        o.*leer = QString();
        EXPECT_TRUE(o.Zeilen().empty());
    }
    // An empty mask also drops kinds without a mask bit, which 0x7F left in place.
    q.Maske = 0;
    EXPECT_TRUE(q.Zeilen().empty());
}

TEST(StatistikArten, QualifiersOfDokAndLdk)
{
    TStatistikQSO q = basis();
    q.DXCC = QStringLiteral("DLDM");
    q.DOK = QStringLiteral("B01");
    q.LDK = QStringLiteral("LK1");
    q.sibling = true;
    QStringList r;
    for (const TStatistikZeile& z : q.Zeilen())
        if (z.typ == stDOK || z.typ == stLDK)
            r << QString(z.STyp) + u':' + z.DXCC;
    // Three rows per kind, and DLDM is qualified as DL in each of them.
    EXPECT_EQ(r, QStringList({ "O:DL", "O:DL", "O:DL", "L:DL", "L:DL", "L:DL" }));

    // Other logbooks: total and code rows unqualified, the mode-name row qualified.
    q.sibling = false;
    r.clear();
    for (const TStatistikZeile& z : q.Zeilen())
        if (z.typ == stDOK)
            r << z.DXCC;
    // The order matters here: total, code, then mode-name row.
    EXPECT_EQ(r, QStringList({ "", "", "DL" }));

    // Names and qualifiers are looked up as they are stored: cut to 15 and 6 characters.
    q.Special = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    for (const TStatistikZeile& z : q.Zeilen()) {
        if (z.typ == stSpecial) {
            EXPECT_EQ(z.SName, QStringLiteral("ABCDEFGHIJKLMNO"));
        }
    }
}
