// The map window's switch bar, overview map and map area in a running program: one drawing per
// click, the exclusive switches, the map choice, the projection box, the caption labels, the
// overview's visibility and size, a resize that keeps the zoom, and the switch bar's layouts.
#include "ProgrammLaufTest.h"
#include "app/TEinstellungenProgrammEingCtrl.h"
#include "app/TEinstellungenProgrammEingForm.h"
#include "app/TImage32.h"
#include "app/Tmv4containerform.h"
#include "app/Tmv4containerformRegeln.h"
#include "base/BaseHooks.h"
#include "base/ToSetups.h"
#include "common/XvfbLauf.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "platform/TColor.h"
#include "radio/ToLocator.h"
#include "ui/TpzPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

class KartenfensterSchalter : public ProgrammLaufTest
{
protected:
    static Tmv4containerform& zeige(TwjHauptWin& w, THauptwinDienste& dienste)
    {
        Tmv4containerform& f = *dienste.Kartenfenster();
        w.resize(1100, 760);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // Drawings are counted and positions compared on the settled map.
        EXPECT_TRUE(warteBisKarteRuht(f));
        return f;
    }

    static void klickeBeschriftung(QLabel* l) { QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(2, 2)); }
};

TEST_F(KartenfensterSchalter, EachClickDrawsOnceAndTheSwitchRulesHold)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        TKarteallInterface& k = *f.Karte_;
        auto klick = [&](QAbstractButton* b) {
            const int vorher = f.zeichnungen;
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
            return f.zeichnungen - vorher;
        };

        // CQ and ITU exclude each other; turning CQ off leaves ITU off.
        EXPECT_EQ(klick(f.btnITUmv6_), 1);
        EXPECT_TRUE(f.btnITUmv6_->isChecked());
        EXPECT_EQ(klick(f.btnCQmv6_), 1);
        EXPECT_TRUE(f.btnCQmv6_->isChecked());
        EXPECT_FALSE(f.btnITUmv6_->isChecked());
        EXPECT_EQ(klick(f.btnCQmv6_), 1);
        EXPECT_FALSE(f.btnCQmv6_->isChecked());
        EXPECT_FALSE(f.btnITUmv6_->isChecked());

        // Political and physical: checking one unchecks the other; unchecking leaves both off.
        ASSERT_TRUE(f.btnPolitischmv6_->isChecked());
        EXPECT_EQ(klick(f.btnPhysismv6_), 1);
        EXPECT_FALSE(f.btnPolitischmv6_->isChecked());
        EXPECT_EQ(klick(f.btnPhysismv6_), 1);
        EXPECT_FALSE(f.btnPhysismv6_->isChecked());
        EXPECT_FALSE(f.btnPolitischmv6_->isChecked());

        // Under the drawing stop a click changes only its own mark.
        k.stopzeichnen = true;
        EXPECT_EQ(klick(f.btnGradnetzmv6_), 0);
        EXPECT_TRUE(f.btnGradnetzmv6_->isChecked());
        EXPECT_EQ(klick(f.btnCQmv6_), 0);
        k.stopzeichnen = false;
        EXPECT_TRUE(f.btnCQmv6_->isChecked());

        // A caption label operates its switch.
        QLabel* grd = f.BeschriftungVon(f.btnGradnetzmv6_);
        ASSERT_NE(grd, nullptr);
        EXPECT_EQ(grd->objectName(), QStringLiteral("Label15"));
        const int vorher = f.zeichnungen;
        klickeBeschriftung(grd);
        EXPECT_FALSE(f.btnGradnetzmv6_->isChecked());
        EXPECT_EQ(f.zeichnungen, vorher + 1);

        // The projection box: globe, then no selection gives the rectangular projection.
        f.combowiemv6_->setCurrentIndex(1);
        EXPECT_EQ(k.rectglobaz(), enumProjektionsArt::Globus);
        f.combowiemv6_->setCurrentIndex(-1);
        EXPECT_EQ(k.rectglobaz(), enumProjektionsArt::Rechteck);
        // The azimuthal map turns the locator switch into the distance rings: on and fixed,
        // its caption on the label, none on the switch.
        const bool locVorher = f.btnLocatormv6_->isChecked();
        f.combowiemv6_->setCurrentIndex(2);
        EXPECT_EQ(f.BeschriftungVon(f.btnLocatormv6_)->text(), QStringLiteral("Entf"));
        EXPECT_TRUE(f.btnLocatormv6_->isChecked());
        EXPECT_FALSE(f.btnLocatormv6_->isEnabled());
        EXPECT_TRUE(f.btnLocatormv6_->text().isEmpty());
        f.combowiemv6_->setCurrentIndex(0);
        EXPECT_EQ(f.BeschriftungVon(f.btnLocatormv6_)->text(), QStringLiteral("Loc"));
        EXPECT_TRUE(f.btnLocatormv6_->isEnabled());
        EXPECT_TRUE(f.btnLocatormv6_->text().isEmpty());
        f.btnLocatormv6_->setChecked(locVorher);

        // A redraw that changes no switch repaints neither the locator switch nor its label.
        {
            struct Maler : QObject
            {
                int n = 0;
                bool eventFilter(QObject*, QEvent* e) override
                {
                    n += e->type() == QEvent::Paint;
                    return false;
                }
            } maler;
            f.zeichneallewj();
            QApplication::processEvents();
            f.btnLocatormv6_->installEventFilter(&maler);
            f.BeschriftungVon(f.btnLocatormv6_)->installEventFilter(&maler);
            f.zeichneallewj();
            QApplication::processEvents();
            f.btnLocatormv6_->removeEventFilter(&maler);
            f.BeschriftungVon(f.btnLocatormv6_)->removeEventFilter(&maler);
            EXPECT_EQ(maler.n, 0);
        }

        // The Germany map: one drawing, the world-only switches off, the store follows.
        const int vorDL = f.zeichnungen;
        klickeBeschriftung(f.BeschriftungVon(f.rDLmv6_));
        EXPECT_TRUE(f.rDLmv6_->isChecked());
        EXPECT_TRUE(f.btnDLmv4_->isChecked());
        EXPECT_TRUE(k.czeichneDL());
        EXPECT_EQ(f.zeichnungen, vorDL + 1);
        for (QCheckBox* b :
            { f.btnCQmv6_, f.btnITUmv6_, f.btnPrefixmv6_, f.btnLighthousemv6_, f.btnPolitischmv6_ })
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(dienste.Ebenen().dl);
        // The caption of the chosen map does nothing.
        klickeBeschriftung(f.BeschriftungVon(f.rDLmv6_));
        EXPECT_EQ(f.zeichnungen, vorDL + 1);
        klickeBeschriftung(f.BeschriftungVon(f.rWeltmv6_));
        EXPECT_FALSE(k.czeichneDL());
        EXPECT_TRUE(f.btnCQmv6_->isEnabled());

        // A batch of switches under the drawing stop draws once at the end.
        const int vorBatch = f.zeichnungen;
        SetupsPersistenzHooks::Ebenen e;
        e.grad = true;
        e.loc = true;
        e.pol = true;
        dienste.setEbenen(e);
        EXPECT_EQ(f.zeichnungen, vorBatch + 1);
        EXPECT_TRUE(f.btnGradnetzmv6_->isChecked());
    });
}

