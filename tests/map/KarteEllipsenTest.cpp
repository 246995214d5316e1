// The pixels of the map's circles (QSO marks, distance circles): the ring of the pen's width
// inside the box, the right and bottom edge of the box left out, the same shape wherever the
// box lies, and the ring-less shape in the hit-test picture. Drawn singly and in batches large
// enough to be split into strips of rows, cut by the picture's edges on every side.
#include "map/TKartePinsel.h"
#include "map/TTrefferBild.h"

#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint32_t Grund = 0xFF203040u;
constexpr TColor RandFarbe = 0x0000FF, InnenFarbe = 0xFF0000;

struct Fall
{
    const char* name;
    int d, stift;
    bool leer;
    // Rows of the box: R ring, I inside, . untouched.
    std::vector<std::string> bild;
};

const Fall Faelle[] = {
    { "10 px, pen 2", 10, 2, false,
        { "...RRRR...", ".RRRRRRRR.", ".RRIIIIRR.", "RRIIIIIIRR", "RRIIIIIIRR", "RRIIIIIIRR", "RRIIIIIIRR",
            ".RRIIIIRR.", ".RRRRRRRR.", "...RRRR..." } },
    { "6 px, pen 1", 6, 1, false, { ".RRRR.", "RRIIRR", "RIIIIR", "RIIIIR", "RRIIRR", ".RRRR." } },
    { "7 px, pen 1, brush clear", 7, 1, true,
        { "..RRR..", ".R...R.", "R.....R", "R.....R", "R.....R", ".R...R.", "..RRR.." } },
    { "5 px, no pen", 5, 0, false, { ".III.", "IIIII", "IIIII", "IIIII", ".III." } },
    { "3 px, pen 2", 3, 2, false, { "RRR", "RRR", "RRR" } },
};

char zeichen(uint32_t p)
{
    if (p == Grund)
        return '.';
    if (p == 0xFFFF0000u)
        return 'R';
    if (p == 0xFF0000FFu)
        return 'I';
    return '?';
}

void vorbereiten(TKartePinsel& p, const Fall& f)
{
    p.PenStyle(f.stift > 0 ? Qt::SolidLine : Qt::NoPen);
    p.PenWidth(f.stift);
    p.PenColor(RandFarbe);
    p.BrushColor(InnenFarbe);
    p.BrushClear(f.leer);
}

// The box's rows as seen at (x0, y0) of the picture; '-' where they lie outside it.
std::vector<std::string> lies(const QImage& b, int x0, int y0, int d)
{
    std::vector<std::string> zeilen;
    for (int y = y0; y < y0 + d; ++y) {
        std::string z;
        for (int x = x0; x < x0 + d; ++x)
            z += b.rect().contains(x, y) ? zeichen(uint32_t(b.pixel(x, y))) : '-';
        zeilen.push_back(z);
    }
    return zeilen;
}

// The expected rows cut where the box lies outside a picture of w x h.
std::vector<std::string> geschnitten(const Fall& f, int x0, int y0, int w, int h)
{
    std::vector<std::string> z = f.bild;
    for (int dy = 0; dy < f.d; ++dy)
        for (int dx = 0; dx < f.d; ++dx)
            if (x0 + dx < 0 || x0 + dx >= w || y0 + dy < 0 || y0 + dy >= h)
                z[size_t(dy)][size_t(dx)] = '-';
    return z;
}

// The hit-test rows: every pixel of the shape, ring or inside (also with the brush clear),
// holds the value.
std::vector<std::string> trefferErwartet(const Fall& f)
{
    std::vector<std::string> z = f.bild;
    for (std::string& s : z) {
        const size_t a = s.find_first_not_of('.'), b = s.find_last_not_of('.');
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = a != std::string::npos && i >= a && i <= b ? 'T' : '.';
    }
    return z;
}

std::vector<std::string> liesTreffer(const TTrefferBild& t, int x0, int y0, int d, int32_t wert)
{
    std::vector<std::string> zeilen;
    for (int y = y0; y < y0 + d; ++y) {
        std::string z;
        for (int x = x0; x < x0 + d; ++x) {
            const int64_t v = t.wert(x, y);
            z += v < 0 ? '-' : v == wert ? 'T' : v == 0 ? '.' : '?';
        }
        zeilen.push_back(z);
    }
    return zeilen;
}

} // namespace

