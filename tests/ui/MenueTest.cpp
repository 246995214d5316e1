// Owner-drawn menus: measuring rules, icon and caption tables, entry colours and QSL boxes, and the
// one menu style drawing real menus.
#include "base/ToSetupLayout.h"
#include "base/ToSetups.h"
#include "ui/ToBildressourcen.h"
#include "ui/ToGrafik.h"
#include "ui/ToLayout.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzMenueStil.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using Eintrag = ToLayoutBasis::TMenueEintrag;

Eintrag menueEintrag(const char* caption, bool checked = false, bool enabled = true)
{
    return Eintrag { QString::fromUtf8(caption), checked, enabled };
}

QImage menueBild(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::magenta);
    return img;
}

std::string menueHex(QRgb c)
{
    return QString::asprintf("%06X", c & 0xFFFFFF).toStdString();
}

std::string menueHex(TColor c)
{
    return menueHex(TColors::toQColor(c).rgb());
}

// Colours of the layout record kept for one test.
class MenueFarben
{
public:
    MenueFarben()
        : m_alt(ToUiAnbindung::Layout())
    {
        ToUiAnbindung::Layout().setEingCaptionPanelColor_gc(0x00C08040);
        ToUiAnbindung::Layout().setHGColorEingFenster_gc(0xF4F4F4);
        ToUiAnbindung::Layout().setFontName(QStringLiteral("Segoe UI"));
        ToUiAnbindung::Layout().setFontSize(9);
    }
    ~MenueFarben() { ToUiAnbindung::Layout() = m_alt; }

private:
    ToSetupLayout m_alt;
};

} // namespace

TEST(Menues, CaptionTables)
{
    EXPECT_EQ(ToLayoutBasis::PopupIconIndex(QStringLiteral("Suche")), 45);
    EXPECT_EQ(ToLayoutBasis::PopupIconBild(45), QStringLiteral("imgbtn15x15x45"));
    EXPECT_EQ(ToLayoutBasis::PopupIconIndex(QStringLiteral("erweiterte Suche")), 3);
    EXPECT_EQ(ToLayoutBasis::PopupIconBild(3), QString()); // image 3 of the list
    EXPECT_EQ(ToLayoutBasis::PopupIconIndex(QStringLiteral("Fenster \"Optionen\" öffnen")), 13);
    EXPECT_EQ(ToLayoutBasis::PopupIconIndex(QStringLiteral("Webbrowser 2")), 36);
    EXPECT_EQ(ToLayoutBasis::PopupIconIndex(QStringLiteral("Sonstiges")), -1);
    EXPECT_EQ(ToLayoutBasis::HauptmenueIconIndex(QStringLiteral("Beenden")), 5);
    EXPECT_EQ(ToLayoutBasis::HauptmenueIconBild(10), QStringLiteral("imgbtnhome16"));
    EXPECT_EQ(ToLayoutBasis::HauptmenueIconIndex(QStringLiteral("Beenden und zur Startseite")), 10);
    // Every named picture of the tables exists in the store.
    for (int i = 0; i <= 45; ++i)
        if (const QString b = ToLayoutBasis::PopupIconBild(i); !b.isEmpty()) {
            SCOPED_TRACE(b.toStdString());
            EXPECT_FALSE(ToBildressourcen::instance().Bild(b).isNull());
        }
    EXPECT_EQ(ToBildressourcen::instance().MenueListenBild(false, 37, true).size(), QSize(18, 15));
    EXPECT_TRUE(ToBildressourcen::instance().MenueListenBild(false, 38, true).isNull());
    EXPECT_EQ(ToBildressourcen::instance().MenueListenBild(true, 9, false).size(), QSize(16, 18));
}

TEST(Menues, Measuring)
{
    MenueFarben farben;
    ToLayoutBasis& lay = pzLayout();
    const QFontMetrics fm(lay.MenueSchrift(nullptr));
    const int zeile = int(std::nearbyint(fm.height() * 1.3));
    int w = 0, h = 0;
    lay.GlobPopupMeasureItem(menueEintrag("-"), w, h, nullptr);
    EXPECT_EQ(h, 5);
    EXPECT_EQ(w, 120);
    const QString lang = QStringLiteral("Ein ziemlich langer Menüeintrag mit Text");
    lay.GlobPopupMeasureItem(Eintrag { lang }, w, h, nullptr);
    EXPECT_EQ(w, fm.horizontalAdvance(lang) + 60);
    EXPECT_EQ(h, zeile);
    lay.GlobPopupMeasureItemallg(menueEintrag("-"), w, h, nullptr);
    EXPECT_EQ(h, zeile); // no separator height in the plain popup
    EXPECT_EQ(w, fm.horizontalAdvance(QStringLiteral("-")) + 20);
    lay.GlobHauptmenueMeasureItem(menueEintrag(" - "), w, h, nullptr);
    EXPECT_EQ(h, 5);
    EXPECT_EQ(w, 150);
    lay.GlobHauptmenueMeasureItemw(menueEintrag("&Daten && Listen"), w, h, nullptr);
    EXPECT_EQ(w, fm.horizontalAdvance(QStringLiteral("Daten  Listen")) + 10);
}

