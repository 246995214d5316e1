#include "platform/FontSubstitution.h"

namespace FontSubstitution {

namespace {

struct Eintrag
{
    const char* windows;
    const char* installiert;
};

// Metric-compatible Liberation fonts where they exist, DejaVu Sans for the UI sans faces.
constexpr Eintrag kTabelle[] = {
    { "Arial", "Liberation Sans" },
    { "Times New Roman", "Liberation Serif" },
    { "Courier New", "Liberation Mono" },
    { "Segoe UI", "DejaVu Sans" },
    // Bold captions are drawn in the semibold face; without it they would fall to whatever
    // fontconfig picks and change width between machines.
    { "Segoe UI Semibold", "DejaVu Sans" },
    { "Tahoma", "DejaVu Sans" },
    { "MS Sans Serif", "DejaVu Sans" },
};

} // namespace

QString familyFor(const QString& windowsName)
{
    const QString name = windowsName.trimmed();
    for (const Eintrag& e : kTabelle)
        if (name.compare(QLatin1String(e.windows), Qt::CaseInsensitive) == 0)
            return QLatin1String(e.installiert);
    return name;
}

QFont font(const QString& windowsName, int pointSize)
{
    QFont f(familyFor(windowsName));
    if (pointSize > 0)
        f.setPointSize(pointSize);
    return f;
}

void install()
{
    for (const Eintrag& e : kTabelle)
        QFont::insertSubstitution(QLatin1String(e.windows), QLatin1String(e.installiert));
}

} // namespace FontSubstitution
