// The connection's own upper-case function: case-free comparisons beyond ASCII, which SQLite's
// upper() and LIKE do not give.
#include "db/TSqlConnection.h"

#include "base/ToStrings.h"
#include "db/SqlText.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

QString eins(TSqlConnection& c, const QString& sql)
{
    QString fehler;
    sqlite3_stmt* st = c.prepare(sql, &fehler);
    EXPECT_NE(st, nullptr) << fehler.toStdString();
    if (!st || sqlite3_step(st) != SQLITE_ROW)
        return QStringLiteral("<keine Zeile>");
    if (sqlite3_column_type(st, 0) == SQLITE_NULL)
        return QStringLiteral("<NULL>");
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
}

TEST(SqlGrossschreibung, FaltetUmlauteUndLaesstNullStehen)
{
    TSqlConnection c(QStringLiteral(":memory:"), false);
    QString fehler;
    ASSERT_TRUE(c.open(&fehler)) << fehler.toStdString();
    EXPECT_EQ(eins(c, QStringLiteral("select mvgross('münchen côte')")), QStringLiteral("MÜNCHEN CÔTE"));
    EXPECT_EQ(eins(c, QStringLiteral("select mvgross(null)")), QStringLiteral("<NULL>"));
    EXPECT_EQ(eins(c, QStringLiteral("select mvgross('')")), QString());
    // Built-in LIKE alone misses the umlaut; through the function both sides meet.
    EXPECT_EQ(eins(c, QStringLiteral("select 'München' like '%MÜ%'")), QStringLiteral("0"));
    EXPECT_EQ(eins(c, QStringLiteral("select mvgross('München') like mvgross('%mü%')")), QStringLiteral("1"));
}

// The function folds as the program folds a text itself, so a condition in SQL and the same
// test on one record agree on every letter of the code page; no letter changes the length.
TEST(SqlGrossschreibung, FaltetJedenBuchstabenDerCodeseiteWieDasProgramm)
{
    TSqlConnection c(QStringLiteral(":memory:"), false);
    QString fehler;
    ASSERT_TRUE(c.open(&fehler)) << fehler.toStdString();
    QString alle;
    for (int b = 0x20; b <= 0xFF; ++b)
        alle += QChar(Cp1252::toUnicode(uchar(b)));
    for (const QString& t :
        { alle, QStringLiteral("straße"), QStringLiteral("µ€ÿ"), QStringLiteral("Müller") }) {
        SCOPED_TRACE(t.toStdString());
        const QString g = eins(c, QStringLiteral("select mvgross(") + SqlText::literal(t) + u')');
        EXPECT_EQ(g, ToStrings.AnsiUpperCase(t));
        EXPECT_EQ(g.size(), t.size());
    }
    EXPECT_EQ(eins(c, QStringLiteral("select mvgross('straße')")), QStringLiteral("STRAßE"));
    EXPECT_EQ(eins(c, QStringLiteral("select mvgross('ÿ')")), QStringLiteral("Ÿ"));
}

// Plain ASCII texts take a shorter way through the function: they fold exactly as the program
// folds them, and numbers and blobs are read as their text.
TEST(SqlGrossschreibung, AsciiTexteFaltenWieDasProgramm)
{
    TSqlConnection c(QStringLiteral(":memory:"), false);
    QString fehler;
    ASSERT_TRUE(c.open(&fehler)) << fehler.toStdString();
    QString ascii;
    for (int b = 1; b < 0x80; ++b)
        ascii += QChar(b);
    struct Fall
    {
        QString ausdruck, erwartet;
    };
    const Fall faelle[] = {
        { SqlText::literal(ascii), ToStrings.AnsiUpperCase(ascii) },
        { QStringLiteral("'jyle'"), QStringLiteral("JYLE") },
        { QStringLiteral("'JyLe'"), QStringLiteral("JYLE") },
        { QStringLiteral("' j '"), QStringLiteral(" J ") },
        { QStringLiteral("'az@[`{'"), QStringLiteral("AZ@[`{") },
        { QStringLiteral("'dl1abc/p'"), QStringLiteral("DL1ABC/P") },
        { QStringLiteral("12"), QStringLiteral("12") },
        { QStringLiteral("1.5"), QStringLiteral("1.5") },
        { QStringLiteral("x'6a79'"), QStringLiteral("JY") },
        // One letter beyond ASCII sends the whole text the long way.
        { QStringLiteral("'abc ä'"), QStringLiteral("ABC Ä") },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ausdruck.toStdString());
        EXPECT_EQ(eins(c, QStringLiteral("select mvgross(") + f.ausdruck + u')'), f.erwartet);
    }
    // The result is text of the same length, also where the argument was a number.
    EXPECT_EQ(eins(c, QStringLiteral("select typeof(mvgross(12)) || length(mvgross('ab c'))")),
        QStringLiteral("text4"));
}

} // namespace
