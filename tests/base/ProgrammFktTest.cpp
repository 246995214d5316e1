#include "base/BaseHooks.h"
#include "base/BaseSettingsLink.h"
#include "base/GlobaleHelfer.h"
#include "base/RecordingHooks.h"
#include "base/TFormMessageEvent.h"
#include "base/TProgrammFkt.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

TEST(ProgrammFkt, SQLMonitorWithoutMonitorKeepsNothingForLater)
{
    ASSERT_EQ(BaseHooks::traceMonitor(), nullptr);
    EXPECT_FALSE(TProgrammFkt::SQLMonitorAktiv());
    ProgrammFkt.SQLMonitor(QStringLiteral("vorher"));
    EXPECT_FALSE(ProgrammFkt.SQLMonitorGetSetAnzeige(true));

    RecordingTraceMonitor monitor;
    BaseHooks::ScopedTraceMonitor scope(&monitor);
    EXPECT_TRUE(TProgrammFkt::SQLMonitorAktiv());
    ProgrammFkt.SQLMonitor(QStringLiteral("TdbBase.First in"), true);
    EXPECT_EQ(monitor.lines, QStringList { QStringLiteral("TdbBase.First in") });
}

TEST(ProgrammFkt, SQLMonitorGetSetAnzeigeReturnsTheOldStateAndSwitches)
{
    RecordingTraceMonitor monitor;
    BaseHooks::ScopedTraceMonitor scope(&monitor);
    EXPECT_TRUE(ProgrammFkt.SQLMonitorGetSetAnzeige(false));
    EXPECT_FALSE(monitor.anzeige);
    EXPECT_FALSE(ProgrammFkt.SQLMonitorGetSetAnzeige(false));
    ProgrammFkt.SQLMonitor(QStringLiteral("verschluckt"));
    EXPECT_TRUE(monitor.lines.isEmpty());
}

TEST(ProgrammFkt, TextHooks)
{
    EXPECT_EQ(Uebersetze(QStringLiteral("Ordner wählen:")), QStringLiteral("Ordner wählen:"));
    EXPECT_EQ(DeutschOderEnglisch(QStringLiteral("Datei"), QStringLiteral("File")), QStringLiteral("Datei"));
}

TEST(ProgrammFkt, VergleicheFormZahl)
{
    struct Case
    {
        double a, b;
        int digits, decimals;
        char op;
        bool expected;
    };
    const Case cases[] = {
        { 14.07, 14.0704, 5, 3, '=', true }, { 14.07, 14.0704, 5, 4, '=', false },
        { 14.07, 14.0704, 5, 4, '<', true }, { 14.07, 14.0704, 5, 4, '!', true },
        { 14.0704, 14.07, 5, 4, '>', true }, { 14.07, 14.0704, 5, 3, 'x', false },
        { 123456.0, 999999.0, 5, 0, '=', true }, // both too wide: rows of '*'
        { -3.0, 3.0, 2, 0, '=', true }, // the sign is lost under zero fill
        { 1.0005, 1.0, 1, 3, '>', true }, // half up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.a << ' ' << c.op << ' ' << c.b << " @" << c.digits << ',' << c.decimals);
        EXPECT_EQ(VergleicheFormZahl(c.a, c.b, c.digits, c.decimals, QChar::fromLatin1(c.op)), c.expected);
    }
    EXPECT_EQ(FormZahlNullgefuellt(14.07, 5, 3), QStringLiteral("00014,070"));
    EXPECT_EQ(FormZahlNullgefuellt(123456.0, 5, 0), QStringLiteral("*****"));
}

TEST(ProgrammFkt, MainWindowAbsent)
{
    ASSERT_EQ(BaseHooks::mainWindow(), nullptr);
    EXPECT_EQ(ProgrammFkt.HauptwinSendMessage(33231, 0, 0), 0);
    ProgrammFkt.HauptwinPostMessage(33231, 0, 0);
    ProgrammFkt.SchliesseRechtsCtrl();
    EXPECT_EQ(ProgrammFkt.GetHauptSkalForm(), nullptr);
    EXPECT_EQ(ProgrammFkt.virtualimagelistrechts_16(), nullptr);
    EXPECT_EQ(HauptSkalForm(), nullptr);
    QRect r(1, 2, 3, 4);
    ProgrammFkt.GetHauptmenueBounds(r);
    EXPECT_TRUE(r.isNull());
}

