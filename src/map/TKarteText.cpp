#include "map/TKarteText.h"

#include "platform/FontSubstitution.h"

#include <QFontMetrics>

QFont TKarteText::Schrift(const QString& name, int groesse, bool fett, bool kursiv)
{
    QFont f = FontSubstitution::font(name, std::max(groesse, 1));
    f.setBold(fett);
    f.setItalic(kursiv);
    return f;
}

void TKarteText::Schreibe(QPainter& p, const QFont& f, TColor farbe, int x, int y, const QString& t)
{
    p.save();
    p.setFont(f);
    p.setPen(TColors::toQColor(farbe));
    p.drawText(x, y + QFontMetrics(f).ascent(), t);
    p.restore();
}

int TKarteText::Breite(const QFont& f, const QString& t)
{
    return QFontMetrics(f).horizontalAdvance(t);
}

int TKarteText::Hoehe(const QFont& f)
{
    return QFontMetrics(f).height();
}
