// The panel's services: containment, size modes and expert mode, scaling, popup menus in the area
// colours, the combo wheel and link hover, the large-info button's targets, the links menu and the
// structure dump in the trace.
#include "SeitenpanelTestForm.h"

#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "base/TScreenSS.h"
#include "base/ToSetups.h"
#include "platform/DelphiMath.h"
#include "ui/ToGrafik.h"
#include "ui/sidepanel/TGridZeilePanel.h"
#include "ui/sidepanel/TRechtsPopupStil.h"
#include "ui/sidepanel/TRechtsSchalter.h"
#include "ui/sidepanel/TRechtsSplitView.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionMenuItem>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {
struct WeitereZurueck
{
    ToSetupWeitere alt = *ToSetups.getWeitere();
    ~WeitereZurueck() { ToSetups.setWeitere(alt); }
};

struct LayoutZurueck
{
    ToSetupLayout alt = *ToSetups.getLayout();
    ~LayoutZurueck() { ToSetups.setLayout(alt); }
};

// A panel with a group, a second pair of groups of one caption, a drop-down and a link.
struct DienstPanel
{
    SeitenpanelTestForm f;
    bool b[4] {};
    int32_t wahl = 1;
    DienstPanel()
    {
        f.deklaration = [this](TRechtsCtrlBasis& r) {
            r.AddStdHeader("Einstellungen", "E");
            r.AddStdGruppe("Optionen", "O", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {}); // 1, 2
            r.AddStdCheckbox("eins", &b[0], {}, false, Mitte, 0); // 3
            r.AddStdEndGruppe(); // 4..6
            r.AddStdGruppe("Doppelt", "D", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {}); // 7, 8
            r.AddStdEndGruppe(); // 9..11
            r.AddStdGruppe("Doppelt", "D", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {}); // 12, 13
            r.AddStdEndGruppe(); // 14..16
            r.AddStdComboauswahl("Wahl", "a,b,c", &wahl, {}, Mitte); // 17
            r.AddStdInternLink(
                "mehr", [](QObject*) {}, "", Mitte); // 18
            r.AddStdComboauswahl("Unten", "a,b,c", &wahl, {}, Unten); // 19
        };
        f.Bauen();
    }
    ~DienstPanel() { SeitenpanelTestForm::Aufraeumen(); }
    TRechtsCtrlBasis& r() { return *f.rc; }
};
} // namespace

TEST(SeitenpanelDienste, ContainmentAndSectionNumbers)
{
    DienstPanel p;
    TRechtsCtrlBasis& r = p.r();
    SeitenpanelTestForm fremd;
    QLabel aussen(&p.f);
    QWidget* innen = Finde<QComboBox>(r, 17);
    ASSERT_NE(innen, nullptr);
    EXPECT_TRUE(r.EnthaeltControl(&p.f, r.Form_SplitViewRechts));
    EXPECT_TRUE(r.EnthaeltControl(&p.f, innen));
    EXPECT_FALSE(r.EnthaeltControl(&p.f, &aussen));
    EXPECT_FALSE(r.EnthaeltControl(&fremd, innen));
    EXPECT_FALSE(r.EnthaeltControl(&p.f, nullptr));
    EXPECT_FALSE(r.EnthaeltControl(nullptr, innen));

    const std::pair<int, int> wo[] = { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 4 }, { 4, 5 }, { 5, 6 }, { 6, 7 },
        { 7, 1 }, { 200, 1 }, { -1, 1 } };
    for (const auto& [w, nr] : wo)
        EXPECT_EQ(TRechtsCtrlBasis::WoNr(w), nr) << w;
}

