// The surroundings of the reference table tests: data and logbook folder in a temporary folder,
// the databases started, what the table layer shows and traces recorded, and a legacy ISAM
// file written as earlier versions left it.
#pragma once

#include "base/RecordingHooks.h"
#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqlConnection.h"
#include "isam/IsamEngine.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <sqlite3.h>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// Records the trace lines and, for every row written, whether the data group's connection was
// inside a transaction at that moment.
class SchreibMonitor : public RecordingTraceMonitor
{
public:
    std::shared_ptr<TSqlConnection> daten;
    std::vector<bool> schreibenInTransaktion;
    void prot(const QString& text) override
    {
        static const QRegularExpression schreiben(QStringLiteral("\\b(add|change) (std|fast)"));
        if (daten && schreiben.match(text).hasMatch())
            schreibenInTransaktion.push_back(daten->inTransaction());
        RecordingTraceMonitor::prot(text);
    }
};

class RefdataTest : public ::testing::Test
{
protected:
    RecordingMessageService dienst;
    SchreibMonitor monitor;
    BaseHooks::ScopedMessageService dienstHook { &dienst };
    BaseHooks::ScopedTraceMonitor monitorHook { &monitor };
    QTemporaryDir dir;
    QString daten, logbuch;
    ToSetupDirs alteOrdner = *ToSetups.getDirs();

    RefdataTest()
    {
        ToSQLiteDriverListe().SchliesseConnections(false);
        daten = dir.path() + QStringLiteral("/daten/");
        logbuch = dir.path() + QStringLiteral("/logbuch/");
        QDir().mkpath(daten);
        QDir().mkpath(logbuch);
        ToSetups.getDirs()->setDirDaten(daten);
        ToSetups.getDirs()->setDirLogbuch(logbuch);
        EXPECT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
    }
    ~RefdataTest() override
    {
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
        ToSetups.setDirs(alteOrdner);
    }
    // The errors the table layer showed, joined for a failure message.
    std::string fehler() const
    {
        QStringList f;
        for (const auto& m : dienst.shown)
            if (m.kind == QLatin1String("Fehler"))
                f << m.text;
        return f.join(u'\n').toStdString();
    }
    bool liegt(const QString& pfad) const { return QFile::exists(pfad); }
    static std::shared_ptr<TSqlConnection> datenVerbindung()
    {
        return ToSQLiteDriverListe().InitConnection(
            eTreiberTabDaten, ToSetups.DirDaten() + QStringLiteral("x"));
    }
    // Rows written on the data group's connection since it opened.
    static qint64 aenderungenDaten()
    {
        auto c = datenVerbindung();
        return c ? c->aenderungen() : -1;
    }
    // One text per row of a table of the data group, in row order: the query's columns joined.
    static QStringList zeilen(const QString& sql)
    {
        QStringList r;
        auto c = datenVerbindung();
        QString fehler;
        sqlite3_stmt* st = c ? c->prepare(sql, &fehler) : nullptr;
        EXPECT_TRUE(st) << fehler.toStdString();
        if (!st)
            return r;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList spalten;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                spalten << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            r << spalten.join(u'|');
        }
        sqlite3_reset(st);
        return r;
    }
};

// A legacy table with only its data file: the program rebuilds the index with the table's own
// key builder when it converts the file.
inline void schreibeAlteTabelle(const QString& ordner, const QString& name, int recLen,
    const std::vector<IsamKeyDef>& keys, const std::vector<QByteArray>& saetze)
{
    IsamEngine& e = isamEngine();
    const std::string pfad = (ordner + name).toStdString();
    ASSERT_TRUE(e.IsamCreateFileBlock(pfad, int32_t(recLen), int(keys.size()), keys));
    IsamFileBlock* fb = nullptr;
    ASSERT_TRUE(e.IsamOpenFileBlock(fb, pfad, false));
    for (QByteArray s : saetze) {
        ASSERT_EQ(s.size(), recLen);
        int32_t ref = 0;
        ASSERT_TRUE(e.IsamAddRec(fb, ref, s.data()));
    }
    ASSERT_TRUE(e.IsamCloseFileBlock(fb));
    QFile::remove(ordner + name + QStringLiteral(".IX"));
}
