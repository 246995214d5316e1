// The window-split diagram laid out from its layout text, its tile captions, hover colours and
// clicks; opening a group by its button's ID with the drawing lock; element positions.
#include "SeitenpanelTestForm.h"

#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "base/ToSetupLayout.h"
#include "base/ToSetups.h"
#include "ui/ToLayout.h"
#include "ui/ToLayoutBasis.h"
#include "ui/TpzPaintPanel.h"
#include "ui/sidepanel/TFensteraufteilungPanel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {
struct Diagramm
{
    explicit Diagramm(const QString& zustand)
    {
        f.deklaration = [this, zustand](TRechtsCtrlBasis& r) {
            r.AddQSOFensteraufteilung([this](QObject* s) { geklickt.push_back(s); }, 0, zustand, &bild, {});
            id = r.GetLastID();
        };
        f.Bauen();
        panel = Finde<TFensteraufteilungPanel>(*f.rc, id);
        if (panel) {
            // An inner panel of 200 x 100 inside the frame's margin of 4.
            panel->resize(208, 108);
            f.rc->FensteraufteilungPanelOnResize(panel);
        }
    }

    QLabel* Kachel(int tag) const
    {
        QLabel* k = nullptr;
        for (QLabel* l : panel->Innen()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->property("tag").toInt() == tag)
                k = l;
        return k;
    }
    QLabel* Label(int tag, int n) const
    {
        return Kachel(tag)->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).at(n);
    }

    SeitenpanelTestForm f;
    QImage bild;
    int id = -1;
    TFensteraufteilungPanel* panel = nullptr;
    std::vector<QObject*> geklickt;
};
} // namespace

TEST(SeitenpanelAufteilung, TilesFollowTheLayoutText)
{
    const struct
    {
        const char* text;
        std::map<int, QRect> lage;
        std::set<int> verborgen;
        std::map<int, QString> caption;
    } faelle[] = {
        { "T%(50) p12(Karte) p+u",
            { { -11, { 0, 0, 150, 50 } }, { -12, { 150, 0, 50, 50 } }, { -21, { 0, 50, 150, 50 } },
                { -22, { 150, 50, 50, 50 } } },
            { -13, -23, -24 }, { { -12, "Karte" }, { -22, "auswählen" } } },
        { "T%(50) unten p12(Karte) p+u",
            { { -11, { 0, 50, 150, 50 } }, { -12, { 150, 50, 50, 50 } }, { -21, { 0, 0, 150, 50 } },
                { -22, { 150, 0, 50, 50 } } },
            { -13, -23, -24 }, { { -12, "Karte" }, { -22, "auswählen" } } },
        // Stacked list windows: a column of half the width, each a third of the band high.
        { "T%(40) vertikal p22(A) p23(B) p24(C)",
            { { -11, { 0, 0, 200, 40 } }, { -21, { 0, 40, 100, 60 } }, { -22, { 100, 40, 100, 20 } },
                { -23, { 100, 60, 100, 20 } }, { -24, { 100, 80, 100, 20 } } },
            { -12, -13 }, { { -22, "A" }, { -23, "B" }, { -24, "C" } } },
        // Both main-band places taken: no placeholder.
        { "T%(50) p12(X) p13(Y) p+o",
            { { -11, { 0, 0, 100, 50 } }, { -12, { 100, 0, 50, 50 } }, { -13, { 150, 0, 50, 50 } },
                { -21, { 0, 50, 200, 50 } } },
            { -22, -23, -24 }, { { -12, "X" }, { -13, "Y" } } },
        // One placeholder per band, in the first free place.
        { "T%(50) p+o p+u p22(Z)",
            { { -11, { 0, 0, 150, 50 } }, { -12, { 150, 0, 50, 50 } }, { -21, { 0, 50, 100, 50 } },
                { -22, { 100, 50, 50, 50 } }, { -23, { 150, 50, 50, 50 } } },
            { -13, -24 }, { { -12, "auswählen" }, { -22, "Z" }, { -23, "auswählen" } } },
        // No number after the percent mark: a main band of height 0.
        { "p22(L)", { { -21, { 0, 0, 150, 100 } }, { -22, { 150, 0, 50, 100 } } }, { -12, -13, -23, -24 },
            { { -22, "L" } } },
        // A caption missing from the text is empty.
        { "T%(50) p12", { { -12, { 150, 0, 50, 50 } } }, { -13 }, { { -12, "" } } },
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.text);
        Diagramm d(QString::fromUtf8(c.text));
        ASSERT_NE(d.panel, nullptr);
        EXPECT_EQ(d.panel->Innen()->size(), QSize(200, 100));
        EXPECT_EQ(d.Kachel(-21)->text(), QStringLiteral("QSO-Liste"));
        for (const auto& [tag, r] : c.lage) {
            EXPECT_EQ(d.Kachel(tag)->geometry(), r) << tag;
            EXPECT_FALSE(d.Kachel(tag)->isHidden()) << tag;
        }
        for (int tag : c.verborgen)
            EXPECT_TRUE(d.Kachel(tag)->isHidden()) << tag;
        for (const auto& [tag, t] : c.caption) {
            EXPECT_EQ(d.Label(tag, 1)->text(), t) << tag;
            EXPECT_EQ(d.Label(tag, 2)->text(), QStringLiteral("▼")) << tag;
        }
    }
}

