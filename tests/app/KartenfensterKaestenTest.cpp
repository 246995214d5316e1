// The boxes and bubbles on the map of a running program: the information box of a search and the
// worked-test bubble go with Escape, the box with the close mark in its title bar, both when the
// map moves under them (whole map, zoom, a drag) or another logbook is read; a drawing of the same
// view keeps the box with its arrow. A search that finds nothing takes the last box away, and a
// list's map jump still pending does not put its box over the next view. Escape closes each view
// of the tool bar as its close button does, and the map is the plain map with the logbook's marks
// afterwards, also after the QSL cards' window closed with Escape.
#include "ProgrammLaufTest.h"
#include "app/TKartenfensterAnbindung.h"
#include "app/Tmv4containerform.h"
#include "app/container/Tmv4containerform2.h"
#include "base/BaseHooks.h"
#include "base/ToSetups.h"
#include "common/XvfbLauf.h"
#include "import/TAssiRec_.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogbuchZuordnungCtrl.h"
#include "import/TLogbuchZuordnungForm.h"
#include "logbook/TQsoMarken.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "photos/qsl/TDKModulQSLBibliothekenFkt.h"
#include "photos/qsl/TQSLKarten.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"
#include "ui/TpzPanel.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QByteArray kKaestenAdif = "Kaesten <EOH>\n"
                                "<CALL:6>F5ABCD <QSO_DATE:8>20240102 <TIME_ON:4>1200 <BAND:3>20m <MODE:2>CW "
                                "<GRIDSQUARE:6>JN18DU <EOR>\n"
                                "<CALL:5>K1ABC <QSO_DATE:8>20240104 <TIME_ON:4>0900 <BAND:3>40m <MODE:3>SSB "
                                "<GRIDSQUARE:4>FN42 <EOR>\n";

class KartenfensterKaesten : public ProgrammLaufTest
{
protected:
    void TearDown() override
    {
        MV4ContainerFkt.ResetWebWerte();
        MV4ContainerFkt.webcall.clear();
        ProgrammLaufTest::TearDown();
    }

    // The window shown at a size where the map has settled.
    static Tmv4containerform& zeige(TwjHauptWin& w, THauptwinDienste& dienste)
    {
        Tmv4containerform& f = *dienste.Kartenfenster();
        w.resize(1200, 800);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_TRUE(warteBisKarteRuht(f));
        return f;
    }
    static Tmv4containerform2& form2(Tmv4containerform& f)
    {
        return *TKartenfensterAnbindung::von(f)->form2();
    }

    // Reads a small logbook into the map's project through "anderes Log öffnen".
    void logEinlesen(TwjHauptWin& w)
    {
        const QString pfad = datenDir.path() + QStringLiteral("/kaesten.adi");
        QFile d(pfad);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(kKaestenAdif);
        d.close();
        BaseHooks::ScopedSeam<&TLogEinlesenFkt::dateiWahl> wahl([pfad](TAssiRec_& a, bool) {
            a.ImportDatei = pfad;
            a.ImportFilterName = QStringLiteral("ADIF");
            return true;
        });
        BaseHooks::ScopedSeam<&TLogbuchZuordnungCtrl::ModalErsatz> zuordnung([](TLogbuchZuordnungForm& z) {
            QTest::mouseClick(z.btnUmschaltung, Qt::LeftButton);
            QTest::mouseClick(z.btnImport1, Qt::LeftButton);
            if (z.result() == 0)
                QTest::mouseClick(z.btnaktivb, Qt::LeftButton);
            return z.result();
        });
        auto* knopf = w.findChild<QToolButton*>(QStringLiteral("btnAnderesLog"));
        ASSERT_NE(knopf, nullptr);
        QTest::mouseClick(knopf, Qt::LeftButton);
    }

    // Escape as the user presses it: to the control with the focus, else to the window.
    static void escape(TwjHauptWin& w)
    {
        QWidget* ziel = QApplication::focusWidget();
        QTest::keyClick(ziel ? ziel : &w, Qt::Key_Escape);
    }

