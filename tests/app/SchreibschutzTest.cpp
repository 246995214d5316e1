// A data folder the user cannot write: one notice at start that names the folder, every import
// refused with one notice of its own and nothing changed, a refused write that runs many
// statements gives one notice, and the close opens no box and changes no file. A folder that
// turns read-only during an import: the close says so once, and a start while it is still
// read-only shows the logbook only through the layout of its own table, or says why it cannot. The
// lists' settings saved on a full disk: said once, naming the lists and the settings file.
#include "ProgrammKind.h"
#include "ProgrammLaufTest.h"
#include "StatistikGezeigt.h"
#include "app/TKartenfensterAnbindung.h"
#include "app/container/Tmv4containerform2.h"
#include "base/BaseHooks.h"
#include "base/EinstellungsHinweis.h"
#include "base/TSchreibschutz.h"
#include "browse/TBrowDBModel.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "common/KeinPlatz.h"
#include "common/NurLesenOrdner.h"
#include "import/TAssiRec_.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogbuchSchreiber.h"
#include "import/TLogbuchZuordnungCtrl.h"
#include "import/TLogbuchZuordnungForm.h"
#include "platform/RegistryStore.h"
#include "radio/SetupsPersistenz.h"
#include "ui/TpzBitBtn.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>

namespace {

class Schreibschutz : public ProgrammLaufTest
{
protected:
    // The lower layers' notices reach the message service, as in the program.
    BaseHooks::ScopedMessageService meldungen { &ToMessages::instance() };

    void TearDown() override
    {
        TSchreibschutz::Setze(false);
        ProgrammLaufTest::TearDown();
    }

    // Every file below the data folder with a hash of its bytes.
    std::map<QString, QByteArray> stand() const
    {
        std::map<QString, QByteArray> r;
        QDirIterator it(datenDir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pfad = it.next();
            QFile f(pfad);
            if (f.open(QIODevice::ReadOnly))
                r[pfad] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
            else
                r[pfad] = QByteArray("nicht lesbar");
        }
        return r;
    }

    static void zeigeUndWarte(TwjHauptWin& w, THauptwinDienste& dienste)
    {
        w.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return dienste.LabelProjekt() != nullptr; }, 20000));
        // The start's later timers (privacy question, full-quality pass) get their turn too.
        QTest::qWait(300);
    }
};

} // namespace

TEST_F(Schreibschutz, TheProgramSaysSoOnceAndThenOnlyReads)
{
    // A first run by a user who may write makes the data folder and its settings row.
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) { zeigeUndWarte(w, dienste); });
    const auto vorher = stand();
    ASSERT_FALSE(vorher.empty());

    auto& anzeigen = ToMessages::instance().testAnzeigen;
    anzeigen.clear();
    QStringList gepruefteOrdner;
    BaseHooks::ScopedSeam<&TSchreibschutz::Pruefung> nichtBeschreibbar([&](const QString& ordner) {
        gepruefteOrdner << ordner;
        return false;
    });
    // The file choice and the logbook window only note that they were asked, never shown.
    bool fensterGezeigt = false, dateiGewaehlt = false;
    BaseHooks::ScopedSeam<&TLogbuchZuordnungCtrl::ModalErsatz> zuordnung([&](TLogbuchZuordnungForm&) {
        fensterGezeigt = true;
        return 0;
    });
    BaseHooks::ScopedSeam<&TLogEinlesenFkt::dateiWahl> dateiWahl([&](TAssiRec_&, bool) {
        dateiGewaehlt = true;
        return false;
    });

    size_t vorDemSchliessen = 0;
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        // Once at start, naming the folder; the start's own writes stay quiet.
        ASSERT_EQ(gepruefteOrdner.size(), 1);
        ASSERT_EQ(anzeigen.size(), 1u);
        EXPECT_TRUE(anzeigen[0].text.contains(QStringLiteral("nicht beschrieben")));
        EXPECT_TRUE(anzeigen[0].text.contains(datenDir.path()));
        EXPECT_TRUE(TSchreibschutz::Aktiv());
        zeigeUndWarte(w, dienste);
        EXPECT_EQ(anzeigen.size(), 1u);

        // Each try of an import is refused with one notice, before any window or file dialog.
        auto* knopf = w.pFormUG->findChild<QToolButton*>(QStringLiteral("btnAnderesLog"));
        ASSERT_NE(knopf, nullptr);
        for (size_t versuch = 1; versuch <= 2; ++versuch) {
            SCOPED_TRACE(versuch);
            QTest::mouseClick(knopf, Qt::LeftButton);
            ASSERT_EQ(anzeigen.size(), 1 + versuch);
            EXPECT_EQ(anzeigen.back().text, TSchreibschutz::VerweigertText());
        }
        EXPECT_FALSE(fensterGezeigt);
        EXPECT_FALSE(dateiGewaehlt);

        // A change that reaches the database is refused there: one notice for the whole action,
        // however many statements it tries, and one again for the next action.
        for (int aktion = 1; aktion <= 2; ++aktion) {
            SCOPED_TRACE(aktion);
            const size_t n = anzeigen.size();
            TSchreibschutz::NeueAktion();
            Schreibesetups();
            Schreibesetups();
            ASSERT_EQ(anzeigen.size(), n + 1);
            EXPECT_EQ(anzeigen.back().text, TSchreibschutz::VerweigertText());
        }
        vorDemSchliessen = anzeigen.size();
    });
    // The close showed nothing, and no file of the data folder changed.
    EXPECT_EQ(anzeigen.size(), vorDemSchliessen);
    for (size_t i = vorDemSchliessen; i < anzeigen.size(); ++i)
        ADD_FAILURE() << anzeigen[i].text.toStdString();
    EXPECT_EQ(stand(), vorher);
}

