#include "browse/Key2Command.h"

#include <array>

namespace {

struct KcTaste
{
    int qt;
    uint16_t vk;
};

// Qt keys and their virtual-key numbers; letters and digits follow below by range.
constexpr std::array<KcTaste, 31> kcTasten { {
    { Qt::Key_Backspace, 8 },
    { Qt::Key_Tab, 9 },
    { Qt::Key_Backtab, 9 },
    { Qt::Key_Return, 13 },
    { Qt::Key_Enter, 13 },
    { Qt::Key_Escape, 27 },
    { Qt::Key_Space, 32 },
    { Qt::Key_PageUp, 33 },
    { Qt::Key_PageDown, 34 },
    { Qt::Key_End, 35 },
    { Qt::Key_Home, 36 },
    { Qt::Key_Left, 37 },
    { Qt::Key_Up, 38 },
    { Qt::Key_Right, 39 },
    { Qt::Key_Down, 40 },
    { Qt::Key_Insert, 45 },
    { Qt::Key_Delete, 46 },
    { Qt::Key_F1, 112 },
    { Qt::Key_F2, 113 },
    { Qt::Key_F3, 114 },
    { Qt::Key_F4, 115 },
    { Qt::Key_F5, 116 },
    { Qt::Key_F6, 117 },
    { Qt::Key_F7, 118 },
    { Qt::Key_F8, 119 },
    { Qt::Key_F9, 120 },
    { Qt::Key_F10, 121 },
    { Qt::Key_F11, 122 },
    { Qt::Key_F12, 123 },
    { Qt::Key_Plus, 107 },
    { Qt::Key_Minus, 109 },
} };

struct KcBefehl
{
    uint16_t vk;
    uint16_t ohne;
    uint16_t strg;
};

// Plain and Ctrl commands per virtual key. The letters do not run on evenly: C, J, X and Y
// have no command, and from D on each letter is one below its place in the alphabet.
constexpr std::array<KcBefehl, 43> kcBefehle { {
    { 9, 179, 0 },
    { 13, 3, 0 },
    { 27, 4, 0 },
    { 33, 14, 0 },
    { 34, 15, 0 },
    { 38, 12, 0 },
    { 40, 13, 0 },
    { 45, 187, 0 },
    { 46, 188, 0 },
    { 'A', 1001, 183 },
    { 'B', 1002, 182 },
    { 'D', 1003, 184 },
    { 'E', 1004, 149 },
    { 'F', 1005, 189 },
    { 'G', 1006, 145 },
    { 'H', 1007, 143 },
    { 'I', 1008, 180 },
    { 'K', 1010, 193 },
    { 'L', 1011, 181 },
    { 'M', 1012, 191 },
    { 'N', 1013, 146 },
    { 'O', 1014, 147 },
    { 'P', 1015, 194 },
    { 'Q', 1016, 199 },
    { 'R', 1017, 190 },
    { 'S', 1018, 195 },
    { 'T', 1019, 148 },
    { 'U', 1020, 196 },
    { 'V', 1021, 142 },
    { 'W', 1022, 192 },
    { 'Z', 1025, 185 },
    { 107, 197, 0 },
    { 109, 198, 0 },
    { 112, 0, 169 },
    { 113, 150, 170 },
    { 114, 151, 171 },
    { 115, 152, 172 },
    { 116, 153, 173 },
    { 117, 154, 174 },
    { 118, 155, 175 },
    { 119, 156, 176 },
    { 120, 157, 177 },
    { 121, 158, 178 },
} };

} // namespace

uint16_t VirtuelleTaste(int qtKey, Qt::KeyboardModifiers mods)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return uint16_t(qtKey);
    for (const KcTaste& t : kcTasten)
        if (t.qt == qtKey) {
            // Plus and minus of the main keyboard are other keys than those of the keypad.
            if ((qtKey == Qt::Key_Plus || qtKey == Qt::Key_Minus) && !(mods & Qt::KeypadModifier))
                return 0;
            return t.vk;
        }
    return 0;
}

void Key2Command(uint16_t& Cmd, Qt::KeyboardModifiers Shift, uint16_t Key)
{
    Cmd = 0;
    // The keypad flag tells where a key sits, it is no shift key.
    const Qt::KeyboardModifiers s = Shift & ~Qt::KeypadModifier;
    if (s == Qt::ShiftModifier) {
        if (Key == 112)
            Cmd = 141;
        else if (Key == 115)
            Cmd = 140;
        return;
    }
    const bool strg = s == Qt::ControlModifier;
    if (!strg && s != Qt::NoModifier)
        return;
    for (const KcBefehl& b : kcBefehle)
        if (b.vk == Key) {
            Cmd = strg ? b.strg : b.ohne;
            return;
        }
}
