// A browser panel as the windows that hold one use it: a widget with an address box and the
// page automation of TWebbrowSeite. TWebbrowModul makes them; the panel's code and the web
// engine come with a module loaded on the first panel, so a start that shows none never loads
// the engine.
#pragma once

#include "web/TWebbrowSeite.h"

#include <QString>
#include <functional>

class QWidget;

class IWebbrowPanel : public TWebbrowSeite
{
public:
    // The panel itself, owned by the parent it was made on.
    virtual QWidget* widget() = 0;
    virtual void SetShowTitel(bool b) = 0;
    // The address box only; nothing is opened.
    virtual void setURL(const QString& s) = 0;
    virtual QString getURL() const = 0;
    // The address last given to NavigateTo, unchanged; cleared by back, forward and reload.
    virtual QString navUrl() const = 0;
    // Called each time a page of the main browser has loaded.
    virtual void setBeiDokumentFertig(std::function<void()> f) = 0;
};
