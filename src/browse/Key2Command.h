// The list command of a key: the string-grid view records it before it handles a key, and the
// owner asks for it in its command handler. Keys are small key numbers (letters and digits as
// their character, the keypad's + and - apart from the main keyboard's), so that the command
// table stays one short list; VirtuelleTaste maps a Qt key to them in one table.
#pragma once

#include <Qt>
#include <cstdint>

// The virtual-key number of a Qt key (keypad + and - only with the keypad flag); 0 for keys
// without one.
uint16_t VirtuelleTaste(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);

// Cmd := the command of Key under the shift state Shift (compared as a whole); 0 for none.
void Key2Command(uint16_t& Cmd, Qt::KeyboardModifiers Shift, uint16_t Key);