    // A prefix search for France: its box grown and placed, with its arrow in the map picture.
    // ohne receives the map picture before the arrow.
    static void zeigeLandinfo(Tmv4containerform& f, QImage* ohne = nullptr)
    {
        Tmv4containerform2& f2 = form2(f);
        if (f2.panelPrefmv6->isHidden())
            f.MenuePrefixClick(f.menueKnopf(QStringLiteral("menueprefix")));
        f2.ePrefmv6->setText(QStringLiteral("F"));
        QTest::keyClick(f2.ePrefmv6, Qt::Key_Return);
        // The box grows out of its point first: the arrow comes with its place.
        if (ohne)
            *ohne = f.Karte_->_GetKarteImage()->bild();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return f2.tplandinfo && f2.tplandinfo->isVisible() && !MV4ContainerFkt.animiert(); },
            20000));
    }

    // A point inside the arrow: a third of the way from the box's map point to the middle of the
    // arrow's base on the box.
    static QPoint imPfeil(Tmv4containerform& f)
    {
        Tmv4containerform2& f2 = form2(f);
        TKarteallInterface& k = *f.Karte_;
        int px = 0, py = 0;
        k.longlat2xiyi(
            float(MV4ContainerFkt.landinfopLefttop.x()), float(MV4ContainerFkt.landinfopLefttop.y()), px, py);
        const QPoint p(px, py);
        const QRect kasten(f2.tplandinfo->pos() - k._GetKarteImage()->pos(), f2.tilandinfo->size());
        const auto basis
            = TMV4ContainerFkt::PfeilBasis(TMV4ContainerFkt::PfeilKanteFuer(p, kasten), kasten, 7);
        const QPoint mitte = (basis[0] + basis[1]) / 2;
        return p + (mitte - p) / 3;
    }

    static bool pfeilFarbe(Tmv4containerform& f, QPoint p)
    {
        const QImage& b = f.Karte_->_GetKarteImage()->bild();
        const TColor c = TKartenfensterAnbindung::von(f)->boxFarbe();
        return b.pixelColor(p) == TColors::toQColor(c);
    }
};

TEST_F(KartenfensterKaesten, TheInformationBoxGoesWithEscapeItsCloseMarkAMovedMapAndAnotherLogbook)
{
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        Tmv4containerform2& f2 = form2(f);
        TKarteallInterface& k = *f.Karte_;
        struct Fall
        {
            const char* was;
            std::function<void()> tun;
            bool bleibt;
        };
        const auto ziehe = [&] {
            QTest::mouseClick(f.btnZoomHandmv6, Qt::LeftButton);
            QWidget* bild = k._GetKarteImage();
            // Pressed on the map beside the box, not on it.
            const QRect kasten = f2.tplandinfo->geometry().translated(-bild->pos());
            const QPoint von(
                kasten.center().x() < bild->width() / 2 ? bild->width() - 80 : 80, bild->height() / 2);
            QTest::mousePress(bild, Qt::LeftButton, {}, von);
            QTest::mouseMove(bild, von + QPoint(-60, 10));
            QTest::mouseRelease(bild, Qt::LeftButton, {}, von + QPoint(-60, 10));
            QTest::mouseClick(f.btnZoomLinsemv6, Qt::LeftButton);
        };
        const Fall faelle[] = {
            { "Escape", [&] { escape(w); }, false },
            { "Schließkreuz",
                [&] {
                    QLabel* box = f2.tilandinfo;
                    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 13, 16));
                },
                false },
            { "Neuzeichnen derselben Ansicht", [&] { f.zeichneallewj(); }, true },
            { "Ganze Karte", [&] { QTest::mouseClick(f.btnZoomVollmv6, Qt::LeftButton); }, false },
            { "Zoom", [&] { k.ZoomPlusMinus(true, 0, 0); }, false },
            { "Ziehen", ziehe, false },
            { "anderes Log", [&] { logEinlesen(w); }, false },
        };
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(fall.was);
            QImage ohne;
            zeigeLandinfo(f, &ohne);
            ASSERT_TRUE(f2.InfoboxSichtbar());
            const QPoint pfeil = imPfeil(f);
            ASSERT_TRUE(pfeilFarbe(f, pfeil));
            fall.tun();
            ASSERT_TRUE(warteBisKarteRuht(f));
            EXPECT_EQ(f2.InfoboxSichtbar(), fall.bleibt);
            EXPECT_EQ(f2.tplandinfo->isVisible(), fall.bleibt);
            if (fall.bleibt) {
                // The new picture of the same view has the arrow again.
                EXPECT_TRUE(pfeilFarbe(f, pfeil));
                escape(w);
                EXPECT_FALSE(f2.InfoboxSichtbar());
            } else if (QString::fromUtf8(fall.was) == u"Escape") {
                // Without a new drawing the picture is the one before the arrow.
                EXPECT_EQ(k._GetKarteImage()->bild(), ohne);
            }
            // A box gone stays gone.
            QTest::qWait(300);
            EXPECT_FALSE(f2.InfoboxSichtbar());
        }
    });
}

