// A logbook file put back over the log's file while the program is closed (a backup, another
// logbook's file), read in through the import's own path and opened again as at a start: the
// layout the file carries shows its QSOs; rows no layout fits are put aside in the file, and the
// user is told in German how to get them back.
#include "import/LeserTestUmgebung.h"
#include "logbook/AdifModi.h"
#include "logbook/GlobCNr.h"
#include "logbook/TLLogbuch.h"
#include "logbook/TdbProject.h"

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <sqlite3.h>

namespace {

class LogbuchDatei : public LeserTestUmgebung
{
protected:
    LogbuchDatei()
        : LeserTestUmgebung(QStringLiteral("Dateilog"), true)
    {
        EXPECT_TRUE(projekt->Add());
        nr = projekt->autore();
    }

    QString logDatei() const { return ordner.ordner("daten") + QStringLiteral("userlogbuch.db"); }

    // The logbook file as a backup takes it: copied while the program is closed, then started again.
    QByteArray sicherungNachNeustart()
    {
        QByteArray sicherung;
        neustartMit(nr, [&] {
            QFile d(logDatei());
            ASSERT_TRUE(d.open(QIODevice::ReadOnly));
            sicherung = d.readAll();
        });
        return sicherung;
    }

    // SQL run on the closed logbook file, as another program would.
    void sql(const char* text) const
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(logDatei()).constData(), &h), SQLITE_OK);
        char* fehler = nullptr;
        EXPECT_EQ(sqlite3_exec(h, text, nullptr, nullptr, &fehler), SQLITE_OK) << (fehler ? fehler : "");
        sqlite3_free(fehler);
        sqlite3_close(h);
    }

    // The rows of a table of the logbook file; -1 when it has none of that name.
    int zeilen(const char* tabelle) const
    {
        sqlite3* h = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(logDatei()).constData(), &h, SQLITE_OPEN_READONLY, nullptr)
            != SQLITE_OK) {
            sqlite3_close(h);
            return -1;
        }
        sqlite3_stmt* st = nullptr;
        int n = -1;
        if (sqlite3_prepare_v2(
                h, (QByteArray("SELECT COUNT(*) FROM \"") + tabelle + "\"").constData(), -1, &st, nullptr)
                == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(h);
        return n;
    }

    // Swaps the call and the mode column in the layout record the closed file holds for its log
    // table; the column names stay.
    void vertauscheRollen() const
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(logDatei()).constData(), &h), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(h, "SELECT layout FROM WJLBLAYOUT WHERE tabelle='WJLB'", -1, &st, nullptr),
            SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        ASSERT_EQ(sqlite3_column_bytes(st, 0), TLLogbuch::Groesse);
        TLLogbuch LL;
        LL.vonBytes(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 0)), TLLogbuch::Groesse));
        sqlite3_finalize(st);
        const int call = LL.zahl(TLLogbuch::F("RufZNr"));
        const int mode = LL.zahl(TLLogbuch::F("ModeNr"));
        ASSERT_GT(call, 0);
        ASSERT_GT(mode, 0);
        LL.setZahl(TLLogbuch::F("RufZNr"), mode);
        LL.setZahl(TLLogbuch::F("ModeNr"), call);
        ASSERT_EQ(
            sqlite3_prepare_v2(h, "UPDATE WJLBLAYOUT SET layout=?1 WHERE tabelle='WJLB'", -1, &st, nullptr),
            SQLITE_OK);
        sqlite3_bind_blob(st, 1, LL.roh(), TLLogbuch::Groesse, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(h);
    }

    // The notices the message service showed since the last look.
    QStringList hinweise()
    {
        QStringList r;
        for (const auto& m : ordner.dienst.shown)
            r << m.text;
        ordner.dienst.shown.clear();
        return r;
    }

    int32_t nr = 0;
};

const QByteArray kLogA = "Logbuch A <EOH>\n"
                         "<CALL:6>DL1ABC <QSO_DATE:8>20240102 <MODE:2>CW <NAME:4>Hans <EOR>\n"
                         "<CALL:5>G4XYZ <QSO_DATE:8>20240103 <MODE:3>SSB <NAME:3>Bob <EOR>\n"
                         "<CALL:4>K1AA <QSO_DATE:8>20240104 <MODE:2>CW <NAME:3>Ann <EOR>\n";
const QByteArray kLogB = "Logbuch B <EOH>\n"
                         "<QSO_DATE:8>20250315 <CALL:6>JA1XYZ <BAND:3>15m <GRIDSQUARE:4>PM95 <EOR>\n"
                         "<QSO_DATE:8>20250316 <CALL:5>VK2AA <BAND:3>20m <GRIDSQUARE:4>QF56 <EOR>\n";

} // namespace

