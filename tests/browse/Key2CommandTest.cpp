// The key-to-command table: every shift state, the gaps in the letters, the function keys, and
// the Qt keys that stand for the older virtual-key numbers.
#include "browse/Key2Command.h"

#include <gtest/gtest.h>

namespace {

// Feeds pairs of a Qt key and modifiers through VirtuelleTaste, whose number goes into Key2Command
// with the same modifiers, and compares the command that comes back. The second test holds
// VirtuelleTaste's numbers on their own, which helps to tell which of the two steps went wrong.
TEST(Key2Command, TableOfKeysAndShiftStates)
{
    struct Case
    {
        int qt;
        Qt::KeyboardModifiers mods;
        uint16_t cmd;
    };
    const Qt::KeyboardModifiers ohne = Qt::NoModifier;
    const Qt::KeyboardModifiers strg = Qt::ControlModifier;
    const Qt::KeyboardModifiers um = Qt::ShiftModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    // Plain letters count up from 1001, and C takes no number, so later letters sit one lower: D,
    // the fourth, gives 1003 and K, the eleventh, 1010. J, X and Y give 0 but still use up their
    // numbers, which is why Z ends at 1025.
    const Case faelle[] = {
        { Qt::Key_A, ohne, 1001 },
        { Qt::Key_A, strg, 183 },
        { Qt::Key_A, strg | um, 0 },
        { Qt::Key_A, alt, 0 },
        { Qt::Key_A, strg | alt, 0 },
        { Qt::Key_B, ohne, 1002 },
        { Qt::Key_C, ohne, 0 },
        { Qt::Key_C, strg, 0 },
        { Qt::Key_D, ohne, 1003 },
        { Qt::Key_J, ohne, 0 },
        { Qt::Key_K, ohne, 1010 },
        { Qt::Key_X, ohne, 0 },
        { Qt::Key_Y, ohne, 0 },
        { Qt::Key_Z, ohne, 1025 },
        { Qt::Key_Z, strg, 185 },
        { Qt::Key_5, ohne, 0 },
        { Qt::Key_Tab, ohne, 179 },
        { Qt::Key_Return, ohne, 3 },
        { Qt::Key_Enter, Qt::KeypadModifier, 3 },
        { Qt::Key_Escape, ohne, 4 },
        { Qt::Key_PageUp, ohne, 14 },
        { Qt::Key_PageDown, ohne, 15 },
        { Qt::Key_PageUp, strg, 0 },
        { Qt::Key_PageDown, strg, 0 },
        { Qt::Key_Up, ohne, 12 },
        { Qt::Key_Down, ohne, 13 },
        { Qt::Key_Left, ohne, 0 },
        { Qt::Key_Home, ohne, 0 },
        { Qt::Key_Space, ohne, 0 },
        { Qt::Key_Backspace, ohne, 0 },
        { Qt::Key_Insert, ohne, 187 },
        { Qt::Key_Delete, ohne, 188 },
        { Qt::Key_Plus, Qt::KeypadModifier, 197 },
        { Qt::Key_Minus, Qt::KeypadModifier, 198 },
        { Qt::Key_Plus, ohne, 0 },
        { Qt::Key_F1, ohne, 0 },
        { Qt::Key_F1, strg, 169 },
        { Qt::Key_F1, um, 141 },
        { Qt::Key_F2, ohne, 150 },
        { Qt::Key_F4, um, 140 },
        { Qt::Key_F5, um, 0 },
        { Qt::Key_F10, ohne, 158 },
        { Qt::Key_F10, strg, 178 },
        { Qt::Key_F11, ohne, 0 },
        { Qt::Key_F12, strg, 0 },
        { Qt::Key_F3, alt, 0 },
        { Qt::Key_Q, um, 0 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(testing::Message() << "key " << std::hex << c.qt << " mods " << int(c.mods));
        // The start value is no expected result, so a row that expects 0 passes only if
        // Key2Command writes the 0 itself.
        uint16_t cmd = 4711;
        Key2Command(cmd, c.mods, VirtuelleTaste(c.qt, c.mods));
        EXPECT_EQ(cmd, c.cmd);
    }
}

// Letters and digits keep their number (A is 65 in both), while function and editing keys are
// translated. Qt has one code for both minus keys, so the keypad modifier decides between 109 and
// 0.
TEST(Key2Command, VirtualKeysOfQtKeys)
{
    EXPECT_EQ(VirtuelleTaste(Qt::Key_A), 65);
    EXPECT_EQ(VirtuelleTaste(Qt::Key_0), 48);
    EXPECT_EQ(VirtuelleTaste(Qt::Key_F1), 112);
    EXPECT_EQ(VirtuelleTaste(Qt::Key_F11), 122);
    EXPECT_EQ(VirtuelleTaste(Qt::Key_Delete), 46);
    EXPECT_EQ(VirtuelleTaste(Qt::Key_Minus, Qt::KeypadModifier), 109);
    EXPECT_EQ(VirtuelleTaste(Qt::Key_Minus), 0);
    EXPECT_EQ(VirtuelleTaste(Qt::Key_Adiaeresis), 0);
}

} // namespace