TEST_F(KartenfensterSchalter, OverviewResizeAndSwitchBarFollowTheMap)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        TKarteallInterface& k = *f.Karte_;
        ToSetups.getKarten()->setNavigationskarte(true);
        // At the fit the overview stays hidden.
        k.resetzoomfaktor();
        f.zeichneallewj();
        EXPECT_FALSE(f.PanelkarteUebersicht->isVisible());
        // Zoomed in on the rectangular map it shows, sized to a quarter of the map width.
        const TIRect r = k.GetKarteImageRect();
        k.setPosDaten(k.getMinZoomFaktor() * 2, 0, 0);
        f.zeichneallewj();
        EXPECT_TRUE(f.PanelkarteUebersicht->isVisible());
        EXPECT_EQ(f.PanelkarteUebersicht->width(), r.Width / 4);
        EXPECT_FALSE(f.imgkarteuebersicht->bitmap.isNull());
        // The Germany map rebuilds it at 0.73 times its height.
        f.SetBtnWeltDL(false);
        k.setPosDaten(k.getMinZoomFaktor() * 2, 0, 0);
        f.zeichneallewj();
        EXPECT_EQ(f.PanelkarteUebersicht->height(), r.Height / 3);
        EXPECT_EQ(f.PanelkarteUebersicht->width(), int(std::nearbyint((r.Height / 3) * 0.73)));
        f.SetBtnWeltDL(true);
        // The globe hides it.
        f.combowiemv6_->setCurrentIndex(1);
        k.setPosDaten(k.getMinZoomFaktor() * 2, 0, 0);
        f.zeichneallewj();
        EXPECT_FALSE(f.PanelkarteUebersicht->isVisible());
        f.combowiemv6_->setCurrentIndex(0);
        // Switched off in the settings it is hidden after every drawing.
        ToSetups.getKarten()->setNavigationskarte(false);
        k.setPosDaten(k.getMinZoomFaktor() * 2, 0, 0);
        f.zeichneallewj();
        EXPECT_FALSE(f.PanelkarteUebersicht->isVisible());

        // A resize keeps zoom and offsets above the fit.
        float z0 = 0;
        int x0 = 0, y0 = 0;
        k.setPosDaten(k.getMinZoomFaktor() * 3, 30, 20);
        k.getPosDaten(z0, x0, y0);
        QSize vorher = f.panelKarteUntergrund->size();
        w.resize(1150, 760);
        ASSERT_TRUE(warteBisKarteFolgt(f, vorher));
        float z1 = 0;
        int x1 = 0, y1 = 0;
        k.getPosDaten(z1, x1, y1);
        EXPECT_FLOAT_EQ(z1, z0);
        EXPECT_EQ(x1, x0);
        EXPECT_EQ(y1, y0);
        // The same size without sender draws nothing; with a sender it draws.
        const int n = f.zeichnungen;
        f.panelrechtskarteResize(nullptr);
        EXPECT_EQ(f.zeichnungen, n);
        f.panelrechtskarteResize(&f);
        EXPECT_EQ(f.zeichnungen, n + 1);

        // The switch bar: one row when wide, the last layout when narrow (the photo-folder list,
        // never shown here, keeps no room).
        vorher = f.panelKarteUntergrund->size();
        w.resize(1600, 760);
        ASSERT_TRUE(warteBisKarteFolgt(f, vorher));
        EXPECT_EQ(f.schalterLayout, 0);
        EXPECT_EQ(f.btnOrtemv6_->y(), f.btnPrefixmv6_->y());
        vorher = f.panelKarteUntergrund->size();
        w.resize(560, 760);
        ASSERT_TRUE(warteBisKarteFolgt(f, vorher));
        EXPECT_EQ(f.schalterLayout, 5);
        EXPECT_EQ(f.btnPrefixmv6_->x(), f.btnOrtemv6_->x());
        EXPECT_GT(f.btnPrefixmv6_->y(), f.btnOrtemv6_->y());
        // Every switch shows its text in its caption label, none on itself.
        EXPECT_TRUE(f.btnOrtemv6_->text().isEmpty());
        EXPECT_EQ(f.BeschriftungVon(f.btnOrtemv6_)->text(), QStringLiteral("Orte"));
    });
}

