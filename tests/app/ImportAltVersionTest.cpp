// The import from version 4: into empty tables everything is copied and counted, into filled
// tables nothing is copied and the report says why; without the old pictures nothing happens;
// the user flags go the whole way through their real table, and the menu entry reports and
// puts the current directory back.
#include "app/THauptwinDienste.h"
#include "app/TImportAltVersion.h"
#include "base/BaseHooks.h"
#include "base/GlobStartVerzeichnis.h"
#include "base/ToSetups.h"
#include "common/KeineDateien.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "platform/DateiPruefung.h"
#include "refdata/TdbDFlaggen.h"
#include "ui/ToMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

using Gruppe = TImportAltVersion::Gruppe;
using Status = TImportAltVersion::Status;

void legeDatei(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// Version 4's data folder with every file of the import (names as the old program wrote them).
void legeAltenOrdnerAn(const QString& ordner, bool mitBildern)
{
    for (const char* name : { "WJQSL.DAT", "WJQSL.IX", "orte.txt", "WJFD.DAT", "WJFD.IX", "WJQSLG.DAT",
             "WJQSLG.IX", "WJQSLG2.DAT", "WJQSLG2.IX" }) {
        if (!mitBildern && QByteArray(name).startsWith("WJQSL."))
            continue;
        legeDatei(ordner + QString::fromLatin1(name), QByteArray("alt:") + name);
    }
}

class ImportFortschritt : public IProgressWindow
{
public:
    QStringList log;
    bool Execute() override { return true; }
    void UpdateAnzeige(const QString& zeile, int32_t pos, bool&, int32_t) override
    {
        log << (zeile.isEmpty() ? QString::number(pos) : zeile + u'@' + QString::number(pos));
    }
};

class ImportAltVersionTest : public ::testing::Test
{
protected:
    QTemporaryDir alt;
    QTemporaryDir neu;
    QString quelle() const { return alt.path() + u'/'; }
    QString ziel() const { return neu.path() + u'/'; }

    // Tables that hold rows as set; reopening "converts" a copied data file into 5 records.
    std::map<Gruppe, qint64> zeilen;
    QStringList rufe;
    TImportAltVersion::Tabellen tabellen()
    {
        TImportAltVersion::Tabellen t;
        t.schliesse = [this] { rufe << QStringLiteral("schliesse"); };
        t.oeffne = [this] {
            rufe << QStringLiteral("oeffne");
            const std::pair<Gruppe, const char*> dateien[] = { { Gruppe::QSLFotos, "wjqsl.dat" },
                { Gruppe::Flaggen, "WJFD.dat" }, { Gruppe::QSLGruppen, "WJQSLG.dat" } };
            for (const auto& [g, name] : dateien)
                if (zeilen[g] == 0 && QFileInfo::exists(ziel() + QString::fromLatin1(name)))
                    zeilen[g] = 5;
        };
        t.zeilen = [this](Gruppe g) { return zeilen[g]; };
        return t;
    }
};

TEST_F(ImportAltVersionTest, IntoEmptyTablesEverythingIsTakenOver)
{
    legeAltenOrdnerAn(quelle(), true);
    ImportFortschritt fenster;
    const QList<TImportAltVersion::Ergebnis> e
        = TImportAltVersion::Kopiere(quelle(), ziel(), tabellen(), &fenster);
    ASSERT_EQ(e.size(), 4);
    for (const auto& x : e) {
        SCOPED_TRACE(TImportAltVersion::GruppenName(x.gruppe).toStdString());
        EXPECT_EQ(x.status, Status::Uebernommen);
        EXPECT_EQ(x.saetze, x.gruppe == Gruppe::Orte ? -1 : 5);
    }
    EXPECT_EQ(rufe, (QStringList { QStringLiteral("schliesse"), QStringLiteral("oeffne") }));
    // Copied under the names the tables look for; the missing German places file is skipped.
    for (const char* name : { "wjqsl.dat", "wjqsl.ix", "orte.txt", "WJFD.dat", "WJFD.ix", "WJQSLG.dat",
             "WJQSLG.ix", "WJQSLG2.dat", "WJQSLG2.ix" })
        EXPECT_TRUE(QFileInfo::exists(ziel() + QString::fromLatin1(name))) << name;
    EXPECT_FALSE(QFileInfo::exists(ziel() + QStringLiteral("dlorte.txt")));
    EXPECT_EQ(fenster.log,
        (QStringList { "Importiere QSL-Fotos...@10", "20", "Importiere eigene Ortsangaben...@30", "40",
            "Importiere Flaggenpositionen...@50", "60", "Importiere QSL-Gruppen...@70", "90", "100", "100",
            "100" }));
    const QString bericht = TImportAltVersion::Bericht(e);
    EXPECT_TRUE(bericht.startsWith(QStringLiteral("Import aus Morvath 4 beendet.")));
    EXPECT_TRUE(bericht.contains(QStringLiteral("Flaggenpositionen: 5 Datensätze übernommen")));
    EXPECT_TRUE(bericht.contains(QStringLiteral("Eigene Ortsangaben: übernommen (orte.txt)")));
    // One record is one "Datensatz", none or several are "Datensätze".
    using E = TImportAltVersion::Ergebnis;
    for (const auto& [n, text] : { std::pair { 1, "Flaggenpositionen: 1 Datensatz übernommen" },
             std::pair { 0, "Flaggenpositionen: 0 Datensätze übernommen" },
             std::pair { 2, "Flaggenpositionen: 2 Datensätze übernommen" } }) {
        const QString b = TImportAltVersion::Bericht(
            { E { TImportAltVersion::Gruppe::Flaggen, Status::Uebernommen, n, {} } });
        EXPECT_TRUE(b.contains(QString::fromUtf8(text))) << b.toStdString();
    }
}

TEST_F(ImportAltVersionTest, FilledTablesKeepTheirDataAndSaySo)
{
    legeAltenOrdnerAn(quelle(), true);
    zeilen = { { Gruppe::QSLFotos, 3 }, { Gruppe::Flaggen, 1 }, { Gruppe::QSLGruppen, 2 } };
    legeDatei(ziel() + QStringLiteral("orte.txt"), "eigene Orte dieser Version");
    const QList<TImportAltVersion::Ergebnis> e
        = TImportAltVersion::Kopiere(quelle(), ziel(), tabellen(), nullptr);
    ASSERT_EQ(e.size(), 4);
    for (const auto& x : e) {
        SCOPED_TRACE(TImportAltVersion::GruppenName(x.gruppe).toStdString());
        EXPECT_EQ(x.status, Status::Belegt);
    }
    EXPECT_EQ(QDir(ziel()).entryList(QDir::Files), QStringList { QStringLiteral("orte.txt") });
    QFile orte(ziel() + QStringLiteral("orte.txt"));
    ASSERT_TRUE(orte.open(QIODevice::ReadOnly));
    EXPECT_EQ(orte.readAll(), QByteArray("eigene Orte dieser Version"));
    EXPECT_EQ(zeilen[Gruppe::Flaggen], 1);
    const QString bericht = TImportAltVersion::Bericht(e);
    EXPECT_TRUE(
        bericht.contains(QStringLiteral("QSL-Fotos: nicht übernommen, die Tabelle enthält bereits Daten")));
    EXPECT_TRUE(bericht.contains(
        QStringLiteral("Eigene Ortsangaben: nicht übernommen, die Datei ist bereits vorhanden")));
}

TEST_F(ImportAltVersionTest, WithoutTheOldPicturesNothingIsCopied)
{
    legeAltenOrdnerAn(quelle(), false);
    EXPECT_TRUE(TImportAltVersion::Kopiere(quelle(), ziel(), tabellen(), nullptr).isEmpty());
    // The tables are open again all the same.
    EXPECT_EQ(rufe, (QStringList { QStringLiteral("schliesse"), QStringLiteral("oeffne") }));
    EXPECT_TRUE(QDir(ziel()).entryList(QDir::Files).isEmpty());
}

TEST_F(ImportAltVersionTest, CopiesTheTablesDidNotTakeAreReportedAsNotTakenOver)
{
    legeAltenOrdnerAn(quelle(), true);
    TImportAltVersion::Tabellen t = tabellen();
    t.oeffne = [] {}; // nothing converted
    const auto e = TImportAltVersion::Kopiere(quelle(), ziel(), t, nullptr);
    ASSERT_EQ(e.size(), 4);
    EXPECT_EQ(e[0].status, Status::Fehler);
    EXPECT_EQ(e[1].status, Status::Uebernommen); // the places file needs no table
    EXPECT_TRUE(TImportAltVersion::Bericht(e).contains(
        QStringLiteral("Flaggenpositionen: nicht übernommen (WJFD.dat, WJFD.ix)")));
}

// The user flags through their real table: the old ISAM file becomes rows of an empty table, and
// a second import finds the table filled.
class ImportFlaggenTest : public ImportAltVersionTest
{
protected:
    std::unique_ptr<TToSetups> altSetups = std::make_unique<TToSetups>(ToSetups);
    ImportFlaggenTest()
    {
        ToMessages::instance().setTestModus(true);
        ToMessages::instance().testAnzeigen.clear();
        ToSQLiteDriverListe().SchliesseConnections(false);
    }
    ~ImportFlaggenTest() override
    {
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
        ToSetups = *altSetups;
        ToMessages::instance().setTestModus(false);
    }
    void starte(const QString& daten)
    {
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
        ToSetups.getDirs()->setDirDaten(daten);
        ASSERT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
    }
};

TEST_F(ImportFlaggenTest, OldFlagsArriveInAnEmptyTableOnce)
{
    // Version 4 wrote its flags into an ISAM file in its own data folder.
    starte(quelle());
    {
        TdbDFlaggen db(eDFlaggen, eTreiberIsam);
        ASSERT_TRUE(db.getDB());
        for (const char* text : { "Urlaub", "Fieldday" }) {
            db.Clear();
            TDFlaggen r;
            r.setSchrift(QString::fromLatin1(text));
            db.setRec(r);
            ASSERT_TRUE(db.Add());
        }
    }
    legeDatei(quelle() + QStringLiteral("wjqsl.dat"), "alt");
    starte(ziel());

    const auto e = TImportAltVersion::Kopiere(quelle(), ziel(), THauptwinDienste::ImportTabellen(), nullptr);
    ASSERT_EQ(e.size(), 4);
    const auto flaggen
        = std::find_if(e.begin(), e.end(), [](const auto& x) { return x.gruppe == Gruppe::Flaggen; });
    ASSERT_NE(flaggen, e.end());
    EXPECT_EQ(flaggen->status, Status::Uebernommen);
    EXPECT_EQ(flaggen->saetze, 2);
    // The converted files went aside; the pictures wait for their store.
    EXPECT_FALSE(QFileInfo::exists(ziel() + QStringLiteral("WJFD.dat")));
    EXPECT_EQ(e.first().gruppe, Gruppe::QSLFotos);
    EXPECT_EQ(e.first().saetze, -1);

    const auto wieder
        = TImportAltVersion::Kopiere(quelle(), ziel(), THauptwinDienste::ImportTabellen(), nullptr);
    const auto f2 = std::find_if(
        wieder.begin(), wieder.end(), [](const auto& x) { return x.gruppe == Gruppe::Flaggen; });
    ASSERT_NE(f2, wieder.end());
    EXPECT_EQ(f2->status, Status::Belegt);
    TdbDFlaggen db(eDFlaggen, eTreiberSQLite);
    EXPECT_EQ(db.Zaehle(QString(), QStringLiteral("*")), 2);
    EXPECT_FALSE(QFileInfo::exists(ziel() + QStringLiteral("WJFD.dat")));
}

// The file dialog answers with the old program, or is cancelled.
class ImportDateiDialog : public IFileDialogs
{
public:
    QString wahl;
    bool openSaveFileDialog(QWidget*, const QString&, const QString& filter, const QString&, const QString&,
        QString& dest, bool) override
    {
        EXPECT_EQ(filter, QStringLiteral("Morvath 4|morvath4.exe"));
        dest = wahl;
        return !wahl.isEmpty();
    }
    bool selectDirectory(const QString&, QString&) override { return false; }
};

TEST_F(ImportFlaggenTest, MenuEntryReportsAndReturnsToTheStartFolder)
{
    legeAltenOrdnerAn(quelle(), true);
    // No flags in this old folder: their table is tested above.
    QFile::remove(quelle() + QStringLiteral("WJFD.DAT"));
    QFile::remove(quelle() + QStringLiteral("WJFD.IX"));
    legeDatei(quelle() + QStringLiteral("morvath4.exe"), "MZ");
    legeDatei(quelle() + QStringLiteral("WJP.DAT"), "");
    starte(ziel());
    // The import turns the working folder; it and the start folder are put back after the test.
    const BaseHooks::ScopedEinstellung<&QDir::currentPath, &QDir::setCurrent> arbeitsordner;
    const BaseHooks::ScopedWert start(GlobStartVerzeichnis, ziel());
    ImportDateiDialog dialog;
    BaseHooks::ScopedFileDialogs hook(&dialog);

    TImportAltVersion::Ausfuehren(nullptr, THauptwinDienste::ImportTabellen()); // cancelled
    ASSERT_EQ(ToMessages::instance().testAnzeigen.size(), 1u);
    EXPECT_EQ(ToMessages::instance().testAnzeigen[0].art, QStringLiteral("Weiter"));
    EXPECT_FALSE(QFileInfo::exists(ziel() + QStringLiteral("wjqsl.dat")));

    dialog.wahl = quelle() + QStringLiteral("morvath4.exe");
    QDir::setCurrent(quelle());
    TImportAltVersion::Ausfuehren(nullptr, THauptwinDienste::ImportTabellen());
    EXPECT_EQ(QDir::currentPath() + u'/', QDir(ziel()).absolutePath() + u'/');
    ASSERT_EQ(ToMessages::instance().testAnzeigen.size(), 3u);
    const auto& bericht = ToMessages::instance().testAnzeigen[2];
    EXPECT_EQ(bericht.ueberschrift, QStringLiteral("Datenübernahme"));
    EXPECT_TRUE(bericht.text.startsWith(QStringLiteral("Import aus Morvath 4 beendet.")))
        << bericht.text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(ziel() + QStringLiteral("wjqsl.dat")));
}

} // namespace

