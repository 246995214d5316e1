// Colour-band smoothing of the base map: along every row and every column the runs of equal
// colour are found and the pixels around each boundary rewritten, so relief bands blend, coasts
// get a light surf line and the land-water edge is shaded; the two directions are averaged.
#include "map/KarteHooks.h"
#include "map/TKarteAllBasis.h"
#include "map/TKartePinsel.h"
#include "platform/DelphiMath.h"
#include "ui/ToGrafik.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using DelphiMath::Round;
using DelphiMath::Trunc;

namespace {

constexpr uint32_t Rot = 0xFFFF0000u;

uint32_t opak(TColor c)
{
    return 0xFF000000u | TColors::toQColor(c).rgb();
}

uint32_t mix(uint32_t a, uint32_t b, double t, double f)
{
    uint32_t r = 0xFF000000u;
    for (int s : { 16, 8, 0 }) {
        const double ka = (a >> s) & 0xFF, kb = (b >> s) & 0xFF;
        double x = Trunc((1 - t) * ka + t * kb);
        if (f != 1)
            x = std::min(255.0, double(Trunc(x * f)));
        r |= uint32_t(std::clamp(x, 0.0, 255.0)) << s;
    }
    return r;
}

// mix(a, c, 1, f): at the far end of the blend only c counts, each channel times f. The
// political map asks it at every boundary of every row and column with two factors only, so
// the channels come from a table made with the same arithmetic.
class Aufheller
{
public:
    explicit Aufheller(double f)
    {
        for (int k = 0; k < 256; ++k)
            tabelle[size_t(k)] = uint8_t(mix(0u, uint32_t(k), 1, f) & 0xFF);
    }
    uint32_t operator()(uint32_t c) const
    {
        return 0xFF000000u | uint32_t(tabelle[(c >> 16) & 0xFF]) << 16
            | uint32_t(tabelle[(c >> 8) & 0xFF]) << 8 | tabelle[c & 0xFF];
    }

private:
    std::array<uint8_t, 256> tabelle {};
};

// The picture in ARGB32, in nach, which keeps its memory when it has the right size: while
// every pixel is opaque both formats hold the same numbers and a copy is the conversion.
void alsArgb32(const QImage& von, QImage& nach)
{
    if (nach.size() != von.size() || nach.format() != QImage::Format_ARGB32 || !nach.isDetached())
        nach = QImage(von.size(), QImage::Format_ARGB32);
    uint32_t alle = 0xFF000000u;
    for (int y = 0; y < von.height(); ++y) {
        const auto* q = reinterpret_cast<const uint32_t*>(von.constScanLine(y));
        auto* z = reinterpret_cast<uint32_t*>(nach.scanLine(y));
        for (int x = 0; x < von.width(); ++x) {
            z[x] = q[x];
            alle &= q[x];
        }
    }
    if ((alle >> 24) != 0xFF || von.format() != QImage::Format_ARGB32_Premultiplied)
        nach = von.convertToFormat(QImage::Format_ARGB32);
}

// A copy of von in nach, which keeps its memory when it has the right size.
void gleichesBild(const QImage& von, QImage& nach)
{
    if (nach.size() != von.size() || nach.format() != von.format() || !nach.isDetached()
        || nach.bytesPerLine() != von.bytesPerLine())
        nach = QImage(von.size(), von.format());
    std::memcpy(nach.bits(), von.constBits(), size_t(von.sizeInBytes()));
}

uint32_t mittel(uint32_t a, uint32_t b)
{
    uint32_t r = 0xFF000000u;
    for (int s : { 16, 8, 0 })
        r |= ((((a >> s) & 0xFF) + ((b >> s) & 0xFF)) / 2) << s;
    return r;
}

// The same for all channels at once: per byte a + b halved is a & b plus half of a ^ b.
inline uint32_t mittelSchnell(uint32_t a, uint32_t b)
{
    return ((a & b) + (((a ^ b) >> 1) & 0x7F7F7F7Fu)) | 0xFF000000u;
}

// A row or column whose pixels lie one after the other.
struct Zeile
{
    const uint32_t* p;
    uint32_t operator()(int i) const { return p[i]; }
};

// Where the run of colour c that goes on at i ends, or a little before: four pixels a step.
// Water and wide areas make runs of hundreds of pixels.
inline int gleicheBis(const uint32_t* p, uint32_t c, int i, int n)
{
#if defined(__SSE2__)
    const __m128i farbe = _mm_set1_epi32(int(c));
    while (i + 4 <= n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(v, farbe)) != 0xFFFF)
            break;
        i += 4;
    }
