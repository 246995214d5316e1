// The browser panel as a control: toolbar rows by width, the property quirks, the pop-up page,
// the release lock, the protocol switch and the address box.
#include "BrowserTestHilfe.h"
#include "base/BaseHooks.h"
#include "web/TdbwebQRZcom.h"

#include "ui/TpzForm.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

namespace {

using browsertest::BrowserTestBasis;

class WebbrowPanelTest : public BrowserTestBasis
{
protected:
    void SetUp() override
    {
        BrowserTestBasis::SetUp();
        w = std::make_unique<TpzWebbrow>();
        w->resize(600, 400);
        w->show();
    }
    void TearDown() override
    {
        w.reset();
        BrowserTestBasis::TearDown();
    }
    std::unique_ptr<TpzWebbrow> w;
};

TEST_F(WebbrowPanelTest, ToolbarTakesTwoRowsWhenTheAddressBoxWouldBeNarrow)
{
    struct Case
    {
        int breite;
        bool zweiZeilen;
    };
    // One row needs 188 + 100 + 10 pixels.
    const Case cases[] = { { 600, false }, { 298, false }, { 297, true }, { 200, true }, { 700, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.breite);
        w->resize(c.breite, 400);
        QCoreApplication::processEvents();
        ASSERT_EQ(w->width(), c.breite);
        ASSERT_EQ(w->panelbuttonswebbrowser->width(), c.breite);
        EXPECT_EQ(!w->buttonzeile1->isHidden(), c.zweiZeilen);
        EXPECT_EQ(w->panelbuttonswebbrowser->height(), c.zweiZeilen ? 44 : 22);
        EXPECT_EQ(w->ewebbrowser->parentWidget(), c.zweiZeilen ? w->buttonzeile1 : w->panelewebbrowser);
        // The toolbar sits at the bottom, the body between it and the title strip.
        EXPECT_EQ(w->panelbuttonswebbrowser->geometry().bottom(), w->height() - 1);
        EXPECT_EQ(w->panelwebbrowseruntergrund->geometry().bottom() + 1, w->panelbuttonswebbrowser->y());
    }
}

TEST_F(WebbrowPanelTest, ButtonsLineUpInTheirOrder)
{
    const QList<QWidget*> reihe = { w->btnwebbrowserzurueck, w->btnwebbrowservorwaerts, w->btnwebbrowserreset,
        w->btnwebbrowserfavoriten, w->btnwebbrowsereinstellungen, w->btnwebbrowseredit };
    for (int i = 1; i < reihe.size(); ++i)
        EXPECT_EQ(reihe[i]->x(), reihe[i - 1]->geometry().right() + 1)
            << reihe[i]->objectName().toStdString();
    EXPECT_EQ(w->btnwebbrowserzurueck->x(), 0);
    EXPECT_TRUE(w->btnwebbrowserabbruch->isHidden());
    EXPECT_TRUE(w->BtnWebbrowserSchliessenUnten->isHidden());
    EXPECT_TRUE(w->btnwebbrowserextern->isHidden());
    EXPECT_FALSE(w->btnwebbrowserextern->isEnabled());
    EXPECT_EQ(w->btnwebbrowserzurueck->toolTip(), u"Zurück");
    EXPECT_EQ(w->lCaptionWebbrowser->text(), u"Webbrowser");
    EXPECT_EQ(w->WebBrowser1I_->objectName(), u"Webbrow1");
    EXPECT_EQ(w->WebBrowser2I_->objectName(), u"Webbrow2");

    // Shown at the right end, the close button narrows the address box's holder.
    w->SetShowBtnSchliessenUnten(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->BtnWebbrowserSchliessenUnten->geometry().right(), w->buttonzeile2->width() - 1);
    EXPECT_EQ(w->panelewebbrowser->width(), 600 - 188 - 22 - 8);
}

TEST_F(WebbrowPanelTest, PropertyQuirks)
{
    w->SetShowBtnAbbruch(true);
    EXPECT_FALSE(w->ShowBtnAbbruch());
    w->SetShowBtnExtern(true);
    EXPECT_FALSE(w->ShowBtnExtern());

    w->SetEnableBtnEinstellungen(false);
    EXPECT_FALSE(w->EnableBtnEinstellungen());
    w->SetShowBtnReset(true);
    EXPECT_TRUE(w->EnableBtnEinstellungen());

    w->SetShowBtnzurueck(false);
    EXPECT_FALSE(w->ShowBtnzurueck());
    w->SetEnableBtnVorwaerts(false);
    EXPECT_FALSE(w->EnableBtnVorwaerts());
    w->SetShowButtons(false);
    EXPECT_FALSE(w->ShowButtons());
    w->SetShowTitel(false);
    EXPECT_FALSE(w->ShowTitel());

    w->setURL(QStringLiteral("https://example.invalid/"));
    EXPECT_EQ(w->getURL(), u"https://example.invalid/");
    EXPECT_TRUE(w->SeitenUrl().isEmpty());
}

TEST_F(WebbrowPanelTest, NavigationTarget)
{
    struct Case
    {
        QString pfad;
        QString ziel;
    };
    const Case cases[] = {
        { QStringLiteral("www.example.org/x"), QStringLiteral("https://www.example.org/x") },
        { QStringLiteral("http://example.org/DL\u00D8ABC"), QStringLiteral("http://example.org/DL0ABC") },
        { QStringLiteral("https://example.org/a?b=c"), QStringLiteral("https://example.org/a?b=c") },
        { QStringLiteral("/tmp/seite.html"), QStringLiteral("file:///tmp/seite.html") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pfad.toStdString());
        EXPECT_EQ(TpzWebbrow::NavigationsZiel(c.pfad).toString(), c.ziel);
    }
    const BaseHooks::ScopedSeam<&TdbwebQRZcom::Domain> domain(QStringLiteral("callbuch.example"));
    w->NavigateTo(url("/x?Callbuch.Example"));
    EXPECT_TRUE(w->istqrzcom);
    EXPECT_EQ(w->navurl, url("/x?Callbuch.Example"));
    w->NavigateTo(url("/y\u00D8"));
    EXPECT_FALSE(w->istqrzcom);
    EXPECT_EQ(w->navurl, url("/y\u00D8"));
}

TEST_F(WebbrowPanelTest, OneEnterOpensTheAddressOnce)
{
    QSignalSpy vor(w.get(), &TpzWebbrow::onBeforeNavigate2);
    QSignalSpy fertig(w.get(), &TpzWebbrow::onDocumentComplete);
    w->setURL(url("/enter"));
    QTest::keyClick(w->ewebbrowser->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(fertig.wait(browsertest::kWarten));
    QTest::qWait(300);
    EXPECT_EQ(vor.size(), 1);
    EXPECT_EQ(server.anzahl("/enter"), 1);
    EXPECT_EQ(w->ewebbrowser->count(), 0);
}

TEST_F(WebbrowPanelTest, OwnerMayCancelANavigation)
{
    ASSERT_TRUE(lade(*w, url("/erste")));
    QObject::connect(w.get(), &TpzWebbrow::onBeforeNavigate2, w.get(),
        [](QObject*, const QUrl& u, bool* cancel) { *cancel = u.path() == u"/verboten"; });
    w->NavigateTo(url("/verboten"));
    QTest::qWait(500);
    EXPECT_EQ(server.anzahl("/verboten"), 0);
    EXPECT_EQ(w->SeitenUrl().path(), u"/erste");
}

TEST_F(WebbrowPanelTest, PopupShowsOnlyBackAndBackReturnsWithoutNavigating)
{
    seiten.insert("/start", "<html><body><p>start</p></body></html>");
    seiten.insert("/neu", "<html><body><p>neu</p></body></html>");
    w->SetShowBtnSchliessenUnten(true);
    ASSERT_TRUE(lade(*w, url("/start")));
    seitenSkript(*w, QStringLiteral("window.open('/neu'); 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->PopupSeiteAktiv(); }, browsertest::kWarten));
    EXPECT_FALSE(w->btnwebbrowserzurueck->isHidden());
    for (QWidget* x : { (QWidget*)w->btnwebbrowservorwaerts, (QWidget*)w->btnwebbrowserreset,
             (QWidget*)w->btnwebbrowserfavoriten, (QWidget*)w->btnwebbrowsereinstellungen,
             (QWidget*)w->btnwebbrowseredit, (QWidget*)w->BtnWebbrowserSchliessenUnten,
             (QWidget*)w->ewebbrowser })
        EXPECT_TRUE(x->isHidden()) << x->objectName().toStdString();
    EXPECT_EQ(w->aktiverBrowser(), w->WebBrowser2I_);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.anzahl("/neu") == 1; }, browsertest::kWarten));

    const int vorher = server.anzahl("/start") + server.anzahl("/neu");
    QTest::mouseClick(w->btnwebbrowserzurueck, Qt::LeftButton);
    EXPECT_FALSE(w->PopupSeiteAktiv());
    EXPECT_FALSE(w->btnwebbrowservorwaerts->isHidden());
    EXPECT_FALSE(w->BtnWebbrowserSchliessenUnten->isHidden());
    EXPECT_FALSE(w->ewebbrowser->isHidden());
    QTest::qWait(300);
    EXPECT_EQ(server.anzahl("/start") + server.anzahl("/neu"), vorher);
    EXPECT_EQ(w->SeitenUrl().path(), u"/start");
}

TEST_F(WebbrowPanelTest, SecondPopupKeepsTheMainToolbarForBack)
{
    seiten.insert("/start", "<html><body>start</body></html>");
    ASSERT_TRUE(lade(*w, url("/start")));
    seitenSkript(*w, QStringLiteral("window.open('/neu'); 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->PopupSeiteAktiv(); }, browsertest::kWarten));
    seitenSkript(*w, QStringLiteral("window.open('/neu2'); 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.anzahl("/neu2") == 1; }, browsertest::kWarten));
    QTest::mouseClick(w->btnwebbrowserzurueck, Qt::LeftButton);
    EXPECT_FALSE(w->PopupSeiteAktiv());
    EXPECT_FALSE(w->btnwebbrowserreset->isHidden());
    EXPECT_FALSE(w->ewebbrowser->isHidden());
}

TEST_F(WebbrowPanelTest, PopupThatClosesItselfReturnsToTheMainPage)
{
    seiten.insert("/start", "<html><body>start</body></html>");
    ASSERT_TRUE(lade(*w, url("/start")));
    seitenSkript(*w, QStringLiteral("window.open('/neu'); 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->PopupSeiteAktiv(); }, browsertest::kWarten));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.anzahl("/neu") == 1; }, browsertest::kWarten));
    w->WebBrowser2I_->page()->runJavaScript(QStringLiteral("window.close()"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->PopupSeiteAktiv(); }, browsertest::kWarten));
    EXPECT_FALSE(w->btnwebbrowserreset->isHidden());
}

TEST_F(WebbrowPanelTest, ReleaseLockAndItsSignal)
{
    QSignalSpy spy(w.get(), &TpzWebbrow::onFreigabeWebbrowser);
    w->FreigabeWebbrowser(false);
    EXPECT_FALSE(w->panelwebbrowseruntergrund->isEnabled());
    EXPECT_FALSE(w->btnwebbrowseredit->pznichtTransparent());
    QTest::mouseClick(w->btnwebbrowserreset, Qt::LeftButton);
    EXPECT_TRUE(w->panelwebbrowseruntergrund->isEnabled());
    w->FreigabeWebbrowser(false);
    QTest::mouseClick(w->lwebbrowseraktivieren, Qt::LeftButton);
    EXPECT_TRUE(w->panelwebbrowseruntergrund->isEnabled());
    w->FreigabeWebbrowser(false);
    w->ewebbrowser->lineEdit()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->panelwebbrowseruntergrund->isEnabled());
    ASSERT_GE(spy.size(), 4);
    EXPECT_EQ(spy.at(0).at(0).toBool(), false);
    EXPECT_EQ(spy.at(1).at(0).toBool(), true);

    QSignalSpy schliessen(w.get(), &TpzWebbrow::onBtnObenschliessenClick);
    QSignalSpy einstellungen(w.get(), &TpzWebbrow::onBtnEinstellungenClick);
    QTest::mouseClick(w->btnWebbrowserObenschliessen, Qt::LeftButton);
    QTest::mouseClick(w->btnwebbrowsereinstellungen, Qt::LeftButton);
    EXPECT_EQ(schliessen.size(), 1);
    EXPECT_EQ(einstellungen.size(), 1);
}

TEST_F(WebbrowPanelTest, ProtocolOnlyWhileTheSwitchIsOn)
{
    const QString datei = temp.path() + QLatin1Char('/') + TpzWebbrow::ProtokollDateiName();
    ASSERT_TRUE(lade(*w, url("/aus")));
    EXPECT_FALSE(QFile::exists(datei));

    WebSS.setWebProtokoll(true);
    ASSERT_TRUE(lade(*w, url("/an")));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral(" BeforeNav1 ") + url("/an")));
    EXPECT_TRUE(text.contains(QStringLiteral(" DocComplete2 ") + url("/an")));
    EXPECT_TRUE(QRegularExpression(
        QStringLiteral("^\\d\\d\\.\\d\\d \\d\\d:\\d\\d BeforeNav1 "), QRegularExpression::MultilineOption)
                    .match(text)
                    .hasMatch());
    EXPECT_EQ(f.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

TEST_F(WebbrowPanelTest, ScriptDialogsDoNotBlock)
{
    seiten.insert("/dialog",
        "<html><body><script>alert('x'); confirm('y'); prompt('z');</script><p id='o'>ok</p></body></html>");
    ASSERT_TRUE(lade(*w, url("/dialog")));
    EXPECT_EQ(seitenSkript(*w, QStringLiteral("document.getElementById('o').textContent")).toString(), u"ok");
}

TEST_F(WebbrowPanelTest, DownloadsFromTheWebCallbookAreRefused)
{
    server.handler = [](const calltest::CallAnfrage&) {
        return calltest::CallAntwort { 200, "daten",
            "Content-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=x.bin\r\n" };
    };
    // Connected after the panel: sees the request once the panel has decided.
    QList<QWebEngineDownloadRequest::DownloadState> zustaende;
    QObject::connect(QWebEngineProfile::defaultProfile(), &QWebEngineProfile::downloadRequested, w.get(),
        [&](QWebEngineDownloadRequest* d) { zustaende << d->state(); });
    w->altstatustext = QStringLiteral("https://www.QRZ.example/datei");
    w->NavigateTo(url("/x.bin"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !zustaende.isEmpty(); }, browsertest::kWarten));
    EXPECT_EQ(zustaende.first(), QWebEngineDownloadRequest::DownloadCancelled);
}

TEST_F(WebbrowPanelTest, OnAProgramFormTheButtonsGetTheirLook)
{
    TpzForm form;
    auto* p = new TpzWebbrow(&form);
    form.resize(500, 300);
    p->resize(500, 300);
    EXPECT_EQ(p->parentWidget(), &form);
    EXPECT_EQ(p->btnwebbrowserzurueck->pzKindDk5(), bkKZurueck);
    EXPECT_EQ(p->BtnWebbrowserSchliessenUnten->pzKindDk5(), bkKClose);
}

} // namespace