TEST(SeitenpanelDienste, ScalingAsATable)
{
    LayoutZurueck lz;
    WeitereZurueck wz;
    SeitenpanelTestForm f;
    TRechtsCtrlBasis& r = *f.rc;
    ToSetupLayout lay = *ToSetups.getLayout();
    lay.setFontSize(9);
    ToSetups.setLayout(lay);
    const struct
    {
        int hoehe;
        uint8_t modus;
        double faktor;
    } faelle[] = { { 1000, 0, 1.0 }, { 1000, 1, 1.1 }, { 1000, 2, 1.1 }, { 1600, 0, 1.2 }, { 1600, 1, 1.2 } };
    for (const auto& c : faelle) {
        f.resize(1000, c.hoehe);
        r.istMinMax = c.modus;
        const bool hoch = f.Wert2ScreenX(1200, false, eFontFaktorHeight) < c.hoehe;
        ASSERT_EQ(hoch, c.hoehe == 1600);
        EXPECT_EQ(r.GetSkaliert(10), int(DelphiMath::Round(10 * c.faktor))) << c.hoehe << ' ' << int(c.modus);
        EXPECT_EQ(r.GetSkaliert(55), int(DelphiMath::Round(55 * c.faktor)));
        EXPECT_EQ(r.GetSchriftgroesse(1), f.Wert2ScreenX(int(DelphiMath::Round(9 * c.faktor)), true));
    }
    // A font of no size is drawn at one point at least.
    lay.setFontSize(0);
    ToSetups.setLayout(lay);
    EXPECT_GE(r.GetSchriftgroesse(1), 1);

    // The inner width before the settings section exists.
    f.resize(1000, 1000);
    r.istMinMax = 0;
    EXPECT_EQ(r.getinnerwidth(),
        int(DelphiMath::Round(std::max(f.Wert2ScreenX(400, false, eFontFaktorWidth), 250) * 0.95)));
    r.istMinMax = 1;
    EXPECT_EQ(r.getinnerwidth(),
        int(DelphiMath::Round(std::min(f.Wert2ScreenX(1000, false, eFontFaktorWidth), 750) * 0.95)));
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelDienste, SizeModeLabels)
{
    WeitereZurueck wz;
    DienstPanel p;
    TRechtsCtrlBasis& r = p.r();
    ASSERT_EQ(r.istMinMax, 0);
    // The active mode and the main-window-only mode change nothing.
    r.MinMaxClick(r.tlMinMax[0]);
    r.MinMaxClick(r.tlMinMax[3]);
    r.MinMaxClick(nullptr);
    EXPECT_EQ(r.istMinMax, 0);
    EXPECT_EQ(ToSetups.getWeitere()->Rechts_MinMax(), 0);
    EXPECT_FALSE(r.IstSichtbar());
    // Clicking the second label closes, stores and opens again in the wide mode.
    r.MinMaxClick(r.tlMinMax[1]);
    EXPECT_EQ(r.istMinMax, 1);
    EXPECT_EQ(ToSetups.getWeitere()->Rechts_MinMax(), 1);
    EXPECT_TRUE(r.IstSichtbar());
}

