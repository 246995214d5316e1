// Where a QSO stands on the map: its own locator, else its prefix locator (LocPref), else the
// entity of its DXCC field, else the entity of its call on its date; on a small prefix table
// written in the test. The marks of a log follow the same rule, and their change count moves
// with every change of the log.
#include "QsoTestLog.h"
#include "base/ToDates.h"
#include "logbook/GlobCNr.h"
#include "logbook/TQsoMarken.h"
#include "logbook/TQsoMarkenVorrat.h"
#include "logbook/TQsoStandort.h"
#include "radio/TPrefixIndex.h"
#include "radio/TToPrefix.h"
#include "radio/TdbPrefix.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <map>
#include <vector>

namespace {

struct PrefixSatz
{
    const char* prefix;
    const char* dxcc;
    int adif;
    const char* loc; // empty: a record of an older list, with a position only
    float lon, lat;
    bool haupt;
    int32_t seit = 0;
};

class QsoStandortTest : public ::testing::Test, protected QsoTestLog
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(geoeffnet);
        const PrefixSatz saetze[] = {
            { "DL", "DL", 230, "JO51AA", 10.0f, 51.0f, true },
            { "K", "K", 291, "EM47DM", -91.67f, 37.53f, true },
            { "W6", "K", 291, "DM06GM", -119.5f, 36.5f, false },
            { "YO", "YO", 275, "", 24.7f, 45.8f, true },
            { "Z8", "Z8", 522, "KJ99AA", 31.6f, 4.85f, true, ToDates.DMYtoDate(14, 7, 2011) },
        };
        TdbPrefix db(ePrefix);
        for (const PrefixSatz& s : saetze) {
            TPrefix r;
            r.setPrefix(QLatin1String(s.prefix));
            r.setDXCC(QLatin1String(s.dxcc));
            r.setADIFNr(int16_t(s.adif));
            r.setLOC(QLatin1String(s.loc));
            r.setgLaenge(s.lon);
            r.setBreite(s.lat);
            r.setSeit(s.seit);
            r.setSel(s.haupt ? 'H' : ' ');
            r.setIstPref('J');
            db.Clear();
            db.SetRecPrefix(r);
            ASSERT_TRUE(db.Add()) << s.prefix;
        }
        TPrefixIndex::Verwerfen();
    }
    void TearDown() override { TPrefixIndex::Verwerfen(); }
};

using Quelle = TQsoStandort::Quelle;

TEST_F(QsoStandortTest, TheFirstFieldThatPlacesTheQsoDecides)
{
    struct Case
    {
        const char* was;
        const char *locator, *locPref, *dxcc, *call, *datum;
        const char* loc;
        Quelle quelle;
    } const faelle[] = {
        { "own locator first", "JO62QM", "IM76", "K", "W6ABC", "01.02.2024", "JO62QM", Quelle::Locator },
        { "then the prefix locator", "", "IM76", "K", "W6ABC", "01.02.2024", "IM76", Quelle::LocPref },
        { "blanks are no locator", "  ", " IM76 ", "", "", "", "IM76", Quelle::LocPref },
        { "then the DXCC field's entity, at its main locator", "", "", "DL", "W6ABC", "01.02.2024", "JO51AA",
            Quelle::DXCC },
        { "an ADIF number in the DXCC field", "", "", "291", "DL1ABC", "01.02.2024", "EM47DM", Quelle::DXCC },
        { "an unknown DXCC field leaves it to the call", "", "", "XX9", "DL1ABC", "01.02.2024", "JO51AA",
            Quelle::Call },
        { "the call's entity", "", "", "", "K1ABC", "01.02.2024", "EM47DM", Quelle::Call },
        { "a call area placed by itself", "", "", "", "w6abc", "01.02.2024", "DM06GM", Quelle::Call },
        { "a record with a position only", "", "", "", "YO3ABC", "01.02.2024", "KN25IT", Quelle::Call },
        { "a call on a day its entity is valid", "", "", "", "Z81A", "01.01.2015", "KJ99AA", Quelle::Call },
        { "a call before its entity existed", "", "", "", "Z81A", "01.01.2005", "", Quelle::Keine },
        { "a call that resolves to nothing", "", "", "", "QQ1ZZ", "01.02.2024", "", Quelle::Keine },
        { "nothing at all", "", "", "", "", "", "", Quelle::Keine },
    };
    TQsoStandort standort;
    // Twice: the second round answers from what the first looked up.
    for (int runde = 0; runde < 2; ++runde)
        for (const Case& c : faelle) {
            SCOPED_TRACE(std::string(c.was) + (runde ? " (again)" : ""));
            const std::map<int, QString> felder { { GlobCNr::Locator, QLatin1String(c.locator) },
                { GlobCNr::LocPref, QLatin1String(c.locPref) }, { GlobCNr::DXCC, QLatin1String(c.dxcc) },
                { GlobCNr::Call, QLatin1String(c.call) }, { GlobCNr::Datum, QLatin1String(c.datum) } };
            const TQsoStandort::Ort o = standort.ort([&](int g) { return felder.at(g); });
            EXPECT_EQ(o.loc, QLatin1String(c.loc));
            EXPECT_EQ(o.quelle, c.quelle);
        }
}