#else
    (void)p;
    (void)c;
    (void)n;
#endif
    return i;
}

} // namespace

void TKarteAllBasis::ZeichneInterpolation()
{
    QString t = QStringLiteral(" Start ") + LaufzeitText();
    auto aus = [&] {
        protokoll(QStringLiteral(" Interpolation out ") + LaufzeitText() + t + u' ' + AbbruchText());
    };
    if (a.azimutal() || (a.czeichneDL && !czeichnePhysis) || !pinsel || allbitmapa.isNull()
        || AbbruchZeichnen) {
        aus();
        return;
    }
    t += QStringLiteral(" Beginn ") + LaufzeitText();
    // Right over a kept base map the smoothing kept with it is the same picture.
    const bool merken = grundkarteMerken && grundbildFrisch;
    grundbildFrisch = false;
    const double zoomGrenze = KarteHooks::MaxZoomFaktor();
    const TKarteGrundbild::Schluessel gs = merken ? grundSchluessel() : TKarteGrundbild::Schluessel {};
    if (merken && grundbild.nimmGeglaettet(gs, zoomGrenze, allbitmapa)) {
        t += QStringLiteral(" gemerkt ") + LaufzeitText();
        aus();
        return;
    }
    const ToGrafik& g = grafik();
    const bool dl = a.czeichneDL, physis = czeichnePhysis, politisch = czeichnePolitisch;
    std::array<uint32_t, 20> TP {}, TH {}, TD {};
    for (int k = 0; k < 20; ++k) {
        TP[size_t(k)] = opak(PalettenFarbe(globfarbenPOL_tca, globfarbenindexPOL, k));
        TH[size_t(k)] = opak(PalettenFarbe(globfarbenphys_tca, globfarbenindexphys, k));
        TD[size_t(k)] = opak(PalettenFarbe(globfarbendl_tca, globfarbenindexdl, k));
    }
    const uint32_t Cw = TP[9];
    uint32_t Cc = politisch
        ? TP[8]
        : opak(g.GetSchatten_tc(PalettenFarbe(globfarbenphys_tca, globfarbenindexphys, 10), 0.8));
    if (dl)
        Cc = opak(g.GetSchatten_tc(PalettenFarbe(globfarbendl_tca, globfarbenindexdl, 0), 0.85));
    const uint32_t Cs = g.GetSchatten32(Cw, 0.85) | 0xFF000000u;
    const uint32_t slot18
        = opak(g.GetColorProzent_gc(PalettenFarbe(globfarbenphys_tca, globfarbenindexphys, 0), 30));
    const uint32_t wasserSpalte = opak(48680119 & 0xFFFFFF);
    const std::array<uint32_t, 20>& tab = dl ? TD : (politisch ? TP : TH);
    auto slot = [&](uint32_t c) {
        for (int k = 0; k < 20; ++k)
            if (tab[size_t(k)] == c)
                return k + 1;
        if (!dl && !politisch && c == slot18)
            return 18;
        return 0;
    };
    const double e = std::min(1.0, KarteHooks::MaxZoomFaktor() / (a.d_zoomfaktor * 20) + 0.2);
    const double z = a.d_zoomfaktor;

    // One boundary between the run [x0, x0 + L1) of colour c1 and the run of length L2 and
    // colour c2 that follows; get/put address a position along the scan line.
    auto grenze = [&](int x0, int L1, int L2, uint32_t c1, uint32_t c2, int laenge, auto&& get, auto&& put,
                      uint32_t wasserTest) {
        const int i1 = x0 + L1;
        auto setze = [&](int pos, uint32_t v) {
            if (pos >= 0 && pos < laenge)
                put(pos, v);
        };
        if (!physis) {
            if (sattransparent) {
                const int k1 = slot(c1), k2 = slot(c2);
                if ((k1 == 0 || k1 == 10) && (k2 == 0 || k2 == 10))
                    return;
            }
            static const Aufheller hell14(1.4), hell12(1.2);
            if (c1 != Cw && c1 != Cs && c2 != Cw && c2 != Cs && c1 != Rot && c2 != Rot && c2 != Cc
                && !(dl && c1 == Cc))
                setze(x0 + 1, hell14(c2));
            if (c1 == Cw && c2 == Cc) {
                setze(i1 - 1, hell14(c1));
                if (i1 - 2 >= 0 && get(i1 - 2) == wasserTest)
                    setze(i1 - 2, hell12(c1));
            }
            return;
        }
        const int k1 = slot(c1), k2 = slot(c2);
        if (dl && (k1 > 12 || k2 > 12 || ((k1 == 11 || k2 == 11) && z < 0.2)))
            return;
        if (sattransparent && k1 <= 6 && k2 <= 6)
            return;
        const int q1 = std::min(L1 / 4, 3), q2 = std::min(L2 / 4, 3);
        int s1, s2;
        double h = 0, l = 0;
        auto dunkel = [&] {
            s1 = i1 - q1 + 1;
            s2 = i1 - 1;
            c2 = g.GetSchatten32(c1, 0.8) | 0xFF000000u;
            h = 0.9;
        };
        auto hell = [&] {
            s1 = i1;
            s2 = i1 + q2;
            c1 = g.GetSchatten32(c1, 1.2) | 0xFF000000u;
            h = 1.05;
        };
        auto in = [](int k, int von, int bis) { return k >= von && k <= bis; };
        if (k2 == 8 && !dl) {
            dunkel();
        } else if (k1 == 8 && !dl) {
            hell();
        } else if (k2 == 11 && dl) {
            dunkel();
        } else if (k1 == 11 && dl) {
            hell();
        } else if ((!dl && ((in(k1, 1, 7) && in(k2, 8, 18)) || (in(k2, 1, 7) && in(k1, 8, 18))))
            || (dl && (k1 == 12 || k2 == 12))) {
            s1 = L1 < 4 ? i1 : i1 - 2;
            s2 = L2 < 3 ? i1 : i1 + 2;
            h = 1;
        } else if (in(k1, 1, 9) && in(k2, 1, 9)) {
            s1 = i1 - L1 / 3 - 1;
            s2 = i1 + L2 / 3;
            h = 1;
        } else {
            s1 = i1 - int(Round(std::min(L1 / 3.0, 30 * z))) + 1;
            s2 = i1 + int(Round(std::min(L2 / 3.0, 30 * z)));
            h = 0;
            l = k2 < k1 ? e : e / 2;
        }
        if (s1 == s2)
            return;
        for (int pos = s1; pos <= s2; ++pos) {
            const double tt = double(pos - s1 + 1) / (s2 - s1 + 1);
            double w = 1;
            if (h > 0)
                w = h;
            else if (l != 0)
                w = k1 < k2 ? 1 + l * tt : 1 - l + l * tt;
            setze(pos, mix(c1, c2, tt, w));
        }
    };

    auto lauf = [](auto&& px, int start, int n) {
        const uint32_t c = px(start);
        int i = start + 1;
        if constexpr (std::is_same_v<std::decay_t<decltype(px)>, Zeile>)
            i = gleicheBis(px.p, c, i, n);
        while (i < n && px(i) == c)
            ++i;
        return i - start;
    };

    // One row or column of n pixels: the boundary rule between each run of one colour and the next.
    auto glaetteLinie = [&](auto&& px, int n, auto&& get, auto&& put, uint32_t wasser) {
        int x0 = 0;
        int L1 = lauf(px, 0, n);
        uint32_t c1 = px(0);
        while (true) {
            const int x1 = x0 + L1;
            if (x1 >= n)
                break;
            const uint32_t c2 = px(x1);
            const int L2 = lauf(px, x1, n);
            grenze(x0, L1, L2, c1, c2, n, get, put, wasser);
            x0 = x1;
            L1 = L2;
            c1 = c2;
        }
    };

    // Rows, columns and the averaging touch nothing outside their own row or column: they are
    // split into bands worked on side by side, with the same result as one after the other.
    auto inBaendern = [](int anzahl, auto&& f) { TKartePinsel::inBaendern(anzahl, 16, f); };

    // While every pixel is opaque the frame picture holds the same numbers as its ARGB32 copy:
    // the smoothing reads it in place and writes the averages straight back, row by row once
    // the columns are done, with no whole copies of it and no drawing through the painter.
    auto direkt = [&]() -> bool {
        if (allbitmapa.format() != QImage::Format_ARGB32_Premultiplied
            || allbitmapa.devicePixelRatio() != 1.0)
            return false;
        QPainter& m = pinsel->painter();
        if (m.hasClipping() || !m.transform().isIdentity() || m.opacity() != 1.0)
            return false;
        const int W = allbitmapa.width(), Hh = allbitmapa.height();
        if (W <= 0 || Hh <= 0)
            return false;
        // The columns first, in strips of whole cache lines: each strip is gathered into
        // columns side by side, smoothed there and laid into the column picture row by row.
        QImage& Vb = glaettSpalten;
        if (Vb.size() != allbitmapa.size() || Vb.format() != QImage::Format_ARGB32 || !Vb.isDetached())
            Vb = QImage(allbitmapa.size(), QImage::Format_ARGB32);
        if (Vb.isNull())
            return false;
        // Rows are taken once here: bits() may detach, which is no work for several threads.
        uint8_t* const bBasis = allbitmapa.bits();
        const qsizetype bZeile = allbitmapa.bytesPerLine();
        uint8_t* const vBasis = Vb.bits();
        const qsizetype vZeile = Vb.bytesPerLine();
        constexpr int Streifen = 16;
        std::atomic<uint32_t> alle { 0xFF000000u };
        inBaendern((W + Streifen - 1) / Streifen, [&](int von, int bis) {
            std::vector<uint32_t> quelle(size_t(Streifen) * size_t(Hh)), ziel(quelle.size());
            uint32_t deckend = 0xFF000000u;
            for (int st = von; st < bis; ++st) {
                const int x0 = st * Streifen, breite = std::min(Streifen, W - x0);
                for (int y = 0; y < Hh; ++y) {
                    const uint32_t* b = reinterpret_cast<const uint32_t*>(bBasis + bZeile * y) + x0;
                    for (int c = 0; c < breite; ++c) {
                        quelle[size_t(c) * size_t(Hh) + size_t(y)] = b[c];
                        deckend &= b[c];
                    }
                }
                std::memcpy(ziel.data(), quelle.data(), size_t(breite) * size_t(Hh) * sizeof(uint32_t));
                for (int c = 0; c < breite; ++c) {
                    const uint32_t* q = quelle.data() + size_t(c) * size_t(Hh);
                    uint32_t* z = ziel.data() + size_t(c) * size_t(Hh);
                    glaetteLinie(
                        Zeile { q }, Hh, [z](int i) { return z[i]; }, [z](int i, uint32_t v) { z[i] = v; },
                        wasserSpalte);
                }
                for (int y = 0; y < Hh; ++y) {
                    uint32_t* v = reinterpret_cast<uint32_t*>(vBasis + vZeile * y) + x0;
                    for (int c = 0; c < breite; ++c)
                        v[c] = ziel[size_t(c) * size_t(Hh) + size_t(y)];
                }
            }
            alle.fetch_and(deckend);
        });
        // A pixel not fully opaque means other numbers in ARGB32: the copies below convert.
        if ((alle.load() >> 24) != 0xFF)
            return false;
        uchar* const gemerkt
            = merken && !AbbruchZeichnen ? grundbild.geglaettetPlatz(gs, allbitmapa) : nullptr;
        // Then each row: smoothed in a copy of its own, averaged with the columns and written
        // back over the row it was read from, which nothing reads any more.
        inBaendern(Hh, [&](int yVon, int yBis) {
            std::vector<uint32_t> hz(static_cast<size_t>(W));
            for (int y = yVon; y < yBis; ++y) {
                uint32_t* s = reinterpret_cast<uint32_t*>(bBasis + bZeile * y);
                std::memcpy(hz.data(), s, size_t(W) * sizeof(uint32_t));
                if (!AbbruchZeichnen) {
                    uint32_t* h = hz.data();
                    glaetteLinie(
                        Zeile { s }, W, [h](int i) { return h[i]; }, [h](int i, uint32_t v) { h[i] = v; },
                        Cw);
                }
                const uint32_t* v = reinterpret_cast<const uint32_t*>(vBasis + vZeile * y);
                for (int x = 0; x < W; ++x)
                    s[x] = mittelSchnell(hz[size_t(x)], v[x]);
                if (gemerkt)
                    std::memcpy(gemerkt + bZeile * y, s, size_t(W) * sizeof(uint32_t));
            }
        });
        if (gemerkt && !AbbruchZeichnen)
            grundbild.geglaettetFertig(zoomGrenze);
        return true;
    };
    if (!pinsel->nimmtAuf() && direkt()) {
        t += QStringLiteral(" direkt ") + LaufzeitText();
        aus();
        return;
    }

    QImage& S = glaettQuelle;
    QImage& Hb = glaettZeilen;
    QImage& Vb = glaettSpalten;
    alsArgb32(allbitmapa, S);
    gleichesBild(S, Hb);
    gleichesBild(S, Vb);
    const int W = S.width(), Hh = S.height();

    // The rows are taken once here: scanLine() may detach, which is no work for several threads.
    const uint8_t* const sBasis = S.constBits();
    uint8_t* const hBasis = Hb.bits();
    const qsizetype sZeile = S.bytesPerLine(), hZeile = Hb.bytesPerLine();
    inBaendern(Hh, [&](int yVon, int yBis) {
        for (int y = yVon; y < yBis && !AbbruchZeichnen; ++y) {
            const uint32_t* s = reinterpret_cast<const uint32_t*>(sBasis + sZeile * y);
            uint32_t* hz = reinterpret_cast<uint32_t*>(hBasis + hZeile * y);
            glaetteLinie(
                Zeile { s }, W, [&](int i) { return hz[i]; }, [&](int i, uint32_t v) { hz[i] = v; }, Cw);
        }
    });
    const qsizetype sz = S.bytesPerLine() / 4, vz = Vb.bytesPerLine() / 4;
    const uint32_t* s0 = reinterpret_cast<const uint32_t*>(S.constBits());
    uint32_t* v0 = reinterpret_cast<uint32_t*>(Vb.bits());
    inBaendern(W, [&](int xVon, int xBis) {
        for (int x = xVon; x < xBis; ++x) {
            glaetteLinie([&](int i) { return s0[i * sz + x]; }, Hh, [&](int i) { return v0[i * vz + x]; },
                [&](int i, uint32_t v) { v0[i * vz + x] = v; }, wasserSpalte);
        }
    });
    t += QStringLiteral(" Ende ") + LaufzeitText();
    uint8_t* const sSchreib = S.bits();
    const uint8_t* const vBasis = Vb.constBits();
    const qsizetype vZeile = Vb.bytesPerLine();
    inBaendern(Hh, [&](int yVon, int yBis) {
        for (int y = yVon; y < yBis; ++y) {
            uint32_t* s = reinterpret_cast<uint32_t*>(sSchreib + sZeile * y);
            const uint32_t* hz = reinterpret_cast<const uint32_t*>(hBasis + hZeile * y);
            const uint32_t* vz2 = reinterpret_cast<const uint32_t*>(vBasis + vZeile * y);
            for (int x = 0; x < W; ++x)
                s[x] = mittel(hz[x], vz2[x]);
        }
    });
    t += QStringLiteral(" Mem->OBMP ") + LaufzeitText();
    // The painter holds the frame picture: the smoothed copy is drawn over it in one go.
    QPainter& m = pinsel->painter();
    m.save();
    m.setCompositionMode(QPainter::CompositionMode_Source);
    m.drawImage(0, 0, S);
    m.restore();
    if (merken && !AbbruchZeichnen)
        grundbild.merkeGeglaettet(gs, zoomGrenze, allbitmapa);
    aus();
}
