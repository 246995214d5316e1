// Width modes, the external window of mode 2 with OK and Cancel, opening and closing, and the
// refresh that rebuilds only when the declarations changed.
#include "SeitenpanelTestForm.h"

#include "base/ToSetups.h"
#include "ui/sidepanel/TRechtsForm.h"
#include "ui/sidepanel/TRechtsSplitView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// The width mode is read from the further settings when the panel's content is first built.
struct Modus
{
    explicit Modus(uint8_t m)
    {
        ToSetupWeitere w = *ToSetups.getWeitere();
        w.setRechts_MinMax(m);
        ToSetups.setWeitere(w);
    }
    ~Modus()
    {
        ToSetupWeitere w = *ToSetups.getWeitere();
        w.setRechts_MinMax(0);
        ToSetups.setWeitere(w);
    }
};
} // namespace

TEST(SeitenpanelAnzeige, WidthModesAsATableOfFormSizes)
{
    const struct
    {
        int modus, client, breite;
    } panel[] = {
        { 0, 2000, 500 },
        { 0, 1200, 400 },
        { 0, 800, 400 },
        { 1, 2000, 750 },
        { 1, 1200, 600 },
        { 1, 1602, 600 },
    };
    for (const auto& c : panel)
        EXPECT_EQ(TRechtsCtrlBasis::PanelBreite(c.modus, c.client, 400), c.breite)
            << c.modus << " " << c.client;

    const struct
    {
        QRect owner;
        int client;
        QRect fenster;
    } extern_[] = {
        { QRect(0, 0, 1600, 1000), 1600, QRect(300, 125, 1000, 750) },
        { QRect(100, 50, 1200, 800), 1200, QRect(250, 150, 900, 600) },
        { QRect(0, 0, 1216, 800), 1200, QRect(158, 100, 900, 600) },
    };
    for (const auto& c : extern_)
        EXPECT_EQ(TRechtsCtrlBasis::ExternBounds(c.owner, c.client, 1000), c.fenster) << c.client;
}

TEST(SeitenpanelAnzeige, TheToggleOpensTheSlidingPanelAndClosingStoresTheValues)
{
    for (uint8_t modus : { uint8_t(0), uint8_t(1) }) {
        SeitenpanelTestForm f;
        QString text = QStringLiteral("alt");
        f.deklaration = [&](TRechtsCtrlBasis& r) { r.AddStdEdit("Text", &text, {}, true, false, Mitte); };
        TRechtsCtrlBasis& r = *f.rc;
        Modus m(modus);
        EXPECT_FALSE(r.IstOffen());
        r.Schliessen(true); // closed: nothing to store
        EXPECT_EQ(f.gespeichert, 0);
        r.BtnRechtsEinAusClick();
        ASSERT_TRUE(r.IstOffen());
        const int w = modus == 0 ? 400 : 600;
        EXPECT_EQ(r.Form_SplitViewRechts->OpenedWidth, w);
        EXPECT_EQ(r.Form_SplitViewRechts->geometry().right() + 1, f.width());
        EXPECT_EQ(r.Form_SplitViewRechts->width(), w);
        EXPECT_TRUE(r.Form_SplitViewRechtsInner->isVisibleTo(r.Form_SplitViewRechts));
        // The settings section is the one shown.
        EXPECT_TRUE(r.Form_PanelRechtsEinstellungen->isVisibleTo(r.Form_SplitViewRechtsInner));
        EXPECT_FALSE(r.Form_PanelRechtsHilfe->isVisibleTo(r.Form_SplitViewRechtsInner));

        Finde<QLineEdit>(r, 1)->setText(QStringLiteral("neu"));
        r.BtnRechtsEinAusClick(); // closes and stores
        EXPECT_FALSE(r.IstOffen());
        EXPECT_EQ(text, QStringLiteral("neu"));
        EXPECT_EQ(f.gespeichert, 1);
        EXPECT_TRUE(f.letztesFlag);
        SeitenpanelTestForm::Aufraeumen();
    }
}

TEST(SeitenpanelAnzeige, ModeTwoStoresOnOkAndNothingOnCancel)
{
    for (bool ok : { true, false }) {
        SeitenpanelTestForm f;
        f.move(0, 0);
        QString text = QStringLiteral("alt");
        f.deklaration = [&](TRechtsCtrlBasis& r) { r.AddStdEdit("Text", &text, {}, true, false, Mitte); };
        TRechtsCtrlBasis& r = *f.rc;
        Modus m(2);
        QRect fenster;
        // Acts once the window shows modally.
        QTimer warte;
        warte.setInterval(5);
        QObject::connect(&warte, &QTimer::timeout, &f, [&] {
            if (!r.ExternForm || !r.ExternForm->isVisible())
                return;
            warte.stop();
            fenster = r.ExternForm->geometry();
            EXPECT_TRUE(r.IstOffen());
            Finde<QLineEdit>(r, 1)->setText(QStringLiteral("neu"));
            (ok ? r.ExternForm->btnendedk4 : r.ExternForm->btnabbruchdk4)->click();
        });
        warte.start();
        r.BtnRechtsEinAusClick();
        EXPECT_EQ(fenster, TRechtsCtrlBasis::ExternBounds(f.geometry(), f.width(), 1000));
        EXPECT_FALSE(r.IstOffen());
        EXPECT_EQ(text, ok ? QStringLiteral("neu") : QStringLiteral("alt"));
        EXPECT_EQ(f.gespeichert, ok ? 1 : 0);
        SeitenpanelTestForm::Aufraeumen();
    }
}

