/*
 * Makes browser panels and reports the build stamp.
 */
#include "web/browser/WebbrowModulEinstieg.h"

#include "web/BuildStempel.h"
#include "web/browser/TpzWebbrow.h"

IWebbrowPanel* morvath_webbrow_neu(QWidget* owner)
{
    // Converting to the second base class may shift the address.
    return new TpzWebbrow(owner);
}

const char* morvath_webbrow_stempel()
{
    return MORVATH_BUILD_STEMPEL;
}
