// The tool dialogs open at a size where every caption fits its control: the privacy dialog in
// both modes, the locator calculator in each notation and the logbook choice.
#include "common/CaptionsPassen.h"
#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "logbook/ProjektTestOrdner.h"
#include "stats/tools/TDatenschutzForm.h"
#include "stats/tools/TLogbuchAuswahlListeCtrl.h"
#include "stats/tools/TLogbuchAuswahlListeForm.h"
#include "stats/tools/TToolsKalklocCtrl.h"
#include "stats/tools/TToolsKalklocForm.h"

#include <QComboBox>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

using Pruefung = std::function<void(QWidget&, const char* wie)>;

struct Case
{
    const char* name;
    // Builds the dialog, hands it to the check once or per state, and closes it again.
    std::function<void(const Pruefung&)> mitFenster;
};

void pruefe(QWidget& f, const char* wie)
{
    SCOPED_TRACE(wie);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_TRUE(captions_passen::allePassen(&f));
}

const Case kFaelle[] = {
    { "PrivacyDialogOnFirstStart",
        [](const Pruefung& p) {
            TDatenschutzForm f(nullptr, nullptr, true);
            p(f, "with consent");
        } },
    { "PrivacyDialogFromTheSettings",
        [](const Pruefung& p) {
            TDatenschutzForm f(nullptr, nullptr, false);
            p(f, "settings");
        } },
    { "LocatorCalculator",
        [](const Pruefung& p) {
            TToolsKalklocCtrl c;
            c.ErstelleForm();
            TToolsKalklocForm& f = *c.Form();
            for (int index : { 0, 1, 2 }) {
                f.eGradauswahl->setCurrentIndex(index);
                p(f, qPrintable(QStringLiteral("notation %1").arg(index)));
            }
        } },
    { "LogbookChoice",
        [](const Pruefung& p) {
            ProjektTestOrdner ordner;
            TLogbuchAuswahlListeCtrl c;
            c.Init(nullptr, true, {});
            TLogbuchAuswahlListeForm f(nullptr, &c, {});
            p(f, "first opened");
        } },
};

class CaptionsPassen : public ::testing::TestWithParam<Case>
{
protected:
    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService hook { &dienst };
};

} // namespace

TEST_P(CaptionsPassen, EveryCaptionFitsItsControl)
{
    GetParam().mitFenster(pruefe);
}

INSTANTIATE_TEST_SUITE_P(ToolDialogs, CaptionsPassen, ::testing::ValuesIn(kFaelle),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });
