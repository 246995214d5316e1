// What the lookups need of a browser panel's current page: the pending automation step, whether
// the page belongs to the web callbook, and detaching its script sources. The browser panel
// implements it; tests hand in stand-ins.
#pragma once

#include "web/enumWebbrowclick.h"

#include <QString>

class TWebbrowSeite
{
public:
    virtual ~TWebbrowSeite() = default;

    // Empties the source of every script element whose source is src, or of every one that has a
    // source for "alle". True when at least one was changed.
    virtual bool deaktiviereScript(const QString& src) = 0;

    // The step to perform when the next page has loaded; the panel never sets it itself.
    enumWebbrowclick webbrowclick = WBC_NONE;
    enumsetWebbrowClick webbrowclickverzoegert;
    // Set by the panel when it navigates to an address of the web callbook.
    bool istqrzcom = false;
};
