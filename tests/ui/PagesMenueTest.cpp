// Paged forms: the left page menu built from designed groups (sizes, sorting, fitting, labels),
// the frame of the page in view, hover, click and arrow keys, on a fixture options form.
#include "base/ToSetupLayout.h"
#include "ui/ToGrafik.h"
#include "ui/ToLayout.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzForm.h"
#include "ui/TpzMousePanel.h"
#include "ui/TpzPanel.h"
#include "ui/pzTag.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TpzPanel* pmPanel(QWidget* eltern, int tag, QRect r, const char* caption = "")
{
    auto* p = new TpzPanel(eltern);
    pzSetTag(p, tag);
    p->setGeometry(r);
    p->SetCaption(QString::fromUtf8(caption));
    return p;
}

// The options form's design: a menu panel with two groups (the second designed above the first),
// a page control with one page per entry.
struct PmForm
{
    TpzForm f;
    TpzMousePanel* menue = nullptr;
    QTabWidget* pages = nullptr;
    QList<QWidget*> seiten;

    explicit PmForm(int menueHoehe = 420)
    {
        f.resize(700, 500);
        menue = new TpzMousePanel(&f);
        menue->setObjectName(QStringLiteral("panelmenue"));
        pzSetTag(menue, 10008);
        menue->setGeometry(0, 40, 180, menueHoehe);
        TpzPanel* g2 = pmPanel(menue, 10006, QRect(0, 150, 170, 60));
        pmPanel(g2, 1004, QRect(10, 5, 150, 18), "web-Links");
        pmPanel(g2, 1005, QRect(10, 30, 150, 18), "Updates");
        TpzPanel* g1 = pmPanel(menue, 10006, QRect(0, 10, 170, 100));
        TpzPanel* kopf = pmPanel(g1, 10007, QRect(0, 0, 170, 20));
        auto* kl = new QLabel(QStringLiteral("Allgemein"), kopf);
        kl->move(4, 2);
        pmPanel(g1, 1003, QRect(10, 70, 150, 18), "öffnen");
        pmPanel(g1, 1001, QRect(10, 22, 150, 18), "  karte");
        pmPanel(g1, 1002, QRect(10, 46, 150, 18), "Farben");
        TpzPanel* seitenPanel = pmPanel(&f, 10009, QRect(180, 40, 520, 420));
        pages = new QTabWidget(seitenPanel);
        pages->setGeometry(0, 0, 520, 420);
        for (int t = 1001; t <= 1005; ++t) {
            auto* s = new QWidget;
            pzSetTag(s, t);
            TpzPanel* titel = pmPanel(s, 10013, QRect(0, 0, 500, 40));
            TpzPanel* cap = pmPanel(titel, 10001, QRect(0, 0, 500, 40));
            auto* l = new QLabel(QStringLiteral("Seite %1").arg(t), cap);
            pzSetTag(l, 10003);
            pmPanel(s, 10002, QRect(0, 50, 500, 300));
            pages->addTab(s, QString::number(t));
            seiten << s;
        }
    }

    QLabel* label(int tag) const
    {
        for (QLabel* l : f.findChildren<QLabel*>())
            if (pzTag(l) == tag && l->parentWidget() == menue)
                return l;
        return nullptr;
    }
    TpzPanel* eintrag(int tag) const
    {
        TpzPanel* p = nullptr;
        for (TpzPanel* x : f.findChildren<TpzPanel*>())
            if (pzTag(x) == tag)
                p = x;
        return p;
    }
};

std::string pmHex(TColor c)
{
    return QString::asprintf("%06X", TColors::toQColor(c).rgb() & 0xFFFFFF).toStdString();
}

} // namespace