TEST_F(KartenfensterSchalter, AMnemonicNeverMovesTheFocusAndControlsCarryTheirNames)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        f.combowiemv6_->setFocusPolicy(Qt::StrongFocus);
        f.combowiemv6_->setFocus();
        QApplication::setActiveWindow(&w);
        QWidget* vorher = QApplication::focusWidget();
        for (char c : { 'O', 'P', 'G', 'L', 'W', 'D' })
            QTest::keyClick(vorher ? vorher : &w, c, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), vorher);
        for (const char* name : { "pform", "panelKarteUntergrund", "panelUntenmv6", "btnDLmv4_", "ToolBar1",
                 "menueDXCC", "combowiemv6_", "rWeltmv6_", "Label26", "panelangabenmv6", "btnMoveLeft" })
            EXPECT_NE(w.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
        EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("menueiota"))->property("tag").toInt(), 3);
        EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("panelangabenmv6"))->property("tag").toInt(), 99);
        EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("lCall1"))->property("tag").toInt(), 9999);
    });
}

} // namespace

// The wheel keeps the place under the pointer where it is, on the Germany map, the world map, the
// globe and the azimuthal map, notch by notch in and out from the whole map; and the checked map
// choice shows a dot that can be seen.
TEST_F(KartenfensterSchalter, TheWheelKeepsThePlaceUnderThePointer)
{
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        TKarteallInterface& k = *f.Karte_;
        auto* bild = k._GetKarteImage();
        ASSERT_NE(bild, nullptr);

        // The checked radio button's dot stands out from its indicator: between the checked and
        // the unchecked picture of the button some pixels differ strongly.
        const auto staerksterUnterschied = [](QRadioButton* b) {
            const QImage an = b->grab().toImage();
            const QSignalBlocker sperre(b);
            b->setAutoExclusive(false);
            b->setChecked(false);
            const QImage aus = b->grab().toImage();
            b->setChecked(true);
            b->setAutoExclusive(true);
            int d = 0;
            for (int y = 0; y < std::min(an.height(), aus.height()); ++y)
                for (int x = 0; x < std::min(an.width(), aus.width()); ++x)
                    d = std::max(d, std::abs(qGray(an.pixel(x, y)) - qGray(aus.pixel(x, y))));
            return d;
        };
        ASSERT_TRUE(f.rWeltmv6_->isChecked());
        EXPECT_GT(staerksterUnterschied(f.rWeltmv6_), 100);

        const auto rad = [&](QPoint p, bool hinein) {
            QWheelEvent e(QPointF(p), bild->mapToGlobal(QPointF(p)), QPoint(), QPoint(0, hinein ? 120 : -120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(bild, &e);
        };
        struct Fall
        {
            const char* name;
            bool dl;
            int projektion; // index of the projection box
        };
        const Fall faelle[] = { { "Deutschland", true, 0 }, { "Welt", false, 0 }, { "Globus", false, 1 },
            { "Azimutal", false, 2 } };
        for (const Fall& c : faelle) {
            SCOPED_TRACE(c.name);
            f.combowiemv6_->setCurrentIndex(c.projektion);
            klickeBeschriftung(f.BeschriftungVon(c.dl ? f.rDLmv6_ : f.rWeltmv6_));
            k.Zoom100();
            ASSERT_TRUE(warteBisKarteRuht(f));
            const int bw = bild->width(), bh = bild->height();
            // On the flat maps across the picture; on the globe and the azimuthal map inside
            // the disc, which the whole map fits into the picture's shorter side.
            const int r = std::min(bw, bh) / 2;
            const QPoint mitte(bw / 2, bh / 2);
            const std::vector<QPoint> zeiger = c.projektion == 0
                ? std::vector<QPoint> { { bw / 3, bh / 3 }, { bw * 2 / 3, bh / 2 }, { bw / 4, bh * 3 / 4 } }
                : std::vector<QPoint> { mitte + QPoint(-r / 2, -r / 3), mitte + QPoint(r / 2, 0),
                      mitte + QPoint(-r / 3, r / 2) };
            for (const QPoint& p : zeiger) {
                for (const bool hinein : { true, true, false }) {
                    SCOPED_TRACE(
                        testing::Message() << p.x() << "," << p.y() << (hinein ? " hinein" : " heraus"));
                    double lon, lat;
                    ASSERT_TRUE(k.xiyi2longlat(p.x(), p.y(), lon, lat));
                    const float z = k.GetZoomfaktor();
                    // The pointer stays where it is on the screen; the picture under it may grow
                    // and move, so the place is compared on the screen, not in the picture.
                    const QPoint zeigerGlobal = bild->mapToGlobal(p);
                    rad(p, hinein);
                    ASSERT_TRUE(warteBisKarteRuht(f));
                    EXPECT_NE(k.GetZoomfaktor(), z);
                    int x, y;
                    k.longlat2xiyi(float(lon), float(-lat), x, y);
                    const QPoint ortGlobal = bild->mapToGlobal(QPoint(x, y));
                    EXPECT_NEAR(ortGlobal.x(), zeigerGlobal.x(), 1);
                    EXPECT_NEAR(ortGlobal.y(), zeigerGlobal.y(), 1);
                }
                // Back to the whole map for the next pointer position, drawn as "Ganze Karte" does.
                k.Zoom100();
                ASSERT_TRUE(warteBisKarteRuht(f));
            }
        }
    });
}

