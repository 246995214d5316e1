// A logbook project with its statistics table for the statistics tests: the QSO store's test
// project (number 7) with a statistics folder, the confirmation letters "JjYyV", and helpers to
// read every statistics row back with plain SQL over the table's own connection.
#pragma once

#include "db/SqlText.h"
#include "db/TSqlConnection.h"
#include "db/TdbTreiber.h"
#include "logbook/QsoTestLog.h"
#include "stats/TToDatStatistik.h"
#include "stats/TdbStatistik.h"

#include <QDir>
#include <map>
#include <sqlite3.h>

class StatistikTestLog : public QsoTestLog
{
public:
    explicit StatistikTestLog(const QString& programm = QStringLiteral("DRASKEL3"))
        : QsoTestLog(QStringLiteral("testlog"), programm)
    {
        QDir(dir.path()).mkdir(QStringLiteral("statistik"));
        ToSetupDirs d = *ToSetups.getDirs();
        d.setDirStatistik(ordner("statistik"));
        ToSetups.setDirs(d);
        ToSetups.getQSL()->setBestaetigtZeichen(QStringLiteral("JjYyV"));
        ToSetups.getWeitere()->setDOK(QStringLiteral("DOK"));
        projekt->neuRecProject().setautore(7);
    }
    ~StatistikTestLog()
    {
        ToSetups.setQSL(altQSL);
        ToSetups.setWeitere(altWeitere);
        ToDatStatistik.Zuruecksetzen();
    }

    std::unique_ptr<TdbStatistik> statistik()
    {
        return std::make_unique<TdbStatistik>(eStatistikDK, projekt.get(), eDBFlushNein, eTreiberSQLite);
    }

    // Every row: key (kind, qualifier, name, mode code, band code, mode flag, mode or code) to
    // its counters and letters.
    using Zeilen = std::map<QString, QString>;
    static Zeilen zeilen(TdbStatistik& st, bool mitLetters = true)
    {
        Zeilen r;
        TdbTreiber* t = st.getDB();
        if (!t || !t->SqLiteTreiber)
            return r;
        TSqlConnection& c = *t->SqLiteTreiber->getConnection();
        QString fehler;
        sqlite3_stmt* s
            = c.prepare(QStringLiteral("SELECT STyp,DXCC,SName,Modecode,Bandcode,amcs,ModecodeModeS,"
                                       "ModeS,worked,confirmed,EUWorked,EUconfirm,confirms FROM ")
                    + SqlText::ident(t->SqLiteTreiber->getTabelleName()),
                &fehler);
        if (!s)
            return r;
        auto text = [&](int i) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
        };
        while (sqlite3_step(s) == SQLITE_ROW) {
            QStringList k, v;
            for (int i = 0; i < 8; ++i)
                k << text(i);
            for (int i = 8; i < (mitLetters ? 13 : 12); ++i)
                v << text(i);
            const QString key = k.join(u'|');
            // Two rows with one key would hide a fault of the look-up.
            if (r.count(key))
                v << QStringLiteral("DOPPELT");
            r[key] += v.join(u'/');
        }
        sqlite3_reset(s);
        return r;
    }

private:
    ToSetupQSL altQSL = *ToSetups.getQSL();
    ToSetupWeitere altWeitere = *ToSetups.getWeitere();
};
