// The scripts with which the browser panel reads and changes the shown page. Every value enters a
// script as a JSON literal of its argument list, never as text spliced into the code, and the
// scripts reach forms through the DOM's own prototypes, so that a page's element named "submit"
// or "elements" cannot stand in for them.
#pragma once

#include <QString>
#include <QVariantList>

class TWebbrowSkript
{
public:
    // Element names go to the page as at most this many characters.
    static constexpr int kMaxNameLaenge = 255;

    // fn (a function expression) applied to the arguments.
    static QString Aufruf(const QString& fn, const QVariantList& argumente);

    static QString AnzForms();
    static QString FindeElement(int FormNr, const QString& ElementName);
    static QString SetElementText(
        int FormNr, const QString& ElementName, const QString& aText, bool direkt, bool mittest);
    static QString ClickElement(int FormNr, const QString& ElementName, bool mitTest, bool forceclick);
    static QString DeaktiviereScript(const QString& src);
};
