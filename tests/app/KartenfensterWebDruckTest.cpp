// The map window's print button, its web-link box and its page control, in a running program with
// a second form that only counts page changes: printing only after a confirmed print dialog, the
// link box built from the web-link list, placed beside the coordinates box and opening its pages,
// and sheets that cover the page control down into the tab row.
#include "ProgrammLaufTest.h"
#include "app/Imv4containerform2.h"
#include "app/TKartenSeitenStil.h"
#include "app/Tmv4containerform.h"
#include "app/container/TMV4ContainerFkt.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "stats/TPrinterSS.h"
#include "ui/TpzPanel.h"

#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPrinter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class Form2Zaehler : public Imv4containerform2
{
public:
    explicit Form2Zaehler(int& n)
        : seitenwechsel(n)
    { }
    void PostFormCreate2(TdbProject*) override { }
    void Setaktiv2(bool) override { }
    void FormClose2() override { }
    void DoFormCloseOderHide2() override { }
    void PreFormDestroy2() override { }
    void pages2Change() override { ++seitenwechsel; }
    void pages2Changing(bool&) override { }
    void preZeichnealle2() override { }
    void postZeichnealle2() override { }
    QWidget* panel(const QString&) override { return nullptr; }

    int& seitenwechsel;
};

class KartenfensterWebDruck : public ProgrammLaufTest
{
protected:
    void SetUp() override
    {
        ProgrammLaufTest::SetUp();
        altFabrik = Tmv4containerform::Form2Fabrik();
        Tmv4containerform::Form2Fabrik()
            = [this](Tmv4containerform&) { return std::make_unique<Form2Zaehler>(seitenwechsel); };
    }
    void TearDown() override
    {
        Tmv4containerform::Form2Fabrik() = altFabrik;
        TPrinterSS::Drucker().setOutputFileName(QString());
        MV4ContainerFkt.webcall.clear();
        ProgrammLaufTest::TearDown();
    }

    static Tmv4containerform& zeige(TwjHauptWin& w, THauptwinDienste& dienste)
    {
        Tmv4containerform& f = *dienste.Kartenfenster();
        w.resize(1100, 760);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The boxes over the map hide while the map still follows a change of its size; only a
        // settled map shows them as the window left them.
        EXPECT_TRUE(warteBisKarteRuht(f));
        return f;
    }

    static bool tabSichtbar(const Tmv4containerform& f, const char* name)
    {
        QWidget* seite = f.pages->findChild<QWidget*>(QLatin1String(name));
        return seite && f.pages->isTabVisible(f.pages->indexOf(seite));
    }

    int seitenwechsel = 0;
    std::function<std::unique_ptr<Imv4containerform2>(Tmv4containerform&)> altFabrik;
    // The print dialog answers as a test sets it, never shown.
    BaseHooks::ScopedSeam<&TPrinterSS::DruckDialog> druckDialog { nullptr };
};

