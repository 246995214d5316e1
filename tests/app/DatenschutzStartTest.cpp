// The map window's start question goes to the privacy dialog in consent mode: no dialog once the
// statement was accepted, and a refusal in the dialog answers no.
#include "app/THauptwinDienste.h"
#include "base/BaseHooks.h"
#include "base/ToSetups.h"
#include "stats/tools/TDatenschutzCtrl.h"
#include "stats/tools/TDatenschutzForm.h"

#include <gtest/gtest.h>

namespace {

TEST(DatenschutzStart, TheStartQuestionIsThePrivacyDialogInConsentMode)
{
    const ToSetupWeitere alt = *ToSetups.getWeitere();
    int gezeigt = 0;
    BaseHooks::ScopedSeam<&TDatenschutzCtrl::testBeimZeigen> zeigen([&](TDatenschutzForm& f) {
        ++gezeigt;
        f.reject();
    });
    ToSetupWeitere w = alt;
    w.setDatenschutzNr(TDatenschutzCtrl::ZustimmungNr);
    ToSetups.setWeitere(w);
    EXPECT_TRUE(THauptwinDienste::DatenschutzFrage()());
    EXPECT_EQ(gezeigt, 0);
    w.setDatenschutzNr(0);
    ToSetups.setWeitere(w);
    EXPECT_FALSE(THauptwinDienste::DatenschutzFrage()());
    EXPECT_EQ(gezeigt, 1);
    ToSetups.setWeitere(alt);
}

} // namespace