TEST(Menues, IconPopupColours)
{
    MenueFarben farben;
    ToLayoutBasis& lay = pzLayout();
    const TColor hl = 0x00C08040;
    const QRect r(0, 0, 200, 22);
    struct Fall
    {
        Eintrag e;
        bool selected;
        TColor hg; // at the right edge, inside any frame
        TColor rahmen; // pixel (0, 0)
    };
    const TColor grund = grafik().GetColorProzent_gc(lay.globMenueGrundColor_gc(), 70);
    const Fall faelle[] = {
        { menueEintrag("Neu"), false, grund, grund },
        { menueEintrag("Neu"), true, grafik().GetColorProzent_gc(hl, 30),
            grafik().GetColorProzent_gc(hl, -20) },
        { menueEintrag("Neu", true), false, grafik().GetColorProzent_gc(hl, 50),
            grafik().GetColorProzent_gc(hl, 50) },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.selected);
        QImage img = menueBild(200, 22);
        QPainter p(&img);
        lay.GlobPopupDrawItem(f.e, p, r, f.selected, nullptr);
        p.end();
        EXPECT_EQ(menueHex(img.pixel(198, 11)), menueHex(f.hg));
        EXPECT_EQ(menueHex(img.pixel(0, 0)), menueHex(f.rahmen));
        // The icon column is filled only when neither selected nor checked.
        const bool spalte = !f.selected && !f.e.Checked;
        EXPECT_EQ(menueHex(img.pixel(5, 1)),
            menueHex(spalte ? grafik().GetColorProzent_gc(lay.globMenueGrundColor_gc(), 20) : f.hg));
        // The picture sits at (20, yoff): something other than the background in its box.
        bool bild = false;
        for (int y = 3; y < 20; ++y)
            for (int x = 20; x < 35; ++x)
                bild = bild || menueHex(img.pixel(x, y)) != menueHex(f.hg);
        EXPECT_TRUE(bild);
    }

    // A separator: silver line W(3) below the text rectangle's top.
    QImage img = menueBild(200, 5);
    QPainter p(&img);
    lay.GlobPopupDrawItem(menueEintrag("-"), p, QRect(0, 0, 200, 5), false, nullptr);
    p.end();
    EXPECT_EQ(menueHex(img.pixel(100, 4)), "C0C0C0");
    EXPECT_EQ(menueHex(img.pixel(42, 4)), "C0C0C0"); // from the text rectangle's left
    EXPECT_NE(menueHex(img.pixel(41, 4)), "C0C0C0");
}

TEST(Menues, QslBoxes)
{
    MenueFarben farben;
    ToSetupQSL alt = *ToSetups.getQSL();
    ToSetupQSL& q = *ToSetups.getQSL();
    q.setQSLbestaetigt(0, u'J');
    q.setQSLfarbe_gc(0, 0x0000FF); // red
    q.setQSLgesendet(1, u'S');
    q.setQSLfarbe_gc(1, 0x00FF00);
    ToLayoutBasis& lay = pzLayout();
    struct Fall
    {
        const char* caption;
        QRgb aussen; // inside the outer box
        QRgb innen; // centre
    };
    const TColor grund = grafik().GetColorProzent_gc(lay.globMenueGrundColor_gc(), 70);
    const Fall faelle[] = {
        { "QSLr = \" J \"", qRgb(255, 0, 0), qRgb(255, 0, 0) },
        { "QSLs = \" S \"", TColors::toQColor(grund).rgb(), qRgb(0, 255, 0) },
        { "QSLs = \" N \"", TColors::toQColor(grund).rgb(), qRgb(0x80, 0x80, 0x80) },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.caption);
        QImage img = menueBild(200, 22);
        QPainter p(&img);
        p.setBrush(TColors::toQColor(grund));
        lay.GlobPopupDrawItem(
            menueEintrag(f.caption, true /* no icon column */), p, QRect(0, 0, 200, 22), false, nullptr);
        p.end();
        EXPECT_EQ(menueHex(img.pixel(20, 2)), "000000"); // the outer box's corner
        EXPECT_EQ(menueHex(img.pixel(27, 9)), menueHex(f.innen));
    }
    *ToSetups.getQSL() = alt;
}

