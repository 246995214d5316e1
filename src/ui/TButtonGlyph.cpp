/*
 * Turns a glyph bitmap or a picture, plus a caption, into the painted content of a push button.
 * Draw works out the enlargement, measures the caption with the painter's font, gets the positions
 * from LayoutGlyphAndCaption, then paints the picture or the image from BuildStateImage and last
 * the caption. The state images are cached by slot, so SetGlyph and SetNumGlyphs drop them through
 * ReturnImages when the bitmap or the count changes. The layout itself works on plain numbers and
 * a measuring callback and needs no painter.
 */
#include "ui/TButtonGlyph.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace {

const QColor kGlyphHighlight(0xFF, 0xFF, 0xFF);
const QColor kGlyphShadow(0xA0, 0xA0, 0xA0);
const QColor kGlyphGrauText(0x80, 0x80, 0x80);

// A classic bitmap without alpha marks its background by the colour of its lower-left pixel.
QImage mitTransparenz(const QImage& src)
{
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    if (src.hasAlphaChannel() || img.isNull())
        return img;
    // Only the colour bits are compared below, so the alpha value the conversion filled in plays
    // no part. Each pixel of this colour turns transparent, also inside the shape.
    const QRgb transparent = img.pixel(0, img.height() - 1);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (transparent & 0xFFFFFF))
                line[x] = 0;
    }
    return img;
}

// The single-image disabled look: the shape etched in highlight, shadow on top.
QImage geaetzt(const QImage& cell)
{
    QImage maske = cell.convertToFormat(QImage::Format_ARGB32);
    // Gives each pixel the one colour but keeps its alpha, which leaves a flat silhouette of the
    // shape.
    auto farbig = [&](const QColor& c) {
        QImage out = maske;
        for (int y = 0; y < out.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x)
                line[x] = qRgba(c.red(), c.green(), c.blue(), qAlpha(line[x]));
        }
        return out;
    };
    QImage out(cell.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    // The highlight goes first and one pixel down and right; the shadow drawn over it leaves only
    // a light rim at the lower right edges. In the other order the highlight would cover the
    // shadow.
    p.drawImage(1, 1, farbig(kGlyphHighlight));
    p.drawImage(0, 0, farbig(kGlyphShadow));
    return out;
}

// The disabled image of a bitmap that brings its own: white and mid grey become the button's
// highlight and shadow.
QImage umgefaerbt(const QImage& cell)
{
    QImage out = cell.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            // Transparent pixels stay as they are, since their colour bits carry no visible
            // colour.
            if (qAlpha(c) == 0)
                continue;
            if ((c & 0xFFFFFF) == 0xFFFFFF)
                line[x] = qRgba(
                    kGlyphHighlight.red(), kGlyphHighlight.green(), kGlyphHighlight.blue(), qAlpha(c));
            else if ((c & 0xFFFFFF) == 0x808080)
                line[x] = qRgba(kGlyphShadow.red(), kGlyphShadow.green(), kGlyphShadow.blue(), qAlpha(c));
        }
    }
    return out;
}

} // namespace

void TButtonGlyph::ReturnImages()
{
    for (QImage& i : FStateImages)
        i = QImage();
}

void TButtonGlyph::SetGlyph(const QImage& bitmap)
{
    ReturnImages();
    FOriginal = bitmap.isNull() ? QImage() : mitTransparenz(bitmap);
    // A null bitmap keeps the old count. A bitmap whose width is a whole multiple of its height
    // overwrites it, so a count of one's own has to be set after the glyph.
    if (!FOriginal.isNull() && FOriginal.height() > 0)
        FNumGlyphs = NumGlyphsAusBitmap(FOriginal.size(), FNumGlyphs);
}

void TButtonGlyph::SetNumGlyphs(int n)
{
    if (n <= 0)
        return;
    n = qMin(n, 4);
    if (n != FNumGlyphs) {
        // The cached images were cut with the old cell width and would show the wrong part of the
        // bitmap.
        ReturnImages();
        FNumGlyphs = n;
    }
}