// The boxes over the map are shaded from the map pixels under their rings, and a redraw that
// leaves those pixels alone keeps the shaded picture; the overview's framed picture is made again
// only when its frame or its map changes. A moved view gives every box the shading a fresh
// window would make.
TEST_F(KartenfensterSchalter, BoxesAreShadedAgainOnlyWhenTheMapUnderThemChanges)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        TKarteallInterface& k = *f.Karte_;
        ToSetups.getKarten()->setNavigationskarte(true);
        const TpzInteraktivImage* bild = k._GetKarteImage();
        ASSERT_NE(bild, nullptr);
        const std::vector<TImage32*> boxen = { f.tiangabenmv6, f.tizoommv6, f.tizoommv6_2, f.tiwebmv6 };

        // Each visible box's picture against what shading the current map at its place gives,
        // with or without the map (a box beside the map is plain white).
        const auto wieFrisch = [&](TImage32* ti) {
            const QPoint lage = ti->mapToGlobal(QPoint(0, 0)) - bild->mapToGlobal(QPoint(0, 0));
            const TColor ug = f.panelKarteUntergrund->Color();
            const QImage& b = ti->bitmap;
            return b == Tmv4containerformRegeln::SchattenBild(bild->bild(), lage, b.size(), ug, false)
                || b == Tmv4containerformRegeln::SchattenBild(bild->bild(), lage, b.size(), ug, true);
        };
        const auto schluessel = [&] {
            std::vector<qint64> s;
            for (TImage32* ti : boxen)
                s.push_back(ti ? ti->bitmap.cacheKey() : 0);
            s.push_back(f.imgkarteuebersicht->bitmap.cacheKey());
            return s;
        };

        k.setPosDaten(k.getMinZoomFaktor() * 2, 0, 0);
        f.zeichneallewj();
        ASSERT_TRUE(f.PanelkarteUebersicht->isVisible());
        const std::vector<qint64> erst = schluessel();
        int geprueft = 0;
        for (TImage32* ti : boxen)
            if (ti && ti->isVisible() && !ti->bitmap.isNull()) {
                EXPECT_TRUE(wieFrisch(ti)) << ti->objectName().toStdString();
                ++geprueft;
            }
        EXPECT_GT(geprueft, 0);

        // The same view again: nothing is shaded or framed anew.
        f.zeichneallewj();
        EXPECT_EQ(schluessel(), erst);

        // Another map picture under the boxes with no redraw (the second shading of a redraw
        // reuses the first one's ring while the picture is the same): each box follows it.
        {
            TpzInteraktivImage* karte = k._GetKarteImage();
            const QImage vorher = karte->bild();
            QImage anders = vorher.copy();
            anders.invertPixels();
            karte->setBild(anders);
            for (TImage32* ti : boxen)
                if (ti && ti->isVisible() && !ti->bitmap.isNull()) {
                    f.DrawSchattenMV6(ti, true);
                    EXPECT_TRUE(wieFrisch(ti)) << ti->objectName().toStdString();
                }
            karte->setBild(vorher);
        }

        // Another view: the overview's frame moves, and every box shows the new map's shading.
        k.setPosDaten(k.getMinZoomFaktor() * 2, 200, 100);
        f.zeichneallewj();
        const std::vector<qint64> danach = schluessel();
        EXPECT_NE(danach.back(), erst.back());
        // The map under at least one box differs, or this view would not test the shading.
        EXPECT_FALSE(std::equal(erst.begin(), erst.end() - 1, danach.begin()));
        for (TImage32* ti : boxen)
            if (ti && ti->isVisible() && !ti->bitmap.isNull()) {
                EXPECT_TRUE(wieFrisch(ti)) << ti->objectName().toStdString();
            }
        // Back at the first view, every box is shaded from that map again.
        k.setPosDaten(k.getMinZoomFaktor() * 2, 0, 0);
        f.zeichneallewj();
        for (TImage32* ti : boxen)
            if (ti && ti->isVisible() && !ti->bitmap.isNull()) {
                EXPECT_TRUE(wieFrisch(ti)) << ti->objectName().toStdString();
            }
    });
}

