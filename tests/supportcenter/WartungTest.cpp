// Maintenance of the support centre: the database check never creates or sweeps what it should
// not, the clean-up stays inside its folders and counts 64-bit sizes, the list switches write only
// changes, and the start arguments cannot point the file moves anywhere else.
#include "SupportTestHilfe.h"
#include "supportcenter/TAufraeumen.h"
#include "supportcenter/TDatenPruefung.h"
#include "supportcenter/TLdwSchalter.h"
#include "supportcenter/TSupportStart.h"

#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <functional>

#include <sqlite3.h>
#include <unistd.h>

namespace {

// Runs the maintenance functions on real files in temporary folders and compares what is on disk
// before and after. The database tests build their input with legeDatenbankAn, damage or lock it,
// and then look at both the result and the text meant for the user. The clean-up tests first walk
// the choice states on a group filled by hand, then list and delete a real folder tree. The start
// tests cover the mode, the two folder arguments, the move of signed files and the wait for the
// lock file.
void legeDatenbankAn(const QString& pfad)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(pfad).constData(), &db), SQLITE_OK);
    // Ids 1 to 2000 go in with texts of 200 characters, then the even ids are deleted. That leaves
    // 1000 rows and unused room in the file for Bereinige to give back. The locked-file test
    // counts on these 1000 rows.
    ASSERT_EQ(sqlite3_exec(db,
                  "CREATE TABLE t(a INTEGER PRIMARY KEY, b TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                  "SELECT i+1 FROM n WHERE i<2000) INSERT INTO t SELECT i, printf('%0200d', i) FROM n; "
                  "CREATE INDEX ib ON t(b); DELETE FROM t WHERE a % 2 = 0;",
                  nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
}

} // namespace

TEST(DatenPruefung, GoodIsSweptDamagedIsNotAndAbsentIsNotCreated)
{
    QTemporaryDir dir;
    const QString gut = dir.filePath(QStringLiteral("gut.db"));
    legeDatenbankAn(gut);
    // Read after legeDatenbankAn has closed its connection, so these bytes are the finished file.
    const QByteArray vorher = LiesDatei(gut);
    QStringList befunde;
    EXPECT_EQ(
        TDatenPruefung::Pruefe(gut, [&](const QString& z) { befunde << z; }), TDatenPruefung::Ergebnis::Ok);
    EXPECT_TRUE(befunde.isEmpty()) << befunde.join(u'\n').toStdString();
    EXPECT_EQ(LiesDatei(gut), vorher); // the check alone changes nothing
    QString grund;
    EXPECT_TRUE(TDatenPruefung::Bereinige(gut, &grund)) << grund.toStdString();
    EXPECT_LT(QFileInfo(gut).size(), vorher.size()); // the freed half went away
    EXPECT_EQ(
        TDatenPruefung::Zeile(gut, TDatenPruefung::Ergebnis::Ok), QStringLiteral("Überprüfung gut.db ok"));

    struct Case
    {
        const char* name;
        std::function<QByteArray(QByteArray)> beschaedige;
    };
    const Case faelle[] = {
        // Garbage over the middle pages (index and table b-tree pages).
        { "damaged pages",
            [](QByteArray b) {
                // With pages of 4096 bytes this overwrites offsets 12288 to 49151, pages 4 to 12.
                // Page 1 with the file header stays whole, so the file still looks like a database
                // and the damage must be found inside it. The second case destroys the header too.
                for (qsizetype i = 4096 * 3; i < 4096 * 12 && i < b.size(); ++i)
                    b[i] = char(i * 7);
                return b;
            } },
        { "no database at all", [](QByteArray b) { return QByteArray(b.size(), 'x'); } },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        const QString kaputt = dir.filePath(QStringLiteral("kaputt.db"));
        // The damaged file of the round before must go first, since CREATE TABLE would fail on it.
        QFile::remove(kaputt);
        legeDatenbankAn(kaputt);
        const QByteArray bytes = c.beschaedige(LiesDatei(kaputt));
        SchreibeDatei(kaputt, bytes);
        befunde.clear();
        EXPECT_EQ(TDatenPruefung::Pruefe(kaputt, [&](const QString& z) { befunde << z; }),
            TDatenPruefung::Ergebnis::NichtOk);
        // What is wrong is said, never a bare "ok".
        EXPECT_FALSE(befunde.isEmpty());
        // The list is searched for a whole entry equal to "ok", the line SQLite's integrity check
        // gives for a sound file; a longer finding containing those letters would not match.
        EXPECT_FALSE(befunde.contains(QStringLiteral("ok")));
        EXPECT_EQ(LiesDatei(kaputt), bytes); // not swept, not touched
        EXPECT_TRUE(TDatenPruefung::Zeile(kaputt, TDatenPruefung::Ergebnis::NichtOk)
                        .endsWith(QStringLiteral(" nicht ok")));
    }

    const QString fehlt = dir.filePath(QStringLiteral("fehlt.db"));
    EXPECT_EQ(TDatenPruefung::Pruefe(fehlt), TDatenPruefung::Ergebnis::Fehlt);
    EXPECT_FALSE(TDatenPruefung::Bereinige(fehlt, &grund));
    // A plain sqlite3_open can create a missing file, so this holds only if neither call above
    // opened the path that way.
    EXPECT_FALSE(QFileInfo::exists(fehlt));
    EXPECT_EQ(TDatenPruefung::BereinigungsFehler(fehlt, QStringLiteral("voll")),
        QStringLiteral("Bereinigung fehlt.db nicht möglich: voll"));
}