int TButtonGlyph::NumGlyphsAusBitmap(QSize bitmap, int bisher)
{
    // The height is tested first because it is the divisor. For example 32 x 16 gives 2 images, 80
    // x 16 would be 5 and gives 1, and 24 x 16 keeps the old count.
    if (bitmap.height() <= 0 || bitmap.width() % bitmap.height() != 0)
        return bisher;
    const int n = bitmap.width() / bitmap.height();
    return n < 5 ? qMax(n, 1) : 1;
}

QSize TButtonGlyph::GlyphGroesse() const
{
    if (FOriginal.isNull() || FNumGlyphs <= 0)
        return QSize(0, 0);
    return QSize(FOriginal.width() / FNumGlyphs, FOriginal.height());
}

int TButtonGlyph::StateSlot(TButtonState state, bool deaktiviert, bool mouse, int numGlyphs)
{
    // The third image is the pressed one; with fewer images a pressed button shows the same image
    // as a released one.
    if (state == bsDown && numGlyphs < 3)
        state = bsUp;
    // Hover is asked before deactivation and so wins when both are set.
    if (mouse)
        return bsDown;
    if (deaktiviert)
        return bsDisabled;
    return state;
}

QImage TButtonGlyph::BuildStateImage(TButtonState state, bool deaktiviert, bool mouse)
{
    // The slot is both the cache index and the wanted image number, and it stays within 0 to 3,
    // the size of FStateImages.
    const int slot = StateSlot(state, deaktiviert, mouse, FNumGlyphs);
    if (!FStateImages[slot].isNull())
        return FStateImages[slot];
    if (FOriginal.isNull() || FOriginal.width() == 0 || FOriginal.height() == 0)
        return {};
    const QSize zelle = GlyphGroesse();
    const int quelle = QuellBild(slot, FNumGlyphs);
    // In a 64 x 16 bitmap with 4 images, slot 2 is copied from x = 32, 16 pixels wide.
    const QImage cell = FOriginal.copy(quelle * zelle.width(), 0, zelle.width(), zelle.height());
    // With a single image the disabled look has to be made from the normal one; with more, image 1
    // is the bitmap's own disabled image and only its colours are adapted.
    if (slot == bsDisabled)
        FStateImages[slot] = FNumGlyphs == 1 ? geaetzt(cell) : umgefaerbt(cell);
    else
        FStateImages[slot] = cell;
    return FStateImages[slot];
}

QString TButtonGlyph::ZeilenUmbruch(const QString& caption)
{
    QString s = caption;
    // A caption set with CR LF breaks there as well, without the CR showing.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('|'), QLatin1Char('\n'));
    return s;
}

QString TButtonGlyph::AnzeigeText(const QString& caption)
{
    QString s = ZeilenUmbruch(caption);
    if (s.contains(QLatin1String("Datum Esc")))
        s.replace(QLatin1String("Datum Esc"), QString::fromUtf8("Datum \u25BD"));
    return s;
}

