// The look of the side panel: button highlight under the mouse, area colours, the open/close
// symbol, expert mode, the info page flag, the last declared element and the width-mode labels.
#include "SeitenpanelTestForm.h"

#include "base/ToSetups.h"
#include "ui/sidepanel/TGruppeBtnPanel.h"
#include "ui/sidepanel/TKapitelBtnPanel.h"
#include "ui/sidepanel/TRechtsSchalter.h"
#include "ui/sidepanel/TRechtsSplitView.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QPushButton* KnopfSymbol(QWidget* knopf)
{
    for (QPushButton* p : knopf->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        if (p->objectName().startsWith(QStringLiteral("pfeil_"))
            || p->objectName().startsWith(QStringLiteral("Zahnrad_")))
            return p;
    return nullptr;
}
} // namespace

TEST(SeitenpanelAussehen, ButtonsLightUpUnderTheMouseAndKeepItWhileInside)
{
    SeitenpanelTestForm f;
    bool x = false;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdGruppe("Gruppe", "G", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {}); // 1, 2
        r.AddStdEndGruppe(); // 3..5
        r.AddStdKapitel("Kapitel", true, "", eRechtsCtrlSwitch, &x, {}, Mitte, false); // 6, 7
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    auto* g = Finde<TGruppeBtnPanel>(r, 1);
    ASSERT_NE(g, nullptr);
    g->resize(200, 50);
    EXPECT_EQ(g->Muster(), ePaintPListItem);
    r.ListItemOnMouseEnter(g);
    EXPECT_EQ(g->Muster(), ePaintPListItemAktiv);
    // Still inside (the mouse went onto a child): the highlight stays when the button asks so.
    QPoint maus = g->mapToGlobal(QPoint(10, 10));
    r.Mausposition = [&] { return maus; };
    g->ListItemAktivFarbNrKeinSchalter = true;
    r.ListItemOnMouseLeave(g);
    EXPECT_EQ(g->Muster(), ePaintPListItemAktiv);
    maus = g->mapToGlobal(QPoint(500, 10));
    r.ListItemOnMouseLeave(g);
    EXPECT_EQ(g->Muster(), ePaintPListItem);
    // Not a painted panel: nothing happens.
    QLabel fremd;
    r.ListItemOnMouseEnter(&fremd);
    r.ListItemOnMouseLeave(nullptr);

    // An open chapter keeps its look when the mouse passes over its gear.
    auto* k = Finde<TKapitelBtnPanel>(r, 7);
    ASSERT_NE(k, nullptr);
    QPushButton* zahnrad = KnopfSymbol(k);
    ASSERT_NE(zahnrad, nullptr);
    r.KapitelEinAus(7);
    ASSERT_EQ(k->ListItemAktivFarbNr, eFarbNrAktiv);
    const enumPaintPanelMuster offen = k->Muster();
    const QString bild = zahnrad->objectName();
    r.ListItemOnMouseEnterNormal(zahnrad);
    EXPECT_EQ(k->Muster(), offen);
    EXPECT_EQ(zahnrad->objectName(), bild);
    // Closed again, the gear lights the chapter button up.
    r.KapitelEinAus(7);
    k->SetMuster(ePaintPListItem);
    r.ListItemOnMouseEnterNormal(zahnrad);
    EXPECT_EQ(k->Muster(), ePaintPListItemAktiv);
    EXPECT_EQ(zahnrad->objectName(), QStringLiteral("Zahnrad_mittelgrau"));

    // Entering the container past a button's edge takes the hover from its buttons; the marked
    // (open) chapter keeps its look.
    maus = QPoint(-5000, -5000);
    g->SetMuster(ePaintPListItemAktiv);
    QWidget* container = g->parentWidget()->parentWidget();
    ASSERT_NE(container, nullptr);
    QEvent rein(QEvent::Enter);
    QApplication::sendEvent(container, &rein);
    EXPECT_EQ(g->Muster(), ePaintPListItem);
    EXPECT_EQ(k->Muster(), ePaintPListItem);
    r.KapitelEinAus(7);
    ASSERT_EQ(k->ListItemAktivFarbNr, eFarbNrAktiv);
    k->SetMuster(ePaintPListItemAktiv);
    QApplication::sendEvent(container, &rein);
    EXPECT_EQ(k->Muster(), ePaintPListItemAktiv);
    r.ContainerMouseEnter(nullptr);
    r.Mausposition = nullptr;
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelAussehen, AreaColourPaintsTheVisibleSectionsBar)
{
    SeitenpanelTestForm f;
    f.deklaration = [](TRechtsCtrlBasis& r) { r.AddStdLabel("x", Mitte); };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    const ToSetupLayout* lay = ToSetups.getLayout();
    QWidget* balken = r.Form_PanelBtnRechtsBalken[0];
    ASSERT_NE(balken, nullptr);
    r.SetFarbNr(eFarbNrQSL);
    EXPECT_TRUE(balken->autoFillBackground());
    EXPECT_EQ(balken->property("farbe").toInt(), int(lay->ColorQSL(0)));
    EXPECT_FALSE(r.Form_PanelBtnRechtsBalken[1]->autoFillBackground());
    r.SetFarbNr(eFarbNrNone);
    EXPECT_EQ(balken->property("farbe").toInt(), int(lay->ColorQSL(0)));
    r.SetFarbNr(eFarbNrQSO);
    EXPECT_EQ(balken->property("farbe").toInt(), int(lay->ColorQSO(0)));
    // The help section shows: its bar takes the colour, the settings bar is clear.
    r.Form_PanelRechtsEinstellungen->hide();
    r.Form_PanelRechtsHilfe->show();
    r.SetFarbNr(eFarbNrKarten);
    EXPECT_FALSE(balken->autoFillBackground());
    EXPECT_EQ(r.Form_PanelBtnRechtsBalken[1]->property("farbe").toInt(), int(lay->ColorKarten(0)));

    // The open/close symbol: the area colour as pen at rest, white on the first map colour under the mouse.
    QPushButton* einAus = r.Form_BtnRechtsEinAus_;
    r.ImgRechtsEinAusMouseEnter();
    EXPECT_EQ(einAus->property("fuellung").toInt(), int(lay->ColorKarten(0)));
    EXPECT_EQ(einAus->property("stift").toInt(), int(TColors::clWhite));
    r.ImgRechtsEinAusMouseLeave();
    if (lay->schnellstartleiste() == 0) {
        EXPECT_EQ(einAus->property("stift").toInt(), int(lay->ColorKarten(0)));
    }
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelAussehen, MenuSymbolIsThreeBars)
{
    SeitenpanelTestForm f;
    TRechtsCtrlBasis& r = *f.rc;
    QImage bild(100, 40, QImage::Format_ARGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setPen(Qt::black);
    r.ZeichneMenueSymbol(p, 100, 40);
    p.end();
    const int y0 = (40 - f.Wert2ScreenX(13, false, eFontFaktorUndef)) / 2;
    int striche = 0;
    bool aufStrich = false;
    for (int y = 0; y < 40; ++y) {
        const bool schwarz = qGray(bild.pixel(50, y)) < 128;
        if (schwarz && !aufStrich)
            ++striche;
        aufStrich = schwarz;
    }
    EXPECT_EQ(striche, 3);
    EXPECT_LT(qGray(bild.pixel(50, y0)), 128);
    EXPECT_GT(qGray(bild.pixel(5, y0)), 128); // the bars start right of the edge
}

TEST(SeitenpanelAussehen, ExpertModeReadsOnlyTheTwentyOneAreas)
{
    SeitenpanelTestForm f;
    TRechtsCtrlBasis& r = *f.rc;
    const ToSetupWeitere alt = *ToSetups.getWeitere();
    ToSetupWeitere w = alt;
    w.setRechts_Expertenmodus(3, true);
    w.setRechts_Expertenmodus(0, true);
    ToSetups.setWeitere(w);
    struct Fall
    {
        int index;
        bool erwartet;
    };
    for (const Fall fall : { Fall { -1, false }, Fall { 3, true }, Fall { 4, false }, Fall { 21, false },
             Fall { 1000, false }, Fall { -7, false }, Fall { 0, true } }) {
        SCOPED_TRACE(fall.index);
        r.SetExpertenmodusIndex(fall.index);
        EXPECT_EQ(r.Expertenmodus(), fall.erwartet);
    }
    // The switch of an area outside the list stores nothing.
    r.SetExpertenmodusIndex(25);
    f.deklaration = [](TRechtsCtrlBasis& d) { d.AddStdLabel("x", Mitte); };
    f.Bauen();
    r.Show(false, false);
    const ToSetupWeitere vorher = *ToSetups.getWeitere();
    r.tcExpertenmodus->click();
    for (int k = 0; k < ToSetupWeitere::Rechts_Expertenmodus_Anzahl; ++k)
        EXPECT_EQ(ToSetups.getWeitere()->Rechts_Expertenmodus(k), vorher.Rechts_Expertenmodus(k));
    ToSetups.setWeitere(alt);
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelAussehen, InfoPageFlagFollowsTheAddress)
{
    SeitenpanelTestForm f;
    TRechtsCtrlBasis& r = *f.rc;
    r.SetInfoDatei(QStringLiteral("https://example.org/a"));
    EXPECT_FALSE(r.infodateiaufgerufen);
    // The same address again does not mark a page loaded that never was.
    r.SetInfoDatei(QStringLiteral("https://example.org/a"));
    EXPECT_FALSE(r.infodateiaufgerufen);
    r.infodateiaufgerufen = true;
    r.SetInfoDatei(QStringLiteral("https://example.org/a"));
    EXPECT_TRUE(r.infodateiaufgerufen);
    r.SetInfoDatei(QStringLiteral("https://example.org/b"));
    EXPECT_FALSE(r.infodateiaufgerufen);
}

TEST(SeitenpanelAussehen, LastDeclaredElementAndItsSetters)
{
    SeitenpanelTestForm f;
    TRechtsCtrlBasis& r = *f.rc;
    // An empty list and the list of only the placeholder: the setters change nothing.
    r.arr.clear();
    EXPECT_EQ(r.GetLastID(), 0);
    r.SetLastAddVisible(false);
    r.SetLastAddEnabled(false);
    r.SetLastAddInfo("i");
    r.SetLastAddImage("a", "b");
    r.LeereArr(false);
    ASSERT_EQ(r.arr.size(), 1u);
    EXPECT_EQ(r.GetLastID(), 0);
    r.SetLastAddVisible(false);
    EXPECT_TRUE(r.arr[0].Caption.isEmpty());

    QString s;
    r.AddStdGruppe("G", "g", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {}); // 1, 2
    EXPECT_EQ(r.GetLastID(), 1);
    r.AddStdKapitel("K", false, "", eRechtsCtrlFeldtypNone, nullptr, {}, Mitte, false); // 3, 4
    EXPECT_EQ(r.GetLastID(), 3);
    r.AddLogSpalteneinstellung("a,b", &s, false, {}, {}, {}); // 5, 6
    r.AddStdSchalter("Los", {}, false, Mitte); // 7
    r.arr[6] = r.arr[5]; // the button right after the double list
    r.arr[6].Feldtyp = eRechtsCtrlDoppelListBox;
    r.SetLastAddVisible(false);
    EXPECT_FALSE(r.arr[7].visible);
    EXPECT_FALSE(r.arr[6].visible);
}

TEST(SeitenpanelAussehen, WidthModeLabelSwitchesTheModeAndReopens)
{
    SeitenpanelTestForm f;
    const ToSetupWeitere alt = *ToSetups.getWeitere();
    ToSetupWeitere w = alt;
    w.setRechts_MinMax(0);
    ToSetups.setWeitere(w);
    f.deklaration = [](TRechtsCtrlBasis& d) { d.AddStdLabel("x", Mitte); };
    TRechtsCtrlBasis& r = *f.rc;
    r.BtnRechtsEinAusClick();
    ASSERT_TRUE(r.IstOffen());
    const int gespeichert = f.gespeichert;
    QTest::mouseClick(r.tlMinMax[1], Qt::LeftButton);
    EXPECT_EQ(r.MinMax(), 1);
    EXPECT_EQ(ToSetups.getWeitere()->Rechts_MinMax(), 1);
    EXPECT_EQ(f.gespeichert, gespeichert + 1); // closing stored the values
    EXPECT_TRUE(r.IstOffen());
    EXPECT_TRUE(r.tlMinMax[1]->font().underline());
    // The main window's own mode is not offered to a form.
    r.MinMaxLabelClick(3);
    EXPECT_EQ(r.MinMax(), 1);
    r.MinMaxLabelClick(7);
    EXPECT_EQ(r.MinMax(), 1);
    ToSetups.setWeitere(alt);
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelAussehen, ExtraButtonTakesTheAreaColourUnderTheMouse)
{
    SeitenpanelTestForm f;
    f.deklaration = [](TRechtsCtrlBasis& d) { d.AddStdLabel("x", Mitte); };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    const ToSetupLayout* lay = ToSetups.getLayout();
    auto* knopf = new QPushButton(QStringLiteral("Extra"), &f);
    QMenu menue;
    knopf->setMenu(&menue);
    QWidget marke;
    r.lzusatz = &marke;
    r.SetFarbNr(eFarbNrQSO);
    r.ShowZusatz(knopf);
    EXPECT_EQ(r.czusatz, knopf);
    r.BtnZusatzMouseEnter(knopf);
    EXPECT_EQ(r.Form_PanelRechtsEinAusZusatz->property("farbe").toInt(), int(lay->ColorQSO(1)));
    r.BtnZusatzMouseLeave(knopf);
    EXPECT_EQ(marke.property("farbe").toInt(), int(lay->ColorQSO(0)));
    EXPECT_NE(r.Form_PanelRechtsEinAusZusatz->property("farbe").toInt(), int(lay->ColorQSO(1)));
    // Hiding takes the popup menu off the button and keeps it.
    r.ZusatzAnzeigen(false);
    EXPECT_EQ(knopf->menu(), nullptr);
    EXPECT_EQ(r.mzusatz, &menue);
    EXPECT_TRUE(r.Form_LabelRechtsEinAusInfo->isHidden());
    // Shown again (the panel closed): the button gets its menu back.
    r.ZusatzAnzeigen(true);
    EXPECT_EQ(knopf->menu(), &menue);
    r.lzusatz = nullptr;
    r.ShowZusatz(nullptr);
    delete knopf;
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelAussehen, OrdinaryPanelsLightUpUnlessMarkedOpen)
{
    SeitenpanelTestForm f;
    f.deklaration = [](TRechtsCtrlBasis& d) {
        d.AddStdAbsatz(false, Mitte); // 1
        d.AddStdLabel("im Absatz", Mitte);
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    auto* p = Finde<TpzPaintPanel>(r, 1);
    ASSERT_NE(p, nullptr);
    p->resize(100, 40);
    r.Mausposition = [p] { return p->mapToGlobal(QPoint(300, 300)); };
    ASSERT_EQ(p->Muster(), ePaintPNone);
    r.ListItemOnMouseEnterNormal(p);
    EXPECT_EQ(p->Muster(), ePaintPListItemAktiv);
    r.ListItemOnMouseLeaveNormal(p);
    EXPECT_EQ(p->Muster(), ePaintPNone);
    // A panel marked as the open one keeps its look both ways.
    p->ListItemAktivFarbNr = eFarbNrAktiv;
    r.ListItemOnMouseEnterNormal(p);
    EXPECT_EQ(p->Muster(), ePaintPNone);
    p->SetMuster(ePaintPListItemAktiv);
    r.ListItemOnMouseLeaveNormal(p);
    EXPECT_EQ(p->Muster(), ePaintPListItemAktiv);
    r.ListItemOnMouseEnterNormal(nullptr);
    r.ListItemOnMouseLeaveNormal(nullptr);
    SeitenpanelTestForm::Aufraeumen();
}
