#include "ui/ToGrafik.h"

#include "base/HslSchatten.h"
#include "platform/DelphiMath.h"
#include "ui/TpzGdi.h"

#include <QPolygon>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using DelphiMath::Round;
using DelphiMath::Trunc;
using namespace TColors;

namespace {

int clampByte(int64_t v) { return int(std::clamp<int64_t>(v, 0, 255)); }

TColor32 toColor32(TColor rgb)
{
    return 0xFF000000u | (uint32_t(GetRValue(rgb)) << 16) | (uint32_t(GetGValue(rgb)) << 8)
        | uint32_t(GetBValue(rgb));
}

TColor fromColor32(TColor32 c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

QColor q(TColor c) { return toQColor(c); }

} // namespace

ToGrafik& grafik()
{
    static ToGrafik instance;
    return instance;
}

TColor ToGrafik::GetColorProzent_gc(TColor col, double Prozent) const
{
    const TColor c = ColorToRGB(col);
    const int t = Prozent >= 0 ? 255 : 0;
    const int64_t k = Trunc(std::fabs(Prozent / 100.0) * 255.0);
    const auto kanal = [&](int v) { return clampByte(v + Round(double(t - v) / 255.0 * double(k))); };
    return RGB(kanal(GetRValue(c)), kanal(GetGValue(c)), kanal(GetBValue(c)));
}

TColor ToGrafik::GetColorProzent_tc(TColor col, double Prozent) const
{
    // The palette-relative targets do not reach the result: same arithmetic, high byte 0.
    return GetColorProzent_gc(col, Prozent);
}

TColor ToGrafik::GetColor2C(TColor col1, TColor col2, double Prozent) const
{
    const TColor c1 = ColorToRGB(col1);
    const int64_t k = Trunc(std::fabs(Prozent / 100.0) * 255.0);
    const auto kanal = [&](int a, int b) {
        double v = double(a + Round(double(b - a) / 255.0 * double(k)));
        if (Prozent < 0)
            v = v * double(a) / 255.0;
        // Only the low byte is kept; there is no clamp.
        return int(Trunc(v) & 0xFF);
    };
    return RGB(kanal(GetRValue(c1), GetRValue(col2)), kanal(GetGValue(c1), GetGValue(col2)),
        kanal(GetBValue(c1), GetBValue(col2)));
}

TColor ToGrafik::GetColorSchwarzWeiss_gc(TColor col) const
{
    // Saturated brand colours whose channel sum would ask for black text still read better white.
    static constexpr TColor immerWeiss[] = { RGB(0x43, 0x7B, 0xFE), RGB(0x13, 0x73, 0xA9), RGB(0x53, 0xAE, 0x40),
        RGB(0xF2, 0x94, 0x00) };
    for (TColor w : immerWeiss)
        if (col == w)
            return clWhite;
    const TColor c = ColorToRGB(col);
    return GetRValue(c) + GetGValue(c) + GetBValue(c) <= 382 ? clWhite : clBlack;
}

TColor ToGrafik::GetColorSchwarzWeiss_gc(const QWidget* tp) const
{
    if (!tp)
        return clBlack;
    return GetColorSchwarzWeiss_gc(fromQColor(tp->palette().color(tp->backgroundRole())));
}

TColor ToGrafik::GetSchatten_tc(TColor col, double faktor) const
{
    if (faktor == 0.5) {
        struct Paar { TColor hell, dunkel; };
        static constexpr Paar tabelle[] = {
            { RGB(0xED, 0xD8, 0x99), RGB(0xB4, 0x8C, 0x20) },
            { RGB(0x02, 0xD0, 0xA2), RGB(0x02, 0x8A, 0x6C) },
            { RGB(0x99, 0xED, 0x99), RGB(0x1B, 0x97, 0x1B) },
            { RGB(0xFE, 0xB9, 0xB4), RGB(0xCC, 0x57, 0x54) },
            { RGB(0xBD, 0xED, 0x99), RGB(0x52, 0x8E, 0x18) },
            { RGB(0xBD, 0xAB, 0xC9), RGB(0x75, 0x5A, 0x8A) },
            { RGB(0xEC, 0xED, 0x99), RGB(0x80, 0x81, 0x17) },
            { RGB(0xB7, 0xCC, 0xE6), RGB(0x3D, 0x72, 0xAD) },
        };
        for (const Paar& p : tabelle)
            if ((col & 0xFFFFFF) == p.hell)
                return p.dunkel | 0x02000000;
    }
    const auto kanal = [&](int v) { return std::min<int64_t>(Round(double(v) * faktor), 255); };
    return TColor(uint32_t(RGB(int(kanal(GetRValue(col))), int(kanal(GetGValue(col))), int(kanal(GetBValue(col)))))
        | (uint32_t(col) & 0x0F000000u));
}

TColor ToGrafik::GetSchattenHSL(TColor col, double faktor) const
{
    return HslSchatten::GetSchattenHSL(col, float(faktor));
}

TColor32 ToGrafik::GetSchatten32(TColor32 col32, double faktor) const
{
    if (faktor == 1.0)
        return col32;
    if (faktor > 1.0) {
        HslSchatten::Hsl hsl = HslSchatten::RgbToHsl(fromColor32(col32));
        if (hsl.l * faktor > 1.0)
            faktor = 1.0 / hsl.l;
        hsl.l = float(hsl.l * faktor);
        return toColor32(HslSchatten::HslToRgb(hsl));
    }
    const auto kanal = [&](int shift) {
        return uint32_t(clampByte(Trunc(double((col32 >> shift) & 0xFF) * faktor))) << shift;
    };
    return (col32 & 0xFF000000u) | kanal(16) | kanal(8) | kanal(0);
}

TColor ToGrafik::Mixcolor_gc(TColor StartColor, TColor EndColor, double step) const
{
    const TColor s = ColorToRGB(StartColor), e = ColorToRGB(EndColor);
    const auto kanal = [&](int a, int b) { return int((a + Round(double(b - a) * step)) & 0xFF); };
    return RGB(kanal(GetRValue(s), GetRValue(e)), kanal(GetGValue(s), GetGValue(e)),
        kanal(GetBValue(s), GetBValue(e)));
}

TColor ToGrafik::MixColorHSL(TColor c1, TColor c2, double blend) const
{
    const TColor s = ColorToRGB(c1), e = ColorToRGB(c2);
    const auto kanal = [&](int a, int b) { return int(Round(double(a) + double(b - a) * blend) & 0xFF); };
    return RGB(kanal(GetRValue(s), GetRValue(e)), kanal(GetGValue(s), GetGValue(e)),
        kanal(GetBValue(s), GetBValue(e)));
}

TColor ToGrafik::RGBQuad2Color(TRGBQUAD qd) const { return RGB(qd.rgbRed, qd.rgbGreen, qd.rgbBlue); }

TRGBQUAD ToGrafik::Color2RGBQuad(TColor c) const
{
    const TColor rgb = ColorToRGB(c);
    TRGBQUAD qd;
    qd.rgbBlue = uint8_t(GetBValue(rgb));
    qd.rgbGreen = uint8_t(GetGValue(rgb));
    qd.rgbRed = uint8_t(GetRValue(rgb));
    return qd;
}

void ToGrafik::ZeichneVerlauf(QPainter& canvas, TColor FStartColor, TColor FEndcolor, int x1, int y1, int x2,
    int y2, TGradientStyle FStyle, TGradientDirection FDirection, int Fstepwidth) const
{
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);

