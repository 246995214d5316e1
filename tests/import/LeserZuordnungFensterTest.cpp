// The logbook choice's functions: linking a sibling logbook in place (generation by folder,
// names that would leave the logbook folder, a pipe or folder in a logbook's place), and the
// sibling search on a fake folder tree.
#include "base/BaseHooks.h"
#include "base/ToSetups.h"
#include "common/KeineDateien.h"
#include "import/TLogbuchZuordnungFkt.h"
#include "logbook/ProjektTestOrdner.h"
#include "logbook/TdbProject.h"
#include "platform/DateiPruefung.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

class LeserSibling : public ::testing::Test
{
protected:
    LeserSibling()
    {
        projekt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        projekt->Clear();
        projekt->setName(QStringLiteral("Label"));
    }
    ~LeserSibling() override { projekt.reset(); }
    void leg(const QString& pfad)
    {
        QDir().mkpath(QFileInfo(pfad).path());
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
    }

    ProjektTestOrdner ordner;
    std::unique_ptr<TdbProject> projekt;
};

// The sibling's logbook list as a seam, so that a test's stand-in goes when the test ends.
auto& logbuchAuswahlNaht()
{
    return LogbuchZuordnungFkt().logbuchAuswahl;
}

} // namespace

TEST(LeserSiblingGeneration, AusOrdner)
{
    const std::pair<const char*, const char*> faelle[] = { { "/home/a/Torvel 4/Logbuch/", "DRASKEL4" },
        { "/x/dk5/dk4/", "DRASKEL4" }, { "/x/TORVEL4/DK5/", "DRASKEL4" }, { "/x/torvel  4/", "DRASKEL4" },
        { "/x/Torvel5/", "DRASKEL5" }, { "/x/dk5/", "DRASKEL5" }, { "/x/logbuch/", "DRASKEL6" } };
    for (const auto& [ordner, gen] : faelle) {
        SCOPED_TRACE(ordner);
        EXPECT_EQ(TLogbuchZuordnungFkt::GenerationAusOrdner(QString::fromLatin1(ordner)), QLatin1String(gen));
    }
}

TEST_F(LeserSibling, NamenAusserhalbDesOrdnersAbgelehnt)
{
    const TLLogbuch vorher = projekt->getLL_();
    for (const char* n : { "../geheim.db", "/etc/passwd", "a\\..\\b.db", "C:\\Log\\x.db", "" }) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(LogbuchZuordnungFkt().ChangeLabel(projekt.get(), QString::fromLatin1(n)));
        EXPECT_EQ(projekt->getLL_().alsBytes(), vorher.alsBytes());
    }
}

TEST_F(LeserSibling, VerknuepftDieGewaehlteDatei)
{
    ToSetups.getDirs()->setDirLogbuch(ordner.ordner("logbuch") + QStringLiteral("DK5/"));
    leg(ordner.ordner("logbuch") + QStringLiteral("DK5/MEINLOG.DB"));
    ASSERT_TRUE(LogbuchZuordnungFkt().ChangeLabel(projekt.get(), QStringLiteral("meinlog.db")));
    const TLLogbuch& LL = *projekt->getLLP();
    EXPECT_EQ(LL.DateiTyp(), enumDateiTyp::SQLite);
    EXPECT_EQ(LL.Logbuchprogramm(), QStringLiteral("DRASKEL5"));
    // The file as it lies in the folder, found without regard to case.
    EXPECT_EQ(LL.ImportDatei(), ordner.ordner("logbuch") + QStringLiteral("DK5/MEINLOG.DB"));
}

TEST_F(LeserSibling, EinLogbuchDasKeineDateiIstWirdNichtVerknuepft)
{
    const QString logbuch = ordner.ordner("logbuch");
    ToSetups.getDirs()->setDirLogbuch(logbuch);
    const PipeWaechter waechter(ordner.dir.path());
    const TLLogbuch vorher = projekt->getLL_();
    for (const KeineDatei& d : macheKeineDateien(logbuch.chopped(1), QStringLiteral("WJLB1.db"))) {
        SCOPED_TRACE(d.art);
        ordner.dienst.shown.clear();
        EXPECT_FALSE(LogbuchZuordnungFkt().ChangeLabel(projekt.get(), QFileInfo(d.pfad).fileName()));
        EXPECT_EQ(projekt->getLL_().alsBytes(), vorher.alsBytes());
        ASSERT_EQ(ordner.dienst.shown.size(), 1u);
        EXPECT_EQ(ordner.dienst.shown[0].ueberschrift, QStringLiteral("Kein Logbuch zugeordnet"));
        EXPECT_EQ(ordner.dienst.shown[0].text, DateiPruefung::Hindernis(d.pfad));
    }
}

TEST_F(LeserSibling, SucheMitUngueltigemOrdner)
{
    // A program folder with a sibling program, but a data folder without the folder list.
    ToSetupExtern e = *ToSetups.getExtern();
    e.Programme().setDraskelPfadProg(ordner.ordner("prog"));
    e.Programme().setDraskelPfadDaten(ordner.ordner("daten"));
    ToSetups.setExtern(e);
    leg(ordner.ordner("prog") + QStringLiteral("draskel6.exe"));
    int gefragt = 0;
    BaseHooks::ScopedSeam<&logbuchAuswahlNaht> auswahl([&] {
        ++gefragt;
        return QStringLiteral("x.db");
    });
    const TLLogbuch vorher = projekt->getLL_();
    EXPECT_FALSE(LogbuchZuordnungFkt().AuswahlDKLog(projekt.get()));
    EXPECT_EQ(gefragt, 0);
    EXPECT_EQ(projekt->getLL_().alsBytes(), vorher.alsBytes());
    ASSERT_FALSE(ordner.dienst.shown.empty());
    EXPECT_EQ(ordner.dienst.shown.back().ueberschrift, QStringLiteral("Kein Logbuch gefunden"));
}
