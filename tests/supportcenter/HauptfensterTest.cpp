// The support centre's window on a temporary program, data and update tree: the start modes,
// the timed wait for the main program, and the manual unpacking of a signed package.
#include "SupportTestHilfe.h"
#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "base/ToSetups.h"
#include "common/CaptionsPassen.h"
#include "supportcenter/Tschauptwin.h"
#include "ui/TpzBitBtn.h"
#include "web/TWebSS.h"
#include "web/TWebbrowModul.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <minizip/zip.h>
#include <sqlite3.h>

#include <algorithm>
#include <iterator>

namespace {

void BaueZip(const QString& pfad, const std::vector<std::pair<QByteArray, QByteArray>>& eintraege)
{
    zipFile zf = zipOpen64(QFile::encodeName(pfad).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    for (const auto& [name, inhalt] : eintraege) {
        zip_fileinfo zi {};
        ASSERT_EQ(zipOpenNewFileInZip64(zf, name.constData(), &zi, nullptr, 0, nullptr, 0, nullptr,
                      Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0),
            ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zf, inhalt.constData(), unsigned(inhalt.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
}

class HauptfensterTest : public ::testing::Test
{
protected:
    HauptfensterTest()
    {
        prog = dir.path() + QStringLiteral("/prog/");
        daten = dir.path() + QStringLiteral("/daten/");
        SchreibeDatei(prog + QStringLiteral("morvath"), "alt");
        QDir().mkpath(daten + QStringLiteral("Update"));
    }
    std::unique_ptr<Tschauptwin> fenster(const QStringList& arg)
    {
        auto f = std::make_unique<Tschauptwin>(arg, prog, daten, schluessel.Oeffentlich());
        f->sperrDatei = dir.path() + QStringLiteral("/Morvath 6.lock");
        f->starte = [this](const QString& o, const QString& n, const QStringList& a) {
            gestartet << o + n + u' ' + a.join(u' ');
            return true;
        };
        return f;
    }

    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService hook { &dienst };
    QTemporaryDir dir;
    TestSchluessel schluessel;
    QString prog, daten;
    QStringList gestartet;
};

} // namespace

TEST_F(HauptfensterTest, InteractiveOffersTheSwapOnlyWhenAStagedProgramExists)
{
    EXPECT_FALSE(fenster({})->btnupdatestart->isEnabled());
    StageSigniert(schluessel, prog + QStringLiteral("Update/morvath.neu"), "neu");
    auto f = fenster({});
    EXPECT_TRUE(f->btnupdatestart->isEnabled());
    EXPECT_TRUE(f->Label32->isHidden());
    EXPECT_TRUE(f->btnupdatestartClick());
    EXPECT_EQ(f->lgefunden->text(), QStringLiteral("Update beendet"));
    EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath")), QByteArray("neu"));
    // The kept program comes back on request, byte for byte.
    EXPECT_FALSE(fenster({})->btnwiederherstellen->isHidden());
    EXPECT_TRUE(f->btnwiederherstellenClick());
    EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath")), QByteArray("alt"));
}

TEST_F(HauptfensterTest, AutoWaitsForTheLockThenSwapsAndStartsTheProgram)
{
    StageSigniert(schluessel, daten + QStringLiteral("Update/morvath.neu"), "neu");
    auto f = fenster({ QStringLiteral("auto") });
    f->warteTicks = 2;
    {
        QLockFile gehalten(f->sperrDatei);
        ASSERT_TRUE(gehalten.tryLock(0));
        EXPECT_FALSE(f->timerupdateTimer());
        EXPECT_FALSE(f->timerupdateTimer());
        EXPECT_TRUE(f->timerupdateTimer()); // time-out: nothing swapped, nothing started
    }
    EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath")), QByteArray("alt"));
    EXPECT_TRUE(gestartet.isEmpty());
    ASSERT_EQ(dienst.shown.size(), 1u);

    auto g = fenster({ QStringLiteral("auto") });
    EXPECT_TRUE(g->timerupdateTimer());
    EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath")), QByteArray("neu"));
    EXPECT_EQ(gestartet, QStringList { prog + QStringLiteral("morvath ") });
}

// The program loads only a browser module of its own build, so an update puts program and module
// in place together, and a restore brings back the pair that was there before.
TEST_F(HauptfensterTest, ProgramAndBrowserModuleAreSwappedAndRestoredAsAPair)
{
    const QString modul = QLatin1String(TWebbrowModul::ModulName);
    enum Staged { Signiert, Unsigniert, Keins };
    struct Fall
    {
        const char* name;
        Staged programm, modul;
        bool altesModulAltDa; // a kept module of an earlier update lies beside the program
        bool ok;
        QByteArray programmDanach, modulDanach;
        QByteArray programmNachWiederherstellen, modulNachWiederherstellen;
    };
    const Fall faelle[] = {
        { "both new", Signiert, Signiert, false, true, "neu", "modul-neu", "alt", "modul-alt" },
        { "module refused: nothing changes", Signiert, Unsigniert, false, false, "alt", "modul-alt", "", "" },
        { "program refused: the module goes back", Unsigniert, Signiert, false, false, "alt", "modul-alt", "",
            "" },
        // A package with the program alone leaves the module; the restore must not bring back a
        // module kept by an older update beside the restored program.
        { "program alone", Signiert, Keins, true, true, "neu", "modul-alt", "alt", "modul-alt" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QDir(prog).removeRecursively();
        SchreibeDatei(prog + QStringLiteral("morvath"), "alt");
        SchreibeDatei(prog + modul, "modul-alt");
        if (f.altesModulAltDa)
            SchreibeDatei(prog + modul + QStringLiteral(".alt"), "modul-uralt");
        auto stage = [&](Staged st, const QString& name, const QByteArray& daten) {
            if (st == Signiert)
                StageSigniert(
                    schluessel, prog + QStringLiteral("Update/") + name + QStringLiteral(".neu"), daten);
            else if (st == Unsigniert)
                SchreibeDatei(prog + QStringLiteral("Update/") + name + QStringLiteral(".neu"), daten);
        };
        stage(f.programm, QStringLiteral("morvath"), "neu");
        stage(f.modul, modul, "modul-neu");
        dienst.shown.clear();

        auto w = fenster({});
        ASSERT_TRUE(w->btnupdatestart->isEnabled());
        EXPECT_EQ(w->btnupdatestartClick(), f.ok);
        EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath")), f.programmDanach);
        EXPECT_EQ(LiesDatei(prog + modul), f.modulDanach);
        EXPECT_EQ(dienst.shown.empty(), f.ok);
        if (!f.ok)
            continue;
        EXPECT_TRUE(w->btnwiederherstellenClick());
        EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath")), f.programmNachWiederherstellen);
        EXPECT_EQ(LiesDatei(prog + modul), f.modulNachWiederherstellen);
    }
}

// The automatic run after the main program's download takes the module along as well.
TEST_F(HauptfensterTest, AutoSwapsTheBrowserModuleWithTheProgram)
{
    const QString modul = QLatin1String(TWebbrowModul::ModulName);
    SchreibeDatei(prog + modul, "modul-alt");
    StageSigniert(schluessel, daten + QStringLiteral("Update/morvath.neu"), "neu");
    StageSigniert(
        schluessel, daten + QStringLiteral("Update/") + modul + QStringLiteral(".neu"), "modul-neu");
    EXPECT_TRUE(fenster({ QStringLiteral("auto") })->timerupdateTimer());
    EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath")), QByteArray("neu"));
    EXPECT_EQ(LiesDatei(prog + modul), QByteArray("modul-neu"));
    EXPECT_FALSE(QFileInfo::exists(daten + QStringLiteral("Update/") + modul + QStringLiteral(".neu")));
    EXPECT_TRUE(dienst.shown.empty());
    EXPECT_EQ(gestartet, QStringList { prog + QStringLiteral("morvath ") });
}

TEST_F(HauptfensterTest, AutoWithAnUnsignedFileReportsAndKeepsTheOldProgram)
{
    SchreibeDatei(daten + QStringLiteral("Update/morvath.neu"), "unsigniert");
    auto f = fenster({ QStringLiteral("auto") });
    EXPECT_TRUE(f->timerupdateTimer());
    EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath")), QByteArray("alt"));
    ASSERT_FALSE(dienst.shown.empty());
    EXPECT_EQ(dienst.shown[0].kind, QStringLiteral("Fehler"));
    EXPECT_NE(f->lgefunden->text(), QStringLiteral("Update beendet"));
}

TEST_F(HauptfensterTest, ManualUnpackingChecksTheSignatureAndPlacesTheParts)
{
    const QString zip = dir.path() + QStringLiteral("/mv6proupdexe.zip");
    BaueZip(zip,
        { { "morvath", "neu aus paket" }, { "Update/liste.txt", "u" }, { "Daten/prefix.csv", "d" },
            { "fremd/tief/x", "x" } });
    // Unsigned first: nothing moves.
    auto f = fenster({});
    EXPECT_FALSE(f->EntpackeUpdate(zip));
    EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath")), QByteArray("alt"));

    SchreibeDatei(zip + QStringLiteral(".sig"), schluessel.Signiere(LiesDatei(zip)));
    EXPECT_TRUE(f->EntpackeUpdate(zip));
    EXPECT_EQ(f->lupdatebeendet->text(), QStringLiteral("Update beendet"));
    EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath")), QByteArray("neu aus paket"));
    EXPECT_EQ(LiesDatei(prog + QStringLiteral("morvath.alt")), QByteArray("alt"));
    EXPECT_EQ(LiesDatei(daten + QStringLiteral("Update/liste.txt")), QByteArray("u"));
    EXPECT_EQ(LiesDatei(daten + QStringLiteral("prefix.csv")), QByteArray("d"));
    EXPECT_FALSE(QFileInfo::exists(prog + QStringLiteral("fremd")));
    EXPECT_FALSE(QFileInfo::exists(daten + QStringLiteral("fremd")));

    const QString boese = dir.path() + QStringLiteral("/boese.zip");
    BaueZip(boese, { { "../../ausbruch", "x" } });
    SchreibeDatei(boese + QStringLiteral(".sig"), schluessel.Signiere(LiesDatei(boese)));
    EXPECT_FALSE(f->EntpackeUpdate(boese));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/ausbruch")));
}

TEST_F(HauptfensterTest, TwoFolderModeRefusesAFolderOutsideTheUpdateFolders)
{
    SchreibeDatei(dir.path() + QStringLiteral("/fremd/morvath.neu"), "x");
    auto f = fenster({ dir.path() + QStringLiteral("/fremd"), prog });
    EXPECT_TRUE(f->timerupdateTimer());
    EXPECT_TRUE(gestartet.isEmpty());
    ASSERT_EQ(dienst.shown.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/fremd/morvath.neu")));

    StageSigniert(schluessel, daten + QStringLiteral("Update/paket/morvath.neu"), "neu");
    auto g = fenster({ daten + QStringLiteral("Update/paket"), prog });
    EXPECT_TRUE(g->timerupdateTimer());
    EXPECT_EQ(LiesDatei(prog + QStringLiteral("Update/morvath.neu")), QByteArray("neu"));
    EXPECT_EQ(gestartet, QStringList { prog + QStringLiteral("mvsupportcenter auto") });
}

// The data check looks where the main program keeps its databases: in the data folder, the map's
// own logbook included. Each file gets one line, its result after its name; what the check finds
// wrong stands below that line; nothing is created.
TEST_F(HauptfensterTest, DataCheckNamesEachFileWithItsResultTheLogbookIncluded)
{
    const char* vorhanden[] = { "daten.db", "usereinstellungen.db", "userLabel.db", "userlogbuch.db" };
    for (const char* name : vorhanden) {
        sqlite3* db = nullptr;
        ASSERT_EQ(
            sqlite3_open(QFile::encodeName(daten + QString::fromLatin1(name)).constData(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db,
                "CREATE TABLE t(a, b); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE "
                "i<400) INSERT INTO t SELECT i, printf('%0300d', i) FROM n; CREATE INDEX ib ON t(b);",
                nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    auto f = fenster({});
    const QStringList dateien = f->DatenbankDateien();
    ASSERT_EQ(dateien.size(), 8);
    for (const QString& d : dateien)
        EXPECT_TRUE(d.startsWith(daten)) << d.toStdString();
    EXPECT_EQ(dateien.last(), daten + QStringLiteral("userlogbuch.db"));

    // Every file in the check's order, its result right after its name.
    QStringList erwartet;
    for (const QString& d : dateien) {
        const QString name = QFileInfo(d).fileName();
        const bool da = std::find_if(std::begin(vorhanden), std::end(vorhanden), [&](const char* n) {
            return name == QLatin1String(n);
        }) != std::end(vorhanden);
        erwartet << QStringLiteral("Überprüfung ") + name
                + (da ? QStringLiteral(" ok") : QStringLiteral(" nicht vorhanden"));
    }
    f->btnPruefen->click();
    EXPECT_EQ(f->Memo1->toPlainText().split(u'\n'), erwartet);
    EXPECT_EQ(f->lgefundenloescheindexdaten->text(), QStringLiteral("beendet"));
    EXPECT_TRUE(f->btnPruefen->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(daten + QStringLiteral("userdaten.db")));

    // A damaged logbook: "nicht ok" after its name, the findings below it, the file untouched.
    const QString logbuch = daten + QStringLiteral("userlogbuch.db");
    QByteArray bytes = LiesDatei(logbuch);
    ASSERT_GT(bytes.size(), 4096 * 8);
    for (qsizetype i = 4096 * 2; i < 4096 * 8; ++i)
        bytes[i] = char(i * 13);
    SchreibeDatei(logbuch, bytes);
    f->Memo1->clear();
    f->PruefeDatenbanken({ logbuch });
    const QStringList zeilen = f->Memo1->toPlainText().split(u'\n');
    ASSERT_GE(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0], QStringLiteral("Überprüfung userlogbuch.db nicht ok"));
    for (qsizetype i = 1; i < zeilen.size(); ++i)
        EXPECT_TRUE(zeilen[i].startsWith(QStringLiteral("  "))) << zeilen[i].toStdString();
    EXPECT_EQ(LiesDatei(logbuch), bytes);
}

// With nothing staged the update page says that, and where an update comes from; no button
// promises a run.
TEST_F(HauptfensterTest, UpdatePageWithoutAStagedProgramSaysOneThing)
{
    auto f = fenster({});
    EXPECT_EQ(f->lgefunden2->text(), QStringLiteral("Keine Updatedatei gefunden."));
    EXPECT_EQ(f->lgefunden->text(), Tschauptwin::KeinUpdateText());
    EXPECT_TRUE(f->lgefunden->text().contains(QStringLiteral("Online-Update")));
    EXPECT_FALSE(f->lgefunden->text().startsWith(QStringLiteral("Das Update wird")));
    EXPECT_TRUE(f->btnupdatestart->isHidden());
    EXPECT_TRUE(f->progress->isHidden());
}

// The hotline mail goes to the one hotline address the main program names too.
TEST_F(HauptfensterTest, HotlineMailGoesToTheProgramsOneHotlineAddress)
{
    EXPECT_EQ(ToSetups.Hotline(), TToSetups::StandardHotline());
    const TWebDesktop alt = WebSS.desktop();
    QList<QUrl> geoeffnet;
    TWebDesktop d;
    d.oeffneUrl = [&](const QUrl& u) {
        geoeffnet << u;
        return true;
    };
    WebSS.setDesktop(d);
    auto f = fenster({});
    f->eBetreff->setText(QStringLiteral("Frage"));
    f->btnEmail->click();
    WebSS.setDesktop(alt);
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(geoeffnet[0].path(), ToSetups.Hotline());
    EXPECT_EQ(QUrlQuery(geoeffnet[0]).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
        QStringLiteral("MV-Support: Frage"));
}

TEST_F(HauptfensterTest, EveryCaptionFitsOnEachPage)
{
    auto f = fenster({});
    const struct
    {
        const char* name;
        QWidget* seite;
    } seiten[] = { { "start", f->tabstart }, { "update", f->tabupdate }, { "mail", f->tabemail },
        { "clean-up", f->tabaufraeumen }, { "data check", f->tabreparatur }, { "special", f->tabifd } };
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    for (const auto& s : seiten) {
        SCOPED_TRACE(s.name);
        f->pages->setCurrentWidget(s.seite);
        EXPECT_TRUE(captions_passen::allePassen(f.get()));
    }
}
