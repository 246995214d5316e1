#include "ui/ToUiAnbindung.h"

#include "base/TProgrammFkt.h"
#include "base/TProtSS.h"
#include "base/ToSetups.h"
#include "platform/DelphiMath.h"

#include <QGuiApplication>
#include <QScreen>

ToSetupLayout& ToUiAnbindung::Layout() { return *ToSetups.getLayout(); }

TColor ToUiAnbindung::HintergrundColor_gc() { return ToSetups.HintergrundColor_gc(); }

int ToUiAnbindung::SetupId() { return ToSetups.getSetupAllg().setupid(); }

ToUiAnbindung::Hooks& ToUiAnbindung::hooks()
{
    static Hooks h;
    return h;
}

void ToUiAnbindung::SQLMonitor(const QString& s) { ProgrammFkt.SQLMonitor(s); }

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
    QRect r;
    for (const QScreen* s : QGuiApplication::screens())
        r = r.united(s->geometry());
    return r.isValid() ? r : QRect(0, 0, 1024, 768);
}

QRect ToUiAnbindung::KorrekturFensterKoordinaten(QRect b)
{
    const QRect d = AllDesktop();
    int left = b.left(), top = b.top(), width = std::max(b.width(), 100), height = std::max(b.height(), 100);
    const auto korrigiere = [](int& pos, int& size, int start, int ausdehnung) {
        if (pos > start + ausdehnung)
            pos = start + ausdehnung - size;
        if (pos < start)
            pos = start;
        if (pos + size > start + ausdehnung) {
            pos = start + ausdehnung - size;
            if (pos < start)
                pos = start;
        }
        if (pos + size > ausdehnung)
            size = ausdehnung - pos;
    };
    korrigiere(left, width, d.left(), d.width());
    korrigiere(top, height, d.top(), d.height());
    return QRect(left, top, width, height);
}

int ToUiAnbindung::Wert2ScreenX(int i, bool)
{
    const int dpi = hooks().dpi ? hooks().dpi() : 96;
    if (dpi == 96)
        return i;
    return int(DelphiMath::Round(double(i) * dpi / 96.0));
}

int ToUiAnbindung::Screen2WertX(int i, bool)
{
    const int dpi = hooks().dpi ? hooks().dpi() : 96;
    if (dpi == 96)
        return i;
    return int(DelphiMath::Round(double(i) * 96.0 / dpi));
}

void ToUiAnbindung::Reset() { hooks() = Hooks(); }
