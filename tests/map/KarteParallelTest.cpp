// Areas painted in blocks on several threads and laid over the picture in order must leave
// exactly the pixels of painting them one after the other: for the painter itself (overlaps,
// wide and dotted pens, anti-aliased lines between the blocks, shapes reaching past the
// picture) and for whole world maps in every projection, whose colour-band smoothing is split
// into bands of rows and columns the same way.
#include "KarteMapUmgebung.h"
#include "map/TKartePinsel.h"
#include "map/TKarteRaster.h"
#include "platform/DelphiMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <set>

namespace {

// Puts the default back after each test, whatever it set.
struct ParallelEinstellung
{
    explicit ParallelEinstellung(int faeden, int mindestPunkte = 0)
    {
        TKartePinsel::setzeParallel(faeden, mindestPunkte);
    }
    ~ParallelEinstellung() { TKartePinsel::setzeParallel(0, 20000); }
};

struct Form
{
    std::vector<QPoint> punkte;
    TColor stift, fuellung;
    int breite;
    Qt::PenStyle stil;
    bool linie, glatt, leer;
};

std::vector<Form> zufallsFormen(int anzahl, int w, int h, unsigned saat)
{
    std::mt19937 rnd(saat);
    std::vector<Form> formen;
    const Qt::PenStyle stile[] = { Qt::SolidLine, Qt::SolidLine, Qt::DotLine, Qt::NoPen };
    for (int i = 0; i < anzahl; ++i) {
        Form f;
        const int cx = int(rnd() % unsigned(w + 40)) - 20, cy = int(rnd() % unsigned(h + 40)) - 20;
        const int r = 2 + int(rnd() % 60), n = 3 + int(rnd() % 40);
        for (int k = 0; k < n; ++k) {
            const double wnk = 2 * M_PI * k / n;
            const double s = 0.3 + (rnd() % 100) / 100.0;
            f.punkte.emplace_back(cx + int(r * s * std::cos(wnk)), cy + int(r * s * std::sin(wnk)));
        }
        // Now and then a self-crossing one: the alternate fill leaves holes.
        if (rnd() % 5 == 0)
            std::swap(f.punkte[0], f.punkte[size_t(n / 2)]);
        f.stift = TColor(rnd() % 0xFFFFFF);
        f.fuellung = TColor(rnd() % 0xFFFFFF);
        f.breite = rnd() % 4 == 0 ? 1 + int(rnd() % 4) : 1;
        f.stil = stile[rnd() % 4];
        f.linie = rnd() % 6 == 0;
        f.glatt = f.linie && rnd() % 2 == 0;
        f.leer = rnd() % 8 == 0;
        formen.push_back(std::move(f));
    }
    return formen;
}

QImage male(const std::vector<Form>& formen, bool aufnehmen, TKartePinsel::Zustand* zustand = nullptr)
{
    QImage b(317, 203, QImage::Format_ARGB32_Premultiplied);
    b.fill(0xFF204060u);
    {
        TKartePinsel p(b);
        if (aufnehmen)
            p.aufnahmeStarten();
        for (size_t i = 0; i < formen.size(); ++i) {
            const Form& f = formen[i];
            p.PenColor(f.stift);
            p.BrushColor(f.fuellung);
            p.BrushClear(f.leer);
            p.PenWidth(f.breite);
            p.PenStyle(f.stil);
            p.Antialias(f.glatt);
            if (f.linie)
                p.Polyline(f.punkte.data(), int(f.punkte.size()));
            else
                p.Polygon(f.punkte.data(), int(f.punkte.size()));
            // A line through the recording draws what came before first.
            if (i == formen.size() / 3)
                p.Linie(0, 0, 150, 90);
        }
        if (aufnehmen) {
            p.aufnahmeZeichnen();
            EXPECT_FALSE(p.nimmtAuf());
        }
        if (zustand)
            *zustand = p.zustand();
        // Whatever comes after is drawn with the state the recorded calls left.
        const QPoint nach[] = { { 10, 190 }, { 300, 10 }, { 310, 195 } };
        p.Polygon(nach, 3);
    }
    return b;
}

bool gleich(const TKartePinsel::Zustand& a, const TKartePinsel::Zustand& b)
{
    return a.pen == b.pen && a.brush == b.brush && a.penBreite == b.penBreite && a.penStil == b.penStil
        && a.brushLeer == b.brushLeer && a.antialias == b.antialias && a.malerAntialias == b.malerAntialias;
}

struct ParallelKarte
{
    TKarteAllBasis k;
    ParallelKarte(int w, int h, int art, bool physis)
        : k(nullptr, nullptr, 0, 0, 0, 0, false, true, w, h)
    {
        k.SetDarstellungsart(ProjektionsArtAus(art));
        k.initZeichnung_({ .pol = true, .phys = physis }, ProjektionsArtAus(art), nullptr);
        k.resetzoomfaktor();
        k.stopzeichnen = false;
        k.grundkarteMerken = false;
    }
};

} // namespace

