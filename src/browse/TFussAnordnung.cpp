/*
 * Computes a footer layout in one pass: values for a single wide row come first, then width tests
 * move the parts that do not fit, each building on the results of the one before.
 */
#include "browse/TFussAnordnung.h"

TFussAnordnung TFussAnordnung::Klassisch(const Eingabe& e)
{
    TFussAnordnung a;
    a.hoehe = 4 + e.comboHoehe;
    a.toolbarLeft = e.breite - e.toolbarBreite - 4;
    a.sortTop = 2;
    a.suchTop = 2;
    const int raum = e.breite - e.toolbarBreite;
    if (raum > 220) {
        a.comboBreite = 100;
        a.suchBreite = 100;
    } else if (raum > 200) {
        a.comboBreite = 80;
        a.suchBreite = 100;
    } else {
        a.comboBreite = 75;
        a.suchBreite = 60;
    }
    a.labelSichtbar = true;
    a.comboLeft = e.labelLeft + e.labelBreite + 9;
    // With labelLeft 4, labelBreite 60, a choice and a search field of 100 each, a bar of 200 and
    // no picture, the label goes below a width of 481.
    if (e.breite < a.comboLeft + a.comboBreite + e.schnellsucheBreite + 8 + a.suchBreite + e.toolbarBreite) {
        // Without its label the choice names itself.
        a.comboLeft = 2;
        a.labelSichtbar = false;
        a.comboEditierbar = true;
    }
    int x = a.comboLeft + a.comboBreite + e.schnellsucheBreite + 8;
    if (e.breite < x + a.suchBreite + e.toolbarBreite) {
        const int vorher = a.suchTop;
        a.hoehe += e.toolbarHoehe + 2;
        a.suchTop += e.toolbarHoehe + 2;
        a.sortTop = vorher;
        a.toolbarLeft = (e.breite - e.toolbarBreite) / 2;
        a.toolbarUmbruch = true;
    }
    // The vertical steps add up: after this wrap sortTop is suchHoehe + 4.
    if (e.breite < x + a.suchBreite) {
        a.hoehe += e.suchHoehe + 2;
        a.sortTop += e.suchHoehe + 2;
        x = a.comboLeft;
        a.suchUmbruch = true;
    }
    a.schnellsucheLeft = a.comboLeft + a.comboBreite + 5;
    a.schnellsucheTop = 3 + a.suchTop;
    a.suchLeft = x;
    if (e.festHoehe > 0)
        a.hoehe = e.festHoehe;
    return a;
}
