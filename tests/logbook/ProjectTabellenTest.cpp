// The project tables on SQLite: rows as the sibling product stores them, round trips of the
// evaluation, label and note records, the stored lengths, the current project and the logbook
// list with zero, one and several projects, and the choice of table name and driver kind.
#include "ProjektTestOrdner.h"
#include "base/RecordingHooks.h"
#include "base/TProtSS.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqLiteDriver.h"
#include "db/TSqlConnection.h"
#include "logbook/TToDatProject.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <type_traits>
#include <vector>

namespace {

// One input row for legeProjekteAn. nr becomes the row's number in the table, so it has to be 1 or
// more; the rows may come in any order, and numbers may be left out between them.
struct ProjektZeile
{
    int nr;
    QString name;
    QString datei;
};

// Stands in both password fields of every project row, so a test can check that it reads back and
// also search the collected trace lines and messages for it.
const QString kPasswort = QStringLiteral("Geheim#4711");

// The base class supplies the folders and the recorded traces and messages. Project tests first
// call legeProjekteAn, because the program reads that table but does not write it; label, note and
// evaluation tests start without it.
class ProjectTabellenTest : public ::testing::Test, protected ProjektTestOrdner
{
protected:
    // EXPECT_ rather than ASSERT_, because a constructor cannot use the returning form. A failed
    // setup is recorded, yet the test body still runs.
    ProjectTabellenTest() { EXPECT_TRUE(geoeffnet); }

    // The sibling product's project table, written through the table's own columns and mapper
    // on a connection of its own (the program opens that file read-only).
    void legeProjekteAn(
        const std::vector<ProjektZeile>& zeilen, const std::function<void(TRecProject&)>& fuelle = nullptr)
    {
        // Column list, record size, mapper and sort keys come from the table description the
        // program itself uses, so the rows written here follow the same layout as the reads under
        // test.
        const TToDatProject::TProjectTabelle t = TToDatProject::Tabelle(eProjectProject);
        const QString datei
            = ordner("logbuch") + ToSQLiteDriverListe().GetDateiName(eTreiberTabUserLogbuchExtern1);
        // SQLite takes a file of zero length as a valid empty database, so creating it first gives
        // the connection an existing file to open.
        QFile neu(datei);
        // An ASSERT_ in this helper leaves only the helper: the calling test goes on, with the
        // failure already recorded.
        ASSERT_TRUE(neu.open(QIODevice::WriteOnly));
        neu.close();
        auto c = std::make_shared<TSqlConnection>(datei, false);
        ASSERT_TRUE(c->open(nullptr));
        {
            // The inner block ends the driver's life before the placeholder rows are deleted and
            // the connection is closed.
            TSqLiteDriver d(t.sizeRec, c, QStringLiteral("dk6pro"), ToDatBase::Felder(t.felder, true),
                t.zuordnen, true, nullptr);
            // Keys are counted from 1 to getLen() inclusive, and all of them are added before
            // InitKeys.
            for (int k = 1; k <= t.keys.getLen(); ++k)
                d.addSortKey(t.keys.get(uint8_t(k)).sql);
            d.InitKeys();
            ASSERT_TRUE(d.InitTable(true));
            // Rows are numbered as they come: numbers without a project get a row that goes again.
            int hoechste = 0;
            // With no input rows the highest number stays 0, the next loop does not run, and the
            // result is an existing but empty table.
            for (const ProjektZeile& z : zeilen)
                hoechste = std::max(hoechste, z.nr);
            // Row numbers are handed out in sequence, so a gap has to be filled first. Input 9, 3,
            // 5 writes nine rows, of which 1, 2, 4, 6, 7 and 8 are placeholders.
            for (int nr = 1; nr <= hoechste; ++nr) {
                d.Clear();
                auto* r = static_cast<TRecProject*>(d.getPRec(false));
                // The name "-" marks a placeholder for the DELETE below. A test project must not
                // use that name, or its row would disappear too.
                r->setName(QStringLiteral("-"));
                for (const ProjektZeile& z : zeilen) {
                    if (z.nr != nr)
                        continue;
                    // Row 3 carries 1003 inside its BLOB, so a test that reads back 3 shows the
                    // number came from the column.
                    r->setautore(1000 + z.nr); // the BLOB's own number is not the row's
                    r->setName(z.name);
                    r->LL.setImportDatei(z.datei);
                    r->setText(TRecProject::F("eqslpasswort_"), kPasswort);
                    r->setText(TRecProject::F("OnlineLogpasswort_"), kPasswort);
                    // Called after the standard fields are set, so the callback can overwrite any
                    // of them. It does not run for placeholder rows.
                    if (fuelle)
                        fuelle(*r);
                }
                ASSERT_TRUE(d.Add(0, false));
            }
        }
        // Deleting leaves the remaining rows with their numbers, which is what turns 1 to 9 into
        // just 3, 5 and 9.
        ASSERT_TRUE(c->exec(QStringLiteral("DELETE FROM dk6pro WHERE Name='-'"), nullptr));
        c->close();
    }