namespace {

// Relative luminance and contrast ratio of two colours, as screen readability is judged.
double leuchtdichte(const QColor& c)
{
    const auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
}

double kontrast(const QColor& a, const QColor& b)
{
    const double la = leuchtdichte(a), lb = leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The face of a drawn button (its most frequent colour inside the frame) and the colour of its
// writing (the pixel that stands out most from the face).
std::pair<QColor, QColor> flaecheUndSchrift(const QImage& bild)
{
    std::map<QRgb, int> haeufig;
    const QRect innen = bild.rect().adjusted(3, 3, -3, -3);
    for (int y = innen.top(); y <= innen.bottom(); ++y)
        for (int x = innen.left(); x <= innen.right(); ++x)
            ++haeufig[bild.pixel(x, y) | 0xFF000000u];
    QRgb flaeche = 0;
    int n = -1;
    for (const auto& [farbe, anzahl] : haeufig)
        if (anzahl > n) {
            flaeche = farbe;
            n = anzahl;
        }
    QColor schrift = QColor::fromRgb(flaeche);
    for (const auto& [farbe, anzahl] : haeufig)
        if (kontrast(QColor::fromRgb(farbe), QColor::fromRgb(flaeche))
            > kontrast(schrift, QColor::fromRgb(flaeche)))
            schrift = QColor::fromRgb(farbe);
    return { QColor::fromRgb(flaeche), schrift };
}

} // namespace

// Every control of the switch bar stands on the bar, uncovered, with its caption whole and
// readable, in a window of 1024 and of 1920 pixels, with the map alone and in the statistics
// view (its list column narrows the bar, and the print button joins it at the right end). On a
// real X display, where the platform draws the buttons and the fonts.
TEST_F(KartenfensterSchalter, EveryControlOfTheBarIsReadableAndReachableAt1024And1920)
{
    if (!xvfb_lauf::aufX()) {
        const xvfb_lauf::Ergebnis e = xvfb_lauf::aktuellenTestAufX();
        if (!e.gelaufen)
            GTEST_SKIP() << e.grund.toStdString();
        EXPECT_TRUE(e.bestanden) << e.ausgabe.toStdString();
        return;
    }
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        QWidget* bar = f.panelUntenmv6;
        const QColor grund = TColors::toQColor(f.panelUntenmv6->Color());
        const std::vector<QAbstractButton*> schalter = { f.rWeltmv6_, f.rDLmv6_, f.btnPolitischmv6_,
            f.btnPhysismv6_, f.btnOrtemv6_, f.btnPrefixmv6_, f.btnGradnetzmv6_, f.btnLocatormv6_, f.btnCQmv6_,
            f.btnITUmv6_, f.btnLighthousemv6_, f.btnGraylinemv6_, f.btnFlaggenDmv6_, f.btnfotosmv6_ };
        const auto imBalken = [bar](QWidget* c) { return QRect(c->mapTo(bar, QPoint(0, 0)), c->size()); };

        const auto pruefe = [&](bool statistik) {
            // What must stand on the bar, each with the rectangle it covers.
            std::vector<std::pair<QWidget*, QRect>> teile;
            for (QAbstractButton* b : schalter) {
                SCOPED_TRACE(b->objectName().toStdString());
                QLabel* l = f.BeschriftungVon(b);
                ASSERT_NE(l, nullptr);
                EXPECT_TRUE(b->isVisible());
                EXPECT_TRUE(l->isVisible());
                // The caption whole: its label as wide as its text.
                EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
                EXPECT_GE(l->height(), l->fontMetrics().height() - 1);
                // Readable: the writing stands out from the bar.
                EXPECT_GE(kontrast(l->palette().color(QPalette::WindowText), grund), 4.5);
                teile.emplace_back(b, imBalken(b));
                teile.emplace_back(l, imBalken(l));
            }
            teile.emplace_back(f.combowiemv6_, imBalken(f.combowiemv6_));
            teile.emplace_back(f.Label3mv6, imBalken(f.Label3mv6));
            teile.emplace_back(f.lzusatzdk6, imBalken(f.lzusatzdk6));
            if (statistik) {
                EXPECT_TRUE(f.btndruckmv6->isVisible());
                teile.emplace_back(f.btndruckmv6, imBalken(f.btndruckmv6));
                // "Drucken" whole on its button.
                EXPECT_GE(f.btndruckmv6->width(), f.btndruckmv6->sizeHint().width());
                // Its writing stands out from its face, and the face is no white box.
                const auto [flaeche, schrift] = flaecheUndSchrift(f.btndruckmv6->grab().toImage());
                EXPECT_GE(kontrast(flaeche, schrift), 4.5)
                    << flaeche.name().toStdString() << " / " << schrift.name().toStdString();
                EXPECT_LT(leuchtdichte(flaeche), 0.5) << flaeche.name().toStdString();
            } else {
                EXPECT_TRUE(f.btndruckmv6->isHidden());
            }
            // Inside the bar, before its right margin, and clear of each other.
            const QRect platz(0, 0, bar->width() - f.paneluntenmv6rechts_->width(), bar->height());
            for (size_t i = 0; i < teile.size(); ++i) {
                const auto& [c, r] = teile[i];
                SCOPED_TRACE(c->objectName().toStdString());
                EXPECT_TRUE(platz.contains(r))
                    << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
                for (size_t j = i + 1; j < teile.size(); ++j)
                    EXPECT_FALSE(r.intersects(teile[j].second)) << teile[j].first->objectName().toStdString();
                // Reachable: a click on its middle lands on it.
                QWidget* getroffen = bar->childAt(r.center());
                EXPECT_TRUE(getroffen == c || (getroffen && c->isAncestorOf(getroffen)))
                    << (getroffen ? getroffen->objectName().toStdString() : std::string("nichts"));
            }
        };

        for (const QSize groesse : { QSize(1920, 1040), QSize(1024, 740) }) {
            SCOPED_TRACE(groesse.width());
            const QSize vorher = f.panelKarteUntergrund->size();
            w.resize(groesse);
            ASSERT_TRUE(warteBisKarteFolgt(f, vorher));
            ASSERT_TRUE(warteBisKarteRuht(f));
            {
                SCOPED_TRACE("Karte");
                pruefe(false);
            }
            // The azimuthal map's "Entf" reads whole in place of "Loc".
            f.combowiemv6_->setCurrentIndex(2);
            ASSERT_TRUE(warteBisKarteRuht(f));
            {
                SCOPED_TRACE("Azimutal");
                EXPECT_EQ(f.BeschriftungVon(f.btnLocatormv6_)->text(), QStringLiteral("Entf"));
                pruefe(false);
            }
            f.combowiemv6_->setCurrentIndex(0);
            f.menueStatistikClick(f.menueKnopf(QStringLiteral("menueStatistik")));
            ASSERT_TRUE(warteBisKarteRuht(f));
            {
                SCOPED_TRACE("Statistik");
                pruefe(true);
            }
            if (qEnvironmentVariableIsSet("MORVATH_BILDER"))
                w.grab().save(qEnvironmentVariable("MORVATH_BILDER")
                    + QStringLiteral("/schalterleiste-%1.png").arg(groesse.width()));
            f.StatistikClose();
            ASSERT_TRUE(warteBisKarteRuht(f));
        }
    });
}