// On a real X display: what the screen shows where the box stood is the box's body while it is
// shown, and the map once Escape or the whole-map button took it away.
TEST_F(KartenfensterKaesten, OnXcbTheScreenShowsTheMapWhereTheBoxWas)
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
        Tmv4containerform2& f2 = form2(f);
        TKarteallInterface& k = *f.Karte_;
        const QString bilder = qEnvironmentVariable("MORVATH_BILDER");
        const auto bildschirm = [&](const QString& name) {
            QTest::qWait(100);
            const QImage b = w.screen()->grabWindow(0).toImage();
            if (!bilder.isEmpty())
                b.save(bilder + QStringLiteral("/kaesten-%1.png").arg(name));
            return b;
        };
        // The middle of the box's body on the screen.
        const auto stelle
            = [&] { return f.panelKarteUntergrund->mapToGlobal(f2.tplandinfo->geometry().center()); };
        struct Fall
        {
            const char* was;
            std::function<void()> tun;
        };
        const Fall faelle[] = {
            { "escape", [&] { escape(w); } },
            { "ganzekarte", [&] { QTest::mouseClick(f.btnZoomVollmv6, Qt::LeftButton); } },
        };
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(fall.was);
            zeigeLandinfo(f);
            const QPoint schirm = stelle();
            const QImage mit = bildschirm(QString::fromLatin1(fall.was) + QStringLiteral("-vorher"));
            EXPECT_EQ(mit.pixelColor(schirm), QColor(0xFC, 0xFC, 0xFC)) << "the box's body";
            fall.tun();
            ASSERT_TRUE(warteBisKarteRuht(f));
            const QImage ohne = bildschirm(QString::fromLatin1(fall.was) + QStringLiteral("-nachher"));
            EXPECT_NE(ohne.pixelColor(schirm), QColor(0xFC, 0xFC, 0xFC));
            // Where the map picture lies there, the screen shows its pixel.
            TpzInteraktivImage* bild = k._GetKarteImage();
            if (QApplication::widgetAt(schirm) == bild) {
                EXPECT_EQ(ohne.pixelColor(schirm), bild->bild().pixelColor(bild->mapFromGlobal(schirm)));
            } else {
                EXPECT_NE(QApplication::widgetAt(schirm), f2.tplandinfo.data());
            }
        }
        // The panels' messages for a search that finds nothing read whole in their panel.
        struct Suche
        {
            const char* knopf;
            TpzEdit* eingabe;
            QLabel* ergebnis;
            const char* text;
        };
        const Suche suchen[] = { { "menuecall", f2.ecallmv6, f2.lCallgefundenmv6, "QQ9QQQ" },
            { "menueprefix", f2.ePrefmv6, f2.lPrefgefundenmv6, "QQ" },
            { "menuelocator", f2.eLocatormv6, f2.lLocgefundenmv6, "ZZ99" } };
        for (const Suche& su : suchen) {
            SCOPED_TRACE(su.knopf);
            QTest::mouseClick(f.menueKnopf(QString::fromLatin1(su.knopf)), Qt::LeftButton);
            su.eingabe->setText(QString::fromLatin1(su.text));
            QTest::keyClick(su.eingabe, Qt::Key_Return);
            QLabel* l = su.ergebnis;
            ASSERT_FALSE(l->text().isEmpty());
            EXPECT_TRUE(l->isVisible());
            const QRect noetig
                = l->fontMetrics().boundingRect(l->contentsRect(), Qt::TextWordWrap, l->text());
            EXPECT_LE(noetig.height(), l->contentsRect().height()) << l->text().toStdString();
            EXPECT_LE(noetig.width(), l->contentsRect().width()) << l->text().toStdString();
            EXPECT_TRUE(l->parentWidget()->rect().contains(l->geometry()));
            bildschirm(QString::fromLatin1(su.knopf));
        }
    });
}

