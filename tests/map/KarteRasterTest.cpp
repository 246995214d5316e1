// Plain polygons drawn straight into the picture must set exactly the pixels the painter sets:
// the alternate fill and the one-pixel outline, on thousands of random shapes of every kind
// (self-crossing, spikes, repeated points, short zig-zags, a last point repeating the first,
// edges through every border of the picture), on opaque and on clear pictures.
#include "map/TKartePinsel.h"
#include "map/TKarteRaster.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <random>

namespace {

struct Zufallsform
{
    std::vector<QPoint> punkte;
    int breite, hoehe;
    bool stift, pinsel;
};

Zufallsform zufallsform(std::mt19937& rnd)
{
    Zufallsform f;
    f.breite = 20 + int(rnd() % 200);
    f.hoehe = 20 + int(rnd() % 150);
    const int w = f.breite, h = f.hoehe;
    const int art = int(rnd() % 5);
    const int n = 3 + int(rnd() % (art >= 3 ? 200 : 30));
    const int cx = int(rnd() % unsigned(w + 40)) - 20, cy = int(rnd() % unsigned(h + 40)) - 20;
    const int r = 1 + int(rnd() % (rnd() % 2 ? 10 : 300));
    for (int k = 0; k < n; ++k) {
        if (art == 0) {
            f.punkte.emplace_back(int(rnd() % unsigned(w + 60)) - 30, int(rnd() % unsigned(h + 60)) - 30);
        } else if (art == 2) {
            const QPoint l = f.punkte.empty() ? QPoint(cx, cy) : f.punkte.back();
            f.punkte.emplace_back(l.x() + int(rnd() % 7) - 3, l.y() + int(rnd() % 7) - 3);
        } else {
            // Blobs, and at art 4 the same with neighbours on one pixel left out, as a map's
            // outlines come.
            const double wnk = 2 * M_PI * k / n, s = 0.2 + (rnd() % 100) / 100.0;
            const QPoint q(cx + int(std::lround(r * s * std::cos(wnk))),
                cy + int(std::lround(2 * r * s * std::sin(wnk))));
            if (art == 4 && !f.punkte.empty() && f.punkte.back() == q)
                continue;
            f.punkte.push_back(q);
        }
    }
    while (f.punkte.size() < 3)
        f.punkte.emplace_back(cx + int(f.punkte.size()), cy);
    if (rnd() % 4 == 0)
        f.punkte.push_back(f.punkte.front());
    f.stift = rnd() % 4 != 0;
    f.pinsel = rnd() % 4 != 0;
    return f;
}

QPen einPixelStift(QColor c)
{
    QPen p(c, 0);
    p.setCosmetic(true);
    return p;
}

} // namespace

TEST(KarteRaster, GleichWieDerMaler)
{
    ASSERT_TRUE(TKarteRaster::gleichWieMaler())
        << "this Qt's painter sets other pixels: shapes go to the painter";
    const QColor fuellung(200, 100, 0), stift(0, 0, 255);
    struct Fall
    {
        QImage::Format format;
        uint32_t grund;
    };
    // An opaque frame picture, a clear layer and a picture without alpha.
    const Fall faelle[] = { { QImage::Format_ARGB32_Premultiplied, 0xFF204060u },
        { QImage::Format_ARGB32_Premultiplied, 0u }, { QImage::Format_RGB32, 0xFF102030u } };
    std::mt19937 rnd(7);
    int geprueft = 0, verschieden = 0;
    for (int i = 0; i < 4000; ++i) {
        const Zufallsform f = zufallsform(rnd);
        const Fall& fall = faelle[i % 3];
        const QPen pen = f.stift ? einPixelStift(stift) : QPen(Qt::NoPen);
        const QBrush brush = f.pinsel ? QBrush(fuellung) : QBrush(Qt::NoBrush);
        const int n = int(f.punkte.size());
        if (!TKarteRaster::passt(pen, brush, f.punkte.data(), n))
            continue;
        QImage maler(f.breite, f.hoehe, fall.format), eigen(f.breite, f.hoehe, fall.format);
        maler.fill(fall.grund);
        eigen.fill(fall.grund);
        {
            QPainter m(&maler);
            m.setPen(pen);
            m.setBrush(brush);
            m.drawPolygon(f.punkte.data(), n, Qt::OddEvenFill);
        }
        TKarteRaster r;
        r.polygon(TKarteRaster::zielVon(eigen), f.punkte.data(), n, f.pinsel, fuellung.rgba(), f.stift,
            stift.rgba());
        ++geprueft;
        if (maler != eigen && ++verschieden <= 3) {
            QString punkte;
            for (const QPoint& q : f.punkte)
                punkte += QStringLiteral("(%1,%2) ").arg(q.x()).arg(q.y());
            ADD_FAILURE() << "shape " << i << " on " << f.breite << "x" << f.hoehe << ": "
                          << punkte.toStdString();
        }
    }
    EXPECT_EQ(verschieden, 0);
    EXPECT_GT(geprueft, 3000);
}

