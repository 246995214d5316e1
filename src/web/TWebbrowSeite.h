// What the lookups need of a browser panel's current page: the pending automation step, whether
// the page belongs to the web callbook, and the page automation (forms, elements, script sources,
// saving, navigating). The browser panel implements it; tests hand in stand-ins.
//
// The page lives in another process, so every operation answers through a callback, exactly once
// and never before the call returns (an empty callback is allowed); an operation whose panel is
// gone drops its callback. The operations of one page run in the order they were issued.
#pragma once

#include "web/enumWebbrowclick.h"

#include <QString>
#include <QUrl>
#include <functional>

// Status of a write into or a click on a form element.
enum TSeitenStatus : quint8 {
    SeiteErledigt = 0,
    SeiteOhneForm = 1,
    SeiteFormFehlt = 2,
    SeiteElementFehlt = 3,
};

class TWebbrowSeite
{
public:
    using TZahlProc = std::function<void(int)>;
    using TJaNeinProc = std::function<void(bool)>;
    using TStatusProc = std::function<void(quint8)>;

    virtual ~TWebbrowSeite() = default;

    // The number of forms of the page (0 without a page).
    virtual void anzFormsI(TZahlProc fertig) = 0;
    // Whether form FormNr (counted from 0 in document order) has an element of that name.
    virtual void FindeElementI(quint8 FormNr, const QString& ElementName, TJaNeinProc fertig) = 0;
    // Writes aText into the element: direkt looks it up by name (mittest: only when present),
    // else the first element of that name in the form's order. Answers a TSeitenStatus.
    virtual void SetElementTextI(quint8 FormNr, const QString& ElementName, const QString& aText, bool direkt,
        bool mittest, TStatusProc fertig)
        = 0;
    // mitTest: the first element whose value is ElementName or whose type is "submit"; a submit
    // button submits its form unless forceclick. Without mitTest the element of that name is
    // clicked, the form submitted when there is none. Answers a TSeitenStatus.
    virtual void ClickElementI(
        quint8 FormNr, const QString& ElementName, bool mitTest, bool forceclick, TStatusProc fertig)
        = 0;
    // Empties the source of every script element whose source is src, or of every one that has a
    // source for "alle". True when at least one was changed.
    virtual void deaktiviereScript(const QString& src, TJaNeinProc fertig = {}) = 0;
    // Writes the page's HTML into FileName (readable by the user only); pweiter then gets the file
    // name, or an empty text when nothing was written.
    virtual void SaveAsHTML(const QString& FileName, std::function<void(const QString&)> pweiter) = 0;
    // Opens an address in the page.
    virtual void NavigateTo(const QString& pfad) = 0;
    // The address of the page shown now.
    virtual QUrl SeitenUrl() const = 0;

    // The step to perform when the next page has loaded; the panel never sets it itself.
    enumWebbrowclick webbrowclick = WBC_NONE;
    enumsetWebbrowClick webbrowclickverzoegert;
    // Set by the panel when it navigates to an address of the web callbook.
    bool istqrzcom = false;

    // The web callbook's login within one lookup of a call: a page without call search and login
    // fields opens the login page once, and never after a login was sent. The panel clears it
    // when it starts a lookup; a lookup of another call starts afresh anyway.
    struct LoginImLauf
    {
        QString call;
        bool loginSeiteGeoeffnet = false;
        bool loginGesendet = false;
    };
    LoginImLauf loginImLauf;
};
