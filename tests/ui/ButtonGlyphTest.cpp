// Glyph and caption layout of the own push button, checked as pure rules with a fixed caption
// measurement, and the choice of the state image.
#include "ui/TButtonGlyph.h"

#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A caption that measures textSize whatever room it gets; records the room it was given.
struct GlyphFesteMessung
{
    QSize textSize;
    int* raum;
    QSize operator()(const QString&, int maxBreite) const
    {
        if (raum)
            *raum = maxBreite;
        return textSize;
    }
};

} // namespace

TEST(ButtonGlyphLayout, PositionsOfGlyphAndCaption)
{
    struct Case
    {
        const char* name;
        QRect client;
        TButtonLayout layout;
        int margin;
        int spacing;
        QSize glyph;
        QSize text;
        const char* caption;
        bool rechtsLinks;
        QPoint glyphPos;
        QRect textBounds;
        int raum; // room the caption was measured in; -1: not measured
    };
    const Case cases[] = {
        // Centred group: margin = (100 − (24 + 4 + 20) + 1) div 2 = 26.
        { "left centred", QRect(0, 0, 100, 35), blGlyphLeft, -1, 4, QSize(24, 24), QSize(20, 15), "OK", false,
            QPoint(26, 6), QRect(54, 10, 20, 15), 100 - 24 + 1 - 4 },
        { "left fixed margin", QRect(0, 0, 100, 35), blGlyphLeft, 5, 4, QSize(24, 24), QSize(20, 15), "OK",
            false, QPoint(5, 6), QRect(33, 10, 20, 15), 100 - 24 - 5 - 4 },
        // A caption wider than the room is cut at the client edge.
        { "left cut", QRect(0, 0, 100, 35), blGlyphLeft, 5, 4, QSize(24, 24), QSize(100, 15), "lang", false,
            QPoint(5, 6), QRect(33, 10, 67, 15), 67 },
        { "no caption", QRect(0, 0, 100, 35), blGlyphLeft, -1, 4, QSize(24, 24), QSize(0, 0), "", false,
            QPoint(38, 6), QRect(62, 18, 0, 0), -1 },
        { "no glyph", QRect(0, 0, 100, 35), blGlyphLeft, -1, 4, QSize(0, 0), QSize(40, 15), "Text", false,
            QPoint(30, 18), QRect(30, 10, 40, 15), 100 + 1 - 4 },
        { "right", QRect(0, 0, 100, 35), blGlyphRight, 5, 4, QSize(24, 24), QSize(20, 15), "OK", false,
            QPoint(71, 6), QRect(47, 10, 20, 15), 100 - 24 - 5 - 4 },
        { "left read right to left", QRect(0, 0, 100, 35), blGlyphLeft, 5, 4, QSize(24, 24), QSize(20, 15),
            "OK", true, QPoint(71, 6), QRect(47, 10, 20, 15), 100 - 24 - 5 - 4 },
        { "top", QRect(0, 0, 80, 60), blGlyphTop, -1, 4, QSize(24, 24), QSize(30, 15), "Neu", false,
            QPoint(28, 9), QRect(25, 37, 30, 15), 80 },
        { "bottom", QRect(0, 0, 80, 60), blGlyphBottom, 3, 4, QSize(24, 24), QSize(30, 15), "Neu", false,
            QPoint(28, 33), QRect(25, 14, 30, 15), 80 },
        // Both automatic: margin = spacing = (100 − 44) div 3.
        { "auto margin and spacing", QRect(0, 0, 100, 35), blGlyphLeft, -1, -1, QSize(24, 24), QSize(20, 15),
            "OK", false, QPoint(18, 6), QRect(60, 10, 20, 15), 100 - 24 + 1 + 1 },
        { "auto spacing", QRect(0, 0, 100, 35), blGlyphLeft, 5, -1, QSize(24, 24), QSize(20, 15), "OK", false,
            QPoint(5, 6), QRect(54, 10, 20, 15), 100 - 24 - 5 + 1 },
        { "client offset", QRect(10, 5, 100, 35), blGlyphLeft, 5, 4, QSize(24, 24), QSize(20, 15), "OK",
            false, QPoint(15, 11), QRect(43, 15, 20, 15), 100 - 24 - 5 - 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int raum = -1;
        TGlyphLayoutEingabe e;
        e.client = c.client;
        e.caption = QString::fromUtf8(c.caption);
        e.layout = c.layout;
        e.margin = c.margin;
        e.spacing = c.spacing;
        e.glyphGroesse = c.glyph;
        e.rechtsLinks = c.rechtsLinks;
        const TGlyphLayoutErgebnis r
            = TButtonGlyph::LayoutGlyphAndCaption(e, GlyphFesteMessung { c.text, &raum });
        EXPECT_EQ(r.GlyphPos, c.glyphPos);
        EXPECT_EQ(r.TextBounds, c.textBounds);
        EXPECT_EQ(raum, c.raum);
    }
}

TEST(ButtonGlyphLayout, MenuButtonKeepsRoomForTheArrow)
{
    // 100 pixels wide: a split button (with a click handler) measures in 83, a menu-only one in 88.
    for (const auto& [nurMenue, erwartet] : { std::pair { false, 83 }, std::pair { true, 88 } }) {
        SCOPED_TRACE(nurMenue);
        int raum = -1;
        TGlyphLayoutEingabe e;
        e.client = QRect(0, 0, 100, 35);
        e.caption = QStringLiteral("Drucken");
        e.glyphGroesse = QSize(24, 24);
        e.menue = true;
        e.nurMenue = nurMenue;
        const auto r = TButtonGlyph::LayoutGlyphAndCaption(e, GlyphFesteMessung { QSize(40, 15), &raum });
        EXPECT_EQ(raum, erwartet);
        // The group is centred in the part left of the arrow.
        EXPECT_EQ(r.GlyphPos.x(), (erwartet - (24 + 4 + 40) + 1) / 2);
    }
}

TEST(ButtonGlyphLayout, BarBreaksTheCaption)
{
    QString gemessen;
    TGlyphLayoutEingabe e;
    e.client = QRect(0, 0, 100, 50);
    e.caption = QStringLiteral("&Zusatz-|funktionen");
    TButtonGlyph::LayoutGlyphAndCaption(e, [&](const QString& t, int) {
        gemessen = t;
        return QSize(60, 30);
    });
    EXPECT_EQ(gemessen, QStringLiteral("&Zusatz-\nfunktionen"));
    EXPECT_EQ(TButtonGlyph::AnzeigeText(QStringLiteral("Datum Esc")), QString::fromUtf8("Datum \u25BD"));
    EXPECT_EQ(TButtonGlyph::AnzeigeText(QStringLiteral("a|b|c")), QStringLiteral("a\nb\nc"));
    EXPECT_EQ(TButtonGlyph::AnzeigeText(QStringLiteral("In Gruppe\r\neinfügen")),
        QStringLiteral("In Gruppe\neinfügen"));
}

TEST(ButtonGlyphState, SlotAndSourceImage)
{
    struct Case
    {
        TButtonState state;
        bool deaktiviert;
        bool mouse;
        int numGlyphs;
        int slot;
        int quelle;
    };
    const Case cases[] = {
        { bsUp, false, false, 2, bsUp, 0 },
        // Deactivated and not hovered: the disabled image.
        { bsUp, true, false, 2, bsDisabled, 1 },
        // Hovered, also while deactivated: the normal image of a two-image bitmap.
        { bsUp, true, true, 2, bsDown, 0 },
        { bsUp, false, true, 2, bsDown, 0 },
        { bsDisabled, false, false, 2, bsDisabled, 1 },
        // Pressed counts as up with fewer than three images.
        { bsDown, false, false, 2, bsUp, 0 },
        { bsDown, false, false, 3, bsDown, 2 },
        { bsExclusive, false, false, 4, bsExclusive, 3 },
        { bsDisabled, false, false, 1, bsDisabled, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.state << " " << c.deaktiviert << " " << c.mouse << " " << c.numGlyphs);
        const int slot = TButtonGlyph::StateSlot(c.state, c.deaktiviert, c.mouse, c.numGlyphs);
        EXPECT_EQ(slot, c.slot);
        EXPECT_EQ(TButtonGlyph::QuellBild(slot, c.numGlyphs), c.quelle);
    }
}

TEST(ButtonGlyphState, ImageCountFromBitmapShape)
{
    struct Case
    {
        QSize bitmap;
        int bisher;
        int erwartet;
    };
    const Case cases[] = {
        { QSize(96, 32), 1, 3 },
        { QSize(160, 32), 2, 1 }, // five would be too many
        { QSize(50, 24), 2, 2 }, // not a whole multiple: keeps its count
        { QSize(48, 24), 1, 2 },
        { QSize(24, 24), 3, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bitmap.width() << "x" << c.bitmap.height());
        EXPECT_EQ(TButtonGlyph::NumGlyphsAusBitmap(c.bitmap, c.bisher), c.erwartet);
    }
}

TEST(ButtonGlyphState, StateImagesOfTwoImageBitmap)
{
    // Left half red, right half blue (the disabled image).
    QImage bmp(48, 24, QImage::Format_ARGB32);
    bmp.fill(Qt::transparent);
    for (int y = 4; y < 20; ++y)
        for (int x = 4; x < 20; ++x) {
            bmp.setPixel(x, y, qRgb(255, 0, 0));
            bmp.setPixel(x + 24, y, qRgb(0, 0, 255));
        }
    TButtonGlyph g;
    g.SetGlyph(bmp);
    ASSERT_EQ(g.NumGlyphs(), 2);
    EXPECT_EQ(g.GlyphGroesse(), QSize(24, 24));
    EXPECT_EQ(g.BuildStateImage(bsUp, false, false).pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(g.BuildStateImage(bsUp, true, false).pixel(10, 10), qRgb(0, 0, 255));
    EXPECT_EQ(g.BuildStateImage(bsUp, true, true).pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(g.BuildStateImage(bsDisabled, false, false).pixel(10, 10), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(g.BuildStateImage(bsUp, false, false).pixel(1, 1)), 0);
}

TEST(ButtonGlyphState, ClassicBitmapLosesItsBackground)
{
    // Without alpha the colour of the lower-left pixel is the background.
    QImage bmp(24, 24, QImage::Format_RGB32);
    bmp.fill(qRgb(0, 128, 128));
    bmp.setPixel(12, 12, qRgb(0, 0, 0));
    TButtonGlyph g;
    g.SetGlyph(bmp);
    const QImage up = g.BuildStateImage(bsUp, false, false);
    EXPECT_EQ(qAlpha(up.pixel(0, 0)), 0);
    EXPECT_EQ(up.pixel(12, 12), qRgb(0, 0, 0));
    // One image: the disabled look is etched, the shape in the shadow colour.
    const QImage aus = g.BuildStateImage(bsDisabled, false, false);
    EXPECT_EQ(qAlpha(aus.pixel(12, 12)), 255);
    EXPECT_NE(aus.pixel(12, 12), qRgb(0, 0, 0));
}

TEST(ButtonGlyphDraw, EnlargementAboveNinetySixDpi)
{
    struct Case
    {
        bool vergroessert;
        int form100;
        bool caption;
        int bild;
        double f;
        int spacingPlus;
    };
    const Case cases[] = {
        // 100 becomes 150 on the form: 1.5 × 0.7 = 1.05; spacing + round(0.3 × 1.05 × 24) = 8.
        { true, 150, true, 24, 1.05, 8 },
        { true, 150, false, 24, 1.35, 0 },
        { true, 125, true, 0, 0.875, 0 },
        { false, 150, true, 24, 1.0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vergroessert << " " << c.form100 << " " << c.caption);
        const auto v = TButtonGlyph::BerechneVergroesserung(c.vergroessert, c.form100, c.caption, c.bild);
        EXPECT_NEAR(v.f, c.f, 1e-9);
        EXPECT_EQ(v.spacingPlus, c.spacingPlus);
    }
}

TEST(ButtonGlyphDraw, CaptionCutByOnePixelKeepsItsFirstLine)
{
    // A caption exactly as wide as its room ends one pixel beyond the client edge next to a
    // glyph; cut there it wraps once more, and the first line must stay readable.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const QString caption = QStringLiteral("Mmmm Wwww");
    const QFontMetrics fm(font);
    const int breite
        = fm.boundingRect(QRect(0, 0, 1000, 1000), Qt::TextWordWrap | Qt::TextShowMnemonic, caption).width();
    QImage glyph(24, 24, QImage::Format_ARGB32);
    glyph.fill(Qt::transparent);
    TButtonGlyph g;
    g.SetGlyph(glyph);

    QImage img(breite + 27, 35, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QRect r;
    {
        QPainter p(&img);
        p.setFont(font);
        TButtonGlyph::DrawArgs a;
        a.client = img.rect();
        a.caption = caption;
        a.textFarbe = Qt::black;
        r = g.Draw(p, a);
    }
    ASSERT_EQ(r.width(), breite - 1);
    ASSERT_EQ(r.left(), 24 + 4);

    // The first word alone, drawn at the top of the same rectangle.
    QImage ref(img.size(), QImage::Format_ARGB32);
    ref.fill(Qt::white);
    {
        QPainter p(&ref);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignTop | Qt::TextShowMnemonic, QStringLiteral("Mmmm"));
    }
    EXPECT_EQ(img.copy(r), ref.copy(r));
}
