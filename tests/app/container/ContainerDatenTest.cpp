// The gatherers over a small database: country information of a prefix record, the call data of
// a call from the sibling's call list, the callbook CD, the call-locator list with its
// postcodes and the prefix table, and the web lookup's locator taken over.
#include "refdata/RefdataTestUmgebung.h"

#include "app/container/ContainerHooks.h"
#include "app/container/TMV4ContainerFkt.h"
#include "base/ToDates.h"
#include "map/KarteHooks.h"
#include "map/TKarteallInterface.h"
#include "radio/TdbPrefix.h"
#include "radio/ToLocator.h"
#include "refdata/TdbCall.h"
#include "refdata/TdbIOTA.h"
#include "refdata/TdbLandinfo.h"
#include "refdata/TdbOrte.h"

#include <gtest/gtest.h>

namespace {

// One row for schreibePrefixe. The last two members have defaults, so an ordinary prefix needs
// just its name, entity, locator and ADIF number.
struct Pref
{
    const char* prefix;
    const char* dxcc;
    const char* loc;
    int adif;
    // Names another prefix to be treated like, for a row that has no entity of its own. In the
    // fixture XX has an empty dxcc and points to DL.
    const char* wie = "";
    int32_t bis = 0;
};

// googletest builds a new fixture object for each TEST_F, so the constructor writes the same
// prefix, country and postcode rows ahead of the test body. Rows in the call lists are added by
// the tests that need them.
class ContainerDaten : public RefdataTest
{
protected:
    // ToSetups outlives the test, so a copy is taken here, before the constructor body changes the
    // own locator. The destructor writes it back, which also undoes a test that clears the
    // locator.
    ToSetupEigDaten alteEigDaten = *ToSetups.getEigDaten();
    TKarteallInterface karte { nullptr, nullptr, 0, 0, 0, 0, false, true, 800, 600 };
    TMV4ContainerFkt c;
    // No CD unless a test puts one in.
    ContainerHooks::Scoped hooks { TContainerHooks {} };
    // Record number of each prefix row as reported after Add. GetPrefix_und_Landinfo is addressed
    // by this number and not by the prefix text.
    std::map<QString, int64_t> refs;

    ContainerDaten()
    {
        // Distances and beams are computed from this own locator. With it cleared, the text for a
        // world place shrinks from 7 lines to 5.
        ToSetups.getEigDaten()->setEigLoc(QStringLiteral("JN58TD"));
        karte.resetzoomfaktor();
        // DL and DA share entity 230. ZZ has neither an entity nor a prefix to follow, and it
        // ended on 1 January 2000, so a lookup through it finds no country.
        schreibePrefixe(
            { { "DL", "DL", "JO50", 230 }, { "DA", "DL", "JO50", 230 }, { "OE", "OE", "JN78", 206 },
                { "XX", "", "", 0, "DL" }, { "ZZ", "", "", 0, "", ToDates.DMYtoDate(1, 1, 2000) } });
        // The two country records take different branches: 230 has a German name and a numeric UTC
        // offset, while 206 has neither and carries an administering country and the offset as
        // text.
        landinfo(230, [](TLandinfo& r) {
            r.setName_deutsch(QStringLiteral("Deutschland"));
            r.setHauptstadt(QStringLiteral("Berlin"));
            r.setSprache(QStringLiteral("Deutsch"));
            r.setUTC(1);
            r.setWeb(QStringLiteral("https://land.example/de"));
            r.setWwwklub(QStringLiteral("https://klub.example/"));
            r.setAFUinfos(QStringLiteral("Infos: https://de.wikipedia.org/wiki/Deutschland_(Funk)"));
            r.setOPs(QStringLiteral("70000"));
            r.setOPsJahr(QStringLiteral("2020"));
        });
        landinfo(206, [](TLandinfo& r) {
            r.setVerwaltet(QStringLiteral("EU"));
            r.setUTCs(QStringLiteral("+1"));
        });
        // The gap between 80000 and 80662 is 662, so 80331 lies exactly in the middle and tests
        // the tie. 10115 is the lowest postcode and catches anything far below.
        ortePLZ({ { 80000, 11.5, 48.1 }, { 80662, 11.6, 48.2 }, { 10115, 13.4, 52.5 } });
    }
    ~ContainerDaten() override { ToSetups.setEigDaten(alteEigDaten); }

