// What the update controller needs of a page that shows the update items: the classic update
// page and the newer-style update window both fulfil it.
#pragma once

#include "web/UpdateTypen.h"

#include <Qt>

class QWidget;

class TUpdateSeite
{
public:
    virtual ~TUpdateSeite() = default;

    // Shows the items of R; reads the user's choice back into R (other fields stay).
    virtual void DatenInForm(const TUpdateCtrlRec& R) = 0;
    virtual void DatenAusForm(TUpdateCtrlRec& R) = 0;
    // A key the main window passes on while the page exists.
    virtual void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) = 0;
    virtual void resizePanelButtons() = 0;
    // The top panel that is put on the map window's tab sheet.
    virtual QWidget* Panel() = 0;
    // The page is the active tab page.
    virtual bool aktiv() const = 0;
    virtual void setAktiv(bool b) = 0;
};