TEST(KartePinselParallel, BloeckeGebenDieselbenPixelWieDerReiheNach)
{
    for (unsigned saat : { 1u, 2u, 3u }) {
        SCOPED_TRACE(saat);
        const std::vector<Form> formen = zufallsFormen(400, 317, 203, saat);
        TKartePinsel::Zustand zReihe, zBloecke;
        QImage reihe, bloecke;
        {
            ParallelEinstellung e(1);
            reihe = male(formen, false, &zReihe);
            // One thread: nothing is recorded, all is drawn as called.
            EXPECT_TRUE(male(formen, true) == reihe);
        }
        for (int faeden : { 2, 3, 8 }) {
            SCOPED_TRACE(faeden);
            ParallelEinstellung e(faeden);
            // The first run of these shapes is split by their points, the next ones by what
            // each shape took before.
            for (int lauf = 0; lauf < 3; ++lauf) {
                const uint64_t vorher = TKartePinsel::geteilteLaeufe(), direkt = TKarteRaster::gezeichnete();
                bloecke = male(formen, true, &zBloecke);
                EXPECT_GT(TKartePinsel::geteilteLaeufe(), vorher);
                // The plain ones among them went straight into the pictures.
                EXPECT_GT(TKarteRaster::gezeichnete(), direkt);
                ASSERT_EQ(bloecke.size(), reihe.size());
                EXPECT_TRUE(bloecke == reihe);
                EXPECT_TRUE(gleich(zReihe, zBloecke));
            }
        }
    }
    // Below the least number of points the run is painted in order on the calling thread.
    const std::vector<Form> formen = zufallsFormen(30, 317, 203, 9);
    ParallelEinstellung e(4, 1000000);
    EXPECT_TRUE(male(formen, true) == male(formen, false));
}

TEST(KartePinselParallel, BloeckeTeilenNachGewichtAnDerNaechstenGrenze)
{
    struct Fall
    {
        std::vector<int64_t> gewichte;
        int bloecke;
        std::vector<size_t> enden;
    };
    const Fall faelle[] = {
        { { 1, 1, 1, 1 }, 2, { 2, 4 } },
        { { 1, 1, 1, 1, 1, 1 }, 3, { 2, 4, 6 } },
        // A heavy first element is a block of its own.
        { { 10, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 }, 2, { 1, 11 } },
        // A heavy last one too: the light ones before it are not put with it.
        { { 1, 1, 1, 100 }, 2, { 3, 4 } },
        { { 100, 1, 1, 1 }, 2, { 1, 4 } },
        // Fewer elements than blocks: one each.
        { { 5, 5 }, 4, { 1, 2 } },
        { { 7 }, 3, { 1 } },
        { {}, 2, {} },
        // The last block takes what is left, whatever the shares.
        { { 3, 3, 3, 3, 3, 3, 3 }, 2, { 3, 7 } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::PrintToString(f.gewichte) + " in " + std::to_string(f.bloecke));
        EXPECT_EQ(TKartePinsel::teileGleich(f.gewichte, f.bloecke), f.enden);
    }
}

