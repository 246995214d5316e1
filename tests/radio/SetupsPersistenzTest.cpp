// Reading and writing the settings row: a new table gains one row of zeros, conditional settings
// keep their values, inverted switches and palette defaults read as they should, and every
// setting written survives a restart of the program (databases closed, settings object fresh).
#include "radio/SetupsPersistenz.h"
#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqlConnection.h"
#include "db/TdbSetup.h"
#include "radio/SetupsPersistenzHooks.h"
#include "radio/ToLocator.h"
#include "ui/GridFarben.h"
#include "ui/ToGrafik.h"
#include "ui/ToGridFarbregeln.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace {

// Drives the settings through both directions: a stored TSetupMv row into the global ToSetups and
// the hooks, and back from them into the row. Lesesetups and Schreibesetups go through the
// database, while SetupsAusSatz and SetupsInSatz do the same conversion on a record in memory,
// which lets single bytes be set and checked. The fixture swaps the global settings, the data
// folder and the hooks, and puts them back afterwards. Tests share this global state within their
// own run, so those that compare several cases reset or overwrite it between rounds.
TCallSuffix suffixRegel(const QString& c, uint8_t d)
{
    TCallSuffix r;
    r.setC(c);
    r.setD(d);
    return r;
}

// Holds the fakes and the temporary data folder. Members are destroyed in reverse order, so the
// hooks, declared after the objects they point to, are gone before those objects are.
class SetupsPersistenzTest : public ::testing::Test
{
protected:
    RecordingMessageService dienst;
    RecordingTraceMonitor monitor;
    BaseHooks::ScopedMessageService dienstHook { &dienst };
    BaseHooks::ScopedTraceMonitor monitorHook { &monitor };
    QTemporaryDir dir;
    // Copied while the members are set up, before the constructor body replaces the global
    // settings; the destructor puts this copy back.
    TToSetups altesSetup = ToSetups;
    // Empty hooks for the test, which the constructor fills with the fakes below.
    SetupsPersistenzHooks::Scoped hooksHook { TSetupsPersistenzHooks {} };

    // The prefix resolver's rules and the map window, as fakes that record what they were told.
    std::map<int, TCallSuffix> regeln;
    // Counts the calls, because the contents of the map alone can't tell "no rule was set" from
    // "an empty rule was set".
    int regelnGesetzt = 0;
    bool fensterDa = true;
    SetupsPersistenzHooks::Ebenen ebenen;
    // The calls in their order, so a test can check that drawing stops before the layers change
    // and goes on after it.
    QStringList fensterRufe;
    // Stays empty until the map window is coloured, so a test can tell no call from a call with
    // zero colours.
    std::optional<SetupsPersistenzHooks::Farben> gefaerbt;
    // The fakes, installed once the databases are open.
    std::optional<SetupsPersistenzHooks::Scoped> faelschungen;

    SetupsPersistenzTest()
    {
        // A connection left open by an earlier test would still point at that test's folder. It
        // has to go before the new folder is set and the databases are opened.
        ToSQLiteDriverListe().SchliesseConnections(false);
        frischesSetup();
        EXPECT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
        // Starts from the hooks in force at this point and replaces the ones below, so any others
        // stay as they are.
        TSetupsPersistenzHooks h = SetupsPersistenzHooks::hooks();
        // Reading an unknown number adds an empty rule to the map, as operator[] does; comparing
        // map sizes therefore also shows which numbers were asked for.
        h.getCallSuffix = [this](int nr) { return regeln[nr]; };
        h.setCallSuffix = [this](int nr, const TCallSuffix& r) {
            regeln[nr] = r;
            ++regelnGesetzt;
        };
        h.kartenfensterDa = [this] { return fensterDa; };
        h.stopZeichnen
            = [this](bool b) { fensterRufe << (b ? QStringLiteral("stop") : QStringLiteral("weiter")); };
        h.leseEbenen = [this] { return ebenen; };
        // Notes the call and keeps the layers, so a later leseEbenen returns what was set.
        h.setzeEbenen = [this](const SetupsPersistenzHooks::Ebenen& e) {
            fensterRufe << QStringLiteral("ebenen");
            ebenen = e;
        };
        h.faerbeKartenfenster = [this](const SetupsPersistenzHooks::Farben& f) { gefaerbt = f; };
        faelschungen.emplace(std::move(h));
    }
    ~SetupsPersistenzTest() override
    {
        // The databases are closed while the settings still name the temporary folder; after that
        // the former settings return.
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
        ToSetups = altesSetup;
    }

    // The settings object as the program has it before reading the row: defaults, and the data
    // folder the folder finder found.
    void frischesSetup()
    {
        ToSetups = TToSetups();
        // Assigning a new settings object also resets the data folder, so it must be set again
        // before anything opens a database.
        ToSetups.getDirs()->setDirDaten(dir.path());
    }
    void neustart()
    {
        // Imitates ending and starting the program. The fakes for rules and layers are emptied
        // too, so whatever they hold after the next read can only have come from the row. The list
        // of window calls is kept.
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
        EXPECT_TRUE(offen.isEmpty());
        frischesSetup();
        regeln.clear();
        ebenen = {};
        EXPECT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
    }
    static qint64 zeilen()
    {
        TdbSetup db(eSetupMv, eTreiberSQLite);
        return db.Zaehle(QString(), QStringLiteral("*"));
    }
    static TSetupMv gespeichert()
    {
        TdbSetup db(eSetupMv, eTreiberSQLite);
        EXPECT_TRUE(db.Erste(1, eDBLimit1));
        return db.getRecMV();
    }
    static void speichere(const TSetupMv& r)
    {
        // Puts the given record into the one settings row: an existing row is changed, otherwise
        // one is added, so the table doesn't grow when a test stores several times.
        TdbSetup db(eSetupMv, eTreiberSQLite);
        if (db.Erste(1, eDBLimit1)) {
            TSetupMv neu = r;
            // The record built by the test has no number of its own. It takes over the stored one
            // so that Change meets the existing row.
            neu.setautore(db.getRecMV().autore());
            db.setRec(neu);
            ASSERT_TRUE(db.Change(eDBChangeStd));
        } else {
            db.Clear();
            db.setRec(r);
            ASSERT_TRUE(db.Add());
        }
    }
};