TEST(KarteEllipsen, EinzelneFormen)
{
    for (const Fall& f : Faelle) {
        SCOPED_TRACE(f.name);
        QImage b(40, 30, QImage::Format_ARGB32_Premultiplied);
        b.fill(Grund);
        TTrefferBild t(40, 30);
        {
            TKartePinsel p(b);
            vorbereiten(p, f);
            p.Ellipse(13, 11, 13 + f.d, 11 + f.d);
        }
        TKartePinsel::Ellipse(t, 13, 11, 13 + f.d, 11 + f.d, 7);
        EXPECT_EQ(lies(b, 13, 11, f.d), f.bild);
        EXPECT_EQ(liesTreffer(t, 13, 11, f.d, 7), trefferErwartet(f));
        // Nothing outside the box.
        int aussen = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (x < 13 || x >= 13 + f.d || y < 11 || y >= 11 + f.d)
                    aussen += uint32_t(b.pixel(x, y)) != Grund || t.wert(x, y) != 0;
        EXPECT_EQ(aussen, 0);
    }
}

TEST(KarteEllipsen, StapelAnDenRaendernGeschnitten)
{
    // A box on every edge and corner of the picture, half out, one pixel in and just inside,
    // alone and in a batch large enough to take the strip path (the other marks lie in rows
    // only a taller hit-test picture has, so they draw nothing here): it keeps its shape, cut
    // exactly at the picture's edge, in the picture and in the hit-test picture.
    constexpr int W = 300, H = 200;
    for (const Fall& f : Faelle) {
        SCOPED_TRACE(f.name);
        for (int x : { -f.d + 1, -f.d / 2, -1, 0, 1, W / 2, W - f.d, W - f.d + 1, W - f.d / 2, W - 1 })
            for (int y : { -f.d + 1, -f.d / 2, -1, 0, H / 2, H - f.d, H - f.d / 2, H - 1 })
                for (bool stapel : { false, true }) {
                    SCOPED_TRACE(
                        testing::Message() << "box at " << x << "," << y << (stapel ? " in a batch" : ""));
                    std::vector<TEllipsenMarke> marken { { x, y, RandFarbe, InnenFarbe, 5 } };
                    while (stapel && marken.size() < 2500)
                        marken.push_back({ 5, H + 50, RandFarbe, InnenFarbe, 99999 });
                    QImage b(W, H, QImage::Format_ARGB32_Premultiplied);
                    b.fill(Grund);
                    TTrefferBild t(W, H);
                    {
                        TKartePinsel p(b);
                        vorbereiten(p, f);
                        p.Ellipsen(marken, f.d, f.d, &t);
                    }
                    EXPECT_EQ(lies(b, x, y, f.d), geschnitten(f, x, y, W, H));
                    std::vector<std::string> tr = trefferErwartet(f);
                    const std::vector<std::string> schnitt = geschnitten(f, x, y, W, H);
                    for (size_t dy = 0; dy < tr.size(); ++dy)
                        for (size_t dx = 0; dx < tr[dy].size(); ++dx)
                            if (schnitt[dy][dx] == '-')
                                tr[dy][dx] = '-';
                    EXPECT_EQ(liesTreffer(t, x, y, f.d, 5), tr);
                    int gezaehlt = 0;
                    for (int yy = 0; yy < H; ++yy) {
                        const auto* z = reinterpret_cast<const uint32_t*>(b.constScanLine(yy));
                        gezaehlt += int(W - std::count(z, z + W, Grund));
                    }
                    int erwartet = 0;
                    for (const std::string& z : schnitt)
                        for (char c : z)
                            erwartet += c == 'R' || c == 'I';
                    EXPECT_EQ(gezaehlt, erwartet) << "pixels drawn outside the box";
                }
    }
}