TEST_F(KartenfensterKaesten, BubblesAndTheLighthouseNameGoWithEscapeAndAMovedMap)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        TKarteallInterface& k = *f.Karte_;
        TMV4ContainerFkt& c = *f.containerFkt;
        const auto blase = [&] {
            c.BlaseCall(300, 200, QStringLiteral("LG89"), { QStringLiteral("20M") }, { QStringLiteral("CW") },
                false, &k, &f);
            return c.blase.titestqso && c.blase.titestqso->isVisible();
        };
        struct Fall
        {
            const char* was;
            std::function<void()> tun;
        };
        const Fall faelle[] = {
            { "Escape", [&] { escape(w); } },
            { "Zoom", [&] { k.ZoomPlusMinus(true, 0, 0); } },
            { "Logbuch", [&] { f.LogbuchGewechselt(); } },
        };
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(fall.was);
            ASSERT_TRUE(blase());
            fall.tun();
            ASSERT_TRUE(warteBisKarteRuht(f));
            EXPECT_FALSE(c.blase.titestqso->isVisible());
        }
        // A drawing of the same view keeps no bubble either: it hides before every drawing of the
        // window. The lighthouse's picture and name go with Escape.
        QLabel* name = k.LeuchtturmLabel(k.GetOwner());
        ASSERT_NE(name, nullptr);
        f.leuchtturmimage2->show();
        name->show();
        escape(w);
        EXPECT_FALSE(f.leuchtturmimage2->isVisible());
        EXPECT_FALSE(name->isVisible());
        // Nothing left on the map and no view open: Escape takes nothing.
        EXPECT_FALSE(f.EscapeSchliesst());
    });
}

// The DXCC list's clear button makes the list follow its first row: a box that would come after
// the view changed must not come over the statistics; Escape closes what shows.
TEST_F(KartenfensterKaesten, APendingListJumpPutsNoBoxOverTheNextView)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        Tmv4containerform2& f2 = form2(f);
        QTest::mouseClick(f.menueKnopf(QStringLiteral("menueDXCC")), Qt::LeftButton);
        ASSERT_TRUE(f2.PanelPrefix->isVisible());
        // The list's first jump after it opened is dropped.
        f2.eDXCCschnellsuche->setText(QStringLiteral("MON"));
        QTest::qWait(800);
        QTest::mouseClick(f2.btnDXCCcloseschnellsuche, Qt::LeftButton);
        // The box of the first row comes once the list rested.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return f2.InfoboxSichtbar() && !MV4ContainerFkt.animiert(); }, 20000));
        w.Statistik1Click();
        EXPECT_FALSE(f2.InfoboxSichtbar());
        // Again, with the jump still pending when the view changes.
        QTest::mouseClick(f.menueKnopf(QStringLiteral("menueDXCC")), Qt::LeftButton);
        f2.eDXCCschnellsuche->setText(QStringLiteral("JAP"));
        QTest::qWait(800);
        QTest::mouseClick(f2.btnDXCCcloseschnellsuche, Qt::LeftButton);
        w.Statistik1Click();
        QTest::qWait(1500);
        EXPECT_FALSE(f2.InfoboxSichtbar());
        EXPECT_TRUE(f2.panelstatistik->isVisible());
        escape(w);
        EXPECT_FALSE(f2.panelstatistik->isVisible());
    });
}