TEST(SeitenpanelDienste, OpeningByHandTogglesAndGivesTheCursorBack)
{
    DienstPanel p;
    TRechtsCtrlBasis& r = p.r();
    ASSERT_FALSE(r.IstSichtbar());
    r.ManuellEinAus(false);
    EXPECT_TRUE(r.IstSichtbar());
    EXPECT_FALSE(r.MinLayout);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    r.ManuellEinAus(true);
    EXPECT_FALSE(r.IstSichtbar());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(SeitenpanelDienste, ExpertModeKeepsTheOpenGroupWhenItsCaptionIsUnique)
{
    WeitereZurueck wz;
    DienstPanel p;
    TRechtsCtrlBasis& r = p.r();
    r.SetExpertenmodusIndex(4);
    r.GruppenSchalterOnClick(2);
    ASSERT_EQ(r.aktgruppencaption, QStringLiteral("Optionen"));
    const int vorher = p.f.deklariert;
    r.tcExpertenmodus->setChecked(true);
    r.CheckboxExpertenClick(r.tcExpertenmodus);
    EXPECT_TRUE(ToSetups.getWeitere()->Rechts_Expertenmodus(4));
    EXPECT_GT(p.f.deklariert, vorher); // rebuilt from the declarations
    EXPECT_EQ(r.aktgruppencaption, QStringLiteral("Optionen"));
    EXPECT_FALSE(r.erstgruppe[1]->isVisibleTo(r.SektionsContainer(2)));

    // Two groups of the caption: none is opened again.
    r.GruppenSchalterZurueckOnClick(nullptr);
    r.GruppenSchalterOnClick(8);
    ASSERT_EQ(r.aktgruppencaption, QStringLiteral("Doppelt"));
    r.tcExpertenmodus->setChecked(false);
    r.CheckboxExpertenClick(r.tcExpertenmodus);
    EXPECT_FALSE(ToSetups.getWeitere()->Rechts_Expertenmodus(4));
    EXPECT_TRUE(r.erstgruppe[1]->isVisibleTo(r.SektionsContainer(2)));
    EXPECT_FALSE(ScreenSS.hauptwinlocked);
}

namespace {
// The main window as far as the panel asks for it: the form that scales it.
class Hauptfenster : public IMainWindow
{
public:
    explicit Hauptfenster(QWidget* f)
        : form(f)
    { }
    QWidget* form;
    QWidget* skalForm() override { return form; }
    QObject* imageCollection(ImageCollection) override { return nullptr; }
    QObject* virtualImageListRechts(int) override { return nullptr; }
    QWidget* splitViewRechts() override { return nullptr; }
    std::optional<QRect> hauptmenueBounds() override { return std::nullopt; }
    std::optional<QRect> titleBarBounds() override { return std::nullopt; }
    QProgressBar* fortschritt() override { return nullptr; }
    QLabel* fortschrittLabel() override { return nullptr; }
    void postMessage(int, qintptr, qintptr) override { }
    qintptr sendMessage(int, qintptr, qintptr) override { return 0; }
    void schliesseRechtsCtrl() override { }
};
} // namespace

TEST(SeitenpanelDienste, OnTheMainWindowTheExpertToggleStopsItsDrawingWhileItRebuilds)
{
    WeitereZurueck wz;
    DienstPanel p;
    TRechtsCtrlBasis& r = p.r();
    Hauptfenster h(&p.f);
    BaseHooks::ScopedMainWindow haupt(&h);
    RecordingTraceMonitor spur;
    BaseHooks::ScopedTraceMonitor hook(&spur);
    r.SetExpertenmodusIndex(4);
    r.tcExpertenmodus->setChecked(true);
    r.CheckboxExpertenClick(r.tcExpertenmodus);
    EXPECT_EQ(
        spur.lines.filter(QStringLiteral("TScreenSS.LockHauptwin TRechtsCtrlBasis.CheckboxExpertenClick"))
            .size(),
        1);
    EXPECT_FALSE(ScreenSS.hauptwinlocked);
    EXPECT_TRUE(p.f.updatesEnabled());

    // A lock taken before stays with its holder.
    ASSERT_TRUE(ScreenSS.LockHauptWin(QStringLiteral("Test")));
    r.CheckboxExpertenClick(r.tcExpertenmodus);
    EXPECT_TRUE(ScreenSS.hauptwinlocked);
    ScreenSS.UnlockHauptwin(QStringLiteral("Test"));

    // The fourth size mode belongs to the main window.
    r.MinMaxClick(r.tlMinMax[3]);
    EXPECT_EQ(r.istMinMax, 3);
    EXPECT_EQ(ToSetups.getWeitere()->Rechts_MinMax(), 3);
}

TEST(SeitenpanelDienste, TheWheelOverADropDownScrollsInsteadOfChoosing)
{
    DienstPanel p;
    TRechtsCtrlBasis& r = p.r();
    for (int id : { 17, 19 }) { // in the scroll box, and in a section without one
        auto* cb = Finde<QComboBox>(r, id);
        ASSERT_NE(cb, nullptr);
        ASSERT_EQ(cb->count(), 3);
        cb->setCurrentIndex(1);
        for (int delta : { -120, 120 }) {
            QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(cb, &e);
            EXPECT_EQ(cb->currentIndex(), 1) << id << ' ' << delta;
        }
        bool handled = false;
        r.ComboMouseWheel(cb, -120, handled);
        EXPECT_TRUE(handled);
    }
    bool handled = false;
    r.ComboMouseWheel(nullptr, -120, handled);
    EXPECT_TRUE(handled);
}

TEST(SeitenpanelDienste, LinksUnderlineWhileTheMouseIsOverThem)
{
    DienstPanel p;
    TRechtsCtrlBasis& r = p.r();
    auto* link = Finde<QLabel>(r, 18);
    ASSERT_NE(link, nullptr);
    QEvent rein(QEvent::Enter);
    QApplication::sendEvent(link, &rein);
    EXPECT_TRUE(link->font().underline());
    QEvent raus(QEvent::Leave);
    QApplication::sendEvent(link, &raus);
    EXPECT_FALSE(link->font().underline());
}

TEST(SeitenpanelDienste, LeavingAnInfoIconHidesTheHintBox)
{
    SeitenpanelTestForm f;
    QString text;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdEdit("Name", &text, {}, false, false, Mitte); // 1
        r.SetLastAddInfo("Wird auf der Karte gezeigt.");
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    QWidget* box = r.Form_PanelInfoTextHint;
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isHidden());
    EXPECT_EQ(box->width(), 300);
    EXPECT_TRUE(r.Form_SplitViewRechtsInner->isAncestorOf(box));
    EXPECT_TRUE(r.Form_LabelInfoTextHint->text().isEmpty());
    EXPECT_TRUE(r.Form_LabelInfoTextHint->wordWrap());
    EXPECT_TRUE(box->isAncestorOf(r.Form_ShapeInfoTextHint));

    QLabel* info = nullptr;
    for (QLabel* l : Finde<TGridZeilePanel>(r, 1)->findChildren<QLabel*>())
        if (l->toolTip() == u"Wird auf der Karte gezeigt.")
            info = l;
    ASSERT_NE(info, nullptr);
    QEvent rein(QEvent::Enter);
    QEvent raus(QEvent::Leave);
    box->show();
    EXPECT_EQ(box->width(), 300);
    QApplication::sendEvent(info, &rein);
    EXPECT_FALSE(box->isHidden());
    QApplication::sendEvent(info, &raus);
    EXPECT_TRUE(box->isHidden());
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelDienste, TheLinksMenuOpensTheGroupAtItsPosition)
{
    SeitenpanelTestForm leer;
    leer.rc->LinksMenueAuswahl(0); // no middle section yet: nothing
    DienstPanel p;
    TRechtsCtrlBasis& r = p.r();
    r.LinksMenueAuswahl(-1);
    r.LinksMenueAuswahl(500);
    EXPECT_TRUE(r.aktgruppencaption.isEmpty());
    r.LinksMenueAuswahl(0);
    EXPECT_EQ(r.aktgruppencaption, QStringLiteral("Optionen"));
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelDienste, TheLargeInfoButtonOpensOnlyWebAddressesAndLocalFiles)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("info.html"));
    {
        QFile d(datei);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("<p>x</p>");
    }
    const QUrl lokal = QUrl::fromLocalFile(datei);
    const struct
    {
        QString ziel;
        QUrl ergebnis;
    } faelle[] = {
        { QStringLiteral("https://example.org/info.html"),
            QUrl(QStringLiteral("https://example.org/info.html")) },
        { QStringLiteral("http://example.org"), QUrl(QStringLiteral("http://example.org")) },
        { datei, lokal },
        { lokal.toString(), lokal },
        { QStringLiteral("  ") + datei + QStringLiteral(" "), lokal },
        // Refused, one of each kind:
        { QStringLiteral("ftp://example.org/info.html"), {} }, // another protocol
        { QStringLiteral("javascript:alert(1)"), {} }, // script
        { QStringLiteral("data:text/html,<b>x</b>"), {} }, // inline content
        { QStringLiteral("mailto:a@example.org"), {} }, // mail
        { QStringLiteral("file://server/share/info.html"), {} }, // a file on another machine
        { QStringLiteral("//server/share/info.html"), {} }, // a network path
        { QStringLiteral("\\\\server\\share\\info.html"), {} }, // a Windows share
        { QStringLiteral("info.html"), {} }, // relative to nothing known
        { dir.filePath(QStringLiteral("fehlt.html")), {} }, // a file that is not there
        { dir.path(), {} }, // a folder
        { QStringLiteral("https://"), {} }, // no host
        { QStringLiteral(""), {} },
    };
    for (const auto& c : faelle)
        EXPECT_EQ(TRechtsCtrlBasis::InfoZiel(c.ziel), c.ergebnis) << c.ziel.toStdString();

    SeitenpanelTestForm f;
    TRechtsCtrlBasis& r = *f.rc;
    std::vector<QUrl> geoeffnet;
    {
        BaseHooks::ScopedSeam<&TRechtsCtrlBasis::InfoOeffner> oeffner([&](const QUrl& u) {
            geoeffnet.push_back(u);
            return true;
        });
        for (const auto& c : faelle) {
            r.SetInfoDatei(c.ziel);
            r.ButtonRechtsInfosGrossClick();
        }
    }
    std::vector<QUrl> erwartet;
    for (const auto& c : faelle)
        if (!c.ergebnis.isEmpty())
            erwartet.push_back(c.ergebnis);
    EXPECT_EQ(geoeffnet, erwartet);
    SeitenpanelTestForm::Aufraeumen();
}