TEST(Aufraeumen, ChoiceStatesAsATable)
{
    // The group is filled by hand, so no folder is read. For an entry 3 means chosen and 4 not
    // chosen; for the group it is 1 and 2.
    TAufraeumen a;
    TAufraeumen::Gruppe g;
    g.ordner = QStringLiteral("/x/");
    for (int i = 0; i < 2; ++i) {
        g.eintraege.push_back({ g.ordner, QString::number(i), 10, false });
        g.zustaende.push_back(3);
    }
    a.gruppen.push_back(g);
    // The rows run one after the other on the same object, so each starts from the state the row
    // before left. From 3/3, a click on entry 0 gives 4/3 with the group at 1; a click on entry 1
    // then gives 4/4 and the group falls to 2. Clicking entry 1 again brings the group back to 1.
    struct Schritt
    {
        int eintrag; // -1: the group
        int gruppe, e0, e1;
    } schritte[] = {
        { 0, 1, 4, 3 }, // one entry off, the group stays chosen
        { 1, 2, 4, 4 }, // the last one off turns the group off
        { 1, 1, 4, 3 },
        { -1, 2, 4, 4 }, // a chosen group goes off with all its entries
        { -1, 1, 3, 3 },
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.eintrag);
        a.Klick(0, s.eintrag);
        EXPECT_EQ(a.gruppen[0].zustand, s.gruppe);
        EXPECT_EQ(a.gruppen[0].zustaende[0], s.e0);
        EXPECT_EQ(a.gruppen[0].zustaende[1], s.e1);
    }
    // The caption passed in decides the direction, and the returned one is the caption for the
    // opposite step. All entries are off after this call and on again after the next.
    EXPECT_EQ(a.AlleUmschalten(QStringLiteral("Auswahl entfernen")), QStringLiteral("alle auswählen"));
    EXPECT_EQ(a.gruppen[0].zustaende[0], 4);
    EXPECT_EQ(a.AlleUmschalten(QStringLiteral("alle auswählen")), QStringLiteral("Auswahl entfernen"));
    EXPECT_EQ(a.gruppen[0].zustand, 1);
    int n;
    qint64 b;
    // The folder is given without its closing slash and must still find the group "/x/". Two
    // chosen entries of 10 bytes make 20. Both variables start without a value, so Zaehle has to
    // set them.
    a.Zaehle(QStringLiteral("/x"), n, b);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(b, 20);
}