TEST(SeitenpanelAufteilung, ExtraWindowCaptionBreaksExceptOnAStackedTile)
{
    Diagramm d(QStringLiteral("T%(50) p13(QSO-Zusatzfenster) vertikal p22(QSO-Zusatzfenster) p23(Log)"));
    EXPECT_EQ(d.Label(-13, 1)->text(), QStringLiteral("QSO-\nZusatzfenster"));
    EXPECT_EQ(d.Label(-22, 1)->text(), QStringLiteral("QSO-Zusatzfenster"));
    EXPECT_FALSE(d.Label(-22, 1)->wordWrap());
    EXPECT_TRUE(d.Label(-22, 1)->property("gestapelt").toBool());
    EXPECT_FALSE(d.Label(-13, 1)->property("gestapelt").toBool());
    // Horizontal style: the caption stands above the choice mark.
    EXPECT_LT(d.Label(-13, 1)->geometry().bottom(), d.Label(-13, 2)->geometry().top());
    // Stacked style: the choice mark stands right of the caption.
    EXPECT_LT(d.Label(-22, 1)->geometry().right(), d.Label(-22, 2)->geometry().left());
}

TEST(SeitenpanelAufteilung, ANewLayoutTextLaysTheDiagramOutAgain)
{
    Diagramm d(QStringLiteral("T%(50) p+u"));
    EXPECT_TRUE(d.Kachel(-13)->isHidden());
    d.f.rc->ChangeCaption(d.id, QStringLiteral("T%(30) p13(Neu)"));
    EXPECT_EQ(d.f.rc->arr[size_t(d.id)].Zusatz, QStringLiteral("T%(30) p13(Neu)"));
    EXPECT_FALSE(d.Kachel(-13)->isHidden());
    EXPECT_EQ(d.Kachel(-13)->geometry(), QRect(150, 0, 50, 30));
    EXPECT_EQ(d.Label(-13, 1)->text(), QStringLiteral("Neu"));
    EXPECT_TRUE(d.Kachel(-22)->isHidden());

    // While the panel is reduced nothing is laid out.
    d.f.rc->MinLayout = true;
    d.f.rc->ChangeCaption(d.id, QStringLiteral("T%(30) p12(Alt)"));
    EXPECT_FALSE(d.Kachel(-13)->isHidden());
}