namespace {

using namespace statistikgezeigt;

// Logbook A, 500 QSOs: call, date, time, band, mode.
QByteArray logA()
{
    QByteArray a = "Logbuch A <EOH>\n";
    for (int i = 0; i < 500; ++i) {
        const QByteArray call = "DL" + QByteArray::number(1000 + i);
        a += "<CALL:" + QByteArray::number(call.size()) + ">" + call + " <QSO_DATE:8>2023"
            + QByteArray::number(101 + (i % 12) * 100 + i % 28).rightJustified(4, '0')
            + " <TIME_ON:4>1200 <BAND:3>20m <MODE:2>CW <EOR>\n";
    }
    return a;
}

// Logbook B, whose fields stand elsewhere: read through A's layout its calls are dates, its
// bands modes and its modes names.
const QByteArray kSchutzLogB = "Logbuch B <EOH>\n"
                               "<QSO_DATE:8>20240315 <CALL:5>K1ABC <TIME_ON:4>1015 <MODE:3>SSB <NAME:4>Hans "
                               "<BAND:3>40m <EOR>\n"
                               "<QSO_DATE:8>20240316 <CALL:6>JA1XYZ <TIME_ON:4>2210 <MODE:3>FT8 <NAME:4>Yuki "
                               "<BAND:3>15m <EOR>\n"
                               "<QSO_DATE:8>20240317 <CALL:5>VK2AA <TIME_ON:4>0600 <MODE:3>SSB <NAME:5>Bruce "
                               "<BAND:3>20m <EOR>\n";

QString alle(const std::vector<ToMessages::Anzeige>& anzeigen, size_t ab = 0)
{
    QString s;
    for (size_t i = ab; i < anzeigen.size(); ++i)
        s += anzeigen[i].ueberschrift + QStringLiteral(": ") + anzeigen[i].text + u'\n';
    return s;
}

struct NeustartFall
{
    const char* name;
    TLogbuchSchreiber::Schritt schritt; // where the import is when the folder turns read-only
    NurLesenOrdner::Art art;
    bool neuGespeichert; // whether the new table was committed
    // The note of the new table's layout is lost before the start (as after an import by a
    // version that kept none): only the table's own columns tell that the layout is not its own.
    bool ohneNotiz = false;
};

class SchreibschutzNeustart : public Schreibschutz, public ::testing::WithParamInterface<NeustartFall>
{
};

const Gezeigt kSchutzA { { QStringLiteral("20m") }, { QStringLiteral("CW") }, {} };
const Gezeigt kSchutzB { { QStringLiteral("15m"), QStringLiteral("20m"), QStringLiteral("40m") },
    { QStringLiteral("FT8"), QStringLiteral("SSB") },
    { QStringLiteral("JA1XYZ"), QStringLiteral("K1ABC"), QStringLiteral("VK2AA") } };

} // namespace