TEST_F(SetupsPersistenzTest, NewTableGainsOneRowOfZerosAndConditionalSettingsStay)
{
    ToSetups.getEigDaten()->setEigLoc(QStringLiteral("JO40HD"));
    ToSetups.getKarten()->setFarbeLocBestaetigt_gc(0x00112233);
    // Palette and index are noted before the read, since a row of zeros must not replace them.
    const QByteArray palette = ToSetups.getKarten()->PaletteBytes(eKartenFarbenPol, 1);
    const int indexPol = ToSetups.getKarten()->FarbenIndexPolBunt();

    Lesesetups();

    EXPECT_EQ(zeilen(), 1);
    // The new row is compared as a whole: all bytes zero except the record number, which is 1.
    TSetupMv nullen;
    nullen.setautore(1);
    EXPECT_EQ(gespeichert().bytes(), nullen.bytes());
    EXPECT_EQ(regelnGesetzt, 0); // no rules in the row: the resolver keeps its own
    EXPECT_EQ(ToSetups.getKarten()->PaletteBytes(eKartenFarbenPol, 1), palette);
    EXPECT_EQ(ToSetups.getKarten()->FarbenIndexPolBunt(), indexPol);
    EXPECT_EQ(ToSetups.getEigDaten()->EigLoc(), QStringLiteral("JO40HD"));
    EXPECT_NE(ToSetups.getEigDaten()->eigBreite(), 0.0); // the position follows the kept locator
    EXPECT_EQ(ToSetups.getKarten()->FarbeLocBestaetigt_gc(), 0x00112233);
    // Zero in an inverted field means on; plain fields read as zero.
    EXPECT_TRUE(ToSetups.getAnimation()->MitSchatten());
    EXPECT_TRUE(ToSetups.getExtern()->Web().https_alle());
    EXPECT_TRUE(ToSetups.getKarten()->ZoomSchalterAnzeigen());
    EXPECT_FALSE(ToSetups.getKarten()->LocNurUmranden());
    // The background gets this fixed value although the row holds zero.
    EXPECT_EQ(ToSetups.getLayout()->HGColorEingFenster_gc(), 16053492);
    EXPECT_TRUE(fensterRufe.isEmpty()); // startstart is off in a new row
    // Index 0 also shows that nothing was traced before the read; a missing "out" line would give
    // -1 and fail the next check.
    const qsizetype rein = monitor.lines.indexOf(QStringLiteral("Lesesetups in"));
    EXPECT_EQ(rein, 0);
    EXPECT_GT(monitor.lines.indexOf(QStringLiteral("Lesesetups out")), rein);

    Lesesetups(); // the start reads twice: still one row
    EXPECT_EQ(zeilen(), 1);
    EXPECT_TRUE(dienst.shown.empty());
}

// A stored own locator that is no locator (left by an older version) keeps the own locator the
// settings had, as an empty one does; a whole one is taken.
TEST_F(SetupsPersistenzTest, AStoredOwnLocatorThatIsNoLocatorKeepsTheOneBefore)
{
    struct Fall
    {
        const char* gespeichert;
        // The rejected ones differ in kind: "J062MM" has a zero in place of the letter O, "ZZ99ZZ"
        // has letters beyond the range of a locator, and "JO62M" has an odd length. Four
        // characters are enough, and lower case is kept as written.
        const char* danach;
    } const faelle[] = { { "J062MM", "JO40HD" }, { "ZZ99ZZ", "JO40HD" }, { "JO62M", "JO40HD" },
        { "FN31PR", "FN31PR" }, { "fn31", "fn31" } };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gespeichert);
        // Set again in each round, because an accepted locator of one case would otherwise be the
        // one kept in the next.
        ToSetups.getEigDaten()->setEigLoc(QStringLiteral("JO40HD"));
        TSetupMv r;
        r.seteiglocator(QString::fromLatin1(f.gespeichert));
        speichere(r);
        Lesesetups();
        EXPECT_EQ(ToSetups.getEigDaten()->EigLoc(), QString::fromLatin1(f.danach));
        double lon = 0, lat = 0;
        // The expected latitude is worked out from the locator that should be in force, so a
        // rejected text must not leave a position of its own behind.
        ASSERT_TRUE(ToLocator.Loc2Grad(QString::fromLatin1(f.danach), lon, lat));
        EXPECT_DOUBLE_EQ(ToSetups.getEigDaten()->eigBreite(), lat);
    }
}