namespace {

// Shapes given by map points: areas, drop shadows and lists that shrink to one or two pixels
// (not drawn), between ordinary polygons and anti-aliased lines, with pen changes after the last
// one. Recorded and projected on the painting threads they must leave the pixels and the painter
// state of projecting and drawing each one at once.
struct KartenForm
{
    std::vector<TSPunkt> punkte;
    bool schatten = false, winzig = false;
    int art = 0; // 0: map points, 1: polygon of pixels, 2: anti-aliased line, 3: stored map points
    TColor stift = 0, fuellung = 0;
    Qt::PenStyle stil = Qt::SolidLine;
};

TKarteFlachProjektion flachTestProjektion()
{
    TKarteFlachProjektion f;
    f.aw = 2000;
    f.ah = 1000;
    f.ox = 700;
    f.oy = 250;
    f.zoom = 0.4;
    return f;
}

std::vector<KartenForm> zufallsKartenFormen(int anzahl, unsigned saat)
{
    std::mt19937 rnd(saat);
    std::vector<KartenForm> formen;
    for (int i = 0; i < anzahl; ++i) {
        KartenForm f;
        f.art = rnd() % 7 == 0 ? 1 + int(rnd() % 2) : (rnd() % 2 == 0 ? 3 : 0);
        const bool karte = f.art == 0 || f.art == 3;
        f.winzig = karte && rnd() % 6 == 0;
        f.schatten = karte && !f.winzig && rnd() % 3 == 0;
        // Centres from just outside the picture's left and top edge to past its right and bottom.
        const float cx = (700 - 20 + float(rnd() % 360)) / 2000.0f,
                    cy = (250 - 20 + float(rnd() % 240)) / 1000.0f;
        const float r = f.winzig ? 0.4f / 2000.0f : (2 + float(rnd() % 40)) / 2000.0f;
        const int n = 3 + int(rnd() % 300);
        for (int k = 0; k < n; ++k) {
            const double w = 2 * M_PI * k / n, s = 0.5 + (rnd() % 100) / 200.0;
            f.punkte.push_back({ cx + float(r * s * std::cos(w)), cy + float(2 * r * s * std::sin(w)) });
        }
        f.stift = TColor(rnd() % 0xFFFFFF);
        f.fuellung = TColor(rnd() % 0xFFFFFF);
        f.stil = rnd() % 3 == 0 ? Qt::NoPen : Qt::SolidLine;
        formen.push_back(std::move(f));
    }
    // The last ones shrink to nothing, and the pen changes after them.
    for (int i = 0; i < 3; ++i) {
        KartenForm f;
        f.winzig = true;
        f.stift = 0x00FF00;
        f.fuellung = 0x0000FF;
        f.punkte = { { 0.4f, 0.3f }, { 0.40001f, 0.3f }, { 0.4f, 0.30001f } };
        formen.push_back(std::move(f));
    }
    return formen;
}

QImage maleKarte(const std::vector<KartenForm>& formen, bool aufnehmen, TKartePinsel::Zustand& zustand)
{
    const TKarteFlachProjektion f = flachTestProjektion();
    QImage b(317, 203, QImage::Format_ARGB32_Premultiplied);
    b.fill(0xFF204060u);
    // The stored points as a map cache holds them: back to back behind odd-sized heads, so
    // they lie on no particular boundary. They stay in place until the recording is drawn.
    std::vector<uint8_t> gespeichert;
    std::vector<size_t> lage;
    for (const KartenForm& k : formen) {
        gespeichert.resize(gespeichert.size() + 29);
        lage.push_back(gespeichert.size());
        const auto* q = reinterpret_cast<const uint8_t*>(k.punkte.data());
        gespeichert.insert(gespeichert.end(), q, q + k.punkte.size() * sizeof(TSPunkt));
    }
    TKartePinsel p(b);
    if (aufnehmen)
        p.aufnahmeStarten();
    std::vector<QPoint> pixel;
    for (size_t i = 0; i < formen.size(); ++i) {
        const KartenForm& k = formen[i];
        p.PenColor(k.stift);
        p.PenStyle(k.stil);
        p.BrushColor(k.fuellung);
        const int n = int(k.punkte.size());
        if (k.art == 0) {
            p.PolygonFlach(k.punkte.data(), n, f, k.schatten);
            continue;
        }
        if (k.art == 3) {
            p.PolygonFlach(gespeichert.data() + lage[i], n, f, k.schatten);
            continue;
        }
        pixel.resize(size_t(n));
        pixel.resize(size_t(f.umriss(k.punkte.data(), n, pixel.data())));
        if (k.art == 1) {
            p.Polygon(pixel.data(), int(pixel.size()));
        } else {
            p.Antialias(true);
            p.Polyline(pixel.data(), int(pixel.size()));
            p.Antialias(false);
        }
    }
    p.PenColor(0xFF00FF);
    p.aufnahmeZeichnen();
    zustand = p.zustand();
    // Drawing on: through the painter as the shapes left it, then a polygon with the new pen.
    p.painter().drawLine(5, 5, 300, 180);
    const QPoint nach[] = { { 10, 190 }, { 300, 10 }, { 310, 195 } };
    p.Polygon(nach, 3);
    return b;
}

} // namespace