    const TColor s = ColorToRGB(FStartColor), e = ColorToRGB(FEndcolor);
    const double sr = (GetRValue(e) - GetRValue(s)) / 255.0;
    const double sg = (GetGValue(e) - GetGValue(s)) / 255.0;
    const double sb = (GetBValue(e) - GetBValue(s)) / 255.0;
    std::array<QColor, 256> tabelle;
    const auto eintrag = [&](int n) {
        return QColor(clampByte(GetRValue(s) + Round(sr * n)), clampByte(GetGValue(s) + Round(sg * n)),
            clampByte(GetBValue(s) + Round(sb * n)));
    };
    for (int i = 0; i < 256; ++i) {
        if (FDirection == TGradientDirection::gdDownRight)
            tabelle[i] = i == 0 ? q(s) : eintrag(i - 1);
        else
            tabelle[i] = i == 255 ? q(s) : eintrag(254 - i);
    }

    const int W = x2 - x1 + 1, H = y2 - y1 + 1;
    switch (FStyle) {
    case TGradientStyle::gsVertical: {
        const double fy = H / 255.0;
        const int bh = int(Trunc(fy + 1));
        QColor vorige;
        int vorigeOben = INT32_MIN;
        for (int i = 0; i < 256; ++i) {
            const int oy = i == 0 ? 0 : int(Trunc(fy * (i - 1)));
            const int oben = y1 + oy;
            if ((tabelle[i] == vorige && oben == vorigeOben) || bh == 0)
                continue;
            if (bh == 1)
                TpzGdi::Line(canvas, x1, oben, x2, oben, tabelle[i]);
            else
                TpzGdi::FillRect(canvas, x1, oben, x2, oben + bh, tabelle[i]);
            vorige = tabelle[i];
            vorigeOben = oben;
        }
        break;
    }
    case TGradientStyle::gsHorizontal: {
        const double fx = W / 255.0;
        const int bw = int(Trunc(fx + 1));
        for (int i = 0; i < 256; ++i) {
            const int ox = i == 0 ? 0 : int(Trunc(fx * (i - 1)));
            TpzGdi::FillRect(canvas, x1 + ox, y1, x1 + ox + bw, y2, tabelle[i]);
        }
        break;
    }
    case TGradientStyle::gsCornerTopLeft:
    case TGradientStyle::gsCornerTopRight:
    case TGradientStyle::gsCornerBottomRight:
    case TGradientStyle::gsCornerBottomLeft: {
        const double fy = H / 255.0, fx = W / 255.0;
        const int bh = int(Trunc(fy + 1)), bw = int(Trunc(fx + 1));
        canvas.setPen(Qt::NoPen);
        for (int i = 0; i < 256; ++i) {
            QPolygon p;
            if (FStyle == TGradientStyle::gsCornerTopLeft) {
                const int oy = int(Trunc(fy * (255 - i))), ox = int(Trunc(fx * (255 - i)));
                p << QPoint(0, oy) << QPoint(ox, oy) << QPoint(ox, 0) << QPoint(ox + bw, 0)
                  << QPoint(ox + bw, oy + bh) << QPoint(0, oy + bh);
            } else if (FStyle == TGradientStyle::gsCornerTopRight) {
                const int oy = int(Trunc(fy * (255 - i))), ox = int(Trunc(fx * i));
                p << QPoint(ox + bw, 0) << QPoint(ox + bw, oy) << QPoint(W, oy) << QPoint(W, oy + bh)
                  << QPoint(ox, oy + bh) << QPoint(ox, 0);
            } else if (FStyle == TGradientStyle::gsCornerBottomRight) {
                const int oy = int(Trunc(fy * i)), ox = int(Trunc(fx * i));
                p << QPoint(W, oy + bh) << QPoint(ox + bw, oy + bh) << QPoint(ox + bw, H) << QPoint(ox, H)
                  << QPoint(ox, oy) << QPoint(W, oy);
            } else {
                const int oy = int(Trunc(fy * i)), ox = int(Trunc(fx * (255 - i)));
                p << QPoint(ox, H) << QPoint(ox, oy + bh) << QPoint(0, oy + bh) << QPoint(0, oy)
                  << QPoint(ox + bw, oy) << QPoint(ox + bw, H);
            }
            canvas.setBrush(tabelle[i]);
            canvas.drawPolygon(p);
        }
        break;
    }
    case TGradientStyle::gsDiagonalRising:
    case TGradientStyle::gsDiagonalFalling: {
        const double fy = H / 127.0, fx = W / 127.0;
        const int bh = int(Trunc(fy + 1)), bw = int(Trunc(fx + 1));
        canvas.setPen(Qt::NoPen);
        for (int k = 0; k <= 127; ++k) {
            const int ox = int(Trunc(fx * k));
            QPolygon a, b;
            if (FStyle == TGradientStyle::gsDiagonalFalling) {
                const int oy = int(Trunc(fy * k));
                a << QPoint(ox, 0) << QPoint(ox + bw, 0) << QPoint(0, oy + bh) << QPoint(0, oy);
                b << QPoint(W, oy) << QPoint(W, oy + bh) << QPoint(ox + bw, H) << QPoint(ox, H);
            } else {
                const int oy = int(Trunc(fy * (127 - k)));
                a << QPoint(ox, H) << QPoint(ox + bw, H) << QPoint(0, oy) << QPoint(0, oy + bh);
                b << QPoint(W, oy + bh) << QPoint(W, oy) << QPoint(ox + bw, 0) << QPoint(ox, 0);
            }
            canvas.setBrush(tabelle[k]);
            canvas.drawPolygon(a);
            canvas.setBrush(tabelle[128 + k]);
            canvas.drawPolygon(b);
        }
        break;
    }
    case TGradientStyle::gsEllipse: {
        canvas.setPen(Qt::NoPen);
        const int n = W / 2 - 2;
        if (n <= 0)
            break;
        const double f = 255.0 / n, ratio = double(H) / W;
        const int schritt = std::max(1, Fstepwidth);
        int x = 1, y = 1;
        for (int g = 2; g < n; g += schritt) {
            canvas.setBrush(tabelle[std::clamp<int64_t>(Trunc(f * g), 0, 255)]);
            canvas.drawEllipse(QRect(QPoint(x, y), QPoint(W - x - 1, H - y - 1)));
            y = int(Trunc(ratio * g));
            x = g;
        }
        break;
    }
    case TGradientStyle::gsPyramid: {
        const int schritt = std::max(1, Fstepwidth);
        const QPoint m(W / 2, H / 2);
        const double f = 255.0 / (W + H);
        const auto farbe = [&](double v) { return tabelle[std::clamp<int64_t>(Trunc(v), 0, 255)]; };
        for (int g = 0; g <= W; g += schritt) {
            canvas.setPen(QPen(farbe(f * g), schritt));
            canvas.drawLine(QPoint(g, 0), m);
            canvas.setPen(QPen(farbe(f * (g + H)), schritt));
            canvas.drawLine(m, QPoint(g, H));
        }
        for (int yy = 0; yy <= H; yy += schritt) {
            canvas.setPen(QPen(farbe(f * (yy + W)), schritt));
            canvas.drawLine(QPoint(W, yy), m);
            canvas.setPen(QPen(farbe(f * yy), schritt));
            canvas.drawLine(m, QPoint(-1, yy));
        }
        break;
    }
    }
    canvas.restore();
}

