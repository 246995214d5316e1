// The data functions of one data kind: changing a record through the kind's own edit dialog,
// wrapped so that the list panel stands on the record before and after. One instance per kind
// lives for the whole run; hosts reach the kind's functions only through it.
#pragma once

class QWidget;
class TDatenBrowCtrl;

class TDatenFkt
{
public:
    virtual ~TDatenFkt() = default;

    // The kind's edit dialog for record aref; true when the user stored the change.
    virtual bool Aendern(int aref, QWidget* aowner);
    // The change flow a host's change button runs (ref -1): with a controller the record of the
    // panel's current row is changed, and nothing opens when the list has none.
    bool Aendern(QWidget* aowner, TDatenBrowCtrl* BrowCtrl, int ref);
};