TEST(Menues, StyleDrawsProgramMenus)
{
    MenueFarben farben;
    QWidget form;
    QMenu menu(&form);
    menu.addAction(QStringLiteral("<h>Logbuch"))->setEnabled(false);
    menu.addAction(QStringLiteral("Neu"));
    menu.addAction(QStringLiteral("Ändern"));
    menu.addSeparator();
    auto* c = menu.addAction(QStringLiteral("Suche"));
    c->setCheckable(true);
    c->setChecked(true);
    menu.addAction(QStringLiteral("erweiterte Suche"));
    menu.addAction(QStringLiteral("QSLr = \" N \""));
    menu.addAction(QStringLiteral("Weitere Funktionen>"));
    QMenu* unter = menu.addMenu(QStringLiteral("Datum"));
    unter->addAction(QStringLiteral("Datum Esc"));
    TpzMenueStil::Einrichten(&menu, enumMenueArt::eMenuePopup);
    EXPECT_EQ(TpzMenueStil::Art(unter), enumMenueArt::eMenuePopup);
    EXPECT_EQ(unter->style(), TpzMenueStil::instance());

    menu.adjustSize();
    menu.setActiveAction(menu.actions().at(2));
    const QImage img = menu.grab().toImage();
    const QString aus = QDir::temp().filePath(QStringLiteral("morvath-menue.png"));
    img.save(aus);
    const QRect neu = menu.actionGeometry(menu.actions().at(1));
    int w = 0, h = 0;
    pzLayout().GlobPopupMeasureItem(menueEintrag("Neu"), w, h, nullptr);
    EXPECT_EQ(neu.height(), h);
    const QRect trenner = menu.actionGeometry(menu.actions().at(3));
    EXPECT_EQ(trenner.height(), 5);
    // The separator's silver line.
    EXPECT_EQ(menueHex(img.pixel(trenner.center().x(), trenner.top() + 4)), "C0C0C0");

    // A menu bar: bar entries and the entries below them.
    QMenuBar bar(&form);
    QMenu* datei = bar.addMenu(QStringLiteral("&Datei"));
    datei->addAction(QStringLiteral("Beenden"));
    TpzMenueStil::Einrichten(&bar, enumMenueArt::eMenueHauptw);
    EXPECT_EQ(TpzMenueStil::Art(datei), enumMenueArt::eMenueHaupt);
    datei->adjustSize();
    int hw = 0, hh = 0;
    pzLayout().GlobHauptmenueMeasureItem(menueEintrag("Beenden"), hw, hh, nullptr);
    EXPECT_EQ(datei->actionGeometry(datei->actions().at(0)).size(), QSize(datei->width() - 2, hh));

    // Menus of other widgets keep the platform style.
    QMenu fremd;
    EXPECT_EQ(TpzMenueStil::Art(&fremd), enumMenueArt::eMenueKeine);
    EXPECT_NE(fremd.style(), TpzMenueStil::instance());
}

// A bar entry that cannot be chosen (the home entry on the home page) reads grey; its enabled
// neighbour keeps the black text. Both the drawing rule and a real menu bar are checked.
TEST(Menues, DisabledBarEntriesReadGrey)
{
    MenueFarben farben;
    auto textFarben = [](const QImage& img, const QRect& r) {
        QSet<QString> s;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                s.insert(QString::fromStdString(menueHex(img.pixel(x, y))));
        return s;
    };
    for (const bool selected : { false, true }) {
        SCOPED_TRACE(selected);
        QImage img = menueBild(120, 24);
        QPainter p(&img);
        pzLayout().GlobHauptmenueDrawItemw(
            menueEintrag("Startseite", false, false), p, img.rect(), selected, nullptr);
        p.end();
        const QSet<QString> farbe = textFarben(img, img.rect());
        EXPECT_TRUE(farbe.contains("808080"));
        EXPECT_FALSE(farbe.contains("000000"));
    }

    QWidget form;
    QMenuBar bar(&form);
    QAction* start = bar.addAction(QStringLiteral("Startseite"));
    start->setEnabled(false);
    bar.addMenu(QStringLiteral("Daten"))->addAction(QStringLiteral("DXCC"));
    TpzMenueStil::Einrichten(&bar, enumMenueArt::eMenueHauptw);
    bar.adjustSize();
    bar.resize(bar.sizeHint());
    const QImage img = bar.grab().toImage();
    const QSet<QString> aus = textFarben(img, bar.actionGeometry(start));
    EXPECT_TRUE(aus.contains("808080"));
    EXPECT_FALSE(aus.contains("000000"));
    const QSet<QString> an = textFarben(img, bar.actionGeometry(bar.actions().at(1)));
    EXPECT_TRUE(an.contains("000000"));
}