    // ASSERT_TRUE returns from the function it stands in, so it needs a void helper and cannot be
    // written in the constructor itself. After a fatal failure here the constructor still runs on,
    // but googletest then skips the test body.
    void schreibePrefixe(std::initializer_list<Pref> liste)
    {
        TdbPrefix db(ePrefix);
        for (const Pref& p : liste) {
            db.Clear();
            db.SetPrefix(QString::fromLatin1(p.prefix));
            db.SetDXCC(QString::fromLatin1(p.dxcc));
            db.SetLoc(QString::fromLatin1(p.loc));
            db.SetADIFNr(p.adif);
            db.SetwiePref(QString::fromLatin1(p.wie));
            db.SetBis(p.bis);
            db.SetWAZ(QStringLiteral("14"));
            db.SetITU(QStringLiteral("28"));
            db.SetContinent(QStringLiteral("EU"));
            // Gives names such as "DL-Land", which differ from the German name in the country
            // record. An expected text therefore shows which of the two tables it came from.
            db.SetCountry(QString::fromLatin1(p.prefix) + QStringLiteral("-Land"));
            db.SetSel(QChar(u'H'));
            ASSERT_TRUE(db.Add()) << p.prefix;
            // The number belongs to the record just added, so it has to be read before the next
            // pass clears the work record.
            refs[QString::fromLatin1(p.prefix)] = db.getWorkRefNr();
        }
    }
    // Writes one country record. The callback sets just the fields that matter to the caller, and
    // the others keep the defaults of a new TLandinfo.
    template <class F> static void landinfo(int adif, F f)
    {
        TdbLandinfo db(eLandinfo, eTreiberSQLite);
        db.Clear();
        TLandinfo r;
        r.setADIF(adif);
        f(r);
        db.setRec(r);
        ASSERT_TRUE(db.Add());
    }
    struct PLZ
    {
        int plz;
        double lon, lat;
    };
    static void ortePLZ(std::initializer_list<PLZ> liste)
    {
        TdbOrte db(ePLZ, eTreiberSQLite);
        for (const PLZ& p : liste) {
            db.Clear();
            db.setPLZ(p.plz);
            db.setLongitude(p.lon);
            db.setLatitude(p.lat);
            ASSERT_TRUE(db.Add());
        }
    }
    // Adds a row to the call-locator list. The second argument is either a locator such as JO62MM
    // or an underscore followed by a postcode, such as _80331.
    static void callLoc(const char* call, const char* loc)
    {
        TdbCall db(eCallLoc, eTreiberSQLite);
        db.Clear();
        db.SetCall(QString::fromLatin1(call));
        db.SetLoc(QString::fromLatin1(loc));
        ASSERT_TRUE(db.Add(eDBAddStd));
    }
    // Runs the database form of the lookup: the flag is false and the place and locator from the
    // web are empty. The visibility result is dropped, so tests that need it call the method
    // directly.
    bool suche(Tlic_Array& liC, const char* call)
    {
        bool sichtbar = true;
        return c.CallSuchePrimGetDaten(
            liC, QString::fromLatin1(call), false, QString(), QString(), &karte, sichtbar);
    }
    // Builds the expected locator from ordinary degrees, with east and north positive. Grad2Loc is
    // given the latitude with its sign flipped, so 48.1 north goes in as -48.1.
    static QString locVon(double lon, double lat) { return ToLocator.Grad2Loc(lon, -lat); }
};

} // namespace

