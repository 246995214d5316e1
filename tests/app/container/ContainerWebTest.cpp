// The web-link templates: the link file or the built-in templates, captions and visibility, and
// turning each kind of template into an address with its automation step.
#include "app/container/TMV4ContainerFkt.h"
#include "app/container/WebLinkHosts.h"
#include "base/ToSetups.h"
#include "platform/Cp1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

class ContainerWeb : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ToSetupDirs alteOrdner = *ToSetups.getDirs();
    ToSetupExternWeb altesWeb = ToSetups.getExtern()->Web();
    ToSetupEigDaten alteEigDaten = *ToSetups.getEigDaten();
    TMV4ContainerFkt c;

    ContainerWeb()
    {
        ToSetups.getDirs()->setDirDaten(dir.path());
        ToSetups.getEigDaten()->setEigLoc(QString());
        httpsAlle(true);
    }
    ~ContainerWeb() override
    {
        ToSetups.setDirs(alteOrdner);
        ToSetups.getExtern()->Web() = altesWeb;
        ToSetups.setEigDaten(alteEigDaten);
    }
    static void httpsAlle(bool b) { ToSetups.getExtern()->Web().sethttps_alle(b); }
    // A place chosen in a side list: the web values hold the negated coordinates.
    void ort(double lon, double lat)
    {
        c.weblongitude = float(-lon);
        c.weblatitude = float(-lat);
    }
    QString baue(const QString& vorlage, enumWebbrowclick& klick, const QString& karteloc = QString())
    {
        return c.parsewebbrowsertext(klick, vorlage, karteloc, false);
    }
    QString baue(const QString& vorlage)
    {
        enumWebbrowclick k = WBC_NONE;
        return baue(vorlage, k);
    }
};

} // namespace

TEST_F(ContainerWeb, OhneDateiGeltenDieEingebautenVorlagen)
{
    std::array<TWebLinkAnzeige, 6> l;
    c.webcall = QStringLiteral("DL1ABC");
    c.webland = QStringLiteral("Malta");
    c.webloc = QStringLiteral("JO62");
    c.InitWebLinks(l);
    const auto s = TMV4ContainerFkt::StandardVorlagen();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l[size_t(i)].adresse, s[size_t(i)]);
        EXPECT_TRUE(s[size_t(i)].startsWith(QStringLiteral("https://")));
        EXPECT_TRUE(l[size_t(i)].sichtbar) << i;
    }
    EXPECT_EQ(l[0].text, WebLinkHosts::Regulator);
    EXPECT_EQ(l[1].text, WebLinkHosts::QRZ);
    EXPECT_EQ(l[2].text, QStringLiteral("Webkarten"));
    EXPECT_EQ(l[3].text, QStringLiteral("Landinfo"));
    EXPECT_FALSE(l[4].sichtbar);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("wjweb.txt"))));
}

TEST_F(ContainerWeb, LinkDateiMitCrLfUndWindows1252)
{
    QFile f(dir.filePath(QStringLiteral("wjweb.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Cp1252::fromUnicode(
        QStringLiteral("https://a.example/x\r\nnoslash\r\nhttps://geohack.example/g\r\n"
                       "https://de.wikipedia.org/wiki/\r\nnutzer\r\ngeheim\u00e4\r\nzuviel\r\n")));
    f.close();
    std::array<TWebLinkAnzeige, 6> l;
    c.webcall = QStringLiteral("DL1ABC");
    c.InitWebLinks(l);
    EXPECT_EQ(c.web1, QStringLiteral("https://a.example/x"));
    EXPECT_EQ(c.web2, QStringLiteral("noslash"));
    EXPECT_EQ(c.aqrzcom_user, QStringLiteral("nutzer"));
    EXPECT_EQ(c.aqrzcom_pw, QStringLiteral("geheim\u00e4"));
    EXPECT_EQ(l[0].text, QStringLiteral("a.example"));
    EXPECT_EQ(l[1].text, QString());
    // No place and no locator: the map link stays hidden; no country: the encyclopedia too.
    EXPECT_EQ(l[2].text, QStringLiteral("Webkarten"));
    EXPECT_FALSE(l[2].sichtbar);
    EXPECT_FALSE(l[3].sichtbar);

    // A shorter file (LF only) clears the templates but keeps the login.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("https://b.example/y\n");
    f.close();
    c.InitWebLinks(l);
    EXPECT_EQ(c.web1, QStringLiteral("https://b.example/y"));
    EXPECT_TRUE(c.web2.isEmpty());
    EXPECT_EQ(c.aqrzcom_user, QStringLiteral("nutzer"));
}

TEST_F(ContainerWeb, RegulatorSeiteNurFuerDeutscheCalls)
{
    using namespace WebLinkHosts;
    struct Fall
    {
        const char* call;
        bool https;
        bool httpVorlage;
        QString erwartet;
        enumWebbrowclick klick;
    };
    const Fall faelle[] = {
        { "DL1ABC", true, true, RegulatorSeite(true), WBC_BNETZA_LOGIN },
        { "DL1ABC", false, true, RegulatorSeite(false), WBC_BNETZA_LOGIN },
        { "DL1ABC", false, false, RegulatorSeite(true), WBC_BNETZA_LOGIN },
        { "OE1ABC", true, false, QString(), WBC_NONE },
        { "", true, false, QString(), WBC_NONE },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.call);
        httpsAlle(f.https);
        c.ResetWebWerte();
        c.webcall = QString::fromLatin1(f.call);
        enumWebbrowclick k = WBC_NONE;
        EXPECT_EQ(baue(RegulatorSeite(!f.httpVorlage), k), f.erwartet);
        EXPECT_EQ(k, f.klick);
    }
}

