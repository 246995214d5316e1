// The map's logbook file put back from a backup while the program is closed, then the program
// started as a user starts it: its statistics show the logbook the file holds, through the
// layout the file carries, on a writable data folder and on one that has turned read-only; and a
// dBASE logbook with a BAND column lists its bands.
#include "ProgrammKind.h"
#include "ProgrammLaufTest.h"
#include "StatistikGezeigt.h"
#include "base/BaseHooks.h"
#include "base/TSchreibschutz.h"
#include "common/NurLesenOrdner.h"
#include "import/DbaseDatei.h"
#include "import/TLogImportFeldzuordnungKomplettCtrl.h"
#include "ui/MeldungWinRecs.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace statistikgezeigt;

class LogbuchDateiZurueck : public ProgrammLaufTest
{
protected:
    // The lower layers' notices reach the message service, as in the program.
    BaseHooks::ScopedMessageService meldungen { &ToMessages::instance() };

    void TearDown() override
    {
        TSchreibschutz::Setze(false);
        ProgrammLaufTest::TearDown();
    }

    QString logDatei() const { return datenDir.path() + QStringLiteral("/userlogbuch.db"); }
    QByteArray liesLog() const
    {
        QFile f(logDatei());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    void legeZurueck(const QByteArray& sicherung) const
    {
        QFile f(logDatei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(sicherung);
    }
    QString schreibe(const char* name, const QByteArray& inhalt) const
    {
        const QString pfad = datenDir.path() + u'/' + QLatin1String(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }
    // Every file below the data folder with a hash of its bytes.
    std::map<QString, QByteArray> stand() const
    {
        std::map<QString, QByteArray> r;
        QDirIterator it(datenDir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pfad = it.next();
            QFile f(pfad);
            r[pfad] = f.open(QIODevice::ReadOnly)
                ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                : QByteArray("nicht lesbar");
        }
        return r;
    }
    static void warte(THauptwinDienste& dienste)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return dienste.LabelProjekt() != nullptr; }, 20000));
        QTest::qWait(300);
    }
    // A start that only looks: the statistics of the map's logbook.
    Gezeigt zeige()
    {
        Gezeigt g;
        lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
            w.show();
            warte(dienste);
            Tmv4containerform* form = dienste.Kartenfenster();
            ASSERT_NE(form, nullptr);
            g = zeigeStatistik(*form);
        });
        return g;
    }
    // A start that reads a logbook file into the map's logbook.
    void lies(const QString& pfad, const QString& programm = QStringLiteral("ADIF"))
    {
        lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
            w.show();
            warte(dienste);
            ProgrammKind::waehleLog(w, pfad, programm);
        });
    }
    static QString alle()
    {
        QString s;
        for (const auto& a : ToMessages::instance().testAnzeigen)
            s += a.ueberschrift + QStringLiteral(": ") + a.text + u'\n';
        return s;
    }
};

const QByteArray kLogA = "Logbuch A <EOH>\n"
                         "<CALL:6>DL1ABC <QSO_DATE:8>20230102 <TIME_ON:4>1200 <BAND:3>20m <MODE:2>CW <EOR>\n"
                         "<CALL:5>G4XYZ <QSO_DATE:8>20230103 <TIME_ON:4>1300 <BAND:3>40m <MODE:2>CW <EOR>\n"
                         "<CALL:4>K1AA <QSO_DATE:8>20230104 <TIME_ON:4>1400 <BAND:3>20m <MODE:4>RTTY <EOR>\n";
// Its fields stand elsewhere: through A's layout its calls would be dates.
const QByteArray kLogB = "Logbuch B <EOH>\n"
                         "<QSO_DATE:8>20240315 <CALL:5>K1ABC <MODE:3>SSB <NAME:4>Hans <BAND:3>15m <EOR>\n"
                         "<QSO_DATE:8>20240316 <CALL:6>JA1XYZ <MODE:3>FT8 <NAME:4>Yuki <BAND:2>6m <EOR>\n";

const Gezeigt kA { { "20m", "40m" }, { "CW", "RTTY" }, { "DL1ABC", "G4XYZ", "K1AA" } };
const Gezeigt kB { { "15m", "6m" }, { "FT8", "SSB" }, { "JA1XYZ", "K1ABC" } };

void erwarte(const Gezeigt& ist, const Gezeigt& soll)
{
    EXPECT_EQ(ist.baender, soll.baender);
    EXPECT_EQ(ist.modes, soll.modes);
    EXPECT_EQ(ist.calls, soll.calls);
}

} // namespace