TEST_F(ContainerDaten, LandinfoEinesPrefix)
{
    Tlip_Array li;
    // Local 14:00 in summer is 12:00 UTC.
    const int versatz = ToDates.UTCVersatzMinuten();
    ToDates.setUTCVersatzMinuten(-120);
    ToDates.setClock([] { return QDateTime(QDate(2024, 6, 15), QTime(14, 0)); });
    // The result is kept in a variable and asserted later. A failing ASSERT_TRUE leaves the test
    // at once, and the fixed clock and offset would then stay set for the tests that follow.
    const bool gefunden = c.GetPrefix_und_Landinfo(&karte, int(refs[QStringLiteral("DL")]), li);
    ToDates.setClock({});
    ToDates.setUTCVersatzMinuten(versatz);
    ASSERT_TRUE(gefunden) << fehler();
    EXPECT_EQ(li[0], QStringLiteral("14"));
    EXPECT_EQ(li[2], QStringLiteral("Deutschland   ( DL )"));
    EXPECT_EQ(li[4], QStringLiteral("Berlin"));
    // 12:00 UTC plus the record's one hour gives 13:00. The local summer time of 14:00 must not
    // show up here.
    EXPECT_EQ(li[8], QStringLiteral("Normalzeit=13:00  (UTC+1)"));
    EXPECT_EQ(li[11], QStringLiteral("70000"));
    EXPECT_EQ(li[12], QStringLiteral("(Stand: 2020)"));
    EXPECT_EQ(karte.KartePrefix.DXCC(), QStringLiteral("DL"));
    EXPECT_EQ(c.webloc, QStringLiteral("JO50"));
    // The page name is taken from the end of the Wikipedia link inside the free text of AFUinfos,
    // not from the German name. OE has no such link, so its country name is used further down.
    EXPECT_EQ(c.webland, QStringLiteral("Deutschland_(Funk)"));
    EXPECT_EQ(c.webzusatz1, QStringLiteral("https://land.example/de"));
    EXPECT_EQ(c.webzusatz2, QStringLiteral("https://klub.example/"));

    // Without a German name the administering country stands in the line.
    ASSERT_TRUE(c.GetPrefix_und_Landinfo(&karte, int(refs[QStringLiteral("OE")]), li));
    EXPECT_EQ(li[2], QStringLiteral("OE-Land (OE) [EU]"));
    // An offset stored as text is shown as it stands, and no clock time is worked out from it.
    EXPECT_EQ(li[8], QStringLiteral("UTC-Versatz: +1"));
    EXPECT_EQ(c.webland, QStringLiteral("OE-Land"));

    // A record without its own entity that no prefix resolves: nothing, web values kept.
    c.webland = QStringLiteral("vorher");
    EXPECT_FALSE(c.GetPrefix_und_Landinfo(&karte, int(refs[QStringLiteral("ZZ")]), li));
    // li still held the OE values from the call before, so empty cells show that a failed lookup
    // clears the array. The web values follow the opposite rule and survive the failure.
    for (const QString& z : li)
        EXPECT_TRUE(z.isEmpty());
    EXPECT_EQ(c.webland, QStringLiteral("vorher"));
}

// Needs no fixture, since both functions are static and the time is passed in. At 12:00 UTC an
// offset of -5 gives 07:00. A text offset takes precedence over the number, as "+5:30" with 5
// shows.
TEST(ContainerZeit, ZeitzeileUndSqlZusatz)
{
    const QDateTime mittag(QDate(2024, 6, 15), QTime(12, 0), Qt::UTC);
    EXPECT_EQ(TMV4ContainerFkt::ZeitZeile(QString(), 0, mittag), QStringLiteral("Normalzeit=12:00  (UTC0)"));
    EXPECT_EQ(
        TMV4ContainerFkt::ZeitZeile(QString(), -5, mittag), QStringLiteral("Normalzeit=07:00  (UTC-5)"));
    EXPECT_EQ(TMV4ContainerFkt::ZeitZeile(QString(), 2, mittag), QStringLiteral("Normalzeit=14:00  (UTC+2)"));
    EXPECT_EQ(TMV4ContainerFkt::ZeitZeile(QStringLiteral("+5:30"), 5, mittag),
        QStringLiteral("UTC-Versatz: +5:30"));

    // An empty side yields the other one unchanged, with no stray AND. When both are filled, the
    // addition is put in parentheses, so an OR inside it cannot break out of the AND.
    EXPECT_EQ(TMV4ContainerFkt::AddAuswahlSQLZusatz(QString(), QStringLiteral("a=1")), QStringLiteral("a=1"));
    EXPECT_EQ(TMV4ContainerFkt::AddAuswahlSQLZusatz(QStringLiteral("a=1"), QString()), QStringLiteral("a=1"));
    EXPECT_EQ(TMV4ContainerFkt::AddAuswahlSQLZusatz(QStringLiteral("a=1"), QStringLiteral("b=2")),
        QStringLiteral("a=1 AND (b=2)"));
}