TEST(KartePinselParallel, KartenpunkteAufDenFaedenProjiziert)
{
    const TKarteFlachProjektion f = flachTestProjektion();
    // A shrunk list draws nothing, an ordinary one its projected outline.
    {
        const TSPunkt winzig[] = { { 0.4f, 0.3f }, { 0.40001f, 0.3f }, { 0.4f, 0.30001f } };
        QPoint z[6];
        EXPECT_LE(f.umriss(winzig, 3, z), 2);
        const TSPunkt dreieck[] = { { 0.36f, 0.26f }, { 0.45f, 0.27f }, { 0.40f, 0.40f } };
        ASSERT_EQ(f.umriss(dreieck, 3, z), 3);
        EXPECT_EQ(z[0], QPoint(20, 10));
        EXPECT_EQ(z[1], QPoint(200, 20));
        EXPECT_EQ(z[2], QPoint(100, 150));
        // The shadow goes back along the outline, shifted down and right.
        ASSERT_EQ(f.schatten(dreieck, 3, z), 6);
        EXPECT_EQ(z[3].x(), z[2].x() + 1);
        EXPECT_GT(z[5].y(), z[0].y());
    }
    // Stored points on any byte boundary project exactly as the same map points.
    for (const KartenForm& k : zufallsKartenFormen(60, 8)) {
        const int n = int(k.punkte.size());
        for (size_t versatz : { 0u, 1u, 3u, 5u }) {
            std::vector<uint8_t> roh(versatz + size_t(n) * sizeof(TSPunkt));
            std::memcpy(roh.data() + versatz, k.punkte.data(), size_t(n) * sizeof(TSPunkt));
            std::vector<QPoint> a(size_t(2 * n)), b(size_t(2 * n));
            ASSERT_EQ(f.umriss(roh.data() + versatz, n, a.data()), f.umriss(k.punkte.data(), n, b.data()));
            EXPECT_TRUE(std::equal(a.begin(), a.begin() + f.umriss(k.punkte.data(), n, b.data()), b.begin()));
            const int m = f.schatten(k.punkte.data(), n, b.data());
            ASSERT_EQ(f.schatten(roh.data() + versatz, n, a.data()), m);
            EXPECT_TRUE(std::equal(a.begin(), a.begin() + m, b.begin()));
        }
    }
    for (unsigned saat : { 4u, 5u, 6u }) {
        SCOPED_TRACE(saat);
        const std::vector<KartenForm> formen = zufallsKartenFormen(300, saat);
        TKartePinsel::Zustand zReihe, zBloecke;
        QImage reihe;
        {
            ParallelEinstellung e(1);
            reihe = maleKarte(formen, false, zReihe);
        }
        for (int faeden : { 2, 3, 8 }) {
            SCOPED_TRACE(faeden);
            ParallelEinstellung e(faeden);
            const uint64_t vorher = TKartePinsel::geteilteLaeufe(), direkt = TKarteRaster::gezeichnete();
            const QImage bloecke = maleKarte(formen, true, zBloecke);
            EXPECT_GT(TKartePinsel::geteilteLaeufe(), vorher);
            EXPECT_GT(TKarteRaster::gezeichnete(), direkt);
            EXPECT_TRUE(bloecke == reihe);
            EXPECT_TRUE(gleich(zReihe, zBloecke));
            // A second run on the same layers: what the first left on them is gone.
            EXPECT_TRUE(maleKarte(formen, true, zBloecke) == reihe);
        }
    }
}