// The globe turns to the own station and is seen from the equator: its middle is the own
// longitude at 0°, the own cross on its middle meridian at the own latitude. The azimuthal map is
// centred on the own station. Both hold when the projection is chosen after the own locator
// changed and when the own locator changes under it.
TEST_F(KartenfensterSchalter, TheGlobeTurnsToTheOwnStationAndTheAzimuthalMapCentresOnIt)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        TKarteallInterface& k = *f.Karte_;
        const auto eigenerLocator = [&f](const QString& loc) {
            TEinstellungenProgrammEingCtrl c;
            c.kartenfenster = &f;
            TEinstellungenProgrammEingCtrl::TDialoge ersatz;
            ersatz.anzeigen = [loc](TEinstellungenProgrammEingForm& form) {
                form.eEigLoc->setText(loc);
                return int(QDialog::Accepted);
            };
            const BaseHooks::ScopedSeam<&TEinstellungenProgrammEingCtrl::dialoge> dialoge(std::move(ersatz));
            EXPECT_TRUE(c.Execute());
            EXPECT_EQ(ToSetups.getEigDaten()->EigLoc(), loc);
        };
        // Red pixels of the own cross on its horizontal arm, left and right of its middle.
        const auto kreuzBei = [&k](int x0, int y0) {
            const QImage& bild = k._GetKarteImage()->bild();
            int rot = 0;
            for (int dx : { -3, -2, 2, 3 })
                for (int dy : { -1, 0, 1 }) {
                    const QPoint p(x0 + dx, y0 + dy);
                    if (!bild.rect().contains(p))
                        continue;
                    const QColor c = bild.pixelColor(p);
                    rot += c.red() > 120 && c.green() < 80 && c.blue() < 80;
                }
            return rot >= 3;
        };
        const char* const locs[] = { "JO62MM", "JO62QM", "PM95VQ", "QF56OD" };
        for (int n = 0; n < 4; ++n) {
            const QString loc = QLatin1String(locs[n]);
            SCOPED_TRACE(locs[n]);
            double lon = 0, lat = 0;
            ASSERT_TRUE(ToLocator.Loc2Grad(loc, lon, lat));
            // Every other locator arrives while the globe is shown.
            const bool unterDemGlobus = n % 2 == 1;
            if (unterDemGlobus) {
                f.combowiemv6_->setCurrentIndex(1);
                eigenerLocator(loc);
                f.zeichneallewj();
            } else {
                f.combowiemv6_->setCurrentIndex(0);
                eigenerLocator(loc);
                f.combowiemv6_->setCurrentIndex(1);
            }
            ASSERT_EQ(k.rectglobaz(), enumProjektionsArt::Globus);
            ASSERT_TRUE(warteBisKarteRuht(f));
            EXPECT_NEAR(std::remainder(k.ansicht().MitteLaenge() - lon, 360.0), 0, 1e-6);
            EXPECT_DOUBLE_EQ(k.ansicht().MitteBreite(), 0);
            const TIRect r = k.GetKarteImageRect();
            double mlon = 0, mlat = 0;
            ASSERT_TRUE(k.xiyi2longlat(r.Width / 2, r.Height / 2, mlon, mlat));
            EXPECT_NEAR(std::remainder(mlon - lon, 360.0), 0, 1.0);
            EXPECT_NEAR(mlat, 0, 1.0);
            int x = 0, y = 0;
            k.longlat2xiyi(float(lon), float(lat), x, y);
            EXPECT_NEAR(x, r.Width / 2, 1);
            // North up: a northern station above the middle, a southern one below it.
            EXPECT_EQ(y<r.Height / 2, lat> 0);
            EXPECT_TRUE(kreuzBei(x, y)) << x << "," << y;

            // The azimuthal map: the own station in the middle of the picture.
            f.combowiemv6_->setCurrentIndex(2);
            ASSERT_TRUE(warteBisKarteRuht(f));
            EXPECT_NEAR(std::remainder(k.ansicht().MitteLaenge() - lon, 360.0), 0, 1e-6);
            EXPECT_NEAR(k.ansicht().MitteBreite(), lat, 1e-6);
            const TIRect az = k.GetKarteImageRect();
            k.longlat2xiyi(float(lon), float(lat), x, y);
            EXPECT_NEAR(x, az.Width / 2, 2);
            EXPECT_NEAR(y, az.Height / 2, 2);
            f.combowiemv6_->setCurrentIndex(0);
        }
    });
}