// The nearest postcode by numeric difference supplies the position, so an exact match is not
// needed.
TEST_F(ContainerDaten, PostleitzahlZurPosition)
{
    struct Fall
    {
        const char* plz;
        bool gefunden;
        double lon, lat;
    };
    // 80332 is 332 away from 80000 but 330 from 80662, so it goes to the upper neighbour. 99999
    // and 00001 lie outside the table and get its last and first entry. Rejected are a text of
    // four digits, one with a letter, and "-8033", which has five characters and would parse as a
    // number.
    const Fall faelle[] = {
        { "80662", true, 11.6, 48.2 },
        // 80331 lies 331 from either neighbour: the lower postcode wins.
        { "80331", true, 11.5, 48.1 },
        { "80332", true, 11.6, 48.2 },
        { "99999", true, 11.6, 48.2 },
        { "00001", true, 13.4, 52.5 },
        { "8033", false, 0, 0 },
        { "8A331", false, 0, 0 },
        { "-8033", false, 0, 0 },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.plz);
        // The start value of -1 matches no expected coordinate, so a position that was reported as
        // found but not written would fail the comparison.
        double lon = -1, lat = -1;
        EXPECT_EQ(TMV4ContainerFkt::PLZPosition(QString::fromLatin1(f.plz), lon, lat), f.gefunden);
        if (f.gefunden) {
            EXPECT_DOUBLE_EQ(lon, f.lon);
            EXPECT_DOUBLE_EQ(lat, f.lat);
        }
    }
}

TEST_F(ContainerDaten, CallMitLocatorAusDerCallLocatorListe)
{
    callLoc("DL1ABC", "JO62MM");
    Tlic_Array liC;
    // The call goes in as lower case and comes back in upper case, both in the result array and in
    // webcall.
    ASSERT_TRUE(suche(liC, "dl1abc")) << fehler();
    EXPECT_EQ(liC[0], QStringLiteral("DL1ABC"));
    EXPECT_EQ(liC[11], QStringLiteral("JO62MM"));
    EXPECT_EQ(liC[6], QStringLiteral("DL"));
    EXPECT_EQ(liC[9], QStringLiteral("DL-Land   ( DL )"));
    // Just the form of distance and beam is checked, meaning the unit and the comma. The figures
    // depend on the fixture's own locator.
    EXPECT_TRUE(liC[14].endsWith(QStringLiteral(" km")));
    EXPECT_TRUE(liC[15].endsWith(QStringLiteral(" °")));
    EXPECT_TRUE(liC[15].contains(u','));
    EXPECT_EQ(liC[17], QStringLiteral("Berlin"));
    EXPECT_EQ(liC[18], QStringLiteral("Deutsch"));
    EXPECT_EQ(karte._s6_zeigelocators, QStringLiteral("JO62MM"));
    EXPECT_EQ(c.webloc, QStringLiteral("JO62MM"));
    EXPECT_EQ(c.webprefix, QStringLiteral("DL"));
    EXPECT_EQ(c.webcall, QStringLiteral("DL1ABC"));
}

