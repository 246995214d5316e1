#pragma once
// Place names as the place tables can hold them: the tables keep Windows-1252 text, which has no
// room for many letters of Central and Eastern European names. Such a letter is folded to its
// base letter ("Poznań" -> "Poznan", "Wrocław" -> "Wroclaw") rather than stored as "?".

#include <QString>

class PlaceNames
{
public:
    static QString forCodePage(const QString& name);
};
