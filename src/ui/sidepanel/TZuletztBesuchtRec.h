// One entry of the recently visited settings or of the search results, as the panel shows it.
#pragma once

#include <QString>

struct TZuletztBesuchtRec
{
    int32_t ID = 0;
    QString anzeigecaption_alt;
    QString anzeigecaption1;
    QString anzeigecaption2;
    QString komplett;
    QString grkcaption;
    int32_t grknr = 0;
};