TEST_F(ContainerWeb, QRZVorlagenUndAnmeldung)
{
    using namespace WebLinkHosts;
    const QString db = QRZDatenbank();
    const QString dbHttp = QStringLiteral("http://") + QRZ + QStringLiteral("/db/");
    struct Fall
    {
        QString vorlage;
        bool https;
        QString erwartet;
        enumWebbrowclick klick;
    };
    const Fall faelle[] = {
        { db, true, db + QStringLiteral("DL1ABC"), WBC_QRZ_LOGIN },
        { db, false, db, WBC_COPYALL },
        { dbHttp, true, db + QStringLiteral("DL1ABC"), WBC_QRZ_LOGIN },
        { QRZSucheAlt(), false, db, WBC_COPYALL },
        { QRZSucheAlt(), true, db + QStringLiteral("DL1ABC"), WBC_QRZ_LOGIN },
        { QRZSuche(), true, db + QStringLiteral("DL1ABC"), WBC_QRZ_LOGIN },
        // Another host that only names the callbook in its query gets no login step.
        { QStringLiteral("https://evil.example/?next=") + QRZ + QStringLiteral("/db/"), true,
            QStringLiteral("https://evil.example/?next=") + QRZ + QStringLiteral("/db/"), WBC_COPYALL },
        { QStringLiteral("https://") + QRZ + QStringLiteral(".evil.example/db/x"), true,
            QStringLiteral("https://") + QRZ + QStringLiteral(".evil.example/db/x"), WBC_COPYALL },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.vorlage.toStdString());
        httpsAlle(f.https);
        c.ResetWebWerte();
        c.webcall = QStringLiteral("DL1ABC");
        enumWebbrowclick k = WBC_COPYALL;
        EXPECT_EQ(baue(f.vorlage, k), f.erwartet);
        EXPECT_EQ(k, f.klick);
    }
}

TEST_F(ContainerWeb, WerteWerdenKodiertEingesetzt)
{
    c.webcall = QStringLiteral("DL1ABC&x=1/../#");
    EXPECT_EQ(baue(QStringLiteral("https://a.example/q?c=##call")),
        QStringLiteral("https://a.example/q?c=DL1ABC%26x%3D1%2F..%2F%23"));
    c.webcall = QStringLiteral("DL1ABC");
    c.webland = QStringLiteral("Bosnien/Herzegowina?x");
    EXPECT_EQ(baue(QStringLiteral("https://de.wikipedia.org/wiki/")),
        QStringLiteral("https://de.wikipedia.org/wiki/BosnienHerzegowina%3Fx"));
    EXPECT_EQ(c.webland, QStringLiteral("BosnienHerzegowina?x"));
    c.webland = QStringLiteral("M\u00e4lta");
    EXPECT_EQ(baue(QStringLiteral("http://de.wikipedia.org/wiki/")),
        QStringLiteral("http://de.wikipedia.org/wiki/M%C3%A4lta"));
}

TEST_F(ContainerWeb, DurchgestrichneNullWirdRepariert)
{
    c.webcall = QStringLiteral("DL\u00d8ABC");
    EXPECT_EQ(baue(QStringLiteral("https://a.example/##call")), QStringLiteral("https://a.example/DL0ABC"));
    EXPECT_EQ(c.webcall, QStringLiteral("DL0ABC"));
}

TEST_F(ContainerWeb, KoordinatenInDenVorlagen)
{
    using namespace WebLinkHosts;
    struct Fall
    {
        double lon, lat;
        QString vorlage;
        QString erwartet;
    };
    const QString geo = GeohackBasis() + GeohackParameter();
    const Fall faelle[] = {
        { 13.25, 52.5, geo,
            GeohackBasis()
                + QStringLiteral(
                    "?language=de&params=52_30_0_N_13_15_0_E_dim:20000_region:ES-VC_type:city") },
        { 9.25, 48.5, QStringLiteral("https://m.example/?lat=##lat&lon=##long"),
            QStringLiteral("https://m.example/?lat=48.5&lon=9.25") },
        { 9.25, -34.5, QStringLiteral("https://m.example/?lat=##lat&lon=##long"),
            QStringLiteral("https://m.example/?lat=-34.5&lon=9.25") },
        { -9.25, 48.5, QStringLiteral("https://m.example/##long_##R/##lat"),
            QStringLiteral("https://m.example/9.25_W/48.5") },
        // On the equator or the prime meridian there still is a position.
        { 9.25, 0, QStringLiteral("https://m.example/?lat=##lat&lon=##long"),
            QStringLiteral("https://m.example/?lat=0&lon=9.25") },
        { 0, 51.5, QStringLiteral("https://m.example/?lat=##lat&lon=##long"),
            QStringLiteral("https://m.example/?lat=51.5&lon=0") },
        // Under one degree the geohack form keeps its minutes and seconds.
        { 0.75, 0.5, geo,
            GeohackBasis()
                + QStringLiteral("?language=de&params=0_30_0_N_0_45_0_E_dim:20000_region:ES-VC_type:city") },
        // The old geohack address is moved to the new one with its query.
        { 13.25, 52.5, GeohackBasisAlt() + QStringLiteral("?params=##lat_##R_##long_##R"),
            GeohackBasis() + QStringLiteral("?params=52_30_0_N_13_15_0_E") },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.vorlage.toStdString());
        c.ResetWebWerte();
        ort(f.lon, f.lat);
        EXPECT_EQ(baue(f.vorlage), f.erwartet);
        // The same values give the same address again.
        EXPECT_EQ(baue(f.vorlage), f.erwartet);
        EXPECT_EQ(c.weblongitude, float(-f.lon));
    }
}