TEST_F(ContainerDaten, PostleitzahlImCallLocatorEintrag)
{
    callLoc("DL2ABC", "_80331");
    callLoc("DL3ABC", "_8A331");
    Tlic_Array liC;
    ASSERT_TRUE(suche(liC, "DL2ABC"));
    // 80331 is the tie between 80000 and 80662, so the lower postcode's position is expected.
    EXPECT_EQ(liC[11], locVon(11.5, 48.1));
    // Not a number: no position, the entity's locator stands in for the map.
    ASSERT_TRUE(suche(liC, "DL3ABC"));
    // liC still held the locator and distance of DL2ABC, so empty cells also show that nothing is
    // carried over from the previous call.
    EXPECT_TRUE(liC[11].isEmpty());
    EXPECT_TRUE(liC[14].isEmpty());
    EXPECT_EQ(karte._s6_zeigelocators, QStringLiteral("JO50"));
    EXPECT_EQ(c.webloc, QStringLiteral("JO50"));
}

TEST_F(ContainerDaten, NurDerPrefixKenntDenCall)
{
    Tlic_Array liC;
    // The call is in no list, yet the lookup succeeds because the OE prefix record is enough. Its
    // locator goes to the map and the web value, while the call's own locator and distance stay
    // empty.
    ASSERT_TRUE(suche(liC, "OE3XYZ"));
    EXPECT_TRUE(liC[11].isEmpty());
    EXPECT_TRUE(liC[14].isEmpty());
    EXPECT_EQ(karte._s6_zeigelocators, QStringLiteral("JN78"));
    EXPECT_EQ(c.webloc, QStringLiteral("JN78"));
    EXPECT_NE(karte.d_zeigePositionLongitude, 0);

    // No prefix row fits QQ, and this is the case in which the lookup returns false.
    EXPECT_FALSE(suche(liC, "QQ1ABC"));
}

TEST_F(ContainerDaten, CallbookCDUndGeschwisterListe)
{
    // The CD answers with the address and a position (longitude west positive).
    int anfragen = 0;
    TContainerHooks mitCD = ContainerHooks::hooks();
    mitCD.callbookCD = [&](const QString& call, TCallDataArr& r) {
        ++anfragen;
        // The hook receives the call in lower case although the test searches for DL4ABC.
        // Comparing with upper case here would never match.
        if (call != u"dl4abc")
            return false;
        r[1] = QStringLiteral("Main Street 1, Springfield");
        r[4] = QStringLiteral("12345");
        // With west positive, -13.4 means 13.4 degrees east, hence locVon(13.4, 52.5) below.
        r[9] = QStringLiteral("-13.4");
        r[10] = QStringLiteral("52.5");
        r[12] = QStringLiteral("Kreis");
        return true;
    };
    const ContainerHooks::Scoped cd(std::move(mitCD));
    Tlic_Array liC;
    ASSERT_TRUE(suche(liC, "DL4ABC"));
    EXPECT_EQ(anfragen, 1);
    EXPECT_EQ(liC[1], QStringLiteral("Main Street 1, Springfield"));
    // The hook supplies the bare values; the labels "ZIP: " and "County: " are added by the
    // lookup.
    EXPECT_EQ(liC[4], QStringLiteral("ZIP: 12345"));
    EXPECT_EQ(liC[5], QStringLiteral("County: Kreis"));
    EXPECT_EQ(liC[11], locVon(13.4, 52.5));

    // The sibling's first list knows name, QTH and locator; the call-locator list is not asked.
    QFile(logbuch + QStringLiteral("DK5CBUCH.DAT")).open(QIODevice::WriteOnly);
    {
        // The inner block destroys this database object before the lookup reads the same list.
        TdbCall cb(eCallCB, eTreiberSQLite);
        cb.Clear();
        cb.SetCall(QStringLiteral("DL5ABC"));
        cb.SetLoc(QStringLiteral("JO31AA"));
        cb.SetName(QStringLiteral("Erika"));
        cb.SetFeld(enumCallFeld::QTH, QStringLiteral("Essen"));
        ASSERT_TRUE(cb.Add(eDBAddStd));
    }
    // The same call gets a different locator here. If JN48AA turned up in the result, the
    // call-locator list would have overridden the sibling's entry.
    callLoc("DL5ABC", "JN48AA");
    // The data folder is a global setting, so it is compared after each lookup in the sibling's
    // lists. A changed value would send later database accesses to the wrong folder.
    const QString datenVorher = ToSetups.DirDaten();
    ASSERT_TRUE(suche(liC, "DL5ABC"));
    EXPECT_EQ(liC[11], QStringLiteral("JO31AA"));
    EXPECT_EQ(liC[13], QStringLiteral("Erika"));
    EXPECT_EQ(liC[16], QStringLiteral("Essen"));
    EXPECT_EQ(ToSetups.DirDaten(), datenVorher);

    // Neither sibling list knows the call: the second list is asked, the data folder stays.
    const QString dk = dir.path() + QStringLiteral("/dk/");
    QDir().mkpath(dk);
    QFile(dk + QStringLiteral("dk4call.dat")).open(QIODevice::WriteOnly);
    ToSetups.getDirs()->setDirDatenDK(dk);
    callLoc("DL6ABC", "JO40AA");
    ASSERT_TRUE(suche(liC, "DL6ABC"));
    EXPECT_EQ(liC[11], QStringLiteral("JO40AA"));
    // "Erika" from the previous search was still in liC, so the empty name shows that the array
    // was reset.
    EXPECT_TRUE(liC[13].isEmpty());
    EXPECT_EQ(ToSetups.DirDaten(), datenVorher);
    EXPECT_EQ(ToSetups.getDirs()->DirDatenDK(), dk);
}

