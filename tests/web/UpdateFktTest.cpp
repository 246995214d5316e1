// The update engine: the information file read into the items, the list imports, and whole
// download runs against a local https server with a test certificate and a test signing key.
#include "CallTestServer.h"
#include "UpdateTestHilfe.h"
#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "base/TErsetztBericht.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "radio/TdbPrefix.h"
#include "refdata/TdbCall.h"
#include "refdata/TdbIOTA.h"
#include "web/TInetSS.h"
#include "web/TUpdateAdressen.h"
#include "web/TUpdateFkt.h"
#include "web/TUpdatePaketPruefer.h"
#include "web/TWebSS.h"

#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include <sys/stat.h>

#include <functional>
#include <random>

using namespace updatetest;

namespace {

// ---- reading the information file -------------------------------------------------------------

class UpdateInfoTest : public ::testing::Test
{
protected:
    // Copied before the test body runs and written back by the destructor, because the tests
    // change the process-wide settings through Upd().
    ToSetupWeitere alt = *ToSetups.getWeitere();
    ~UpdateInfoTest() override { ToSetups.setWeitere(alt); }

    // Fills a fresh record with the defaults of BelegeUpdateRec and then lets LeseInfo read the
    // lines over it. anzahl stands in for the server's answer to the call count request, so no
    // network is needed. The error list is passed out only if the caller gives a pointer.
    TUpdateCtrlRec gelesen(
        const QStringList& zeilen, const QStringList& anzahl = {}, QStringList* fehler = nullptr)
    {
        TUpdateCtrlRec R;
        fkt.BelegeUpdateRec(R, QStringLiteral("/tmp/daten/"));
        QStringList f;
        fkt.LeseInfo(
            R, zeilen, [&]() { return anzahl; }, f);
        if (fehler)
            *fehler = f;
        return R;
    }
    // A member and not a local of gelesen, so that a test can set switches on it before the lines
    // are read.
    TUpdateFkt fkt;
};

TEST_F(UpdateInfoTest, LinesOfferItemsByKeySizeDateAndVersion)
{
    // The border date for the prefix and IOTA cases: a list of 01.03.2024 is offered but not
    // ticked, one of 02.03.2024 is ticked, one of 28.02.2024 is not. With 0 as the last date of
    // the help, even its file of 01.01.2020 counts as newer.
    const int32_t letzte = ToDates.DMYtoDate(1, 3, 2024);
    ToSetups.getWeitere()->Upd().setUpdLetztPrefix(letzte);
    ToSetups.getWeitere()->Upd().setUpdLetztIOTA(letzte);
    ToSetups.getWeitere()->Upd().setUpdLetztHilfe(0);
    struct Fall
    {
        const char* zeile;
        int item;
        int size;
        // In the table enabled goes together with a size above 0. An empty size, "0", "1,5" and a
        // missing field all give size 0 and so no offer, while the date of the line is still
        // shown.
        bool enabled;
        // The tick depends on the version for programs and on the date for lists: 6.85.0 is not
        // ticked, 6.85.1 is. A version with something behind it, as in "6.85.1;x", is shown as it
        // stands but not ticked.
        bool checked;
        const char* aktuell;
    } faelle[] = {
        { "MV6PROUPD2-64;01.02.2024;9000;6.85.0", UProgramm, 9000, true, false, "Rel. 6.85.0" },
        { "MV6PROUPD2-64;01.02.2024;9000;6.85.1", UProgramm, 9000, true, true, "Rel. 6.85.1" },
        // Numbers, not text: 6.9 is older than 6.85, 6.100 newer.
        { "MV6PROUPD2-64;01.02.2024;9000;6.9", UProgramm, 9000, true, false, "Rel. 6.9" },
        { "MV6PROUPD2-64;01.02.2024;9000;6.100.0", UProgramm, 9000, true, true, "Rel. 6.100.0" },
        { "MV6PROUPD2-64;01.02.2024;9000;6.85.1;x", UProgramm, 9000, true, false, "Rel. 6.85.1;x" },
        { "mv6proupd2-64;01.02.2024;9000;6.99", UProgramm, 0, false, false, "" },
        { "MV6PROUPDBETA-64;01.02.2024;8000;6.86", UBeta, 8000, true, true, "Rel. 6.86" },
        { "DK6PREFIX-;01.03.2024;120", UPrefix, 120, true, false, "01.03.2024" },
        { "DK6PREFIX-;02.03.2024;120", UPrefix, 120, true, true, "02.03.2024" },
        { "DK6PREFIX-;02.03.2024;0", UPrefix, 0, false, false, "02.03.2024" },
        { "DK6PREFIX-;02.03.2024;", UPrefix, 0, false, false, "02.03.2024" },
        { "DK6PREFIX-;02.03.2024;1,5", UPrefix, 0, false, false, "02.03.2024" },
        { "DK6PREFIX-;02.03.2024", UPrefix, 0, false, false, "02.03.2024" },
        { "DK6IOTAUPD-;28.02.2024;50", UIOTA, 50, true, false, "28.02.2024" },
        { "PROGHILFEMV6;01.01.2020;900", UHilfe, 900, true, true, "01.01.2020" },
        { "DK6PREFIX-", UPrefix, 0, false, false, "" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        const TUpdateCtrlRec R = gelesen({ QString::fromUtf8(f.zeile) });
        // The key at the start of the line decides which slot is filled, and its case matters: the
        // line with "mv6proupd2-64" leaves the program slot with size 0 and an empty text,
        // although its version 6.99 would be newer.
        const TUpdateRec& r = R.U[size_t(f.item)];
        EXPECT_EQ(r.size, f.size);
        EXPECT_EQ(r.enabled, f.enabled);
        EXPECT_EQ(r.checked, f.checked);
        // The status follows the tick alone, so an item that is offered but not newer has an empty
        // status.
        EXPECT_EQ(r.Status, f.checked ? QStringLiteral("laden") : QString());
        EXPECT_EQ(r.aktuellesDatum, QString::fromUtf8(f.aktuell));
    }
}

// The bad line stands first, so the good one after it shows that reading goes on. A size such as
// "12x" costs only its own item the offer.
TEST_F(UpdateInfoTest, MalformedSizeSkipsOnlyItsLineAndIsNamed)
{
    QStringList fehler;
    const TUpdateCtrlRec R = gelesen(
        { QStringLiteral("DK6PREFIX-;02.03.2024;12x"), QStringLiteral("DK6IOTAUPD-;02.03.2024;40") }, {},
        &fehler);
    EXPECT_FALSE(R.U[UPrefix].enabled);
    EXPECT_TRUE(R.U[UIOTA].enabled);
    EXPECT_TRUE(R.U[UIOTA].checked);
    ASSERT_EQ(fehler.size(), 1);
    // Lines are counted from 1 in the message: the bad line has index 0 in the list and is named
    // "Zeile 1".
    EXPECT_TRUE(fehler[0].contains(QStringLiteral("Zeile 1"))) << fehler[0].toStdString();
}

// With the language switch on, the keys with an E at the end count and the German ones are passed
// over. The order of the lines tests this both ways: the German program line comes before the
// English one, the German short info after it, and in both cases the English values remain.
TEST_F(UpdateInfoTest, EnglishKeysAndShortInfo)
{
    // Must be set before gelesen, which both fills in the defaults and reads the lines, because
    // the local file name and the accepted keys depend on it.
    fkt.sprachumschaltung = true;
    const TUpdateCtrlRec R = gelesen({ QStringLiteral("MV6PROUPD2-64;01.02.2024;9000;6.99"),
        QStringLiteral("MV6PROUPD2-64E;01.02.2024;9100;6.90"), QStringLiteral("MVNEUINFOE;x;Neu: alles"),
        QStringLiteral("MVNEUINFO;x;Deutsch") });
    const TUpdateRec& u = R.U[UProgramm];
    EXPECT_EQ(u.Localname, QStringLiteral("mv6proupd2-64e.zip"));
    EXPECT_EQ(u.size, 9100);
    EXPECT_EQ(u.aktuellesDatum, QStringLiteral("Rel. 6.90"));
    EXPECT_EQ(u.KurzInfo, QStringLiteral("Neu: alles"));
    // The beta item keeps its name without an E even with the switch on.
    EXPECT_EQ(R.U[UBeta].Infoname, QStringLiteral("mv6proupdbeta-64"));
}

// A usable answer replaces the size and the date of the line: 5 stations give size 1, 15 and 25
// both give 2, and 0 gives 0, which takes the offer away. The date is turned from 2024-03-01 into
// 01.03.2024, with or without a time behind it. An empty answer or one with markup leaves size 7
// and 05.01.2024 from the line and a count of 0.
TEST_F(UpdateInfoTest, CallCountAnswerGivesCountSizeAndDate)
{
    struct Fall
    {
        QStringList antwort;
        int anz;
        int size;
        const char* datum;
    } faelle[] = {
        { { QStringLiteral("5;2024-03-01 10:00:00") }, 5, 1, "01.03.2024" },
        { { QStringLiteral("15;2024-03-01") }, 15, 2, "01.03.2024" },
        { { QStringLiteral("25;2024-03-02"), QStringLiteral("<html>") }, 25, 2, "02.03.2024" },
        { { QStringLiteral("<b>Fehler</b>") }, 0, 7, "05.01.2024" }, // the line's own fields
        { {}, 0, 7, "05.01.2024" },
        { { QStringLiteral("0;2024-03-01") }, 0, 0, "01.03.2024" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.antwort.join(u'|').toStdString());
        const TUpdateCtrlRec R = gelesen({ QStringLiteral("DK6CALLUPD;05.01.2024;7") }, f.antwort);
        const TUpdateRec& c = R.U[UCall];
        EXPECT_EQ(c.anz, f.anz);
        EXPECT_EQ(c.size, f.size);
        EXPECT_EQ(c.aktuellesDatum, QString::fromUtf8(f.datum));
        EXPECT_EQ(c.enabled, f.size > 0);
    }
    // This setting takes away only the tick. The item is still offered, here with the line's own
    // size 7 because gelesen gets no count answer.
    ToSetups.getWeitere()->Upd().setKeineCalldaten(true);
    const TUpdateCtrlRec R = gelesen({ QStringLiteral("DK6CALLUPD;05.01.2024;7") });
    EXPECT_TRUE(R.U[UCall].enabled);
    EXPECT_FALSE(R.U[UCall].checked);
}

TEST_F(UpdateInfoTest, TheCallCountIsAskedOnceHoweverManyLinesNameIt)
{
    // A damaged file may name the item on every line; each asking would be a request of its own.
    struct Fall
    {
        const char* name;
        int zeilen;
        int anfragen;
    } faelle[] = { { "no line", 0, 0 }, { "one line", 1, 1 }, { "every line", 20000, 1 } };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The prefix line is there in each case, so that "no line" still reads a file with content
        // and shows that other items do not trigger the request.
        QStringList zeilen { QStringLiteral("DK6PREFIX-;02.03.2024;120") };
        // The sizes run from 1 to 9, so each line is valid and would offer the item by itself.
        // With a single line the size is 1, and the 2 expected below can come only from the
        // answer.
        for (int i = 0; i < f.zeilen; ++i)
            zeilen << QStringLiteral("DK6CALLUPD;05.01.2024;%1").arg(i % 9 + 1);
        TUpdateCtrlRec R;
        fkt.BelegeUpdateRec(R, QStringLiteral("/tmp/daten/"));
        int anfragen = 0;
        QStringList fehler;
        // LeseInfo is called directly and not through gelesen, because the callback has to count
        // how often it is asked.
        fkt.LeseInfo(
            R, zeilen,
            [&]() {
                ++anfragen;
                return QStringList { QStringLiteral("25;2024-03-02") };
            },
            fehler);
        EXPECT_EQ(anfragen, f.anfragen);
        EXPECT_TRUE(fehler.isEmpty());
        if (f.zeilen > 0) {
            // Every line still gets the one answer.
            EXPECT_EQ(R.U[UCall].anz, 25);
            EXPECT_EQ(R.U[UCall].size, 2);
        }
    }
}

// ---- list imports and download runs -----------------------------------------------------------

class UpdateLaufTest : public ::testing::Test
{
protected:
    RecordingMessageService dienst;
    // Catches the messages in dienst.shown instead of showing dialogs. It holds the address of
    // dienst and is declared after it: members are destroyed in reverse order, so the hook goes
    // before the object it points to.
    BaseHooks::ScopedMessageService hook { &dienst };
    QTemporaryDir tmp;
    // This copy and the next three take the process-wide settings before the constructor body
    // changes them, since member initializers run first. The destructor needs them to put
    // everything back for later tests.
    ToSetupDirs alteOrdner = *ToSetups.getDirs();
    ToSetupWeitere alteWeitere = *ToSetups.getWeitere();
    QString alteDownloadBasis = TUpdateAdressen::DownloadBasis();
    QString alteSicher = ToSetups.DomainSicher();
    QString daten, U, T;
    TUpdateFkt fkt;
    Schluesselpaar schluessel;