TEST_F(SetupsPersistenzTest, ATableThatDoesNotOpenLeavesTheSettingsAlone)
{
    // The data folder lies under a plain file: no database file can be made there.
    QFile sperre(dir.filePath(QStringLiteral("datei")));
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    QString offen;
    // The databases are closed before the data folder changes, so the next opening uses the new
    // path.
    ToDBFkt().Schliesse_Datenbanken(offen);
    ToSetups.getDirs()->setDirDaten(sperre.fileName() + QStringLiteral("/unter/"));
    // Initialising still reports success although no table can be made there; the failure has to
    // be handled by the reading and writing below.
    ASSERT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
    dienst.shown.clear();

    TToSetups vorher = ToSetups;
    Lesesetups();
    // Nothing of a row of zeros arrived: sizes, switches and colours are the defaults still.
    EXPECT_EQ(ToSetups.getKarten()->Schriftgroesse(), vorher.getKarten()->Schriftgroesse());
    EXPECT_EQ(ToSetups.getWeitere()->UpdatebereitInfo(), vorher.getWeitere()->UpdatebereitInfo());
    EXPECT_EQ(ToSetups.getLayout()->HauptWinWidth(), vorher.getLayout()->HauptWinWidth());
    EXPECT_EQ(ToSetups.getKarten()->FarbeNeutralWasser_bunt(), vorher.getKarten()->FarbeNeutralWasser_bunt());
    EXPECT_EQ(ToSetups.getKarten()->wjpgroesse(), vorher.getKarten()->wjpgroesse());
    EXPECT_TRUE(fensterRufe.isEmpty());
    EXPECT_FALSE(gefaerbt.has_value());
    Schreibesetups(); // nothing to write into, and nothing breaks
    EXPECT_FALSE(QFileInfo::exists(sperre.fileName() + QStringLiteral("/unter")));
}

TEST_F(SetupsPersistenzTest, PaletteIndexesOfZeroReadAsTheFamilyDefaults)
{
    // The stored offsets of one family's chosen palettes: bright (32-bit), night and contrast.
    struct Fall
    {
        // The first three numbers are positions in the row, the next three the stored indexes, and
        // the last two the night and contrast indexes expected after reading.
        const char* name;
        enumKartenFarben art;
        int offBunt, offNacht, offKontrast;
        int bunt, nacht, kontrast;
        int erwNacht, erwKontrast;
    };
    // A stored zero for night or contrast becomes the family's default, 5 and 6 for "pol" and
    // "dl", 9 and 10 for "phys". A value other than zero is taken as it is, as the "gesetzt" rows
    // show.
    const Fall faelle[] = {
        { "pol", eKartenFarbenPol, 1431, 3558, 3561, 2, 0, 0, 5, 6 },
        { "pol gesetzt", eKartenFarbenPol, 1431, 3558, 3561, 3, 4, 2, 4, 2 },
        { "phys", eKartenFarbenPhys, 1435, 3559, 3562, 4, 0, 0, 9, 10 },
        { "phys gesetzt", eKartenFarbenPhys, 1435, 3559, 3562, 4, 1, 3, 1, 3 },
        { "dl", eKartenFarbenDL, 1439, 3560, 3563, 1, 0, 0, 5, 6 },
    };
    // Fetches bright, night and contrast for one family in a fixed order, so they can be compared
    // with the expected values in one step.
    auto lies = [](enumKartenFarben art) {
        const ToSetupKarten& k = *ToSetups.getKarten();
        switch (art) {
        case eKartenFarbenPol:
            return std::array<int, 3> { k.FarbenIndexPolBunt(), k.FarbenIndexPolNacht(),
                k.FarbenIndexPolKontrast() };
        case eKartenFarbenPhys:
            return std::array<int, 3> { k.FarbenIndexPhysBunt(), k.FarbenIndexPhysNacht(),
                k.FarbenIndexPhysKontrast() };
        default:
            return std::array<int, 3> { k.FarbenIndexDLBunt(), k.FarbenIndexDLNacht(),
                k.FarbenIndexDLKontrast() };
        }
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case starts from default settings, so an index set by the case before can't make
        // this one pass.
        frischesSetup();
        TSetupMv r;
        // The bright index takes four bytes, while night and contrast take one byte each, hence
        // the different ways of writing them.
        r.setI32At(f.offBunt, f.bunt);
        r.data()[f.offNacht] = uint8_t(f.nacht);
        r.data()[f.offKontrast] = uint8_t(f.kontrast);
        SetupsAusSatz(r);
        const std::array<int, 3> erwartet { f.bunt, f.erwNacht, f.erwKontrast };
        EXPECT_EQ(lies(f.art), erwartet);
    }
}

TEST_F(SetupsPersistenzTest, PalettesLoadOnlyWithAChosenPaletteAndLaterOnesOnlyWhenSet)
{
    const ToSetupKarten standard = *ToSetups.getKarten();
    TSetupMv r;
    QByteArray rot(80, '\0');
    // One byte other than zero is enough to make this palette count as set.
    rot[0] = char(0xFF);
    r.setPaletteBytes(eKartenFarbenPol, 1, rot);
    r.setPaletteBytes(eKartenFarbenPol, 5, rot); // palette 6 stays zero in the row
    SetupsAusSatz(r); // no palette chosen: nothing loads
    EXPECT_EQ(
        ToSetups.getKarten()->PaletteBytes(eKartenFarbenPol, 1), standard.PaletteBytes(eKartenFarbenPol, 1));

    // The chosen bright palette of this family is what opens the way for its colours: the same
    // record that changed nothing above now loads.
    r.setfarbenindexpolbunt(1);
    SetupsAusSatz(r);
    EXPECT_EQ(ToSetups.getKarten()->PaletteBytes(eKartenFarbenPol, 1), rot);
    // Palette 2 is all zeros in the row and is taken over as such, while palette 6, equally zero,
    // keeps its default below. Loading every zero palette would blacken the later ones; skipping
    // every zero palette would change the early ones.
    EXPECT_EQ(ToSetups.getKarten()->PaletteBytes(eKartenFarbenPol, 2), QByteArray(80, '\0'));
    EXPECT_EQ(ToSetups.getKarten()->PaletteBytes(eKartenFarbenPol, 5), rot);
    EXPECT_EQ(
        ToSetups.getKarten()->PaletteBytes(eKartenFarbenPol, 6), standard.PaletteBytes(eKartenFarbenPol, 6));
    // No palette is chosen for this family, so the choice made for the other one doesn't load its
    // colours.
    EXPECT_EQ(ToSetups.getKarten()->PaletteBytes(eKartenFarbenPhys, 1),
        standard.PaletteBytes(eKartenFarbenPhys, 1));
}