TEST_F(ContainerDaten, WebLocatorUebernehmen)
{
    callLoc("DL1ABC", "JO62MM");
    Tlic_Array liC;
    // Fills liC, the map and the web values from the database first. The calls with the web flag
    // set work on that state and compare the new locator with it.
    ASSERT_TRUE(suche(liC, "DL1ABC"));
    bool sichtbar = true;
    // Same square on the world map: nothing changes.
    EXPECT_FALSE(c.CallSuchePrimGetDaten(liC, QStringLiteral("DL1ABC"), true, QStringLiteral("Berlin"),
        QStringLiteral("jo62qa"), &karte, sichtbar));
    EXPECT_EQ(liC[11], QStringLiteral("JO62MM"));
    EXPECT_EQ(liC[12], QStringLiteral("JO62QA"));
    // A new square: taken over, distance computed again.
    const QString entfVorher = liC[14];
    // JN88 differs from JO62, so locator, place, map and web value all move to the web's answer.
    EXPECT_TRUE(c.CallSuchePrimGetDaten(liC, QStringLiteral("DL1ABC"), true, QStringLiteral("Wien"),
        QStringLiteral("jn88ef"), &karte, sichtbar));
    EXPECT_EQ(liC[11], QStringLiteral("JN88EF"));
    EXPECT_EQ(liC[1], QStringLiteral("Wien"));
    EXPECT_EQ(c.webloc, QStringLiteral("JN88EF"));
    EXPECT_EQ(karte._s6_zeigelocators, QStringLiteral("JN88EF"));
    EXPECT_NE(liC[14], entfVorher);
    // Nothing new: true without change.
    EXPECT_TRUE(
        c.CallSuchePrimGetDaten(liC, QStringLiteral("DL1ABC"), true, QString(), QString(), &karte, sichtbar));
    EXPECT_EQ(liC[11], QStringLiteral("JN88EF"));
}

