// The browser module's entries: TWebbrowModul looks them up by name in the loaded module; tests
// that link the panel code hand the panel maker to TWebbrowModul::PanelErsatz().
#pragma once

#include <QtGlobal>

class IWebbrowPanel;
class QWidget;

extern "C" Q_DECL_EXPORT IWebbrowPanel* morvath_webbrow_neu(QWidget* owner);
// The build stamp the module was made with; the program loads only a module of its own build.
extern "C" Q_DECL_EXPORT const char* morvath_webbrow_stempel();
