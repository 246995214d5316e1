#include "ui/UiHooks.h"

namespace UiHooks {

TUiHooks& hooks()
{
    static TUiHooks h;
    return h;
}

void zeigeHilfe(int thema)
{
    if (const auto& hilfe = hooks().hilfe)
        hilfe(thema);
}

} // namespace UiHooks
