// One QSO as the map marks it: reference in its table, call, partner locator (the stand-in
// locator when the QSO has none) and whether it is confirmed.
#pragma once

#include <QString>
#include <cstdint>

struct TKarteQSO
{
    int64_t ref = 0;
    QString call;
    QString locator;
    bool bestaetigt = false;
};
