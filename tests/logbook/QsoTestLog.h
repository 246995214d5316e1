// A kind-9 logbook project for the QSO store tests: a project record held in memory (never
// stored), its log file in the temporary logbook folder, the default field table, and helpers
// to add QSOs field by field and to look at the stored rows with plain SQL.
#pragma once

#include "ProjektTestOrdner.h"
#include "logbook/GlobCNr.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"

#include <QString>
#include <memory>
#include <sqlite3.h>
#include <utility>
#include <vector>

class QsoTestLog : public ProjektTestOrdner
{
public:
    explicit QsoTestLog(const QString& logName = QStringLiteral("testlog"),
        const QString& programm = QStringLiteral("DRASKEL3"))
    {
        projekt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        projekt->Clear();
        projekt->setName(QStringLiteral("Testlog"));
        TLLogbuch LL = projekt->getLL_();
        LL.setDateiTyp(enumDateiTyp::SQLite);
        LL.setImportDatei(ordner("logbuch") + logName + QStringLiteral(".db"));
        LL.setLogbuchprogramm(programm);
        projekt->setLL(LL);
    }

    std::unique_ptr<TdbQSO> log(enumLbWas rolle = eLbLog)
    {
        return std::make_unique<TdbQSO>(projekt.get(), rolle, eDBFlushNein, QString(), eTreiberSQLite, true);
    }

    // Adds one QSO: pairs of GlobCNr and text, written with LbSet.
    static bool neu(TdbQSO& q, const std::vector<std::pair<int, QString>>& felder)
    {
        q.Clear();
        for (const auto& [g, s] : felder)
            q.LbSet(g, s);
        return q.Add(eDBAddStd, false);
    }

    QString logDatei() const { return ordner("logbuch") + QStringLiteral("userlogbuch.db"); }

    // One column of every row of a table of the log file, in row order.
    std::vector<QString> spalte(const QString& tabelle, const QString& name) const
    {
        std::vector<QString> r;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(logDatei().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr)
            != SQLITE_OK) {
            sqlite3_close(db);
            return r;
        }
        const QString sql = QStringLiteral("SELECT \"") + name + QStringLiteral("\" FROM \"")
            + QString(tabelle).replace(u'"', QStringLiteral("\"\"")) + QStringLiteral("\" ORDER BY hrowID");
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                r.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return r;
    }

    std::unique_ptr<TdbProject> projekt;
};