TEST_P(SchreibschutzNeustart, TheLogbookIsShownOnlyThroughItsOwnLayoutOrNotAtAll)
{
    const NeustartFall& fall = GetParam();
    auto& anzeigen = ToMessages::instance().testAnzeigen;
    const QString pfadA = datenDir.path() + QStringLiteral("/A.adi");
    const QString pfadB = datenDir.path() + QStringLiteral("/B.adi");
    for (const auto& [pfad, inhalt] : { std::pair { pfadA, logA() }, std::pair { pfadB, kSchutzLogB } }) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    NurLesenOrdner ordner(datenDir.path(), fall.art, true);

    // The import of B, with the folder turning read-only at the chosen step; then the close.
    size_t vorDemSchliessen = 0;
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        zeigeUndWarte(w, dienste);
        ProgrammKind::waehleLog(w, pfadA);
        ASSERT_EQ(ProgrammKind::qsosIm(dienste.LabelProjekt()), 500);
        BaseHooks::ScopedSeam<&TLogbuchSchreiber::schrittHook> schritt([&](TLogbuchSchreiber::Schritt s) {
            if (s == fall.schritt)
                NurLesenOrdner::nurLesen = true;
        });
        anzeigen.clear();
        ProgrammKind::waehleLog(w, pfadB);
        ASSERT_TRUE(NurLesenOrdner::nurLesen);
        vorDemSchliessen = anzeigen.size();
    });
    // The close: every setting and table it writes fails alike, said once, in the user's words.
    ASSERT_EQ(anzeigen.size(), vorDemSchliessen + 1) << alle(anzeigen, vorDemSchliessen).toStdString();
    const QString schluss = anzeigen.back().text;
    EXPECT_TRUE(schluss.contains(QStringLiteral("Datenordner"))) << schluss.toStdString();
    EXPECT_TRUE(schluss.contains(QStringLiteral("schreibgeschützt"))) << schluss.toStdString();
    for (const char* intern : { "WJ", "?.", "SQLite", "disk I/O" })
        EXPECT_FALSE(schluss.contains(QLatin1String(intern))) << schluss.toStdString();

    if (fall.ohneNotiz) {
        NurLesenOrdner::nurLesen = false;
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(
                      QFile::encodeName(datenDir.path() + QStringLiteral("/userlogbuch.db")).constData(), &h),
            SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h, "DELETE FROM WJLBIMPORT;", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_changes(h), 1);
        // Nor the layout the file keeps of its table.
        EXPECT_EQ(sqlite3_exec(h, "DROP TABLE WJLBLAYOUT;", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
        NurLesenOrdner::nurLesen = true;
    }

    // A start while the folder is still read-only.
    anzeigen.clear();
    {
        BaseHooks::ScopedSeam<&TSchreibschutz::Pruefung> nichtBeschreibbar(
            [](const QString&) { return false; });
        lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
            zeigeUndWarte(w, dienste);
            Tmv4containerform* form = dienste.Kartenfenster();
            ASSERT_NE(form, nullptr);
            const Gezeigt g = zeigeStatistik(*form);
            if (fall.ohneNotiz) {
                // A table whose columns are not the layout's is not read through it.
                EXPECT_TRUE(g.calls.isEmpty()) << g.calls.join(u' ').toStdString();
                const auto grund
                    = std::find_if(anzeigen.begin(), anzeigen.end(), [](const ToMessages::Anzeige& a) {
                          return a.text.contains(QStringLiteral("Spaltenlayout"));
                      });
                ASSERT_NE(grund, anzeigen.end()) << alle(anzeigen).toStdString();
                EXPECT_TRUE(grund->text.contains(QStringLiteral("erst wieder angezeigt werden")))
                    << grund->text.toStdString();
                // Named as the project names it.
                EXPECT_TRUE(grund->text.contains(QStringLiteral("\"A.adi\""))) << grund->text.toStdString();
            } else if (fall.neuGespeichert) {
                // The table's own layout: B as it was read.
                EXPECT_EQ(g.baender, kSchutzB.baender);
                EXPECT_EQ(g.modes, kSchutzB.modes);
                EXPECT_EQ(g.calls, kSchutzB.calls);
            } else {
                // Nothing of a table that cannot be read as it was, and a German reason.
                EXPECT_TRUE(g.calls.isEmpty()) << g.calls.join(u' ').toStdString();
                EXPECT_FALSE(g.modes.contains(QStringLiteral("Hans")));
                const auto grund
                    = std::find_if(anzeigen.begin(), anzeigen.end(), [](const ToMessages::Anzeige& a) {
                          return a.text.contains(QStringLiteral("erst wieder"));
                      });
                ASSERT_NE(grund, anzeigen.end()) << alle(anzeigen).toStdString();
                EXPECT_TRUE(grund->text.contains(QStringLiteral("beschrieben werden kann")))
                    << grund->text.toStdString();
            }
            // Never the fields of one logbook in the columns of the other.
            for (const QString& c : g.calls)
                EXPECT_FALSE(c.startsWith(QStringLiteral("2024"))) << c.toStdString();
        });
    }

    // Writable again: the logbook the committed table holds, through its layout.
    NurLesenOrdner::nurLesen = false;
    anzeigen.clear();
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        zeigeUndWarte(w, dienste);
        Tmv4containerform* form = dienste.Kartenfenster();
        ASSERT_NE(form, nullptr);
        const Gezeigt g = zeigeStatistik(*form);
        if (fall.ohneNotiz) {
            // Without its note the table is put aside as any table of other columns: nothing of it
            // shows through the old layout.
            EXPECT_FALSE(g.modes.contains(QStringLiteral("Hans")));
            for (const QString& c : g.calls)
                EXPECT_FALSE(c.startsWith(QStringLiteral("2024"))) << c.toStdString();
            return;
        }
        const Gezeigt& soll = fall.neuGespeichert ? kSchutzB : kSchutzA;
        EXPECT_EQ(g.baender, soll.baender);
        EXPECT_EQ(g.modes, soll.modes);
        if (fall.neuGespeichert) {
            EXPECT_EQ(g.calls, soll.calls);
        } else {
            EXPECT_EQ(ProgrammKind::qsosIm(dienste.LabelProjekt()), 500);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Schreibschutz, SchreibschutzNeustart,
    ::testing::Values(NeustartFall { "NachDemSpeichernDerTabelle", TLogbuchSchreiber::eTabelleGespeichert,
                          NurLesenOrdner::Art::Datentraeger, true },
        NeustartFall {
            "VorDemSpeichernDerTabelle", TLogbuchSchreiber::eErsterSatz, NurLesenOrdner::Art::Rechte, false },
        NeustartFall { "NachDemSpeichernOhneNotiz", TLogbuchSchreiber::eTabelleGespeichert,
            NurLesenOrdner::Art::Datentraeger, true, true }),
    [](const ::testing::TestParamInfo<NeustartFall>& i) { return std::string(i.param.name); });

