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
    // The module's file name; it lies next to the program, and the support centre's swap puts a new
    // one in place together with a new program.
    static constexpr const char* ModulName = "libmorvath_webbrow.so";
    // The module's file, next to the program.
    static QString modulDatei();
    // The module's exported functions: IWebbrowPanel* (QWidget* owner), and const char* () with
    // the build stamp it was made with.
    static constexpr const char* Einstieg = "morvath_webbrow_neu";
    static constexpr const char* StempelEinstieg = "morvath_webbrow_stempel";
    // This program's build stamp.
    static QString Stempel();

    using EinstiegFkt = IWebbrowPanel* (*)(QWidget* owner);
    // Loads the module in datei and returns its panel maker, or nullptr with the reason in grund.
    // A module without this program's build stamp is refused and unloaded: one of another build
    // (an update stopped between the module and the program) may see the program's classes laid
    // out differently.
    static EinstiegFkt lade(const QString& datei, QString& grund);

    // Seam for tests that link the panel code: makes the panels instead of the module.
    static std::function<IWebbrowPanel*(QWidget* owner)>& PanelErsatz();
};
