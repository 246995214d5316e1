// The pixel layout of the QSL card libraries window, checked by resizing it headless: the
// header rows, the command area under the two sides and the bottom strip's buttons.
#include "photos/FotoTestUmgebung.h"
#include "photos/qsl/TQSLKarten.h"
#include "photos/qsl/TshowQSLForm.h"
#include "ui/TpzSplitter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>

namespace {

class QSLLayoutTest : public FotoTest
{
protected:
    // A shown window of the given size, its layout settled.
    static void groesse(TQSLKarten& f, int breite, int hoehe = 600)
    {
        f.resize(breite, hoehe);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    static void zeige(TQSLKarten& f)
    {
        f.StartGroesse(1920);
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        QCoreApplication::processEvents();
    }
};

TEST_F(QSLLayoutTest, OpensAtDesignSizeOnlyOnAWiderMonitor)
{
    TQSLKarten f;
    struct Fall
    {
        int monitor;
        bool maximiert;
    };
    for (const Fall& c :
        { Fall { 1920, false }, Fall { 951, false }, Fall { 950, true }, Fall { 800, true } }) {
        f.StartGroesse(c.monitor);
        EXPECT_EQ(f.windowState().testFlag(Qt::WindowMaximized), c.maximiert) << c.monitor;
        if (!c.maximiert) {
            EXPECT_EQ(f.size(), QSize(950, 560)) << c.monitor;
        }
    }
}

// The library box grows with the row up to 600 pixels; the label keeps its place.
TEST_F(QSLLayoutTest, HeaderRowsFollowTheWidth)
{
    TQSLKarten f;
    zeige(f);
    f.btnGruppenverwaltungClick();
    for (int breite : { 780, 950, 1059, 1300, 1600, 2400 }) {
        groesse(f, breite);
        SCOPED_TRACE(breite);
        ASSERT_EQ(f.width(), breite);
        EXPECT_EQ(f.PanelInhalt->width(), breite - 6);
        for (auto [zeile, label, box, seite] : { std::tuple { f.Panel4, f.lOrdner, f.eOrdner, f.panelQSL },
                 std::tuple { f.Panel10, f.lGruppe, f.eGruppe, f.panelgruppe } }) {
            const bool mitKnopf = zeile == f.Panel4;
            const int lw = label->width();
            EXPECT_EQ(zeile->width(), seite->width());
            EXPECT_EQ(zeile->height(), 49);
            EXPECT_EQ(label->pos(), QPoint(30, 17));
            EXPECT_EQ(box->x(), 30 + lw + 10);
            EXPECT_EQ(box->y(), 15);
            const int frei = zeile->width() - lw - 30 - box->x() - (mitKnopf ? f.btnordner->width() : 0) - 40;
            EXPECT_EQ(box->width(), std::clamp(frei, 0, 600)) << (mitKnopf ? "eOrdner" : "eGruppe");
        }
        EXPECT_EQ(f.btnordner->width(), 75);
        EXPECT_EQ(f.btnordner->x(), f.eOrdner->x() + f.eOrdner->width() + 5);
    }
    // At full width the box stops at 600 pixels.
    groesse(f, 2400);
    EXPECT_EQ(f.eOrdner->width(), 600);
}

// The card buttons stay under the card side and the group buttons under the group side.
TEST_F(QSLLayoutTest, CommandAreaFollowsTheSplitter)
{
    TQSLKarten f;
    zeige(f);
    groesse(f, 1059);
    ASSERT_EQ(f.PanelInhalt->width(), 1053);
    EXPECT_EQ(f.panelMitteSchalter->height(), 118);
    EXPECT_EQ(f.panelMitteSchalter->width(), 1053);
    // Group side closed: the card buttons span the whole window.
    EXPECT_EQ(f.SplitterGruppeLeft(), 1053);
    EXPECT_EQ(f.panelschalterlinks->geometry(), QRect(8, 0, 1037, 75));

    f.btnGruppenverwaltungClick();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.panelgruppe->isVisible());
    EXPECT_TRUE(f.panelschalterrechts->isVisible());
    EXPECT_EQ(f.panelgruppe->width(), 510) << "the group side opens at its design width";