TEST_F(ImportAltVersionTest, AnOldFileThatIsAPipeOrFolderIsNamedAndNeverOpened)
{
    struct Fall
    {
        const char* name; // the old file made a pipe, folder or device
        const char* gesucht; // the name the import looks for and names
        int ding; // of macheKeineDateien
        bool abgebrochen; // the pictures' data file decides the rest
    };
    const Fall faelle[] = { { "WJFD.DAT", "WJFD.dat", 0, false }, { "WJQSLG.DAT", "WJQSLG.dat", 1, false },
        { "orte.txt", "orte.txt", 2, false }, { "WJQSL.DAT", "wjqsl.dat", 0, true } };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir quellOrdner;
        // The tables see what the copy put into the target folder: empty for each case.
        QDir(ziel()).removeRecursively();
        QDir().mkpath(ziel());
        const QString q = quellOrdner.path() + u'/';
        const PipeWaechter auchHier(quellOrdner.path());
        legeAltenOrdnerAn(q, true);
        const QString datei = q + QString::fromLatin1(f.name);
        ASSERT_TRUE(QFile::remove(datei));
        const KeineDatei ding = macheKeineDateien(quellOrdner.path(), QStringLiteral("x"))[size_t(f.ding)];
        ASSERT_TRUE(QFile::rename(ding.pfad, datei));
        zeilen.clear();
        QString grund;
        const QList<TImportAltVersion::Ergebnis> e
            = TImportAltVersion::Kopiere(q, ziel(), tabellen(), nullptr, &grund);
        const QString warum = QStringLiteral("%1 ist keine Datei, sondern %2")
                                  .arg(QString::fromLatin1(f.gesucht),
                                      DateiPruefung::Bezeichnung(DateiPruefung::ArtVon(datei)));
        EXPECT_FALSE(QFileInfo::exists(ziel() + QString::fromLatin1(f.gesucht)));
        if (f.abgebrochen) {
            EXPECT_TRUE(e.isEmpty());
            EXPECT_EQ(grund, warum);
            continue;
        }
        EXPECT_TRUE(grund.isEmpty());
        const QString bericht = TImportAltVersion::Bericht(e);
        EXPECT_TRUE(bericht.contains(QStringLiteral("nicht übernommen (") + warum)) << bericht.toStdString();
        // The other groups are taken over as ever.
        EXPECT_TRUE(bericht.contains(QStringLiteral("QSL-Fotos: 5 Datensätze übernommen")))
            << bericht.toStdString();
    }
}