TEST_F(KartenfensterWebDruck, TheStatisticsPrintButtonPrintsOnlyAfterAConfirmedDialog)
{
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        EXPECT_TRUE(f.btndruckmv6->isHidden());
        f.menueStatistikClick(f.menueKnopf(QStringLiteral("menueStatistik")));
        // The small button panel at the right end of the switch bar, with the print button only.
        ASSERT_TRUE(f.btndruckmv6->isVisible());
        EXPECT_TRUE(f.btnfarbemv6->isHidden());
        EXPECT_TRUE(f.btnbeendenmv6->isHidden());
        EXPECT_EQ(f.panelSchaltermv6->geometry().right() + 1,
            f.panelUntenmv6->width() - f.paneluntenmv6rechts_->width());
        // The map settles after the statistics changed the window before its picture is compared.
        ASSERT_TRUE(warteBisKarteRuht(f));

        const QString pdf = datenDir.filePath(QStringLiteral("karte.pdf"));
        bool bestaetigt = false;
        int gefragt = 0;
        TPrinterSS::DruckDialog() = [&](QPrinter& p) {
            ++gefragt;
            p.setOutputFileName(pdf);
            return bestaetigt;
        };
        const TpzInteraktivImage* bild = f.Karte_->_GetKarteImage();
        const qint64 vorher = bild->bild().cacheKey();
        const int zeichnungen = f.zeichnungen;

        // Cancelled: nothing drawn, nothing printed.
        QTest::mouseClick(f.btndruckmv6, Qt::LeftButton);
        EXPECT_EQ(gefragt, 1);
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_EQ(bild->bild().cacheKey(), vorher);
        EXPECT_EQ(f.zeichnungen, zeichnungen);

        // Confirmed: the map is drawn afresh for the page and printed.
        bestaetigt = true;
        QTest::mouseClick(f.btndruckmv6, Qt::LeftButton);
        EXPECT_EQ(gefragt, 2);
        EXPECT_NE(bild->bild().cacheKey(), vorher);
        ASSERT_TRUE(QFile::exists(pdf));
        EXPECT_GT(QFile(pdf).size(), 1000);

        f.StatistikClose();
        EXPECT_TRUE(f.btndruckmv6->isHidden());
        EXPECT_TRUE(f.panelSchaltermv6->isHidden());
    });
}

TEST_F(KartenfensterWebDruck, TheWebLinkBoxShowsItsLinksAndEachLinkOpensItsPages)
{
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        // Without a link file the built-in links: captions by host, the templates as hints.
        const auto vorlagen = TMV4ContainerFkt::StandardVorlagen();
        for (size_t n = 0; n < 4; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(f.lweb[n]->toolTip(), vorlagen[n]);
            EXPECT_FALSE(f.lweb[n]->text().isEmpty());
        }
        EXPECT_TRUE(f.panelwebmv6->isHidden());

        // With a web call the box and "Call im Web" show, the four links wait for a search.
        MV4ContainerFkt.webcall = QStringLiteral("DL1ABC");
        f.HideAll();
        EXPECT_TRUE(f.panelwebmv6vis);
        EXPECT_TRUE(f.panelwebmv6->isVisible());
        EXPECT_TRUE(f.pweballe->isVisible());
        for (TpzPanel* p : f.pweb)
            EXPECT_TRUE(p->isHidden());

        // The box is as high as its visible links and right-aligned with the coordinates box. It
        // follows its links' layout once the layout's request comes round, after the links that
        // HideAll hid as after the links shown here.
        const auto boxFolgt = [&f] {
            return QTest::qWaitFor(
                [&f] {
                    return f.panelwebmv6->height()
                        == f.panelwebmv6inner->layout()->totalSizeHint().height() + f.s(8);
                },
                20000);
        };
        EXPECT_TRUE(boxFolgt());
        const int niedrig = f.panelwebmv6->height();
        f.pweb[0]->show();
        f.pweb[1]->show();
        EXPECT_TRUE(boxFolgt());
        // A link panel shown after a search shows its link, though there was no call at the start.
        EXPECT_TRUE(f.lweb[0]->isVisible());
        EXPECT_GT(f.panelwebmv6->height(), niedrig);
        EXPECT_EQ(f.panelwebmv6->height(), f.panelwebmv6inner->height() + f.s(8));
        EXPECT_EQ(f.panelwebmv6->geometry().right(), f.panelangabenmv6->geometry().right());
        // Reaching down to the zoom column, it moves to the column's left.
        f.panelwebmv6->move(f.panelwebmv6->x(), f.panelzoombuttonsmv6->y() - f.panelwebmv6->height());
        f.positionpanelwebmv6();
        EXPECT_EQ(f.panelwebmv6->geometry().right() + 1 + f.s(10), f.panelzoombuttonsmv6->x());

        // Each link shows and activates its pages in turn; the map tab goes.
        const struct
        {
            QLabel* link;
            const char* aktiv;
            std::vector<const char*> sichtbar;
            int wechsel;
        } faelle[] = {
            { f.lweb[1], "tabwebbrowser3", { "tabweb", "tabwebbrowser3" }, 2 },
            { f.lweballe, "tabweb", { "tabweb" }, 1 },
            { f.lweb[3], "tabwebbrowser5", { "tabweb", "tabwebbrowser5" }, 2 },
            { f.lweblandinfo, "tablandinfo", { "tablandinfo" }, 1 },
        };
        for (const auto& fall : faelle) {
            SCOPED_TRACE(fall.aktiv);
            f.HideAll();
            f.pweb[1]->show();
            f.pweb[3]->show();
            f.pweblandinfo->show();
            const int vorher = seitenwechsel;
            QTest::mouseClick(fall.link, Qt::LeftButton);
            EXPECT_EQ(f.pages->currentWidget()->objectName(), QLatin1String(fall.aktiv));
            EXPECT_EQ(seitenwechsel - vorher, fall.wechsel);
            for (const char* s : fall.sichtbar)
                EXPECT_TRUE(tabSichtbar(f, s)) << s;
            EXPECT_FALSE(tabSichtbar(f, "tabkarte"));
        }

        // Back to the map: the web tabs and the links go, the map tab returns.
        f.HideAll();
        EXPECT_EQ(f.pages->currentWidget(), f.tabkarte);
        EXPECT_TRUE(tabSichtbar(f, "tabkarte"));
        for (const char* s : { "tabweb", "tabwebbrowser3", "tablandinfo" })
            EXPECT_FALSE(tabSichtbar(f, s)) << s;
        for (TpzPanel* p : f.pweb)
            EXPECT_TRUE(p->isHidden());
        // The tabs are of the window's fixed height.
        EXPECT_EQ(f.pages->tabBar()->tabRect(f.pages->indexOf(f.tabkarte)).height(), f.s(35));
    });
}