TGlyphLayoutErgebnis TButtonGlyph::LayoutGlyphAndCaption(
    const TGlyphLayoutEingabe& e, const TCaptionMessung& mess)
{
    const QString caption = ZeilenUmbruch(e.caption);
    TButtonLayout layout = e.layout;
    // Right-to-left mirrors only the side layouts; top and bottom stay as they are.
    if (e.rechtsLinks) {
        if (layout == blGlyphLeft)
            layout = blGlyphRight;
        else if (layout == blGlyphRight)
            layout = blGlyphLeft;
    }
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    const int clientW = e.client.width();
    const int clientH = e.client.height();
    const int menueAbzug = e.nurMenue ? 12 : 17;

    QSize button(clientW, clientH);
    // A menu button centres its content in a narrower width: of 100 pixels, 83 remain, or 88 with
    // nurMenue.
    if (e.menue)
        button.setWidth(clientW - menueAbzug);
    const QSize glyph = e.glyphGroesse;
    int margin = e.margin;
    int spacing = e.spacing;

    QSize text(0, 0);
    if (!caption.isEmpty()) {
        int w = clientW;
        if (horizontal)
            w -= glyph.width() + margin + spacing;
        if (e.menue)
            w = clientW - menueAbzug;
        text = mess ? mess(caption, w) : QSize(0, 0);
    }

    QPoint glyphPos(0, 0);
    QPoint textPos(0, 0);
    if (horizontal) {
        // The added 1 rounds an odd remainder up: a glyph 16 high in a button 25 high starts at 5,
        // not 4.
        glyphPos.setY((button.height() - glyph.height() + 1) / 2);
        textPos.setY((button.height() - text.height() + 1) / 2);
    } else {
        glyphPos.setX((button.width() - glyph.width() + 1) / 2);
        textPos.setX((button.width() - text.width() + 1) / 2);
    }

    // Without a partner there is no gap to keep, and a leftover spacing would push the single part
    // off centre. A text of 40 alone in 100 gets margin (100 - 40 + 1) / 2 = 30.
    if (text.width() == 0 || glyph.width() == 0)
        spacing = 0;

    // From here on only the axis along which glyph and text follow each other counts; the other
    // axis is already centred.
    const int buttonLang = horizontal ? button.width() : button.height();
    const int glyphLang = horizontal ? glyph.width() : glyph.height();
    const int textLang = horizontal ? text.width() : text.height();
    // A margin of -1 means centre the group. With button 100, glyph 16, text 40 and spacing 4 the
    // margin is 41 / 2 = 20, so the text starts at 40. If spacing is -1 too, the free 44 pixels
    // are split in three: margin and spacing are both 14.
    if (margin == -1) {
        if (spacing == -1) {
            margin = (buttonLang - (glyphLang + textLang)) / 3;
            spacing = margin;
        } else {
            margin = (buttonLang - (glyphLang + spacing + textLang) + 1) / 2;
        }
    } else if (spacing == -1) {
        // With a fixed margin the text is centred in what is left behind the glyph: margin 4,
        // glyph 16 and text 40 in 100 give a spacing of 20.
        spacing = (buttonLang - (margin + glyphLang) - textLang) / 2;
    }

    switch (layout) {
    case blGlyphLeft:
        glyphPos.setX(margin);
        textPos.setX(glyphPos.x() + glyph.width() + spacing);
        // The caption is cut at the client's right edge: starting at 40 in a width of 100, a text
        // of 70 keeps 60.
        if (textPos.x() + text.width() > clientW)
            text.setWidth(clientW - textPos.x());
        break;
    case blGlyphRight:
        glyphPos.setX(button.width() - margin - glyph.width());
        textPos.setX(glyphPos.x() - spacing - text.width());
        break;
    case blGlyphTop:
        glyphPos.setY(margin);
        textPos.setY(glyphPos.y() + glyph.height() + spacing);
        break;
    case blGlyphBottom:
        glyphPos.setY(button.height() - margin - glyph.height());
        textPos.setY(glyphPos.y() - spacing - text.height());
        break;
    }

    TGlyphLayoutErgebnis r;
    // Up to here the positions count from the client's corner; this moves them into the painter's
    // coordinates.
    r.GlyphPos = glyphPos + e.client.topLeft();
    r.TextBounds = QRect(textPos + e.client.topLeft(), text);
    return r;
}

TButtonGlyph::Vergroesserung TButtonGlyph::BerechneVergroesserung(
    bool vergroessert, int form100, bool mitCaption, int bildBreite)
{
    Vergroesserung v;
    if (!vergroessert)
        return v;
    double f = form100 / 100.0;
    if (mitCaption) {
        // Beside a caption the picture grows less, and the gap grows with it. For form100 = 150
        // and a picture 32 wide, f is 1.05 and spacingPlus is 10; without a caption f is 1.35 and
        // the gap stays.
        f *= 0.7;
        if (bildBreite > 0)
            v.spacingPlus = int(std::nearbyint(f * 0.3 * bildBreite));
    } else {
        f *= 0.9;
    }
    v.f = f;
    return v;
}

