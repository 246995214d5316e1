// A list table for the browse tests: the test record of the table layer (call and number, keys
// row id, call, call and number) filled with many rows at once, and the order SQLite itself
// gives the same rows, to hold the windowed reading against.
#pragma once

#include "db/TestTabelle.h"

#include "db/TSqlConnection.h"

#include <QRandomGenerator>
#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

// Calls that repeat (so equal keys must keep one order), in mixed case and with an umlaut.
inline QString browTestCall(QRandomGenerator& r)
{
    static const char* const praefixe[] = { "DL", "dk", "OE", "HB9", "G", "K", "Mü", "VK", "ZL", "JA" };
    return QString::fromUtf8(praefixe[r.bounded(10)]) + QString::number(r.bounded(10))
        + QChar(u'A' + char16_t(r.bounded(26))) + QChar(u'A' + char16_t(r.bounded(3)));
}

// Fills the table with n rows in one transaction; the same seed gives the same rows.
inline void fuelleBrowTabelle(TSqlConnection& c, const QString& tabelle, int n, quint32 seed = 4711)
{
    QRandomGenerator r(seed);
    QString f;
    ASSERT_TRUE(c.begin(&f)) << f.toStdString();
    sqlite3_stmt* st = c.prepare(
        QStringLiteral("INSERT INTO ") + tabelle + QStringLiteral(" (Call, Nr) VALUES (?, ?)"), &f);
    ASSERT_NE(st, nullptr) << f.toStdString();
    for (int i = 0; i < n; ++i) {
        TSqlConnection::bindText(st, 1, browTestCall(r));
        sqlite3_bind_int(st, 2, int(r.bounded(500)));
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    ASSERT_TRUE(c.commit(&f)) << f.toStdString();
}

// Row ids in the order of a plain ORDER BY over the whole result.
inline std::vector<qint64> browReihenfolge(TSqlConnection& c, const QString& sql)
{
    std::vector<qint64> ids;
    QString f;
    sqlite3_stmt* st = c.prepare(sql, &f);
    EXPECT_NE(st, nullptr) << f.toStdString();
    if (!st)
        return ids;
    while (sqlite3_step(st) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int64(st, 0));
    sqlite3_reset(st);
    return ids;
}