TEST(PagesMenue, MenuIsBuiltFromGroups)
{
    PmForm pm;
    pzLayout().FormLayoutPages(&pm.f, true, false, false);

    // Groups sorted by their top; entries 25 high, each group grown by its entries.
    struct Fall
    {
        int tag;
        const char* text;
        QRect ort; // in the menu panel
    };
    // Each entry keeps its designed gap; the second group moves down by the first one's growth.
    const Fall faelle[] = {
        { 10007, "Allgemein", QRect(4, 10, 170, 25) }, // the header's label moved to its top
        { 1001, "  Karte", QRect(10, 10 + 27, 170, 25) }, // to the group's width (179) + 1
        { 1002, "Farben", QRect(10, 10 + 57, 170, 25) },
        { 1003, "öffnen", QRect(10, 10 + 87, 170, 25) },
        { 1004, "Web-Links", QRect(10, 150 + 23 + 5, 170, 25) },
        { 1005, "Updates", QRect(10, 150 + 23 + 36, 170, 25) },
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.tag);
        QLabel* l = pm.label(c.tag);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text().toStdString(), c.text);
        EXPECT_EQ(l->textFormat(), Qt::PlainText);
        EXPECT_EQ(l->geometry(), c.ort);
        if (c.tag != 10007) {
            EXPECT_TRUE(pm.eintrag(c.tag)->isHidden());
            EXPECT_EQ(pm.eintrag(c.tag)->parentWidget(), pm.menue);
        }
    }
    // The designed group panels are hidden: the entries show as labels on the menu background.
    for (TpzPanel* g : pm.menue->findChildren<TpzPanel*>(Qt::FindDirectChildrenOnly))
        if (pzTag(g) == 10006) {
            EXPECT_TRUE(g->isHidden());
        }
    // Title containers are hidden, each page's content moved up to the menu's top.
    for (QWidget* s : pm.seiten) {
        TpzPanel* inhalt = nullptr;
        for (TpzPanel* p : s->findChildren<TpzPanel*>())
            if (pzTag(p) == 10002)
                inhalt = p;
        ASSERT_NE(inhalt, nullptr);
        EXPECT_EQ(inhalt->y(), 10 - 1); // top of the first group - its top - 1 moves it to 9
    }
    EXPECT_EQ(pm.f.height(), 530);
    EXPECT_NE(pm.f.findChild<QWidget*>(QStringLiteral("imgEckeLO")), nullptr);
}

TEST(PagesMenue, FittingStopsAtHeightOne)
{
    PmForm pm(30); // far too low for two groups
    pzLayout().FormLayoutPages(&pm.f, true, false, false);
    EXPECT_EQ(pm.eintrag(1001)->height(), 1);
    EXPECT_EQ(pm.eintrag(1004)->height(), 1);
}

