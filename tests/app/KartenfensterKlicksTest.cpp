// Presses on what the map engine lays over the map, in a running program: DXCC marks reach the
// QSO bubble only while the second form exists, a prefix label hands the entity (or none) to
// the DXCC list, a one-picture photo marker opens the viewer and a several-picture one a box
// with their list, and the web links show and activate their pages with the map tab hidden.
#include "ProgrammLaufTest.h"
#include "app/Imv4containerform2.h"
#include "app/TKartenfensterAnbindung.h"
#include "app/Tmv4containerform.h"
#include "app/container/Tmv4containerform2.h"
#include "base/BaseHooks.h"
#include "map/KarteHooks.h"
#include "map/TKarteallInterface.h"
#include "photos/FotoHooks.h"
#include "photos/TdbFoto.h"
#include "radio/TdbPrefix.h"
#include "ui/TpzPaintPanel.h"

#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct PrefixRuf
{
    bool mitTabelle = false;
    QString prefix;
};

class Form2Fake : public Imv4containerform2
{
public:
    explicit Form2Fake(std::vector<PrefixRuf>& r)
        : rufe(r)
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
    void AnpassungPrefixliste(TdbPrefix* db) override
    {
        rufe.push_back({ db != nullptr, db ? db->GetRecPrefix().Prefix().trimmed() : QString() });
    }

    std::vector<PrefixRuf>& rufe;
};

class KartenfensterKlicks : public ProgrammLaufTest
{
protected:
    std::vector<PrefixRuf> rufe;
    BaseHooks::ScopedSeam<&Tmv4containerform::Form2Fabrik> fabrik { [this](Tmv4containerform&) {
        return std::make_unique<Form2Fake>(rufe);
    } };
};

TEST_F(KartenfensterKlicks, DXCCMarksReachTheBubbleOnlyWithTheSecondForm)
{
    lauf([](TwjHauptWin&, THauptwinDienste& dienste) {
        Tmv4containerform& f = *dienste.Kartenfenster();
        struct Test
        {
            QWidget* marker;
            int adif, x, y;
            bool operator==(const Test&) const = default;
        };
        std::vector<Test> getestet;
        QWidget marker;
        const auto klick = [&](int adif, QPoint p, Qt::MouseButton b) {
            ASSERT_TRUE(KarteHooks::hooks().dxccKlick);
            KarteHooks::hooks().dxccKlick(&marker, adif, p, b);
        };
        f.mv4containerform2.reset();
        f.mausTests.testDXCC = [&](QWidget* m, int adif, int x, int y) {
            getestet.push_back({ m, adif, x, y });
        };
        klick(230, QPoint(3, 4), Qt::LeftButton);
        EXPECT_TRUE(getestet.empty());
        f.Initmv4containerform2();
        // The worked test gets the marker and the point in it; a right press is not a test.
        klick(230, QPoint(3, 4), Qt::LeftButton);
        klick(281, QPoint(5, 6), Qt::RightButton);
        klick(281, QPoint(7, 2), Qt::LeftButton);
        EXPECT_EQ(getestet, (std::vector<Test> { { &marker, 230, 3, 4 }, { &marker, 281, 7, 2 } }));
        f.mausTests.testDXCC = nullptr;
    });
    // The window puts the engine's previous hooks back when it goes.
    EXPECT_FALSE(KarteHooks::hooks().dxccKlick);
    EXPECT_FALSE(KarteHooks::hooks().prefixKlick);
    EXPECT_FALSE(KarteHooks::hooks().fotoKlick);
}

TEST_F(KartenfensterKlicks, APrefixLabelHandsItsEntityToTheDXCCList)
{
    lauf([this](TwjHauptWin&, THauptwinDienste& dienste) {
        Tmv4containerform& f = *dienste.Kartenfenster();
        f.Initmv4containerform2();
        // A label without its position record still opens the list.
        KarteHooks::hooks().prefixKlick(200000, Qt::LeftButton);
        ASSERT_EQ(rufe.size(), 1u);
        EXPECT_FALSE(rufe[0].mitTabelle);

        TdbPrefix prefix(ePrefix, eTreiberSQLite);
        if (!prefix.FindePrefixMenue(QStringLiteral("VP8"), QString())) {
            prefix.Clear();
            prefix.SetPrefix(QStringLiteral("VP8"));
            prefix.SetDXCC(QStringLiteral("VP8"));
            ASSERT_TRUE(prefix.Add());
            ASSERT_TRUE(prefix.FindePrefixMenue(QStringLiteral("VP8"), QString()));
        }
        TdbPrefix pos(ePrefixPos, eTreiberSQLite);
        pos.Clear();
        pos.SetPrefix(QStringLiteral("VP8"));
        pos.SetADIFNr(238);
        ASSERT_TRUE(pos.Add());
        f.Karte_->KartePrefix = TPrefix();
        KarteHooks::hooks().prefixKlick(200000 + pos.Nummer(), Qt::LeftButton);
        ASSERT_EQ(rufe.size(), 2u);
        EXPECT_TRUE(rufe[1].mitTabelle);
        EXPECT_EQ(rufe[1].prefix, QStringLiteral("VP8"));
        EXPECT_EQ(f.Karte_->KartePrefix.Prefix().trimmed(), QStringLiteral("VP8"));
    });
}

