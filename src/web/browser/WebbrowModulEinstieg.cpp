#include "web/browser/WebbrowModulEinstieg.h"

#include "web/browser/TpzWebbrow.h"

IWebbrowPanel* morvath_webbrow_neu(QWidget* owner)
{
    return new TpzWebbrow(owner);
}
