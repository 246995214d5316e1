// The program's push button on every dialog and window. It paints itself flat in its parent's
// colour, raises its frame on hover and sinks it when pressed, shows a glyph of its kind or a
// picture, may wrap its caption ("|" breaks the line) and may open a drop-down menu, either on
// any press or, as a split button with a click handler, from its arrow part. The kind gives
// caption, glyph, modal result and the default and cancel roles in one setting.
#pragma once

#include "platform/TColor.h"
#include "ui/TButtonGlyph.h"
#include "ui/TpzBitBtnKind.h"

#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <functional>

class QShortcut;

class TpzBitBtn : public QPushButton
{
    Q_OBJECT
public:
    explicit TpzBitBtn(QWidget* owner = nullptr);
    ~TpzBitBtn() override;

    // The kind; reads bkCustom once a glyph was set by hand.
    TpzBitBtnKind pzKind();
    void SetpzKind(TpzBitBtnKind value);
    // The look kind the layout engine reads to choose the picture; bkCustom = none.
    TpzBitBtnKind pzKindDk5() const { return FpzKindDk5; }
    void SetpzKindDk5(TpzBitBtnKind value) { FpzKindDk5 = value; }

    // The caption; "&" marks the accelerator, "|" a line break.
    QString Caption() const { return text(); }
    void SetCaption(const QString& c);

    // Stays as set; the platform's default flag also follows the focus inside dialogs.
    bool Default() const { return FDefault; }
    void SetDefault(bool b);
    // Escape in its window clicks a cancel button.
    bool Cancel() const { return FCancel; }
    void SetCancel(bool b);
    // Handed to the window on a click: a modal dialog closes with it.
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int mr) { FModalResult = mr; }

    // The glyph bitmap (NumGlyphs images side by side). Setting it by hand makes the kind custom.
    const QImage& Glyph() const { return FGlyph.Glyph(); }
    void SetGlyph(const QImage& bitmap);
    int NumGlyphs() const { return FGlyph.NumGlyphs(); }
    void SetNumGlyphs(int n);

    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout l);
    // Space between glyph and caption; −1 = automatic.
    int Spacing() const { return FSpacing; }
    void SetSpacing(int s);
    // Space between edge and glyph; −1 = centred. Values below −1 are refused.
    int Margin() const { return FMargin; }
    void SetMargin(int m);

    // The pictures. The normal picture may also be assigned directly to fImageNormal: the faded
    // copy for the disabled look follows it at the next paint.
    const QImage& ImageNormal() const { return fImageNormal; }
    void SetImageNormal(const QImage& img);
    const QImage& ImageDown() const { return FImageDown; }
    void SetImageDown(const QImage& img);
    const QImage& ImageOver() const { return fImageOver; }
    void SetImageOver(const QImage& img);
    // The faded copy: alpha divided by 3.
    const QImage& ImageDisabled();
    static QImage FadedCopy(const QImage& img);

    // An image list addressed by name (TVirtualImageList) and the name of the image shown.
    QObject* Images() const { return FImages; }
    void SetImages(QObject* list);
    const QString& ImageName() const { return FImageName; }
    void SetImageName(const QString& name);

    // The drop-down menu.
    QMenu* pzMenue() const { return FpzMenue; }
    void SetpzMenue(QMenu* m);

    int pzautoWidth() const { return FpzautoWidth; }
    // Sizes the button to its caption plus v.
    void SetpzautoWidth(int v);
    void resetpztextwidth() { pzTextWidth = 0; }

    bool pzDeaktiviert() const { return FpzDeaktiviert; }
    void SetpzDeaktiviert(bool b);
    bool pznichtTransparent() const { return FpznTransparent; }
    void SetpznichtTransparent(bool b);
    TColor pznichtTransparentColor() const { return FpznTransparentColor; }
    void SetpznichtTransparentColor(TColor c);
    TColor pznichtTransparentRahmenColor() const { return FpznTransparentRahmenColor; }
    void SetpznichtTransparentRahmenColor(TColor c);
    bool pznichtFlat() const { return FpznFlat; }
    void SetpznichtFlat(bool b);
    bool pzFlatround() const { return FpzFlatround; }
    void SetpzFlatround(bool b);

    // The button currently shows itself as the default button.
    void SetButtonStyle(bool aDefault);
    bool IstFokussiert() const;

    // From glyph, caption, spacing, margin and menu arrow as drawn; never below the usual 75 x 35.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The click: help, close, menu, or the plain click with the modal result. A help button
    // opens the help (UiHooks::zeigeHilfe) on the nearest HelpContext of it and its parents.
    void Click();
    // Whether a click handler is connected; without one a menu button only opens its menu.
    bool HatOnClick() const;

    // The state the button would paint now, and whether it is a split button.
    TButtonState ButtonState() const;
    bool IstMenueButton(bool zweiterDurchgang) const;
    bool IstSplitButton() const;

    // Mouse enter and leave while enabled.
    std::function<void(TpzBitBtn*)> OnMouseEnter;
    std::function<void(TpzBitBtn*)> OnMouseLeave;

    // Public fields.
    TColor sapcolor = 0xAADFFF;
    TColor sapcolorRahmen = TColors::clSilver;
    // Non-zero: paint with a clear brush so that the parent's pattern shows through.
    uint8_t zeigehauptuntergrund_startseiten = 0;
    bool wichtig = false;
    bool unwichtig = false;
    bool unsichtbar = false;
    bool OhnePfeil = false;
    bool pzKeinWordbreak = false;
    // Never draw a picture (the caption is a symbol-font glyph).
    bool pzVirtSchrift = false;
    bool pzFlatBeiMouseover = false;

    int FMargin = -1;
    QImage fImageNormal;
    // Width of the caption as last drawn (+12 with a menu arrow); 0 = not yet known.
    int pzTextWidth = 0;

    // Pure rules, for tests and the layout engine.
    struct AutoWidthTexte
    {
        QString text;
        QString tail;
        bool hatTail = false;
    };
    static AutoWidthTexte AutoWidthText(const QString& caption);
    struct AutoWidthEingabe
    {
        int v = 0;
        int pzTextWidth = 0;
        bool kannMessen = false;
        int textBreite = 0;
        int tailBreite = 0;
        bool hatTail = false;
        bool menue = false;
        bool glyphLinks = true;
        int spacing = 4;
        int bildBreite = 0;
    };
    static int BerechneAutoWidth(const AutoWidthEingabe& e);
    // The size glyph and caption need as the paint code lays them out: the caption unwrapped
    // (bold on the default button), the glyph or picture beside or above it with the spacing,
    // the margin (or the frame's room when centred) on both sides, and the menu arrow's part.
    struct InhaltEingabe
    {
        QSize text;
        QSize glyph;
        TButtonLayout layout = blGlyphLeft;
        int margin = -1;
        int spacing = 4;
        bool menue = false;
        bool nurMenue = false;
    };
    static QSize BerechneInhaltGroesse(const InhaltEingabe& e);
    // The kind's caption ("" = empty, null = leaves it), glyph resource and modal result.
    static QString KindCaption(TpzBitBtnKind k);
    static QString KindGlyphName(TpzBitBtnKind k);
    static int KindModalResult(TpzBitBtnKind k);
    static QImage KindGlyph(TpzBitBtnKind k);
    static bool HatKindCaption(TpzBitBtnKind k) { return !KindCaption(k).isNull(); }
    // Whether a press at x lies in the arrow part of a split button of this width.
    static bool ImPfeilBereich(int x, int breite) { return breite - 13 < x && x < breite; }
    // The dotted focus rectangle around r (right and bottom inclusive): every other pixel.
    static void zeichneFokusRahmen(QPainter& p, const QRect& r, const QColor& farbe);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;

