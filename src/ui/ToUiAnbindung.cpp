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

ToUiAnbindung::Zeilenempfaenger& ToUiAnbindung::SsProtErsatz()
{
    static Zeilenempfaenger f;
    return f;
}

ToUiAnbindung::Zeilenempfaenger& ToUiAnbindung::ProtokollErsatz()
{
    static Zeilenempfaenger f;
    return f;
}

std::function<QRect()>& ToUiAnbindung::DesktopErsatz()
{
    static std::function<QRect()> f;
    return f;
}

void ToUiAnbindung::SQLMonitor(const QString& s)
{
    ProgrammFkt.SQLMonitor(s);
}

void ToUiAnbindung::ssProt(const QString& s)
{
    if (SsProtErsatz())
        SsProtErsatz()(s);
    else
        ProtSS.ssProt(s, false);
}

void ToUiAnbindung::Protokoll(const QString& s)
{
    if (ProtokollErsatz())
        ProtokollErsatz()(s);
    else
        ::Protokoll(s);
}

QRect ToUiAnbindung::AllDesktop()
{
    if (DesktopErsatz())
        return DesktopErsatz()();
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