TEST(KarteEllipsen, GrosserStapelInTeilenSortiertWieEinzeln)
{
    // Batches large enough to be sorted into strips in several parts side by side, drawn on 1,
    // 2, 3 and 8 threads, leave exactly the pixels and hit-test values of one Ellipse after the
    // other, where later marks win:
    // - 40,000 crowded, overlapping marks in two colours taking turns and a third now and then,
    //   some cut by the edges;
    // - 6,000 marks piled on 40 places (a logbook's QSOs in a few locator squares), in turns of
    //   colour, with marks that have no hit-test value among them, so that the last mark on a
    //   place is not always the one whose value shows;
    // - the same piles with the brush clear, where no mark writes its inside.
    struct Stapel
    {
        const char* name;
        std::vector<TEllipsenMarke> marken;
        bool innen;
    };
    const TColor farben[] = { 0x00FF00, 0x0000FF, 0x00FF00, 0x0000FF, 0x808080 };
    std::mt19937 rnd(29);
    std::vector<TEllipsenMarke> verstreut, gehaeuft;
    for (int i = 0; i < 40000; ++i)
        verstreut.push_back({ int(rnd() % 620) - 15, int(rnd() % 430) - 15, farben[rnd() % 5], 0xFFFFFE,
            i % 7 == 0 ? 0 : i + 1 });
    std::vector<QPoint> orte;
    for (int i = 0; i < 40; ++i)
        orte.push_back(QPoint(int(rnd() % 620) - 15, int(rnd() % 430) - 15));
    // One place right by another, so that piles overlap without sharing a corner.
    orte.push_back(orte.front() + QPoint(1, 0));
    for (int i = 0; i < 6000; ++i) {
        const QPoint o = orte[rnd() % orte.size()];
        gehaeuft.push_back({ o.x(), o.y(), farben[rnd() % 5], 0xFFFFFE, rnd() % 3 == 0 ? 0 : i + 1 });
    }
    const Stapel stapelListe[] = {
        { "spread", verstreut, true },
        { "piled", gehaeuft, true },
        { "piled, brush clear", gehaeuft, false },
    };
    for (const Stapel& st : stapelListe) {
        SCOPED_TRACE(st.name);
        const std::vector<TEllipsenMarke>& marken = st.marken;
        QImage einzeln(600, 400, QImage::Format_ARGB32_Premultiplied);
        einzeln.fill(Grund);
        TTrefferBild einzelnTreffer(600, 400);
        {
            TKartePinsel p(einzeln);
            p.PenWidth(2);
            p.BrushColor(0xFFFFFE);
            p.BrushClear(!st.innen);
            for (const TEllipsenMarke& m : marken) {
                p.PenColor(m.rand);
                p.Ellipse(m.x1, m.y1, m.x1 + 10, m.y1 + 10);
                if (m.wert)
                    TKartePinsel::Ellipse(einzelnTreffer, m.x1, m.y1, m.x1 + 10, m.y1 + 10, m.wert);
            }
        }
        for (int faeden : { 1, 2, 3, 8 }) {
            SCOPED_TRACE(testing::Message() << faeden << " threads");
            TKartePinsel::setzeParallel(faeden, 0);
            QImage stapel(600, 400, QImage::Format_ARGB32_Premultiplied);
            stapel.fill(Grund);
            TTrefferBild stapelTreffer(600, 400);
            // Values left from another frame are emptied with the batch.
            for (int y = 0; y < 400; ++y)
                std::fill(stapelTreffer.zeile(y), stapelTreffer.zeile(y) + 600, 12345);
            {
                TKartePinsel p(stapel);
                p.PenWidth(2);
                p.BrushClear(!st.innen);
                p.Ellipsen(marken, 10, 10, &stapelTreffer, true);
            }
            TKartePinsel::setzeParallel(0, 20000);
            EXPECT_TRUE(stapel == einzeln);
            int abweichend = 0;
            for (int y = 0; y < 400; ++y)
                for (int x = 0; x < 600; ++x)
                    abweichend += stapelTreffer.wert(x, y) != einzelnTreffer.wert(x, y);
            EXPECT_EQ(abweichend, 0);
        }
    }
}
