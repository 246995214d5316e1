#include "platform/QtUebersetzung.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

#include <memory>

// The standard dialogs take their texts through these contexts; after the install they are German.
TEST(QtUebersetzung, StandardDialogsSpeakGerman)
{
    if (!QFileInfo::exists(QDir(QtUebersetzung::ordner()).filePath(QStringLiteral("qtbase_de.qm"))))
        GTEST_SKIP() << "qt6-translations-l10n not installed";
    ASSERT_TRUE(QtUebersetzung::installiere(*QCoreApplication::instance()));
    EXPECT_TRUE(QtUebersetzung::installiere(*QCoreApplication::instance())) << "a second call is harmless";

    struct Case
    {
        const char* kontext;
        const char* englisch;
    };
    const Case faelle[] = {
        { "QColorDialog", "Select Color" },
        { "QFileDialog", "Open" },
        { "QPlatformTheme", "Cancel" },
        { "QPrintDialog", "Print" },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.englisch);
        const QString text = QCoreApplication::translate(c.kontext, c.englisch);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_NE(text, QString::fromLatin1(c.englisch));
    }
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));

    // The edit menu of a text field is built from the same catalogue.
    QLineEdit feld;
    std::unique_ptr<QMenu> menue(feld.createStandardContextMenu());
    QStringList texte;
    for (QAction* a : menue->actions())
        texte << a->text();
    EXPECT_TRUE(texte.join(u'|').contains(QStringLiteral("Kopieren"))) << texte.join(u'|').toStdString();
}