TEST_F(ContainerDaten, TexteVonOrtenInselnUndLeuchttuermen)
{
    TMV4ContainerFkt k;
    // Prepares new bitmaps for every call and returns the line count that the text builder
    // reports. The counts are fractional, and they rise when a builder adds a line.
    const auto zeilen = [&](auto&& bauer) {
        TInfoBild tb, text;
        k.infoinitBitmaps(tb, text, nullptr, 200, 1000, 9);
        double anz = -1;
        bauer(text, anz);
        return anz;
    };
    // A world place without coordinates, with and without a DXCC line.
    TdbOrte welt(eOrteWelt, eTreiberSQLite);
    welt.Clear();
    welt.setName(QStringLiteral("Irgendwo"));
    EXPECT_DOUBLE_EQ(
        zeilen([&](TInfoBild& t, double& a) { k.ErstelleTextBitmapOrteWelt(t, welt, a, 1000, nullptr); }),
        2.5);
    // The DXCC line adds 1.5, taking the count from 2.5 to 4.
    welt.setADIF(230);
    EXPECT_DOUBLE_EQ(
        zeilen([&](TInfoBild& t, double& a) { k.ErstelleTextBitmapOrteWelt(t, welt, a, 1000, nullptr); }), 4);
    // With coordinates: two coordinate lines, and distance and beam from the own locator.
    welt.setLongitude(13.4);
    welt.setLatitude(52.5);
    EXPECT_DOUBLE_EQ(
        zeilen([&](TInfoBild& t, double& a) { k.ErstelleTextBitmapOrteWelt(t, welt, a, 1000, nullptr); }), 7);
    {
        // The coordinate lines speak German, as the coordinates box of the map does.
        TInfoBild tb, text;
        k.infoinitBitmaps(tb, text, nullptr, 200, 1000, 9);
        double anz = 0;
        k.ErstelleTextBitmapOrteWelt(text, welt, anz, 1000, nullptr);
        EXPECT_TRUE(text.texte.contains(QStringLiteral("Breite: 52,50 N")))
            << text.texte.join(u'|').toStdString();
        EXPECT_TRUE(text.texte.contains(QStringLiteral("Länge: 13,40 O")))
            << text.texte.join(u'|').toStdString();
        // "itude" is the common ending of Latitude and Longitude, so one search rules out both
        // English labels.
        for (const QString& z : text.texte)
            EXPECT_FALSE(z.contains(QStringLiteral("itude"))) << z.toStdString();
    }
    // Without an own locator there is nothing to measure from. Distance and beam drop out, and the
    // count falls from 7 to 5.
    ToSetups.getEigDaten()->setEigLoc(QString());
    EXPECT_DOUBLE_EQ(
        zeilen([&](TInfoBild& t, double& a) { k.ErstelleTextBitmapOrteWelt(t, welt, a, 1000, nullptr); }), 5);
    TdbOrte dl(eOrteDL, eTreiberSQLite);
    dl.Clear();
    dl.setName(QStringLiteral("Dorf"));
    // The same ADIF number that adds a line to a world place adds none here, so the count stays at
    // 2.5.
    dl.setADIF(230);
    EXPECT_DOUBLE_EQ(
        zeilen([&](TInfoBild& t, double& a) { k.ErstelleTextBitmapOrteDL(t, dl, a, 1000, nullptr); }), 2.5);

    // An IOTA group without coordinates, as a point and as a rectangle.
    TdbIOTA iota(eIOTAStd, eTreiberSQLite, eDBFlushNein);
    iota.Clear();
    iota.SetNr(QStringLiteral("EU-005"));
    iota.SetName(QStringLiteral("Great Britain"));
    EXPECT_DOUBLE_EQ(
        zeilen([&](TInfoBild& t, double& a) { k.ErstelleTextBitmapIOTA(t, iota, a, 1000, nullptr); }), 3.3);
    {
        // The iota record itself is not touched between the two counts. The extra line comes from
        // this row, which is found through the shared number EU-005.
        TdbIOTA koord(eIOTAKoord, eTreiberSQLite, eDBFlushNein);
        koord.Clear();
        koord.SetNr(QStringLiteral("EU-005"));
        koord.Setx1(-2);
        koord.Sety1(54);
        ASSERT_TRUE(koord.Add());
    }
    EXPECT_DOUBLE_EQ(
        zeilen([&](TInfoBild& t, double& a) { k.ErstelleTextBitmapIOTA(t, iota, a, 1000, nullptr); }), 4.3);

    TdbOrte lh(eLighthouse, eTreiberSQLite);
    lh.Clear();
    lh.setNummer(QStringLiteral("GER-001"));
    lh.setName(QStringLiteral("Roter Sand"));
    EXPECT_DOUBLE_EQ(
        zeilen([&](TInfoBild& t, double& a) { k.ErstelleTextBitmapLighthouse(t, lh, a, 1000, nullptr); }),
        4.3);
}