TEST(KartePinselParallel, ProjektionGleichDerRechnungPunktFuerPunkt)
{
    // The projection as written out point by point, rounding through DelphiMath::Round.
    auto pixel = [](const TKarteFlachProjektion& f, double x, double y) {
        return QPoint(int(DelphiMath::Round(x * f.aw - f.ox)), int(DelphiMath::Round(y * f.ah - f.oy)));
    };
    auto anhaengen = [](std::vector<QPoint>& r, QPoint p) {
        if (r.empty() || r.back() != p)
            r.push_back(p);
    };
    std::mt19937 rnd(23);
    for (int fall = 0; fall < 200; ++fall) {
        SCOPED_TRACE(fall);
        TKarteFlachProjektion f;
        // Whole-number scales put many points on exact halves, where the rounding tie matters.
        f.aw = fall % 2 == 0 ? 2 * (1 + int(rnd() % 4000)) : 1 + (rnd() % 100000) / 7.0;
        f.ah = fall % 2 == 0 ? 2 * (1 + int(rnd() % 2000)) : 1 + (rnd() % 100000) / 13.0;
        f.ox = int(rnd() % 20000) - 10000 + (fall % 3 == 0 ? 0.5 : 0.0);
        f.oy = int(rnd() % 20000) - 10000;
        f.zoom = 0.01 + (rnd() % 1000) / 100.0;
        std::vector<TSPunkt> q;
        const int n = 1 + int(rnd() % 60);
        for (int i = 0; i < n; ++i) {
            TSPunkt p { float(rnd() % 4096) / 4096.0f, float(rnd() % 4096) / 4096.0f };
            if (rnd() % 10 == 0)
                p = q.empty() ? p : q.back(); // a repeated point
            if (rnd() % 40 == 0)
                p.sg_x = 1.0e7f; // far past the pixel range: the slow rounding
            q.push_back(p);
        }
        std::vector<QPoint> erwartet;
        for (const TSPunkt& p : q)
            anhaengen(erwartet, pixel(f, p.sg_x, p.sg_y));
        std::vector<QPoint> z(size_t(2 * n + 2));
        ASSERT_EQ(f.umriss(q.data(), n, z.data()), int(erwartet.size()));
        EXPECT_TRUE(std::equal(erwartet.begin(), erwartet.end(), z.begin()));
        auto zurueck = [&](std::vector<QPoint>& r) {
            for (int i = n - 1; i >= 0; --i) {
                const float x = float(q[size_t(i)].sg_x + 0.0005 + q[size_t(i)].sg_x * 0.0001 / f.zoom),
                            y = float(q[size_t(i)].sg_y + 0.0005 + q[size_t(i)].sg_y * 0.0001 / f.zoom);
                anhaengen(r, pixel(f, x, y));
            }
        };
        zurueck(erwartet);
        ASSERT_EQ(f.schatten(q.data(), n, z.data()), int(erwartet.size()));
        EXPECT_TRUE(std::equal(erwartet.begin(), erwartet.end(), z.begin()));
        // The rim of a shadow under its filled area: the outline's first and last pixel, then
        // the same way back.
        std::vector<QPoint> saum;
        anhaengen(saum, pixel(f, q.front().sg_x, q.front().sg_y));
        anhaengen(saum, pixel(f, q.back().sg_x, q.back().sg_y));
        zurueck(saum);
        TKarteFlachProjektion g = f;
        g.saum = true;
        ASSERT_EQ(g.schatten(q.data(), n, z.data()), int(saum.size()));
        EXPECT_TRUE(std::equal(saum.begin(), saum.end(), z.begin()));
    }
}

TEST(KartePinselParallel, LeereAufnahmeUndFormenAusserhalb)
{
    ParallelEinstellung e(4);
    QImage b(50, 40, QImage::Format_RGB32);
    b.fill(0xFF112233u);
    const QImage vorher = b.copy();
    {
        TKartePinsel p(b);
        p.aufnahmeStarten();
        p.aufnahmeZeichnen();
        // Shapes wholly outside the picture: blocks with nothing to lay over.
        p.aufnahmeStarten();
        for (int i = 0; i < 20; ++i) {
            const QPoint aussen[] = { { -100 - i, -50 }, { -60, -50 }, { -80, -10 } };
            p.Polygon(aussen, 3);
        }
        p.aufnahmeZeichnen();
    }
    EXPECT_TRUE(b == vorher);
}