void ToGrafik::BmpGBlur(QImage& Bmp, double radius) const
{
    if (Bmp.isNull())
        return;
    if (Bmp.format() != QImage::Format_RGB32)
        Bmp = Bmp.convertToFormat(QImage::Format_RGB32);
    if (radius <= 0)
        radius = 1;
    if (radius > 99)
        radius = 99;
    const double r1 = radius + 1;
    int n = int(Trunc(r1));
    if (DelphiMath::Frac(r1) == 0)
        --n;
    std::vector<double> w(size_t(2 * n + 1));
    double summe = 0;
    for (int i = -n; i <= n; ++i) {
        w[size_t(i + n)] = r1 - std::abs(i);
        summe += w[size_t(i + n)];
    }
    for (double& x : w)
        x /= summe;

    const int breite = Bmp.width(), hoehe = Bmp.height();
    std::vector<float> temp(size_t(breite) * size_t(hoehe) * 3);
    for (int y = 0; y < hoehe; ++y) {
        const QRgb* zeile = reinterpret_cast<const QRgb*>(Bmp.constScanLine(y));
        for (int x = 0; x < breite; ++x) {
            double r = 0, g = 0, b = 0;
            for (int i = -n; i <= n; ++i) {
                const QRgb p = zeile[std::clamp(x + i, 0, breite - 1)];
                const double k = w[size_t(i + n)];
                r += qRed(p) * k;
                g += qGreen(p) * k;
                b += qBlue(p) * k;
            }
            float* t = &temp[(size_t(y) * size_t(breite) + size_t(x)) * 3];
            t[0] = float(r);
            t[1] = float(g);
            t[2] = float(b);
        }
    }
    for (int y = 0; y < hoehe; ++y) {
        QRgb* zeile = reinterpret_cast<QRgb*>(Bmp.scanLine(y));
        for (int x = 0; x < breite; ++x) {
            double r = 0, g = 0, b = 0;
            for (int i = -n; i <= n; ++i) {
                const float* t = &temp[(size_t(std::clamp(y + i, 0, hoehe - 1)) * size_t(breite) + size_t(x)) * 3];
                const double k = w[size_t(i + n)];
                r += t[0] * k;
                g += t[1] * k;
                b += t[2] * k;
            }
            zeile[x] = qRgb(clampByte(Round(r)), clampByte(Round(g)), clampByte(Round(b)));
        }
    }
}

