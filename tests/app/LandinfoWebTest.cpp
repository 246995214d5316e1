// "Landinfo im Web" in the running program: its page, and the browser on it, fill the area the map
// had, after the click and after the window changed its size. The map window moves the page's
// panel onto a page without a layout; it kept the size it was given once (480 x 360).
#include "ProgrammLaufTest.h"
#include "app/TKartenfensterAnbindung.h"
#include "app/Tmv4containerform.h"
#include "app/container/Tmv4containerform2.h"
#include "base/BaseHooks.h"
#include "browse/TpzBrow.h"
#include "radio/TdbPrefix.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzPanel.h"
#include "web/IWebbrowPanel.h"
#include "web/TWebbrowModul.h"

#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A browser panel that shows nothing and loads nothing: what matters here is where it lies.
class StillerBrowser : public QWidget, public IWebbrowPanel
{
public:
    explicit StillerBrowser(QWidget* owner)
        : QWidget(owner)
    { }
    // The object is both the widget that gets laid out and the interface the program talks to, so
    // it hands out itself.
    QWidget* widget() override { return this; }
    void SetShowTitel(bool) override { }
    // The address is only stored: NavigateTo overwrites the same string, and getURL, navUrl and
    // SeitenUrl all read it back.
    void setURL(const QString& s) override { url = s; }
    QString getURL() const override { return url; }
    QString navUrl() const override { return url; }
    // The callback is dropped, so a finished document is never reported.
    void setBeiDokumentFertig(std::function<void()>) override { }
    // This and the calls below answer at once, inside the call, with zero, false or an empty
    // string, so a caller waiting for a result is not left hanging.
    void anzFormsI(TZahlProc fertig) override { fertig(0); }
    void FindeElementI(quint8, const QString&, TJaNeinProc fertig) override { fertig(false); }
    void SetElementTextI(quint8, const QString&, const QString&, bool, bool, TStatusProc fertig) override
    {
        fertig(0);
    }
    void ClickElementI(quint8, const QString&, bool, bool, TStatusProc fertig) override { fertig(0); }
    void deaktiviereScript(const QString&, TJaNeinProc fertig) override
    {
        // Unlike the other callbacks here, this one may be empty; calling an empty std::function
        // would throw.
        if (fertig)
            fertig(false);
    }
    void SaveAsHTML(const QString&, std::function<void(const QString&)> weiter) override
    {
        weiter(QString());
    }
    void NavigateTo(const QString& pfad) override { url = pfad; }
    QUrl SeitenUrl() const override { return QUrl(url); }
    QString url;
};

class LandinfoWeb : public ProgrammLaufTest
{
protected:
    // As a fixture member the seam is set before the test body calls lauf, so a panel made during
    // the run is a StillerBrowser.
    BaseHooks::ScopedSeam<&TWebbrowModul::PanelErsatz> browser { [](QWidget* owner) -> IWebbrowPanel* {
        return new StillerBrowser(owner);
    } };
};

TEST_F(LandinfoWeb, ThePageAndItsBrowserFillTheMapsArea)
{
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = dienste.Kartenfenster();
        ASSERT_NE(f, nullptr);
        w.resize(1280, 800);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_TRUE(warteBisKarteRuht(*f));
        Tmv4containerform2* f2 = TKartenfensterAnbindung::von(*f)->form2();
        ASSERT_NE(f2, nullptr);
        // Set before the entity is opened, so the outcome does not hang on the machine's network.
        f2->istOnline = [] { return true; };
        QTest::mouseClick(f->menueKnopf(QStringLiteral("menueDXCC")), Qt::LeftButton);
        TdbPrefix p(ePrefix, eTreiberSQLite);
        // Zero means found; p then holds the entity whose reference number places the list below.
        ASSERT_EQ(p.FindeDXCC(QStringLiteral("F"), false), 0);
        f2->BrowPrefix->SetAndUpdateBrowser(p.getWorkRefNr(), eBrowRefExakt, true);
        f2->BrowPrefixBrowDoppelKlick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->lweblandinfo->isVisible(); }, 5000));
        // Taken before the click, while the map page is still the current one.
        const QSize karte = f->panelKarteUntergrund->size();
        QTest::mouseClick(f->lweblandinfo, Qt::LeftButton);
        QWidget* seite = f->pages->findChild<QWidget*>(QStringLiteral("tablandinfo"));
        ASSERT_NE(seite, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->pages->currentWidget() == seite; }, 5000));
        QWidget* panel = f2->paneltablandinfo;
        // The geometry comparison below needs this: a panel's geometry is in its parent's
        // coordinates.
        ASSERT_EQ(panel->parentWidget(), seite);
        // The first size is the one the window already has, so it checks the state right after the
        // click; the next grows the window and the last shrinks it.
        for (const QSize groesse : { QSize(1280, 800), QSize(1600, 950), QSize(1000, 700) }) {
            SCOPED_TRACE(testing::Message() << groesse.width() << "x" << groesse.height());
            w.resize(groesse);
            QTest::qWait(50);
            EXPECT_EQ(panel->geometry(), seite->rect());
            // Half leaves room for the smaller window: with a map 1200 wide, the page must keep at
            // least 600.
            EXPECT_GE(seite->width(), karte.width() / 2) << "the page takes the map's area";
            auto* b = panel->findChild<QWidget*>(QStringLiteral("pzWebbrow1"));
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->isVisible());
            // The browser takes the page less the strip of its back button.
            EXPECT_EQ(b->width(), panel->width());
            // With a panel 600 high and a button of 30, the browser must be at least 558 high; the
            // 12 pixels allow for margins.
            EXPECT_GE(b->height(), panel->height() - f2->btnzuruecklandinfo->height() - 12);
        }
        // An optional picture at the last size, 1000 x 700; whether saving works does not affect
        // the result.
        if (qEnvironmentVariableIsSet("MORVATH_BILDER"))
            w.grab().save(qEnvironmentVariable("MORVATH_BILDER") + QStringLiteral("/landinfoweb.png"));
    });
}

} // namespace