    // Column values of one row, read on a connection of the test's own.
    std::vector<qint64> zeileZahlen(const QString& datei, const QString& sql)
    {
        // Values of all result rows are appended to one flat list, row after row. If opening or
        // preparing fails, the list stays empty and the caller's comparison with the expected
        // numbers fails.
        sqlite3* db = nullptr;
        std::vector<qint64> r;
        if (sqlite3_open_v2(datei.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
                // A BLOB column contributes its length in bytes, any other column its integer
                // value.
                while (sqlite3_step(st) == SQLITE_ROW)
                    for (int c = 0; c < sqlite3_column_count(st); ++c)
                        r.push_back(sqlite3_column_type(st, c) == SQLITE_BLOB ? sqlite3_column_bytes(st, c)
                                                                              : sqlite3_column_int64(st, c));
            }
            // Both calls accept a null handle, so the failed paths need no branch of their own. A
            // connection has to be closed even when opening it reported an error.
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return r;
    }

    // Joins the recorded trace lines with the texts of the shown messages, so one search covers
    // both ways a value could leak out.
    QStringList alleZeilen() const
    {
        QStringList z = monitor.lines;
        for (const auto& s : dienst.shown)
            z << s.text;
        return z;
    }
};

TEST_F(ProjectTabellenTest, CurrentProjectWithoutAnyProject)
{
    legeProjekteAn({});
    // With an empty table the accessor still exists. It stands on number 0 with an empty name, so
    // callers get an object and not a null pointer.
    TdbProject* p = ToProjecte().getAktProject();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->autore(), 0);
    EXPECT_TRUE(p->Name().isEmpty());
    // The return value tells whether the project was found. The wanted number is kept either way,
    // here 4.
    EXPECT_FALSE(ToProjecte().setAktProject(4, false));
    EXPECT_EQ(ToProjecte().GlobAktProject, 4);
    QStringList liste;
    // Starts at a value that is neither -1 nor a usable position, so the -1 below shows that the
    // call wrote the index itself.
    int index = 7;
    ToProjecte().getListeLogs(liste, index, 1);
    EXPECT_TRUE(liste.isEmpty());
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(ToProjecte().GetDKLogName(QStringLiteral("/x/ZU600001.DAT")).isEmpty());
}

TEST_F(ProjectTabellenTest, CurrentProjectWithOneProject)
{
    legeProjekteAn({ { 3, QStringLiteral("A"), QStringLiteral("ZU600001.DAT") } });
    EXPECT_TRUE(ToProjecte().setAktProject(3, false));
    EXPECT_EQ(ToProjecte().getAktProject()->autore(), 3);
    QStringList liste;
    int index = -5;
    ToProjecte().getListeLogs(liste, index, 0);
    // An entry is the project name, two spaces and the stored file name in parentheses.
    EXPECT_EQ(liste, QStringList { QStringLiteral("A  (ZU600001.DAT)") });
    EXPECT_EQ(index, 0);
}

TEST_F(ProjectTabellenTest, CurrentProjectWithSeveralProjects)
{
    // Handed over out of order on purpose: number order gives B, A, C and name order gives A, B,
    // C, so the two sort orders can be told apart.
    legeProjekteAn({ { 9, QStringLiteral("C"), QStringLiteral("ZU600003.DAT") },
        { 3, QStringLiteral("B"), QStringLiteral("ZU600001.DAT") },
        { 5, QStringLiteral("A"), QStringLiteral("ZU600002.DAT") } });
    // The pointer is fetched once and used to the end of the test. setAktProject moves this same
    // accessor to another row, which is why p shows 5 after the switch without being fetched
    // again.
    TdbProject* p = ToProjecte().getAktProject();
    EXPECT_EQ(p->autore(), 3); // the lowest number
    EXPECT_EQ(p->Name(), QStringLiteral("B"));
    EXPECT_EQ(p->getLL_().ImportDatei(), QStringLiteral("ZU600001.DAT"));

    EXPECT_TRUE(ToProjecte().setAktProject(5, false));
    EXPECT_EQ(ToProjecte().GlobAktProject, 5);
    EXPECT_EQ(p->autore(), 5);
    // A number without a row, between the existing 5 and 9, is still remembered as the wanted one.
    EXPECT_FALSE(ToProjecte().setAktProject(7, false));
    EXPECT_EQ(ToProjecte().GlobAktProject, 7);

    // setAktProject 0: a forced debug line, the accessor stays.
    ToProjecte().setAktProject(9, false);
    EXPECT_TRUE(ToProjecte().setAktProject(0, false));
    EXPECT_EQ(ToProjecte().GlobAktProject, 0);
    EXPECT_EQ(p->autore(), 9);
    // The forced line is looked for in the debug file itself, not in the recorded trace lines.
    QFile debug(ordner("temp") + Tssobject::debugDateiName());
    ASSERT_TRUE(debug.open(QIODevice::ReadOnly));
    EXPECT_TRUE(debug.readAll().contains("setAktProject 0"));

    // aktuell is made the current project, sort is passed on to getListeLogs, and liste and index
    // are what must come back.
    struct Case
    {
        int aktuell;
        uint8_t sort;
        QStringList liste;
        int index;
    };
    // Sort 1 orders by number, 3, 5, 9. The last case below expects the same order for sort 0.
    const QStringList nachNummer = { QStringLiteral("B  (ZU600001.DAT)"), QStringLiteral("A  (ZU600002.DAT)"),
        QStringLiteral("C  (ZU600003.DAT)") };
    // Sort 2 orders by name, built by swapping the first two entries of the number order.
    const QStringList nachName = { nachNummer[1], nachNummer[0], nachNummer[2] };
    // The index follows the project, not its number: project 5 is A, so it stands at 1 in number
    // order and at 0 in name order.
    const Case faelle[] = {
        { 3, 1, nachNummer, 0 },
        { 5, 1, nachNummer, 1 },
        { 9, 2, nachName, 2 },
        { 5, 2, nachName, 0 },
        { 3, 0, nachNummer, 0 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(testing::Message() << c.aktuell << " sort " << int(c.sort));
        ASSERT_TRUE(ToProjecte().setAktProject(c.aktuell, false));
        QStringList liste;
        // No expected index is -9, so a call that left the index alone would fail the comparison.
        int index = -9;
        ToProjecte().getListeLogs(liste, index, c.sort);
        EXPECT_EQ(liste, c.liste);
        EXPECT_EQ(index, c.index);
    }

    // The current project gone from the list (its number no longer exists): nothing is
    // selected in either order, never an entry past the end.
    p->neuRecProject().setautore(77);
    // The edited record and the record as read both get 77. Whichever one the list compares
    // against, it matches none of 3, 5 and 9.
    p->iRecProject().setautore(77);
    for (uint8_t sort : { uint8_t(1), uint8_t(2) }) {
        QStringList liste;
        // Starts at 0, a valid position, so a call that finds nothing has to set -1 actively.
        int index = 0;
        ToProjecte().getListeLogs(liste, index, sort);
        EXPECT_EQ(liste.size(), 3);
        EXPECT_EQ(index, -1) << int(sort);
    }

    // Shortening works on the list in place and reduces ZU600002.DAT to its last four digits,
    // 0002.
    QStringList kurz = nachNummer;
    TToProjecte::verkuerzeListeLogs(kurz);
    EXPECT_EQ(kurz[1], QStringLiteral("A  (0002)"));
    // An entry whose file carries a folder and has a name of another form comes through unchanged.
    QStringList mitOrdner = { QStringLiteral("X  (/log/LB1.DAT)") };
    TToProjecte::verkuerzeListeLogs(mitOrdner);
    EXPECT_EQ(mitOrdner[0], QStringLiteral("X  (/log/LB1.DAT)"));

    // The rows store bare file names while the argument has a folder, so the lookup has to go by
    // the file name alone.
    EXPECT_EQ(ToProjecte().GetDKLogName(QStringLiteral("/daten/ZU600002.DAT")), QStringLiteral("A"));
}

TEST_F(ProjectTabellenTest, ProjectRowReadsItsNumberFromTheColumnAndKeepsEveryByte)
{
    legeProjekteAn({ { 3, QStringLiteral("A"), QStringLiteral("ZU600001.DAT") } });
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    // Row 3 is the only one left after the placeholders 1 and 2 were deleted.
    ASSERT_TRUE(p.FindeNr(3));
    const TRecProject& r = p.iRecProject();
    EXPECT_EQ(r.autore(), 3);
    EXPECT_EQ(r.text(TRecProject::F("eqslpasswort_")), kPasswort);
    EXPECT_EQ(r.GespeicherteLaenge(), 14699);
    const QString datei = ordner("logbuch") + QStringLiteral("userlogbuch.db");
    // The RecSize column and the real BLOB length must agree with each other and with the length
    // the record reports about itself.
    EXPECT_EQ(zeileZahlen(datei, QStringLiteral("SELECT RecSize, length(Rec) FROM dk6pro")),
        (std::vector<qint64> { 14699, 14699 }));
    // The file belongs to the sibling product and is opened read-only: a write is refused and
    // both records stay as they were.
    p.setName(QStringLiteral("Neu"));
    EXPECT_FALSE(p.Change(eDBChangeStd, QString()));
    // iRecProject holds the row as last read and Name() shows the record being edited, so after
    // the refused write the two differ: A against Neu.
    EXPECT_EQ(p.iRecProject().Name(), QStringLiteral("A"));
    EXPECT_EQ(p.Name(), QStringLiteral("Neu"));
    // Nothing of the passwords reached a trace line or a message.
    for (const QString& z : alleZeilen())
        EXPECT_FALSE(z.contains(kPasswort)) << z.toStdString();
}

// The record count of the sibling's project table is the row count of the accessor's own last
// read: every project after a read of all, one after a read of one, and another accessor's read
// leaves it alone.
TEST_F(ProjectTabellenTest, RecordCountIsTheRowCountOfTheLastRead)
{
    // The numbers leave out 3, so a count of 3 cannot be confused with the highest number, 4.
    legeProjekteAn({ { 1, QStringLiteral("A"), QStringLiteral("ZU600001.DAT") },
        { 2, QStringLiteral("B"), QStringLiteral("ZU600002.DAT") },
        { 4, QStringLiteral("C"), QStringLiteral("ZU600004.DAT") } });
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(p.Erste(1, eDBLimitAll));
    EXPECT_EQ(p.RecordCount(), 3);
    // Stepping on inside the rows already read is not a new read of the table, so the count stays
    // 3.
    ASSERT_TRUE(p.Naechste(false, true));
    EXPECT_EQ(p.RecordCount(), 3);

    TdbProject q(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    // A search by number reads one row, so q counts 1 while p, which has read all rows, still
    // counts 3.
    ASSERT_TRUE(q.FindeNr(2));
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(p.RecordCount(), 3);
    // The same first record as before, but read with a limit of one row: the count follows the
    // limit and not the table.
    ASSERT_TRUE(p.Erste(1, eDBLimit1));
    EXPECT_EQ(p.RecordCount(), 1);
}

TEST_F(ProjectTabellenTest, ProjectRecordArrivesByteForByte)
{
    // Every byte of the fixed part and the used block, as another writer left them.
    auto erwartet = std::make_unique<TRecProject>();
    // A fixed seed produces the same bytes on each run, so a failure can be repeated.
    std::mt19937 zufall(99);
    legeProjekteAn({ { 2, QStringLiteral("A"), QStringLiteral("ZU600001.DAT") } }, [&](TRecProject& r) {
        for (int k = 0; k < TRecProject::FesterTeil + 100; ++k)
            r.roh()[k] = uint8_t(zufall());
        // Has to follow the loop, which has just put random bytes into the record's length as
        // well. With 100 set here, exactly the randomly filled bytes count as used.
        r.setLBlockGroesseRoh(100);
        *erwartet = r;
    });
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(p.FindeNr(2));
    // The copy still holds the random number from the fixed part. The accessor replaces it with
    // the row's number, so the expectation has to do the same before the bytes are compared.
    erwartet->setautore(2); // the number comes from the row
    EXPECT_EQ(p.iRecProject().alsBytes(TRecProject::FesterTeil + 100),
        erwartet->alsBytes(TRecProject::FesterTeil + 100));
    // A read fills both records, compared here over their whole length and not just over the
    // stored part.
    EXPECT_EQ(p.neuRecProject().alsBytes(), p.iRecProject().alsBytes());
    // Behind the stored part the buffer holds nothing of another row.
    EXPECT_EQ(p.iRecProject().LBB[100], 0);
}

TEST_F(ProjectTabellenTest, EvaluationRoundTripStoresTheWholeRecordAndSortsByResult)
{
    TdbProject a(eProjectAuswertung, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(a.mitOpenDB());
    a.Clear();
    a.setName(QStringLiteral("DXCC 2026"));
    a.neuRecAuswertung().setergebnis(40);
    a.neuRecAuswertung().setMark(u'x');
    a.neuRecAuswertung().LBFelder_50.feld(48).setWert(70);
    // The reserved bytes get a value other than zero, so a writer that dropped or cleared them
    // would be caught by the byte comparison below.
    a.neuRecAuswertung().setBytes(TAuswertung::F("reserviert12116"), QByteArray(7982, '\x5a'));
    ASSERT_TRUE(a.Add());
    // Add hands out the number and puts it into the record; before the call it is not known.
    const int erste = a.autore();
    EXPECT_GT(erste, 0);
    // Copied after Add, so that the assigned number is part of what the second accessor must read
    // back.
    const QByteArray geschrieben = a.neuRecAuswertung().alsBytes();
    a.Clear();
    a.setName(QStringLiteral("WAZ"));
    a.neuRecAuswertung().setergebnis(60);
    ASSERT_TRUE(a.Add());

    const QString datei = ordner("diplom") + QStringLiteral("userdiplom2.db");
    // Both rows take the full 20098 bytes, although the second has far less filled in: an
    // evaluation is stored whole, with no shortened tail.
    EXPECT_EQ(zeileZahlen(datei, QStringLiteral("SELECT length(Rec) FROM DKDIPA ORDER BY hrowID")),
        (std::vector<qint64> { 20098, 20098 }));

    // A second accessor has records of its own, so the bytes it shows must have come from the
    // database.
    TdbProject b(eProjectAuswertung, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(b.FindeNr(erste));
    EXPECT_EQ(b.neuRecAuswertung().alsBytes(), geschrieben);
    // Key 5: higher results first; raising 40 to 90 moves the record ahead.
    ASSERT_TRUE(b.Erste(5, eDBLimitAll));
    EXPECT_EQ(b.Name(), QStringLiteral("WAZ"));
    // The sorted read left WAZ as the current record. The first evaluation has to be found again,
    // or the change would go to the wrong row.
    ASSERT_TRUE(b.FindeNr(erste));
    b.neuRecAuswertung().setergebnis(90);
    ASSERT_TRUE(b.Change(eDBChangeStd, QString()));
    ASSERT_TRUE(b.Erste(5, eDBLimitAll));
    EXPECT_EQ(b.Name(), QStringLiteral("DXCC 2026"));
}

TEST_F(ProjectTabellenTest, LabelAndNoteStoreTheirFixedPartAndTheUsedBlock)
{
    // The expected size is the fixed part of 3317 bytes plus the used block: 0 gives 3317, 1000
    // gives 4317, 60000 gives 63317.
    struct Case
    {
        int laenge;
        qint64 gespeichert;
    };
    TdbProject l(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
    int nr = 0;
    for (const Case& c : { Case { 0, 3317 }, Case { 1000, 4317 }, Case { 60000, 63317 } }) {
        SCOPED_TRACE(c.laenge);
        l.Clear();
        l.neuRecLabel().setGruppe(QStringLiteral("G"));
        l.neuRecLabel().setName(QStringLiteral("L") + QString::number(c.laenge));
        // Each label gets its own running number, which the SELECT below uses to pick out exactly
        // this row.
        l.neuRecLabel().setlfdNummer(++nr);
        // The entire block is filled before the length is set, so the stored size must follow from
        // the length and not from where the text ends.
        std::memset(l.neuRecLabel().LBB, 'b', sizeof l.neuRecLabel().LBB);
        ASSERT_TRUE(l.setLBlockgroesse(c.laenge));
        ASSERT_TRUE(l.Add());
        const QString datei = ordner("daten") + QStringLiteral("userLabel.db");
        EXPECT_EQ(zeileZahlen(datei,
                      QStringLiteral("SELECT RecSize, length(Rec) FROM WJL WHERE lfdNummer=")
                          + QString::number(nr)),
            (std::vector<qint64> { c.gespeichert, c.gespeichert }));
    }
    // A length beyond the block is refused by the setter and, set behind its back, by the write.
    EXPECT_FALSE(l.setLBlockgroesse(60001));
    EXPECT_FALSE(l.setLBlockgroesse(-1));
    // Neither refused call changed anything: the length is still the 60000 of the last loop pass,
    // the largest one accepted.
    EXPECT_EQ(l.LBlockgroesse(), 60000);
    // This setter writes the length without the range check, so the record now claims one byte
    // more than the block has.
    l.neuRecLabel().setLBlockGroesseRoh(60001);
    // The write must fail and show exactly one message, so the number of messages is noted first.
    const size_t vorher = dienst.shown.size();
    EXPECT_FALSE(l.Add());
    EXPECT_EQ(dienst.shown.size(), vorher + 1);

    // The label main key on SQLite: group, "||", name, "||", running number.
    ASSERT_TRUE(l.Erste(1, eDBLimitAll));
    // Key 1 puts L0, stored first with running number 1, at the front of group G.
    EXPECT_EQ(l.getHauptKeyStr(), QStringLiteral("G||L0||1"));

    TdbProject n(eProjectLabelNotiz, 0, eDBFlushNein, eTreiberSQLite);
    n.Clear();
    const QByteArray text = "Zwölf Zeichen";
    // The text has 13 characters but 14 bytes in UTF-8, as the ö takes two. A length of 12
    // therefore stores "Zwölf Zeich": lengths count bytes, not characters.
    n.neuRecNotiz().setLaengeRoh(12);
    std::memcpy(n.neuRecNotiz().LBB, text.constData(), 12);
    ASSERT_TRUE(n.Add());
    const int notiz = n.autore();
    // A note's fixed part is 1016 bytes, so 12 used bytes give 1028.
    EXPECT_EQ(zeileZahlen(ordner("daten") + QStringLiteral("userLabel.db"),
                  QStringLiteral("SELECT RecSize, length(Rec) FROM QNLABELN")),
        (std::vector<qint64> { 1028, 1028 }));
    TdbProject n2(eProjectLabelNotiz, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(n2.FindeNr(notiz));
    EXPECT_EQ(n2.neuRecNotiz().Laenge(), 12);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(n2.neuRecNotiz().LBB), 12), text.left(12));
}

TEST_F(ProjectTabellenTest, StoredLengthOutOfRangeReadsClamped)
{
    TdbProject n(eProjectLabelNotiz, 0, eDBFlushNein, eTreiberSQLite);
    n.Clear();
    n.neuRecNotiz().setLaengeRoh(5);
    ASSERT_TRUE(n.Add());
    const int nr = n.autore();
    // Another writer leaves a length far beyond the block inside the stored record.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((ordner("daten") + QStringLiteral("userLabel.db")).toUtf8().constData(), &db),
        SQLITE_OK);
    // Just the fixed part of a note, with no text behind it. The length written below promises
    // bytes that the BLOB does not have.
    QByteArray rec(1016, '\0');
    // The row's number, lowest byte first; a single byte is enough because the table holds just
    // this one note.
    rec[4] = char(nr);
    // Bytes 12 to 14 form the length, lowest byte first: 0x10 + 0x7f * 65536 = 8323088.
    rec[12] = char(0x10);
    rec[14] = char(0x7f); // Laenge about 8.3 million
    sqlite3_stmt* st = nullptr;
    // The statement has no WHERE and would hit every note; here there is one. RecSize keeps the
    // value that Add stored.
    ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE QNLABELN SET Rec=?", -1, &st, nullptr), SQLITE_OK);
    sqlite3_bind_blob(st, 1, rec.constData(), int(rec.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Closes the program's own connections, so the next accessor reads the changed row through a
    // newly opened one.
    ToSQLiteDriverListe().SchliesseConnections(false);

    TdbProject m(eProjectLabelNotiz, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(m.FindeNr(nr));
    // Reading limits the length to the block size, 60000. The length to store follows from the
    // limited value: 1016 + 60000 = 61016.
    EXPECT_EQ(m.neuRecNotiz().LaengeRoh(), 60000);
    EXPECT_EQ(m.neuRecNotiz().GespeicherteLaenge(), 61016);
}

TEST_F(ProjectTabellenTest, FieldDefinitionsNeverExposeTheSharedDefaults)
{
    // Checked at compile time: both getters return pointers to const, so a caller cannot write to
    // the shared defaults through them.
    static_assert(
        std::is_same_v<decltype(std::declval<TdbProjectBase&>().getLBFeldP(1, false)), const TLBFeld*>);
    static_assert(std::is_same_v<decltype(std::declval<TdbProjectBase&>().getLBFelderP(false)),
        const TLBFelderDK3_100*>);
    legeProjekteAn({ { 3, QStringLiteral("A"), QStringLiteral("ZU600001.DAT") } });
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(p.FindeNr(3));
    const TLBFelderDK3_100& vorgabe = ToProjecte().DK3LBFelder;
    // An empty slot 5 takes the default into the project's own record.
    const TLBFeld* f5 = p.getLBFeldP(5, false);
    ASSERT_NE(f5, nullptr);
    // Compares addresses, not contents: the pointer has to lead into the project's own record,
    // where the default was copied.
    EXPECT_EQ(f5, &p.neuRecProject().LBFelder_50.feld(5));
    EXPECT_EQ(f5->Wert(), 16);
    EXPECT_EQ(f5->FeldName(), QStringLiteral("Mode"));
    // Slot 55 reads the default without touching the record; 61 does not exist.
    EXPECT_EQ(p.getLBFeldP(55, false)->Wert(), 83);
    // Slots 1 to 50 lie in LBFelder_50 and 51 to 60 in LBFelder_10, so slot 55 is entry 5 there.
    // It is still empty after the read above.
    EXPECT_EQ(p.neuRecProject().LBFelder_10.feld(5).Wert(), 0);
    EXPECT_EQ(p.getLBFeldP(61, false), nullptr);
    // Translates a column number into the slot that holds it, or -1 when no slot does.
    EXPECT_EQ(p.GlobCNr2LBIndex(44, false), 3);
    EXPECT_EQ(p.GlobCNr2LBIndex(99, false), -1);
    // With true the project gets a complete table with defaults in the empty slots. It is a
    // separate table, so its address must differ from the shared one.
    const TLBFelderDK3_100* t = p.getLBFelderP(true);
    EXPECT_EQ(t->feld(55).Wert(), 83);
    EXPECT_EQ(t->feld(61).Wert(), 0);
    EXPECT_NE(t, &vorgabe);

    TdbProject l(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
    // A label has no slots of its own here and is handed the shared table itself, which reaches up
    // to slot 100.
    EXPECT_EQ(l.getLBFeldP(100, false), &vorgabe.feld(100));
    EXPECT_EQ(l.getLBFelderP(false), &vorgabe);
    TdbProject n(eProjectLabelNotiz, 0, eDBFlushNein, eTreiberSQLite);
    // A note has no columns, so even a small number finds nothing.
    EXPECT_EQ(n.GlobCNr2LBIndex(2, false), -1);

    TdbProject a(eProjectAuswertung, 0, eDBFlushNein, eTreiberSQLite);
    a.Clear();
    // The flag decides whether defaults are merged in. Slot 49 shows 71 with true, but after that
    // call the table for false is still empty there, so merging leaves nothing behind in it.
    EXPECT_EQ(a.getLBFelderP(true)->feld(49).Wert(), 71);
    EXPECT_EQ(a.getLBFelderP(true)->feld(49).FeldName(), QStringLiteral("Bestätigt"));
    EXPECT_EQ(a.getLBFelderP(false)->feld(49).keylen(), 0);
}

TEST(ProjectDefaults, DefaultFieldTable)
{
    auto t = std::make_unique<TLBFelderDK3_100>();
    // Index 0 fills the entire table; a positive index, as used further down, fills just that
    // entry.
    ToProjecte().InitProjectDK3(0, *t, eProjectLabel);
    EXPECT_EQ(t->feld(1).Wert(), 2);
    EXPECT_EQ(t->feld(1).FeldName(), QStringLiteral("Call"));
    EXPECT_EQ(t->feld(1).keylen(), 14);
    EXPECT_EQ(t->feld(8).stat(), 1);
    EXPECT_EQ(t->feld(47).intern(), 1);
    // Slot 48 is a placeholder without a column: it has a name and is marked as fixed, but it is
    // not in use.
    EXPECT_EQ(t->feld(48).Wert(), 0);
    EXPECT_EQ(t->feld(48).FeldName(), QStringLiteral("res"));
    EXPECT_EQ(t->feld(48).benutzt(), 0);
    EXPECT_EQ(t->feld(48).Fest(), 1);
    EXPECT_EQ(t->feld(56).benutzt(), 1);
    EXPECT_EQ(t->feld(56).Wert(), 87);
    EXPECT_EQ(t->feld(57).Wert(), 0);
    // An entry is 120 bytes long, and one without a default has to be zero throughout, not merely
    // without a value.
    EXPECT_EQ(t->feld(100).alsBytes(), QByteArray(120, '\0'));

    // One entry only, leaving Optionen and Datei as found.
    auto e = std::make_unique<TLBFelderDK3_100>();
    // These two fields are given values beforehand, so it shows whether filling the entry
    // overwrites them.
    e->feld(49).setOptionen(0x1234);
    e->feld(49).setDatei(QStringLiteral("x.dat"));
    ToProjecte().InitProjectDK3(49, *e, eProjectAuswertung);
    EXPECT_EQ(e->feld(49).Wert(), 71);
    EXPECT_EQ(e->feld(49).FeldName(), QStringLiteral("Bestätigt"));
    EXPECT_EQ(e->feld(49).Optionen(), 0x1234);
    EXPECT_EQ(e->feld(49).Datei(), QStringLiteral("x.dat"));
    // The neighbour must stay empty; it shows that a single index does not start a fill of the
    // whole table.
    EXPECT_EQ(e->feld(48).Wert(), 0);
    // Slot 57 has no default, so asking for it leaves the entry entirely zero.
    ToProjecte().InitProjectDK3(57, *e, eProjectAuswertung);
    EXPECT_EQ(e->feld(57).alsBytes(), QByteArray(120, '\0'));
}

TEST(ProjectDefaults, ProjectTableName)
{
    struct Case
    {
        const char* daten;
        const char* prog;
        const char* name;
    };
    // The digit in the folder name decides only while the program file says nothing else:
    // draskel5/ together with DRASKEL4.EXE gives dk4pro. A 5 in the program file next to a plain
    // folder still gives dk6pro, and upper case is recognised too.
    const Case faelle[] = {
        { "/home/a/Draskel 5/", "", "dk5pro" },
        { "/home/a/DRASKEL 4/", "/opt/Draskel/draskel.exe", "dk6pro" },
        { "/home/a/daten/", "", "dk6pro" },
        { "/home/a/Draskel Ombrel/", "", "dk6pro" },
        { "/home/a/draskel4/", "", "dk4pro" },
        { "/home/a/draskel5/", "/opt/x/DRASKEL4.EXE", "dk4pro" },
        { "/home/a/daten/", "/opt/x/Draskel5.exe", "dk6pro" },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.daten);
        EXPECT_EQ(TToDatProject::ProjectTabellenName(QString::fromUtf8(c.daten), QString::fromUtf8(c.prog)),
            QString::fromUtf8(c.name));
    }
    // The number is padded with zeros to four digits.
    EXPECT_EQ(TToDatProject::LabelTempName(7), QStringLiteral("WJLTMP0007"));
}

TEST(ProjectDefaults, DriverKindFollowsTheSiblingsProgramFiles)
{
    QTemporaryDir prog;
    RecordingTraceMonitor monitor;
    BaseHooks::ScopedTraceMonitor hook { &monitor };
    // The settings are shared by all tests in the process, so a copy is kept and put back at the
    // end.
    const ToSetupExtern alt = *ToSetups.getExtern();
    ToSetups.getExtern()->Programme().setDraskelPfadProg(prog.path());
    // The program folder is still empty, and without a matching program file the answer is SQLite.
    EXPECT_EQ(ToProjecte().TestDKTreiber(), eTreiberSQLite);
    EXPECT_TRUE(monitor.lines.contains(QStringLiteral("ToProjecte.TestDKTreiber")));
    // An empty file is enough: the choice depends on the file being there, not on what is in it.
    QFile f(prog.filePath(QStringLiteral("Draskel5.exe")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(ToProjecte().TestDKTreiber(), eTreiberIsam);
    ToSetups.setExtern(alt);
}

} // namespace

namespace {

TEST_F(ProjectTabellenTest, FilesAndFoldersTheProgramCreatesAreTheUsersAlone)
{
    // The folder from the test setup is removed, so the one examined below was created by the
    // program with its own permissions.
    QDir(ordner("temp")).removeRecursively();
    {
        // The 7 selects the temporary table and ends up in its name, WJLTMP0007. The table lives
        // in memory and leaves no file behind.
        TdbProject t(eProjectLabelTemp, 7, eDBFlushNein, eTreiberSQLite);
        ASSERT_TRUE(t.mitOpenDB());
        t.Clear();
        t.neuRecLabel().setName(QStringLiteral("tmp"));
        ASSERT_TRUE(t.Add());
        ASSERT_TRUE(t.Erste(1, eDBLimitAll));
        EXPECT_EQ(t.Name(), QStringLiteral("tmp"));
        EXPECT_EQ(t.getDB()->SqLiteTreiber->getTabelleName(), QStringLiteral("WJLTMP0007"));
        EXPECT_EQ(t.getDB()->SqLiteTreiber->getConnection()->database(), QStringLiteral(":memory:"));
        TdbProject l(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
        // Opening the label table is what creates userLabel.db, whose permissions are checked
        // after the block.
        ASSERT_TRUE(l.mitOpenDB());
    }
    // All group and other bits together. Masking the permissions with them must leave nothing; the
    // owner's bits are not examined.
    const QFile::Permissions fremd = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    EXPECT_TRUE(QDir(ordner("temp")).exists());
    EXPECT_EQ(QFileInfo(ordner("temp")).permissions() & fremd, QFile::Permissions());
    const QFileInfo db(ordner("daten") + QStringLiteral("userLabel.db"));
    ASSERT_TRUE(db.exists());
    EXPECT_EQ(db.permissions() & fremd, QFile::Permissions());
}

TEST_F(ProjectTabellenTest, OlderSiblingGenerationKeepsItsProjectsInTheLegacyFile)
{
    // The sibling's version-5 program file makes the project table a legacy file in the
    // settings folder, with its four keys and the automatic number on key 1.
    QDir(dir.path()).mkdir(QStringLiteral("prog"));
    QFile exe(ordner("prog") + QStringLiteral("DRASKEL5.EXE"));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.close();
    {
        TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        // SQLite was asked for, but the sibling's program file decides for the project table, and
        // the accessor reports the driver it really uses.
        EXPECT_EQ(p.getTreiberTyp(), eTreiberIsam);
        ASSERT_NE(p.getDB(), nullptr);
        // Stored against the alphabet: "Zweites" gets number 1 and "Erstes" number 2, so number
        // order and name order give different first records.
        for (const char* name : { "Zweites", "Erstes" }) {
            p.Clear();
            p.setName(QString::fromLatin1(name));
            p.getLLP()->setImportDatei(QStringLiteral("ZU600009.DAT"));
            // The length is set before the bytes are copied in, so that these three bytes count as
            // used and are stored.
            ASSERT_TRUE(p.setLBlockgroesse(3));
            std::memcpy(p.neuRecProject().LBB, "abc", 3);
            ASSERT_TRUE(p.Add(QString()));
        }
        EXPECT_EQ(p.autore(), 2);
        EXPECT_EQ(p.getHauptKeyStr(), ToStrings.link2KeyStr(2, true));
    }
    // Either spelling of the extension is accepted, which matters on file systems that distinguish
    // upper and lower case.
    EXPECT_TRUE(QFileInfo::exists(ordner("einst") + QStringLiteral("dk6pro.DAT"))
        || QFileInfo::exists(ordner("einst") + QStringLiteral("dk6pro.dat")));
    TdbProject q(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(q.Erste(2, eDBLimitAll)); // name order
    EXPECT_EQ(q.Name(), QStringLiteral("Erstes"));
    EXPECT_EQ(q.autore(), 2);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(q.neuRecProject().LBB), 3), QByteArray("abc"));
    ASSERT_TRUE(q.FindeNr(1));
    EXPECT_EQ(q.Name(), QStringLiteral("Zweites"));
    q.setName(QStringLiteral("Umbenannt"));
    ASSERT_TRUE(q.Change(eDBChangeStd, QString()));
    // Another new accessor, so the new name has to come from the file and not from q's record.
    TdbProject r(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(r.FindeNr(1));
    EXPECT_EQ(r.Name(), QStringLiteral("Umbenannt"));
    EXPECT_TRUE(dienst.shown.empty());
}

} // namespace

namespace {

TEST_F(ProjectTabellenTest, LabelRepairsRenameRepeatedColumnsAndDropRepeatedTemplates)
{
    {
        TdbProject l(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
        l.Clear();
        l.neuRecLabel().setName(QStringLiteral("A"));
        TLLogbuch* LL = l.getLLP();
        LL->setDateiTyp(enumDateiTyp::ADIF);
        // The same column name in three slots with gaps between them, so the repair cannot rely on
        // neighbours.
        for (int k : { 2, 5, 9 })
            LL->DBBlockFeld(k).sets(QStringLiteral("QSL_SENT"));
        ASSERT_TRUE(l.Add());
        // Works on the stored rows, which is why the label is added first and read again
        // afterwards.
        l.Korrektur(2);
        ASSERT_TRUE(l.Erste(1, eDBLimitAll));
        EXPECT_EQ(l.getLLP()->DBBlockFeld(2).s(), QStringLiteral("QSL_SENT"));
        // The first occurrence keeps its name. Each later one gets a single underscore, so slots 5
        // and 9 end up with the same text.
        EXPECT_EQ(l.getLLP()->DBBlockFeld(5).s(), QStringLiteral("QSL_SENT_"));
        EXPECT_EQ(l.getLLP()->DBBlockFeld(9).s(), QStringLiteral("QSL_SENT_"));
    }
    {
        TdbProject v(eProjectLabelVorlage, 0, eDBFlushNein, eTreiberSQLite);
        int nr = 0;
        // The repeats stand both next to each other and apart, with B between them once the rows
        // are numbered 1 to 4.
        for (const char* name : { "A", "A", "B", "A" }) {
            v.Clear();
            v.neuRecLabel().setGruppe(QStringLiteral("G"));
            v.neuRecLabel().setName(QString::fromLatin1(name));
            v.neuRecLabel().setlfdNummer(++nr);
            ASSERT_TRUE(v.Add());
        }
        // Of the three rows named A in group G one remains, although their running numbers differ;
        // B is left alone.
        v.Korrektur(1);
        QStringList namen;
        for (bool gef = v.Erste(1, eDBLimitAll); gef; gef = v.Naechste(true, true))
            namen << v.Name();
        EXPECT_EQ(namen, (QStringList { QStringLiteral("A"), QStringLiteral("B") }));
    }
}

// Rows left by other writers: random record bytes, stored lengths and BLOB sizes. Reading them
// never reads or stores beyond a record, and every value reads within its field.
TEST_F(ProjectTabellenTest, DamagedRowsReadSafely)
{
    {
        TdbProject l(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
        TdbProject n(eProjectLabelNotiz, 0, eDBFlushNein, eTreiberSQLite);
        // Opening is enough to create both tables in userLabel.db, which the raw inserts below
        // rely on.
        ASSERT_TRUE(l.mitOpenDB() && n.mitOpenDB());
    }
    // The program's connections are closed before the test writes to the same file through a
    // handle of its own.
    ToSQLiteDriverListe().SchliesseConnections(false);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((ordner("daten") + QStringLiteral("userLabel.db")).toUtf8().constData(), &db),
        SQLITE_OK);
    std::mt19937 zufall(4711);
    // One transaction around all 300 inserts spares SQLite a commit for each row.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < 300; ++i) {
        // Even numbers go to labels and odd ones to notes, 150 rows each.
        const bool label = i % 2 == 0;
        const int voll = label ? 63317 : 61016;
        // The sizes cluster around the limits: nothing, a few bytes, the fixed parts of 1016 and
        // 3317 with their neighbours, the full record, and seven bytes more than the record can
        // hold.
        const int laengen[] = { 0, 1, 3, 4, 12, 16, 1015, 1016, 3316, 3317, 3318, 61016, voll, voll + 7 };
        QByteArray rec(laengen[zufall() % std::size(laengen)], '\0');
        // About three of four bytes are zero, so a row mixes plausible small values with random
        // ones.
        for (char& c : rec)
            c = char(zufall() % 4 == 0 ? zufall() : 0);
        // Drawn independently of the BLOB, so the column often contradicts the real length; the
        // last choice is the one that agrees.
        const qint64 recSizes[] = { -1, 0, 5, 1016, 3317, 61016, 63317, 99999, qint64(rec.size()) };
        const qint64 recSize = recSizes[zufall() % std::size(recSizes)];
        const char* sql = label ? "INSERT INTO WJL(lfdNummer,Gruppe,Name,Rec,RecSize) VALUES(?,?,?,?,?)"
                                : "INSERT INTO QNLABELN(Rec,RecSize) VALUES(?,?)";
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK);
        // The parameter number runs on through both shapes of the statement: the BLOB is parameter
        // 4 for a label and parameter 1 for a note.
        int p = 1;
        if (label) {
            sqlite3_bind_int(st, p++, i);
            sqlite3_bind_text(st, p++, "G", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, p++, "N", -1, SQLITE_STATIC);
        }
        sqlite3_bind_blob(st, p++, rec.constData(), int(rec.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, p++, recSize);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    for (enumProject art : { eProjectLabel, eProjectLabelNotiz }) {
        TdbProject t(art, 0, eDBFlushNein, eTreiberSQLite);
        int zeilen = 0;
        // The limit of 1000 ends the walk even if rows written back during it kept turning up
        // again.
        for (bool gef = t.Erste(1, eDBLimitAll); gef && zeilen < 1000; gef = t.Naechste(true, true)) {
            ++zeilen;
            // The checks ask for ranges, not contents: whatever bytes a row holds, texts must stay
            // within their field and lengths within the block.
            EXPECT_LE(t.Name().size(), 20);
            EXPECT_LE(t.getLL_().ImportDatei().size(), 255);
            EXPECT_GE(t.LBlockgroesse(), 0);
            EXPECT_LE(t.LBlockgroesse(), 60000);
            EXPECT_GE(t.neuRecNotiz().LaengeRoh(), 0);
            EXPECT_LE(t.neuRecNotiz().LaengeRoh(), 60000);
            t.getHauptKeyStr();
            // Every tenth row is also written back, which shows that a damaged row can be stored
            // again and that the walk goes on afterwards.
            if (zeilen % 10 == 0) {
                EXPECT_TRUE(t.Change(eDBChangeStd, QString()));
            }
        }
        // All 150 rows of the kind have to turn up; a damaged row may not be skipped or end the
        // walk early.
        EXPECT_EQ(zeilen, 150);
    }
}

} // namespace

namespace {

TEST_F(ProjectTabellenTest, OpenStopsAtTheFirstTableThatFails)
{
    // The award folder lies below a file: its database cannot be created.
    QFile sperre(ordner("diplom") + QStringLiteral("datei"));
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    ToSetups.getDirs()->setDirDiplom(ordner("diplom") + QStringLiteral("datei/unter"));
    TdbTreiber* lokal = nullptr;
    // The order in the list matters: the evaluation fails first, so the label table after it must
    // not be opened, and its database file must not appear.
    EXPECT_FALSE(ToDatProject().Open({ eProjectAuswertung, eProjectLabel }, lokal, 0, eTreiberSQLite));
    EXPECT_FALSE(QFileInfo::exists(ordner("daten") + QStringLiteral("userLabel.db")));
    EXPECT_FALSE(dienst.shown.empty()); // the reason was shown
    // The caller owns the driver object handed back through lokal; if none was created the pointer
    // is null and delete does nothing.
    delete lokal;
}

TEST_F(ProjectTabellenTest, EvaluationUsesTheCurrentProjectsEntryDefaults)
{
    legeProjekteAn({ { 1, QStringLiteral("A"), QStringLiteral("ZU600001.DAT") } });
    TdbProject* aktuell = ToProjecte().getAktProject();
    TdbProject a(eProjectAuswertung, 0, eDBFlushNein, eTreiberSQLite);
    // Compares addresses: the evaluation has no defaults of its own and points straight into the
    // current project's record.
    EXPECT_EQ(a.getLogVorgabeP(), &aktuell->neuRecProject().LogVorgabe);
    TLogVorgabe lv;
    // Copied, changed and set again through the evaluation, the value must appear in the project's
    // record.
    a.getLogVorgabe_(lv);
    lv.setText(TLogVorgabe::F("Name"), QStringLiteral("Vorgabe"));
    a.setLogVorgabe(lv);
    EXPECT_EQ(aktuell->neuRecProject().LogVorgabe.text(TLogVorgabe::F("Name")), QStringLiteral("Vorgabe"));
    // A copy stored back unchanged leaves every byte as it was.
    const QByteArray vorher = aktuell->neuRecProject().alsBytes();
    TLogVorgabe kopie;
    aktuell->getLogVorgabe_(kopie);
    aktuell->setLogVorgabe(kopie);
    EXPECT_EQ(aktuell->neuRecProject().alsBytes(), vorher);
    // A label has none: the destination stays as it was.
    TdbProject l(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
    TLogVorgabe unberuehrt;
    // A marker value: had the call cleared or filled the destination, the 9 would be gone.
    unberuehrt.setZahl(TLogVorgabe::F("LETab"), 9);
    l.getLogVorgabe_(unberuehrt);
    EXPECT_EQ(unberuehrt.zahl(TLogVorgabe::F("LETab")), 9);
    EXPECT_EQ(l.getLogVorgabeP(), nullptr);
}

} // namespace

namespace {

// A label's text block read after a longer one's holds its own bytes alone, on either engine:
// the driver's buffer still holds the longer block behind the shorter record.
TEST_F(ProjectTabellenTest, LabelBlockReadAfterALongerOneHoldsItsOwnBytesAlone)
{
    for (enumTreiberTyp tt : { eTreiberSQLite, eTreiberIsam }) {
        SCOPED_TRACE(int(tt));
        {
            TdbProject l(eProjectLabel, 0, eDBFlushNein, tt);
            ASSERT_NE(l.getDB(), nullptr);
            // Makes sure the wanted engine is really in use; otherwise both passes could test the
            // same one.
            ASSERT_EQ(l.getDB()->IsamTreiber != nullptr, tt == eTreiberIsam);
            // The longer block comes first, and the names "A lang" and "B kurz" keep that order on
            // key 1, so the short one is read right after the long one.
            for (int n : { 40, 3 }) {
                l.Clear();
                l.neuRecLabel().setName(n > 10 ? QStringLiteral("A lang") : QStringLiteral("B kurz"));
                ASSERT_TRUE(l.setLBlockgroesse(n));
                l.setLBB(QByteArray(n, n > 10 ? 'L' : 'k'));
                ASSERT_TRUE(l.Add());
            }
        }
        // A new accessor starts with buffers of its own, so leftovers in the second block could
        // only stem from reading the first.
        TdbProject l(eProjectLabel, 0, eDBFlushNein, tt);
        std::vector<QByteArray> bloecke;
        for (bool ok = l.Erste(1, eDBLimitAll); ok; ok = l.Naechste(false, true)) {
            QByteArray b;
            l.getLBB(b);
            bloecke.push_back(b);
        }
        ASSERT_EQ(bloecke.size(), 2u);
        // getLBB returns the block in its full size, MaxLBlock bytes, with zeros behind the used
        // part. An L at index 3 or later in the second block would be a remainder of the first.
        EXPECT_EQ(bloecke[0], QByteArray(40, 'L') + QByteArray(TRecLabel::MaxLBlock - 40, '\0'));
        EXPECT_EQ(bloecke[1], QByteArray(3, 'k') + QByteArray(TRecLabel::MaxLBlock - 3, '\0'));
    }
    EXPECT_TRUE(dienst.shown.empty());
}

} // namespace
