// What the program's push button shows inside its frame: the glyph bitmap with its per-state
// images, the layout of glyph and caption, and the drawing of glyph or picture and caption.
// The rules are pure functions so that they can be checked without painting.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;
class QFont;

enum TButtonState : int { bsUp = 0, bsDisabled = 1, bsDown = 2, bsExclusive = 3 };
enum TButtonLayout : int { blGlyphLeft = 0, blGlyphRight = 1, blGlyphTop = 2, blGlyphBottom = 3 };

// The caption's size when it is wrapped within maxBreite (bold for the default button).
using TCaptionMessung = std::function<QSize(const QString& caption, int maxBreite)>;

struct TGlyphLayoutErgebnis
{
    QPoint GlyphPos;
    QRect TextBounds;
};

struct TGlyphLayoutEingabe
{
    QRect client;
    QString caption;
    TButtonLayout layout = blGlyphLeft;
    int margin = -1;
    int spacing = 4;
    QSize glyphGroesse;
    bool rechtsLinks = false;
    bool menue = false;
    bool nurMenue = false;
};

class TButtonGlyph
{
public:
    TButtonGlyph() = default;

    // The glyph bitmap: NumGlyphs images side by side. Setting it drops the built state images
    // and takes the image count from the bitmap's shape.
    const QImage& Glyph() const { return FOriginal; }
    void SetGlyph(const QImage& bitmap);
    int NumGlyphs() const { return FNumGlyphs; }
    // Values above 4 become 4; 0 and negative values are ignored.
    void SetNumGlyphs(int n);
    // The size of one image cell.
    QSize GlyphGroesse() const;

    // Count of images in a bitmap: width / height when the width is a whole multiple of the height
    // and the count stays below 5, 1 for more, otherwise the old count.
    static int NumGlyphsAusBitmap(QSize bitmap, int bisher);
    // The image shown for a state: hover shows the pressed slot, deactivation the disabled slot;
    // a slot beyond the bitmap's images shows image 0.
    static int StateSlot(TButtonState state, bool deaktiviert, bool mouse, int numGlyphs);
    static int QuellBild(int slot, int numGlyphs) { return slot >= numGlyphs ? 0 : slot; }

    // The image of a state, built on first use and kept until the bitmap changes.
    QImage BuildStateImage(TButtonState state, bool deaktiviert, bool mouse);

    // "|" becomes a line break.
    static QString ZeilenUmbruch(const QString& caption);
    // "Datum Esc" shows the sort mark in place of "Esc".
    static QString AnzeigeText(const QString& caption);

    static TGlyphLayoutErgebnis LayoutGlyphAndCaption(
        const TGlyphLayoutEingabe& e, const TCaptionMessung& mess);

    // The enlargement above 96 dpi: form100 is the parent form's conversion of 100.
    struct Vergroesserung
    {
        double f = 1.0;
        int spacingPlus = 0;
    };
    static Vergroesserung BerechneVergroesserung(
        bool vergroessert, int form100, bool mitCaption, int bildBreite);

    // Draws glyph or picture and caption; returns the caption rectangle.
    struct DrawArgs
    {
        QRect client;
        QString caption;
        TButtonLayout layout = blGlyphLeft;
        int margin = -1;
        int spacing = 4;
        TButtonState state = bsUp;
        bool rechtsLinks = false;
        bool istDefault = false;
        bool menue = false;
        bool nurMenue = false;
        bool deaktiviert = false;
        bool mouse = false;
        bool keinWordbreak = false;
        QImage bild; // a picture that replaces the glyph when not null
        QColor textFarbe;
        bool vergroessert = false;
        int form100 = 100;
    };
    QRect Draw(QPainter& p, const DrawArgs& a);

    // Styled drawing: set by a style hook; the only active style here never does.
    bool FThemesEnabled = false;

private:
    void DrawGlyphCaption(QPainter& p, const QString& caption, const QRect& r, TButtonState state,
        bool istDefault, bool keinWordbreak, const QColor& farbe);
    void ReturnImages();

    QImage FOriginal;
    int FNumGlyphs = 1;
    QImage FStateImages[4];
};