// A backup of logbook A copied over the logbook file after B was read: the next start shows A
// through the layout A's file carries, nothing is put aside and nothing is said; the start after
// shows A from the project alone. The same backup put back while the data folder has turned
// read-only shows A as well and changes no file.
TEST_F(LogbuchDateiZurueck, DieZurueckgelegteSicherungZeigtIhrLogbuch)
{
    auto& anzeigen = ToMessages::instance().testAnzeigen;
    const QString pfadA = schreibe("A.adi", kLogA);
    const QString pfadB = schreibe("B.adi", kLogB);
    lies(pfadA);
    erwarte(zeige(), kA);
    const QByteArray sicherung = liesLog();
    lies(pfadB);
    erwarte(zeige(), kB);

    legeZurueck(sicherung);
    anzeigen.clear();
    erwarte(zeige(), kA);
    EXPECT_FALSE(alle().contains(QStringLiteral("Spalten"))) << alle().toStdString();
    EXPECT_FALSE(alle().contains(QStringLiteral("WJLB"))) << alle().toStdString();
    erwarte(zeige(), kA);

    // Put back while the folder cannot be written.
    lies(pfadB);
    erwarte(zeige(), kB);
    legeZurueck(sicherung);
    const auto vorher = stand();
    {
        NurLesenOrdner ordner(datenDir.path(), NurLesenOrdner::Art::Datentraeger, true);
        NurLesenOrdner::nurLesen = true;
        BaseHooks::ScopedSeam<&TSchreibschutz::Pruefung> nichtBeschreibbar(
            [](const QString&) { return false; });
        anzeigen.clear();
        erwarte(zeige(), kA);
        EXPECT_FALSE(alle().contains(QStringLiteral("erst wieder angezeigt"))) << alle().toStdString();
    }
    EXPECT_EQ(stand(), vorher);
    // Writable again: A, now from the project record.
    TSchreibschutz::Setze(false);
    erwarte(zeige(), kA);
}

// A logbook file that carries no layout its table fits (one of a version that kept none): its
// rows stay in the file, the start says once, in the user's words, how to get the QSOs back,
// and the statistics show an empty logbook rather than A's fields in B's columns.
TEST_F(LogbuchDateiZurueck, EineDateiOhneLayoutSagtWieDieQsosZurueckkommen)
{
    auto& anzeigen = ToMessages::instance().testAnzeigen;
    const QString pfadA = schreibe("A.adi", kLogA);
    lies(pfadA);
    QByteArray sicherung = liesLog();
    lies(schreibe("B.adi", kLogB));
    legeZurueck(sicherung);
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(logDatei()).constData(), &h), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h, "DROP TABLE WJLBLAYOUT; DELETE FROM WJLBIMPORT;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(h);
    anzeigen.clear();
    erwarte(zeige(), Gezeigt {});
    QStringList gesagt;
    for (const auto& a : anzeigen)
        if (a.text.contains(QStringLiteral("QSOs")))
            gesagt << a.text;
    ASSERT_EQ(gesagt.size(), 1) << alle().toStdString();
    EXPECT_TRUE(gesagt.front().contains(QStringLiteral("3 QSOs"))) << gesagt.front().toStdString();
    EXPECT_TRUE(gesagt.front().contains(QStringLiteral("\"anderes Log öffnen\"")))
        << gesagt.front().toStdString();
    EXPECT_FALSE(gesagt.front().contains(QStringLiteral("WJLB"))) << gesagt.front().toStdString();
    // Read in again as the notice says, the QSOs are back.
    lies(pfadA);
    erwarte(zeige(), kA);
}

// A dBASE logbook with a column BAND read through "anderes Log öffnen": the statistics list its
// bands as the file writes them, one entry for "20M" and "20m".
TEST_F(LogbuchDateiZurueck, DbaseBandspalteFuelltDieBandliste)
{
    const std::vector<std::pair<QByteArray, int>> spalten { { "CALL", 8 }, { "DATUM", 10 }, { "BAND", 4 },
        { "MODE", 4 } };
    const std::vector<QByteArrayList> saetze { { "DL1ABC", "03.01.2024", "20M", "CW" },
        { "G4XYZ", "04.01.2024", "20m", "SSB" }, { "K1AA", "05.01.2024", "40M", "CW" } };
    const QByteArray d = dbaseDatei(spalten, saetze);
    // The mapping of an unnamed dBASE file, taken as offered.
    BaseHooks::ScopedSeam<&TLogImportFeldzuordnungKomplettCtrl::ModalErsatz> zuordnung(
        [](TLogImportFeldzuordnungKomplettForm&) { return int(mrOk); });
    lies(schreibe("log.dbf", d), QString());
    const Gezeigt g = zeige();
    EXPECT_EQ(g.baender, (QStringList { "20M", "40M" }));
    EXPECT_EQ(g.modes, (QStringList { "CW", "SSB" }));
    EXPECT_EQ(g.calls, (QStringList { "DL1ABC", "G4XYZ", "K1AA" }));
}