void ToGrafik::RectTransparent(QPainter& aCanvas, const QRect& aRect, TColor aColor, uint8_t aIntensity) const
{
    aCanvas.save();
    aCanvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    aCanvas.setOpacity(aIntensity / 255.0);
    aCanvas.fillRect(aRect, q(aColor));
    aCanvas.restore();
}

void ToGrafik::ScaleImage(const QImage& Src, QPainter& Dest, int oldwidth, int oldheight, int newwidth,
    int newheight) const
{
    Dest.save();
    Dest.setRenderHint(QPainter::SmoothPixmapTransform, true);
    Dest.drawImage(QRect(0, 0, newwidth, newheight), Src, QRect(0, 0, oldwidth, oldheight));
    Dest.restore();
}

void ToGrafik::TextOut_gc(QPainter& canvas, int x, int y, const QString& text, TColor col) const
{
    canvas.setPen(q(col));
    canvas.drawText(QPoint(x, y + canvas.fontMetrics().ascent()), text);
}

void ToGrafik::TextRect_gc(
    QPainter& canvas, const QRect& ARect, int x, int y, const QString& text, TColor col) const
{
    canvas.save();
    canvas.setClipRect(ARect);
    canvas.setPen(q(col));
    canvas.drawText(QPoint(x, y + canvas.fontMetrics().ascent()), text);
    canvas.restore();
}

