// The text-file preview grid on small fixture files: loading, delimited alignment, column mode.
#include "import/TPzTextFileViewer.h"

#include <QFile>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ViewerVorschau : public ::testing::Test
{
protected:
    QString datei(const QByteArray& inhalt, const QString& name = QStringLiteral("vorschau.txt"))
    {
        const QString pfad = m_dir.filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
        return pfad;
    }
    // The viewer in delimited mode over the file, rebuilt.
    QStringList getrennt(const QByteArray& inhalt, QChar trennz, bool zusammen, QChar textzeichen)
    {
        TPzTextFileViewer v;
        v.setFilename(datei(inhalt));
        v.pzTrennz = trennz;
        v.pzTrennzZusammen = zusammen;
        v.pzTextZeichen = textzeichen;
        v.pzTrennzMode = 1;
        v.NeuAufbau();
        QStringList reihen;
        for (int r = 0; r < v.Zeilen().size(); ++r)
            reihen << v.ZeilenText(r);
        return reihen;
    }

    QTemporaryDir m_dir;
};

TEST_F(ViewerVorschau, LaedtDieErsten100Zeilen)
{
    QByteArray inhalt;
    for (int i = 1; i <= 250; ++i)
        inhalt += "Zeile " + QByteArray::number(i) + "\n";
    TPzTextFileViewer v;
    EXPECT_EQ(v.rowCount(), 100);
    EXPECT_EQ(v.columnCount(), 1);
    EXPECT_EQ(v.columnWidth(0), 10000);
    EXPECT_FALSE(v.IsOpen());

    const QString pfad = datei(inhalt);
    v.setFilename(pfad);
    EXPECT_TRUE(v.IsOpen());
    EXPECT_EQ(v.Zeilen().size(), 100);
    EXPECT_EQ(v.ZeilenText(0), "Zeile 1");
    EXPECT_EQ(v.ZeilenText(99), "Zeile 100");

    // The same name or an empty one changes nothing, even when the file changed meanwhile.
    datei("anders\n");
    v.setFilename(pfad);
    v.setFilename(QString());
    EXPECT_EQ(v.ZeilenText(0), "Zeile 1");
    EXPECT_EQ(v.filename(), pfad);

    v.setIsOpen(false);
    EXPECT_FALSE(v.IsOpen());
    EXPECT_TRUE(v.ZeilenText(0).isEmpty());
    v.setIsOpen(true);
    EXPECT_EQ(v.ZeilenText(0), "anders");
    EXPECT_TRUE(v.ZeilenText(1).isEmpty());
}

TEST_F(ViewerVorschau, LeereZeileBleibtEinLeerzeichen)
{
    TPzTextFileViewer v;
    v.setFilename(datei("a\n\nb\n"));
    EXPECT_EQ(v.ZeilenText(1), " ");
    EXPECT_EQ(v.ZeilenText(2), "b");
}

struct AusrichtFall
{
    const char* name;
    QByteArray inhalt;
    QChar trennz;
    bool zusammen;
    QChar textzeichen;
    QStringList erwartet;
};

TEST_F(ViewerVorschau, RichtetGetrennteSpaltenAus)
{
    const QChar q(u'"');
    const QChar kein;
    const AusrichtFall faelle[] = {
        { "first marks at position 6, the following ones aligned in turn",
            "W1ABC;12.12.97;OrtA;599;59\nK2AB;12.12.97;OrtschaftB;5\n", u';', false, kein,
            { "W1ABC|12.12.97|OrtA      |599|59", "K2AB |12.12.97|OrtschaftB|5" } },
        { "merge off: two marks around an empty column", "a;;b\nccc;d;e\n", u';', false, kein,
            { "a  | |b", "ccc|d|e" } },
        { "merge on: one mark", "a;;b\nccc;d;e\n", u';', true, kein, { "a  |b", "ccc|d|e" } },
        { "every qualifier disappears, also inside a value", "\"ab\";x\"y\n", u';', false, q, { "ab|xy" } },
        { "a qualified value holding the separator stays one column", "\"Ort; Land\";599\nA;1\n", u';', false,
            q, { "Ort; Land|599", "A        |1" } },
        { "an ÿ of the text stays",
            "\xC3\xBF"
            "a;b\nccc;d\n",
            u';', false, kein, { QString::fromUtf8("ÿa |b"), "ccc|d" } },
        { "a | separator ends the rebuild", "a|bb|c\naaa|b|c\n", u'|', false, kein,
            { "a  |bb|c", "aaa|b |c" } },
        { "rows with fewer columns keep their rest", "a;b;c\nxxxx\n", u';', false, kein,
            { "a|b|c", "xxxx" } },
        { "tab", "a\tb\nccc\td\n", u'\t', false, kein, { "a  |b", "ccc|d" } },
    };
    for (const AusrichtFall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(getrennt(f.inhalt, f.trennz, f.zusammen, f.textzeichen), f.erwartet);
    }
}

