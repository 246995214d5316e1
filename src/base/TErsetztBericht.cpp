#include "base/TErsetztBericht.h"

#include "platform/Cp1252.h"

#include <QLocale>

void TErsetztBericht::melde(int position, const QString& text)
{
    melde(position, text, Cp1252::toUnicode(Cp1252::fromUnicode(text.left(80))));
}

void TErsetztBericht::melde(
    int position, const QString& text, const QString& gespeichert, const QStringList& wie)
{
    ++anz;
    for (const QString& w : wie.isEmpty() ? QStringList { QStringLiteral("als \"?\"") } : wie)
        if (!arten.contains(w))
            arten << w;
    if (genannteZeilen.size() < genannt)
        genannteZeilen << QStringLiteral("Zeichen ersetzt %1: \"%2\" gespeichert als \"%3\"")
                              .arg(position)
                              .arg(text.left(80), gespeichert.left(80));
}

bool TErsetztBericht::pruefe(int position, const QString& text)
{
    if (Cp1252::representable(text))
        return false;
    melde(position, text);
    return true;
}

QString TErsetztBericht::satz() const
{
    if (anz == 0)
        return {};
    // The count with the German thousands point, whatever locale the system has.
    static const QLocale deutsch(QLocale::German, QLocale::Germany);
    const QString wie = arten.join(QStringLiteral(" bzw. "));
    return anz == 1
        ? QStringLiteral("1 Satz mit Zeichen, die nicht gespeichert werden können (%1 gespeichert).").arg(wie)
        : QStringLiteral("%1 Sätze mit Zeichen, die nicht gespeichert werden können (%2 gespeichert).")
              .arg(deutsch.toString(anz), wie);
}

QStringList TErsetztBericht::zeilen() const
{
    QStringList r = genannteZeilen;
    if (anz > genannteZeilen.size())
        r << QStringLiteral("...");
    return r;
}
