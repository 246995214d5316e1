// Field names, column numbers and list columns of a project for every logbook kind, the sort,
// match and key lists, the SQL column names of user-named fields, and the settings accessors
// round-tripped through the stored record.
#include "ProjektTestOrdner.h"
#include "base/RecordingHooks.h"
#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "logbook/GlobCNr.h"
#include "logbook/TToDatProject.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <vector>

namespace {

// Gives each test the project folder and fixed captions, and the helpers to fill a field table and
// a list of columns by hand, so that expected names and numbers do not rest on default layouts.
class ProjectFelderTest : public ::testing::Test, protected ProjektTestOrdner
{
protected:
    // A copy taken before the constructor body changes the settings. They are shared by the whole
    // process, so the destructor must put them back or later tests would see these captions.
    ToSetupWeitere alteWeitere = *ToSetups.getWeitere();

    // The legacy project table of the sibling's version 5 takes writes.
    ProjectFelderTest()
        : ProjektTestOrdner(true)
    {
        EXPECT_TRUE(geoeffnet);
        // DOK and LDK are captions the user can change; the expected names below need them at
        // known values.
        ToSetups.getWeitere()->setDOK(QStringLiteral("DOK"));
        ToSetups.getWeitere()->setLDK(QStringLiteral("LDK"));
    }
    ~ProjectFelderTest() override { ToSetups.setWeitere(alteWeitere); }

