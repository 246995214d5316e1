// A stand-in for the browser module, built three ways: with the program's build stamp, with
// another one and with none. Its panel maker hands back a marker, never a panel.
#include "web/BuildStempel.h"

#include <QtGlobal>

class IWebbrowPanel;
class QWidget;

extern "C" Q_DECL_EXPORT IWebbrowPanel* morvath_webbrow_neu(QWidget*)
{
    return reinterpret_cast<IWebbrowPanel*>(quintptr(0x5eed));
}

#ifndef PROBE_OHNE_STEMPEL
extern "C" Q_DECL_EXPORT const char* morvath_webbrow_stempel()
{
#ifdef PROBE_STEMPEL
    return PROBE_STEMPEL;
#else
    return MORVATH_BUILD_STEMPEL;
#endif
}
#endif