// The entity a QSO counts for in the statistics: its DXCC field's, else its call's on its date.
TEST_F(QsoStandortTest, TheEntityOfAQsoComesFromItsDxccFieldElseItsCall)
{
    struct Case
    {
        const char *dxcc, *call, *datum;
        int adif;
        const char* entitaet;
    } const faelle[] = {
        { "DL", "K1ABC", "01.02.2024", 230, "DL" },
        { "291", "DL1ABC", "01.02.2024", 291, "K" },
        { "", "W6ABC", "01.02.2024", 291, "K" },
        { "XX9", "YO3ABC", "01.02.2024", 275, "YO" },
        { "", "Z81A", "01.01.2005", 0, "" },
        { "", "QQ1ZZ", "01.02.2024", 0, "" },
    };
    TQsoStandort standort;
    for (const Case& c : faelle) {
        SCOPED_TRACE(std::string(c.dxcc) + " " + c.call);
        const std::map<int, QString> felder { { GlobCNr::DXCC, QLatin1String(c.dxcc) },
            { GlobCNr::Call, QLatin1String(c.call) }, { GlobCNr::Datum, QLatin1String(c.datum) } };
        const TQsoStandort::Entitaet e = standort.entitaet([&](int g) { return felder.at(g); });
        EXPECT_EQ(e.adif, c.adif);
        EXPECT_EQ(e.dxcc, QLatin1String(c.entitaet));
    }
    // The circle of an entity stands at its main locator, also where the call matched a call area.
    EXPECT_EQ(standort.ausDXCC(QStringLiteral("K")).loc, QStringLiteral("EM47DM"));
    EXPECT_EQ(standort.ausCall(QStringLiteral("W6ABC"), QStringLiteral("01.02.2024")).loc,
        QStringLiteral("DM06GM"));
    for (const QString& m : meldungen())
        ADD_FAILURE() << m.toStdString();
}

// The lookup by call never offers the choice among entities, and gives the user's setting back
// afterwards, whichever it was.
TEST_F(QsoStandortTest, TheCallLookupGivesThePrefixMenuSettingBack)
{
    for (const bool menue : { true, false }) {
        SCOPED_TRACE(menue);
        ToPrefix.setGlobPrefixMenue(menue);
        TQsoStandort standort;
        EXPECT_EQ(standort.ausCall(QStringLiteral("W6ABC"), QStringLiteral("01.02.2024")).dxcc,
            QStringLiteral("K"));
        EXPECT_EQ(standort.ausCall(QStringLiteral("QQ1ZZ"), QStringLiteral("01.02.2024")).adif, 0);
        EXPECT_EQ(ToPrefix.GlobPrefixMenue(), menue);
    }
    ToPrefix.setGlobPrefixMenue(true);
}

// A square of four characters has a distance, as the map places it: the centre of the square.
TEST(QsoStandortEntfernung, FourCharacterLocatorsStandAtTheCentreOfTheirSquare)
{
    struct Case
    {
        const char *von, *nach, *gleichWie;
    } const faelle[] = {
        { "JO62QM", "JO51", "JO51MM" },
        { "JO62", "JN18", "JO62MM" },
        { "JO62QM", "jn18", "JN18MM" },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.nach);
        double km = 0, beam = 0, km6 = 0, beam6 = 0;
        ASSERT_TRUE(TQsoStandort::entfernung(QLatin1String(c.von), QLatin1String(c.nach), km, beam));
        const bool vonKurz = QLatin1String(c.von).size() == 4;
        ASSERT_TRUE(TQsoStandort::entfernung(vonKurz ? QLatin1String(c.gleichWie) : QLatin1String(c.von),
            vonKurz ? QLatin1String(c.nach) : QLatin1String(c.gleichWie), km6, beam6));
        EXPECT_DOUBLE_EQ(km, km6);
        EXPECT_GT(km, 0.0);
    }
    double km = 0, beam = 0;
    EXPECT_FALSE(TQsoStandort::entfernung(QStringLiteral("JO62QM"), QString(), km, beam));
    EXPECT_FALSE(TQsoStandort::entfernung(QStringLiteral("JO62QM"), QStringLiteral("ZZ99"), km, beam));
}

