// The map window's print button, its web-link box and its page control, in a running program with
// a second form that only counts page changes: printing only after a confirmed print dialog, the
// link box built from the web-link list, placed beside the coordinates box and opening its pages,
// and sheets that cover the page control down into the tab row.
#include "ProgrammLaufTest.h"
#include "app/Imv4containerform2.h"
#include "app/TKartenSeitenStil.h"
#include "app/Tmv4containerform.h"
#include "app/container/TMV4ContainerFkt.h"
#include "base/BaseHooks.h"
#include "map/TFlagge.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "refdata/TdbDFlaggen.h"
#include "stats/TPrinterSS.h"
#include "ui/TpzPanel.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The pictures of a PDF the printer wrote: each image object's stream, decoded as the printer
// wrote it (JPEG, or 8-bit RGB behind Flate).
std::vector<QImage> pdfBilder(const QByteArray& pdf)
{
    std::vector<QImage> bilder;
    const QRegularExpression zahl(QStringLiteral("/(Width|Height)\\s+(\\d+)"));
    for (qsizetype pos = pdf.indexOf("/Subtype /Image"); pos >= 0;
         pos = pdf.indexOf("/Subtype /Image", pos + 1)) {
        const qsizetype anfang = pdf.lastIndexOf("<<", pos);
        qsizetype daten = pdf.indexOf("stream", pos);
        if (anfang < 0 || daten < 0)
            break;
        const QString dict = QString::fromLatin1(pdf.mid(anfang, daten - anfang));
        daten += 6;
        if (pdf.at(daten) == '\r')
            ++daten;
        if (pdf.at(daten) == '\n')
            ++daten;
        const qsizetype ende = pdf.indexOf("endstream", daten);
        if (ende < 0)
            break;
        const QByteArray strom = pdf.mid(daten, ende - daten);
        int w = 0, h = 0;
        for (auto it = zahl.globalMatch(dict); it.hasNext();) {
            const auto m = it.next();
            (m.captured(1) == QLatin1String("Width") ? w : h) = m.captured(2).toInt();
        }
        if (dict.contains(QLatin1String("/DCTDecode"))) {
            bilder.push_back(QImage::fromData(strom, "JPEG"));
        } else if (dict.contains(QLatin1String("/FlateDecode"))
            && !dict.contains(QLatin1String("/DeviceGray"))) {
            QByteArray laenge(4, '\0');
            const quint32 n = quint32(w) * quint32(h) * 3;
            for (int i = 0; i < 4; ++i)
                laenge[i] = char((n >> (24 - 8 * i)) & 0xFF);
            const QByteArray roh = qUncompress(laenge + strom);
            if (roh.size() == qsizetype(n)) {
                QImage b(w, h, QImage::Format_RGB888);
                for (int y = 0; y < h; ++y)
                    std::memcpy(b.scanLine(y), roh.constData() + qsizetype(y) * w * 3, size_t(w) * 3);
                bilder.push_back(b);
            }
        }
    }
    return bilder;
}

// Pixels of the flag's own colour, magenta, which neither map nor markers use, inside r.
int magenta(const QImage& bild, const QRect& r)
{
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(bild.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(bild.width() - 1, r.right()); ++x) {
            const QColor c = bild.pixelColor(x, y);
            n += c.red() > 190 && c.blue() > 190 && c.green() < 90;
        }
    return n;
}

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
    void TearDown() override
    {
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
    BaseHooks::ScopedSeam<&Tmv4containerform::Form2Fabrik> fabrik { [this](Tmv4containerform&) {
        return std::make_unique<Form2Zaehler>(seitenwechsel);
    } };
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
        BaseHooks::ScopedSeam<&TPrinterSS::DruckDialog> dialog([&](QPrinter& p) {
            ++gefragt;
            p.setOutputFileName(pdf);
            return bestaetigt;
        });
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

// The printed map shows the layers the screen shows: a user flag (a marker over the map picture)
// is on the page where it is on the screen, and with the small flags switched off it is not.
TEST_F(KartenfensterWebDruck, ThePrintedMapShowsTheSmallFlagOfTheScreen)
{
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        {
            TdbDFlaggen db(eDFlaggen, eTreiberSQLite);
            TDFlaggen satz;
            satz.setSchrift(QStringLiteral("QTH"));
            satz.setTyp(1);
            satz.setBreite(60);
            satz.setHoehe(30);
            satz.setFarbe(0xFF00FF);
            satz.setRandFarbe(0xFF00FF);
            satz.setSchriftfarbe(0);
            satz.setSchriftname(QStringLiteral("Arial"));
            satz.setSchriftgroesse(8);
            satz.setLong(15);
            satz.setLat(-45);
            satz.setDLKarte(false);
            db.setRec(satz);
            ASSERT_TRUE(db.Add());
        }
        f.menueStatistikClick(f.menueKnopf(QStringLiteral("menueStatistik")));
        ASSERT_TRUE(f.btndruckmv6->isVisible());
        if (!f.btnFlaggenDmv6_->isChecked())
            QTest::mouseClick(
                f.btnFlaggenDmv6_, Qt::LeftButton, {}, QPoint(4, f.btnFlaggenDmv6_->height() / 2));
        ASSERT_TRUE(f.btnFlaggenDmv6_->isChecked());
        ASSERT_TRUE(warteBisKarteRuht(f));

        const TpzInteraktivImage* bild = f.Karte_->_GetKarteImage();
        const auto markerRechteck = [&]() -> QRect {
            const QList<TFlagge*> marker = bild->parentWidget()->findChildren<TFlagge*>();
            if (marker.size() != 1)
                return {};
            return QRect(marker.front()->pos() - bild->pos(), marker.front()->size());
        };
        const QRect flagge = markerRechteck();
        ASSERT_FALSE(flagge.isEmpty());
        // The screen: the flag over the map, in its colour.
        const QImage schirm = bild->parentWidget()->grab(QRect(bild->pos(), bild->size())).toImage();
        const int aufSchirm = magenta(schirm, flagge);
        ASSERT_GT(aufSchirm, 200);

        int seite = 0;
        const auto drucke = [&] {
            const QString pdf = datenDir.filePath(QStringLiteral("karte%1.pdf").arg(++seite));
            BaseHooks::ScopedSeam<&TPrinterSS::DruckDialog> dialog([pdf](QPrinter& p) {
                p.setOutputFileName(pdf);
                return true;
            });
            QTest::mouseClick(f.btndruckmv6, Qt::LeftButton);
            QFile datei(pdf);
            EXPECT_TRUE(datei.open(QIODevice::ReadOnly));
            const std::vector<QImage> bilder = pdfBilder(datei.readAll());
            EXPECT_EQ(bilder.size(), 1u);
            return bilder.empty() ? QImage() : bilder.front();
        };
        const QImage gedruckt = drucke();
        ASSERT_FALSE(gedruckt.isNull());
        // The page holds the map picture as the screen shows it, the flag where it stands there.
        EXPECT_EQ(gedruckt.size(), bild->size());
        ASSERT_EQ(markerRechteck(), flagge);
        EXPECT_GE(magenta(gedruckt, flagge), aufSchirm * 8 / 10);
        EXPECT_EQ(magenta(gedruckt, QRect(QPoint(), gedruckt.size())), magenta(gedruckt, flagge));

        // Without the small flags, neither screen nor page shows it.
        QTest::mouseClick(f.btnFlaggenDmv6_, Qt::LeftButton, {}, QPoint(4, f.btnFlaggenDmv6_->height() / 2));
        ASSERT_FALSE(f.btnFlaggenDmv6_->isChecked());
        ASSERT_TRUE(warteBisKarteRuht(f));
        EXPECT_TRUE(markerRechteck().isEmpty());
        const QImage ohne = drucke();
        ASSERT_FALSE(ohne.isNull());
        EXPECT_EQ(magenta(ohne, flagge), 0);
        f.StatistikClose();
    });
}