TEST(KarteRaster, NurSchlichteFormen)
{
    const QPoint dreieck[] = { { 1, 1 }, { 30, 4 }, { 9, 20 } };
    const QBrush voll(QColor(10, 20, 30));
    struct Fall
    {
        const char* name;
        QPen stift;
        QBrush pinsel;
        bool passt;
    };
    QPen breit(QColor(1, 2, 3), 2);
    QPen gepunktet(QColor(1, 2, 3), 0, Qt::DotLine);
    QPen flach = einPixelStift(QColor(1, 2, 3));
    flach.setCapStyle(Qt::FlatCap);
    const Fall faelle[] = {
        { "one-pixel pen and brush", einPixelStift(QColor(1, 2, 3)), voll, true },
        { "no pen", QPen(Qt::NoPen), voll, true },
        { "no brush", einPixelStift(QColor(1, 2, 3)), QBrush(Qt::NoBrush), true },
        { "wide pen", breit, voll, false },
        { "dotted pen", gepunktet, voll, false },
        { "flat caps", flach, voll, false },
        { "see-through pen", einPixelStift(QColor(1, 2, 3, 128)), voll, false },
        { "see-through brush", QPen(Qt::NoPen), QBrush(QColor(1, 2, 3, 128)), false },
        { "pattern brush", QPen(Qt::NoPen), QBrush(Qt::Dense4Pattern), false },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(TKarteRaster::passt(f.stift, f.pinsel, dreieck, 3), f.passt);
    }
    const QPen p = einPixelStift(QColor(1, 2, 3));
    // Too few points, an upright rectangle (closed or not), points far outside.
    EXPECT_FALSE(TKarteRaster::passt(p, voll, dreieck, 2));
    const QPoint rechteck[] = { { 1, 1 }, { 9, 1 }, { 9, 5 }, { 1, 5 }, { 1, 1 } };
    EXPECT_FALSE(TKarteRaster::passt(p, voll, rechteck, 4));
    EXPECT_FALSE(TKarteRaster::passt(p, voll, rechteck, 5));
    const QPoint weit[] = { { 1, 1 }, { 90000, 4 }, { 9, 20 } };
    EXPECT_FALSE(TKarteRaster::passt(p, voll, weit, 3));
    // A shape with six upright edges is an ordinary polygon.
    const QPoint treppe[] = { { 0, 0 }, { 10, 0 }, { 10, 5 }, { 5, 5 }, { 5, 10 }, { 0, 10 } };
    EXPECT_TRUE(TKarteRaster::passt(p, voll, treppe, 6));
}

// Shapes that stress the edge arithmetic: long edges rising only a few rows over thousands of
// pixels (large slopes), points out to the coordinate bound on every side, thin slivers across
// the whole picture, in a picture wider than one word of columns.
TEST(KarteRaster, LangeKantenWieDerMaler)
{
    ASSERT_TRUE(TKarteRaster::gleichWieMaler());
    const QColor fuellung(30, 160, 90), stift(250, 10, 10);
    const int w = 700, h = 240;
    std::mt19937 rnd(2026);
    auto zufall = [&](int von, int bis) { return von + int(rnd() % unsigned(bis - von + 1)); };
    int geprueft = 0, verschieden = 0;
    for (int i = 0; i < 600; ++i) {
        std::vector<QPoint> f;
        const int art = i % 4;
        const int n = 3 + int(rnd() % 8);
        for (int k = 0; k < n; ++k) {
            if (art == 0) {
                // Nearly level: far left and right, a few rows apart.
                const int y = zufall(-3, h + 3);
                f.emplace_back(k % 2 ? zufall(-16000, -1) : zufall(w, 16000), y + zufall(-3, 3));
            } else if (art == 1) {
                // Out to the bound on every side, with points inside between.
                const int b = 16000 - zufall(0, 20);
                switch (zufall(0, 4)) {
                case 0:
                    f.emplace_back(zufall(-b, b), -b);
                    break;
                case 1:
                    f.emplace_back(zufall(-b, b), b);
                    break;
                case 2:
                    f.emplace_back(-b, zufall(-b, b));
                    break;
                case 3:
                    f.emplace_back(b, zufall(-b, b));
                    break;
                default:
                    f.emplace_back(zufall(0, w), zufall(0, h));
                    break;
                }
            } else if (art == 2) {
                // A sliver across the picture, one or two rows thick.
                const int y = zufall(0, h), x0 = zufall(-50, 30), x1 = zufall(w - 30, w + 50);
                f = { { x0, y }, { x1, y + zufall(-2, 2) }, { x1 - zufall(0, 9), y + zufall(1, 2) },
                    { x0 + zufall(0, 9), y + zufall(0, 3) } };
                break;
            } else {
                // Steep and long: far above and below.
                f.emplace_back(zufall(-20, w + 20), k % 2 ? zufall(-16000, -1) : zufall(h, 16000));
            }
        }
        const bool mitStift = i % 3 != 0, mitPinsel = i % 5 != 0;
        const QPen pen = mitStift ? einPixelStift(stift) : QPen(Qt::NoPen);
        const QBrush brush = mitPinsel ? QBrush(fuellung) : QBrush(Qt::NoBrush);
        const int m = int(f.size());
        if (!TKarteRaster::passt(pen, brush, f.data(), m))
            continue;
        QImage maler(w, h, QImage::Format_ARGB32_Premultiplied),
            eigen(w, h, QImage::Format_ARGB32_Premultiplied);
        maler.fill(0xFF000000u);
        eigen.fill(0xFF000000u);
        {
            QPainter p(&maler);
            p.setPen(pen);
            p.setBrush(brush);
            p.drawPolygon(f.data(), m, Qt::OddEvenFill);
        }
        TKarteRaster r;
        r.polygon(
            TKarteRaster::zielVon(eigen), f.data(), m, mitPinsel, fuellung.rgba(), mitStift, stift.rgba());
        ++geprueft;
        if (maler != eigen && ++verschieden <= 3) {
            QString punkte;
            for (const QPoint& q : f)
                punkte += QStringLiteral("(%1,%2) ").arg(q.x()).arg(q.y());
            ADD_FAILURE() << "shape " << i << ": " << punkte.toStdString();
        }
    }
    EXPECT_EQ(verschieden, 0);
    EXPECT_GT(geprueft, 500);
}