TEST_F(SetupsPersistenzTest, InvertedFieldsHoldTheNegation)
{
    struct Fall
    {
        // Each case joins a byte position in the row with the getter and setter of the setting
        // that is stored there negated.
        const char* name;
        int off;
        std::function<bool()> lies;
        std::function<void(bool)> setze;
    };
    ToSetupKarten& k = *ToSetups.getKarten();
    const Fall faelle[] = {
        { "nflaggenindxccliste", 1775, [] { return ToSetups.getAnimation()->Flaggenlist(); },
            [](bool b) { ToSetups.getAnimation()->setFlaggenlist(b); } },
        { "nMitSchatten", 1783, [] { return ToSetups.getAnimation()->MitSchatten(); },
            [](bool b) { ToSetups.getAnimation()->setMitSchatten(b); } },
        { "nstartortealle", 2056, [&] { return k.StartOrtealle(); }, [&](bool b) { k.setStartOrtealle(b); } },
        { "nPrefixInteraktiv", 2970, [&] { return k.PrefixInteraktiv(); },
            [&](bool b) { k.setPrefixInteraktiv(b); } },
        { "nhttps_alle", 3521, [] { return ToSetups.getExtern()->Web().https_alle(); },
            [](bool b) { ToSetups.getExtern()->Web().sethttps_alle(b); } },
        { "nNavigationskarte", 3526, [&] { return k.Navigationskarte(); },
            [&](bool b) { k.setNavigationskarte(b); } },
        { "nKarte_ZoomSchalterAnzeigen", 3961, [&] { return k.ZoomSchalterAnzeigen(); },
            [&](bool b) { k.setZoomSchalterAnzeigen(b); } },
        { "nKarte_DetailSchalterAnzeigen", 3962, [&] { return k.DetailSchalterAnzeigen(); },
            [&](bool b) { k.setDetailSchalterAnzeigen(b); } },
        { "nKarte_KoordinatenAnzeigen", 3963, [&] { return k.KoordinatenAnzeigen(); },
            [&](bool b) { k.setKoordinatenAnzeigen(b); } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Any value but zero reads as off. 1 is tried beside the 255 that writing uses, so the
        // reading can't depend on one exact value.
        for (const uint8_t gespeichert : { uint8_t(255), uint8_t(1), uint8_t(0) }) {
            TSetupMv r;
            r.data()[f.off] = gespeichert;
            SetupsAusSatz(r);
            EXPECT_EQ(f.lies(), gespeichert == 0);
        }
        // On is written as 0 and off as 255. The record starts out as zeros, so it is the round
        // with false that proves the byte is really written.
        for (const bool wert : { true, false }) {
            f.setze(wert);
            TSetupMv r;
            SetupsInSatz(r);
            EXPECT_EQ(r.data()[f.off], wert ? 0 : 255);
        }
    }
}

TEST_F(SetupsPersistenzTest, EveryWrittenSettingSurvivesARestart)
{
    ToSetupLayout& l = *ToSetups.getLayout();
    ToSetupKarten& k = *ToSetups.getKarten();
    ToSetupExtern& x = *ToSetups.getExtern();
    ToSetupWeitere& w = *ToSetups.getWeitere();
    l.setSchriftColor_gc(0x00010203);
    l.setUeberschriftColorKlassisch_gc(0x00040506);
    l.setHauptWinTopNormal(11);
    // A window position may be negative, for example on a screen left of the main one, so the sign
    // has to survive.
    l.setHauptWinLeftNormal(-12);
    l.setHauptWinTopMax(13);
    l.setHauptWinLeftMax(14);
    l.setHauptwinState(2);
    l.setHauptWinWidth(1600);
    l.setHauptWinHeight(900);
    ToSetupLayoutSpalten::Block spalten {};
    // Gives the column bytes a running pattern, so that a block moved or cut in the row would
    // differ.
    for (size_t i = 0; i < spalten.size(); ++i)
        spalten[i] = uint8_t(i * 3);
    l.spalten().setLogSpalten(spalten);
    ToSetups.getAnimation()->setMitSchatten(false);
    ToSetups.getAnimation()->setFlaggenlist(false);
    ToSetups.getEigDaten()->setEigLoc(QStringLiteral("IO91WM"));
    x.Callbook().EinCB(0)->setPfad(QStringLiteral("/opt/callbook/cb.exe"));
    x.Programme().setDraskelPfadProg(QString()); // the sibling's folders have their own test
    // Switches 1 and 3 are turned on and 2 and 4 are left alone, so an exchange between
    // neighbouring fields would show up in the snapshot.
    x.Web().setnwebauto1(true);
    x.Web().setnwebauto3(true);
    x.Web().sethttps_alle(false);
    x.Web().setwebabfragen(true);
    x.Web().setEdge(true);
    k.setFarbeLocBestaetigt_gc(0x00AA0011);
    k.setFarbeLocGearbeitet_gc(0x0000BB22);
    k.setLocNurUmranden(true);
    k.setPrefixInteraktiv(false);
    k.setNavigationskarte(false);
    k.setStartOrtealle(false);
    k.setFarbeHintergrundGlobus_gc(0x00102030);
    k.setFarbeHintergrundGlobusDa(1);
    k.setwjpgroesse(123456);
    k.setwjppgroesse(234567);
    k.setwjpdgroesse(345678);
    k.setFarbeNeutralLoc_Kontrast(0x00ABCDEF);
    k.setFarbeNeutralFestland_bunt(0x00010101);
    k.setFarbenNeutral_Umrisse(true);
    k.setFarbenDL_Wassertransparent(true);
    k.setLocatorfett(true);
    k.setSchriftgroesse(9);
    k.setKleineKreise(true);
    k.setDetailSchalterAnzeigen(false);
    k.setStatKreiseVoll(true);
    k.setStatKreiseGroesse(7);
    k.setFarbenIndexPolBunt(2);
    k.setFarbenIndexPolNacht(3);
    k.setFarbenIndexPhysBunt(5);
    k.setFarbenIndexPhysKontrast(8);
    k.setFarbenIndexDLBunt(6);
    // One colour at the first place of a palette and one at place 19 of another test both ends of
    // what is stored.
    k.setFarbe(eKartenFarbenPhys, 10, 0, 0x00FEDCBA);
    k.setFarbe(eKartenFarbenDL, 3, 19, 0x00123456);
    ToSetups.setFarbeStatBestaetigt_gc(0x00000077);
    ToSetups.setFarbeStatEmpfang_gc(0x00007700);
    w.setGrossKlein(2);
    w.setFotoKomplettEinlesen(true);
    w.setUpdatebereitInfo(true);
    w.setDatenschutzNr(3);
    // Three of the expert rights, spread out with gaps, so that an index off by one would give a
    // different pattern.
    w.setRechts_Expertenmodus(0, true);
    w.setRechts_Expertenmodus(6, true);
    w.setRechts_Expertenmodus(11, true);
    w.setRechts_MinMax(2);
    ToSetupWeitereUpd& u = w.Upd();
    u.setUpdLetztUpd_(150000);
    u.setUpdLetztIOTA(150007);
    u.setUpdLetztBildertausch(150006);
    u.setUpdLetztCallAendDatum(QStringLiteral("2026-12-14 15:00"));
    u.setKeinNeustart(true);
    u.setKeineDXCCFotos(true);
    u.setUpdExeNeuGroesse(98765432);
    // left(3) keeps each text to three characters, such as "/P1"; number and letter count together
    // make the nine rules different from one another.
    for (int nr = 1; nr <= 9; ++nr)
        regeln[nr] = suffixRegel(QStringLiteral("/P%1").arg(nr).left(3), uint8_t(nr));
    ebenen.dl = true;
    ebenen.loc = true;
    ebenen.pol = true;
    ebenen.klflaggen = true;
    const int utc = ToDates.UTCVersatz();

    // Snapshot of everything that must come back.
    auto bild = [] {
        // The objects are fetched from ToSetups on every call. The restart replaces the settings,
        // so the snapshot after it must not rest on references taken before.
        const ToSetupLayout& l = *ToSetups.getLayout();
        const ToSetupKarten& k = *ToSetups.getKarten();
        const ToSetupExtern& x = *ToSetups.getExtern();
        const ToSetupWeitere& w = *ToSetups.getWeitere();
        const ToSetupWeitereUpd& u = w.Upd();
        // Everything goes into one list of texts with the name in front, so a mismatch names the
        // setting and not just its place.
        QStringList s;
        auto n
            = [&](const char* name, qint64 v) { s << QString::fromLatin1(name) + u'=' + QString::number(v); };
        n("Schrift", l.SchriftColor_gc());
        n("Ueberschrift", l.UeberschriftColorKlassisch_gc());
        n("TopNormal", l.HauptWinTopNormal());
        n("LeftNormal", l.HauptWinLeftNormal());
        n("TopMax", l.HauptWinTopMax());
        n("LeftMax", l.HauptWinLeftMax());
        n("State", l.HauptwinState());
        n("Width", l.HauptWinWidth());
        n("Height", l.HauptWinHeight());
        s << QString::fromLatin1(l.spalten().LogSpaltenBytes().toHex());
        n("MitSchatten", ToSetups.getAnimation()->MitSchatten());
        n("Flaggenlist", ToSetups.getAnimation()->Flaggenlist());
        s << ToSetups.getEigDaten()->EigLoc() << x.Callbook().EinCB(0)->Pfad()
          << x.Programme().DraskelPfadProg();
        n("web1", x.Web().nwebauto1());
        n("web2", x.Web().nwebauto2());
        n("web3", x.Web().nwebauto3());
        n("web4", x.Web().nwebauto4());
        n("https", x.Web().https_alle());
        n("webabfragen", x.Web().webabfragen());
        n("Edge", x.Web().Edge());
        n("LocB", k.FarbeLocBestaetigt_gc());
        n("LocG", k.FarbeLocGearbeitet_gc());
        n("Umranden", k.LocNurUmranden());
        n("Interaktiv", k.PrefixInteraktiv());
        n("Navi", k.Navigationskarte());
        n("Ortealle", k.StartOrtealle());
        n("Globus", k.FarbeHintergrundGlobus_gc());
        n("GlobusDa", k.FarbeHintergrundGlobusDa());
        n("wjp", k.wjpgroesse());
        n("wjpp", k.wjppgroesse());
        n("wjpd", k.wjpdgroesse());
        n("NLocK", k.FarbeNeutralLoc_Kontrast());
        n("NFestB", k.FarbeNeutralFestland_bunt());
        n("NWasserN", k.FarbeNeutralWasser_Nacht());
        n("NWasserT", k.FarbenNeutral_Wassertransparent());
        n("NUmrisse", k.FarbenNeutral_Umrisse());
        n("PhysT", k.FarbenPhysis_Wassertransparent());
        n("PolT", k.FarbenPolitisch_Wassertransparent());
        n("DLT", k.FarbenDL_Wassertransparent());
        n("fett", k.Locatorfett());
        n("Schriftgroesse", k.Schriftgroesse());
        n("Kreise", k.KleineKreise());
        n("Zoom", k.ZoomSchalterAnzeigen());
        n("Detail", k.DetailSchalterAnzeigen());
        n("Koord", k.KoordinatenAnzeigen());
        n("Voll", k.StatKreiseVoll());
        n("KreisGr", k.StatKreiseGroesse());
        for (int i : { k.FarbenIndexPolBunt(), k.FarbenIndexPolNacht(), k.FarbenIndexPolKontrast(),
                 k.FarbenIndexPhysBunt(), k.FarbenIndexPhysNacht(), k.FarbenIndexPhysKontrast(),
                 k.FarbenIndexDLBunt(), k.FarbenIndexDLNacht(), k.FarbenIndexDLKontrast() })
            n("Index", i);
        // Goes through every palette of the three families, not just those changed above, so a
        // write into a neighbouring palette is noticed as well.
        for (enumKartenFarben art : { eKartenFarbenPol, eKartenFarbenPhys, eKartenFarbenDL })
            for (int nr = 1; nr <= ToSetupKarten::PaletteAnzahl(art); ++nr)
                s << QString::fromLatin1(k.PaletteBytes(art, nr).toHex());
        n("StatB", ToSetups.FarbeStatBestaetigt_gc());
        n("StatE", ToSetups.FarbeStatEmpfang_gc());
        n("GrossKlein", w.GrossKlein());
        n("Foto", w.FotoKomplettEinlesen());
        n("bereit", w.UpdatebereitInfo());
        n("Datenschutz", w.DatenschutzNr());
        for (int e = 0; e < ToSetupWeitere::Rechts_Expertenmodus_Anzahl; ++e)
            n("Experte", w.Rechts_Expertenmodus(e));
        n("MinMax", w.Rechts_MinMax());
        for (int t : { u.UpdLetztUpd_(), u.UpdLetztUpdBeta(), u.UpdLetztCall(), u.UpdLetztPrefix(),
                 u.UpdLetztHilfe(), u.UpdLetztBildertausch(), u.UpdLetztIOTA(), u.UpdExeNeuGroesse() })
            n("Upd", t);
        s << u.UpdLetztCallAendDatum();
        for (bool b : { u.KeinNeustart(), u.GleichUebersicht(), u.ReleaseInfoGross(), u.KeineCalldaten(),
                 u.KeineDXCCFotos() })
            n("UpdSchalter", b);
        return s;
    };
    // Taken before writing, so a write that altered the settings in memory could not slip into the
    // expected values.
    const QStringList vorher = bild();
    const auto regelnVorher = regeln;
    const SetupsPersistenzHooks::Ebenen ebenenVorher = ebenen;

    Schreibesetups();
    const TSetupMv row = gespeichert();
    // Off in a new row and on once the settings have been written. With it on, the next read
    // passes the stored layers to the map window.
    EXPECT_TRUE(row.startstart());
    EXPECT_EQ(row.UTCDiff(), utc);
    EXPECT_TRUE(row.startklflaggen());
    EXPECT_EQ(row.eiglocator(), QStringLiteral("IO91WM"));

    neustart();
    Lesesetups();

    const QStringList nachher = bild();
    // Asserted before the loop, which uses one index for both lists and would otherwise run past
    // the shorter one.
    ASSERT_EQ(nachher.size(), vorher.size());
    for (qsizetype i = 0; i < vorher.size(); ++i)
        EXPECT_EQ(nachher[i].toStdString(), vorher[i].toStdString());
    // The fake adds an entry for each number it meets, so equal sizes show that no rule outside 1
    // to 9 came back.
    ASSERT_EQ(regeln.size(), regelnVorher.size());
    for (const auto& [nr, r] : regelnVorher)
        EXPECT_EQ(regeln[nr].bytes(), r.bytes()) << nr;
    // The small flags come back with the other layers.
    EXPECT_EQ(ebenen, ebenenVorher);
    // One sequence in all: the log isn't emptied by the restart, so this also shows that writing
    // made no call to the window.
    EXPECT_EQ(fensterRufe,
        (QStringList { QStringLiteral("stop"), QStringLiteral("ebenen"), QStringLiteral("weiter") }));
    EXPECT_NE(ToSetups.getEigDaten()->eigLaenge(), 0.0);
    EXPECT_TRUE(dienst.shown.empty());
}

TEST_F(SetupsPersistenzTest, FieldsTheProgramDoesNotWriteKeepTheirStoredValues)
{
    TSetupMv r;
    // These values go into the row directly, not through the settings. Writing has to begin with
    // the stored row and replace its own fields; starting from an empty record would turn all of
    // these to zero.
    r.setDF_animiert(true);
    r.setDF_Typ(3);
    r.setDF_Farbe(0x00445566);
    r.setDF_Schriftname(QStringLiteral("Liberation Sans"));
    r.setDF_breite(40);
    r.setwebsplitter2(321);
    r.setListenColor(0x00777777);
    r.setRechts_ExpertenmodusLogs(true);
    r.data()[3100] = 0x5A; // a field of the mobile app
    r.data()[5000] = 0x33; // reserved area
    speichere(r);
    Lesesetups();
    EXPECT_TRUE(ToSetups.getKarten()->Flaggen().DF_animiert());
    EXPECT_EQ(ToSetups.getKarten()->Flaggen().DF_Schriftname(), QStringLiteral("Liberation Sans"));
    // A change in memory does not reach the row: the flag settings stay as stored.
    ToSetups.getKarten()->Flaggen().setDF_Typ(9);
    // Both values differ from the stored 3 and 40, so the checks below would fail if the write
    // copied them from memory.
    ToSetups.getKarten()->Flaggen().setDF_breite(99);
    Schreibesetups();
    const TSetupMv danach = gespeichert();
    EXPECT_EQ(danach.DF_Typ(), 3);
    EXPECT_EQ(danach.DF_breite(), 40);
    EXPECT_EQ(danach.DF_Farbe(), 0x00445566);
    EXPECT_EQ(danach.websplitter2(), 321);
    EXPECT_EQ(danach.ListenColor(), 0x00777777);
    EXPECT_TRUE(danach.Rechts_ExpertenmodusLogs());
    EXPECT_EQ(danach.data()[3100], 0x5A);
    EXPECT_EQ(danach.data()[5000], 0x33);
    // The write changed the existing row and did not add a second one.
    EXPECT_EQ(zeilen(), 1);
    neustart();
    Lesesetups();
    // The 9 set in memory is gone after the restart, and the stored 3 is read again.
    EXPECT_EQ(ToSetups.getKarten()->Flaggen().DF_Typ(), 3);
}

TEST_F(SetupsPersistenzTest, WithoutTheHigherLayersTheRowKeepsRulesAndStartLayers)
{
    TSetupMv r;
    r.setCallSuffix(0, suffixRegel(QStringLiteral("/M"), 4));
    r.setstartprefix(true);
    r.setstartcq(true);
    speichere(r);
    // Lies over the fixture's fakes until the end of the test. It needs a name, as an unnamed
    // object would be destroyed at once and the fakes would be back for the calls below.
    const SetupsPersistenzHooks::Scoped ohneHoehereSchichten { TSetupsPersistenzHooks {} };
    Lesesetups();
    Schreibesetups();
    const TSetupMv danach = gespeichert();
    // Without hooks there is nobody to ask for rules or layers, so writing leaves what the row had
    // instead of storing empty ones.
    EXPECT_EQ(danach.CallSuffix(0).C(), QStringLiteral("/M"));
    EXPECT_EQ(danach.CallSuffix(0).D(), 4);
    EXPECT_TRUE(danach.startprefix());
    EXPECT_TRUE(danach.startcq());
    // This flag was off in the stored record; writing switches it on even with no layers to ask.
    EXPECT_TRUE(danach.startstart());
}

TEST_F(SetupsPersistenzTest, ColoursOfTheMapWindowAndTheListMarksFollowTheRow)
{
    TSetupMv r;
    // A background other than zero marks the row as one that has colours; its own value doesn't
    // reach the settings.
    r.setHGColor(0x00FFFFFF);
    r.setSchriftColor(0x00000011);
    r.setUeberschriftColor(0x00000022);
    r.setListenSchriftColor(0x00000033);
    SetupsAusSatz(r);
    ASSERT_TRUE(gefaerbt.has_value());
    EXPECT_EQ(gefaerbt->schrift, 0x00000011);
    EXPECT_EQ(gefaerbt->ueberschrift, 0x00000022);
    EXPECT_EQ(gefaerbt->listenSchrift, 0x00000033);
    EXPECT_EQ(gefaerbt->hintergrund, 16053492); // the stored background is only tested
    // The grids derive their highlight from the background the read leaves in the layout.
    EXPECT_EQ(ToSetups.getLayout()->HGColorEingFenster_gc(), 16053492);
    {
        // Puts the global highlight colour back at the end of the block, so the change doesn't
        // reach other tests.
        const BaseHooks::ScopedWert highlight(GridHighlightFarbe);
        ToGridFarbregeln::SetzeGridHighlightAusSetups();
        EXPECT_EQ(GridHighlightFarbe, grafik().GetColorProzent_gc(16053492, 30));
    }

    // All four colours zero: the text colours stay as they were.
    ToSetups.getLayout()->setSchriftColor_gc(0x00ABCDEF);
    // An empty record has no colours at all. Taking its zeros would overwrite the text colour set
    // just above.
    SetupsAusSatz(TSetupMv());
    EXPECT_EQ(ToSetups.getLayout()->SchriftColor_gc(), 0x00ABCDEF);

    // The list text colour written is the layout engine's.
    ToSetups.getLayout()->setListenSchriftColor_gc(0x00999999);
    TSetupMv w;
    SetupsInSatz(w);
    EXPECT_EQ(w.ListenSchriftColor(), GridSchriftFarbe);
    // The background written is the fixed one and not zero, so a row once written is not taken for
    // one without colours when it is read again.
    EXPECT_EQ(w.HGColor(), 16053492);

    // Without a map window nothing is coloured.
    gefaerbt.reset();
    // The record is the one that coloured the window above, and the earlier result has been
    // cleared, so the missing window is the one reason why nothing arrives now.
    fensterDa = false;
    SetupsAusSatz(r);
    EXPECT_FALSE(gefaerbt.has_value());
}

TEST(SetupsPersistenzLabel, LabelColourByTag)
{
    // Four small, different values show by the result which of the colours was picked.
    const SetupsPersistenzHooks::Farben f { 1, 2, 3, 4 };
    struct Fall
    {
        int tag;
        std::optional<TColor> farbe;
    };
    // The tags sit at the edges of the rule: up to 97 the first colour, 98 none, 99 the second,
    // and from 100 on a fixed colour that isn't among the four.
    for (const Fall& c : { Fall { 0, 1 }, Fall { 97, 1 }, Fall { 98, std::nullopt }, Fall { 99, 2 },
             Fall { 100, 41108017 }, Fall { 250, 41108017 } }) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(SetupsPersistenzHooks::LabelFarbe(c.tag, f), c.farbe);
    }
}