TEST(SeitenpanelAnzeige, HintAndExtraControlOnTheToggleStrip)
{
    SeitenpanelTestForm f;
    TRechtsCtrlBasis& r = *f.rc;
    const int leer = r.Form_PanelRechtsEinAus->width();
    r.ShowHinweis(QStringLiteral("Hinweis"));
    EXPECT_FALSE(r.Form_LabelRechtsEinAusInfo->isHidden());
    EXPECT_GT(r.Form_PanelRechtsEinAus->width(), leer);
    r.ShowHinweis(QStringLiteral("ein sehr langer Hinweis, der nicht in eine Zeile von 150 Pixeln passt"));
    EXPECT_EQ(r.Form_LabelRechtsEinAusInfo->width(), 150);
    EXPECT_TRUE(r.Form_LabelRechtsEinAusInfo->wordWrap());
    r.ShowHinweis(QString());
    EXPECT_TRUE(r.Form_LabelRechtsEinAusInfo->isHidden());

    auto* knopf = new QPushButton(QStringLiteral("Extra"), &f);
    r.ShowZusatz(knopf);
    EXPECT_EQ(knopf->parentWidget(), r.Form_PanelRechtsEinAusZusatz);
    EXPECT_EQ(r.czusatz, knopf);
    r.ShowZusatz(nullptr);
    EXPECT_NE(knopf->parentWidget(), r.Form_PanelRechtsEinAusZusatz); // taken off, not freed
    EXPECT_TRUE(r.Form_PanelRechtsEinAusZusatz->isHidden());

    // Before the content exists a size change does nothing; afterwards it places the strip.
    r.Resize(1600, 1000, false);
    EXPECT_TRUE(r.Form_PanelRechtsEinAus->isHidden());
    f.Bauen();
    r.Resize(1600, 1000, false);
    EXPECT_FALSE(r.Form_PanelRechtsEinAus->isHidden());
    EXPECT_EQ(r.Form_PanelRechtsEinAus->geometry().right() + 1, 1600);
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelAnzeige, RefreshKeepsEveryWidgetForEqualDeclarationsAndRebuildsOnChange)
{
    SeitenpanelTestForm f;
    QString text = QStringLiteral("eins");
    QString caption = QStringLiteral("Text");
    QString info;
    bool sichtbar = true;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdEdit(caption, &text, {}, false, false, Mitte);
        r.SetLastAddInfo(info);
        r.AddStdLabel("fest", Oben);
        r.SetLastAddVisible(sichtbar);
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    auto sammle = [&] {
        std::vector<QWidget*> alle;
        for (int s = 1; s <= 7; ++s)
            for (QWidget* w : r.SektionsWidgets(s))
                alle.push_back(w);
        return alle;
    };
    const std::vector<QWidget*> vorher = sammle();
    ASSERT_FALSE(vorher.empty());
    QPointer<QLineEdit> edit = Finde<QLineEdit>(r, 1);
    EXPECT_EQ(edit->text(), QStringLiteral("eins"));

    // Same declarations: the controls stay and only get the current values.
    text = QStringLiteral("zwei");
    info = QStringLiteral("nur ein Info-Text"); // not a change
    f.AktualisiereRechtsCtrl();
    EXPECT_EQ(sammle(), vorher);
    EXPECT_EQ(edit->text(), QStringLiteral("zwei"));

    // A new caption rebuilds.
    caption = QStringLiteral("Neuer Text");
    f.AktualisiereRechtsCtrl();
    SeitenpanelTestForm::Aufraeumen();
    EXPECT_TRUE(edit.isNull());
    QLabel* label = nullptr;
    for (QWidget* w : r.WidgetsVon(1))
        if (auto* l = qobject_cast<QLabel*>(w))
            label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Neuer Text"));
    EXPECT_EQ(Finde<QLineEdit>(r, 1)->text(), QStringLiteral("zwei"));

    // A changed visible flag counts as a change too; a locked panel refreshes nothing.
    const std::vector<QWidget*> neu = sammle();
    sichtbar = false;
    r.gesperrt = true;
    const int deklariert = f.deklariert;
    f.AktualisiereRechtsCtrl();
    EXPECT_EQ(f.deklariert, deklariert);
    r.gesperrt = false;
    f.AktualisiereRechtsCtrl();
    EXPECT_NE(sammle(), neu);
    EXPECT_TRUE(Finde<QLabel>(r, 2)->isHidden());

    // Storing on a panel that was never opened becomes a preload: nothing is copied back.
    Finde<QLineEdit>(r, 1)->setText(QStringLiteral("getippt"));
    r.Aktualisieren(true, false, false);
    EXPECT_EQ(text, QStringLiteral("zwei"));
    EXPECT_EQ(f.gespeichert, 0);
    SeitenpanelTestForm::Aufraeumen();
}