TEST_F(Schreibschutz, ListSettingsSavedOnAFullDiskAreSaidOnceNamingTheListsAndTheFile)
{
    QTemporaryDir konfig;
    const QByteArray altKonfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(konfig.path()));
    RegistryStore::vergissGemeldeteSchaeden();
    const QString datei = RegistryStore::fileOf(RegistryStore::CurrentUser);
    // The program's own reporter, as main() installs it.
    EinstellungsHinweis::ScopedDateiFehlerMelder melder({});
    EinstellungsHinweis::installiere();
    auto& anzeigen = ToMessages::instance().testAnzeigen;
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        zeigeUndWarte(w, dienste);
        Tmv4containerform* form = dienste.Kartenfenster();
        ASSERT_NE(form, nullptr);
        zeigeStatistik(*form);
        Tmv4containerform2* f2 = TKartenfensterAnbindung::von(*form)->form2();
        ASSERT_NE(f2, nullptr);
        QFile f(datei);
        const QByteArray vorher = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
        f.close();
        anzeigen.clear();
        // The lists save their columns and order as the map window closes.
        {
            const KeinPlatz voll;
            f2->DoFormCloseOderHide2();
        }
        ASSERT_EQ(anzeigen.size(), 1u) << alle(anzeigen).toStdString();
        const QString text = anzeigen.front().text;
        EXPECT_TRUE(text.contains(QStringLiteral("\"Spalten und Sortierung der Liste ")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(datei)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("der Datenträger ist voll"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Zorbin/Morvath"))) << text.toStdString();
        QFile danach(datei);
        EXPECT_EQ(danach.open(QIODevice::ReadOnly) ? danach.readAll() : QByteArray("<fehlt>"), vorher);
        // A later save of the same lists on the same full disk says nothing new.
        anzeigen.clear();
        {
            const KeinPlatz voll;
            f2->DoFormCloseOderHide2();
        }
        EXPECT_TRUE(anzeigen.empty()) << alle(anzeigen).toStdString();
    });
    qputenv("XDG_CONFIG_HOME", altKonfig);
    RegistryStore::vergissGemeldeteSchaeden();
}