// A's file put back after B was read: shown through the layout A's file carries, also when only
// the note of another import holds it, and after a further start from the project record alone.
// A file that holds no layout its table fits (a file of a version that kept none) keeps its rows
// aside in the file, says so once in the user's words, and starts an empty logbook.
TEST_F(LogbuchDatei, ZurueckgelegteDateiZeigtIhreQsos)
{
    struct Fall
    {
        const char* name;
        const char* sql; // done to the file put back
        bool gezeigt;
    };
    const Fall faelle[] = {
        { "with its own layout", "", true },
        { "with the note of another project's import",
            "INSERT INTO WJLBIMPORT (schluessel, layout) SELECT 'P:999', layout FROM WJLBLAYOUT;"
            "DROP TABLE WJLBLAYOUT;",
            true },
        { "without a layout", "DROP TABLE WJLBLAYOUT; DELETE FROM WJLBIMPORT;", false },
    };
    const std::vector<QString> callsA { "DL1ABC", "G4XYZ", "K1AA" };
    const std::vector<QString> callsB { "JA1XYZ", "VK2AA" };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfadA = schreibeDatei(QStringLiteral("A.adi"), kLogA);
        ASSERT_TRUE(importiere(pfadA, QStringLiteral("ADIF"))) << bericht.toStdString();
        const QByteArray sicherung = sicherungNachNeustart();
        ASSERT_EQ(calls(), callsA);
        ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("B.adi"), kLogB), QStringLiteral("ADIF")));
        ASSERT_EQ(calls(), callsB);
        hinweise();

        // The user copies A's file back while the program is closed.
        TdbProject* p = neustartMit(nr, [&] {
            QFile d(logDatei());
            ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
            d.write(sicherung);
            d.close();
            if (*f.sql)
                sql(f.sql);
        });
        ASSERT_NE(p, nullptr);
        const QStringList gesagt = hinweise();
        if (f.gezeigt) {
            EXPECT_EQ(calls(), callsA);
            EXPECT_EQ(feld(GlobCNr::Name), (std::vector<QString> { "Hans", "Bob", "Ann" }));
            EXPECT_EQ(
                feld(GlobCNr::Datum), (std::vector<QString> { "02.01.2024", "03.01.2024", "04.01.2024" }));
            EXPECT_EQ(aktuell()->getLLP()->ImportDatei(), pfadA);
            EXPECT_EQ(zeilen("WJLB_alt"), -1);
            EXPECT_TRUE(hinweise().isEmpty());
            EXPECT_TRUE(gesagt.isEmpty()) << gesagt.join(u'\n').toStdString();
            // The project record holds A's layout now: the next start needs nothing of the file.
            sql("DELETE FROM WJLBIMPORT; DROP TABLE IF EXISTS WJLBLAYOUT;");
            TdbProject gespeichert(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
            ASSERT_TRUE(gespeichert.FindeNr(nr));
            EXPECT_EQ(gespeichert.getLL_().ImportDatei(), pfadA);
            neustartMit(nr);
            EXPECT_EQ(calls(), callsA);
        } else {
            // Nothing of A through B's layout, A's rows kept aside, and the user told how to get
            // the QSOs back, without the database's words.
            EXPECT_TRUE(calls().empty());
            EXPECT_EQ(zeilen("WJLB_alt"), 3);
            EXPECT_EQ(zeilen("WJLB"), 0);
            const QStringList alle = gesagt + hinweise();
            ASSERT_EQ(alle.size(), 1) << alle.join(u'\n').toStdString();
            const QString& text = alle.front();
            for (const char* soll :
                { "3 QSOs", "userlogbuch.db", "nichts", "\"anderes Log öffnen\"", "erneut ein" })
                EXPECT_TRUE(text.contains(QString::fromUtf8(soll))) << soll << ": " << text.toStdString();
            for (const char* nicht : { "WJLB", "Tabelle", "Spaltenlayout" })
                EXPECT_FALSE(text.contains(QLatin1String(nicht))) << nicht << ": " << text.toStdString();
            // Said once: the next start finds the new empty table its own.
            neustartMit(nr);
            EXPECT_TRUE(calls().empty());
            EXPECT_TRUE(hinweise().isEmpty());
            EXPECT_EQ(zeilen("WJLB_alt2"), -1);
            EXPECT_EQ(zeilen("WJLB_alt"), 3);
            sql("DROP TABLE WJLB_alt;");
        }
        projekt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        ASSERT_TRUE(projekt->FindeNr(nr));
    }
}

