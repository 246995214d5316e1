// The browser module's entry: TWebbrowModul looks it up by name in the loaded module; tests that
// link the panel code hand it to TWebbrowModul::PanelErsatz().
#pragma once

#include <QtGlobal>

class IWebbrowPanel;
class QWidget;

extern "C" Q_DECL_EXPORT IWebbrowPanel* morvath_webbrow_neu(QWidget* owner);
