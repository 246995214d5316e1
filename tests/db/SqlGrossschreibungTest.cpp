// The connection's own upper-case function: case-free comparisons beyond ASCII, which SQLite's
// upper() and LIKE do not give.
#include "db/TSqlConnection.h"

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

} // namespace
