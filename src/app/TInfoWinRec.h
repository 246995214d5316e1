// The texts of the information window, as its controller fills them.
#pragma once

#include <QString>

struct TInfoWinRec
{
    QString lVersion_caption;
    QString lrelease_caption;
    QString ldatenverzeichnis_caption;
    QString lprogrammverzeichnis_caption;
    QString l64bit_caption;
};
