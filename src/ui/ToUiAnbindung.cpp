#include "ui/ToUiAnbindung.h"

#include "base/TProgrammFkt.h"
#include "base/TProtSS.h"
#include "base/TScreenSS.h"
#include "base/ToSetups.h"
#include "base/ToWinskal.h"
#include "platform/DelphiMath.h"

ToSetupLayout& ToUiAnbindung::Layout()
{
    return *ToSetups.getLayout();
}

TColor ToUiAnbindung::HintergrundColor_gc()
{
    return ToSetups.HintergrundColor_gc();
}

int ToUiAnbindung::SetupId()
{
    return ToSetups.getSetupAllg().setupid();
}

ToUiAnbindung::Hooks& ToUiAnbindung::hooks()
{
    static Hooks h;
    return h;
}

void ToUiAnbindung::SQLMonitor(const QString& s)
{
    ProgrammFkt.SQLMonitor(s);
}

void ToUiAnbindung::ssProt(const QString& s)
{
    if (hooks().ssProt)
        hooks().ssProt(s);
    else
        ProtSS.ssProt(s, false);
}

void ToUiAnbindung::Protokoll(const QString& s)
{
    if (hooks().protokoll)
        hooks().protokoll(s);
    else
        ::Protokoll(s);
}

QRect ToUiAnbindung::AllDesktop()
{
    if (hooks().allDesktop)
        return hooks().allDesktop();
    return QRect(ScreenSS.alldesktopleft(), ScreenSS.alldesktoptop(), ScreenSS.alldesktopwidth(),
        ScreenSS.alldesktopheight());
}

QRect ToUiAnbindung::KorrekturFensterKoordinaten(QRect bounds)
{
    TCBounds b { bounds.left(), bounds.top(), bounds.width(), bounds.height() };
    TScreenSS::KorrigiereAufDesktop(AllDesktop(), std::nullopt, b);
    return QRect(b.left, b.top, b.width, b.height);
}

int ToUiAnbindung::Wert2ScreenX(int i, bool schrift)
{
    return Winskal.Wert2ScreenX(i, nullptr, schrift);
}

int ToUiAnbindung::Wert2Screenalt2(int i)
{
    return Winskal.Wert2Screenalt2(true, i, nullptr);
}
