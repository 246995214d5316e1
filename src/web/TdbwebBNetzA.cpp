#include "web/TdbwebBNetzA.h"

#include "web/TWebbrowSeite.h"

TdbwebBNetzA::TdbwebBNetzA()
{
    UseNetClient = true;
    MitInet = false;
    ewebcalldb = eWebCallDBBNetzA;
    Kuerzel = QStringLiteral("BNetzA");
    Name = QStringLiteral("Bundesnetzagentur");
}

void TdbwebBNetzA::WebBrowFkt(const TWebDBBrowRec& t)
{
    if (!t.webbrow)
        return;
    switch (t.webbrow->webbrowclick) {
    case WBC_BNETZA_LOGIN:
        SucheImWebbrow(t.webbrow, t.call);
        break;
    case WBC_BNETZA_LOGGED:
        t.webbrow->webbrowclick = WBC_NONE;
        break;
    default:
        break;
    }
}

void TdbwebBNetzA::SucheImWebbrow(
    TWebbrowSeite* webbrow, const QString& call, std::function<void(bool)> fertig)
{
    const QString c = call.trimmed().toLower();
    webbrow->FindeElementI(0, QStringLiteral("Bt_Suche"), [webbrow, c, fertig](bool gefunden) {
        if (!gefunden) {
            webbrow->webbrowclick = WBC_NONE;
            if (fertig)
                fertig(false);
            return;
        }
        // The answers of the write and the click are not looked at: a failed search shows as a
        // page without result, and the next load closes the sequence anyway.
        webbrow->SetElementTextI(0, QStringLiteral("Text1"), c, true, true, {});
        // The step is set before the click so that the result page, however fast, finds it.
        webbrow->webbrowclick = WBC_BNETZA_LOGGED;
        webbrow->ClickElementI(0, QStringLiteral("Bt_Suche"), false, false, {});
        if (fertig)
            fertig(true);
    });
}
