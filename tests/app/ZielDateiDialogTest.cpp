// The program's file dialog, answered as a user answers it: a name typed into its field and
// Return. A name no open can follow (a loop of links, a name longer than the system takes) is
// named in German by the one check of names, not "not found" or "write-protected", and the
// dialog stays open for another; a right file is taken.
#include "app/TDateiDialoge.h"
#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "platform/DateiPruefung.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(DateiDialoge, NamenOhneDateiWerdenAufDeutschGenannt)
{
    QTemporaryDir dir;
    const QString a = dir.path() + QStringLiteral("/a.adi");
    const QString b = dir.path() + QStringLiteral("/b.adi");
    ASSERT_TRUE(QFile::link(b, a));
    ASSERT_TRUE(QFile::link(a, b));
    const QString recht = dir.path() + QStringLiteral("/log.adi");
    {
        QFile f(recht);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<CALL:4>DL1A<EOR>\n");
    }
    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService dienstHook(&dienst);
    struct Fall
    {
        const char* name;
        QString pfad;
        bool oeffnen;
        bool genommen;
    };
    const Fall faelle[] = {
        { "a loop of links, to open", a, true, false },
        { "a loop of links, to save", a, false, false },
        { "a name too long, to save", dir.path() + u'/' + QString(300, u'k') + QStringLiteral(".adi"), false,
            false },
        { "a file, to open", recht, true, true },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        dienst.shown.clear();
        bool nochOffen = false;
        bool gefunden = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto* feld = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            gefunden = feld != nullptr;
            if (!feld) {
                dialog->reject();
                return;
            }
            feld->setText(f.pfad);
            QTest::keyClick(feld, Qt::Key_Return);
            nochOffen = dialog->isVisible();
            if (nochOffen)
                dialog->reject();
        });
        TDateiDialoge dialoge;
        QString gewaehlt;
        const bool ok = dialoge.openSaveFileDialog(nullptr, QString(), QStringLiteral("ADIF|*.adi"),
            dir.path(), QStringLiteral("Wahl"), gewaehlt, f.oeffnen);
        ASSERT_TRUE(gefunden);
        EXPECT_EQ(ok, f.genommen);
        EXPECT_EQ(nochOffen, !f.genommen);
        if (f.genommen) {
            EXPECT_EQ(gewaehlt, recht);
            EXPECT_TRUE(dienst.shown.empty());
            continue;
        }
        ASSERT_EQ(dienst.shown.size(), 1u);
        EXPECT_EQ(dienst.shown[0].text, DateiPruefung::Hindernis(f.pfad));
        EXPECT_FALSE(dienst.shown[0].text.isEmpty());
        for (const char* nicht : { "nicht gefunden", "schreibgeschützt" })
            EXPECT_FALSE(dienst.shown[0].text.contains(QString::fromUtf8(nicht)))
                << dienst.shown[0].text.toStdString();
    }
}