// The same tab height without the sheet rule: the platform's own sheet rectangle.
class NurTabHoehe : public QProxyStyle
{
public:
    QSize sizeFromContents(
        ContentsType t, const QStyleOption* o, const QSize& s, const QWidget* w) const override
    {
        QSize r = QProxyStyle::sizeFromContents(t, o, s, w);
        if (t == CT_TabBarTab)
            r.setHeight(35);
        return r;
    }
};

TEST(KartenSeitenStil, TheSheetsCoverTheControlAndReachSixPixelsIntoTheTabRow)
{
    for (bool unten : { true, false }) {
        SCOPED_TRACE(unten);
        QTabWidget eigen, plattform;
        NurTabHoehe nurHoehe;
        plattform.setStyle(&nurHoehe);
        plattform.tabBar()->setStyle(&nurHoehe);
        TKartenSeitenStil::Installiere(&eigen, 35);
        for (QTabWidget* t : { &eigen, &plattform }) {
            t->setTabPosition(unten ? QTabWidget::South : QTabWidget::North);
            t->addTab(new QWidget, QStringLiteral("Karte"));
            t->setAttribute(Qt::WA_DontShowOnScreen);
            t->resize(400, 300);
            t->show();
        }
        const QRect r = eigen.widget(0)->parentWidget()->geometry();
        const QRect p = plattform.widget(0)->parentWidget()->geometry();
        EXPECT_EQ(eigen.tabBar()->tabRect(0).height(), 35);
        EXPECT_EQ(r.left(), 0);
        EXPECT_EQ(r.width(), 400);
        if (unten) {
            EXPECT_EQ(r.top(), 0);
            EXPECT_EQ(r.bottom(), p.bottom() + 6);
        } else {
            EXPECT_EQ(r.top(), p.top() - 6);
            EXPECT_EQ(r.bottom(), 299);
        }
        plattform.setStyle(nullptr);
        plattform.tabBar()->setStyle(nullptr);
    }
}

} // namespace
