// The reference-data views of the map window in a running program, with a second form that only
// records what it is asked: one view at a time, a second click on the open view's button closes
// it, a call without sender opens afresh, the world or Germany map that a view chooses, and the
// plain state that HideAll leaves (no button down, no QSO marks, DXCC marks or statistics).
#include "ProgrammLaufTest.h"
#include "app/Imv4containerform2.h"
#include "app/Tmv4containerform.h"
#include "app/Tmv4containerformRegeln.h"
#include "base/BaseHooks.h"
#include "map/TKarteText.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "refdata/TKarteDB.h"
#include "refdata/TOrtRec.h"
#include "ui/TpzPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct Form2Protokoll
{
    QStringList offen;
    QStringList rufe;
    bool weltBearbeitbar = false;
    std::vector<int> gezeigteOrte;
};

class AnsichtenForm2Fake : public Imv4containerform2
{
public:
    AnsichtenForm2Fake(Tmv4containerform& f, Form2Protokoll& p)
        : form(f)
        , prot(p)
    { }
    void PostFormCreate2(TdbProject*) override { }
    void Setaktiv2(bool) override { }
    void FormClose2() override { }
    void DoFormCloseOderHide2() override { }
    void PreFormDestroy2() override { }
    void pages2Change() override { }
    void pages2Changing(bool&) override { }
    void preZeichnealle2() override { }
    void postZeichnealle2() override { }
    QWidget* panel(const QString&) override { return nullptr; }
    bool CheckClose(const QString& ansicht, bool schliessen) override
    {
        prot.rufe << (schliessen ? QStringLiteral("zu ") : QStringLiteral("pruefe ")) + ansicht;
        if (!schliessen || !prot.offen.contains(ansicht))
            return false;
        // The list's close button ends in the map window's BrowClose.
        form.BrowClose();
        return true;
    }
    void Open(const QString& ansicht, QPoint) override
    {
        prot.rufe << QStringLiteral("auf ") + ansicht;
        prot.offen << ansicht;
    }
    void HideAll2() override { prot.offen.clear(); }
    bool OrteBearbeitbar(bool welt) override { return welt && prot.weltBearbeitbar; }
    void ZeigeOrt(bool, int nr) override { prot.gezeigteOrte.push_back(nr); }

    Tmv4containerform& form;
    Form2Protokoll& prot;
};

class KartenfensterAnsichten : public ProgrammLaufTest
{
protected:
    static QStringList unten(const Tmv4containerform& f)
    {
        QStringList l;
        for (QToolButton* b : f.menueKnoepfe)
            if (b->isChecked())
                l << b->objectName();
        return l;
    }

    Form2Protokoll prot;
    BaseHooks::ScopedSeam<&Tmv4containerform::Form2Fabrik> fabrik { [this](Tmv4containerform& f) {
        return std::make_unique<AnsichtenForm2Fake>(f, prot);
    } };
};

TEST_F(KartenfensterAnsichten, OneViewAtATimeAndASecondClickClosesIt)
{
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = *dienste.Kartenfenster();
        w.resize(1000, 700);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The tool bar and the map have fitted themselves to the window before the first click.
        ASSERT_TRUE(warteBisKarteRuht(f));
        QToolButton* dxcc = f.menueKnopf(QStringLiteral("menueDXCC"));
        QToolButton* dl = f.menueKnopf(QStringLiteral("menueortedl2"));
        QToolButton* iota = f.menueKnopf(QStringLiteral("menueiota"));
        ASSERT_TRUE(dxcc && dl && iota);

        QTest::mouseClick(dl, Qt::LeftButton);
        EXPECT_EQ(prot.offen, QStringList { "OrteDL" });
        EXPECT_EQ(unten(f), QStringList { "menueortedl2" });
        EXPECT_TRUE(f.rDLmv6_->isChecked());
        EXPECT_TRUE(f.btnOrtemv6_->isChecked());

        // Another view closes the first one and chooses the world map.
        QTest::mouseClick(iota, Qt::LeftButton);
        EXPECT_EQ(prot.offen, QStringList { "IOTA" });
        EXPECT_EQ(unten(f), QStringList { "menueiota" });
        EXPECT_TRUE(f.rWeltmv6_->isChecked());

        // The second click on the open view's button closes it.
        prot.rufe.clear();
        QTest::mouseClick(iota, Qt::LeftButton);
        EXPECT_EQ(prot.rufe, QStringList { "zu IOTA" });
        EXPECT_TRUE(prot.offen.isEmpty());
        EXPECT_TRUE(unten(f).isEmpty());

        // Opened by code without a sender, an open view is opened afresh.
        QTest::mouseClick(dxcc, Qt::LeftButton);
        EXPECT_EQ(unten(f), QStringList { "menueDXCC" });
        EXPECT_TRUE(f.btnPrefixmv6_->isChecked());
        prot.rufe.clear();
        f.MenueDXCCClick(nullptr);
        EXPECT_EQ(prot.rufe, (QStringList { "pruefe DXCC", "auf DXCC" }));
        EXPECT_EQ(prot.offen, QStringList { "DXCC" });

        // The statistics button always shows the statistics afresh.
        QToolButton* stat = f.menueKnopf(QStringLiteral("menueStatistik"));
        QTest::mouseClick(stat, Qt::LeftButton);
        QTest::mouseClick(stat, Qt::LeftButton);
        EXPECT_EQ(prot.offen, QStringList { "Statistik" });
        EXPECT_EQ(unten(f), QStringList { "menueStatistik" });
    });
}