namespace {
class FakeMainWindow : public IMainWindow
{
public:
    QList<int> posted;
    int closed = 0;
    QWidget* skalForm() override { return nullptr; }
    QObject* imageCollection(ImageCollection) override { return nullptr; }
    QObject* virtualImageListRechts(int) override { return nullptr; }
    QWidget* splitViewRechts() override { return nullptr; }
    std::optional<QRect> hauptmenueBounds() override { return QRect(0, 0, 800, 24); }
    std::optional<QRect> titleBarBounds() override { return std::nullopt; }
    QProgressBar* fortschritt() override { return nullptr; }
    QLabel* fortschrittLabel() override { return nullptr; }
    void postMessage(int msg, qintptr, qintptr) override { posted << msg; }
    qintptr sendMessage(int msg, qintptr wp, qintptr) override { return msg + wp; }
    void schliesseRechtsCtrl() override { ++closed; }
};

class MessageCatcher : public QWidget
{
public:
    QList<int> msgs;
    QStringList texts;
    bool event(QEvent* e) override
    {
        if (e->type() == TFormMessageEvent::eventType()) {
            auto* m = static_cast<TFormMessageEvent*>(e);
            msgs << m->msg;
            texts << m->text;
            return true;
        }
        return QWidget::event(e);
    }
};
} // namespace

TEST(ProgrammFkt, MainWindowPresent)
{
    FakeMainWindow w;
    BaseHooks::ScopedMainWindow scope(&w);
    EXPECT_EQ(ProgrammFkt.HauptwinSendMessage(33000, 5, 0), 33005);
    ProgrammFkt.HauptwinPostMessage(33232, 0, 0);
    EXPECT_EQ(w.posted, QList<int> { 33232 });
    QRect menu, title(1, 1, 1, 1);
    ProgrammFkt.GetHauptmenueBounds(menu);
    ProgrammFkt.GetHauptTitleBarBounds(title);
    EXPECT_EQ(menu, QRect(0, 0, 800, 24));
    EXPECT_TRUE(title.isNull());
    ProgrammFkt.SchliesseRechtsCtrl();
    EXPECT_EQ(w.closed, 1);
}

TEST(ProgrammFkt, MeldunganAllePostsToEveryShownFormAndOwnsTheText)
{
    MessageCatcher shown, hidden;
    shown.show();
    {
        QString text = QStringLiteral("Index");
        ProgrammFkt.MeldunganAlle(33233, 1, 0, text);
        text.clear(); // the posted event keeps its own copy
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(shown.msgs, QList<int> { 33233 });
    EXPECT_EQ(shown.texts, QStringList { QStringLiteral("Index") });
    EXPECT_TRUE(hidden.msgs.isEmpty());
}

TEST(ProgrammFkt, FrageEdgeInstallieren)
{
    RecordingMessageService messages;
    BaseHooks::ScopedMessageService scope(&messages);
    QStringList opened;
    BaseHooks::ScopedUrlOpener oeffner([&](const QString& t) {
        opened << t;
        return true;
    });
    const BaseHooks::ScopedEinstellung<&BaseSettingsLink::dirUpdate, &BaseSettingsLink::setDirUpdate> update(
        QStringLiteral("/tmp/upd/"));

    const BaseHooks::ScopedEinstellung<&BaseSettingsLink::edge, &BaseSettingsLink::setEdgeAndStore> edge(
        false);
    messages.answers = { false };
    EXPECT_FALSE(ProgrammFkt.FrageEdgeInstallieren(true));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("/hinweisEdge.htm")));
    EXPECT_TRUE(opened[0].startsWith(QStringLiteral("http://")));

    messages.answers = { true };
    EXPECT_TRUE(ProgrammFkt.FrageEdgeInstallieren(true));
    EXPECT_EQ(opened.last(), QStringLiteral("/tmp/upd/MicrosoftEdgeWebview2Setup.exe"));
    EXPECT_EQ(messages.kinds(), (QStringList { "JaNeinFrage", "JaNeinFrage", "Hinweis" }));
    EXPECT_EQ(messages.shown.back().ueberschrift, QStringLiteral("Installation wird ausgeführt"));
    EXPECT_TRUE(BaseSettingsLink::edge());

    // Already set: no question at all.
    EXPECT_FALSE(ProgrammFkt.FrageEdgeInstallieren(true));
    EXPECT_EQ(messages.shown.size(), 3u);

    EXPECT_TRUE(ProgrammFkt.FrageEdgeNutzen()); // no answer scripted: "yes" preselected
}
