// The support centre ended from outside (SIGTERM, SIGHUP, SIGINT): it ends as its "Beenden"
// button does, with the list switches written, after a dialog it waits in was cancelled.
#include "SupportTestHilfe.h"
#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "platform/TEndeSignale.h"
#include "supportcenter/TLdwSchalter.h"
#include "supportcenter/Tschauptwin.h"

#include <QDialog>
#include <QEventLoop>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {

class SupportEnde : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TEndeSignale::setzeZurueck();
        altConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + QStringLiteral("/config")));
        prog = dir.path() + QStringLiteral("/prog/");
        daten = dir.path() + QStringLiteral("/daten/");
        SchreibeDatei(prog + QStringLiteral("morvath"), "alt");
        QDir().mkpath(daten + QStringLiteral("Update"));
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", altConfig);
        TEndeSignale::setzeZurueck();
    }

    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService hook { &dienst };
    QTemporaryDir dir;
    TestSchluessel schluessel;
    QString prog, daten;
    QByteArray altConfig;
};

TEST_F(SupportEnde, ASignalEndsAsBeendenDoesAfterTheOpenDialogIsCancelled)
{
    struct Case
    {
        const char* name;
        int sig;
        bool mitDialog;
    };
    const Case faelle[] = { { "SIGTERM", SIGTERM, false }, { "SIGHUP in a dialog", SIGHUP, true },
        { "SIGINT", SIGINT, false } };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        TEndeSignale::setzeZurueck();
        Tschauptwin f({}, prog, daten, schluessel.Oeffentlich());
        f.starte = [](const QString&, const QString&, const QStringList&) { return true; };
        f.show();
        // A switch changed in the window: only an end through "Beenden" writes it.
        f.checklistldw->item(2)->setCheckState(TLdwSchalter::Lese(2) ? Qt::Unchecked : Qt::Checked);
        const bool erwartet = f.checklistldw->item(2)->checkState() == Qt::Checked;
        TEndeSignale signale;
        ASSERT_TRUE(signale.installiere());
        f.verbindeEndeSignale(signale);

        QEventLoop loop;
        bool dialogZu = false;
        int dialogErgebnis = -1;
        QTimer::singleShot(0, &f, [&] {
            if (!c.mitDialog) {
                ::raise(c.sig);
                return;
            }
            QDialog d(&f);
            d.setModal(true);
            QTimer::singleShot(0, &d, [&c] { ::raise(c.sig); });
            dialogErgebnis = d.exec();
            dialogZu = true;
            // The window is still open while the dialog's caller runs on.
            EXPECT_TRUE(f.isVisible());
        });
        QTimer pruefen;
        QObject::connect(&pruefen, &QTimer::timeout, &loop, [&] {
            if (!f.isVisible())
                loop.quit();
        });
        pruefen.start(10);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();

        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(TEndeSignale::signal(), c.sig);
        EXPECT_EQ(TLdwSchalter::Lese(2), erwartet);
        if (c.mitDialog) {
            EXPECT_TRUE(dialogZu);
            EXPECT_EQ(dialogErgebnis, QDialog::Rejected);
        }
    }
}

} // namespace