TEST(Aufraeumen, ListsSkipsDataFolderDeletesInsideOnlyAndNeverFollowsLinks)
{
    QTemporaryDir dir;
    const QString daten = dir.path() + QStringLiteral("/daten/");
    const QString temp = daten + QStringLiteral("temp/");
    const QString draussen = dir.path() + QStringLiteral("/draussen/");
    SchreibeDatei(temp + QStringLiteral("a.txt"), "12345");
    SchreibeDatei(temp + QStringLiteral("sub/b.txt"), QByteArray(1000, 'b'));
    SchreibeDatei(draussen + QStringLiteral("wichtig.txt"), "bleibt");
    SchreibeDatei(temp + QStringLiteral("nurlesen.txt"), "r");
    // Without write permission the file is left out of the list, unless the test runs as root.
    QFile::setPermissions(temp + QStringLiteral("nurlesen.txt"), QFile::ReadOwner);
    ASSERT_TRUE(QFile::link(draussen, temp + QStringLiteral("link")));
    // A sparse file of 3 GiB: its size needs 64 bits.
    {
        QFile f(temp + QStringLiteral("gross.bin"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Resizing reserves the length without writing data. The cast comes before the shift
        // because 3 << 30 is 3221225472, more than a 32-bit int holds.
        ASSERT_TRUE(f.resize(qint64(3) << 30));
    }

    TAufraeumen a;
    // Backup/ was not created, and the data folder is passed both as a folder to list and as the
    // one to leave out. Only temp remains as a group.
    a.Liste({ daten + QStringLiteral("Backup/"), temp, daten }, daten);
    ASSERT_EQ(a.gruppen.size(), 1u); // empty/missing and the data folder itself are not listed
    QStringList namen;
    for (const TSaveArray& s : a.gruppen[0].eintraege)
        namen << s.dateiname;
    namen.sort();
    const bool wurzel = ::geteuid() == 0; // root may write a read-only file, so it is listed then
    QStringList erwartet { QStringLiteral("Ordner sub"), QStringLiteral("a.txt"), QStringLiteral("gross.bin"),
        QStringLiteral("link") };
    if (wurzel)
        erwartet << QStringLiteral("nurlesen.txt");
    erwartet.sort();
    EXPECT_EQ(namen, erwartet);
    int n;
    qint64 b;
    a.Zaehle(temp, n, b);
    // 3221225472 for the large file, 5 for a.txt and 1000 for the content of sub; as root one more
    // for nurlesen.txt. The link adds nothing, so the file behind it is not counted.
    EXPECT_EQ(b, (qint64(3) << 30) + 5 + 1000 + (wurzel ? 1 : 0));
    // 3 GiB are 3072 MB of 1048576 bytes, written the German way with a point for thousands and a
    // comma for decimals.
    EXPECT_EQ(
        TAufraeumen::ZaehlText(2, qint64(3) << 30), QStringLiteral("2 Dateien / 3.072,00 MB ausgewählt"));

    a.LoescheAuswahl({ temp });
    EXPECT_FALSE(QFileInfo::exists(temp + QStringLiteral("sub")));
    EXPECT_FALSE(QFileInfo::exists(temp + QStringLiteral("gross.bin")));
    // isSymLink looks at the link itself, whereas exists would follow it to its target. The link
    // must go while the folder it points to keeps its file.
    EXPECT_FALSE(QFileInfo(temp + QStringLiteral("link")).isSymLink());
    EXPECT_EQ(LiesDatei(draussen + QStringLiteral("wichtig.txt")), QByteArray("bleibt"));
    // The count drops to 0 without a new call of Liste, so LoescheAuswahl also updates the groups
    // it holds.
    a.Zaehle(temp, n, b);
    EXPECT_EQ(n, 0);

    // A path that leaves its root is refused.
    EXPECT_FALSE(TAufraeumen::LoescheSicher(temp + QStringLiteral("../../draussen/wichtig.txt"), temp));
    // As text the refused path begins with temp, but its two steps up lead to draussen beside the
    // data folder. Comparing the beginnings of the strings would have let it through.
    EXPECT_TRUE(QFileInfo::exists(draussen + QStringLiteral("wichtig.txt")));
}

TEST(LdwSchalter, NeverWrittenIsTickedAndOnlyChangesAreWritten)
{
    QTemporaryDir dir;
    const QByteArray alt = qgetenv("XDG_CONFIG_HOME");
    // The switches are stored below this folder, so the test leaves the settings of the user
    // running it alone. The old value is put back at the end.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    EXPECT_TRUE(TLdwSchalter::Lese(0));
    TLdwSchalter::Schreibe(0, true); // unchanged: nothing written
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/Zorbin/registry.ini")));
    // A switch without a stored value reads as true, so false is a change and is written. Switch 1
    // must keep its default beside it.
    TLdwSchalter::Schreibe(2, false);
    EXPECT_FALSE(TLdwSchalter::Lese(2));
    EXPECT_TRUE(TLdwSchalter::Lese(1));
    // True is the default, yet here it differs from the stored false, so it has to be written.
    TLdwSchalter::Schreibe(2, true);
    EXPECT_TRUE(TLdwSchalter::Lese(2));
    // A null value means the variable was not set at all, which differs from set but empty, so it
    // is removed again.
    if (alt.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", alt);
}

TEST(SupportStart, ModesAndHostileTwoFolderArguments)
{
    EXPECT_EQ(TSupportStart::ModusAus({}), TSupportStart::Modus::Interaktiv);
    EXPECT_EQ(TSupportStart::ModusAus({ QStringLiteral("auto") }), TSupportStart::Modus::Auto);
    EXPECT_EQ(TSupportStart::ModusAus({ QStringLiteral("/a"), QStringLiteral("/b") }),
        TSupportStart::Modus::ZweiOrdner);

    QTemporaryDir dir;
    const QString prog = dir.path() + QStringLiteral("/prog/");
    const QString update = dir.path() + QStringLiteral("/daten/Update/");
    SchreibeDatei(prog + QStringLiteral("morvath"), "p");
    SchreibeDatei(update + QStringLiteral("paket/morvath.neu"), "n");
    SchreibeDatei(dir.path() + QStringLiteral("/fremd/x"), "x");
    // The link lies inside the update folder but points out of it; its path alone would look
    // acceptable.
    QFile::link(dir.path() + QStringLiteral("/fremd"), update + QStringLiteral("verweis"));
    const QString gut = update + QStringLiteral("paket");
    // An empty text means accepted; otherwise the text gives the reason. This good pair shows that
    // the refusals below come from the changed argument.
    EXPECT_TRUE(TSupportStart::PruefeZweiOrdner(gut, prog, { update }, prog).isEmpty());
    // Each row pairs one bad argument with a good one. In the second row, paket/../../ goes up
    // from paket through Update to daten, above the permitted folder.
    struct Fall
    {
        QString quelle, ziel;
    } faelle[] = {
        { update, prog }, // the update folder itself
        { update + QStringLiteral("paket/../../"), prog }, // climbs out
        { update + QStringLiteral("verweis"), prog }, // a link out of the update folder
        { dir.path() + QStringLiteral("/fremd"), prog },
        { QStringLiteral("paket"), prog }, // relative
        { gut, dir.path() + QStringLiteral("/fremd") }, // target is not the program folder
        { gut, QStringLiteral("/") },
        { gut, QString() },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.quelle.toStdString() + " -> " + f.ziel.toStdString());
        EXPECT_FALSE(TSupportStart::PruefeZweiOrdner(f.quelle, f.ziel, { update }, prog).isEmpty());
    }
}

TEST(SupportStart, TwoFolderModeMovesOnlyVerifiedFiles)
{
    QTemporaryDir dir;
    TestSchluessel k;
    const QString quelle = dir.path() + QStringLiteral("/Update/paket/");
    StageSigniert(k, quelle + QStringLiteral("morvath.neu"), "neu");
    SchreibeDatei(quelle + QStringLiteral("unsigniert.neu"), "boese");
    StageSigniert(k, quelle + QStringLiteral("veraendert.neu"), "gut");
    // Only the data is written again, so the signature beside it still belongs to "gut" and no
    // longer matches.
    SchreibeDatei(quelle + QStringLiteral("veraendert.neu"), "schlecht");
    const QString ziel = dir.path() + QStringLiteral("/prog/Update/");
    QStringList fehler;
    // The target folder does not exist yet, so the call has to create it. One file is moved, and
    // the unsigned and the altered one each add an entry to fehler.
    const QStringList bewegt = TSupportStart::UebertrageGepruefte(quelle, ziel, k.Oeffentlich(), fehler);
    EXPECT_EQ(bewegt, QStringList { QStringLiteral("morvath.neu") });
    EXPECT_EQ(fehler.size(), 2);
    EXPECT_EQ(LiesDatei(ziel + QStringLiteral("morvath.neu")), QByteArray("neu"));
    // The signature moves along with its file, so the file can be verified again at its new place.
    EXPECT_TRUE(QFileInfo::exists(ziel + QStringLiteral("morvath.neu.sig")));
    EXPECT_FALSE(QFileInfo::exists(ziel + QStringLiteral("unsigniert.neu")));
    EXPECT_TRUE(QFileInfo::exists(quelle + QStringLiteral("unsigniert.neu")));
}

TEST(SupportStart, HeldLockTimesOutFreeLockIsTaken)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("Morvath 6.lock"));
    // The lock is free, and the call must not keep it; otherwise tryLock(0) below, which does not
    // wait, would fail.
    EXPECT_TRUE(TSupportStart::WarteAufHauptprogramm(datei, 10));
    QLockFile gehalten(datei);
    ASSERT_TRUE(gehalten.tryLock(0));
    EXPECT_FALSE(TSupportStart::WarteAufHauptprogramm(datei, 50));
    gehalten.unlock();
    EXPECT_TRUE(TSupportStart::WarteAufHauptprogramm(datei, 50));
}