private:
    void beiClicked();
    QSize inhaltGroesse() const;
    void modalesErgebnis();
    void zeichneStatusRahmen(QPainter& p, const QRect& r, bool pressed, bool ersterDurchgang);
    void zeichnePfeil(QPainter& p, const QRect& r, bool hervorgehoben, bool split);
    QImage gewaehltesBild();

    TButtonGlyph FGlyph;
    TButtonState FButtonState = bsUp;
    TpzBitBtnKind FpzKind = bkCustom;
    TpzBitBtnKind FpzKindDk5 = bkCustom;
    TButtonLayout FLayout = blGlyphLeft;
    int FSpacing = 4;
    bool FModifiedGlyph = false;
    bool MMouse = false;
    QPointer<QMenu> FpzMenue;
    bool pzMouseDownInMenue = false;
    bool pzwardown = false;
    int FpzautoWidth = 0;
    bool FpzDeaktiviert = false;
    bool FpznTransparent = false;
    TColor FpznTransparentRahmenColor = 0;
    TColor FpznTransparentColor = 0;
    bool FpznFlat = false;
    bool FpzFlatround = false;
    QImage FImageDown;
    QImage fImageDisabled;
    qint64 fImageDisabledVon = 0;
    QImage fImageOver;
    bool fMouseOverControl = false;
    bool inclick = false;
    bool FCancel = false;
    bool FDefault = false;
    int FModalResult = 0;
    QPointer<QObject> FImages;
    QString FImageName;
    QShortcut* FEscape = nullptr;
    int m_eventTiefe = 0;
    bool m_clickOffen = false;
};