// Each view of the tool bar closes with Escape as with its close button: the plain map with the
// logbook's marks, no button down, the view's panel hidden, the statistics' switches back.
TEST_F(KartenfensterKaesten, EscapeClosesEveryViewAsItsCloseButtonDoes)
{
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        logEinlesen(w);
        ASSERT_TRUE(TQsoMarken::hatLog(f.projekt()));
        Tmv4containerform2& f2 = form2(f);
        TKarteallInterface& k = *f.Karte_;
        struct Fall
        {
            const char* knopf;
            QWidget* panel;
        };
        const Fall faelle[] = { { "menueDXCC", f2.PanelPrefix }, { "menueiota", f2.PanelIOTA },
            { "menuelighthouse", f2.panelLightHouse }, { "menueortewelt2", f2.panelOrteWelt },
            { "menueortedl2", f2.panelOrteDL }, { "menuecall", f2.panelcallmv6 },
            { "menueprefix", f2.panelPrefmv6 }, { "menuelocator", f2.panelLocatorMv6 },
            { "menueStatistik", f2.panelstatistik } };
        const auto unten = [&] {
            QStringList l;
            for (QToolButton* b : f.menueKnoepfe)
                if (b && b->isChecked())
                    l << b->objectName();
            return l;
        };
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(fall.knopf);
            QToolButton* knopf = f.menueKnopf(QString::fromLatin1(fall.knopf));
            ASSERT_NE(knopf, nullptr);
            QTest::mouseClick(knopf, Qt::LeftButton);
            ASSERT_TRUE(fall.panel->isVisible());
            const int vorher = f.zeichnungen;
            escape(w);
            EXPECT_FALSE(fall.panel->isVisible());
            EXPECT_TRUE(unten().isEmpty());
            EXPECT_FALSE(f.panellisten->isVisible());
            EXPECT_FALSE(f.panelSchaltermv6->isVisible());
            EXPECT_TRUE(ToSetups.getKarten()->PrefixInteraktiv());
            EXPECT_FALSE(k.prefixNurGemalt);
            // The plain map of the reset view is drawn, with the logbook's marks.
            EXPECT_GT(f.zeichnungen, vorher);
            EXPECT_TRUE(k.zeichneQSOs);
            EXPECT_FALSE(k.czeichneLocStat || k.zeichneDXCCs);
            ASSERT_TRUE(warteBisKarteRuht(f));
        }
    });
}

// Statistics and then the QSL cards from the menu; the cards' window closes with Escape: the map
// is back with the logbook's marks, no button stays down, and the statistics' switches are back.
TEST_F(KartenfensterKaesten, AfterTheQslCardsTheMapIsThePlainMapAgain)
{
    auto& modul = DKModulQSLBibliothekenFkt();
    int gezeigt = 0;
    modul.TestAnzeige = [&](TQSLKarten& karten) {
        ++gezeigt;
        karten.show();
        QTest::keyClick(&karten, Qt::Key_Escape);
        EXPECT_FALSE(karten.isVisible());
    };
    const auto zurueck = qScopeGuard([&] { modul.TestAnzeige = nullptr; });
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        logEinlesen(w);
        TKarteallInterface& k = *f.Karte_;
        w.Statistik1Click();
        // The statistics paint the prefixes for their time; the user's setting stays.
        EXPECT_TRUE(k.prefixNurGemalt);
        EXPECT_TRUE(ToSetups.getKarten()->PrefixInteraktiv());
        EXPECT_TRUE(f.panelSchaltermv6->isVisible());
        w.QSLKarten1Click();
        EXPECT_EQ(gezeigt, 1);
        for (QToolButton* b : f.menueKnoepfe)
            EXPECT_FALSE(b && b->isChecked()) << b->objectName().toStdString();
        EXPECT_TRUE(k.zeichneQSOs);
        EXPECT_FALSE(k.czeichneLocStat || k.zeichneDXCCs);
        EXPECT_TRUE(ToSetups.getKarten()->PrefixInteraktiv());
        EXPECT_FALSE(k.prefixNurGemalt);
        EXPECT_FALSE(f.panelSchaltermv6->isVisible());
        EXPECT_TRUE(warteBisKarteRuht(f));
    });
}

} // namespace
