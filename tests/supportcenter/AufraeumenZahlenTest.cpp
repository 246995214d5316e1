// The clean-up list of the support centre names each file's size in MB with the decimal comma, as
// the count beside it does ("0.44 MB" stood next to "0,00 MB").
#include "SupportTestHilfe.h"
#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "supportcenter/Tschauptwin.h"
#include "ui/TpzBitBtn.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

TEST(AufraeumenZahlen, FileSizesInTheCleanUpListReadWithTheDecimalComma)
{
    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService hook { &dienst };
    QTemporaryDir dir;
    TestSchluessel schluessel;
    const QString prog = dir.path() + QStringLiteral("/prog/");
    const QString daten = dir.path() + QStringLiteral("/daten/");
    SchreibeDatei(prog + QStringLiteral("morvath"), "alt");
    struct Fall
    {
        const char* datei;
        qint64 bytes;
        const char* zeile;
    };
    const Fall faelle[] = {
        { "a.bak", 0, "a.bak (0,00 MB)" },
        { "b.bak", 461373, "b.bak (0,44 MB)" }, // 0.43999 MB
        { "c.bak", 1572864, "c.bak (1,50 MB)" },
        { "d.bak", 12 * 1048576 + 3000, "d.bak (12,00 MB)" },
    };
    for (const Fall& f : faelle)
        SchreibeDatei(daten + QStringLiteral("Backup/") + QLatin1String(f.datei), QByteArray(f.bytes, 'x'));
    Tschauptwin w({}, prog, daten, schluessel.Oeffentlich());
    auto* auswahl = w.findChild<TpzBitBtn*>(QStringLiteral("btnAuswahl0"));
    ASSERT_NE(auswahl, nullptr);
    auswahl->click();
    ASSERT_EQ(w.TreeViewbackup->topLevelItemCount(), 1);
    QTreeWidgetItem* ordner = w.TreeViewbackup->topLevelItem(0);
    QStringList zeilen;
    for (int i = 0; i < ordner->childCount(); ++i)
        zeilen << ordner->child(i)->text(0);
    zeilen.sort();
    ASSERT_EQ(zeilen.size(), int(std::size(faelle)));
    for (int i = 0; i < zeilen.size(); ++i) {
        SCOPED_TRACE(faelle[i].datei);
        EXPECT_EQ(zeilen[i], QString::fromLatin1(faelle[i].zeile));
    }
}

} // namespace