TEST(SeitenpanelAufteilung, TileLabelsHoverAndRouteClicksToTheElement)
{
    Diagramm d(QStringLiteral("T%(50) p12(Karte)"));
    QLabel* schliessen = d.Label(-12, 0);
    QLabel* caption = d.Label(-12, 1);
    QLabel* wahl = d.Label(-12, 2);
    const auto farbe = [](QWidget* w) { return TColor(w->property("schriftfarbe").toUInt()); };
    EXPECT_EQ(schliessen->property("tag").toInt(), d.id + 1);

    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(schliessen, &enter);
    EXPECT_EQ(farbe(schliessen), TColors::clRed);
    QApplication::sendEvent(schliessen, &leave);
    EXPECT_EQ(farbe(schliessen), TColors::clBlack); // contrast to the light grey tile
    QApplication::sendEvent(caption, &enter);
    EXPECT_EQ(farbe(wahl), TColors::RGB(50, 208, 3));
    QApplication::sendEvent(caption, &leave);
    EXPECT_EQ(farbe(wahl), TColors::clBlack);

    QTest::mouseClick(caption, Qt::LeftButton, {}, caption->rect().center());
    ASSERT_EQ(d.geklickt.size(), 1u);
    EXPECT_EQ(d.geklickt[0], caption);
}

namespace {
struct GruppenForm
{
    GruppenForm()
    {
        f.deklaration = [this](TRechtsCtrlBasis& r) {
            r.AddStdEdit("Oben", &s, {}, false, false, Mitte);
            oben = r.GetLastID();
            r.AddStdGruppe("Gruppe A", "A", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {});
            a = r.GetLastID();
            r.AddStdEdit("In A", &s, {}, false, false, Mitte);
            inA = r.GetLastID();
            r.AddStdGruppe("Gruppe B", "B", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {});
            b = r.GetLastID();
            r.AddStdEdit("In B", &s, {}, false, false, Mitte);
            inB = r.GetLastID();
            r.AddStdEndGruppe();
            r.AddStdEndGruppe();
        };
        f.Bauen();
    }
    QString Kopf() const { return f.rc->Form_PanelRechtsEinstellungenHeader_L->text(); }

    SeitenpanelTestForm f;
    QString s = QStringLiteral("x");
    int oben = 0, a = 0, inA = 0, b = 0, inB = 0;
};

bool Enthaelt(const QStringList& l, const QString& s)
{
    for (const QString& z : l)
        if (z.contains(s))
            return true;
    return false;
}
} // namespace

TEST(SeitenpanelAufteilung, NightSchemesDarkenTheTilesAndFrameTheDiagramInTheEditColour)
{
    const ToSetupLayout alt = *ToSetups.getLayout();
    struct Fall
    {
        enumFarbschema schema;
        TColor kachel12, kachel24, schrift;
    };
    const Fall faelle[] = {
        { eFarbschemaStd, 0x02FAFAFA, 0x02AAAAAA, TColors::clBlack },
        { eFarbschemaNachtDK5, TColors::RGB(125, 125, 125), TColors::RGB(85, 85, 85), TColors::clWhite },
        { eFarbschemaNachtDK7, TColors::RGB(125, 125, 125), TColors::RGB(85, 85, 85), TColors::clWhite },
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(int(c.schema));
        ToSetupLayout l = alt;
        l.setFarbschemaIntern(c.schema);
        ToSetups.setLayout(l);
        Diagramm d(QStringLiteral("T%(50) p12(Karte) p24(Log)"));
        ASSERT_NE(d.panel, nullptr);
        EXPECT_EQ(TColor(d.Kachel(-12)->property("farbe").toUInt()), c.kachel12);
        EXPECT_EQ(TColor(d.Kachel(-24)->property("farbe").toUInt()), c.kachel24);
        // The close mark goes back to the colour that stands out on its tile.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(d.Label(-12, 0), &leave);
        EXPECT_EQ(TColor(d.Label(-12, 0)->property("schriftfarbe").toUInt()), c.schrift);
        auto* rahmen = qobject_cast<TpzPaintPanel*>(d.panel->Innen()->parentWidget());
        ASSERT_NE(rahmen, nullptr);
        const bool nacht = c.schema != eFarbschemaStd;
        EXPECT_EQ(rahmen->Color(),
            nacht ? pzLayout().ColorSwitch_gc(
                TColors::clBlack, QStringLiteral("Edit"), QStringLiteral("Hintergrund"))
                  : TColors::clBlack);
        ToSetups.setLayout(alt);
        SeitenpanelTestForm::Aufraeumen();
    }
}