TEST_F(KarteMapTest, WeltInBloeckenGleichDerWeltDerReiheNach)
{
    // Many overlapping entities and physical areas, rivers and coasts among them, so every
    // block has neighbours to cover and be covered by.
    std::mt19937 rnd(17);
    std::vector<KarteListe> pol, phys;
    for (int i = 1; i <= 160; ++i) {
        const double lon = -170 + int(rnd() % 330), lat = -60 + int(rnd() % 120);
        const double w = 3 + rnd() % 40, h = 2 + rnd() % 25;
        pol.push_back(weltBox(i, lon, lat, lon + w, lat + h, 0, 1 + int32_t(rnd() % 300)));
        const uint8_t codes[] = { 1, 2, 3, 4, 8, 14, 16, 31, 32, 5, 9, 11 };
        phys.push_back(weltBox(i, lon - 5, lat - 3, lon + w * 0.7, lat + h * 0.6, codes[rnd() % 12]));
    }
    schreibeListen(ePunkte, pol);
    schreibeListen(ePunktePhysis, phys);
    KarteDB().Init(false);
    ToSetups.getAnimation()->setMitSchatten(true);
    struct Case
    {
        const char* name;
        int art;
        bool physis;
        int32_t aktAdif;
    };
    const Case faelle[] = {
        { "Weltkarte politisch mit Schatten", 0, false, 0 },
        { "Weltkarte, aktuelle Einheit", 0, false, 37 },
        { "Weltkarte physisch", 0, true, 0 },
        { "Globus politisch", 1, false, 0 },
        { "Globus physisch", 1, true, 0 },
        { "azimutal politisch", 2, false, 0 },
        { "azimutal physisch", 2, true, 0 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        QImage reihe, bloecke;
        {
            ParallelEinstellung e(1);
            ParallelKarte m(900, 500, c.art, c.physis);
            m.k.KartePrefix.setADIFNr(c.aktAdif);
            m.k.zeichnealle();
            reihe = m.k.transferbitmap.copy();
        }
        {
            ParallelEinstellung e(5);
            ParallelKarte m(900, 500, c.art, c.physis);
            m.k.KartePrefix.setADIFNr(c.aktAdif);
            const uint64_t vorher = TKartePinsel::geteilteLaeufe(), direkt = TKarteRaster::gezeichnete();
            m.k.zeichnealle();
            bloecke = m.k.transferbitmap.copy();
            EXPECT_GT(TKartePinsel::geteilteLaeufe(), vorher) << "the areas were not split into blocks";
            EXPECT_GT(TKarteRaster::gezeichnete(), direkt) << "no area went straight into the pictures";
        }
        ASSERT_FALSE(reihe.isNull());
        ablegen(bloecke, QStringLiteral("parallel_%1").arg(c.art));
        EXPECT_TRUE(bloecke == reihe);
        // The map shows areas, not just its background.
        std::set<QRgb> farben;
        for (int y = 0; y < reihe.height(); y += 3)
            for (int x = 0; x < reihe.width(); x += 3)
                farben.insert(reihe.pixel(x, y));
        EXPECT_GT(farben.size(), 2u);
    }
}

TEST(KartePinselParallel, EllipsenImStapelWieEinzeln)
{
    // Thousands of overlapping circles, many across the picture's edges and the bands' borders:
    // drawn as one batch on 1, 3 and 8 threads they leave exactly the pixels and hit-test values
    // of one Ellipse call after the other, with the brush set or clear and thin or wide rings.
    std::mt19937 rnd(17);
    std::vector<TEllipsenMarke> marken;
    for (int i = 0; i < 6000; ++i)
        marken.push_back({ int(rnd() % 560) - 30, int(rnd() % 400) - 30, TColor(rnd() & 0xFFFFFF),
            TColor(rnd() & 0xFFFFFF), i % 5 == 0 ? 0 : i + 1 });
    struct Fall
    {
        int d, stift;
        bool leer;
    };
    for (const Fall f : { Fall { 10, 2, false }, { 16, 1, true }, { 24, 2, false }, { 7, 0, false } }) {
        for (int faeden : { 1, 3, 8 }) {
            SCOPED_TRACE(testing::Message() << "size " << f.d << " pen " << f.stift << " threads " << faeden);
            auto vorbereitet = [&](QImage& b, TKartePinsel& p) {
                b.fill(0xFF203040);
                p.PenStyle(f.stift > 0 ? Qt::SolidLine : Qt::NoPen);
                p.PenWidth(f.stift);
                p.BrushColor(0x123456);
                p.BrushClear(f.leer);
            };
            QImage einzeln(500, 340, QImage::Format_ARGB32_Premultiplied);
            TTrefferBild einzelnTreffer(500, 360); // a hit picture taller than the picture
            {
                TKartePinsel p(einzeln);
                vorbereitet(einzeln, p);
                for (const TEllipsenMarke& m : marken) {
                    p.PenColor(m.rand);
                    if (!f.leer)
                        p.BrushColor(m.innen);
                    p.Ellipse(m.x1, m.y1, m.x1 + f.d, m.y1 + f.d);
                    if (m.wert)
                        TKartePinsel::Ellipse(einzelnTreffer, m.x1, m.y1, m.x1 + f.d, m.y1 + f.d, m.wert);
                }
            }
            ParallelEinstellung e(faeden, 0);
            QImage stapel(500, 340, QImage::Format_ARGB32_Premultiplied);
            TTrefferBild stapelTreffer(500, 360);
            {
                TKartePinsel p(stapel);
                vorbereitet(stapel, p);
                std::vector<TEllipsenMarke> m = marken;
                if (f.leer)
                    for (TEllipsenMarke& x : m)
                        x.innen = 0x123456; // unused with the brush clear
                p.Ellipsen(m, f.d, f.d, &stapelTreffer);
            }
            EXPECT_TRUE(stapel == einzeln);
            int abweichend = 0;
            for (int y = -1; y <= 360; ++y)
                for (int x = -1; x <= 500; ++x)
                    abweichend += stapelTreffer.wert(x, y) != einzelnTreffer.wert(x, y);
            EXPECT_EQ(abweichend, 0);
        }
    }
}

namespace {

// Spiky entities of many points (outlines that turn at almost every pixel), overlapping one
// another, some across the date line.
std::vector<KarteListe> stachelLaender()
{
    std::mt19937 rnd(23);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<KarteListe> laender;
    for (int i = 1; i <= 140; ++i) {
        const double lon = -175 + u(rnd) * 350, lat = -70 + u(rnd) * 140, r = 1 + u(rnd) * 9;
        const int n = 20 + int(rnd() % 600);
        KarteListe l { i, 0, 1 + int32_t(rnd() % 300), {} };
        for (int k = 0; k < n; ++k) {
            const double w = 2 * M_PI * k / n, f = 0.8 + 0.2 * u(rnd);
            l.punkte.push_back(
                weltSkalar(lon + r * f * std::cos(w), std::clamp(lat + r * f * std::sin(w), -89.0, 89.0)));
        }
        laender.push_back(std::move(l));
    }
    return laender;
}

} // namespace

TEST_F(KarteMapTest, SchattenAlsSaumGibtDasselbeBildWieGanzeSchatten)
{
    // Spiky entities of many points (outlines that turn at almost every pixel, so the joints of
    // a shadow's outline and its area's differ wherever they can), overlapping one another and
    // crossing the picture's borders once zoomed in. A shadow drawn as its rim only must leave
    // the very picture of the whole shadow once the areas lie over it, and where the areas are
    // only outlined (neutral map with outlines, whose shadows are outlines too, seen from zoom
    // 0.3 on) the whole shadow stays.
    const std::vector<KarteListe> laender = stachelLaender();
    schreibeListen(ePunkte, laender);
    KarteDB().Init(false);
    ToSetups.getAnimation()->setMitSchatten(true);
    const auto alteHooks = KarteHooks::hooks().istKartenfenster;
    const ToSetupKarten alteKarten = *ToSetups.getKarten();
    struct Fall
    {
        const char* name;
        bool neutral;
        int faeden;
        bool gezoomt;
    };
    const Fall faelle[] = {
        { "politisch, der Reihe nach", false, 1, false },
        { "politisch, in Blöcken", false, 5, false },
        { "politisch, gezoomt über den Rand", false, 5, true },
        { "neutral mit Umrissen, der Reihe nach", true, 1, true },
        { "neutral mit Umrissen, in Blöcken", true, 5, true },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.neutral) {
            KarteHooks::hooks().istKartenfenster = [](const QWidget*) { return true; };
            ToSetupKarten k = alteKarten;
            k.setFarbenNeutral_Umrisse(true);
            ToSetups.setKarten(k);
        }
        auto zeichne = [&](bool saum) {
            ParallelEinstellung e(f.faeden);
            ParallelKarte m(900, 500, 0, false);
            if (f.neutral)
                m.k.initZeichnung_({}, enumProjektionsArt::Rechteck, nullptr);
            if (f.gezoomt)
                m.k.setPosDaten(0.35f, 900, 300);
            m.k.schattenSaum = saum;
            m.k.zeichnealle();
            return m.k.transferbitmap.copy();
        };
        const QImage ganz = zeichne(false), saum = zeichne(true);
        ASSERT_FALSE(ganz.isNull());
        ablegen(saum, QStringLiteral("schattensaum_%1").arg(int(&f - faelle)));
        int anders = 0;
        for (int y = 0; y < ganz.height(); ++y)
            for (int x = 0; x < ganz.width(); ++x)
                anders += ganz.pixel(x, y) != saum.pixel(x, y);
        EXPECT_EQ(anders, 0);
        // Shadows are there at all: the political picture holds the shadow colour, and the
        // neutral one differs from the same map without shadows.
        if (f.neutral) {
            ToSetups.getAnimation()->setMitSchatten(false);
            EXPECT_FALSE(zeichne(true) == saum);
            ToSetups.getAnimation()->setMitSchatten(true);
        } else {
            const TColor schatten = TColors::ColorToRGB(grafik().GetSchatten_tc(pol(9), 0.85));
            int schattenPixel = 0;
            for (int y = 0; y < saum.height(); ++y)
                for (int x = 0; x < saum.width(); ++x)
                    schattenPixel += pixel(saum, x, y) == schatten;
            EXPECT_GT(schattenPixel, 100);
        }
        KarteHooks::hooks().istKartenfenster = alteHooks;
        ToSetups.setKarten(alteKarten);
    }
}

