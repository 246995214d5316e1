#include "map/TKarteFotoBelegung.h"

#include "map/TKarteAllBasis.h"

#include <algorithm>

void TKarteFotoBelegung::Neu(int w, int h)
{
    breite = std::max(w, 0);
    hoehe = std::max(h, 0);
    belegung.assign(size_t(breite) * size_t(hoehe), 0);
    liste.clear();
}

QRect TKarteFotoBelegung::Rechteck(int x, int y) const
{
    int l = x, t = y;
    int r = x + TKarteAllBasis::SkalEinfach(60, false);
    int b = y + TKarteAllBasis::SkalEinfach(40, false);
    if (b > hoehe) {
        b = hoehe - 1;
        t = b - TKarteAllBasis::SkalEinfach(20, false);
    }
    if (r > breite) {
        r = breite - 1;
        l = r - TKarteAllBasis::SkalEinfach(30, false);
    }
    return QRect(QPoint(l, t), QPoint(r, b));
}

int TKarteFotoBelegung::wert(int x, int y) const
{
    if (x < 0 || y < 0 || x >= breite || y >= hoehe)
        return 0;
    return belegung[size_t(y) * size_t(breite) + size_t(x)];
}

int TKarteFotoBelegung::Belegt(const QRect& r) const
{
    for (const QPoint& p : { r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft() })
        if (const int n = wert(p.x(), p.y()))
            return n;
    return 0;
}

TKarteFotoBelegung::Platz TKarteFotoBelegung::Platziere(int x, int y, const QString& item)
{
    const QRect r = Rechteck(x, y);
    Platz p;
    const int n = Belegt(r);
    if (n > 0 && n <= liste.size()) {
        QString& zeile = liste[n - 1];
        if (zeile.startsWith(QLatin1String("B;"))) {
            zeile[0] = u'O';
            p.markieren = true;
        }
        zeile += u';' + item;
        p.zeile = n;
        return p;
    }
    liste << QStringLiteral("B;") + item;
    p.zeile = int(liste.size());
    p.neu = true;
    const QRect innen = r & QRect(0, 0, breite, hoehe);
    for (int yy = innen.top(); yy <= innen.bottom(); ++yy)
        for (int xx = innen.left(); xx <= innen.right(); ++xx)
            belegung[size_t(yy) * size_t(breite) + size_t(xx)] = p.zeile;
    return p;
}

void TKarteFotoBelegung::Verwerfe(int zeile)
{
    if (zeile != liste.size() || zeile <= 0)
        return;
    liste.removeLast();
    std::replace(belegung.begin(), belegung.end(), zeile, 0);
}

QString TKarteFotoBelegung::GetFotoListe(int imagetag) const
{
    const int i = imagetag - Tagbasis - 1;
    if (i < 0 || i >= liste.size())
        return QString();
    return liste[i];
}
