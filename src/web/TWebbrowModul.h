// Makes the browser panels. Their code links the web engine, whose libraries and shared GL
// context cost a start much of its time; it is a module next to the program
// ("libmorvath_webbrow.so"), loaded when the first panel is asked for.
#pragma once

#include <QString>
#include <functional>

class IWebbrowPanel;
class QWidget;

class TWebbrowModul
{
public:
    // A new panel on owner, or nullptr when the module cannot be loaded (said once through the
    // message service).
    static IWebbrowPanel* neu(QWidget* owner);
    // The module's file, next to the program.
    static QString modulDatei();
    // The module's one exported function: IWebbrowPanel* (QWidget* owner).
    static constexpr const char* Einstieg = "morvath_webbrow_neu";

    // Seam for tests that link the panel code: makes the panels instead of the module.
    static std::function<IWebbrowPanel*(QWidget* owner)>& PanelErsatz();
};