TEST_F(KartenfensterAnsichten, HideAllLeavesThePlainMap)
{
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = *dienste.Kartenfenster();
        w.resize(1000, 700);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The boxes over the map hide while the map still follows its size.
        ASSERT_TRUE(warteBisKarteRuht(f));
        TKarteallInterface& k = *f.Karte_;
        QTest::mouseClick(f.menueKnopf(QStringLiteral("menuelighthouse")), Qt::LeftButton);
        EXPECT_TRUE(f.panellisten->isVisible());
        k.zeichneQSOs = k.zeichneDXCCs = k.czeichneLocStat = true;
        const QString altCall = f.containerFkt->webcall;
        f.containerFkt->webcall.clear();
        f.HideAll();
        EXPECT_TRUE(unten(f).isEmpty());
        EXPECT_FALSE(k.zeichneQSOs);
        EXPECT_FALSE(k.zeichneDXCCs);
        EXPECT_FALSE(k.czeichneLocStat);
        EXPECT_FALSE(f.panellisten->isVisible());
        EXPECT_TRUE(prot.offen.isEmpty());
        EXPECT_FALSE(f.panelwebmv6->isVisible());
        // A web call sign keeps the web-link box.
        f.containerFkt->webcall = QStringLiteral("DL1ABC");
        f.HideAll();
        EXPECT_TRUE(f.panelwebmv6->isVisible());
        f.containerFkt->webcall = altCall;
    });
}

TEST_F(KartenfensterAnsichten, APlaceNameIsPickedUpOnlyWhileTheListIsEditedAndNeverOnTheAzimuthalMap)
{
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = *dienste.Kartenfenster();
        w.resize(1000, 700);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // Place points are taken from the settled view.
        ASSERT_TRUE(warteBisKarteRuht(f));
        TKarteallInterface& k = *f.Karte_;
        f.Initmv4containerform2();
        // A large place in the middle of the picture, found the way the pick-up walks them.
        int bw = 0, bh = 0;
        k.GetKarteImageWidthHeight(bw, bh);
        const TOrtRec* ziel = nullptr;
        QPoint mitte;
        for (const TOrtRec* o = KarteDB().OrteFirstRec(); o; o = KarteDB().OrteNextRec()) {
            if (QString(o->caption).isEmpty()
                || !Tmv4containerformRegeln::WeltOrtNimmtTeil(
                    o->caption, o->zoom, o->groesse, k.GetZoomfaktor(), 99))
                continue;
            int px = 0, py = 0;
            k.longlat2xiyi(o->longitude, o->latitude, px, py);
            if (px > 50 && px < bw - 150 && py > 50 && py < bh - 50) {
                ziel = o;
                mitte = QPoint(px + o->posoffsetx + 2, py + o->posoffsety + 3);
                break;
            }
        }
        if (!ziel)
            GTEST_SKIP() << "no world place on the starter map";
        const int nr = ziel->tag;

        // The list is not being edited: nothing is picked up.
        EXPECT_FALSE(f.OrtAufnehmen(true, mitte.x(), mitte.y()));
        prot.weltBearbeitbar = true;
        ASSERT_TRUE(f.OrtAufnehmen(true, mitte.x(), mitte.y()));
        ASSERT_NE(f.orteweltlabel, nullptr);
        EXPECT_TRUE(f.orteweltlabel->isVisible());
        EXPECT_EQ(f.orteweltlabel->property("tag").toInt(), nr);
        EXPECT_EQ(prot.gezeigteOrte, std::vector<int> { nr });
        // The next mouse-up puts it down again.
        f.mausTests.leuchtturm = [](int, int) { return false; };
        f.karteimageMouseUp(k._GetKarteImage(), Qt::LeftButton, {}, mitte.x(), mitte.y());
        EXPECT_FALSE(f.orteweltlabel->isVisible());
        EXPECT_FALSE(f.orteweltlabel->isEnabled());
        // Far from every name nothing is hit.
        EXPECT_FALSE(f.OrtAufnehmen(true, -500, -500));

        f.combowiemv6_->setCurrentIndex(2);
        EXPECT_FALSE(f.OrtAufnehmen(true, mitte.x(), mitte.y()));
        f.combowiemv6_->setCurrentIndex(0);
        f.mausTests = {};
    });
}

