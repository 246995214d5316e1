// A data folder the user cannot write: one notice at start that names the folder, every import
// refused with one notice of its own and nothing changed, a refused write that runs many
// statements gives one notice, and the close opens no box and changes no file.
#include "ProgrammLaufTest.h"
#include "base/BaseHooks.h"
#include "base/TSchreibschutz.h"
#include "import/TAssiRec_.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogbuchZuordnungCtrl.h"
#include "import/TLogbuchZuordnungForm.h"
#include "radio/SetupsPersistenz.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>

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
