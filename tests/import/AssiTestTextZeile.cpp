// The import's line functions: normalising a delimited line, its columns, decoding and reading lines.
#include "import/TextZeile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QChar Ersatz = TextZeile::TrennzErsatz(u';');

// One row feeds both steps: zeile with its three settings must normalise to erwartet, and erwartet
// must then split into felder.
struct NormalFall
{
    const char* name;
    QString zeile;
    QChar trennz;
    bool zusammen;
    QChar textzeichen;
    QString erwartet;
    QStringList felder;
};

TEST(AssiTextZeile, NormalisiertUndTeilt)
{
    const QChar q(u'"');
    // A default QChar is U+0000 and stands for "no qualifier": quotes are then plain text and
    // protect no separator.
    const QChar kein;
    const QString e(Ersatz);
    const NormalFall faelle[] = {
        { "plain", "a;b;c", u';', false, q, "a;b;c", { "a", "b", "c" } },
        { "merge off keeps empty columns", "a;;b", u';', false, kein, "a;;b", { "a", "", "b" } },
        { "merge on", "a;;;b;", u';', true, kein, "a;b;", { "a", "b", "" } },
        { "qualifier removed", "\"a\";b", u';', false, q, "a;b", { "a", "b" } },
        { "separator inside a qualified value", "\"Ort; Land\";599", u';', false, q, "Ort" + e + " Land;599",
            { "Ort; Land", "599" } },
        { "merge does not touch a qualified value", "\"x;;y\";;z", u';', true, q, "x" + e + e + "y;z",
            { "x;;y", "z" } },
        { "doubled qualifier dropped", "\"a\"\"b\";c", u';', false, q, "ab;c", { "ab", "c" } },
        { "qualifier inside a value dropped", "O'Brien;x", u';', false, u'\'', "OBrien;x",
            { "OBrien", "x" } },
        { "unclosed value protects nothing", "\"abc;d", u';', false, q, "abc;d", { "abc", "d" } },
        { "blanks before the qualifier", "a, \"b, c\", d", u',', false, q,
            "a, b" + QString(TextZeile::TrennzErsatz(u',')) + " c, d", { "a", " b, c", " d" } },
        { "empty qualified value between merged separators", "a;\"\";b", u';', true, q, "a;;b",
            { "a", "", "b" } },
        { "qualifier equal to the separator is ignored", "a;b", u';', false, u';', "a;b", { "a", "b" } },
        { "no qualifier keeps quotes", "\"a;b\"", u';', false, kein, "\"a;b\"", { "\"a", "b\"" } },
        { "tab", "a\t\"b\tc\"", u'\t', false, q, "a\tb" + QString(TextZeile::TrennzErsatz(u'\t')) + "c",
            { "a", "b\tc" } },
        { "blank merged", "W1ABC   599  OrtA", u' ', true, kein, "W1ABC 599 OrtA",
            { "W1ABC", "599", "OrtA" } },
        { "a broken bar as separator", QString::fromUtf8("\"a¦b\"¦c"), u'\u00A6', false, q, "a|b\u00A6c",
            { QString::fromUtf8("a¦b"), "c" } },
    };
    for (const NormalFall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString n = TextZeile::Normalisiere(f.zeile, f.trennz, f.zusammen, f.textzeichen);
        EXPECT_EQ(n, f.erwartet);
        EXPECT_EQ(TextZeile::Felder(n, f.trennz), f.felder);
    }
}

TEST(AssiTextZeile, GespeicherterTabIstCode9)
{
    // Codes 8 and 9 both mean tab; another separator such as ';' comes back unchanged.
    EXPECT_EQ(TextZeile::Trennzeichen(QChar(8)), QChar(9));
    EXPECT_EQ(TextZeile::Trennzeichen(QChar(9)), QChar(9));
    EXPECT_EQ(TextZeile::Trennzeichen(u';'), QChar(u';'));
    EXPECT_NE(TextZeile::TrennzErsatz(u';'), QChar(u';'));
}

TEST(AssiTextZeile, ZeilenendenUndKodierung)
{
    // The literal is split after the byte order mark because a hex escape takes in every hex digit
    // that follows, and the 'e' of "eins" is one.
    QByteArray b("\xEF\xBB\xBF"
                 "eins\r\nzwei\rdrei\n\nf\xC3\xBCnf\r\nsechs \xFC\nsieben");
    // A limit of -1 reads all lines. The 0xFC in the sixth line is no UTF-8, yet the fifth must
    // still be read as UTF-8, so one such line may not decide the encoding of the whole buffer.
    const QStringList z = TextZeile::Zeilen(b, -1);
    const QStringList erwartet { "eins", "zwei", "drei", "", QString::fromUtf8("fünf"),
        QString::fromUtf8("sechs ü"), "sieben" };
    EXPECT_EQ(z, erwartet);
    EXPECT_EQ(TextZeile::Zeilen(b, 3), erwartet.mid(0, 3));
    EXPECT_TRUE(TextZeile::Zeilen(QByteArray(), -1).isEmpty());
    // A line end closes its line and opens no further empty one.
    EXPECT_EQ(TextZeile::Zeilen("a\r\n", -1), QStringList { "a" });
    // CP1252 where the bytes are no UTF-8: 0x80 is the euro sign.
    EXPECT_EQ(TextZeile::Dekodiere("\x80 5"), QString::fromUtf8("€ 5"));
}

TEST(AssiTextZeile, LeseZeilenAusDatei)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pfad = dir.filePath("log.txt");
    QByteArray inhalt;
    for (int i = 1; i <= 50000; ++i)
        inhalt += "Zeile " + QByteArray::number(i) + "\r\n";
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
    f.close();

    QStringList z;
    ASSERT_TRUE(TextZeile::LeseZeilen(pfad, 100, z));
    ASSERT_EQ(z.size(), 100);
    EXPECT_EQ(z.front(), "Zeile 1");
    EXPECT_EQ(z.back(), "Zeile 100");
    ASSERT_TRUE(TextZeile::LeseZeilen(pfad, -1, z));
    EXPECT_EQ(z.size(), 50000);

    // z still holds 50000 lines here, so this also proves that a failed read empties the list.
    EXPECT_FALSE(TextZeile::LeseZeilen(dir.filePath("fehlt.txt"), 2, z));
    EXPECT_TRUE(z.isEmpty());
}

} // namespace