TEST(KartenfensterOrte, GlobeDiscAndTheFontsOfPlaceNames)
{
    using R = Tmv4containerformRegeln;
    // A globe picture 400 wide and high: the disc's edge is excluded.
    EXPECT_TRUE(R::AufGlobusScheibe(200, 200, 400, 400));
    EXPECT_TRUE(R::AufGlobusScheibe(399, 200, 400, 400));
    EXPECT_FALSE(R::AufGlobusScheibe(400, 200, 400, 400));
    EXPECT_FALSE(R::AufGlobusScheibe(0, 200, 400, 400));
    EXPECT_FALSE(R::AufGlobusScheibe(200, 401, 400, 400));
    EXPECT_FALSE(R::AufGlobusScheibe(345, 345, 400, 400));
    EXPECT_TRUE(R::AufGlobusScheibe(330, 330, 400, 400));
    // A wider picture: the disc is as wide as the picture is high, centred.
    EXPECT_FALSE(R::AufGlobusScheibe(90, 200, 600, 400));
    EXPECT_TRUE(R::AufGlobusScheibe(110, 200, 600, 400));

    auto eins = [](int n) { return n; };
    struct Fall
    {
        uint8_t was;
        float groesse;
        double z;
        const char* font;
        int punkte;
        bool fett, kursiv;
        const char* text;
    };
    const Fall faelle[] = {
        { 0, 5, 0.3, "Arial", 8, false, false, "Bonn" },
        { 0, 5, 0.7, "Times New Roman", 14, true, false, "BONN" },
        { 10, 2, 0.7, "Times New Roman", 14, true, false, "Bonn" },
        { 0, 0.7f, 0.7, "Arial", 12, true, false, "Bonn" },
        { 0, 0.2f, 0.7, "Arial", 10, false, false, "Bonn" },
        { 1, 0, 0.3, "Arial", 8, false, true, "Bonn" },
        { 4, 0, 0.7, "Arial", 10, false, true, "Bonn" },
        { 5, 0, 0.5, "Arial", 16, true, false, "B o n n " },
    };
    for (const Fall& c : faelle) {
        const auto o = R::WeltOrtSchrift(QStringLiteral("Bonn"), c.was, c.groesse, c.z, 50, eins);
        const QFont soll = TKarteText::Schrift(QLatin1String(c.font), c.punkte, c.fett, c.kursiv);
        EXPECT_EQ(o.schrift.family(), soll.family()) << int(c.was) << ' ' << c.z;
        EXPECT_EQ(o.schrift.pointSize(), soll.pointSize()) << int(c.was) << ' ' << c.z;
        EXPECT_EQ(o.schrift.bold(), c.fett) << int(c.was) << ' ' << c.z;
        EXPECT_EQ(o.schrift.italic(), c.kursiv) << int(c.was) << ' ' << c.z;
        EXPECT_EQ(o.text, QLatin1String(c.text));
    }
    EXPECT_EQ(R::DLOrtSchrift(QStringLiteral("Bonn"), 0.6f, 0.7, eins).text, QStringLiteral("BONN"));
    EXPECT_EQ(R::DLOrtSchrift(QStringLiteral("Bonn"), 0.6f, 0.7, eins).schrift.pointSize(), 18);
    EXPECT_EQ(R::DLOrtSchrift(QStringLiteral("Bonn"), 0.6f, 0.3, eins).schrift.pointSize(), 8);
    EXPECT_EQ(R::DLOrtSchrift(QStringLiteral("Bonn"), 0.02f, 0.7, eins).schrift.pointSize(), 11);

    // Levels: a world place shows from zoom * 200 on; at the zoom limit the big ones always.
    EXPECT_TRUE(R::WeltOrtNimmtTeil(QStringLiteral("A"), 100, 0, 0.5, 3));
    EXPECT_FALSE(R::WeltOrtNimmtTeil(QStringLiteral("A"), 101, 0, 0.5, 3));
    EXPECT_FALSE(R::WeltOrtNimmtTeil(QString(), 0, 0, 0.5, 3));
    EXPECT_TRUE(R::WeltOrtNimmtTeil(QStringLiteral("A"), 9, 2, 0.01, 0.01));
    EXPECT_FALSE(R::WeltOrtNimmtTeil(QStringLiteral("A"), 9, 1, 0.01, 0.01));
    // A German place of level 0 counts as level 8.
    EXPECT_TRUE(R::DLOrtNimmtTeil(QStringLiteral("A"), 0, 0.1, 8));
    EXPECT_FALSE(R::DLOrtNimmtTeil(QStringLiteral("A"), 0, 0.1, 7));
    EXPECT_TRUE(R::DLOrtNimmtTeil(QStringLiteral("A"), 50, 0.61, 7));
}

} // namespace
