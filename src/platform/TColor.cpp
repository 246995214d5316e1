#include "platform/TColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace TColors {

namespace {

QColor systemQColor(int index)
{
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 0:
        return pal.color(QPalette::Button);
    case 1:
        return pal.color(QPalette::Window);
    case 2:
    case 27:
    case 29:
        return pal.color(QPalette::Highlight);
    case 3:
    case 28:
        return pal.color(QPalette::Inactive, QPalette::Highlight);
    case 4:
    case 30:
        return pal.color(QPalette::Window);
    case 5:
        return pal.color(QPalette::Base);
    case 6:
        return pal.color(QPalette::Shadow);
    case 7:
        return pal.color(QPalette::WindowText);
    case 8:
        return pal.color(QPalette::Text);
    case 9:
        return pal.color(QPalette::HighlightedText);
    case 10:
    case 11:
        return pal.color(QPalette::Mid);
    case 12:
        return pal.color(QPalette::Dark);
    case 13:
        return pal.color(QPalette::Highlight);
    case 14:
        return pal.color(QPalette::HighlightedText);
    case 15:
        return pal.color(QPalette::Button);
    case 16:
        return pal.color(QPalette::Mid);
    case 17:
        return pal.color(QPalette::Disabled, QPalette::Text);
    case 18:
        return pal.color(QPalette::ButtonText);
    case 19:
        return pal.color(QPalette::Inactive, QPalette::HighlightedText);
    case 20:
        return pal.color(QPalette::Light);
    case 21:
        return pal.color(QPalette::Shadow);
    case 22:
        return pal.color(QPalette::Midlight);
    case 23:
        return pal.color(QPalette::ToolTipText);
    case 24:
        return pal.color(QPalette::ToolTipBase);
    case 26:
        return pal.color(QPalette::Link);
    default:
        return pal.color(QPalette::Window);
    }
}

} // namespace

TColor ColorToRGB(TColor c)
{
    if (isSystemColor(c))
        return fromQColor(systemQColor(c & 0xFF));
    if (c == clNone || c == clDefault)
        return clBlack;
    return c & 0x00FFFFFF;
}

QColor toQColor(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor fromQColor(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace TColors