// The switch bar's layers come back after a restart as they were left, the small flags with them;
// two runs with opposite states, so neither can be a default.
TEST_F(KartenfensterSchalter, TheLayersOfTheBarComeBackAfterARestart)
{
    struct Stand
    {
        bool dl, phys, orte, prefix, grad, loc, cq, itu, lh, klflaggen;
    };
    const auto stand = [](const Tmv4containerform& f) {
        return Stand { f.rDLmv6_->isChecked(), f.btnPhysismv6_->isChecked(), f.btnOrtemv6_->isChecked(),
            f.btnPrefixmv6_->isChecked(), f.btnGradnetzmv6_->isChecked(), f.btnLocatormv6_->isChecked(),
            f.btnCQmv6_->isChecked(), f.btnITUmv6_->isChecked(), f.btnLighthousemv6_->isChecked(),
            f.btnFlaggenDmv6_->isChecked() };
    };
    const auto gleich = [](const Stand& a, const Stand& b) {
        EXPECT_EQ(a.dl, b.dl);
        EXPECT_EQ(a.phys, b.phys);
        EXPECT_EQ(a.orte, b.orte);
        EXPECT_EQ(a.prefix, b.prefix);
        EXPECT_EQ(a.grad, b.grad);
        EXPECT_EQ(a.loc, b.loc);
        EXPECT_EQ(a.cq, b.cq);
        EXPECT_EQ(a.itu, b.itu);
        EXPECT_EQ(a.lh, b.lh);
        EXPECT_EQ(a.klflaggen, b.klflaggen);
    };
    // Clicks a switch until it shows the state asked for.
    const auto setze = [](QAbstractButton* b, bool an) {
        if (b->isChecked() != an)
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
        EXPECT_EQ(b->isChecked(), an) << b->objectName().toStdString();
    };
    const Stand erster { false, true, false, true, true, true, false, true, true, true };
    const Stand zweiter { false, false, true, false, false, false, true, false, false, false };
    Stand gelesen {};
    const Stand* vorgabe = nullptr;
    for (const Stand* neu : { &erster, &zweiter, static_cast<const Stand*>(nullptr) }) {
        lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
            Tmv4containerform& f = zeige(w, dienste);
            gelesen = stand(f);
            if (vorgabe) {
                SCOPED_TRACE(vorgabe == &erster ? "erster Lauf" : "zweiter Lauf");
                gleich(gelesen, *vorgabe);
            }
            if (!neu)
                return;
            setze(f.btnPhysismv6_, neu->phys);
            if (!neu->phys)
                setze(f.btnPolitischmv6_, true);
            setze(f.btnOrtemv6_, neu->orte);
            setze(f.btnPrefixmv6_, neu->prefix);
            setze(f.btnGradnetzmv6_, neu->grad);
            setze(f.btnLocatormv6_, neu->loc);
            setze(f.btnITUmv6_, neu->itu);
            setze(f.btnCQmv6_, neu->cq);
            setze(f.btnLighthousemv6_, neu->lh);
            setze(f.btnFlaggenDmv6_, neu->klflaggen);
            ASSERT_TRUE(warteBisKarteRuht(f));
        });
        vorgabe = neu;
    }
}

