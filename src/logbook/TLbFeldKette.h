// The field chain of file kind 9: reads and writes one field's text in the field area of a
// TLogbuchQn by its field code (the GlobCNr). Every read and write stays inside the record:
// a damaged length or an item reaching past the area ends the walk, a write that would not fit
// changes nothing.
#pragma once

#include "logbook/TLogbuchQn.h"

#include <QByteArray>
#include <QByteArrayView>

class TLbFeldKette
{
public:
    static constexpr int MaxText = 253;

    // The stored bytes of the field; false (and text empty) when the chain has no such item.
    static bool lese(const TLogbuchQn& r, int code, QByteArray& text);
    // The same bytes in place, valid while r stays unchanged.
    static bool sicht(const TLogbuchQn& r, int code, QByteArrayView& text);
    // The same for several codes in one walk: texte[i] gets the bytes of codes[i]; a code the
    // chain lacks (or holds only behind a damaged item) leaves its view as it was.
    static void sichten(const TLogbuchQn& r, const int* codes, int anzahl, QByteArrayView* texte);
    // Writes the field: a new item is appended, an existing one replaced in place (the items
    // behind it move), an empty text removes the item. Texts are cut to 253 bytes. False when
    // nothing was written because the chain is damaged or the result would not fit.
    static bool schreibe(TLogbuchQn& r, int code, QByteArray text);

private:
    // Start position of the item with that code, 0 when none; false when the walk met an item
    // reaching past the area.
    static bool finde(const TLogbuchQn& r, int code, int& pos);
};
