// A form's check of its number fields before it reads them: what the field's type reads passes,
// anything else is named to the user instead of being stored as 0.
#include "ui/ZahlFeld.h"
#include "ui/ToMessages.h"
#include "ui/TpzEdit.h"

#include <gtest/gtest.h>

namespace {

TEST(ZahlFeld, WhatTheTypeReadsPassesAndTheRestIsNamed)
{
    struct Fall
    {
        pzeditdatatype typ;
        const char* text;
        bool gueltig;
    };
    const Fall faelle[] = {
        { dtDouble, "1,5", true },
        { dtSingle, "1.5", true },
        { dtReal, "-0,25", true },
        { dtExtended, " 2 ", true },
        { dtDouble, "", true }, // an empty field stands for 0
        { dtDouble, "abc", false },
        { dtSingle, "1,2,3", false },
        { dtLongint, "12", true },
        { dtInteger, "-7", true },
        { dtLongint, "1,5", false }, // the integer conversion would read 0
        { dtWord, "1.5", false },
        { dtByte, "abc", false },
        { dtString, "abc", true },
        { dtChar, "1,5", true },
    };
    ToMessages& m = ToMessages::instance();
    m.setTestModus(true);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << int(f.typ) << " [" << f.text << "]");
        TpzEdit e;
        e.DataType = f.typ;
        e.setText(QString::fromUtf8(f.text));
        EXPECT_EQ(ZahlFeld::Gueltig(e), f.gueltig);
        m.testAnzeigen.clear();
        EXPECT_EQ(ZahlFeld::Pruefe(e, QStringLiteral("Breite")), f.gueltig);
        if (f.gueltig) {
            EXPECT_TRUE(m.testAnzeigen.empty());
            continue;
        }
        ASSERT_EQ(m.testAnzeigen.size(), 1u);
        EXPECT_EQ(m.testAnzeigen.front().art, QStringLiteral("Achtung"));
        EXPECT_EQ(m.testAnzeigen.front().text,
            QStringLiteral("Im Feld \"Breite\" steht keine Zahl: \"%1\".")
                .arg(QString::fromUtf8(f.text).trimmed()));
    }
    m.testAnzeigen.clear();
    m.setTestModus(false);
}

} // namespace
