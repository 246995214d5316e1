// The classic footer arrangement by width: the widths by the room beside the navigation bar,
// the label giving way, then the bar and then the search field taking rows of their own, and
// a fixed height that holds whatever wraps.
#include "browse/TFussAnordnung.h"

#include <gtest/gtest.h>

namespace {

TEST(TFussAnordnung, ClassicLookNarrowsStepByStep)
{
    TFussAnordnung::Eingabe e;
    e.toolbarBreite = 120;
    e.toolbarHoehe = 22;
    e.labelLeft = 2;
    e.labelBreite = 60;
    e.comboHoehe = 21;
    e.suchHoehe = 21;
    struct Case
    {
        int breite;
        int combo, such;
        bool label, editierbar, tbUmbruch, suchUmbruch;
        int hoehe;
    };
    const Case faelle[] = {
        // room above 220: 100 and 100, everything in one row
        { 600, 100, 100, true, false, false, false, 25 },
        // room 201..220: 80 and 100; the label no longer fits beside them
        { 330, 80, 100, false, true, false, false, 25 },
        // room 200 and below: 75 and 60, without the label
        { 320, 75, 60, false, true, false, false, 25 },
        // narrower: the bar takes a row of its own
        { 266, 75, 60, false, true, false, false, 25 },
        { 260, 75, 60, false, true, true, false, 25 + 24 },
        // narrower still: the search field too
        { 140, 75, 60, false, true, true, true, 25 + 24 + 23 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.breite);
        e.breite = c.breite;
        const TFussAnordnung a = TFussAnordnung::Klassisch(e);
        EXPECT_EQ(a.comboBreite, c.combo);
        EXPECT_EQ(a.suchBreite, c.such);
        EXPECT_EQ(a.labelSichtbar, c.label);
        EXPECT_EQ(a.comboEditierbar, c.editierbar);
        EXPECT_EQ(a.comboLeft, c.label ? 2 + 60 + 9 : 2);
        EXPECT_EQ(a.toolbarUmbruch, c.tbUmbruch);
        EXPECT_EQ(a.suchUmbruch, c.suchUmbruch);
        EXPECT_EQ(a.hoehe, c.hoehe);
        EXPECT_EQ(a.toolbarLeft, c.tbUmbruch ? (c.breite - 120) / 2 : c.breite - 120 - 4);
        EXPECT_EQ(a.suchLeft, c.suchUmbruch ? a.comboLeft : a.comboLeft + a.comboBreite + 8);
    }
    // A fixed height stays whatever wraps.
    e.festHoehe = 30;
    e.breite = 140;
    EXPECT_EQ(TFussAnordnung::Klassisch(e).hoehe, 30);
}

} // namespace