void TButtonGlyph::DrawGlyphCaption(QPainter& p, const QString& caption, const QRect& r, TButtonState state,
    bool istDefault, bool keinWordbreak, const QColor& farbe)
{
    const QString text = AnzeigeText(caption);
    const QFont alt = p.font();
    QFont f = alt;
    if (istDefault)
        f.setBold(true);
    p.setFont(f);
    p.setBrush(Qt::NoBrush);
    // The grey text follows the state alone; the deaktiviert flag of Draw affects only the glyph
    // image.
    p.setPen(state == bsDisabled ? kGlyphGrauText : farbe);
    const QString pfeil = QString::fromUtf8(" \u25BC");
    if (FThemesEnabled && text.length() > 1 && text.endsWith(pfeil)) {
        const int flags = keinWordbreak ? Qt::AlignVCenter : (Qt::AlignVCenter | Qt::TextWordWrap);
        p.drawText(r, flags | Qt::TextShowMnemonic, text.left(text.length() - pfeil.length()));
        p.drawText(r, Qt::AlignVCenter | Qt::AlignRight, QString::fromUtf8("\u25BC"));
    } else if (FThemesEnabled && keinWordbreak) {
        p.drawText(r, Qt::AlignVCenter | Qt::TextShowMnemonic, text);
    } else {
        // Vertical centring does not apply to wrapped text: a caption rectangle cut shorter than
        // the text keeps its first lines, not a middle slice of them.
        p.drawText(r, Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic, text);
    }
    // Only the font is put back; pen and brush stay changed for the caller.
    p.setFont(alt);
}

QRect TButtonGlyph::Draw(QPainter& p, const DrawArgs& a)
{
    const bool mitBild = !a.bild.isNull() && a.bild.width() > 0;
    const Vergroesserung v = BerechneVergroesserung(
        a.vergroessert, a.form100, !a.caption.isEmpty(), mitBild ? a.bild.width() : 0);

    // The default button's caption is drawn bold, so it has to be measured bold, or the rectangle
    // would come out too small.
    QFont messFont = p.font();
    if (a.istDefault)
        messFont.setBold(true);
    const QFontMetrics fm(messFont);
    // The huge height leaves the wrapped text free to grow downwards, and a width of at least 1
    // keeps the rectangle valid when the glyph takes up all the room.
    const TCaptionMessung mess = [&fm](const QString& text, int maxBreite) {
        const QRect r = fm.boundingRect(QRect(0, 0, qMax(maxBreite, 1), 100000),
            Qt::TextWordWrap | Qt::AlignVCenter | Qt::TextShowMnemonic, text);
        return r.size();
    };

    TGlyphLayoutEingabe e;
    e.client = a.client;
    e.caption = AnzeigeText(a.caption);
    e.layout = a.layout;
    e.margin = a.margin;
    e.spacing = a.spacing + v.spacingPlus;
    // The layout uses the unenlarged size, and the glyph's cell when there is one, even if a
    // picture is painted in its place.
    e.glyphGroesse = mitBild && GlyphGroesse().isEmpty() ? a.bild.size() : GlyphGroesse();
    e.rechtsLinks = a.rechtsLinks;
    e.menue = a.menue;
    e.nurMenue = a.nurMenue;
    TGlyphLayoutErgebnis l = LayoutGlyphAndCaption(e, mess);
    // An enlarged picture's extra spacing can push the glyph to the top edge. With glyph above
    // text, height 60, glyph 32, text 16 and spacing 14, the glyph lands at 0; spacing 4 brings it
    // to 4.
    if (a.vergroessert && l.GlyphPos.y() < 1) {
        e.spacing -= 10;
        l = LayoutGlyphAndCaption(e, mess);
    }
    if (FThemesEnabled && a.caption.length() > 1 && a.caption.endsWith(QString::fromUtf8(" \u25BC")))
        l.TextBounds.setRight(a.client.width() - 4 - 1);

    if (mitBild) {
        const QSize box = GlyphGroesse().isEmpty() ? a.bild.size() : GlyphGroesse();
        QSize ziel = a.bild.size();
        if (a.vergroessert)
            ziel = QSize(
                int(std::nearbyint(v.f * a.bild.width())), int(std::nearbyint(v.f * a.bild.height())));
        // The picture is centred on the place laid out for it and may overlap it: 34 pixels on a
        // place of 32 start one pixel earlier.
        const QPoint pos(l.GlyphPos.x() + (box.width() - ziel.width()) / 2,
            l.GlyphPos.y() + (box.height() - ziel.height()) / 2);
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(pos, ziel), a.bild);
        p.restore();
    } else {
        // Only the glyph has state images; a picture looks the same in each state.
        const QImage img = BuildStateImage(a.state, a.deaktiviert, a.mouse);
        if (!img.isNull())
            p.drawImage(l.GlyphPos, img);
    }

    DrawGlyphCaption(p, a.caption, l.TextBounds, a.state, a.istDefault, a.keinWordbreak, a.textFarbe);
    return l.TextBounds;
}