TEST_F(KarteMapTest, EinProzessorMaltDieWeltWieDerMaler)
{
    // Without recording (one permitted processor) plain areas go straight into the picture: the
    // world with its shadows, spiky outlines and areas across the picture's border comes out as
    // the painter draws it, area by area.
    if (!TKarteRaster::gleichWieMaler())
        GTEST_SKIP() << "this Qt's painter sets other pixels than the raster; it draws every area itself";
    schreibeListen(ePunkte, stachelLaender());
    KarteDB().Init(false);
    ToSetups.getAnimation()->setMitSchatten(true);
    for (const bool gezoomt : { false, true }) {
        SCOPED_TRACE(gezoomt);
        auto zeichne = [&](TKarteRaster::Modus modus) {
            ParallelEinstellung e(1);
            TKarteRaster::setzeModus(modus);
            ParallelKarte m(900, 500, 0, false);
            if (gezoomt)
                m.k.setPosDaten(0.35f, 900, 300);
            const uint64_t vorher = TKarteRaster::gezeichnete();
            m.k.zeichnealle();
            const bool direkt = TKarteRaster::gezeichnete() > vorher;
            TKarteRaster::setzeModus(TKarteRaster::Modus::Pruefen);
            return std::make_pair(m.k.transferbitmap.copy(), direkt);
        };
        const auto [maler, ueberMaler] = zeichne(TKarteRaster::Modus::Nie);
        const auto [direkt, ueberRaster] = zeichne(TKarteRaster::Modus::Pruefen);
        EXPECT_FALSE(ueberMaler);
        EXPECT_TRUE(ueberRaster) << "no area went straight into the picture";
        ASSERT_FALSE(maler.isNull());
        EXPECT_TRUE(direkt == maler);
    }
}
