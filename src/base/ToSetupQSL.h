// The five QSL kinds (paper, LotW, eQSL and two free ones): name, marks and colour per kind.
#pragma once

#include "base/SetupFeld.h"

class ToSetupQSL
{
    MV_TEXTARRAY(QSLart, 5)
    MV_ARRAY(QChar, QSLbestaetigt, 5)
    MV_ARRAY(QChar, QSLversenden, 5)
    MV_ARRAY(QChar, QSLgesendet, 5)
    MV_ARRAY(TColor, QSLfarbe_gc, 5)
    MV_TEXT(BestaetigtZeichen, 0)
    MV_TEXT(sQSLversendenDruck, 0)
};