    // Moves the whole data environment into the temporary folder. The folders have to be set
    // before Initialisiere_Datenbanken, so that the databases are created there and not in the
    // user's own folders.
    UpdateLaufTest()
    {
        // Comes before the folders change, so that no connection opened for the former folders is
        // carried over into this test.
        ToSQLiteDriverListe().SchliesseConnections(false);
        daten = tmp.path() + QStringLiteral("/daten/");
        // The update and temp folders are only named here. The import tests create U themselves
        // before they put a list into it.
        U = tmp.path() + QStringLiteral("/update/");
        T = tmp.path() + QStringLiteral("/temp/");
        QDir().mkpath(daten);
        QDir().mkpath(tmp.path() + QStringLiteral("/logbuch/"));
        ToSetups.getDirs()->setDirDaten(daten);
        ToSetups.getDirs()->setDirLogbuch(tmp.path() + QStringLiteral("/logbuch/"));
        ToSetups.getDirs()->setDirUpdate(U);
        ToSetups.getDirs()->setDirTemp(T);
        EXPECT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
        // The packages are checked against the public half of a key pair that belongs to this
        // fixture, so the tests can sign packages of their own and the real key is not needed.
        fkt.setPruefSchluessel(schluessel.Oeffentlich());
        // Replaces the question whether the program folder can be written, so that the result does
        // not depend on where the tests run. One test sets it to false to go the other way.
        fkt.ProgrammOrdnerBeschreibbar = [] { return true; };
        WebSS.vergiss();
    }
    // The databases are closed first, while the folders still point to the temporary directory.
    // That directory is removed only after this body, when the members are destroyed, and by then
    // no file in it should be open.
    ~UpdateLaufTest() override
    {
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
        ToSetups.setDirs(alteOrdner);
        ToSetups.setWeitere(alteWeitere);
        TUpdateAdressen::setDownloadBasis(alteDownloadBasis);
        // setDomains takes both domains at once. The tests replace only the first, so the second
        // is passed back as it stands.
        ToSetups.setDomains(alteSicher, ToSetups.DomainHTTPS(false));
        WebSS.vergiss();
    }
    // Joins the caught messages to one line each, kind and text. It is meant as the output of a
    // failed assertion, where the dialog text usually holds the reason.
    std::string fehlerTexte() const
    {
        QStringList f;
        for (const auto& m : dienst.shown)
            f << m.kind + u':' + m.text;
        return f.join(u'\n').toStdString();
    }
    // Puts a list straight into the update folder, where the imports look for it, so that they can
    // be tested without a package or a server.
    void schreibeListe(const QString& name, const QByteArray& inhalt) { Schreibe(U + name, inhalt); }
    // Reads the whole prefix table in the order of the database, one "prefix/country" per record.
    // Tests compare the list from before and after an import to see that a failed one left the
    // table alone.
    static QStringList prefixe()
    {
        QStringList l;
        TdbPrefix db(ePrefix);
        for (bool ok = db.Erste(0, eDBLimitAll); ok; ok = db.Naechste(false, true))
            l << db.GetRecPrefix().Prefix() + u'/' + db.GetRecPrefix().Country();
        return l;
    }
    // Sorted after reading, so that the expected lists do not depend on the order in which the
    // table returns the records.
    static QStringList calls()
    {
        QStringList l;
        TdbCall db(eCallLoc, eTreiberSQLite);
        for (bool ok = db.Erste(1, eDBLimitAll); ok; ok = db.Naechste(false, true))
            l << db.Call() + u'/' + db.Loc();
        l.sort();
        return l;
    }
};

// Goes through the outcomes one after another on the same tables: no file counts as success, one
// file alone is an error, two good files are read, and a bad number afterwards leaves the records
// of the good run.
TEST_F(UpdateLaufTest, PrefixImportRefillsBothTablesOnlyWhenBothFilesRead)
{
    QDir().mkpath(U);
    QString fehler;
    // Nothing to import: no error, nothing touched.
    EXPECT_TRUE(TUpdateFkt::ImportPrefixe(U, fehler));
    const QStringList vorher = prefixe();

    // The first line mixes both decimal signs, "10,5" for the longitude and "51.2" for the
    // latitude. Both have to be read as numbers, as the checks on the stored record show.
    schreibeListe(QStringLiteral("dk6prefix.csv"),
        "DL;DL;;14;28;EU;Fed. Rep. of Germany;;JO51;10;20;0;0;0;10,5;;51.2;;230;;+;1;;0;;;H;J\r\n"
        "F;F;;14;27;EU;France;;JN18;;;;;;2.3;;48.8;;227;;-;1;;;;;;J\r\n");
    // The special file is missing: neither table changes.
    EXPECT_FALSE(TUpdateFkt::ImportPrefixe(U, fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("dk6prefixs.csv")));
    EXPECT_EQ(prefixe(), vorher);

    // This list starts with a UTF-8 byte-order mark, the other one has none. The import has to
    // take both forms.
    schreibeListe(
        QStringLiteral("dk6prefixs.csv"), "\xEF\xBB\xBFVK9X;VK9X;29;54;OC;Christmas Isl.;NO;;J;Bem;\r\n");
    ASSERT_TRUE(TUpdateFkt::ImportPrefixe(U, fehler)) << fehler.toStdString();
    // The whole table is compared, so nothing but the two lines of the list may be left in it.
    EXPECT_EQ(
        prefixe(), (QStringList { QStringLiteral("DL/Fed. Rep. of Germany"), QStringLiteral("F/France") }));
    TdbPrefix db(ePrefix);
    ASSERT_TRUE(db.Erste(0, eDBLimitAll));
    const TPrefix p = db.GetRecPrefix();
    EXPECT_TRUE(p.inoff());
    EXPECT_EQ(p.globusx(), 10);
    EXPECT_EQ(p.globusy(), 20);
    EXPECT_FLOAT_EQ(p.gLaenge(), 10.5f);
    EXPECT_FLOAT_EQ(p.Breite(), 51.2f);
    EXPECT_EQ(p.ADIFNr(), 230);
    EXPECT_EQ(p.sel(), 'H');
    EXPECT_EQ(p.istPref(), 'J');
    ASSERT_TRUE(db.Naechste(false, true));
    EXPECT_FALSE(db.GetRecPrefix().inoff());

    // A bad number in any line leaves the tables as they were.
    schreibeListe(QStringLiteral("dk6prefix.csv"),
        "K;K;;5;8;NA;USA;;FN20;;;;;;;;;;291\r\nX;X;;1;1;NA;X;;;;;;;;;;;;abc\r\n");
    // The special list of the good run is still in place, so the "abc" alone makes the import
    // fail. The valid K line before it must not be stored either: the table keeps its two records.
    EXPECT_FALSE(TUpdateFkt::ImportPrefixe(U, fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("Zeile 2"))) << fehler.toStdString();
    EXPECT_EQ(prefixe().size(), 2);
}

// A record whose list gives a position but no locator is placed by its position; a locator
// the list gives stays, and a record without either keeps none.
TEST_F(UpdateLaufTest, PrefixImportFillsTheLocatorFromThePosition)
{
    QDir().mkpath(U);
    schreibeListe(QStringLiteral("dk6prefix.csv"),
        "DL;DL;;14;28;EU;Germany;;JO50;;;;;;10,5;;51.2;;230;;-;;;;;;H;J\r\n"
        "F;F;;14;27;EU;France;;;;;;;;2,35;;48,85;;227;;-;;;;;;H;J\r\n"
        "W6;K;;3;6;NA;USA;;;;;;;;-119,5;;36,5;;291;;-;;;;;;;J\r\n"
        "X;X;;1;1;NA;Nowhere;;;;;;;;;;;;0;;-;;;;;;;J\r\n");
    // One short line is enough here. The file must exist because the import refuses to run with
    // only one of the two lists.
    schreibeListe(QStringLiteral("dk6prefixs.csv"), "VK9X;VK9X\r\n");
    QString fehler;
    ASSERT_TRUE(TUpdateFkt::ImportPrefixe(U, fehler)) << fehler.toStdString();
    struct Case
    {
        const char* prefix;
        const char* loc;
    };
    // F is computed from 2.35 east and 48.85 north: 182.35 / 20 gives J, the rest 2.35 / 2 gives
    // 1, the rest 0.35 * 12 gives E; 138.85 / 10 gives N, then 8, and 0.85 * 24 gives U, together
    // JN18EU. W6 checks a negative longitude. The position of DL would give JO51, so JO50 shows
    // that the locator of the list is not recomputed.
    const Case cases[] = { { "DL", "JO50" }, { "F", "JN18EU" }, { "W6", "DM06GM" }, { "X", "" } };
    TdbPrefix db(ePrefix);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        ASSERT_TRUE(db.FindePrefixMenue(QLatin1String(c.prefix), QString()));
        EXPECT_EQ(db.GetRecPrefix().LOC(), QLatin1String(c.loc));
    }
}