    struct Fall
    {
        int karten; // width of the card side
        QRect links, rechts;
        int gruppeBox; // left of the group name box
    };
    const Fall faelle[] = {
        { 400, { 8, 0, 384, 75 }, { 408, 0, 637, 75 }, 421 },
        { 700, { 8, 0, 684, 75 }, { 708, 0, 337, 75 }, 721 },
        { 300, { 8, 0, 284, 75 }, { 308, 0, 737, 75 }, 321 },
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.karten);
        f.SplitterGruppe->setSizes({ c.karten, 1048 - c.karten });
        QCoreApplication::processEvents();
        ASSERT_EQ(f.panelQSL->width(), c.karten);
        EXPECT_EQ(f.SplitterGruppeLeft(), c.karten);
        EXPECT_EQ(f.panelschalterlinks->geometry(), c.links);
        EXPECT_EQ(f.panelschalterrechts->geometry(), c.rechts);
        f.FormResize();
        EXPECT_EQ(f.schalterGruppedk5->x(), c.gruppeBox);
    }
    // Both panels take the command area's colour.
    for (QWidget* w : { f.panelMitteSchalter, f.panelschalterlinks, f.panelschalterrechts })
        EXPECT_EQ(w->palette().color(QPalette::Window), QColor(111, 112, 114))
            << w->objectName().toStdString();
}

// Close and the group button stand at the window's right edge, whatever its width.
TEST_F(QSLLayoutTest, BottomButtonsKeepToTheRightEdge)
{
    TQSLKarten f;
    zeige(f);
    for (int breite : { 780, 1059, 1500 }) {
        groesse(f, breite);
        SCOPED_TRACE(breite);
        EXPECT_EQ(f.btnEnde->x(), breite - f.btnEnde->width() - 10);
        EXPECT_EQ(f.btnGruppenverwaltung->x(), f.btnEnde->x() - f.btnGruppenverwaltung->width() - 10);
        EXPECT_GT(f.btnGruppenverwaltung->x(), 0);
    }
    // The group button keeps its width when its caption changes.
    const int w = f.btnGruppenverwaltung->width();
    f.btnGruppenverwaltungClick();
    f.btnGruppenverwaltungClick();
    EXPECT_EQ(f.btnGruppenverwaltung->text(), QStringLiteral("Gruppeneinteilung >>"));
    EXPECT_EQ(f.btnGruppenverwaltung->width(), w);
}

// The window scales with its owner form; moved onto another form, its content is shown and
// scaled there.
TEST_F(QSLLayoutTest, ShowingAndScalingFormFollowTheContentPanel)
{
    TpzForm eigner;
    {
        TQSLKarten f(&eigner);
        EXPECT_EQ(f.GetSkalForm(), &eigner);
        EXPECT_EQ(f.GetAnzeigeForm(), &f);
    }
    TQSLKarten f;
    EXPECT_EQ(f.GetSkalForm(), &f);
    EXPECT_EQ(f.GetAnzeigeForm(), &f);
    TpzForm haupt;
    auto* seite = new QWidget(&haupt);
    f.pForm->setParent(seite);
    EXPECT_EQ(f.GetAnzeigeForm(), &haupt);
    EXPECT_EQ(f.GetSkalForm(), &haupt);
    f.pForm->setParent(&f);
    f.layout()->addWidget(f.pForm);
    EXPECT_EQ(f.GetAnzeigeForm(), &f);
}

// The viewer fits the card into the room its picture panel has, again after every resize.
TEST_F(QSLLayoutTest, ViewerFitsTheCardIntoItsPanel)
{
    TdbFoto s(eQSLFotoWj);
    s.fuerAddTitel = QStringLiteral("DL1ABC");
    ASSERT_TRUE(s.Add(jpg(QStringLiteral("quer.jpg"), 1600, 400), 0, false, false));
    ASSERT_TRUE(s.FindeMitNr(s.getMaxBildNr(), -1));
    TshowQSLForm v(nullptr, &s, nullptr, false, false, QString());
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    auto* panel = v.findChild<QWidget*>(QStringLiteral("panelImageAlt"));
    auto* bild = v.findChild<QLabel*>(QStringLiteral("ImageAlt"));
    ASSERT_TRUE(panel && bild);
    for (QSize g : { QSize(800, 640), QSize(500, 700), QSize(1200, 500) }) {
        v.resize(g);
        QCoreApplication::processEvents();
        SCOPED_TRACE(testing::Message() << g.width() << 'x' << g.height());
        const QSize soll = TdbFoto::PanelEinpassen(QSize(1600, 400), panel->size());
        EXPECT_EQ(bild->geometry(),
            QRect((panel->width() - soll.width()) / 2, (panel->height() - soll.height()) / 2, soll.width(),
                soll.height()));
        EXPECT_TRUE(bild->isVisible());
    }
}

} // namespace