TEST_F(ContainerDaten, WebWerteAusDemPrefixVervollstaendigt)
{
    // Setting webprefix alone is enough: locator, page name and both extra links are filled in
    // from the prefix and country records.
    c.webprefix = QStringLiteral("DL");
    c.VervollstaendigeWebWerte();
    EXPECT_EQ(c.webloc, QStringLiteral("JO50"));
    EXPECT_EQ(c.webland, QStringLiteral("Deutschland_(Funk)"));
    EXPECT_EQ(c.webzusatz1, QStringLiteral("https://land.example/de"));
    EXPECT_EQ(c.webzusatz2, QStringLiteral("https://klub.example/"));

    // An unknown prefix changes nothing.
    c.ResetWebWerte();
    c.webprefix = QStringLiteral("QQ");
    c.webland = QStringLiteral("Spratly Inseln");
    c.VervollstaendigeWebWerte();
    EXPECT_EQ(c.webland, QStringLiteral("Spratly Inseln"));
    // With no prefix at all the existing name is put into link form, and its space becomes a
    // hyphen. The unknown prefix QQ above left the name as it was.
    c.webprefix.clear();
    c.VervollstaendigeWebWerte();
    EXPECT_EQ(c.webland, QStringLiteral("Spratly-Inseln"));

    // The encyclopedia gets the German name of the call's entity.
    c.ResetWebWerte();
    c.webcall = QStringLiteral("DL1ABC");
    enumWebbrowclick klick = WBC_NONE;
    // The entity is found from webcall, since webprefix was reset. The plain German name is
    // appended to the address, not the "Deutschland_(Funk)" page from AFUinfos.
    EXPECT_EQ(c.parsewebbrowsertext(klick, QStringLiteral("http://de.wikipedia.org/wiki/"), QString(), false),
        QStringLiteral("http://de.wikipedia.org/wiki/Deutschland"));
}

TEST(ContainerPrefixLocator, GespeicherterLocatorSonstDieKoordinaten)
{
    const struct
    {
        const char* loc;
        float laenge, breite;
        const char* erwartet;
    } faelle[] = {
        { "JN78", 13.33f, 47.33f, "JN78" }, // a stored locator wins
        { "", 13.33f, 47.33f, "JN67PH" }, // north and east
        { "", 132.33f, -23.7f, "PG" }, // south: the record keeps the latitude north positive
        { "", -62.13f, -32.5f, "FF" }, // west and south
        { "", 0.0f, 0.0f, "" }, // no position stored
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.erwartet);
        TPrefix p;
        p.setLOC(QLatin1String(f.loc));
        p.setgLaenge(f.laenge);
        p.setBreite(f.breite);
        const QString loc = TMV4ContainerFkt::PrefixLocator(p);
        // The empty case needs its own branch, because every string starts with an empty string
        // and the check below would pass for any result.
        if (QByteArray(f.erwartet).isEmpty()) {
            EXPECT_TRUE(loc.isEmpty()) << loc.toStdString();
        } else {
            // Compares the beginning only, so a row may give just the leading field, such as PG
            // for 132.33 east and 23.7 south.
            EXPECT_TRUE(loc.startsWith(QLatin1String(f.erwartet), Qt::CaseInsensitive)) << loc.toStdString();
        }
    }
}
