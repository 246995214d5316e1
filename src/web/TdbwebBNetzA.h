// The national regulator's public list of amateur call signs as a browser source: on the
// regulator's search page shown in a browser panel it types the call sign into the search form and
// presses the search button, so that the user sees the regulator's entry for the call.
#pragma once

#include "web/TdbWebbase.h"

#include <functional>

class TWebbrowSeite;

class TdbwebBNetzA : public TdbWebbase
{
public:
    TdbwebBNetzA();

    // A page has loaded: fill the search page, or close the sequence on the result page.
    void WebBrowFkt(const TWebDBBrowRec& t) override;
    // Fills and sends the search form; fertig learns whether the form was there.
    static void SucheImWebbrow(
        TWebbrowSeite* webbrow, const QString& call, std::function<void(bool)> fertig = {});
};
