// The prefix locator of an imported QSO: a QSO whose LocPref field is empty gets the locator of
// the prefix its call resolves to on its date, so the map places a QSO without a locator of its
// own. A LocPref the file brought stays, the QSO's own locator is never touched, and a call that
// resolves to nothing leaves the field empty without a message.
//
// The logbook kinds that keep QSOs as field blocks (delimited or fixed-width text, dBASE
// records) find a field by its column: the import's layout gets one more column, "LOCPREF", six
// wide, after the last one it uses, and each block gets its value there. A column of the file
// named so in any case ("LocPref") is that column, never a second one of the same name beside
// it: the file's values stay. A layout with no free column, or a block whose own fields already
// reach that column, keeps the field empty: the map then places the QSO by its call when it
// draws. One object serves one import; each call and date is resolved once.
#pragma once

#include "logbook/TLLogbuch.h"
#include "logbook/TQsoStandort.h"

#include <memory>

class TdbQSO;

class TLocPrefFueller
{
public:
    static constexpr int Breite = 6;

    // The layout with its LOCPREF column (unchanged where the kind has the field anyway, where
    // the column is there already or where no column is free).
    static TLLogbuch mitSpalte(const TLLogbuch& LL);
    // Fills LocPref of the QSO in q's buffer, before its add.
    void fuelle(TdbQSO& q);
    // The resolution of calls and DXCC fields this import keeps: whoever asks for a QSO's entity
    // afterwards finds its call resolved already.
    TQsoStandort& standortDienst() { return standort; }

private:
    TQsoStandort standort;
    // The LOCPREF column of the last layout seen: an import asks once per QSO, and the layout
    // changes at most between imports.
    std::unique_ptr<TLLogbuch> layout;
    int spalte = 0;

    int spalteIn(const TLLogbuch& LL);
};
