/*
 * Decides from zoom, level and name whether a place is shown, and from its size value how large
 * its marker is. The functions are static and keep no state; the zoom limits go through the same
 * screen scaling.
 */
#include "map/TKarteOrtRegeln.h"

#include "map/TKarteAllBasis.h"
#include "platform/DelphiMath.h"

#include <QStringList>
#include <cmath>

using DelphiMath::Round;

double TKarteOrtRegeln::SkalZoom(double t)
{
    return TKarteAllBasis::SkalEinfach(int(Round(t * 100)), true) / 100.0;
}

bool TKarteOrtRegeln::WeltSichtbar(int zoomStufe, double z, float fontSkal)
{
    if (zoomStufe < 0 || zoomStufe >= 200)
        return false;
    const double S = TKarteAllBasis::SkalEinfach(100, true);
    // On a scale above 100 this shrinks the result again, so with S = 200 the same z reaches only
    // half the level.
    double c = S > 100 ? 100 / S : 1;
    c = c / (fontSkal > 0 ? fontSkal : 1);
    return SkalZoom(z) * 100 * c * 200 / S >= zoomStufe;
}

double TKarteOrtRegeln::Klasse(float groesse)
{
    if (groesse >= 4)
        return 4.1;
    if (groesse > 1)
        return 1.1;
    if (groesse > 0.5)
        return 0.6;
    // The comparison is done in double, where 0.1f lies just above 0.1, so a size of 0.1f already
    // gets 0.2.
    if (groesse > 0.1)
        return 0.2;
    return 0.05;
}

int TKarteOrtRegeln::Radius(float groesse, double zf)
{
    // The root makes the marker's area follow the class: at zf 1, class 4.1 gives 24 and 0.05
    // gives 3.
    return std::max(1, int(Round(std::sqrt(Klasse(groesse)) * zf * 12)));
}

bool TKarteOrtRegeln::DLGrossstadt(const QString& name)
{
    static const QStringList staedte { QStringLiteral("Berlin"), QStringLiteral("Schwerin"),
        QStringLiteral("Hamburg"), QStringLiteral("Leipzig"), QStringLiteral("München"),
        QStringLiteral("Dresden"), QStringLiteral("Köln"), QStringLiteral("Stuttgart"),
        QStringLiteral("Bremen"), QStringLiteral("Braunschweig"), QStringLiteral("Dessau"),
        QStringLiteral("Dortmund"), QStringLiteral("Frankfurt"), QStringLiteral("Nürnberg"),
        QStringLiteral("Freiburg"), QStringLiteral("Saarbrücken"), QStringLiteral("Kiel") };
    return staedte.contains(name);
}

bool TKarteOrtRegeln::DLSichtbar(const QString& name, int zoomStufe, double A, double z, bool startOrtealle)
{
    if (zoomStufe == 0)
        zoomStufe = 8;
    if (zoomStufe < 0 || zoomStufe > 31)
        return false;
    const int stufe = int(Round(A));
    bool zeigen = stufe >= zoomStufe;
    // Replaces the result from A, so it can also hide: with A = 20, level 18 disappears until z
    // passes the next limit.
    if (startOrtealle && z > SkalZoom(0.45))
        zeigen = zoomStufe <= 16;
    if (z > SkalZoom(0.6))
        zeigen = true;
    // Comes last because it overrules the checks above.
    if (z < TKarteAllBasis::SkalEinfach(10, true) * 0.05 / 10 && stufe == 1 && !DLGrossstadt(name))
        return false;
    return zeigen;
}

QString TKarteOrtRegeln::Gesperrt(const QString& s)
{
    QString r;
    r.reserve(s.size() * 2);
    for (QChar c : s) {
        r += c;
        r += u' ';
    }
    return r;
}
