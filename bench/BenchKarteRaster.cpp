// The scan converter alone: the areas of a world-sized frame (4000 jagged blobs of 20 to 2000
// points, 2 to 25 pixels across, each with its shifted shadow) filled and outlined straight
// into a 1920 x 1080 picture on one thread, beside the painter drawing the same shapes. Shows
// the converter's own speed without the recording, the threads and the machine's other load.
#include "BenchAnwendung.h"
#include "map/TKarteRaster.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

namespace {

struct RasterForm
{
    std::vector<QPoint> punkte;
    bool schatten;
};

// Points rounded to pixels with repeats dropped, as the flat projection leaves them.
std::vector<RasterForm> rasterWelt()
{
    std::vector<RasterForm> formen;
    std::mt19937 rnd(11);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    const double aw = 1920, ah = 1080;
    auto runde = [](double v) { return int(std::lround(v)); };
    for (int i = 0; i < 4000; ++i) {
        const float cx = 0.02f + u(rnd) * 0.96f, cy = 0.05f + u(rnd) * 0.9f, rad = 0.001f + u(rnd) * 0.012f;
        const int n = 20 + int(rnd() % 1980u);
        std::vector<double> xs(static_cast<size_t>(n)), ys(static_cast<size_t>(n));
        for (int p = 0; p < n; ++p) {
            const double w = 2 * M_PI * p / n;
            const float f = 0.8f + 0.2f * u(rnd);
            xs[size_t(p)] = cx + rad * f * std::cos(w);
            ys[size_t(p)] = cy + rad * f * std::sin(w) * 1920. / 1080.;
        }
        for (int s = 1; s >= 0; --s) {
            RasterForm f;
            f.schatten = s == 1;
            auto dazu = [&](double x, double y) {
                const QPoint q(runde(x * aw), runde(y * ah));
                if (f.punkte.empty() || f.punkte.back() != q)
                    f.punkte.push_back(q);
            };
            for (int p = 0; p < n; ++p)
                dazu(xs[size_t(p)], ys[size_t(p)]);
            if (f.schatten)
                for (int p = n - 1; p >= 0; --p)
                    dazu(xs[size_t(p)] + 0.0005, ys[size_t(p)] + 0.0005);
            if (f.punkte.size() >= 3)
                formen.push_back(std::move(f));
        }
    }
    return formen;
}

const std::vector<RasterForm>& rasterFormen()
{
    static const std::vector<RasterForm> w = rasterWelt();
    return w;
}

// Painting needs the GUI application (it sets up the drawing routines for this processor);
// the converter's first use checks it against the painter and picks the outline rules.
void rasterVorbereiten()
{
    benchAnwendung();
    TKarteRaster::aktiv();
}

constexpr uint32_t RasterSchatten = 0xFF606060u, RasterFlaeche = 0xFFC8A064u, RasterRand = 0xFF000000u;

// Argument 0: fill and outline as the map paints them; 1: only the fills; 2: only the outlines.
void BM_KarteRasterWelt(benchmark::State& state)
{
    const bool fuellen = state.range(0) != 2, umranden = state.range(0) != 1;
    rasterVorbereiten();
    const std::vector<RasterForm>& formen = rasterFormen();
    QImage bild(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    bild.fill(0xFF2040A0u);
    const TKarteRaster::Ziel z = TKarteRaster::zielVon(bild);
    TKarteRaster r;
    for (auto _ : state) {
        for (const RasterForm& f : formen)
            r.polygon(z, f.punkte.data(), int(f.punkte.size()), fuellen,
                f.schatten ? RasterSchatten : RasterFlaeche, umranden && !f.schatten, RasterRand);
        benchmark::DoNotOptimize(bild.constBits());
    }
}
BENCHMARK(BM_KarteRasterWelt)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same shapes through the painter.
void BM_KarteRasterWeltMaler(benchmark::State& state)
{
    rasterVorbereiten();
    const std::vector<RasterForm>& formen = rasterFormen();
    QImage bild(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    bild.fill(0xFF2040A0u);
    QPen rand(QColor::fromRgba(RasterRand), 0);
    rand.setCosmetic(true);
    for (auto _ : state) {
        QPainter m(&bild);
        for (const RasterForm& f : formen) {
            m.setPen(f.schatten ? QPen(Qt::NoPen) : rand);
            m.setBrush(QColor::fromRgba(f.schatten ? RasterSchatten : RasterFlaeche));
            m.drawPolygon(f.punkte.data(), int(f.punkte.size()), Qt::OddEvenFill);
        }
        m.end();
        benchmark::DoNotOptimize(bild.constBits());
    }
}
BENCHMARK(BM_KarteRasterWeltMaler)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
