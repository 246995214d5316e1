// The progress window: caption, line and bar through the controller and the base layer's hook.
#include "base/BaseHooks.h"
#include "base/TFileBaseSS.h"
#include "ui/TFortschrittWinCtrl.h"
#include "ui/TFortschrittWinForm.h"
#include "ui/TKarteLadeFortschrittCtrl.h"
#include "ui/TKarteLadeFortschrittForm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Turns the text into UTF-8, so it compares with plain literals and prints readably when a check
// fails.
std::string progStr(const QString& s)
{
    return s.toStdString();
}

// Counts the paint events of the controls it watches.
class ProgMalZaehler : public QObject
{
public:
    int n = 0;
    // Returning false passes the event on, so the watched control still paints itself and counting
    // does not alter what is tested.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++n;
        return false;
    }
};

} // namespace

TEST(Fortschritt, ExecuteShowsCaptionLineAndEmptyBar)
{
    // The empty caption makes the window fall back to its own title, Fortschritt.
    TFortschrittWinCtrl ctrl(nullptr, {}, QStringLiteral("Lese Daten"), 50, false, false, false);
    // Constructing the controller creates no window; that happens in Execute.
    EXPECT_EQ(ctrl.FortschrittWinForm(), nullptr);
    EXPECT_TRUE(ctrl.Execute());
    TFortschrittWinForm* f = ctrl.FortschrittWinForm();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(progStr(f->windowTitle()), "Fortschritt");
    EXPECT_EQ(progStr(f->lfortschritt->text()), "Lese Daten");
    EXPECT_EQ(f->fortschritt->maximum(), 50);
    EXPECT_EQ(f->fortschritt->value(), 0);
    // No cancel button and no graph: the window loses the graph's height.
    EXPECT_FALSE(f->Button1->isVisibleTo(f));
    EXPECT_FALSE(f->Image1->isVisibleTo(f));
    EXPECT_EQ(f->size(), QSize(385, 193 - 73));
    EXPECT_FALSE(f->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(Fortschritt, UpdatesLinePositionAndMaximum)
{
    // The maximum starts at 0 and is raised to 80 before there is a window, which shows that the
    // controller keeps the value itself.
    TFortschrittWinCtrl ctrl(
        nullptr, QStringLiteral("Import"), QStringLiteral("Start"), 0, false, false, false);
    bool abbruch = true;
    // Before Execute only the maximum is kept.
    ctrl.UpdateAnzeige(QStringLiteral("x"), 5, abbruch, 80);
    EXPECT_EQ(ctrl.progressmax(), 80);
    ctrl.Execute();
    TFortschrittWinForm* f = ctrl.FortschrittWinForm();
    EXPECT_EQ(progStr(f->windowTitle()), "Import");

    struct Case
    {
        const char* name;
        QString zeile;
        int pos;
        int neuMax;
        const char* zeileDanach;
        int posDanach;
        int maxDanach;
    };
    // The rows run in order on one window, so each expects what the previous ones left. An empty
    // line or a new maximum of 0 means no change. Row three passes 200 with position 0: the bar
    // keeps 20 of 100, and the 200 takes effect only with the next position, 150.
    const Case faelle[] = {
        { "erste Position mit neuem Maximum", QStringLiteral("Satz 1"), 10, 100, "Satz 1", 10, 100 },
        { "leere Zeile bleibt", QString(), 20, 0, "Satz 1", 20, 100 },
        { "Position 0 lässt den Balken", QStringLiteral("Satz 3"), 0, 200, "Satz 3", 20, 100 },
        { "neues Maximum mit Position", QString(), 150, 0, "Satz 3", 150, 200 },
        { "fremde Zeichen als Ersatz", QStringLiteral("Łódź €"), 151, 0, "?ód? €", 151, 200 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        // Set to true on purpose: the check for false then proves that UpdateAnzeige writes the
        // flag and does not just leave it alone.
        abbruch = true;
        ctrl.UpdateAnzeige(c.zeile, c.pos, abbruch, c.neuMax);
        EXPECT_FALSE(abbruch);
        EXPECT_EQ(progStr(f->lfortschritt->text()), c.zeileDanach);
        EXPECT_EQ(f->fortschritt->value(), c.posDanach);
        EXPECT_EQ(f->fortschritt->maximum(), c.maxDanach);
    }
}

// The click is only remembered; the caller learns of it through the flag of its next UpdateAnzeige
// call, so a long operation must keep calling to be cancellable.
TEST(Fortschritt, CancelButtonReportsOnNextUpdate)
{
    TFortschrittWinCtrl ctrl(nullptr, {}, QStringLiteral("z"), 10, true, false, true);
    ctrl.Execute();
    TFortschrittWinForm* f = ctrl.FortschrittWinForm();
    EXPECT_TRUE(f->Button1->isVisibleTo(f));
    // QRect::right is the last column inside the bar, so adding 1 gives the column after it; 8
    // pixels stay free before the button.
    EXPECT_EQ(f->fortschritt->geometry().right() + 1, f->Button1->x() - 8);
    EXPECT_EQ(f->size(), QSize(385, 193));
    bool abbruch = false;
    ctrl.UpdateAnzeige({}, 1, abbruch, 0);
    EXPECT_FALSE(abbruch);
    f->Button1->click();
    ctrl.UpdateAnzeige({}, 2, abbruch, 0);
    EXPECT_TRUE(abbruch);
}

TEST(Fortschritt, WindowClosedFirstIsNotFreedTwice)
{
    // Held by pointer so that the controller can be destroyed at a chosen moment, after its
    // window.
    auto ctrl = std::make_unique<TFortschrittWinCtrl>(
        nullptr, QString(), QStringLiteral("z"), 10, false, false, false);
    ctrl->Execute();
    QPointer<TFortschrittWinForm> f = ctrl->FortschrittWinForm();
    f->close();
    // Closing only schedules the deletion, and no event loop runs in the test, so the pending
    // delete is delivered by hand. The QPointer then turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    bool abbruch = false;
    // With the window gone, an update must not reach for its controls, and the destructor after it
    // must not delete the window again.
    ctrl->UpdateAnzeige(QStringLiteral("y"), 3, abbruch, 0);
    ctrl.reset();
}

TEST(Fortschritt, FreeingTheControllerClosesTheWindow)
{
    QPointer<TFortschrittWinForm> f;
    {
        TFortschrittWinCtrl ctrl(nullptr, {}, QStringLiteral("z"), 10, false, false, false);
        ctrl.Execute();
        f = ctrl.FortschrittWinForm();
        // Without this check a window that was never created would pass the null check below as
        // well.
        ASSERT_FALSE(f.isNull());
    }
    // No posted events are delivered here, so the controller must delete its window directly and
    // not leave that to the event loop.
    EXPECT_TRUE(f.isNull());
}

TEST(Fortschritt, BaseHookOpensTheWindow)
{
    // The program's factory for this test alone.
    const BaseHooks::ScopedProgressFactory fabrik({});
    TFortschrittWinCtrl::install();
    auto fenster
        = BaseHooks::createProgress({ nullptr, QStringLiteral("Kopieren"), QStringLiteral("a.txt"), 27 });
    // The hook returns the general progress interface; the cast checks which controller is behind
    // it. The pointer does not own anything and is invalid once fenster is reset.
    auto* ctrl = dynamic_cast<TFortschrittWinCtrl*>(fenster.get());
    ASSERT_NE(ctrl, nullptr);
    fenster->Execute();
    EXPECT_EQ(progStr(ctrl->FortschrittWinForm()->windowTitle()), "Kopieren");
    bool abbruch = false;
    fenster->UpdateAnzeige({}, 27, abbruch, 0);
    EXPECT_EQ(ctrl->FortschrittWinForm()->fortschritt->value(), 27);
    fenster.reset();

    // The file service's copy with a title runs through it to the end.
    QTemporaryDir dir;
    const QString quelle = dir.filePath(QStringLiteral("q.bin"));
    {
        // The inner scope closes the file, which writes out its buffer before the copy reads it.
        QFile q(quelle);
        ASSERT_TRUE(q.open(QIODevice::WriteOnly));
        q.write(QByteArray(100000, 'x'));
    }
    TFileBaseSS dateien;
    EXPECT_TRUE(
        dateien.CopyFileXP(quelle, dir.filePath(QStringLiteral("z.bin")), QStringLiteral("Kopieren"), false));
}

TEST(Fortschritt, WindowAppearsAndFollowsWhileTheCallerKeepsTheThread)
{
    // A long operation does not return to the event loop between its calls: the window must show
    // and repaint its line and bar all the same.
    TFortschrittWinCtrl ctrl(nullptr, {}, QStringLiteral("Kopiere"), 100, false, false, false);
    ctrl.Execute();
    TFortschrittWinForm* f = ctrl.FortschrittWinForm();
    // A native window handle exists only once the window has been created, and it counts as
    // exposed only after the platform's event was handled. The test handles no events itself, so
    // Execute has to.
    ASSERT_NE(f->windowHandle(), nullptr);
    EXPECT_TRUE(f->windowHandle()->isExposed());
    ProgMalZaehler zeile, balken;
    // Installed after Execute, so the paints of the first showing are not counted and the counts
    // come from the update alone.
    f->lfortschritt->installEventFilter(&zeile);
    f->fortschritt->installEventFilter(&balken);
    bool abbruch = false;
    // The paints must have happened by the time this call returns, since nothing after it lets
    // events run.
    ctrl.UpdateAnzeige(QStringLiteral("Datei 2 von 3"), 40, abbruch, 0);
    EXPECT_GE(zeile.n, 1);
    EXPECT_GE(balken.n, 1);
}

TEST(Fortschritt, MapCacheWindowRowsAndIgnoredReports)
{
    TKarteLadeFortschrittCtrl ctrl(nullptr);
    // A report before Execute is dropped and must not create the window.
    ctrl.BalkenPosition(3, 5);
    EXPECT_EQ(ctrl.Form(), nullptr);
    ASSERT_TRUE(ctrl.Execute());
    TKarteLadeFortschrittForm* form = ctrl.Form();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lade Mapping-Prozessor...."));
    ctrl.BalkenMaximum(3, 200000);
    ctrl.BalkenPosition(3, 123456);
    // The rows run from 1 to 6, so a report for row 7 is ignored and leaves the others untouched.
    ctrl.BalkenPosition(7, 99);
    // Row 3 shows the reported position as plain digits; rows without a report keep their dash.
    for (int i = 1; i <= 6; ++i) {
        auto* l = form->findChild<QLabel*>(QStringLiteral("lSpeicher%1").arg(i));
        ASSERT_NE(l, nullptr) << i;
        EXPECT_EQ(l->text(), i == 3 ? QStringLiteral("123456") : QStringLiteral("-")) << i;
    }
    EXPECT_EQ(
        form->findChild<QLabel*>(QStringLiteral("Label13"))->text(), QStringLiteral("Second Virtual Cache:"));
}

TEST(Fortschritt, BaseHookOpensTheMapCacheWindowForItsKind)
{
    const BaseHooks::ScopedProgressFactory fabrik({});
    TFortschrittWinCtrl::install();
    ProgressRequest anfrage;
    // The kind in the request decides which controller the installed factory builds; the caption
    // and line are not needed for this one.
    anfrage.art = ProgressRequest::Art::KartenCaches;
    auto fenster = BaseHooks::createProgress(anfrage);
    auto* ctrl = dynamic_cast<TKarteLadeFortschrittCtrl*>(fenster.get());
    ASSERT_NE(ctrl, nullptr);
    ASSERT_TRUE(fenster->Execute());
    // The calls go through the base interface, as the base layer would make them, and the result
    // is read from the window's row 1.
    fenster->BalkenMaximum(1, 10);
    fenster->BalkenPosition(1, 4);
    EXPECT_EQ(ctrl->Form()->findChild<QLabel*>(QStringLiteral("lSpeicher1"))->text(), QStringLiteral("4"));
    fenster.reset();
}
