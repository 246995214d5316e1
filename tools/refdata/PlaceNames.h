#pragma once
// Place names as the place tables can hold them: the tables keep Windows-1252 text, which has no
// room for many letters of Central and Eastern European names. Such a letter is folded to its
// base letter ("Poznań" -> "Poznan", "Wrocław" -> "Wroclaw") rather than stored as "?".

#include <QString>

class PlaceNames
{
public:
    static QString forCodePage(const QString& name);
    // The German name to show for a place of the country isoCode named name, both as the sources
    // write them; empty where the place keeps its own name. Elsewhere german replaces name unless
    // it is the same name in another form: equal but for accents, case and punctuation, or one
    // of the two holding the other ("Santiago" and "Santiago de Chile"), where the source's name
    // reads better on a map. Where German is spoken the source's name is German already, and
    // only a name sharing no word with it gives way ("Munich", "Genève"); longer official forms
    // ("Haltern in Westfalen", "Stadt Schwedt/Oder") do not. The result is not folded yet.
    static QString germanName(const QString& name, const QString& german, const QString& isoCode);
};