// A's file put back with its layout record damaged: the names of its columns agree with the table,
// but the record names the mode column for the call and the call column for the mode. Read through
// it, every call would show as a mode. Such a record is not taken: a right layout the file holds
// besides (an import's note) shows the QSOs as they are; without one the rows stay aside in the
// file as for a file without a layout, and the user is told once.
TEST_F(LogbuchDatei, LayoutMitVertauschtenRollenWirdNichtGenommen)
{
    for (const bool mitNotiz : { true, false }) {
        SCOPED_TRACE(mitNotiz ? "with a right note" : "without another layout");
        ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("A.adi"), kLogA), QStringLiteral("ADIF")))
            << bericht.toStdString();
        const QByteArray sicherung = sicherungNachNeustart();
        ASSERT_EQ(calls(), (std::vector<QString> { "DL1ABC", "G4XYZ", "K1AA" }));
        ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("B.adi"), kLogB), QStringLiteral("ADIF")));
        hinweise();

        neustartMit(nr, [&] {
            QFile d(logDatei());
            ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
            d.write(sicherung);
            d.close();
            sql(mitNotiz ? "DELETE FROM WJLBIMPORT; INSERT INTO WJLBIMPORT (schluessel, layout) "
                           "SELECT 'P:999', layout FROM WJLBLAYOUT;"
                         : "DELETE FROM WJLBIMPORT;");
            vertauscheRollen();
        });
        const QStringList gesagt = hinweise();
        if (mitNotiz) {
            EXPECT_EQ(calls(), (std::vector<QString> { "DL1ABC", "G4XYZ", "K1AA" }));
            EXPECT_EQ(feld(GlobCNr::Mode), (std::vector<QString> { "CW", "SSB", "CW" }));
            EXPECT_EQ(zeilen("WJLB_alt"), -1);
            EXPECT_TRUE(gesagt.isEmpty()) << gesagt.join(u'\n').toStdString();
        } else {
            EXPECT_TRUE(calls().empty());
            EXPECT_EQ(zeilen("WJLB_alt"), 3);
            const QStringList alle = gesagt + hinweise();
            ASSERT_EQ(alle.size(), 1) << alle.join(u'\n').toStdString();
            EXPECT_TRUE(alle.front().contains(QStringLiteral("3 QSOs"))) << alle.front().toStdString();
            sql("DROP TABLE WJLB_alt;");
        }
        projekt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        ASSERT_TRUE(projekt->FindeNr(nr));
    }
}

// A logbook file whose mode column holds the modes and submodes of the ADIF list, many of which look
// like calls (JT6M, PSK2K, FST4W, PSK63F) and a tone-spacing submode beside them (Q65A), put back
// as the user does: its own layout shows its QSOs, nothing is put aside and nothing said. Every
// name of the list the program holds, in files of as many QSOs as the check looks at.
TEST_F(LogbuchDatei, ModiDerAdifListeSindKeineRufzeichen)
{
    std::vector<QString> modi = AdifModi::alleNamen();
    modi.push_back(QStringLiteral("Q65A"));
    constexpr size_t proDatei = 25;
    for (size_t von = 0; von < modi.size(); von += proDatei) {
        const size_t bis = std::min(modi.size(), von + proDatei);
        SCOPED_TRACE(modi[von].toStdString() + " ... " + modi[bis - 1].toStdString());
        QByteArray adif = "Modi <EOH>\n";
        std::vector<QString> erwartet;
        for (size_t i = von; i < bis; ++i) {
            const QByteArray call = "DL" + QByteArray::number(int(i % 10)) + char('A' + int(i / 10 % 26))
                + char('A' + int(i % 26)) + "X";
            const QByteArray mode = modi[i].toLatin1();
            adif += "<CALL:" + QByteArray::number(call.size()) + ">" + call
                + " <QSO_DATE:8>20240102 <MODE:" + QByteArray::number(mode.size()) + ">" + mode + " <EOR>\n";
            erwartet.push_back(QString::fromLatin1(call));
        }
        ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("M.adi"), adif), QStringLiteral("ADIF")))
            << bericht.toStdString();
        const QByteArray sicherung = sicherungNachNeustart();
        ASSERT_EQ(calls(), erwartet);
        ASSERT_TRUE(importiere(schreibeDatei(QStringLiteral("B.adi"), kLogB), QStringLiteral("ADIF")));
        hinweise();
        neustartMit(nr, [&] {
            QFile d(logDatei());
            ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
            d.write(sicherung);
        });
        const QStringList gesagt = hinweise();
        EXPECT_EQ(calls(), erwartet);
        EXPECT_EQ(zeilen("WJLB_alt"), -1);
        EXPECT_TRUE(gesagt.isEmpty()) << gesagt.join(u'\n').toStdString();
        if (zeilen("WJLB_alt") >= 0) {
            sql("DROP TABLE WJLB_alt;");
        }
        projekt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        ASSERT_TRUE(projekt->FindeNr(nr));
    }
}