TEST(DatenPruefung, ACleanUpBesideARunningImportSaysInGermanThatTheFileIsLocked)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("userlogbuch.db"));
    legeDatenbankAn(datei);
    // The import holds its write transaction open (for longer than the clean-up waits).
    sqlite3* import = nullptr;
    // This second connection plays the import. BEGIN IMMEDIATE takes the write lock at once, which
    // keeps other writers out but still lets readers in.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(datei).constData(), &import), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(import, "BEGIN IMMEDIATE; INSERT INTO t(b) VALUES('neu');", nullptr, nullptr, nullptr),
        SQLITE_OK);
    // The check only reads and still runs.
    EXPECT_EQ(TDatenPruefung::Pruefe(datei), TDatenPruefung::Ergebnis::Ok);
    QString grund;
    EXPECT_FALSE(TDatenPruefung::Bereinige(datei, &grund));
    const QString zeile = TDatenPruefung::BereinigungsFehler(datei, grund);
    EXPECT_TRUE(
        zeile.startsWith(QStringLiteral("Bereinigung userlogbuch.db nicht möglich: Ein anderes Programm hält "
                                        "die Datenbank \"userlogbuch.db\" gesperrt")))
        << zeile.toStdString();
    // SQLite's own English message must not show through in the line for the user.
    EXPECT_FALSE(zeile.contains(QStringLiteral("database is locked"))) << zeile.toStdString();
    // Nothing lost: the import finishes, and the clean-up then runs.
    ASSERT_EQ(sqlite3_exec(import, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(import, "SELECT count(*) FROM t;", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The 1000 rows left by legeDatenbankAn and the one from the import.
    EXPECT_EQ(sqlite3_column_int(st, 0), 1001);
    // The statement has to be finalized before the close: sqlite3_close refuses while one is open,
    // and its read lock would then stand in the way of the clean-up below.
    sqlite3_finalize(st);
    sqlite3_close(import);
    EXPECT_TRUE(TDatenPruefung::Bereinige(datei, &grund)) << grund.toStdString();
}