    // A field table whose every slot is taken (so no default fills in), without keys, plus the
    // given fields in the first slots.
    struct Feld
    {
        // The GlobCNr, the program's number for a field.
        int wert;
        const char* name;
        // Above 0 the field has a key, which makes it appear in the sort list; with 0 it is left
        // out.
        int keylen;
        int laenge = 0;
        int intern = 0;
    };
    // Replaces the whole field table of p. The position in felder becomes the slot, and the slot
    // decides the key number and the order of the sort list, so the order of the entries matters
    // to the callers.
    static void setzeFelder(TdbProject& p, const std::vector<Feld>& felder)
    {
        TLBFelderDK3_100 t;
        for (int i = 1; i <= 60; ++i)
            t.feld(i).setWert(84); // a number without any name
        int i = 1;
        for (const Feld& f : felder) {
            // Slots count from 1, and the table has 60 of them.
            TLBFeld& e = t.feld(i++);
            // Number, key length, width and intern flag go in as single bytes, so values up to 255
            // fit.
            e.setWert(uint8_t(f.wert));
            e.setFeldName(QString::fromUtf8(f.name));
            e.setkeylen(uint8_t(f.keylen));
            e.setFeldLaenge(uint8_t(f.laenge));
            e.setintern(uint8_t(f.intern));
        }
        p.setLBFelder(t);
    }
    // Writes name and width of the columns from 1 on, in list order. Columns behind the end of the
    // list keep what they had.
    static void setzeSpalten(TLLogbuch& LL, const std::vector<std::pair<const char*, int>>& spalten)
    {
        int k = 1;
        for (const auto& [name, anz] : spalten) {
            LL.DBBlockFeld(k).sets(QString::fromUtf8(name));
            LL.DBBlockFeld(k).setZahl(DBFeld::F("anz"), anz);
            ++k;
        }
    }
};

// The option sets used below. They choose which name of a field is wanted and how it is written.
constexpr enumsetProjectFeldOptions kOhne {};
constexpr enumsetProjectFeldOptions kSQL { eProjectFeldSQL };
constexpr enumsetProjectFeldOptions kADIF { eProjectFeldADIF };
// Only the first letter of each part stays upper case: QSL_RCVD becomes Qsl_Rcvd.
constexpr enumsetProjectFeldOptions kKlein { eProjectFeldKlein };
// Fills the name with dots up to the width of the field, as in "DOK....." with eight characters.
constexpr enumsetProjectFeldOptions kPunkt { eProjectFeldMitPunkt };
constexpr enumsetProjectFeldOptions kSpalten { eProjectFeldSpalten };

// One project goes through the kinds in turn. Name and column number are checked together, since
// they come from different methods and follow different rules.
TEST_F(ProjectFelderTest, FieldNamesAndColumnsPerLogbookKind)
{
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    p.Clear();
    setzeFelder(p,
        { { 2, "Call", 10, 16 }, { 19, "Name", 0, 20 }, { 44, "UTC", 0, 4 }, { 47, "Selektiert", 0, 1, 1 },
            { 60, "Rufname", 0, 255 }, { 46, "LCZus", 1 } });

    // datei and programm choose the logbook kind, the rest are the arguments and the two results.
    struct Case
    {
        enumDateiTyp datei;
        const char* programm;
        int g;
        bool logcheck;
        enumsetProjectFeldOptions e;
        const char* name;
        int spalte; // GlobCNr2Feldindex
    };
    // Points to watch: field 28 has the name UTC for the user and TIME_ON for ADIF. Fields 46, 47
    // and 58 have no name in general and get one only under a certain flag or option. For A2000
    // the two results part: number 1 taken as a record column is CALL, while the field with
    // GlobCNr 1 stands in column 2.
    const Case faelle[] = {
        // SQLite log: column number is the GlobCNr itself.
        { enumDateiTyp::SQLite, "", 17, false, kPunkt, "Band", 17 },
        { enumDateiTyp::SQLite, "", 17, false, kKlein, "Band", 17 },
        { enumDateiTyp::SQLite, "", 28, false, kADIF, "TIME_ON", 28 },
        { enumDateiTyp::SQLite, "", 28, false, kOhne, "UTC", 28 },
        { enumDateiTyp::SQLite, "", 44, false, kOhne, "UTC", 44 },
        { enumDateiTyp::SQLite, "", 7, false, kSQL, "DOK", 7 },
        { enumDateiTyp::SQLite, "", 7, false, kPunkt, "DOK.....", 7 },
        { enumDateiTyp::SQLite, "", 12, false, kSQL, "QSL_RCVD", 12 },
        { enumDateiTyp::SQLite, "", 12, false, { eProjectFeldADIF, eProjectFeldKlein }, "Qsl_Rcvd", 12 },
        { enumDateiTyp::SQLite, "", 46, false, kOhne, "", 46 },
        { enumDateiTyp::SQLite, "", 46, true, kKlein, "Logcheck", 46 },
        { enumDateiTyp::SQLite, "", 58, false, kOhne, "", 58 },
        { enumDateiTyp::SQLite, "", 58, false, kSpalten, "CN", 58 },
        { enumDateiTyp::SQLite, "", 67, false, kPunkt, "", 67 },
        { enumDateiTyp::SQLite, "", 47, false, kOhne, "", 47 },
        { enumDateiTyp::SQLite, "", 47, false, kSQL, "SEL", 47 },
        { enumDateiTyp::SQLite, "", 60, false, kSQL, "L1", 60 },
        { enumDateiTyp::SQLite, "", 60, false, kOhne, "L1", 60 }, // the fixed name wins over the field's
        { enumDateiTyp::SQLite, "", 19, false, kPunkt, "Name................", 19 },
        { enumDateiTyp::SQLite, "", 2, false, kSQL, "CALL", 2 },
        { enumDateiTyp::SQLite, "", 83, false, kSQL, "DatumESC", 83 },
        { enumDateiTyp::SQLite, "", 71, false, kKlein, "Bestätigt", 71 },
        { enumDateiTyp::SQLite, "", 84, false, kOhne, "", 84 },
        // A2000 record logbook: the GlobCNr is taken as the record's column for the names.
        { enumDateiTyp::A2000, "DRASKEL", 1, false, kOhne, "CALL", 2 },
        { enumDateiTyp::A2000, "DRASKEL", 46, false, kOhne, "", 46 },
        { enumDateiTyp::A2000, "DRASKEL", 37, false, kKlein, "Call_Comment", 11 },
        { enumDateiTyp::A2000, "DRASKEL", 44, false, kOhne, "LOGNOTE", 3 },
        { enumDateiTyp::A2000, "DRASKEL", 14, false, kOhne, "TX_PWR", 0 },
        { enumDateiTyp::A2000, "DRASKEL", 45, false, kOhne, "CALLNOTE", 6 },
        { enumDateiTyp::A2000, "DRASKEL3", 1, false, kOhne, "", 2 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(testing::Message() << int(c.datei) << ' ' << c.programm << " GlobCNr " << c.g);
        // Set anew for each case, as both methods decide by these two values. The field table
        // stays the same throughout.
        p.getLLP()->setDateiTyp(c.datei);
        p.getLLP()->setLogbuchprogramm(QString::fromLatin1(c.programm));
        EXPECT_EQ(p.GlobCNr2Feldname(c.g, c.logcheck, c.e, false, true), QString::fromUtf8(c.name));
        EXPECT_EQ(p.GlobCNr2Feldindex(c.g), c.spalte);
    }

    // A free-text field is padded to 50, not 255.
    p.getLLP()->setDateiTyp(enumDateiTyp::SQLite);
    // Replaces the table from above. "Spezial" has 7 characters, so 43 dots bring it to 50
    // although the width is 255.
    setzeFelder(p, { { 38, "Spezial", 0, 255 } });
    EXPECT_EQ(
        p.GlobCNr2Feldname(38, false, kPunkt, false, true), QStringLiteral("Spezial") + QString(43, u'.'));
    // The caption settings of DOK and LDK name the ADIF fields, never the SQL columns.
    ToSetups.getWeitere()->setDOK(QStringLiteral("Gebiet"));
    EXPECT_EQ(p.GlobCNr2Feldname(7, false, kADIF, false, true), QStringLiteral("Gebiet"));
    // A column name has to stay the same when the user changes a caption; otherwise an existing
    // table would no longer be found by it.
    EXPECT_EQ(p.GlobCNr2Feldname(7, false, kSQL, false, true), QStringLiteral("DOK"));
}

// First the numbers set by setIndexe_und_Feldnummern for one program tag, then the search by name
// when a slot is 0, and last what other tags do. The steps build on the same layout and cannot be
// reordered.
TEST_F(ProjectFelderTest, IsamLogbookColumnsFromSlotsAndNames)
{
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    p.Clear();
    TLLogbuch& LL = *p.getLLP();
    LL.setDateiTyp(enumDateiTyp::DBF);
    LL.setLogbuchprogramm(QStringLiteral("DRASKEL5"));
    // Reads type and tag, so it follows the two setters.
    p.setIndexe_und_Feldnummern();
    EXPECT_EQ(p.getLLP()->zahl(TLLogbuch::F("QSOIndexe")), 35);
    EXPECT_EQ(p.getLLP()->zahl(TLLogbuch::F("LBIndexe")), 35);
    // Every number with a column slot in this generation finds itself; 14 and 15 share 16 and 17.
    for (const auto& t : GlobCNr::Tabelle) {
        SCOPED_TRACE(t.nr);
        // As a rule a field with a layout slot has the column of its own number and one without
        // gives 0. The lines below are the exceptions: 14 gives 16, 15 gives 17, 44 shares 28 with
        // the field of that number, and three fields have a slot but no column in this layout.
        int erwartet = t.layoutSlot.empty() ? 0 : t.nr;
        if (t.nr == 14 || t.nr == 15)
            erwartet = t.nr + 2;
        if (t.nr == 44)
            erwartet = 28;
        if (t.nr == 73 || t.nr == 74 || t.nr == 86)
            erwartet = 0;
        EXPECT_EQ(p.GlobCNr2Feldindex(t.nr), erwartet);
    }

    // A slot of 0 falls back to a column of that name, whatever its case.
    p.getLLP()->setZahl(TLLogbuch::F("AGCWNr"), 0);
    p.getLLP()->setZahl(TLLogbuch::F("EigLocNr"), 0);
    // Columns count from 1, so OWN_GRIDSQU is 3, "agcw" 12 and OGRIDSQUARE 13; the "x" entries
    // only fill the places between. "agcw" in lower case shows that case is ignored.
    setzeSpalten(*p.getLLP(),
        { { "CALL", 12 }, { "DATE", 8 }, { "OWN_GRIDSQU", 6 }, { "x", 1 }, { "x", 1 }, { "x", 1 }, { "x", 1 },
            { "x", 1 }, { "x", 1 }, { "x", 1 }, { "x", 1 }, { "agcw", 6 }, { "OGRIDSQUARE", 6 } });
    EXPECT_EQ(p.GlobCNr2Feldindex(25), 12);
    EXPECT_EQ(p.GlobCNr2Feldindex(42), 13); // preferred to OWN_GRIDSQU
    // With OGRIDSQUARE gone, the search goes on to the second name and finds column 3.
    p.getLLP()->DBBlockFeld(13).sets(QStringLiteral("y"));
    EXPECT_EQ(p.GlobCNr2Feldindex(42), 3);
    // Names of these kinds come from the layout's columns, formatted to their width.
    EXPECT_EQ(p.GlobCNr2Feldname(1, false, kPunkt, false, false), QStringLiteral("CALL........"));
    // The number is taken as a column of the record: 12 is "agcw", written with a capital first
    // letter.
    EXPECT_EQ(p.GlobCNr2Feldname(12, false, kKlein, false, false), QStringLiteral("Agcw"));
    EXPECT_EQ(p.GlobCNr2Feldname(53, false, kOhne, false, false), QString());

    // Tags other than the five leave the slots alone and set 16 keys.
    TLLogbuch vorher = *p.getLLP();
    p.getLLP()->setLogbuchprogramm(QStringLiteral("FREMD"));
    p.setIndexe_und_Feldnummern();
    EXPECT_EQ(p.getLLP()->zahl(TLLogbuch::F("QSOIndexe")), 16);
    // An unknown tag must not wipe the slots: a layout set by other means would be lost.
    EXPECT_EQ(p.getLLP()->zahl(TLLogbuch::F("DatumNr")), vorher.zahl(TLLogbuch::F("DatumNr")));
    // The first generation numbers by A2000 columns.
    p.getLLP()->setLogbuchprogramm(QStringLiteral("DRASKEL"));
    p.setIndexe_und_Feldnummern();
    EXPECT_EQ(p.getLLP()->zahl(TLLogbuch::F("RufZNr")), 1);
    EXPECT_EQ(p.getLLP()->zahl(TLLogbuch::F("WAENr")), 32);
    // 0 is no column: this layout has none for the band.
    EXPECT_EQ(p.getLLP()->zahl(TLLogbuch::F("BandNr")), 0);
}

// SpaltenNr2GlobCNr answers from the array of the list concerned when one is set, and from a
// default that depends on the logbook kind when none is.
TEST_F(ProjectFelderTest, ListColumns)
{
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    p.Clear();
    TLLogbuch& LL = *p.getLLP();
    LL.setDateiTyp(enumDateiTyp::SQLite);
    // Nothing is set yet, so these are defaults: column 3 of the QSO list stands for field 44,
    // column 30 for itself. The label list has a default of its own.
    EXPECT_EQ(p.SpaltenNr2GlobCNr(3, eLbQSO), 44);
    EXPECT_EQ(p.SpaltenNr2GlobCNr(30, eLbQSO), 30);
    EXPECT_EQ(p.SpaltenNr2GlobCNr(7, eLbLabelLog), 7);
    LL.setDateiTyp(enumDateiTyp::A2000);
    EXPECT_EQ(p.SpaltenNr2GlobCNr(6, eLbLog), 7);
    LL.setDateiTyp(enumDateiTyp::DBF);
    EXPECT_EQ(p.SpaltenNr2GlobCNr(6, eLbLog), 6);
    // A set array answers for its columns; export columns 53 to 72 are the continuation.
    LL.setZahl(TLLogbuch::F("ExportSpaltenIndexe"), 2, 1);
    LL.setZahl(TLLogbuch::F("ExportSpaltenIndexe2"), 66, 3);
    EXPECT_EQ(p.SpaltenNr2GlobCNr(1, eLbExpQSO), 2);
    // The first array covers 52 columns, so column 55 is entry 55 - 52 = 3 of the continuation.
    EXPECT_EQ(p.SpaltenNr2GlobCNr(55, eLbExpLog), 66);
    // Once the array holds an entry, an empty place gives 0 and no longer the default.
    EXPECT_EQ(p.SpaltenNr2GlobCNr(2, eLbExpQSO), 0);
    LL.setZahl(TLLogbuch::F("QESpaltenIndexe"), 19, 1);
    EXPECT_EQ(p.SpaltenNr2GlobCNr(1, eLbQsoEing), 19);
    // 90 lies behind the end of the array, and the number is handed back unchanged.
    EXPECT_EQ(p.SpaltenNr2GlobCNr(90, eLbQsoEing), 90);
}

// Sort list index, key number, slot and GlobCNr are four different counts, and these methods
// convert between them.
TEST_F(ProjectFelderTest, SortMatchAndKeyListsOfASqliteLog)
{
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    p.Clear();
    p.getLLP()->setDateiTyp(enumDateiTyp::SQLite);
    // Slots 1 to 4. Call, LCZus and DOK have keys, Name has none. For this kind the key number is
    // the slot plus 4, so DOK in slot 3 has key 7, which happens to be its GlobCNr too.
    setzeFelder(p, { { 2, "Call", 10 }, { 46, "LCZus", 1 }, { 7, "DOK", 8 }, { 19, "Name", 0 } });

    QStringList ts;
    p.getSortItems(ts, nullptr, false, kKlein, false);
    // Name is missing because it has no key, and LCZus because the logcheck flag is off; the next
    // call turns it on.
    EXPECT_EQ(ts, (QStringList { QStringLiteral("Call"), QStringLiteral("Dok") }));
    p.getSortItems(ts, nullptr, true, { eProjectFeldMitNr }, false);
    EXPECT_EQ(ts,
        (QStringList {
            QStringLiteral("(01)  Call"), QStringLiteral("(02)  LogCheck"), QStringLiteral("(03)  DOK") }));
    p.getSortItems(ts, nullptr, false, kSQL, false);
    EXPECT_EQ(ts, (QStringList { QStringLiteral("CALL"), QStringLiteral("DOK") }));

    // Starts as true, so the false below shows that the method really writes it.
    bool neu = true;
    // Index 1 is DOK, as the hidden LCZus does not count: key 7 and not 6.
    EXPECT_EQ(p.SortlistIndex2KeyNr(1, eLbQSO, neu, false, false, false), 7);
    EXPECT_FALSE(neu);
    // An index before the start or behind the end gives 0, which is no key.
    EXPECT_EQ(p.SortlistIndex2KeyNr(-1, eLbQSO, neu, false, false, false), 0);
    EXPECT_EQ(p.SortlistIndex2KeyNr(2, eLbQSO, neu, false, false, false), 0);
    EXPECT_EQ(p.KeyNr2GlobCNr(6), 46);
    EXPECT_EQ(p.KeyNr2GlobCNr(9), 1);
    // Fills the list again in the form Key2SortlistIndex is given it; the call before left the SQL
    // names in it.
    p.getSortItems(ts, nullptr, false, kKlein, false);
    EXPECT_EQ(p.Key2SortlistIndex(5, false, ts, false), 0);
    EXPECT_EQ(p.Key2SortlistIndex(7, false, ts, false), 1);
    // Key 6 belongs to the hidden LCZus and leads to index 1, the place DOK has in the list.
    EXPECT_EQ(p.Key2SortlistIndex(6, false, ts, false), 1);
    EXPECT_EQ(p.GlobCNr2SortListIndex(7, false, false), 1);
    // -1 means not in the list: once because the field is hidden, once because it has no key.
    EXPECT_EQ(p.GlobCNr2SortListIndex(46, false, false), -1);
    EXPECT_EQ(p.GlobCNr2SortListIndex(19, false, false), -1);
    EXPECT_EQ(p.SortlistIndex2GlobCNr_(1, kKlein, false, false), 7);
    EXPECT_EQ(p.SortlistIndex2GlobCNr_(2, kKlein, false, false), 0);
    EXPECT_EQ(p.GlobCNr2KeyNr_neu(7, false), 7);
    EXPECT_EQ(p.GlobCNr2KeyNr_neu(19, false), -1);
    EXPECT_EQ(p.GlobCNr2Internindex(7), 3);
    // The key length from the field table; a field not in the table gives 0.
    EXPECT_EQ(p.getKeyLen(7, false), 8);
    EXPECT_EQ(p.getKeyLen(30, false), 0);

    // Keyed fields and the nine fixed columns are columns of the QSO table; DOK is keyed here.
    EXPECT_TRUE(p.IstSQLFeld(7));
    EXPECT_TRUE(p.IstSQLFeld(44));
    EXPECT_FALSE(p.IstSQLFeld(60));
    // Match list: 2 Call, 7 DOK, 17 Band, 19 Name, 23 EXCALL ... in ascending GlobCNr.
    EXPECT_EQ(p.Matchliste2GlobCNr(1, false, false), 2);
    EXPECT_EQ(p.Matchliste2GlobCNr(2, false, false), 7);
    EXPECT_EQ(p.Matchliste2GlobCNr(3, false, false), 17);
    // With the last flag only columns of the table are counted. Field 17 drops out and Name moves
    // up to place 3.
    EXPECT_EQ(p.Matchliste2GlobCNr(3, false, true), 19); // 17 is no column of the table
    EXPECT_EQ(p.Matchliste2GlobCNr(500, false, false), 0);

    // Other kinds.
    p.getLLP()->setDateiTyp(enumDateiTyp::A2000);
    p.getLLP()->setLogbuchprogramm(QStringLiteral("DRASKEL"));
    // The record logbook has fixed keys, so the field table set above no longer plays a part and
    // DOK has key 4.
    EXPECT_EQ(p.GlobCNr2KeyNr_neu(7, false), 4);
    EXPECT_EQ(p.Key2SortlistIndex(1, false, ts, false), 0);
    EXPECT_EQ(p.Key2SortlistIndex(4, false, ts, false), 2);
    EXPECT_EQ(p.Key2SortlistIndex(17, false, ts, false), 3);
    EXPECT_EQ(p.SortlistIndex2KeyNr(1, eLbQSO, neu, false, false, false), 0);
    EXPECT_EQ(p.Matchliste2GlobCNr(9, false, false), 9);
    p.getSortItems(ts, nullptr, true, kOhne, false);
    EXPECT_EQ(ts.size(), 5);
    EXPECT_EQ(ts.last(), QStringLiteral("Zusatz"));
}

// An ISAM table must be closed, given the new key and opened again, and the layout stored must fit
// the table at each stage. The test follows this through success, a failed write, a failed opening
// and a full key list.
TEST_F(ProjectFelderTest, IsamSortColumnGetsAKeyOnlyWhenTheProjectIsStored)
{
    // Records which list was meant and whether the call was to open (true) or to close (false).
    std::vector<std::pair<enumLbWas, bool>> aufrufe;
    bool oeffnenGelingt = true;
    // Takes the place of the table handling while tabelle lives. Closing succeeds at all times;
    // opening follows oeffnenGelingt, which is captured by reference so the test can switch it
    // later.
    BaseHooks::ScopedSeam<&TdbProject::QSOTabelleErsatz> tabelle([&](TdbProject&, enumLbWas w, bool oeffnen) {
        aufrufe.emplace_back(w, oeffnen);
        return !oeffnen || oeffnenGelingt;
    });
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    // The whole test rests on the ISAM driver, although the constructor was given eTreiberSQLite.
    ASSERT_EQ(p.getTreiberTyp(), eTreiberIsam);
    p.Clear();
    p.setName(QStringLiteral("ISAM-Log"));
    TLLogbuch& LL = *p.getLLP();
    LL.setDateiTyp(enumDateiTyp::DBF);
    setzeSpalten(LL, { { "CALL", 12 }, { "DATE", 8 }, { "TIME", 4 }, { "BAND", 3 }, { "MODE", 4 } });
    // The key list is one byte per key, holding the column number, with 0 for a free place. The
    // bytes are set directly: the first key sorts by column 3, the second by column 7.
    const RecFeld qso = TLLogbuch::F("_QSOSchluessel");
    LL.roh()[qso.offset] = 3;
    LL.roh()[qso.offset + 1] = 7;
    // One more than the number of entries, just as key numbers begin at 2: the entry at offset 0
    // is key 2 and the one at offset 1 is key 3.
    LL.setZahl(TLLogbuch::F("QSOIndexe"), 3);
    const TLLogbuch ausgang = LL;

    // Not stored: the write fails, the layout stays as it was and no key number is given.
    bool neu = true;
    EXPECT_EQ(p.SortlistIndex2KeyNr(4, eLbQSO, neu, false, false, false), 0);
    EXPECT_FALSE(neu);
    // Compares the whole record byte for byte, so a key that was added and only partly taken back
    // would show.
    EXPECT_EQ(p.getLLP()->alsBytes(), ausgang.alsBytes());
    EXPECT_EQ(dienst.shown.size(), 1u);
    ASSERT_FALSE(aufrufe.empty());
    // After a failure the list must be usable again, so the last call has to be an opening one.
    EXPECT_TRUE(aufrufe.back().second); // the table is open again

    // From here on the project has a stored record that a new key can be written to.
    ASSERT_TRUE(p.Add(QString()));
    aufrufe.clear();
    // List index 6 is column 7, which already has the second entry and so key 3. Nothing is to be
    // rebuilt and the table is left alone.
    EXPECT_EQ(p.SortlistIndex2KeyNr(6, eLbQSO, neu, false, false, false), 3);
    EXPECT_TRUE(aufrufe.empty());
    // With the last flag set the answer is the column, 4 + 1 = 5, and no key is added.
    EXPECT_EQ(p.SortlistIndex2KeyNr(4, eLbQSO, neu, false, false, true), 5);
    EXPECT_FALSE(neu);
    // Without the flag, column 5 gets the free third entry and with it key 4. neu tells the caller
    // that the table was rebuilt.
    EXPECT_EQ(p.SortlistIndex2KeyNr(4, eLbQSO, neu, false, false, false), 4);
    EXPECT_TRUE(neu);
    // Close first, then open; the reverse order would change the keys of an open table.
    EXPECT_EQ(aufrufe, (std::vector<std::pair<enumLbWas, bool>> { { eLbQSO, false }, { eLbQSO, true } }));
    // Read through a second object, so the check is on what was stored and not on what p holds in
    // memory.
    TdbProject q(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(q.FindeNr(p.autore()));
    EXPECT_EQ(q.getLLP()->roh()[qso.offset + 2], 5);
    EXPECT_EQ(q.getLLP()->zahl(TLLogbuch::F("QSOIndexe")), 4);
    // The QSO list and the log list have separate keys; a key for one must not turn up in the
    // other.
    EXPECT_EQ(q.getLLP()->roh()[TLLogbuch::F("_LBSchluessel").offset], 0);

    // A table that cannot be rebuilt takes the stored project back to the old keys.
    oeffnenGelingt = false;
    // 0 is no key. As the layout had been written before the opening failed, the old one has to be
    // written back, or the project would name a key that the table lacks.
    EXPECT_EQ(q.SortlistIndex2KeyNr(0, eLbLog, neu, false, false, false), 0);
    TdbProject r(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(r.FindeNr(p.autore()));
    EXPECT_EQ(r.getLLP()->roh()[TLLogbuch::F("_LBSchluessel").offset], 0);
    EXPECT_EQ(r.getLLP()->zahl(TLLogbuch::F("LBIndexe")), 0);

    // A key list without room for another entry adds nothing and says so.
    for (int j = 0; j < 52; ++j)
        r.getLLP()->roh()[qso.offset + j] = uint8_t(100 + j);
    const QByteArray voll = r.getLLP()->alsBytes();
    const size_t meldungen = dienst.shown.size();
    EXPECT_EQ(r.SortlistIndex2KeyNr(4, eLbQSO, neu, false, false, false), 0);
    EXPECT_FALSE(neu);
    EXPECT_EQ(r.getLLP()->alsBytes(), voll);
    // Counted against the number before the call: exactly one message for the user.
    EXPECT_EQ(dienst.shown.size(), meldungen + 1);

    EXPECT_EQ(p.GlobCNr2KeyNr_neu(2, false), 4);
    QStringList ts;
    p.getSortItems(ts, nullptr, false, { eProjectFeldMitNr }, false);
    EXPECT_EQ(ts.first(), QStringLiteral("(01)  CALL"));
    // The list of this kind has all five columns, whether they have a key already or not.
    EXPECT_EQ(ts.size(), 5);
}

// A field name typed by the user ends up as a column name. The test follows such a name from the
// field table to statements that SQLite really runs.
TEST_F(ProjectFelderTest, UserNamedFieldsGiveWorkingSqlAndControlCharactersAreRefused)
{
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    p.Clear();
    p.getLLP()->setDateiTyp(enumDateiTyp::SQLite);
    // Quotes, blank and dot: each would end or split an unquoted identifier.
    const QString boese = QStringLiteral("Mein \"Feld\".x");
    setzeFelder(p, { { 2, "Call", 10 }, { 84, "", 5 }, { 45, "WKD", 0 } });
    p.getLBFelderP(false);
    {
        // Works on a copy that is handed back with setLBFelder. Slot 2 keeps the key length 5 from
        // above, so the renamed field also appears in the sort list.
        TLBFelderDK3_100 t = p.getLBFelder(false);
        t.feld(2).setWert(43);
        t.feld(2).setFeldName(boese);
        t.feld(3).setWert(68);
        // A line break in the name; the key length below would put the field into the sort list if
        // the name were accepted.
        t.feld(3).setFeldName(QStringLiteral("K\nM"));
        t.feld(3).setkeylen(4);
        p.setLBFelder(t);
    }
    EXPECT_EQ(p.GlobCNr2Feldname(43, false, kSQL, false, true), boese);
    const QString spalte = p.SqlSpalte(43);
    // GlobCNr2Feldname gives the bare name, SqlSpalte the quoted form with inner quotes doubled.
    // Only the second may be put into a statement.
    EXPECT_EQ(spalte, QStringLiteral("\"Mein \"\"Feld\"\".x\""));
    // A control character in a field name gives no name at all.
    EXPECT_EQ(p.GlobCNr2Feldname(68, false, kSQL, false, true), QString());
    EXPECT_EQ(p.SqlSpalte(68), QString());
    QStringList ts;
    p.getSortItems(ts, nullptr, false, kSQL, false);
    EXPECT_EQ(ts, (QStringList { QStringLiteral("CALL"), boese }));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // arg() with both names replaces the markers in a single pass, so each can be used several
    // times and a percent sign in a name is not looked at again.
    const QString sql
        = QStringLiteral("CREATE TABLE q (%1 TEXT, %2 TEXT); INSERT INTO q (%1, %2) VALUES ('DL1AB', "
                         "'x'); SELECT %2 FROM q WHERE %1 = 'DL1AB'")
              .arg(p.SqlSpalte(2), spalte);
    char* fehler = nullptr;
    QString gelesen;
    // A lambda without captures converts to the C function pointer SQLite expects; the target
    // string travels as the void pointer. Returning 0 lets sqlite3_exec go on.
    auto cb = [](void* ziel, int, char** werte, char**) {
        *static_cast<QString*>(ziel) = QString::fromUtf8(werte[0]);
        return 0;
    };
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), cb, &gelesen, &fehler), SQLITE_OK) << fehler;
    // Doing this without a check is fine, since sqlite3_free ignores a null pointer.
    sqlite3_free(fehler);
    sqlite3_close(db);
    // The row is found by the plain column and the value is read from the user-named one, so the
    // same quoted name has worked in CREATE, INSERT and SELECT.
    EXPECT_EQ(gelesen, QStringLiteral("x"));
}

// Values are set on p, stored with Add and read back through q, a separate object that finds the
// record by number. Texts longer than their field are cut, and the checks state the length kept.
TEST_F(ProjectFelderTest, SettingsRoundTripThroughTheStoredRecord)
{
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    p.Clear();
    p.setName(QStringLiteral("Einstellungen"));
    p.setStabn20m(true);
    p.setStabnLog7(true);
    p.setStabcln6m(true);
    p.setStatalledxcc(true);
    p.set_Statalle1_2c(true);
    p.setDXCCSetupBand2(7);
    p.setDXCCSetupQSLr(QStringLiteral("Y-bestaetigt")); // 12 characters, 10 kept
    p.setPrefPosy(-120);
    p.setLEWidth(800);
    p.setExportdatei(QStringLiteral("C:\\export.adi"));
    p.setExportqslsszuN(QStringLiteral("NNN"));
    p.set_exportqslnicht(u'N');
    p.setExportStationcallsign(true);
    p.setOnlineLognurletzte(true);
    p.setAndereLogVorgabe(QStringLiteral("Portabel"));
    p.setLEScaleFelder(true);
    // The "b" at position 30 lies within the 60 characters kept and shows that the text is cut at
    // the end.
    p.setExportnachAdresse(QString(70, u'a').replace(30, 1, u'b'));
    // The list runs from 1 to 30. Writing entry 31 is ignored, and 31 and 0 read back as empty.
    p.setStabEinzelModi(30, QStringLiteral("FT8"));
    p.setStabEinzelModi(31, QStringLiteral("X"));
    TarrByteMaxDBBlock fav {};
    // First and last place of the array, to catch a block stored one byte short or shifted.
    fav[0] = 2;
    fav[51] = 86;
    p.setQSOFelderFavoriten(fav);
    p.setlfdNummer(17);
    ASSERT_TRUE(p.Add(QString()));

    TdbProject q(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(q.FindeNr(p.autore()));
    EXPECT_TRUE(q.stabn20m());
    EXPECT_FALSE(q.stabn17m());
    EXPECT_TRUE(q.stabnLog7());
    // A switch is stored as 255 when on, not as 1.
    EXPECT_EQ(q.neuRecProject().zahl(TRecProject::F("stabLog7")), 255);
    EXPECT_TRUE(q.stabcln6m());
    EXPECT_TRUE(q.statalledxcc());
    EXPECT_TRUE(q._statalle1_2c());
    EXPECT_EQ(q.DXCCSetupBand2(), 7);
    EXPECT_EQ(q.DXCCSetupQSLr(), QStringLiteral("Y-bestaeti"));
    EXPECT_EQ(q.PrefPosy(), -120);
    EXPECT_EQ(q.lewidth(), 800);
    EXPECT_EQ(q.exportdatei(), QStringLiteral("C:\\export.adi"));
    EXPECT_EQ(q.exportqslsszuN(), QStringLiteral("NN"));
    EXPECT_EQ(q._exportqslnicht(), u'N');
    EXPECT_TRUE(q.exportstationcallsign());
    EXPECT_TRUE(q.OnlineLognurletzte());
    EXPECT_EQ(q.andereLogVorgabe(), QStringLiteral("Portabel"));
    EXPECT_TRUE(q.LEScaleFelder());
    EXPECT_EQ(q.exportnachadresse(), QString(60, u'a').replace(30, 1, u'b'));
    EXPECT_EQ(q.getStabEinzelModi(30), QStringLiteral("FT8"));
    EXPECT_EQ(q.getStabEinzelModi(31), QString());
    EXPECT_EQ(q.getStabEinzelModi(0), QString());
    EXPECT_EQ(q.QSOFelderFavoriten(), fav);
    EXPECT_EQ(q.lfdNummer(), 17);
    // Never set: the scale then reads 100.
    EXPECT_EQ(q.LEScaleI(), 100);
    EXPECT_FALSE(q.AutoCheck());
    // A switch byte of 1 from another writer reads as true.
    q.neuRecProject().setZahl(TRecProject::F("stabn30m"), 1);
    EXPECT_TRUE(q.stabn30m());

    // Evaluations: the first statistics table is the current project's, the export their own.
    ToProjecte().Zuruecksetzen();
    ASSERT_TRUE(ToProjecte().setAktProject(p.autore(), false));
    TdbProject a(eProjectAuswertung, 0, eDBFlushNein, eTreiberSQLite);
    a.Clear();
    // Not set on a; the value comes from the current project. stabcln6m is set there too, but for
    // this table the evaluation does not look at the project.
    EXPECT_TRUE(a.stabn20m());
    EXPECT_FALSE(a.stabcln6m());
    a.setStabn17m(true);
    // Writing to the evaluation must not reach through to the project it otherwise reads from.
    EXPECT_FALSE(ToProjecte().getAktProject()->stabn17m());
    a.setExportdatei(QStringLiteral("diplom.adi"));
    a.setExportft4varasubmode(true);
    EXPECT_EQ(a.exportdatei(), QStringLiteral("diplom.adi"));
    EXPECT_EQ(ToProjecte().getAktProject()->exportdatei(), QStringLiteral("C:\\export.adi"));
    EXPECT_EQ(a.neuRecAuswertung().zahl(TAuswertung::F("nExportFT4varaSubmode")), 255);
    a.setExportnachAdresse(QString(70, u'z'));
    EXPECT_EQ(a.exportnachadresse(), QString(60, u'z'));
    EXPECT_EQ(a.lfdNummer(), 0);
    ASSERT_TRUE(a.Add());
    TdbProject b(eProjectAuswertung, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(b.FindeNr(a.autore()));
    EXPECT_EQ(b.exportdatei(), QStringLiteral("diplom.adi"));
    EXPECT_TRUE(b.exportft4varasubmode());

    // A temporary project has no favourites, a label no statistics switches.
    TdbProject l(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
    l.Clear();
    // Setting it on a label has no effect and raises no error; the running number, however, is
    // kept.
    l.setStabn20m(true);
    EXPECT_FALSE(l.stabn20m());
    l.setlfdNummer(4);
    EXPECT_EQ(l.lfdNummer(), 4);
}

// Each service has its values in different places of the record, some of them split or shared. The
// raw fields are read as well, since the getters alone would not show a value stored in the wrong
// place.
TEST_F(ProjectFelderTest, WebServicesAndEntryWindow)
{
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    p.Clear();
    p.setName(QStringLiteral("Dienste"));
    // Services 3 to 7 spread a call of up to 12 over 8, 2 and 2 characters.
    p.setwebdbcall(eExternWebDBQRZ, QStringLiteral("DL1ABC/P1234"));
    EXPECT_EQ(p.neuRecProject().text(TRecProject::F("webdbcall_1"), 2), QStringLiteral("DL1ABC/P"));
    EXPECT_EQ(p.neuRecProject().text(TRecProject::F("webdbcall_3"), 2), QStringLiteral("34"));
    // eQSL has a field of its own for the call, with room for 20 of these 25 characters.
    p.setwebdbcall(eExternWebDBEQSL, QString(25, u'E'));
    p.setwebdbexportnicht_(eExternWebDBDCL, QStringLiteral("XYZ"));
    EXPECT_EQ(p.neuRecProject().zeichen(TRecProject::F("webdbexportnicht1"), 3), u'X');
    p.setwebdbexportnicht_(eExternWebDBClubLog, QString());
    // No password is kept for this service: the getter gives empty text afterwards.
    p.setwebdbpasswort(eExternWebDBClubLog, QStringLiteral("x"));
    p.setwebdbpasswort(eExternWebDBLotW, QStringLiteral("lotw-pw"));
    p.setwebdbletztdatum(eExternWebDB5, 46000);
    p.setwebdbexportsent(eExternWebDB4, u'Y');
    p.setwebdbauto(eExternWebDBOnlineLog, eWebdbAutoEingabeImport);
    p.setwebdbProgrammende(eExternWebDBBildertausch, 2, true);
    p.setwebdbProgrammende(eExternWebDBBildertausch, 3, true);
    // Set a second time on purpose. Choice n is bit n - 1, so choices 2 and 3 give 2 + 4 = 6, and
    // repeating one must neither add to nor toggle the bit.
    p.setwebdbProgrammende(eExternWebDBBildertausch, 2, true);
    p.setwebdbProgrammendeWann(eExternWebDBLotW, 3, 9);
    p.setExternADIFStationCall(2, QStringLiteral("DA0XX"));
    // The call at number 1 serves as the default: 3 and 5 have none of their own and read DL0AA,
    // while 2 keeps its DA0XX.
    p.setExternADIFStationCall(1, QStringLiteral("DL0AA"));
    p.setLEAnzeigeUnten1(efWebBrowserHaupt2, eLELayoutPapier);
    // The entry window is not accepted as the window below and reads back as efNone.
    p.setLEAnzeigeUnten2(efEingabe, eLELayoutPapier);
    // This layout stores no position for that splitter and reads 0; for eLELayoutStd the same call
    // is kept.
    p.setsplitterunten1(efStat, 250, eLELayoutXPress);
    p.setsplitterunten1(efStat, 250, eLELayoutStd);
    p.setaktlbmode(eLELayoutXPress);
    p.setLEFenstereng(true, eLELayoutXPress);
    ASSERT_TRUE(p.Add(QString()));

    TdbProject q(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(q.FindeNr(p.autore()));
    EXPECT_EQ(q.webdbcall(eExternWebDBQRZ), QStringLiteral("DL1ABC/P1234"));
    EXPECT_EQ(q.webdbcall(eExternWebDBEQSL), QString(20, u'E'));
    EXPECT_EQ(q.webdbexportnicht_(eExternWebDBDCL), QStringLiteral("XYZ"));
    EXPECT_EQ(q.webdbexportnicht_(eExternWebDBClubLog), QString());
    EXPECT_EQ(q.webdbpasswort(eExternWebDBClubLog), QString());
    EXPECT_EQ(q.webdbpasswort(eExternWebDBLotW), QStringLiteral("lotw-pw"));
    EXPECT_EQ(q.webdbletztdatum(eExternWebDB5), 46000);
    EXPECT_EQ(q.webdbletztdatum(eExternWebDBBildertausch), 0);
    EXPECT_EQ(q.webdbexportsent(eExternWebDB4), u'Y');
    EXPECT_EQ(q.webdbauto(eExternWebDBOnlineLog), eWebdbAutoEingabeImport);
    EXPECT_EQ(q.neuRecProject().zahl(TRecProject::F("OnlineLogautoBeiEingabeImport")), 1);
    // The raw byte 255 must read as on, just like the 1 that the setter writes.
    q.neuRecProject().setZahl(TRecProject::F("eqslautoBeiEingabeImport"), 255);
    EXPECT_EQ(q.webdbauto(eExternWebDBEQSL), eWebdbAutoEingabeImport);
    EXPECT_EQ(q.neuRecProject().zahl(TRecProject::F("webdbexportProgrammende"), 9), 6);
    EXPECT_TRUE(q.webdbprogrammende(eExternWebDBBildertausch, 2));
    EXPECT_FALSE(q.webdbprogrammende(eExternWebDBBildertausch, 1));
    EXPECT_EQ(q.webdbprogrammendeWann(eExternWebDBLotW, 3), 9);
    // The times of all services lie in one array; service and number together give the place, here
    // 21.
    EXPECT_EQ(q.neuRecProject().zahl(TRecProject::F("webdbexportProgrammendeWann"), 21), 9);
    EXPECT_EQ(q.ExternADIFStationCall(2), QStringLiteral("DA0XX"));
    EXPECT_EQ(q.ExternADIFStationCall(3), QStringLiteral("DL0AA"));
    EXPECT_EQ(q.ExternADIFStationCall(5), QStringLiteral("DL0AA"));
    EXPECT_EQ(q.LEAnzeigeUnten1(eLELayoutPapier), efWebBrowserHaupt2);
    EXPECT_EQ(q.LEAnzeigeUnten2(eLELayoutPapier), efNone);
    EXPECT_EQ(q.getsplitterunten1(efStat, eLELayoutXPress), 0);
    EXPECT_EQ(q.getsplitterunten1(efStat, eLELayoutStd), 250);
    EXPECT_EQ(q.neuRecProject().zahl(TRecProject::F("splitterunten1"), 2), 250);
    EXPECT_EQ(q.aktlbmode(), eLELayoutXPress);
    EXPECT_TRUE(q.LEFenstereng(eLELayoutXPress));
    EXPECT_FALSE(q.LEFenstereng(eLELayoutStd));
    for (int f = efNone; f <= efWebBrowserHaupt2; ++f) {
        SCOPED_TRACE(f);
        // Each window number must survive the way to its byte and back. efEingabe is left out of
        // this rule.
        if (f != efEingabe) {
            EXPECT_EQ(TdbProjectBase::Byte2LEFenster(TdbProjectBase::LEFenster2byte(enumLEFenster(f))), f);
        }
    }

    // An evaluation keeps its own held-back values for eQSL and LotW only.
    TdbProject a(eProjectAuswertung, 0, eDBFlushNein, eTreiberSQLite);
    a.Clear();
    a.setwebdbexportnicht_(eExternWebDBLotW, QStringLiteral("NNNNN"));
    a.setwebdbexportnicht_(eExternWebDBDCL, QStringLiteral("N"));
    // Four of the five characters fit.
    EXPECT_EQ(a.webdbexportnicht_(eExternWebDBLotW), QStringLiteral("NNNN"));
    EXPECT_EQ(a.webdbexportnicht_(eExternWebDBDCL), QString());
    EXPECT_EQ(a.webdbcall(eExternWebDBQRZ), QString());
}

// One class serves evaluations, labels, notes and projects, each with a record of its own. An
// accessor called on the wrong kind must do nothing and return an empty value.
TEST_F(ProjectFelderTest, EvaluationLabelAndNoteAccessors)
{
    TdbProject a(eProjectAuswertung, 0, eDBFlushNein, eTreiberSQLite);
    a.Clear();
    a.setName(QStringLiteral("WAE"));
    EXPECT_TRUE(a.setAuswahlSpalte(3, 7));
    // The result tells whether something changed: the same value again gives false, and so does
    // column 53, which lies behind the last of 52.
    EXPECT_FALSE(a.setAuswahlSpalte(3, 7));
    EXPECT_FALSE(a.setAuswahlSpalte(53, 7));
    a.setDLinien(true);
    a.setcheckQSOLE_schnell(true);
    // Two switches, two stored forms: 1 for this one and 255 for the next.
    EXPECT_EQ(a.neuRecAuswertung().zahl(TAuswertung::F("DLinien")), 1);
    EXPECT_EQ(a.neuRecAuswertung().zahl(TAuswertung::F("checkQSOLE_schnell")), 255);
    a.setErgebnis(42);
    a.setDMOrt(QString(120, u'o'));
    a.setRefNotiz(9);
    a.setMark(u'x');
    TarrByteMaxDBBlock idx {};
    idx[51] = 66;
    a.setGesperrtSpaltenIndexe(idx);
    ASSERT_TRUE(a.Add());
    TdbProject b(eProjectAuswertung, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(b.FindeNr(a.autore()));
    // The setter counts columns from 1, the array from 0, so column 3 is at index 2.
    EXPECT_EQ(b.AuswahlSpalten_()[2], 7);
    EXPECT_TRUE(b.DLinien());
    EXPECT_EQ(b.Ergebnis(), 42);
    EXPECT_EQ(b.DMOrt(), QString(100, u'o'));
    EXPECT_EQ(b.RefNotiz(), 9);
    EXPECT_EQ(b.Mark(), u'x');
    EXPECT_EQ(b.GesperrtSpaltenIndexe(), idx);
    QByteArray ziel("unberuehrt");
    b.getLBB(ziel);
    // For this kind the call leaves the target as it was, not even emptied.
    EXPECT_EQ(ziel, QByteArray("unberuehrt"));

    TdbProject l(eProjectLabelVorlage, 0, eDBFlushNein, eTreiberSQLite);
    l.Clear();
    EXPECT_FALSE(l.setAuswahlSpalte(3, 7));
    l.setdrucker(QString(20, u'd'));
    EXPECT_EQ(l.drucker(), QString(20, u'd'));
    l.setdrucker(QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz"));
    // 29 of the 36 characters are kept.
    EXPECT_EQ(l.drucker(), QStringLiteral("0123456789abcdefghijklmnopqrs"));
    l.setRefNotiz(5);
    EXPECT_EQ(l.RefNotiz(), 5);
    l.setdruckqualitaet(70000);
    // The field has 16 bits: 70000 - 65536 = 4464 is what remains.
    EXPECT_EQ(l.druckqualitaet(), int16_t(70000 & 0xFFFF));
    l.SetVersatzH(-3);
    EXPECT_EQ(l.VersatzH(), -3);
    l.setvhoehe(12.5);
    EXPECT_EQ(l.vhoehe(), 12.5);
    l.setBestaetigungErster(true);
    EXPECT_EQ(l.neuRecLabel().zahl(TRecLabel::F("druckeinzel1")), 255);
    l.setEMailGroesse(3);
    EXPECT_EQ(l.EMailgroesse(), 3);
    EXPECT_EQ(l.LogbuchProgramm(), QString());

    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    p.Clear();
    EXPECT_EQ(p.RefNotiz(), 0);
    EXPECT_FALSE(p.FindeGruppeName(QStringLiteral("G"), QStringLiteral("A"), 1));

    // A label is found by group, name and running number.
    l.setName(QStringLiteral("Karte \"A\""));
    l.setGruppe(QStringLiteral("Grp|1"));
    l.setlfdNummer(3);
    ASSERT_TRUE(l.Add());
    TdbProject m(eProjectLabelVorlage, 0, eDBFlushNein, eTreiberSQLite);
    EXPECT_TRUE(m.FindeGruppeName(QStringLiteral("Grp|1"), QStringLiteral("Karte \"A\""), 3));
    // The printer was set on l only, so m has loaded the whole record and not just found it.
    EXPECT_EQ(m.drucker(), QStringLiteral("0123456789abcdefghijklmnopqrs"));
    // Group and name fit but the number does not, so all three have to match.
    EXPECT_FALSE(m.FindeGruppeName(QStringLiteral("Grp|1"), QStringLiteral("Karte \"A\""), 4));

    TdbProject n(eProjectLabelNotiz, 0, eDBFlushNein, eTreiberSQLite);
    n.Clear();
    n.setSNotiz(QStringLiteral("Gr\u00fc\u00dfe \u20ac"));
    EXPECT_EQ(n.neuRecNotiz().LaengeRoh(), 7);
    // One byte is kept per character, seven for this text. Of "€", U+20AC, only the low byte AC
    // remains and reads back as U+00AC, while "ü" and "ß" lie below 256 and are unchanged.
    EXPECT_EQ(n.SNotiz(), QStringLiteral("Gr\u00fc\u00dfe ") + QChar(0xAC));
    n.setSNotiz(QString(TRecLabelNotiz::MaxLBlock + 10, u'n'));
    // A longer note is cut at the size of the block and not refused.
    EXPECT_EQ(n.neuRecNotiz().LaengeRoh(), TRecLabelNotiz::MaxLBlock);
}

} // namespace
