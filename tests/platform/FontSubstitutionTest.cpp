// The Windows font names of stored layouts resolve to installed fonts through one table.
#include "platform/FontSubstitution.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <gtest/gtest.h>

TEST(FontSubstitution, TableMapsWindowsNames)
{
    struct Case
    {
        const char* windows;
        const char* family;
    } cases[] = {
        { "Arial", "Liberation Sans" }, { "arial", "Liberation Sans" },
        { "Times New Roman", "Liberation Serif" }, { "Courier New", "Liberation Mono" },
        { "Segoe UI", "DejaVu Sans" }, { "Segoe UI Semibold", "DejaVu Sans" }, { " Tahoma ", "DejaVu Sans" },
        { "MS Sans Serif", "DejaVu Sans" },
        { "DejaVu Serif", "DejaVu Serif" }, // installed names pass unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windows);
        EXPECT_EQ(FontSubstitution::familyFor(QString::fromLatin1(c.windows)), QString::fromLatin1(c.family));
    }
}

TEST(FontSubstitution, MappedFontsAreInstalled)
{
    FontSubstitution::install();
    for (const char* name : { "Arial", "Times New Roman", "Courier New", "Segoe UI" }) {
        SCOPED_TRACE(name);
        const QFont f = FontSubstitution::font(QString::fromLatin1(name), 9);
        if (!QFontDatabase::families().contains(f.family()))
            GTEST_SKIP() << "fonts-liberation2 / fonts-dejavu-core not installed";
        EXPECT_EQ(QFontInfo(f).family(), f.family());
        EXPECT_EQ(f.pointSize(), 9);
    }
}