TEST_F(ViewerVorschau, NeuAufbauIstWiederholbar)
{
    TPzTextFileViewer v;
    v.setFilename(datei("a;b\nccc;d\n"));
    v.pzTrennzMode = 1;
    v.NeuAufbau();
    v.NeuAufbau();
    EXPECT_EQ(v.ZeilenText(0), "a  |b");
    // Raw mode only repaints.
    TPzTextFileViewer roh;
    roh.setFilename(datei("a;b\n", "roh.txt"));
    roh.NeuAufbau();
    EXPECT_EQ(roh.ZeilenText(0), "a;b");
}

TEST_F(ViewerVorschau, SpaltenmodusMitUmbruechen)
{
    TPzTextFileViewer v;
    v.setFilename(datei("W1ABC   12.12.97 OrtB       599\nK2AB    12.12.97 OrtschaftB 599\nDL1A\n"));
    v.pzTrennzMode = 2;
    v.pzTrenner[1] = 6;
    v.pzTrenner[2] = 14;
    v.SetColMode();
    const int n = 31;
    ASSERT_EQ(v.columnCount(), n + 1);
    EXPECT_EQ(v.ZeilenText(0), "W1ABC   12.12.97 OrtB       599");
    const auto zelle = [&](int r, int c) { return v.item(r, c) ? v.item(r, c)->text() : QString(); };
    EXPECT_EQ(zelle(0, 1), "W");
    EXPECT_EQ(zelle(0, 5), "C");
    EXPECT_EQ(zelle(0, 6), "| ");
    EXPECT_EQ(zelle(0, 14), "|.");
    EXPECT_EQ(zelle(1, 31), "9");
    // A row shorter than a break still shows the line there, and its cells behind its end are empty.
    EXPECT_EQ(zelle(2, 4), "A");
    EXPECT_EQ(zelle(2, 5), "");
    EXPECT_EQ(zelle(2, 14), "|");
    EXPECT_EQ(zelle(50, 6), "|");

    const QFontMetrics fm(v.font());
    const int w = fm.horizontalAdvance(u'W') + 1;
    EXPECT_EQ(v.columnWidth(1), w);
    EXPECT_EQ(v.columnWidth(6), w + fm.horizontalAdvance(u'|'));
    EXPECT_EQ(v.columnWidth(n), w);

    // Removing a break and switching again takes the line away.
    v.pzTrenner[2] = 0;
    v.SetColMode();
    EXPECT_EQ(zelle(0, 14), ".");
    EXPECT_EQ(zelle(2, 14), "");
    EXPECT_EQ(v.columnWidth(14), w);
}

TEST_F(ViewerVorschau, MeldetDieZelleUnterDerMaus)
{
    TPzTextFileViewer v;
    v.resize(400, 300);
    v.setFilename(datei("ABCDEFGH\n"));
    v.pzTrennzMode = 2;
    v.SetColMode();
    v.ScrolleZuSpalte1();
    v.show();
    QSignalSpy spy(&v, &TPzTextFileViewer::MausGedrueckt);
    const int x = v.columnViewportPosition(3) + v.columnWidth(3) / 2;
    QTest::mouseClick(v.viewport(), Qt::RightButton, {}, QPoint(x, 5));
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 3);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 0);
    EXPECT_EQ(spy.at(0).at(2).value<Qt::MouseButton>(), Qt::RightButton);
    // Character column 1 stands at the left edge; column 0 keeps the line out of view.
    EXPECT_EQ(v.columnAt(1), 1);
    EXPECT_EQ(v.ZeilenText(0), "ABCDEFGH");
    // Back in a line mode column 0 shows again.
    v.pzTrennzMode = 1;
    v.NeuAufbau();
    EXPECT_FALSE(v.isColumnHidden(0));
}

} // namespace