namespace {
QColor Farbe(TColor c)
{
    return TColors::toQColor(c);
}

QImage Gezeichnet(TRechtsCtrlBasis& r, const ToLayoutBasis::TMenueEintrag& e, bool selected, int hoehe = 30)
{
    QImage img(200, hoehe, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    QPainter p(&img);
    r.PopupDrawItem(e, p, img.rect(), selected, nullptr);
    return img;
}
} // namespace

TEST(SeitenpanelDienste, PopupItemsInTheAreaColours)
{
    LayoutZurueck lz;
    ToSetupLayout lay = *ToSetups.getLayout();
    const TColor A = TColors::RGB(0, 0, 200), B = TColors::RGB(200, 0, 0), grund = TColors::RGB(0, 150, 0);
    lay.setColorKarten(0, B);
    lay.setColorKarten(2, A);
    lay.setHintergrundStd_gc(grund);
    lay.setFontSize(9);
    ToSetups.setLayout(lay);
    SeitenpanelTestForm f;
    TRechtsCtrlBasis& r = *f.rc;
    r.SetFarbNr(eFarbNrKarten);

    // Normal: the pale accent, no bar.
    QImage img = Gezeichnet(r, { QStringLiteral("Eintrag"), false, true }, false);
    EXPECT_EQ(img.pixelColor(195, 15), Farbe(grafik().GetColorProzent_gc(A, 90)));
    EXPECT_EQ(img.pixelColor(3, 15), Farbe(grafik().GetColorProzent_gc(A, 90)));
    // Checked: a darker accent and the bar in the mark colour.
    img = Gezeichnet(r, { QStringLiteral("Eintrag"), true, true }, false);
    EXPECT_EQ(img.pixelColor(195, 15), Farbe(grafik().GetColorProzent_gc(A, 60)));
    EXPECT_EQ(img.pixelColor(3, 15), Farbe(B));
    EXPECT_EQ(img.pixelColor(12, 15), Farbe(grafik().GetColorProzent_gc(A, 60)));
    // Selected: the bar in the accent colour.
    img = Gezeichnet(r, { QStringLiteral("Eintrag"), true, true }, true);
    EXPECT_EQ(img.pixelColor(195, 15), Farbe(grafik().GetColorProzent_gc(A, 80)));
    EXPECT_EQ(img.pixelColor(3, 15), Farbe(A));
    // Selected but disabled: no highlight.
    img = Gezeichnet(r, { QStringLiteral("Eintrag"), false, false }, true);
    EXPECT_EQ(img.pixelColor(195, 15), Farbe(grafik().GetColorProzent_gc(A, 90)));
    // A separator: a silver line four pixels down, from 12 pixels in.
    img = Gezeichnet(r, { QStringLiteral("-"), false, true }, true, 5);
    EXPECT_EQ(img.pixelColor(100, 4), QColor(192, 192, 192));
    EXPECT_EQ(img.pixelColor(5, 4), Farbe(grafik().GetColorProzent_gc(A, 80)));
    EXPECT_EQ(img.pixelColor(3, 2), Farbe(grafik().GetColorProzent_gc(A, 80))); // no bar on a separator
    // Another area: the plain background for both colours.
    r.SetFarbNr(eFarbNrSat);
    img = Gezeichnet(r, { QStringLiteral("Eintrag"), true, true }, false);
    EXPECT_EQ(img.pixelColor(3, 15), Farbe(grund));

    // Sizes: at least 120 wide, 5 high for a separator.
    int w = 0, h = 0;
    r.PopupMeasureItem({ QStringLiteral("x"), false, true }, w, h, nullptr);
    EXPECT_EQ(w, 120);
    EXPECT_GT(h, 8);
    r.PopupMeasureItem({ QStringLiteral("-"), false, true }, w, h, nullptr);
    EXPECT_EQ(h, 5);
    r.PopupMeasureItem({ QString(60, u'W'), false, true }, w, h, nullptr);
    EXPECT_GT(w, 120);

    // A menu set up through the panel is measured by these rules.
    QMenu menu;
    QAction* a = menu.addAction(QStringLiteral("x"));
    menu.addSeparator();
    r.PopupEinrichten(&menu);
    ASSERT_NE(qobject_cast<TRechtsPopupStil*>(menu.style()), nullptr);
    QStyleOptionMenuItem opt;
    opt.initFrom(&menu);
    opt.text = a->text();
    opt.menuItemType = QStyleOptionMenuItem::Normal;
    const QSize s = menu.style()->sizeFromContents(QStyle::CT_MenuItem, &opt, QSize(), &menu);
    EXPECT_EQ(s.width(), f.Wert2ScreenX(120));
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelDienste, TheStructureDumpWritesOneTraceLinePerControl)
{
    RecordingTraceMonitor spur;
    BaseHooks::ScopedTraceMonitor hook(&spur);
    DienstPanel p;
    TRechtsCtrlBasis& r = p.r();
    const int letztes = int(r.arr.size()) - 1;

    QWidget leer;
    spur.lines.clear();
    r.Struktur(&leer);
    EXPECT_EQ(spur.lines, QStringList { QStringLiteral("TRechtsCtrlBasis.Struktur ") });

    QWidget wurzel;
    auto* lb = new QLabel(QStringLiteral("Hallo"), &wurzel);
    lb->setObjectName(QStringLiteral("gruss"));
    lb->setProperty("tag", letztes + 1);
    lb->setGeometry(1, 2, 30, 40);
    auto* innen = new QWidget(&wurzel);
    innen->setObjectName(QStringLiteral("innen"));
    innen->hide();
    auto* knopf = new QPushButton(QStringLiteral("Los"), innen);
    knopf->setObjectName(QStringLiteral("los"));
    auto* tiefer = new QWidget(innen);
    new QWidget(tiefer);
    // Attribute words by element, for the last element too.
    r.arr[size_t(letztes)].Feldattribut = eRechtsCtrlAnmerkung;
    spur.lines.clear();
    r.Struktur(&wurzel);
    ASSERT_EQ(spur.lines.size(), 6);
    EXPECT_EQ(spur.lines[0], QStringLiteral("TRechtsCtrlBasis.Struktur "));
    EXPECT_TRUE(spur.lines[1].startsWith(
        QStringLiteral(".0 Anmerkung QLabel gruss %1 v+ Bounds:1.2.30.40 N \"Hallo\" ").arg(letztes + 1)))
        << spur.lines[1].toStdString();
    EXPECT_TRUE(spur.lines[1].endsWith(QStringLiteral(" {%1 %2} \"gruss\" ")
                                           .arg(int(r.arr[size_t(letztes)].Feldtyp))
                                           .arg(int(eRechtsCtrlAnmerkung))))
        << spur.lines[1].toStdString();
    EXPECT_TRUE(spur.lines[2].startsWith(QStringLiteral(".1 QWidget innen 0 v- ")))
        << spur.lines[2].toStdString();
    EXPECT_TRUE(spur.lines[3].startsWith(QStringLiteral(".1   .0 QPushButton los 0 v+ ")))
        << spur.lines[3].toStdString();
    EXPECT_TRUE(spur.lines[3].contains(QStringLiteral(" \"Los\" "))) << spur.lines[3].toStdString();
    EXPECT_TRUE(spur.lines[4].startsWith(QStringLiteral(".1   .1 QWidget"))) << spur.lines[4].toStdString();
    EXPECT_TRUE(spur.lines[5].startsWith(QStringLiteral(".1   .1   .0 QWidget")))
        << spur.lines[5].toStdString();

    // The panel's own tree dumps without a fault, its controls by their field names.
    spur.lines.clear();
    r.Struktur(r.Form_SplitViewRechts);
    EXPECT_GT(spur.lines.size(), 20);
    EXPECT_TRUE(spur.lines.filter(QStringLiteral("\"Form_SplitViewRechtsInner\"")).size() == 1);
}