TEST_F(KartenfensterKlicks, WebLinksShowAndActivateTheirPages)
{
    lauf([](TwjHauptWin&, THauptwinDienste& dienste) {
        Tmv4containerform& f = *dienste.Kartenfenster();
        struct Fall
        {
            void (Tmv4containerform::*klick)();
            QStringList sichtbar;
            const char* aktiv;
        };
        const Fall faelle[] = {
            { &Tmv4containerform::lweblandinfoClick, { "tablandinfo" }, "tablandinfo" },
            { &Tmv4containerform::lweballeClick, { "tabweb" }, "tabweb" },
            { &Tmv4containerform::lweb1Click, { "tabweb", "tabwebbrowser2" }, "tabwebbrowser2" },
            { &Tmv4containerform::lweb2Click, { "tabweb", "tabwebbrowser3" }, "tabwebbrowser3" },
            { &Tmv4containerform::lweb3Click, { "tabweb", "tabwebbrowser4" }, "tabwebbrowser4" },
            { &Tmv4containerform::lweb4Click, { "tabweb", "tabwebbrowser5" }, "tabwebbrowser5" },
        };
        for (const Fall& c : faelle) {
            SCOPED_TRACE(c.aktiv);
            f.HideAll();
            (f.*c.klick)();
            QStringList sichtbar;
            for (int i = 0; i < f.pages->count(); ++i)
                if (f.pages->isTabVisible(i))
                    sichtbar << f.pages->widget(i)->objectName();
            EXPECT_EQ(sichtbar, c.sichtbar);
            EXPECT_EQ(f.pages->currentWidget()->objectName(), QLatin1String(c.aktiv));
        }
    });
}

class KartenfensterFotoKlicks : public ProgrammLaufTest
{
};

TEST_F(KartenfensterFotoKlicks, OnePictureOpensTheViewerSeveralABoxWithTheirList)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = *dienste.Kartenfenster();
        w.resize(1000, 700);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The map no longer redraws by itself, which may lay its photo markers anew, while the
        // markers placed below are pressed.
        ASSERT_TRUE(warteBisKarteRuht(f));
        int anzahl = -1;
        uint8_t schau = 9;
        QString vonWo;
        FotoHooks::Scoped viewer(TFotoHooks {
            [&](TdbFoto& liste, uint8_t mitslideshow, const QStringList*, const QString& wo, bool) {
                anzahl = liste.ListeCount();
                schau = mitslideshow;
                vonWo = wo;
            } });
        TKarteFotoBelegung& b = f.Karte_->fotoBelegung;
        b.Neu(800, 600);
        b.Platziere(100, 100, QStringLiteral("A:17"));
        b.Platziere(400, 300, QStringLiteral("V:Urlaub 2019"));
        b.Platziere(400, 300, QStringLiteral("Q:3"));
        b.Platziere(400, 300, QStringLiteral("O:8"));
        ASSERT_EQ(f.Karte_->GetFotoListe(300001), QStringLiteral("B;A:17"));

        // A press before the second form exists does nothing.
        f.mv4containerform2.reset();
        KarteHooks::hooks().fotoKlick(300001, Qt::LeftButton);
        EXPECT_EQ(anzahl, -1);

        f.Initmv4containerform2();
        auto* anbindung = TKartenfensterAnbindung::von(f);
        ASSERT_NE(anbindung, nullptr);
        KarteHooks::hooks().fotoKlick(300001, Qt::LeftButton);
        EXPECT_EQ(anzahl, 1);
        EXPECT_EQ(schau, 0);
        EXPECT_EQ(vonWo, QStringLiteral("MV"));
        // The one-picture list lives only while the viewer is opened.
        EXPECT_EQ(anbindung->DBFPrefixListe(), nullptr);

        anzahl = -1;
        KarteHooks::hooks().fotoKlick(300002, Qt::LeftButton);
        EXPECT_EQ(anzahl, -1);
        ASSERT_NE(anbindung->DBFPrefixListe(), nullptr);
        EXPECT_EQ(anbindung->DBFPrefixListe()->ListeCount(), 3);
        Tmv4containerform2* f2 = anbindung->form2();
        ASSERT_TRUE(f2->tvlandinfo);
        // One item per reference, in order, even where the picture behind it is gone.
        ASSERT_EQ(f2->tvlandinfo->count(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f2->tvlandinfo->item(i)->data(TdbFoto::RolleBildNr).toInt(), i);
        EXPECT_EQ(f2->tvlandinfo->iconSize(), IKartenfenster::imgPrefixliste);
        const int s240 = MV4ContainerFkt.ibSkal(240, &f, false);
        EXPECT_EQ(f2->tvlandinfo->width(), f.panelKarteUntergrund->width() <= 799 ? s240 * 2 / 3 : s240);
        // The shown position is the marker's place on the map.
        EXPECT_EQ(MV4ContainerFkt.landinfopLefttop,
            QPointF(f.Karte_->d_zeigePositionLongitude, f.Karte_->d_zeigePositionLatitude));
    });
}

} // namespace