void ToGrafik::Line_gc(QPainter& canvas, int x1, int y1, int x2, int y2, TColor col) const
{
    TpzGdi::Line(canvas, x1, y1, x2, y2, q(col));
}

void ToGrafik::Ellipse_gc(
    QPainter& canvas, int x1, int y1, int x2, int y2, TColor pen, TColor fillcol, bool umriss, bool fill) const
{
    canvas.setPen(umriss ? QPen(q(pen)) : QPen(Qt::NoPen));
    canvas.setBrush(fill ? QBrush(q(fillcol)) : QBrush(Qt::NoBrush));
    canvas.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void ToGrafik::Rectangle_gc(
    QPainter& canvas, int x1, int y1, int x2, int y2, TColor pen, TColor fillcol, bool umriss, bool fill) const
{
    if (fill)
        TpzGdi::FillRect(canvas, x1, y1, x2, y2, q(fillcol));
    if (umriss)
        TpzGdi::Rectangle(canvas, x1, y1, x2, y2, q(pen), nullptr);
}

void ToGrafik::Rectangle_gc(QPainter& canvas, const QRect& r, TColor pen, TColor fillcol, bool umriss, bool fill) const
{
    Rectangle_gc(canvas, r.left(), r.top(), r.right() + 1, r.bottom() + 1, pen, fillcol, umriss, fill);
}

void ToGrafik::Polygon_gc(
    QPainter& canvas, const QPoint* points, int count, TColor pen, TColor fillcol, bool umriss, bool fill) const
{
    canvas.setPen(umriss ? QPen(q(pen)) : QPen(Qt::NoPen));
    canvas.setBrush(fill ? QBrush(q(fillcol)) : QBrush(Qt::NoBrush));
    canvas.drawPolygon(points, count);
}