TEST_F(SetupsPersistenzTest, SiblingFoldersComeFromItsFolderList)
{
    QTemporaryDir sibling;
    const QString basis = sibling.path() + u'/';
    QFile liste(basis + QStringLiteral("DKVerzeichnisse.dat"));
    ASSERT_TRUE(liste.open(QIODevice::WriteOnly));
    // The folder list has one "name:folder" per line, with backslashes and Windows line ends. The
    // expected paths below have forward slashes, so both must be converted and the line end
    // removed.
    liste.write("DirEinstellungen:Einst\\\r\nDirStatistik:Stat\\\r\n");
    liste.close();
    // Set beforehand because the list is looked up in this data folder, while the record supplies
    // the program folder.
    ToSetups.getExtern()->Programme().setDraskelPfadDaten(basis);
    TSetupMv r;
    r.setPfadDK(QStringLiteral("/opt/draskel/"));
    SetupsAusSatz(r);
    EXPECT_EQ(ToSetups.getExtern()->Programme().DraskelPfadProg(), QStringLiteral("/opt/draskel/"));
    EXPECT_EQ(ToSetups.getDirs()->DirEinstellungen(), basis + QStringLiteral("Einst/"));
    EXPECT_EQ(ToSetups.getDirs()->DirStatistik(), basis + QStringLiteral("Stat/"));
    // This folder isn't in the list, so it gets its usual name below the sibling's data folder.
    EXPECT_EQ(ToSetups.getDirs()->DirLogbuch(), basis + QStringLiteral("Logbuch/"));
    EXPECT_EQ(ToSetups.getExtern()->Programme().DraskelPfadDaten(), basis);
}

