// The information window shows the version and the folders and opens the copyright and the
// maker's service window, whose button asks for the help on orders.
#include "app/InfoModal.h"
#include "app/TCopyrightWin.h"
#include "app/TFirmaWin.h"
#include "app/TInfoWinCtrl.h"
#include "app/TInfowinForm.h"
#include "base/GlobStartVerzeichnis.h"
#include "base/ToSetups.h"
#include "ui/TpzBitBtn.h"
#include "ui/UiHooks.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(InfoFenster, ShowsVersionAndFoldersAndOpensItsTwoWindows)
{
    // The settings are global, so a copy is kept and written back at the end; EXPECT failures
    // don't leave the function, so that line is still reached.
    const auto altSetups = std::make_unique<TToSetups>(ToSetups);
    ToSetups.getExtern()->Programme().setMorvathPfadDaten(QStringLiteral("/home/op/Morvath/"));
    const BaseHooks::ScopedWert start(GlobStartVerzeichnis, QStringLiteral("/home/op/"));
    QStringList gezeigt;
    QList<int> hilfe;
    UiHooks::Scoped hilfeHook(TUiHooks { .hilfe = [&](int thema) { hilfe << thema; } });
    BaseHooks::ScopedSeam<&InfoModal::ModalErsatz> modal([&](TpzForm& f) {
        gezeigt << f.objectName();
        if (auto* info = qobject_cast<TInfowinForm*>(&f)) {
            EXPECT_EQ(info->size(), QSize(500, 401));
            EXPECT_EQ(info->ldatenverzeichnis->text(), QStringLiteral("Daten: /home/op/Morvath/"));
            // The program's own folder, not the folder it was started from.
            EXPECT_EQ(info->lprogrammverzeichnis->text(),
                QStringLiteral("Programm: ") + QCoreApplication::applicationDirPath() + u'/');
            EXPECT_EQ(info->lrelease->text(), QStringLiteral("Rel. 85.0"));
            EXPECT_EQ(info->l64bit->text(), QStringLiteral("(64-Bit) "));
            EXPECT_FALSE(info->lVersion->text().isEmpty());
            // isVisibleTo also answers for a window not on screen, where isVisible would be false
            // for every child.
            EXPECT_FALSE(info->Image2->isVisibleTo(info));
            EXPECT_TRUE(info->btnOK->isDefault());
            // Setting this variable to a file path saves a picture of the window; unset or empty,
            // nothing is written.
            const QByteArray bild = qgetenv("MORVATH_INFO_PNG");
            if (!bild.isEmpty())
                info->grab().save(QString::fromLocal8Bit(bild));
            info->btnCopyright->click();
            info->btnSoftware->click();
        } else if (auto* firma = qobject_cast<TFirmaWin*>(&f)) {
            EXPECT_EQ(firma->lweb->text(), ToSetups.DomainHTTPS(true));
            EXPECT_FALSE(firma->lemail->text().isEmpty());
            firma->btnInfo->click();
        } else if (auto* copyright = qobject_cast<TCopyrightWin*>(&f)) {
            EXPECT_TRUE(copyright->lText->text().contains(QStringLiteral("Alle anderen Marken")));
        }
        return 1;
    });
    EXPECT_TRUE(TInfoWinCtrl(nullptr).Execute());
    // Each name is added before any click, so the outer window comes first.
    EXPECT_EQ(gezeigt,
        (QStringList {
            QStringLiteral("InfowinForm"), QStringLiteral("CopyrightWin"), QStringLiteral("FirmaWin") }));
    EXPECT_EQ(hilfe, QList<int> { TFirmaWin::HilfeBestellungen });
    ToSetups = *altSetups;
}

} // namespace