// The marks of a log stand where the rule places them, and the log's change count moves with an
// added and with a changed QSO, so a kept walk of the log is renewed.
TEST_F(QsoStandortTest, MarksFollowTheRuleAndTheirCountFollowsTheLog)
{
    auto q = log();
    ASSERT_TRUE(neu(*q,
        { { GlobCNr::Call, QStringLiteral("DL1ABC") }, { GlobCNr::Datum, QStringLiteral("01.02.2024") },
            { GlobCNr::Locator, QStringLiteral("JO62QM") } }));
    ASSERT_TRUE(neu(*q,
        { { GlobCNr::Call, QStringLiteral("W6ABC") }, { GlobCNr::Datum, QStringLiteral("01.02.2024") } }));
    const TQsoMarken::Stand vorher = TQsoMarken::stand(projekt.get());
    ASSERT_TRUE(neu(*q,
        { { GlobCNr::Call, QStringLiteral("QQ1ZZ") }, { GlobCNr::Datum, QStringLiteral("01.02.2024") } }));
    const TQsoMarken::Stand mitDritter = TQsoMarken::stand(projekt.get());
    EXPECT_NE(mitDritter, vorher);
    EXPECT_EQ(TQsoMarken::stand(projekt.get()), mitDritter) << "nothing changed";

    std::vector<QString> orte;
    for (const TQsoMarke& m : TQsoMarken::lies(projekt.get()))
        orte.push_back(m.ort);
    EXPECT_EQ(orte, (std::vector<QString> { "JO62QM", "DM06GM", "" }));

    // A changed locator, the count of QSOs unchanged.
    ASSERT_TRUE(q->Erste(eKAll, eDBLimitAll, QString()));
    q->LbSet(GlobCNr::Locator, QStringLiteral("JO40AA"));
    ASSERT_TRUE(q->Change(eDBChangeStd));
    EXPECT_NE(TQsoMarken::stand(projekt.get()), mitDritter);
    EXPECT_EQ(TQsoMarken::lies(projekt.get()).front().ort, QStringLiteral("JO40AA"));
}

// The kept marks: those with a place, in call order (one call's QSOs in record order); read
// again only after the log changed or they were forgotten.
uint64_t gezogen = 0;

uint64_t neueNummer()
{
    return 1000 + ++gezogen;
}

TEST_F(QsoStandortTest, KeptMarksAreReadAgainOnlyAfterTheLogChanged)
{
    auto q = log();
    const auto qso = [&](const char* call, const char* loc, const char* qsl) {
        return neu(*q,
            { { GlobCNr::Call, QLatin1String(call) }, { GlobCNr::Datum, QStringLiteral("01.02.2024") },
                { GlobCNr::Locator, QLatin1String(loc) }, { GlobCNr::QSLr, QLatin1String(qsl) } });
    };
    ASSERT_TRUE(qso("W6ABC", "", ""));
    ASSERT_TRUE(qso("DL1ABC", "JO62QM", ""));
    ASSERT_TRUE(qso("QQ1ZZ", "", "J"));
    ASSERT_TRUE(qso("DL1ABC", "JO62QM", "J"));
    const auto alsText = [](const std::vector<TQsoMarke>& v) {
        QStringList r;
        for (const TQsoMarke& m : v)
            r << m.call + u' ' + m.ort + (m.bestaetigt ? QStringLiteral(" J") : QString());
        return r.join(u',');
    };
    const QString erwartet = QStringLiteral("DL1ABC JO62QM,DL1ABC JO62QM J,W6ABC DM06GM");

    TQsoMarkenVorrat vorrat;
    EXPECT_TRUE(vorrat.fuer(nullptr).empty());
    EXPECT_EQ(alsText(vorrat.fuer(projekt.get())), erwartet) << "the QSO without a place is no mark";
    const std::vector<TQsoMarke>& gelesen = vorrat.fuer(projekt.get());
    ASSERT_EQ(gelesen.size(), 3u);
    EXPECT_TRUE(q->FindeNr(gelesen[2].nr));
    EXPECT_EQ(q->LbGet(GlobCNr::Call), QStringLiteral("W6ABC"));

    struct Schritt
    {
        const char* was;
        std::function<void()> tun;
        bool neuGelesen;
        QString danach;
    };
    const Schritt schritte[] = {
        { "nothing changed", [] {}, false, erwartet },
        { "a QSO added", [&] { ASSERT_TRUE(qso("DK0AA", "JO40AA", "")); }, true,
            QStringLiteral("DK0AA JO40AA,") + erwartet },
        { "forgotten", [&] { vorrat.vergiss(); }, true, QStringLiteral("DK0AA JO40AA,") + erwartet },
        { "another project", [&] { EXPECT_TRUE(vorrat.fuer(nullptr).empty()); }, true,
            QStringLiteral("DK0AA JO40AA,") + erwartet },
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.was);
        const uint64_t lesung = vorrat.lesung();
        const uint64_t nummer = vorrat.standNummer(&neueNummer);
        s.tun();
        // A reading counts itself: whether this call read the log again.
        const uint64_t vorFuer = vorrat.lesung();
        EXPECT_EQ(alsText(vorrat.fuer(projekt.get())), s.danach);
        EXPECT_EQ(vorrat.lesung() != vorFuer, s.neuGelesen);
        // The map keeps what it made of the marks for as long as the reading stays, under one
        // number however often it asks.
        EXPECT_EQ(vorrat.lesung() != lesung, s.neuGelesen);
        EXPECT_EQ(vorrat.standNummer(&neueNummer) != nummer, s.neuGelesen);
        EXPECT_EQ(vorrat.standNummer(&neueNummer), vorrat.standNummer(&neueNummer));
    }
}

} // namespace