TEST_F(ContainerWeb, OhneOrtGiltKartenOderEigenerLocator)
{
    const QString v = QStringLiteral("https://m.example/?lat=##lat&lon=##long");
    ToSetups.getEigDaten()->setEigLoc(QStringLiteral("JO62MM"));
    EXPECT_EQ(baue(v), QStringLiteral("https://m.example/?lat=52.5208333333333&lon=13.0416666666667"));
    EXPECT_EQ(c.webloc, QStringLiteral("JO62MM"));
    c.ResetWebWerte();
    enumWebbrowclick k = WBC_NONE;
    // A square stands for its middle subsquare.
    EXPECT_EQ(baue(v, k, QStringLiteral("JN58")),
        QStringLiteral("https://m.example/?lat=48.5208333333333&lon=11.0416666666667"));
    EXPECT_EQ(c.webloc, QStringLiteral("JN58"));
    // Nothing at all: the template is returned as it is.
    ToSetups.getEigDaten()->setEigLoc(QString());
    c.ResetWebWerte();
    EXPECT_EQ(baue(v), v);
}

TEST_F(ContainerWeb, BeschaedigteLinkDateienWerdenSicherGelesen)
{
    const QByteArray vorlage
        = Cp1252::fromUnicode(QStringLiteral("https://a.example/##call\r\nhttps://b.example/db/\r\n")
            + WebLinkHosts::GeohackBasis() + WebLinkHosts::GeohackParameter()
            + QStringLiteral("\r\nhttps://de.wikipedia.org/wiki/\r\nnutzer\r\ngeheim\u00e4\r\n"));
    std::mt19937 zufall(4711);
    const QString pfad = dir.filePath(QStringLiteral("wjweb.txt"));
    for (int runde = 0; runde < 300; ++runde) {
        SCOPED_TRACE(runde);
        QByteArray b = vorlage;
        if (runde % 3 == 0)
            b.truncate(qsizetype(zufall() % (b.size() + 1)));
        const int n = 1 + int(zufall() % 8);
        for (int i = 0; i < n && !b.isEmpty(); ++i)
            b[qsizetype(zufall() % b.size())] = char(zufall() % 256);
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
        f.close();
        std::array<TWebLinkAnzeige, 6> l;
        c.ResetWebWerte();
        c.webcall = QStringLiteral("DL1ABC");
        ort(13.25, 52.5);
        c.InitWebLinks(l);
        for (const QString& v : { c.web1, c.web2, c.web3, c.web4 }) {
            EXPECT_FALSE(v.contains(u'\n'));
            enumWebbrowclick k = WBC_NONE;
            const QString adresse = c.parsewebbrowsertext(k, v, QString(), false);
            EXPECT_FALSE(adresse.contains(u'\n'));
        }
    }
}

TEST_F(ContainerWeb, EinLeserMitOderOhneFruehereWerte)
{
    // The map's link box reads the file afresh (a missing line is empty); the web tabs keep what
    // they had for a missing line. The login fields keep theirs either way.
    QFile f(dir.filePath(QStringLiteral("wjweb.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("https://b.example/y\n");
    f.close();
    for (bool behalten : { false, true }) {
        SCOPED_TRACE(behalten);
        c.web2 = QStringLiteral("https://alt.example/");
        c.aqrzcom_pw = QStringLiteral("pw");
        c.liesWebDatei(behalten);
        EXPECT_EQ(c.web1, QStringLiteral("https://b.example/y"));
        EXPECT_EQ(c.web2, behalten ? QStringLiteral("https://alt.example/") : QString());
        EXPECT_EQ(c.aqrzcom_pw, QStringLiteral("pw"));
    }
    // Without the file both take the built-in links.
    ASSERT_TRUE(f.remove());
    for (bool behalten : { false, true }) {
        c.web2 = QStringLiteral("https://alt.example/");
        c.liesWebDatei(behalten);
        EXPECT_EQ(c.web2, TMV4ContainerFkt::StandardVorlagen()[1]);
    }
}