TEST_F(SetupsPersistenzTest, DamagedStoredRowsReadWithoutHarm)
{
    // The row as another program or a broken disk may leave it: bytes changed, the record cut
    // short or too long, or no record at all. Reading must neither crash nor add rows.
    TSetupMv gut;
    // Fills the whole record with a running pattern, so the length bytes and numbers in it are
    // already odd before any damage is done.
    for (int i = 0; i < TSetupMv::Groesse; ++i)
        gut.data()[i] = uint8_t(i * 7);
    speichere(gut);
    // A damaged program folder must not send the folder finder searching.
    ToSetups.getExtern()->Programme().setDraskelPfadDaten(dir.path());
    // The fixed seed makes all 150 rounds repeatable, so a round that fails can be run again.
    std::mt19937 gen(20261214);
    for (int runde = 0; runde < 150; ++runde) {
        // Each round damages a new copy of the same record, so the damage doesn't add up over the
        // rounds.
        QByteArray blob = gut.bytes();
        const int aenderungen = int(gen() % 40);
        for (int a = 0; a < aenderungen; ++a)
            blob[int(gen() % uint32_t(blob.size()))] = char(gen() & 0xFF);
        // On average one round in four cuts the record, one in four lengthens it by up to 99
        // bytes, and the rest keep the size. A cut can leave nothing at all, since the new length
        // starts at 0.
        switch (gen() % 4) {
        case 0:
            blob.truncate(int(gen() % uint32_t(blob.size())));
            break;
        case 1:
            blob.append(QByteArray(int(gen() % 100), char(0xEE)));
            break;
        default:
            break;
        }
        // About one round in twenty stores NULL in place of a BLOB; otherwise the bytes go in as
        // an SQL hex literal.
        const QString wert = gen() % 20 == 0
            ? QStringLiteral("NULL")
            : QStringLiteral("X'") + QString::fromLatin1(blob.toHex()) + u'\'';
        {
            TdbSetup db(eSetupMv, eTreiberSQLite);
            ASSERT_TRUE(db.TreiberLocal && db.TreiberLocal->SqLiteTreiber);
            QString fehler;
            // Written with plain SQL because a record object has a fixed size and could not store
            // one that is too short or too long. There is one row, so no WHERE is needed.
            ASSERT_TRUE(db.TreiberLocal->SqLiteTreiber->getConnection()->exec(
                QStringLiteral("UPDATE WJSETUP SET Rec=") + wert, &fehler))
                << fehler.toStdString();
        }
        Lesesetups();
        // The row's length bytes can claim up to 255 characters. The locator has to stay within
        // six and the program folder within 256, whatever was stored.
        ASSERT_EQ(ToSetups.getEigDaten()->EigLoc().size() <= 6, true);
        ASSERT_EQ(ToSetups.getExtern()->Programme().DraskelPfadProg().size() <= 256, true);
    }
    // Even unreadable rows count as present: a read that took one for missing would have added a
    // new row.
    EXPECT_EQ(zeilen(), 1);
}

} // namespace