TEST(PagesMenue, PageInViewHoverClickAndKeys)
{
    PmForm pm;
    pzLayout().FormLayoutPages(&pm.f, true, false, false);
    const TColor H = ToUiAnbindung::Layout().EingCaptionPanelColor_gc();
    pm.f.show();

    pm.pages->setCurrentWidget(pm.seiten.at(1)); // tag 1002
    TpzPanel* p = pm.eintrag(1002);
    EXPECT_FALSE(p->isHidden());
    EXPECT_TRUE(pm.label(1002)->isHidden());
    EXPECT_EQ(pmHex(p->Color()), pmHex(H));
    QWidget* lo = pm.f.findChild<QWidget*>(QStringLiteral("imgEckeLO"));
    QWidget* oben = pm.f.findChild<QWidget*>(QStringLiteral("shapeMenueOben"));
    ASSERT_TRUE(lo && oben);
    EXPECT_EQ(lo->parentWidget(), pm.menue);
    EXPECT_EQ(lo->geometry(), QRect(p->x() - 3, p->y(), 3, 3));
    EXPECT_EQ(oben->parentWidget(), p);
    EXPECT_EQ(oben->geometry(), QRect(0, 0, p->width() - 3 + 1, 1));

    // Hover: the label under the mouse shows the hover colour; the menu background resets it.
    QLabel* l = pm.label(1004);
    pzLayout().pagesMenueMouseMove(&pm.f, l);
    EXPECT_TRUE(l->autoFillBackground());
    EXPECT_EQ(pmHex(pzLayout().Farbe(l)), pmHex(grafik().GetColorProzent_gc(H, 30)));
    pzLayout().pagesMenueMouseMove(&pm.f, pm.menue);
    EXPECT_FALSE(l->autoFillBackground());
    EXPECT_FALSE(p->isHidden()); // the page in view keeps its colour
    EXPECT_EQ(pmHex(p->Color()), pmHex(H));

    // Mouse move and click through the events the menu gets.
    QTest::mouseMove(l, QPoint(5, 5));
    QMouseEvent bewegung(
        QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(l, &bewegung);
    EXPECT_TRUE(l->autoFillBackground());
    QTest::mouseClick(l, Qt::LeftButton);
    EXPECT_EQ(pzTag(pm.pages->currentWidget()), 1004);
    EXPECT_FALSE(pm.eintrag(1004)->isHidden());
    EXPECT_TRUE(pm.eintrag(1002)->isHidden());
    EXPECT_FALSE(pm.label(1002)->isHidden());

    // Arrow keys: down from the last page wraps to 1001 (no page 1000), up from the first to the last.
    pm.pages->setCurrentWidget(pm.seiten.last());
    pzLayout().pagesIncActivePage(&pm.f, pm.pages, 40);
    EXPECT_EQ(pzTag(pm.pages->currentWidget()), 1001);
    pzLayout().pagesIncActivePage(&pm.f, pm.pages, 38);
    EXPECT_EQ(pzTag(pm.pages->currentWidget()), 1005);
    pzLayout().pagesIncActivePage(&pm.f, pm.pages, 38);
    EXPECT_EQ(pzTag(pm.pages->currentWidget()), 1004);
    pzLayout().pagesIncActivePage(&pm.f, pm.pages, 13); // other keys do nothing
    EXPECT_EQ(pzTag(pm.pages->currentWidget()), 1004);
    QTest::keyClick(&pm.f, Qt::Key_Down);
    EXPECT_EQ(pzTag(pm.pages->currentWidget()), 1005);

    pzLayout().PagesHideMenuePunkt(&pm.f, 0); // nothing
    pzLayout().PagesHideMenuePunkt(&pm.f, 1003);
    EXPECT_TRUE(pm.label(1003)->isHidden());
    pzLayout().PagesShowMenuePunkt(&pm.f, 1003);
    EXPECT_FALSE(pm.label(1003)->isHidden());
}

TEST(PagesMenue, ViewerWithoutMenuAndWizard)
{
    // A viewer: pages without a menu panel.
    TpzForm f;
    f.resize(600, 400);
    auto* pages = new QTabWidget(&f);
    pages->setGeometry(0, 0, 600, 400);
    auto* s = new QWidget;
    pzSetTag(s, 1001);
    TpzPanel* titel = pmPanel(s, 10013, QRect(0, 5, 500, 40));
    TpzPanel* inhalt = pmPanel(s, 10002, QRect(0, 50, 500, 300));
    pages->addTab(s, QStringLiteral("a"));
    pzLayout().FormLayoutPages(&f, true, false, true);
    EXPECT_TRUE(titel->isHidden());
    EXPECT_EQ(inhalt->y(), 50 - (5 + 40));
    EXPECT_EQ(f.height(), 430);
    bool wechselbar = false;
    for (QLabel* l : f.findChildren<QLabel*>())
        wechselbar = wechselbar || l->objectName().startsWith(QLatin1String("lCaption1l"));
    EXPECT_TRUE(wechselbar);

    // A wizard keeps each page's title container as a title strip; its frame parts are hidden.
    TpzForm w;
    w.resize(600, 400);
    TpzPanel* rand = pmPanel(&w, 0, QRect(590, 0, 10, 400));
    rand->setObjectName(QStringLiteral("panelRandRechts"));
    TpzPanel* links = pmPanel(&w, 0, QRect(0, 0, 100, 400));
    links->setObjectName(QStringLiteral("panellinks"));
    TpzPanel* t2 = pmPanel(&w, 10013, QRect(100, 0, 490, 40));
    new QLabel(QStringLiteral("Schritt 1"), t2);
    pzLayout().FormLayoutPages(&w, false, false, false);
    EXPECT_TRUE(rand->isHidden());
    EXPECT_FALSE(t2->isHidden());
    EXPECT_EQ(pmHex(links->Color()),
        pmHex(grafik().GetColorProzent_gc(ToUiAnbindung::Layout().HGColorEingFenster_gc(), 25)));
    EXPECT_EQ(w.height(), 400); // no menu: the form keeps its height
}
