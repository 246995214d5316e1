// Program-wide grid colours, one value each, read by every grid and list painter.
#pragma once

#include "platform/TColor.h"

// Base of all highlight colours and of the grid lines; the settings reader sets it once at start.
inline TColor GridHighlightFarbe = TColors::RGB(0x00, 0x00, 0x80);
// Background of odd plain rows.
inline constexpr TColor GridZeilenFarbe = TColors::RGB(0xFF, 0xFF, 0xEF);
// Background of even plain rows.
inline constexpr TColor GridZeilenFarbe2 = TColors::RGB(0xFF, 0xFF, 0xFF);
// Text colour of plain rows.
inline constexpr TColor GridSchriftFarbe = TColors::RGB(0x00, 0x00, 0x00);
// Default row height = factor × text height of "X".
inline constexpr double GridZeilenFaktor = 1.2;