// The globe and the azimuthal map take the zones off (the azimuthal map also the physical map);
// back on the flat map every one of them stands as the user had it, on and off, and the layers
// kept for the next start are the user's while the projection holds them.
TEST_F(KartenfensterSchalter, TheFlatMapGetsItsZonesAndPhysicalMapBackAfterAProjection)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        const auto setze = [](QAbstractButton* b, bool an) {
            if (b->isChecked() != an)
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
            ASSERT_EQ(b->isChecked(), an) << b->objectName().toStdString();
        };
        struct Fall
        {
            int projektion;
            bool itu, cq, phys;
        };
        const Fall faelle[] = { { 1, true, false, true }, { 2, true, false, true }, { 1, false, true, false },
            { 2, false, true, false }, { 2, false, false, true }, { 1, false, false, false } };
        for (const Fall& c : faelle) {
            SCOPED_TRACE(testing::Message()
                << "Projektion " << c.projektion << " ITU " << c.itu << " CQ " << c.cq << " phys " << c.phys);
            ASSERT_EQ(f.combowiemv6_->currentIndex(), 0);
            setze(f.btnPhysismv6_, c.phys);
            if (!c.phys)
                setze(f.btnPolitischmv6_, true);
            setze(f.btnCQmv6_, c.cq);
            setze(f.btnITUmv6_, c.itu);
            f.combowiemv6_->setCurrentIndex(c.projektion);
            ASSERT_TRUE(warteBisKarteRuht(f));
            EXPECT_FALSE(f.btnITUmv6_->isChecked());
            EXPECT_FALSE(f.btnCQmv6_->isChecked());
            if (c.projektion == 2) {
                EXPECT_FALSE(f.btnPhysismv6_->isChecked());
            }
            const SetupsPersistenzHooks::Ebenen e = f.ebenen();
            EXPECT_EQ(e.itu, c.itu);
            EXPECT_EQ(e.cq, c.cq);
            EXPECT_EQ(e.phys, c.phys);
            f.combowiemv6_->setCurrentIndex(0);
            ASSERT_TRUE(warteBisKarteRuht(f));
            EXPECT_EQ(f.btnITUmv6_->isChecked(), c.itu);
            EXPECT_EQ(f.btnCQmv6_->isChecked(), c.cq);
            EXPECT_EQ(f.btnPhysismv6_->isChecked(), c.phys);
            EXPECT_EQ(f.btnPolitischmv6_->isChecked(), !c.phys);
            EXPECT_TRUE(f.btnITUmv6_->isEnabled());
            EXPECT_EQ(f.Karte_->czeichneITU, c.itu);
            EXPECT_EQ(f.Karte_->czeichneCQ, c.cq);
        }
        // The political map chosen on the azimuthal map stays: the physical one does not come back
        // over it.
        setze(f.btnPhysismv6_, true);
        f.combowiemv6_->setCurrentIndex(2);
        ASSERT_TRUE(warteBisKarteRuht(f));
        setze(f.btnPolitischmv6_, true);
        f.combowiemv6_->setCurrentIndex(0);
        ASSERT_TRUE(warteBisKarteRuht(f));
        EXPECT_TRUE(f.btnPolitischmv6_->isChecked());
        EXPECT_FALSE(f.btnPhysismv6_->isChecked());
    });
}
