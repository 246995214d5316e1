// The settings, scaling, screen and trace services the look-and-feel layer reads, reached
// through this one place (the settings object, the screen and scaling services and the trace and
// log services of the base layer), so that tests can stand in for the desktop and the logs.
#pragma once

#include "base/BaseHooks.h"
#include "platform/TColor.h"

#include <QRect>
#include <QString>
#include <functional>

class ToSetupLayout;

class ToUiAnbindung
{
public:
    // Layout settings record of the settings object, read and changed in place.
    static ToSetupLayout& Layout();
    // Page background colour of the colour scheme.
    static TColor HintergrundColor_gc();
    // Settings generation; forms copy it when they are created.
    static int SetupId();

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

    // A 96-dpi layout value in pixels where no form is at hand (the value itself at run time).
    static int Wert2ScreenX(int i, bool schrift);
    // A 96-dpi value of a scaled control in pixels where no form is at hand: scaled only when a
    // scaling mode is set (the value itself at run time).
    static int Wert2Screenalt2(int i);

    // Seams only tests set, each standing in for one service of the base layer while it is set;
    // unset, the service does its work. Nothing in the program sets them.
    using Zeilenempfaenger = std::function<void(const QString&)>;
    // Receives debug-log lines in place of the debug log.
    static Zeilenempfaenger& SsProtErsatz();
    // Receives protocol-log lines in place of the protocol log.
    static Zeilenempfaenger& ProtokollErsatz();
    // Stands in for the virtual desktop.
    static std::function<QRect()>& DesktopErsatz();
    // Each set for one scope, the previous one put back after it.
    using ScopedSsProt = BaseHooks::ScopedSeam<&SsProtErsatz>;
    using ScopedProtokoll = BaseHooks::ScopedSeam<&ProtokollErsatz>;
    using ScopedDesktop = BaseHooks::ScopedSeam<&DesktopErsatz>;
};
