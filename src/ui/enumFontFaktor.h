// The font-factor kind passed with every layout-value conversion; it changes no value here.
#pragma once

enum enumFontFaktor : int {
    eFontFaktorNo = 0,
    eFontFaktorUndef = 1,
    eFontFaktorFont = 2,
    eFontFaktorHeight = 3,
    eFontFaktorWidth = 4,
};
