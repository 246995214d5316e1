// A widget's picture drawn rectangle by rectangle of its paint region: the same pixels as one
// drawImage clipped to the whole region, on a bare image and in a widget under an opaque sibling.
#include "ui/TpzGdi.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A picture with opaque, half-transparent and fully transparent pixels, in the premultiplied
// format the map draws in.
QImage buntesBild(int w, int h)
{
    QImage b(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int a = (x + y) % 3 == 0 ? 255 : (x * 7 + y) % 3 == 1 ? 128 : 0;
            b.setPixel(x, y, qPremultiply(qRgba((x * 13) & 255, (y * 29) & 255, (x ^ y) & 255, a)));
        }
    return b;
}

QImage untergrund(int w, int h)
{
    QImage u(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            u.setPixel(x, y, qRgb((x * 5) & 255, 200, (y * 3) & 255));
    return u;
}

} // namespace

TEST(TpzGdiBild, SamePixelsAsOneDrawingClippedToTheRegion)
{
    struct Fall
    {
        const char* name;
        QRegion bereich;
    } faelle[] = {
        { "one rectangle", QRegion(5, 4, 30, 20) },
        { "two side by side", QRegion(0, 0, 20, 40) + QRegion(30, 0, 20, 40) },
        { "an L round a covered corner", QRegion(0, 0, 60, 40) - QRegion(40, 25, 30, 30) },
        { "a hole in the middle", QRegion(0, 0, 60, 40) - QRegion(20, 10, 15, 12) },
        { "reaching past the picture", QRegion(-10, -5, 30, 30) + QRegion(50, 30, 40, 40) },
        { "wholly outside", QRegion(70, 50, 10, 10) + QRegion(90, 0, 5, 5) },
        { "empty", QRegion() },
    };
    const QImage bild = buntesBild(60, 40);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QImage erwartet = untergrund(80, 60);
        {
            QPainter p(&erwartet);
            p.setClipRegion(f.bereich);
            p.drawImage(0, 0, bild);
        }
        QImage ist = untergrund(80, 60);
        {
            QPainter p(&ist);
            TpzGdi::Bild(p, f.bereich, bild);
            // The painter is left as it was found.
            EXPECT_FALSE(p.hasClipping());
        }
        EXPECT_EQ(ist, erwartet);
    }
}

namespace {

class BildFlaeche : public QWidget
{
public:
    BildFlaeche(QWidget* parent, QImage b, bool jeRechteck)
        : QWidget(parent)
        , bild(std::move(b))
        , jeRechteck(jeRechteck)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QImage bild;
    bool jeRechteck;
    int groessteRechteckzahl = 0;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        groessteRechteckzahl = std::max(groessteRechteckzahl, int(e->region().rectCount()));
        QPainter p(this);
        if (jeRechteck)
            TpzGdi::Bild(p, e->region(), bild);
        else
            p.drawImage(0, 0, bild);
    }
};

} // namespace

TEST(TpzGdiBild, WidgetUnderAnOpaqueSiblingShowsTheSameAsOneDrawing)
{
    // An opaque picture, as the map's is, with an opaque box over one corner: the picture's
    // paint region is then the L round the box.
    QImage bild(120, 90, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            bild.setPixel(x, y, qRgb((x * 2) & 255, (y * 3) & 255, (x + y) & 255));
    auto szene = [&](bool jeRechteck, int& rechtecke) {
        QWidget eltern;
        eltern.resize(140, 110);
        auto* flaeche = new BildFlaeche(&eltern, bild, jeRechteck);
        flaeche->setGeometry(10, 10, bild.width(), bild.height());
        auto* kasten = new QWidget(&eltern);
        kasten->setGeometry(90, 60, 50, 50);
        kasten->setAutoFillBackground(true);
        QPalette pal = kasten->palette();
        pal.setColor(QPalette::Window, QColor(250, 10, 10));
        kasten->setPalette(pal);
        eltern.show();
        const QImage ergebnis = eltern.grab().toImage();
        rechtecke = flaeche->groessteRechteckzahl;
        return ergebnis;
    };
    int rechteckeJe = 0, rechteckeEins = 0;
    const QImage je = szene(true, rechteckeJe);
    const QImage eins = szene(false, rechteckeEins);
    ASSERT_GT(rechteckeJe, 1) << "the box must cut the picture's region into several rectangles";
    EXPECT_EQ(je, eins);
    // The picture shows beside the box, the box over its corner.
    EXPECT_EQ(je.pixel(15, 15), bild.pixel(5, 5));
    EXPECT_EQ(je.pixel(125, 95), qRgb(250, 10, 10));
}
