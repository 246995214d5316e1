// Where the parts of a list panel's footer go in the classic look, for a footer width: the
// widths of the sort choice and the search field by the room left beside the navigation bar,
// the sort choice without its label (editable, showing "Sortierung") when the row is too
// narrow, then the navigation bar in a row of its own, then the search field in a row of its
// own. Pure arithmetic, so every step can be checked without widgets. Distances are design
// pixels; the caller scales them.
#pragma once

struct TFussAnordnung
{
    struct Eingabe
    {
        int breite = 0; // client width of the footer
        int toolbarBreite = 0;
        int toolbarHoehe = 0;
        int labelLeft = 0;
        int labelBreite = 0;
        int comboHoehe = 0;
        int suchHoehe = 0;
        int schnellsucheBreite = 0; // the quick-search picture; 0 when there is none
        int festHoehe = 0; // a fixed footer height when above 0
    };

    int hoehe = 0;
    int sortTop = 0;
    int suchTop = 0;
    int comboLeft = 0;
    int comboBreite = 0;
    bool comboEditierbar = false;
    bool labelSichtbar = true;
    int suchLeft = 0;
    int suchBreite = 0;
    int schnellsucheLeft = 0;
    int schnellsucheTop = 0;
    int toolbarLeft = 0;
    bool toolbarUmbruch = false; // the navigation bar has a row of its own
    bool suchUmbruch = false; // the search field has a row of its own

    static TFussAnordnung Klassisch(const Eingabe& e);
};
