// The settings, scaling, screen and trace services the look-and-feel layer reads, reached
// through this one place. Until the settings object and the screen service are linked in, it
// holds in-memory stand-ins with the program's defaults; tests replace values and hooks here.
#pragma once

#include "platform/TColor.h"

#include <QPixmap>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

// The fields of the layout settings record that this layer reads and writes.
struct ToUiLayoutWerte
{
    QString FontName = QStringLiteral("Segoe UI");
    int FontSize = 9;
    TColor HintergrundStd_gc = TColors::clWhite;
    TColor EingPanelColor_gc = TColors::clWhite;
    TColor HGColorEingFenster_gc = TColors::RGB(0xF4, 0xF4, 0xF4);
    uint8_t FarbschemaIntern = 0;
    int HauptWinTopNormal = 0;
    int HauptWinLeftNormal = 0;
    int HauptWinTopMax = 0;
    int HauptWinLeftMax = 0;
    int HauptwinState = 0;
    int HauptWinWidth = 1024;
    int HauptWinHeight = 768;
    std::array<TColor, 3> ColorQSO {};
    std::array<TColor, 3> ColorQSL {};
    std::array<TColor, 3> ColorKarten {};
    std::array<TColor, 3> ColorWeitere {};
};

class ToUiAnbindung
{
public:
    // Layout settings, read and changed in place.
    static ToUiLayoutWerte& Layout();
    // Page background colour of the colour scheme: the layout's standard background, white when 0.
    static TColor HintergrundColor_gc();
    // Settings generation; forms copy it when they are created.
    static int& SetupId();

    // Trace call of traced methods (the trace monitor window records it when open).
    static void SQLMonitor(const QString& s);
    // Debug log line (written only while debug logging is on).
    static void ssProt(const QString& s);
    // Protocol log line (written only when protocol logging is on for the run).
    static void Protokoll(const QString& s);

    // Geometry of the virtual desktop spanning all monitors.
    static QRect AllDesktop();
    // Moves and shrinks window bounds onto the visible desktop.
    static QRect KorrekturFensterKoordinaten(QRect bounds);

    // 96-dpi layout values to pixels and back; the run-time factor is 1 (logical pixels).
    static int Wert2ScreenX(int i, bool schrift);
    static int Screen2WertX(int i, bool schrift);

    // Hooks the higher layers (or tests) install; empty hooks fall back to the stand-ins.
    struct Hooks
    {
        std::function<void(const QString&)> sqlMonitor;
        std::function<void(const QString&)> ssProt;
        std::function<void(const QString&)> protokoll;
        std::function<QRect()> allDesktop;
        std::function<int()> dpi;
        // Pictures of the picture-resource form by image-control name.
        std::function<QPixmap(const QString&)> bildressource;
    };
    static Hooks& hooks();

    // Back to defaults (tests).
    static void Reset();
};
