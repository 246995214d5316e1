// The base form's hooks reach an existing panel object; with the constant switch off no form
// creates one.
#include "SeitenpanelTestForm.h"

#include "base/BaseHooks.h"
#include "ui/sidepanel/TRechtsSplitView.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {
// A form that scales with another one and so shares its panel.
class MitSkalForm : public TpzForm
{
public:
    explicit MitSkalForm(TpzForm* h)
        : haupt(h)
    { }
    TpzForm* GetSkalForm() override { return haupt; }
    TpzForm* haupt;
};
} // namespace

TEST(SeitenpanelForm, TheFormsHooksReachAnExistingPanelButCreateNone)
{
    // The switch is off: even with a maker installed, no form gets a panel.
    TpzForm ohne;
    int gemacht = 0;
    {
        BaseHooks::ScopedSeam<&TpzForm::RechtsCtrlFabrik> fabrik([&](TpzForm* f) -> TRechtsCtrlHook* {
            ++gemacht;
            return new TRechtsCtrlInterface(f);
        });
        ohne.SetRechtsCtrlAktiv();
    }
    EXPECT_EQ(gemacht, 0);
    EXPECT_EQ(ohne.RechtsCtrl(), nullptr);
    ohne.AktualisiereRechtsCtrl(); // no panel: nothing happens
    ohne.SchliesseRechtsCtrl();

    SeitenpanelTestForm f;
    QString text = QStringLiteral("alt");
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdGruppe("Gruppe", "", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {}); // 1, 2
        r.AddStdEdit("Text", &text, {}, true, false, Mitte); // 3
        r.AddStdEndGruppe();
    };
    EXPECT_EQ(f.RechtsCtrl(), f.rc);
    MitSkalForm neben(&f);
    EXPECT_EQ(neben.RechtsCtrl(), f.rc);

    // Refresh through the form builds the closed panel; opening at a group shows its page.
    f.AktualisiereRechtsCtrl();
    EXPECT_FALSE(f.rc->IstOffen());
    f.OeffneRechts(1, 0);
    EXPECT_TRUE(f.rc->IstOffen());
    ASSERT_NE(Finde<QLineEdit>(*f.rc, 3), nullptr);
    EXPECT_EQ(Finde<QLineEdit>(*f.rc, 3)->text(), QStringLiteral("alt"));

    // A size change places strip and panel (a hidden form hears of it only when shown).
    f.show();
    f.resize(1400, 900);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.rc->Form_PanelRechtsEinAus->geometry().right() + 1, 1400);
    EXPECT_EQ(f.rc->Form_SplitViewRechts->height(), 900 - f.rc->Form_SplitViewRechts->y());

    // Closing through the form copies back and stores.
    Finde<QLineEdit>(*f.rc, 3)->setText(QStringLiteral("neu"));
    f.SchliesseRechtsCtrl();
    EXPECT_FALSE(f.rc->IstOffen());
    EXPECT_EQ(text, QStringLiteral("neu"));
    EXPECT_EQ(f.gespeichert, 1);

    // The list is never empty of its dummy, and the last ID of an empty list is 0.
    f.rc->LeereArr(false);
    EXPECT_EQ(f.rc->GetLastID(), 0);
    f.rc->arr.clear();
    EXPECT_EQ(f.rc->GetLastID(), 0);
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelForm, APanelFreedBeforeItsFormLeavesTheForm)
{
    TpzForm f;
    auto* rc = new TRechtsCtrlInterface(&f, true);
    EXPECT_EQ(f.RechtsCtrl(), rc);
    delete rc;
    EXPECT_EQ(f.RechtsCtrl(), nullptr);
}

TEST(SeitenpanelForm, ClosingOneTestFormLeavesTheOtherPanelAllowed)
{
    auto* erste = new SeitenpanelTestForm;
    SeitenpanelTestForm zweite;
    delete erste;
    SeitenpanelTestForm::Aufraeumen();
    zweite.rc->ShowHinweis(QStringLiteral("Hinweis"));
    EXPECT_FALSE(zweite.rc->Form_LabelRechtsEinAusInfo->isHidden());
    EXPECT_EQ(zweite.rc->Form_LabelRechtsEinAusInfo->text(), QStringLiteral("Hinweis"));
    // A panel made the ordinary way stays off while the switch is off, beside a direct one.
    TpzForm ohne;
    auto* aus = new TRechtsCtrlInterface(&ohne);
    EXPECT_FALSE(aus->Erlaubt());
    aus->ShowHinweis(QStringLiteral("Hinweis"));
    EXPECT_TRUE(aus->Form_LabelRechtsEinAusInfo->text().isEmpty());
    EXPECT_TRUE(zweite.rc->Erlaubt());
    delete aus;
    SeitenpanelTestForm::Aufraeumen();
}