// The import runs twice on the same table: the second list renames EU-005 and adds AF-001, and
// neither may fail because the number exists already.
TEST_F(UpdateLaufTest, IotaImportMergesByNumber)
{
    QDir().mkpath(U);
    QString fehler;
    // The last two lines each lack a field, the name or the number. They do not make the import
    // fail, and EU005X is not found afterwards.
    schreibeListe(
        QStringLiteral("dk6iotaupd.csv"), "EU-005;Great Britain\r\nEU005X;\r\n;Name ohne Nummer\r\n");
    ASSERT_TRUE(TUpdateFkt::ImportIOTA(U, fehler)) << fehler.toStdString();
    schreibeListe(QStringLiteral("dk6iotaupd.csv"), "EU-005;Great Britain Isl.\r\nAF-001;Agalega\r\n");
    ASSERT_TRUE(TUpdateFkt::ImportIOTA(U, fehler)) << fehler.toStdString();
    TdbIOTA db(eIOTAStd, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(db.FindeNr(QStringLiteral("EU-005")));
    EXPECT_EQ(db.Name(), QStringLiteral("Great Britain Isl."));
    ASSERT_TRUE(db.FindeNr(QStringLiteral("AF-001")));
    EXPECT_EQ(db.Name(), QStringLiteral("Agalega"));
    EXPECT_FALSE(db.FindeNr(QStringLiteral("EU005X")));
}

// One list mixes the forms that occur: a call in two spellings, a short locator, a quoted call
// with an apostrophe, and text that is no data line. Only two records may come out of it.
TEST_F(UpdateLaufTest, CallImportTakesDataLinesOnceInStoredForm)
{
    QDir().mkpath(U);
    QString fehler, neuestes;
    QByteArray liste;
    // Builds a line with 16 fields: the call is field 1, the locator field 4, and the date field
    // 16. The loop adds the empty fields between them.
    auto zeile = [](const char* call, const char* loc, const char* datum) {
        QByteArray z = QByteArray(call) + ";x;y;" + loc;
        for (int i = 5; i <= 16; ++i)
            z += ';' + (i == 16 ? QByteArray(datum) : QByteArray());
        return z + "\r\n";
    };
    liste += zeile("DL1ABC", "JO62MM", "2024-02-15");
    liste += zeile("dl1 abc", "jo62mn", "2024-03-01"); // the same station: changed, not added
    liste += zeile("DK2XY", "JO31", "2024-04-01"); // short locator: counted, not written
    liste += zeile("\"O'NEIL\"", "FN42AB", "2024-01-01"); // a quote in the call
    liste += "Der  Vorstand ;;;JO62MM\r\n";
    liste += "<html>;;;JO62MM\r\n";
    schreibeListe(QStringLiteral("dk6callupd.csv"), liste);
    QLabel label;
    QProgressBar bar;
    ASSERT_TRUE(TUpdateFkt::ImportCalldaten(U, &label, &bar, 10, neuestes, fehler)) << fehler.toStdString();
    // The latest date in the list is 2024-04-01, but it belongs to the DK2XY line, which is not
    // written. Only stored records count for the newest date.
    EXPECT_EQ(neuestes, QStringLiteral("2024-03-01"));
    EXPECT_EQ(calls(), (QStringList { QStringLiteral("DL1ABC/JO62MN"), QStringLiteral("O'NEIL/FN42AB") }));
    // Four lines count as data, the two text lines do not, so the bar stands at 4. The label ends
    // on the expected total of 10, although fewer lines came.
    EXPECT_EQ(label.text(), QStringLiteral("10 von 10"));
    EXPECT_EQ(bar.value(), 4);
    // The same list once more, now with an expected total of 2. The four counted lines exceed it
    // and the label says so, "4 von 2". The table still has two records, since both stations are
    // already there.
    ASSERT_TRUE(TUpdateFkt::ImportCalldaten(U, &label, &bar, 2, neuestes, fehler));
    EXPECT_EQ(label.text(), QStringLiteral("4 von 2"));
    EXPECT_EQ(calls().size(), 2);
}

TEST_F(UpdateLaufTest, CallListKeepsOneRecordPerCallIntoAnEmptyAndAFilledTable)
{
    // A station listed again further down, in another spelling, changes its one record, whether
    // the table was empty before the run or not.
    QDir().mkpath(U);
    // Writes the same 16 fields as the test before, here for a whole list of call and locator
    // pairs with one fixed date.
    auto liste = [](std::initializer_list<std::pair<const char*, const char*>> zeilen) {
        QByteArray l;
        for (const auto& [call, loc] : zeilen) {
            l += QByteArray(call) + ";x;y;" + loc;
            for (int i = 5; i <= 16; ++i)
                l += ';' + (i == 16 ? QByteArray("2024-05-01") : QByteArray());
            l += "\r\n";
        }
        return l;
    };
    QString fehler, neuestes;
    // "DL1ABC", "dl1 abc" and "D L1ABC" are the same station once spaces are removed and letters
    // made capitals. The last line in the list wins, so JO62RR stays. The table is empty here, so
    // the repeated lines have to find records that this very run has added.
    schreibeListe(QStringLiteral("dk6callupd.csv"),
        liste({ { "DL1ABC", "JO62MM" }, { "DK2XY", "JO31AA" }, { "F5AAA", "JN18EU" }, { "dl1 abc", "JO62QM" },
            { "DK2XY", "JO31BB" }, { "D L1ABC", "JO62RR" } }));
    // Without a label and a bar the import must run as well: both pointers may be null.
    ASSERT_TRUE(TUpdateFkt::ImportCalldaten(U, nullptr, nullptr, 6, neuestes, fehler))
        << fehler.toStdString();
    EXPECT_EQ(calls(),
        (QStringList { QStringLiteral("DK2XY/JO31BB"), QStringLiteral("DL1ABC/JO62RR"),
            QStringLiteral("F5AAA/JN18EU") }));
    // Now the table holds three records. DL1ABC meets one from the earlier run, G0AAA is new and
    // listed twice. DK2XY and F5AAA are not in this list and stay as they were: the import adds
    // and changes but does not delete.
    schreibeListe(QStringLiteral("dk6callupd.csv"),
        liste({ { "G0AAA", "IO91WM" }, { "DL1ABC", "JO62AA" }, { "g0aaa", "IO91WN" } }));
    ASSERT_TRUE(TUpdateFkt::ImportCalldaten(U, nullptr, nullptr, 3, neuestes, fehler))
        << fehler.toStdString();
    EXPECT_EQ(calls(),
        (QStringList { QStringLiteral("DK2XY/JO31BB"), QStringLiteral("DL1ABC/JO62AA"),
            QStringLiteral("F5AAA/JN18EU"), QStringLiteral("G0AAA/IO91WN") }));
}

// A list with a byte-order mark can carry characters the tables cannot hold: they are stored as
// "?", and the import counts each such line and names the first ones. Characters the code page
// holds are no replacement, except in the call list, whose records keep digits and capitals only.
TEST_F(UpdateLaufTest, ListImportsCountTheLinesWhoseCharactersCannotBeStored)
{
    QDir().mkpath(U);
    // Needed only by the prefix case, whose import wants both files. It has no special characters,
    // so it adds nothing to the count.
    schreibeListe(QStringLiteral("dk6prefixs.csv"), "VK9X;VK9X\r\n");
    auto callZeile = [](const QByteArray& call, const char* loc) {
        QByteArray z = call + ";x;y;" + loc;
        for (int i = 5; i <= 16; ++i)
            z += ';' + (i == 16 ? QByteArray("2024-05-01") : QByteArray());
        return z + "\r\n";
    };
    const QByteArray bom = "\xEF\xBB\xBF";
    const QByteArray zhao = "\xE8\xB5\xB5"; // U+8D75, beyond Windows-1252
    struct Fall
    {
        const char* name;
        const char* datei;
        QByteArray inhalt;
        // Brings the three imports to one signature, so that the loop can run each of them with a
        // report and again without one.
        std::function<bool(QString&, TErsetztBericht*)> import;
        int anzahl;
        const char* erste; // the first line the report names, empty when none
    };
    const Fall faelle[] = {
        { "prefixes", "dk6prefix.csv",
            bom
                + "DL;DL;;14;28;EU;Germany;;JO51\r\nF;F;;14;27;EU;R\xC3\xA9publique;;JN18\r\n"
                  "BY;BY;;24;44;AS;China "
                + zhao + ";;OM89\r\n",
            [&](QString& f, TErsetztBericht* b) { return TUpdateFkt::ImportPrefixe(U, f, b); }, 1,
            "Zeichen ersetzt 3: \"BY;BY;;24;44;AS;China \u8D75;;OM89\" gespeichert als "
            "\"BY;BY;;24;44;AS;China ?;;OM89\"" },
        { "IOTA", "dk6iotaupd.csv",
            bom + "AF-001;Agalega\r\nAF-016;R\xC3\xA9union\r\nAS-010;Hainan " + zhao + "\r\n;" + zhao
                + "\r\n",
            [&](QString& f, TErsetztBericht* b) { return TUpdateFkt::ImportIOTA(U, f, b); }, 1,
            "Zeichen ersetzt 3: \"AS-010;Hainan \u8D75\" gespeichert als \"AS-010;Hainan ?\"" },
        { "calls", "dk6callupd.csv",
            bom + callZeile("DL1ABC", "JO62MM")
                + callZeile("D\xC3\x96"
                            "1XY",
                    "JO31AA")
                + callZeile("BY1" + zhao + "A", "OM89AA")
                + callZeile("\xC3\x96"
                            "E1AB",
                    "JN7")
                + "Stand " + zhao + "\r\n",
            [&](QString& f, TErsetztBericht* b) {
                // The call import also returns the newest date, which does not matter here.
                QString neuestes;
                return TUpdateFkt::ImportCalldaten(U, nullptr, nullptr, 4, neuestes, f, b);
            },
            2, "Zeichen ersetzt 2: \"D\u00D61XY;JO31AA\" gespeichert als \"D?1XY;JO31AA\"" },
        { "no replacement", "dk6iotaupd.csv",
            bom
                + "EU-005;Gro\xC3\x9F"
                  "britannien\r\n",
            [&](QString& f, TErsetztBericht* b) { return TUpdateFkt::ImportIOTA(U, f, b); }, 0, "" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        schreibeListe(QString::fromLatin1(f.datei), f.inhalt);
        // A new report for each case, so that the counts and lines of one list do not add to the
        // next.
        TErsetztBericht b;
        QString fehler;
        ASSERT_TRUE(f.import(fehler, &b)) << fehler.toStdString();
        EXPECT_EQ(b.anzahl(), f.anzahl);
        // The note for the user is empty when nothing was replaced. Otherwise it starts with the
        // file name and the sentence of the report, which is what the run later puts among its
        // notes.
        const QString hinweis = TUpdateFkt::ErsetztHinweis(QString::fromLatin1(f.datei), b);
        if (f.anzahl == 0) {
            EXPECT_TRUE(hinweis.isEmpty());
            continue;
        }
        ASSERT_FALSE(b.zeilen().isEmpty());
        EXPECT_EQ(b.zeilen().first(), QString::fromUtf8(f.erste));
        EXPECT_TRUE(hinweis.startsWith(QString::fromLatin1(f.datei) + QStringLiteral(": ") + b.satz()))
            << hinweis.toStdString();
        // Without a report the import is the same.
        EXPECT_TRUE(f.import(fehler, nullptr)) << fehler.toStdString();
    }
    // What was stored: "?" in place of the character.
    TdbIOTA db(eIOTAStd, eTreiberSQLite, eDBFlushNein);
    // Reads what the IOTA case of the loop has stored. The fixture's databases are the same for
    // all cases of a test.
    ASSERT_TRUE(db.FindeNr(QStringLiteral("AS-010")));
    EXPECT_EQ(db.Name(), QStringLiteral("Hainan ?"));
    ASSERT_TRUE(db.FindeNr(QStringLiteral("AF-016")));
    EXPECT_EQ(db.Name(), QStringLiteral("R\u00E9union"));
    EXPECT_TRUE(calls().contains(QStringLiteral("D?1XY/JO31AA"))) << calls().join(u' ').toStdString();
}

// Damages small valid lists at random and feeds them to the imports and the reader of the
// information file for 60 rounds. Only the prefix import may refuse a list, and then it must give
// a reason and leave the table as it was.
TEST_F(UpdateLaufTest, MutatedListsNeverCrashAndFailedImportsChangeNothing)
{
    QDir().mkpath(U);
    const QByteArray prefix = "DL;DL;;14;28;EU;Germany;;JO51;10;20;0;0;0;10,5;;51.2;;230;;+;1;;0;;;H;J\r\n"
                              "F;F;;14;27;EU;France;;JN18;;;;;;2.3;;48.8;;227;;-;1;;;;;;J\r\n";
    const QByteArray spezial = "VK9X;VK9X;29;54;OC;Christmas Isl.;NO;;J;Bem;\r\n";
    const QByteArray iota = "EU-005;Great Britain\r\nAF-001;Agalega\r\n";
    const QByteArray calls
        = "DL1ABC;;;JO62MM;;;;;;;;;;;;2024-03-01\r\n\"DK2 XY\";;;jo31ab;;;;;;;;;;;;2024-01-01\r\n";
    QString fehler, neuestes;
    schreibeListe(QStringLiteral("dk6prefix.csv"), prefix);
    schreibeListe(QStringLiteral("dk6prefixs.csv"), spezial);
    // Fills the table first, so that a refused import has records that it could wrongly remove.
    ASSERT_TRUE(TUpdateFkt::ImportPrefixe(U, fehler));
    // The seed is fixed: each run makes the same damage, and a round named by the trace can be
    // repeated.
    std::mt19937 rnd(1234);
    // Takes its argument by value, so the valid list stays intact for the next round. It makes one
    // to four changes: overwrite a byte, cut the rest off, insert a character or remove one.
    auto mutiere = [&](QByteArray b) {
        const int n = 1 + int(rnd() % 4);
        // The check for an empty array is needed because truncate can cut at position 0 and remove
        // can take the last byte. The modulo by the size below would then divide by zero.
        for (int i = 0; i < n && !b.isEmpty(); ++i) {
            const int pos = int(rnd() % uint32_t(b.size()));
            switch (rnd() % 4) {
            case 0:
                b[pos] = char(rnd() & 0xFF);
                break;
            case 1:
                b.truncate(pos);
                break;
            case 2:
                // Seven characters, indices 0 to 6: mostly those that structure a list, such as
                // separators, quotes and line ends, because they shift fields and lines most.
                b.insert(pos, char(";\"\r\n,x0"[rnd() % 7]));
                break;
            default:
                b.remove(pos, 1);
                break;
            }
        }
        return b;
    };
    for (int runde = 0; runde < 60; ++runde) {
        SCOPED_TRACE(runde);
        // Read again in each round, because a damaged list can still be valid and then replaces
        // the table.
        const QStringList vorher = prefixe();
        schreibeListe(QStringLiteral("dk6prefix.csv"), mutiere(prefix));
        if (!TUpdateFkt::ImportPrefixe(U, fehler)) {
            EXPECT_FALSE(fehler.isEmpty());
            EXPECT_EQ(prefixe(), vorher);
        }
        schreibeListe(QStringLiteral("dk6iotaupd.csv"), mutiere(iota));
        // The IOTA and call imports skip the lines they cannot use, so they have to report success
        // whatever the damage.
        EXPECT_TRUE(TUpdateFkt::ImportIOTA(U, fehler)) << fehler.toStdString();
        schreibeListe(QStringLiteral("dk6callupd.csv"), mutiere(calls));
        EXPECT_TRUE(TUpdateFkt::ImportCalldaten(U, nullptr, nullptr, 2, neuestes, fehler))
            << fehler.toStdString();
        TUpdateCtrlRec R;
        fkt.BelegeUpdateRec(R, daten);
        QStringList f;
        // Nothing is checked about the result. The reader only has to return, with damaged lines
        // as well as with a damaged count answer.
        fkt.LeseInfo(
            R,
            QString::fromLatin1(
                mutiere("DK6PREFIX-;02.03.2024;120\r\nMV6PROUPD2-64;01.02.2024;9000;6.85.1\r\n"))
                .split(QStringLiteral("\r\n")),
            [&] { return QStringList { QString::fromLatin1(mutiere("25;2024-03-02")) }; }, f);
    }
}

// A local https server that serves the update files, and packages signed with the test key.
class UpdateServerTest : public UpdateLaufTest
{
protected:
    // The base class is constructed first, so the temporary folder already exists when the
    // certificate is made in it.
    calltest::TestZertifikat zert { tmp.path() };
    // Created only in SetUp, once the certificate is ready. It is given the address of zert and is
    // declared after it, so it is destroyed before it.
    std::unique_ptr<calltest::CallTestServer> server;
    QMap<QString, QByteArray> dateien; // by package name or path
    // The progress reports of the runs, as step number, colon and text, in the order they came.
    // They add up over several runs of a test unless it clears the list.
    QStringList ereignisse;

    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the tests can use server
        // without checking the pointer.
        if (!zert.bereit())
            GTEST_SKIP() << "no openssl program or TLS backend to make a test certificate";
        server = std::make_unique<calltest::CallTestServer>(&zert);
        ASSERT_TRUE(server->laeuft());
        // Both addresses are pointed at the local server, so that requests built from them stay on
        // this machine. The base class destructor puts the former values back.
        TUpdateAdressen::setDownloadBasis(server->basis());
        ToSetups.setDomains(server->basis(), ToSetups.DomainHTTPS(false));
        // Turns a request into a key of dateien: the dl value for the download page, "calldaten-"
        // and the f value for call data, otherwise the last part of the path. So f=d finds
        // "calldaten-d", the count answer, and f=amv finds "calldaten-amv", the list.
        server->handler = [this](const calltest::CallAnfrage& a) {
            QString name = QString::fromLatin1(a.pfad());
            if (name.startsWith(QStringLiteral("/getdownload.htm")))
                name = a.wert(QStringLiteral("dl"));
            else if (name.startsWith(QStringLiteral("/getCalldaten.htm")))
                name = QStringLiteral("calldaten-") + a.wert(QStringLiteral("f"));
            else
                name = name.section(u'/', -1);
            // A name that is not in the map gets a 404. Tests use this to make a transfer fail:
            // they clear the map or leave the file out.
            if (!dateien.contains(name))
                return calltest::CallAntwort { 404, "fehlt", {} };
            return calltest::CallAntwort { 200, dateien.value(name), {} };
        };
    }

    // Builds the zip on disk and serves its bytes under the package name. The signature covers the
    // finished zip and is served beside it as name plus ".sig", so a later change to the bytes
    // makes the two disagree.
    void paket(const QString& name, const std::vector<ZipEintrag>& eintraege, bool signiert = true)
    {
        const QString z = tmp.filePath(QStringLiteral("bau-") + name);
        BaueZip(z, eintraege);
        dateien[name] = Lies(z);
        if (signiert)
            dateien[name + QStringLiteral(".sig")] = schluessel.Signiere(dateien[name]);
    }
    // A program that does not shrink in the package, so the package stays above the minimum size.
    static QByteArray programmDatei()
    {
        QByteArray b;
        // The fixed seed gives the same 5000 bytes on each call, so a test can compare the staged
        // file with a fresh call instead of keeping a copy.
        std::mt19937 rnd(5);
        for (int i = 0; i < 5000; ++i)
            b += char(rnd() & 0xFF);
        return b;
    }
    // The program carries a signature of its own inside the package, in addition to the one paket
    // makes for the whole zip. One file each is meant for the update and the data folder, and
    // fremd.bin belongs to no known place and must be left out.
    std::vector<ZipEintrag> programmPaket(const QByteArray& programm = programmDatei())
    {
        return { { "morvath.neu", programm }, { "morvath.neu.sig", schluessel.Signiere(programm) },
            { "Update/liesmich.txt", "neu\r\n" }, { "Daten/wjweb-vorlage.txt", "vorlage" },
            { "fremd.bin", "nicht installieren" } };
    }
    // Does what the information file and the user would do: ticks the items and gives each a size
    // and a count. The size of 10 kByte also sets the limit for the download, so packages in these
    // tests have to stay small.
    TUpdateCtrlRec waehle(std::initializer_list<int> items)
    {
        TUpdateCtrlRec R;
        fkt.BelegeUpdateRec(R, daten);
        for (int i : items) {
            R.U[size_t(i)].checked = true;
            R.U[size_t(i)].size = 10;
            R.U[size_t(i)].anz = 3;
        }
        return R;
    }
    // Runs the whole download with the ticked items and returns its report. zusatz sees each
    // progress step and can set the cancel flag from there.
    TUpdateLauf lauf(TUpdateCtrlRec& R, std::function<void(enumUpdateFormFortschritt, bool&)> zusatz = {})
    {
        TUpdateLauf l;
        fkt.LadeDateien(
            R, daten,
            [&](enumUpdateFormFortschritt m, const QString& s, bool& abbruch) {
                // Stored before zusatz is called, so a step that triggers a cancel is in the list
                // as well.
                ereignisse << QString::number(int(m)) + u':' + s;
                if (zusatz)
                    zusatz(m, abbruch);
            },
            nullptr, nullptr, l);
        return l;
    }
};

TEST_F(UpdateServerTest, InformationFileIsFetchedOverHttpsAndRead)
{
    // The program version makes the tick expected below. The 25 stations do not come from this
    // file but from the separate count request, answered by "calldaten-d".
    dateien[QStringLiteral("updinfomv6-.txt")]
        = "MV6PROUPD2-64;01.02.2024;9000;6.85.1\r\nDK6CALLUPD;01.01.2024;5\r\n";
    dateien[QStringLiteral("calldaten-d")] = "25;2024-03-02\r\n";
    TUpdateCtrlRec R;
    fkt.BelegeUpdateRec(R, daten);
    ASSERT_TRUE(fkt.InfoLaden(R, daten, nullptr, nullptr)) << fehlerTexte();
    EXPECT_TRUE(R.U[UProgramm].checked);
    EXPECT_EQ(R.U[UCall].anz, 25);
    EXPECT_TRUE(QFile::exists(U + QStringLiteral("updinfomv6-.txt")));

    // No answer: a clear message with the reason, and the old copy is not read again.
    struct Case
    {
        const char* name;
        // Sets up the failure and is run just before the load. The cases build on one another: the
        // first empties the map, and the second puts back only an empty information file.
        std::function<void()> vorher;
        QString grund;
    };
    const QString basis = server->basis();
    const Case faelle[] = {
        { "the file is missing", [&] { dateien.clear(); },
            QStringLiteral("Der Server 127.0.0.1 antwortete mit HTTP 404: Datei nicht gefunden.") },
        { "the server sends nothing", [&] { dateien[QStringLiteral("updinfomv6-.txt")] = QByteArray(); },
            QStringLiteral("Der Server lieferte eine leere Datei.") },
        { "no connection", [&] { TUpdateAdressen::setDownloadBasis(QStringLiteral("https://127.0.0.1:1")); },
            QStringLiteral("Keine Verbindung zum Server 127.0.0.1: er nimmt keine Verbindung an.") },
        { "no secure address",
            [&] { TUpdateAdressen::setDownloadBasis(QStringLiteral("http://127.0.0.1:1")); },
            TUpdateFkt::KeineAdresseText() },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        c.vorher();
        // Has to be read after the case has changed the base and before it is restored, because
        // the message must name the address that was really used.
        const QString adresse = TUpdateAdressen::UpdateInfo().toString(QUrl::FullyEncoded);
        dienst.shown.clear();
        // Starts the record over. Without this the program offered by the successful load could
        // still be in it and upset the last check of the loop.
        fkt.BelegeUpdateRec(R, daten);
        EXPECT_FALSE(fkt.InfoLaden(R, daten, nullptr, nullptr));
        TUpdateAdressen::setDownloadBasis(basis);
        ASSERT_EQ(dienst.shown.size(), 1u);
        // The file, where it was asked for and why, never its bare name alone.
        EXPECT_EQ(dienst.shown[0].text, TUpdateFkt::InfoFehlerText(adresse, c.grund));
        EXPECT_TRUE(dienst.shown[0].text.startsWith(
            QStringLiteral("Die Datei konnte nicht geladen werden. (updinfomv6-.txt)\r\n")));
        // The address line appears only when there is an address. Without a usable one the message
        // must not show an empty "Adresse:".
        EXPECT_EQ(
            dienst.shown[0].text.contains(QStringLiteral("\r\nAdresse: ") + adresse + QStringLiteral("\r\n")),
            !adresse.isEmpty());
        EXPECT_FALSE(R.U[UProgramm].enabled);
    }
}

// The complete good case: package checked, program and signature staged, update and data files put
// in their folders, and the date set to today.
TEST_F(UpdateServerTest, SignedProgramPackageIsStagedWithItsSignature)
{
    paket(QStringLiteral("mv6proupd2-64.zip"), programmPaket());
    TUpdateCtrlRec R = waehle({ UProgramm });
    const TUpdateLauf l = lauf(R);
    ASSERT_TRUE(l.ok()) << l.fehler.join(u'\n').toStdString();
    EXPECT_TRUE(l.autostart);
    EXPECT_EQ(Lies(U + QStringLiteral("morvath.neu")), programmDatei());
    // The staged program must pass the check on its own, apart from the package that brought it.
    EXPECT_EQ(
        TUpdatePaketPruefer::PruefeDatei(U + QStringLiteral("morvath.neu"), {}, schluessel.Oeffentlich()),
        TUpdatePaketPruefer::Ergebnis::OK);
    EXPECT_TRUE(QFileInfo(U + QStringLiteral("morvath.neu")).isExecutable());
    // 5000 is the length of programmDatei, so the record holds the size of the unpacked program
    // and not that of the zip.
    EXPECT_EQ(R.exeneugroesse, 5000);
    EXPECT_EQ(Lies(U + QStringLiteral("liesmich.txt")), "neu\r\n");
    EXPECT_EQ(Lies(daten + QStringLiteral("wjweb-vorlage.txt")), "vorlage");
    EXPECT_FALSE(QFile::exists(U + QStringLiteral("fremd.bin")));
    EXPECT_EQ(R.U[UProgramm].letztesDatum, ToDates.Today());
    // Only the package, its signature and what was installed stay: the unpack folder is gone.
    EXPECT_EQ(QDir(U).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    EXPECT_TRUE(ereignisse.contains(QStringLiteral("11:mv6proupd2-64.zip")));

    // A second download keeps the first package as ".zalt".
    TUpdateCtrlRec R2 = waehle({ UProgramm });
    ASSERT_TRUE(lauf(R2).ok());
    EXPECT_TRUE(QFile::exists(T + QStringLiteral("mv6proupd2-64.zalt")));
}

// Each case makes a package that must be refused, and the checks are the same for all: an error,
// no hand-over, no date, and neither the program nor its accompanying text in the update folder.
TEST_F(UpdateServerTest, RefusedProgramPackagesInstallNothing)
{
    // A valid key pair, but not the one whose public key was given to fkt.
    const Schluesselpaar fremd;
    const QByteArray programm = programmDatei();
    struct Fall
    {
        const char* name;
        std::function<void()> bereite;
    } faelle[] = {
        { "unsigned", [&] { paket(QStringLiteral("mv6proupd2-64.zip"), programmPaket(), false); } },
        { "tampered",
            [&] {
                paket(QStringLiteral("mv6proupd2-64.zip"), programmPaket());
                // One bit is changed after signing, so the served bytes no longer match the
                // signature.
                dateien[QStringLiteral("mv6proupd2-64.zip")][100] ^= 1;
            } },
        { "wrong key",
            [&] {
                // paket signs with the right key first. Then only the signature is replaced, and
                // the package itself stays unchanged.
                paket(QStringLiteral("mv6proupd2-64.zip"), programmPaket());
                dateien[QStringLiteral("mv6proupd2-64.zip.sig")]
                    = fremd.Signiere(dateien[QStringLiteral("mv6proupd2-64.zip")]);
            } },
        { "program signed by another key",
            [&] {
                // The package is signed with the right key, only the program inside is not. The
                // outer signature must not be enough to stage the program.
                paket(QStringLiteral("mv6proupd2-64.zip"),
                    { { "morvath.neu", programm }, { "morvath.neu.sig", fremd.Signiere(programm) },
                        { "Update/liesmich.txt", "neu" } });
            } },
        { "climbs out",
            [&] {
                paket(QStringLiteral("mv6proupd2-64.zip"),
                    { { "morvath.neu", programm }, { "../boese.txt", "x" } });
            } },
        { "absolute",
            [&] {
                paket(QStringLiteral("mv6proupd2-64.zip"),
                    { { "morvath.neu", programm }, { "/tmp/boese.txt", "x" } });
            } },
        { "link",
            [&] {
                // The third value gives the entry the mode of a symbolic link, and its content is
                // then the target path. Such an entry must not become a link in the update folder.
                paket(QStringLiteral("mv6proupd2-64.zip"),
                    { { "morvath.neu", programm },
                        { "Update/liesmich.txt", "/etc/passwd", S_IFLNK | 0777 } });
            } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        dateien.clear();
        f.bereite();
        TUpdateCtrlRec R = waehle({ UProgramm });
        const TUpdateLauf l = lauf(R);
        EXPECT_FALSE(l.ok());
        EXPECT_FALSE(l.autostart);
        // Without a date the refused package does not count as installed.
        EXPECT_EQ(R.U[UProgramm].letztesDatum, 0);
        EXPECT_FALSE(QFile::exists(U + QStringLiteral("morvath.neu")));
        EXPECT_FALSE(QFile::exists(U + QStringLiteral("liesmich.txt")));
        // Hidden folders are listed too, so an unpack folder left behind after a refusal would be
        // noticed.
        EXPECT_EQ(QDir(U).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
    EXPECT_FALSE(QFile::exists(tmp.path() + QStringLiteral("/boese.txt")));
}

TEST_F(UpdateServerTest, UnreplaceableStagedProgramLeavesOldOneAndNoHandOver)
{
    paket(QStringLiteral("mv6proupd2-64.zip"), programmPaket());
    // A folder in the way of the staged program: it cannot be replaced.
    QDir().mkpath(U + QStringLiteral("morvath.neu/belegt"));
    TUpdateCtrlRec R = waehle({ UProgramm });
    const TUpdateLauf l = lauf(R);
    EXPECT_FALSE(l.ok());
    EXPECT_TRUE(l.UpdateFehler);
    EXPECT_FALSE(l.autostart);
    EXPECT_TRUE(QFileInfo(U + QStringLiteral("morvath.neu/belegt")).isDir());
    // Program and signature belong together: when the program cannot be put in place, its
    // signature must not be there alone either.
    EXPECT_FALSE(QFile::exists(U + QStringLiteral("morvath.neu.sig")));
    EXPECT_EQ(R.U[UProgramm].letztesDatum, 0);

    // A program folder the user may not write: a notice, the data parts still install.
    QDir(U + QStringLiteral("morvath.neu")).removeRecursively();
    fkt.ProgrammOrdnerBeschreibbar = [] { return false; };
    TUpdateCtrlRec R2 = waehle({ UProgramm });
    const TUpdateLauf l2 = lauf(R2);
    // Unlike the blocked file before, a program folder without write permission is no error of the
    // run. It succeeds with its data parts, but there is no program to hand over.
    EXPECT_TRUE(l2.ok());
    EXPECT_FALSE(l2.autostart);
    EXPECT_FALSE(QFile::exists(U + QStringLiteral("morvath.neu")));
    EXPECT_EQ(Lies(daten + QStringLiteral("wjweb-vorlage.txt")), "vorlage");
    ASSERT_FALSE(dienst.shown.empty());
    EXPECT_TRUE(dienst.shown.back().text.contains(QStringLiteral("Paketverwaltung")));
}

TEST_F(UpdateServerTest, ListsAreImportedAndCancelSkipsLaterPackages)
{
    // The list and help packages are served without a signature and have to install all the same.
    // In these tests only the program package needs one.
    paket(QStringLiteral("dk6iotaupd-.zip"), { { "dk6iotaupd.csv", "AF-001;Agalega\r\n" } }, false);
    paket(QStringLiteral("dk6prefix-.zip"),
        { { "dk6prefix.csv", "DL;DL;;14;28;EU;Germany\r\n" }, { "dk6prefixs.csv", "VK9X;VK9X\r\n" } }, false);
    paket(
        QStringLiteral("proghilfemv6.zip"), { { "index.htm", "<html/>" }, { "bilder/a.png", "png" } }, false);
    TUpdateCtrlRec R = waehle({ UIOTA, UPrefix, UHilfe });
    TUpdateLauf l = lauf(R);
    ASSERT_TRUE(l.ok()) << l.fehler.join(u'\n').toStdString();
    TdbIOTA db(eIOTAStd, eTreiberSQLite, eDBFlushNein);
    EXPECT_TRUE(db.FindeNr(QStringLiteral("AF-001")));
    EXPECT_EQ(prefixe(), QStringList { QStringLiteral("DL/Germany") });
    // No table takes the special prefixes: the report says so instead of counting them installed.
    ASSERT_EQ(l.hinweise.size(), 1);
    EXPECT_TRUE(l.hinweise[0].contains(QStringLiteral("dk6prefixs.csv")));
    EXPECT_TRUE(l.hinweise[0].contains(QStringLiteral("nicht")));
    // The special prefixes are still unpacked into the update folder, although the note says that
    // they were not taken.
    EXPECT_EQ(Lies(U + QStringLiteral("dk6prefixs.csv")), "VK9X;VK9X\r\n");
    // The help goes into the folder Hilfe below the data folder, with its subfolders kept.
    EXPECT_EQ(Lies(daten + QStringLiteral("Hilfe/bilder/a.png")), "png");
    for (int i : { UIOTA, UPrefix, UHilfe })
        EXPECT_EQ(R.U[size_t(i)].letztesDatum, ToDates.Today());

    // A cancel during the IOTA download: prefixes and help report the skip and get no date.
    ereignisse.clear();
    TUpdateCtrlRec R2 = waehle({ UIOTA, UPrefix, UHilfe });
    // The flag is set on each start of a download, which here means the first one: after it the
    // run loads no further package.
    l = lauf(R2, [](enumUpdateFormFortschritt m, bool& abbruch) {
        if (m == eUpdateFLadeStart)
            abbruch = true;
    });
    EXPECT_TRUE(l.abgebrochen);
    EXPECT_TRUE(ereignisse.contains(QStringLiteral("6:dk6prefix-.zip")));
    EXPECT_TRUE(ereignisse.contains(QStringLiteral("6:proghilfemv6.zip")));
    // The IOTA item gets no date either, although its download had already begun when the cancel
    // came.
    for (int i : { UIOTA, UPrefix, UHilfe })
        EXPECT_EQ(R2.U[size_t(i)].letztesDatum, 0);
}

// Follows the count of replaced characters through a whole run: package, import, report. The
// replacement is a note and not an error, so the run is still ok.
TEST_F(UpdateServerTest, TheRunReportNamesListLinesWithReplacedCharacters)
{
    paket(QStringLiteral("dk6iotaupd-.zip"),
        { { "dk6iotaupd.csv",
            "\xEF\xBB\xBF"
            "AF-001;Agalega\r\nAS-010;Hainan \xE8\xB5\xB5\r\n" } },
        false);
    TUpdateCtrlRec R = waehle({ UIOTA });
    const TUpdateLauf l = lauf(R);
    ASSERT_TRUE(l.ok()) << l.fehler.join(u'\n').toStdString();
    ASSERT_EQ(l.hinweise.size(), 1);
    EXPECT_TRUE(
        l.hinweise[0].startsWith(QStringLiteral("dk6iotaupd.csv: 1 Satz mit Zeichen, die nicht gespeichert "
                                                "werden können")))
        << l.hinweise[0].toStdString();
    EXPECT_TRUE(l.hinweise[0].contains(QStringLiteral("Zeichen ersetzt 2: \"AS-010;Hainan \u8D75\"")))
        << l.hinweise[0].toStdString();
}

TEST_F(UpdateServerTest, APackageLargerThanOfferedIsStoppedWithAMessage)
{
    // Offered with 10 kByte, served with some 200 KB that do not shrink in the package.
    QByteArray gross;
    std::mt19937 rnd(7);
    for (int i = 0; i < 200000; ++i)
        gross += char(rnd() & 0xFF);
    paket(QStringLiteral("dk6iotaupd-.zip"), { { "dk6iotaupd.csv", gross } }, false);
    TUpdateCtrlRec R = waehle({ UIOTA });
    const TUpdateLauf l = lauf(R);
    ASSERT_EQ(l.fehler.size(), 1);
    EXPECT_TRUE(l.fehler[0].contains(QStringLiteral("dk6iotaupd-.zip")));
    // The message names the limit in bytes, so the expected number is taken from PaketGrenze
    // itself.
    EXPECT_TRUE(l.fehler[0].contains(QString::number(TUpdateFkt::PaketGrenze(10))))
        << l.fehler[0].toStdString();
    // The stopped download leaves no partial package in the update folder.
    EXPECT_FALSE(QFile::exists(U + QStringLiteral("dk6iotaupd-.zip")));
    EXPECT_EQ(R.U[UIOTA].letztesDatum, 0);

    // The limits by kind: the offered size with rounding room, else the fixed maximum.
    EXPECT_EQ(TUpdateFkt::PaketGrenze(0), TUpdateFkt::kHoechstPaket);
    // PaketGrenze takes the offered size in kByte and returns bytes. For 10 the limit lies between
    // 10240 and 102400, so the 200000 bytes served above are over it.
    EXPECT_GT(TUpdateFkt::PaketGrenze(10), 10 * 1024);
    EXPECT_LT(TUpdateFkt::PaketGrenze(10), 100 * 1024);
    EXPECT_GT(TUpdateFkt::PaketGrenze(100000), 100000 * 1024);
    // The largest offer times 1024 does not fit into 32 bits. The limit must neither overflow nor
    // exceed the fixed maximum.
    EXPECT_EQ(TUpdateFkt::PaketGrenze(INT32_MAX), TUpdateFkt::kHoechstPaket);
}

TEST_F(UpdateServerTest, AStoppedDownloadSaysWhyThroughTheMessageService)
{
    // The server takes the requests and never answers them.
    server->zurueckhalten = true;
    {
        // The information file, past its overall deadline: the error dialog names it.
        TInetSS::setGesamtFrist(400);
        TUpdateCtrlRec R;
        fkt.BelegeUpdateRec(R, daten);
        EXPECT_FALSE(fkt.InfoLaden(R, daten, nullptr, nullptr));
        // Taken back at once, so that the short deadline does not also apply to the package below
        // or to later tests.
        TInetSS::setGesamtFrist(0);
        ASSERT_EQ(dienst.shown.size(), 1u);
        EXPECT_EQ(dienst.shown[0].kind, QStringLiteral("Fehler"));
        EXPECT_EQ(dienst.shown[0].text,
            TUpdateFkt::InfoFehlerText(
                TUpdateAdressen::UpdateInfo().toString(QUrl::FullyEncoded), TInetSS::FristText(400)));
    }
    {
        // A package, cancelled from the progress window while it loads: the run's report says so.
        paket(QStringLiteral("dk6iotaupd-.zip"), { { "dk6iotaupd.csv", "AF-001;Agalega\r\n" } }, false);
        TUpdateCtrlRec R = waehle({ UIOTA });
        // Armed before the run starts, because lauf returns only when the transfer has ended. The
        // timer then fires while the transfer waits for an answer that does not come.
        QTimer::singleShot(300, [] { TInetSS::BrichAb(); });
        const TUpdateLauf l = lauf(R);
        ASSERT_EQ(l.fehler.size(), 1);
        EXPECT_TRUE(l.fehler[0].contains(QStringLiteral("dk6iotaupd-.zip")));
        EXPECT_TRUE(l.fehler[0].endsWith(TInetSS::AbbruchText())) << l.fehler[0].toStdString();
        EXPECT_FALSE(QFile::exists(U + QStringLiteral("dk6iotaupd-.zip")));
        EXPECT_EQ(R.U[UIOTA].letztesDatum, 0);
    }
    server->zurueckhalten = false;
}

// The package arrives complete, but the import refuses it because the second list is missing. A
// download that worked is therefore not enough for a date.
TEST_F(UpdateServerTest, PrefixPackageWithoutSpecialListChangesNoTable)
{
    paket(QStringLiteral("dk6prefix-.zip"), { { "dk6prefix.csv", "DL;DL;;14;28;EU;Germany\r\n" } }, false);
    const QStringList vorher = prefixe();
    TUpdateCtrlRec R = waehle({ UPrefix, UHilfe });
    const TUpdateLauf l = lauf(R);
    EXPECT_FALSE(l.ok());
    EXPECT_EQ(prefixe(), vorher);
    // ok() speaks for the whole run, which includes a help package the server does not have. The
    // date speaks for the prefix item alone.
    EXPECT_EQ(R.U[UPrefix].letztesDatum, 0);
}

TEST_F(UpdateServerTest, CallDataImportedOnlyAfterASuccessfulTransfer)
{
    // The key for the full list, which is a different request from the count under "calldaten-d".
    // The line has the call in field 1, the locator in field 4 and the date in field 16.
    dateien[QStringLiteral("calldaten-amv")] = "DL1ABC;;;JO62MM;;;;;;;;;;;;2024-03-01\r\n";
    TUpdateCtrlRec R = waehle({ UCall });
    ASSERT_TRUE(lauf(R).ok()) << fehlerTexte();
    // The newest date among the imported records is handed back in the record. After the failed
    // transfer below it has to be empty.
    EXPECT_EQ(R.lCallaendDatum_s, QStringLiteral("2024-03-01"));
    EXPECT_EQ(R.U[UCall].letztesDatum, ToDates.Today());
    EXPECT_EQ(calls(), QStringList { QStringLiteral("DL1ABC/JO62MM") });

    // The transfer fails: the old list is gone before the request and nothing is imported again.
    dateien.clear();
    TUpdateCtrlRec R2 = waehle({ UCall });
    const TUpdateLauf l = lauf(R2);
    EXPECT_FALSE(l.ok());
    EXPECT_EQ(R2.U[UCall].letztesDatum, 0);
    EXPECT_TRUE(R2.lCallaendDatum_s.isEmpty());
    EXPECT_FALSE(QFile::exists(U + QStringLiteral("dk6callupd.csv")));
    // The failed transfer is also reported as a progress step, here with an empty text after the
    // number.
    EXPECT_TRUE(ereignisse.contains(QStringLiteral("5:")));
}

// With no item ticked the run returns before any step: no progress, no request, not even for the
// information file, and still a report without errors.
TEST_F(UpdateServerTest, NothingChosenDownloadsNothing)
{
    TUpdateCtrlRec R = waehle({});
    const TUpdateLauf l = lauf(R);
    EXPECT_TRUE(l.ok());
    EXPECT_TRUE(ereignisse.isEmpty());
    EXPECT_TRUE(server->anfragen.isEmpty());
}

} // namespace