// With "Grd" on, the border around the map holds the degree values; the page holds them too, the
// border at its size and the map at its place inside it, as the screen shows both.
TEST_F(KartenfensterWebDruck, ThePrintedMapCarriesTheDegreeValuesOfTheBorder)
{
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        f.menueStatistikClick(f.menueKnopf(QStringLiteral("menueStatistik")));
        ASSERT_TRUE(f.btndruckmv6->isVisible());
        if (!f.btnGradnetzmv6_->isChecked())
            QTest::mouseClick(
                f.btnGradnetzmv6_, Qt::LeftButton, {}, QPoint(4, f.btnGradnetzmv6_->height() / 2));
        ASSERT_TRUE(f.btnGradnetzmv6_->isChecked());
        ASSERT_TRUE(warteBisKarteRuht(f));
        const TpzInteraktivImage* bild = f.Karte_->_GetKarteImage();
        const TpzInteraktivImage* rand = f.Karte_->_GetKarteRand();
        ASSERT_NE(rand, nullptr);
        ASSERT_TRUE(rand->isVisible());
        const QRect innen(bild->pos() - rand->pos(), bild->size());
        ASSERT_GT(innen.left(), 0);
        ASSERT_GT(innen.top(), 0);
        // Label pixels in the left and top strips of a picture of the border's size: those that
        // stand out from the border's colour (the page's picture may be compressed).
        const QImage randBild = rand->bild().convertToFormat(QImage::Format_RGB32);
        const QRgb grund = randBild.pixel(0, 0);
        const auto beschriftung = [&](const QImage& b) {
            int n = 0;
            for (int y = 0; y < b.height(); ++y)
                for (int x = 0; x < b.width(); ++x) {
                    const QRgb p = b.pixel(x, y);
                    if ((x < innen.left() || y < innen.top())
                        && std::max({ std::abs(qRed(p) - qRed(grund)), std::abs(qGreen(p) - qGreen(grund)),
                               std::abs(qBlue(p) - qBlue(grund)) })
                            > 80)
                        ++n;
                }
            return n;
        };
        const int amRand = beschriftung(randBild);
        ASSERT_GT(amRand, 20);

        const QString pdf = datenDir.filePath(QStringLiteral("grad.pdf"));
        {
            BaseHooks::ScopedSeam<&TPrinterSS::DruckDialog> dialog([pdf](QPrinter& p) {
                p.setOutputFileName(pdf);
                return true;
            });
            QTest::mouseClick(f.btndruckmv6, Qt::LeftButton);
        }
        QFile datei(pdf);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        const std::vector<QImage> bilder = pdfBilder(datei.readAll());
        ASSERT_EQ(bilder.size(), 1u);
        const QImage& gedruckt = bilder.front();
        EXPECT_EQ(gedruckt.size(), rand->size());
        EXPECT_GE(beschriftung(gedruckt), amRand * 8 / 10);
        EXPECT_LE(beschriftung(gedruckt), amRand * 12 / 10);
        f.StatistikClose();
    });
}