TEST(SeitenpanelAufteilung, OpeningAGroupByItsButtonBuildsWhatIsMissing)
{
    GruppenForm g;
    TRechtsCtrlBasis& r = *g.f.rc;
    RecordingTraceMonitor spur;
    BaseHooks::ScopedTraceMonitor scope(&spur);

    // Group B's button sits on group A's page, which is not built yet.
    EXPECT_EQ(Finde<QLineEdit>(r, g.inB), nullptr);
    r.OeffneGruppeManuell(g.b);
    EXPECT_NE(Finde<QLineEdit>(r, g.inB), nullptr);
    EXPECT_EQ(g.Kopf(), QStringLiteral("B"));
    EXPECT_TRUE(Enthaelt(spur.lines, QStringLiteral("RechtsCtrl OeffneGruppeManuell in")));
    EXPECT_TRUE(Enthaelt(spur.lines, QStringLiteral("Lockwindow RechtsCtrl OeffneGruppeManuell")));
    EXPECT_TRUE(Enthaelt(spur.lines, QStringLiteral("unLockwindow RechtsCtrl OeffneGruppeManuell")));
    EXPECT_FALSE(r.panelrechtslocked);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    r.OeffneGruppeManuell(g.a);
    EXPECT_EQ(g.Kopf(), QStringLiteral("A"));
}

TEST(SeitenpanelAufteilung, OnlyTheCallThatTookTheLockReleasesItAlsoWhenNothingOpens)
{
    GruppenForm g;
    TRechtsCtrlBasis& r = *g.f.rc;
    RecordingTraceMonitor spur;
    BaseHooks::ScopedTraceMonitor scope(&spur);

    // An ID without a group: the panel is laid out, nothing opens, the lock is given back.
    const QString vorher = g.Kopf();
    r.OeffneGruppeManuell(g.oben);
    EXPECT_EQ(g.Kopf(), vorher);
    EXPECT_FALSE(r.panelrechtslocked);
    EXPECT_TRUE(Enthaelt(spur.lines, QStringLiteral("unLockwindow RechtsCtrl OeffneGruppeManuell")));
    EXPECT_TRUE(r.Form_SplitViewRechtsInner == nullptr || r.Form_SplitViewRechtsInner->updatesEnabled());

    // A lock held by a caller stays with it.
    spur.lines.clear();
    r.panelrechtslocked = true;
    r.OeffneGruppeManuell(g.a);
    EXPECT_EQ(g.Kopf(), QStringLiteral("A"));
    EXPECT_TRUE(r.panelrechtslocked);
    EXPECT_FALSE(Enthaelt(spur.lines, QStringLiteral("Lockwindow")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    r.panelrechtslocked = false;
}

TEST(SeitenpanelAufteilung, ElementPositionsInTheSettingsScrollBox)
{
    GruppenForm g;
    TRechtsCtrlBasis& r = *g.f.rc;
    QScrollBar* sb = r.Form_ScrollboxRechtsEinstellungenBox->verticalScrollBar();
    sb->setRange(0, 1000);
    sb->setValue(7);
    // Group B's controls are not built: no position, no scrolling.
    EXPECT_EQ(r.GetElementTop(g.inB), 0);
    r.ScrollElementTop(g.inB);
    EXPECT_EQ(sb->value(), 7);
    EXPECT_EQ(r.GetElementTop(12345), 0);

    // A built control: its top in the scroll box's content.
    QWidget* w = Finde<QWidget>(r, g.a);
    ASSERT_NE(w, nullptr);
    w->move(w->x(), 40);
    const int top = r.GetElementTop(g.a);
    EXPECT_EQ(top, w->mapTo(r.Form_ScrollboxRechtsEinstellungenInhalt, QPoint(0, 0)).y());
    EXPECT_GE(top, 40);
    r.ScrollElementTop(g.a);
    EXPECT_EQ(sb->value(), top);
}
