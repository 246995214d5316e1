// The layout engine: styles every form once while it is created. It walks the form's components,
// recognises the form's building blocks by their object names and "tag" properties, and sets
// fonts, colours, alignment and sizes from the layout settings; it builds the title strip, the
// sub-heading bars, the bottom button area of page windows and gives every own push button its
// picture. The global object is reached through pzLayout() (ToLayout.h).
//
// How the designed forms map onto Qt:
// - "Components owned by a form" are the form's QObject descendants in pre-order (each child
//   before its own children, siblings in creation order), taken once when a walk starts; "a
//   control's parent" is its parentWidget(). Controls created during a walk are not visited.
// - A component's name is its objectName, its Tag the dynamic property "tag" (pzTag.h).
// - Align is TpzAlign (dynamic property "align"); Color is TpzPanel::Color for program panels and
//   the palette's background role elsewhere; Font.Color is the palette's text roles.
// - ParentFont false is a font set on the control with every attribute fixed, so a later change
//   of the parent's font does not reach it (Qt would otherwise pass on the unset attributes).
//   Font names stay the Windows names ("Arial", "Segoe UI"); FontSubstitution resolves them.
// - A form's border is sizeable unless it has Qt::MSWindowsFixedSizeDialogHint or a fixed size.
// - Colours set here are kept as TColor values (dynamic properties "farbe", "schriftfarbe") so the
//   flag byte survives; the palette carries the RGB for painting.
// - Platform classes, one table (Ist / enumVclKlasse below); descendants count as in the designed
//   forms. The dynamic property "vcl" (class name) marks controls whose class has no Qt widget of
//   its own and then decides alone:
//     TPanel        TpzPanel and descendants, or a plain QFrame that is not a line
//     TBevel        a plain QFrame shaped as a horizontal or vertical line
//     TLabel        QLabel (TFPUrlLabel included)
//     TFPUrlLabel   TFPUrlLabel
//     TImage        "vcl" = "TImage" (a QLabel showing a picture)
//     TButton       QPushButton (TpzBitBtn included)
//     TpzBitBtn     TpzBitBtn
//     TSpeedButton  QToolButton (TSAPBtn included)
//     TSAPBtn       TSAPBtn
//     TCheckBox     QCheckBox;  TRadioButton QRadioButton;  TEdit QLineEdit;  TGroupBox QGroupBox
//     TListBox      QListWidget or QListView;  TComboBox QComboBox
//     TMemo         QPlainTextEdit;  TRichEdit QTextEdit
//     TStringGrid   QTableWidget
//     TSRGradient   TpzGradient
//     TPopupMenu    QMenu;  TMainMenu QMenuBar
//     TCheckListBox, TStaticText, TRadioGroup, TControlList, TSAPLinie, TPzTextFileViewer: "vcl"
// - The list panel (TpzBrow) does not exist yet: AnpassungLayoutBrow takes it as a plain widget.
#pragma once

#include "base/enumFarbschema.h"
#include "platform/TColor.h"
#include "ui/TpzBitBtnKind.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QFont;
class QFrame;
class QLabel;
class QPainter;
class QRect;
class QTabWidget;
class QObject;
class QWidget;
class TpzBitBtn;
class TpzForm;
class TpzGradient;
class TpzPaintPanel;

enum class enumVclKlasse {
    TPanel,
    TBevel,
    TLabel,
    TFPUrlLabel,
    TImage,
    TButton,
    TpzBitBtn,
    TSpeedButton,
    TSAPBtn,
    TCheckBox,
    TRadioButton,
    TEdit,
    TGroupBox,
    TListBox,
    TCheckListBox,
    TStaticText,
    TRadioGroup,
    TControlList,
    TComboBox,
    TMemo,
    TRichEdit,
    TStringGrid,
    TSRGradient,
    TPopupMenu,
    TMainMenu,
    TSAPLinie,
    TPzTextFileViewer,
};

class ToLayoutBasis
{
public:
    ToLayoutBasis() = default;

    // The platform class table of the header comment.
    static bool Ist(const QObject* o, enumVclKlasse k);

    // Colours of a control as the styling reads and sets them.
    static TColor Farbe(const QWidget* w);
    static void SetzeFarbe(QWidget* w, TColor c);
    static TColor SchriftFarbe(const QWidget* w);
    static void SetzeSchriftFarbe(QWidget* w, TColor c);
    // ParentFont false: the control keeps its present font whatever its parent does later.
    static void EigeneSchrift(QWidget* w);
    static bool HatEigeneSchrift(const QWidget* w);
    // TabOrder 0: w comes first among its siblings in the Tab order.
    static void TabOrderNull(QWidget* w);

    // The layout switches of this program.
    static constexpr bool layoutDk5() { return true; }
    static constexpr bool layoutQN5() { return false; }
    bool UseThemes() const;
    TColor ColorSwitch_gc(TColor colour, const QString& element, const QString& elementteil) const;
    enumFarbschema Farbschema() const;

    // Prepares t and everything it owns: panels paint their own background, menus keep their
    // hot keys as written.
    void styleweg(QObject* t);
    // Styles a plain form; the result is FormDk4's.
    bool FormLayout(TpzForm* f, bool mitscaleall);
    // Title strip (vollseite false) or full-page header in p, or in a new panel when p is none.
    void ErstelleTitelGradientenDk5(
        TpzForm* f, QWidget* p, bool bigpages, bool vollseite, bool mitDk5Logo, bool titelwechselbar);
    // Turns p into a sub-heading bar.
    void ErstelleUntertitelDk5(QWidget* f, QWidget* p, bool nachuntenversetzen);
    // Covers p with the stretched gradient picture.
    void ImageLinksDk5(QWidget* f, QWidget* p, bool Bild);
    // Shadow edge of a button bar: only with style colours, so never here.
    void SchattenLeiste(TpzForm* f, QWidget* p, bool waagerecht, bool schalterverschieben, bool schwach);
    // Hook for a small logo at the top right of a full-page header; nothing is shown.
    void LogokleinObenrechts(TpzForm* f, QWidget* paintpanelvollseite, const QString& apanelname);

    // The one styling call of a dialog: fonts, font factors, desktop fit, button pictures, then the
    // DPI fit of the form when mitscaleall is set (its result; false otherwise).
    bool FormDk4(TpzForm* f, bool autosize, bool mitscaleall, bool mitscaleauto, QWidget* testobject);

    // Page windows: bottom area, button panel, transparent buttons and the full-page header.
    void FormLayoutDk5(QFrame* bevelunten, QFrame* bevelunten2, TpzPaintPanel* panelunten,
        TpzPaintPanel* panelbuttonsdk4, int paneluntenheight, TpzPaintPanel* pForm,
        QWidget* panelCalllIstoben, TpzForm* f, bool mitDk5Logo, bool mitMuster);
    // Heights of the bottom panel and place of the button panel, also on resize.
    void AnpassungPanelUnten(TpzForm* f, int paneluntenheight, QWidget* panelunten, QWidget* panelbuttonsdk4);
    // Prepares a data-list window in its large layout, then styles it as a page window.
    void AnpassungLayoutBrow(TpzForm* tf, TpzPaintPanel* pForm, QWidget* panelalle, QWidget* paneloben,
        TpzPaintPanel* panelunten, QWidget* brow, TpzGradient* gradientoben, TpzGradient* gradientunten,
        QFrame* bevelunten, QFrame* bevelunten2, QLabel* lcaption, QWidget* panelabstand,
        TpzPaintPanel* panelbuttonsdk4, int btnheight, TpzPaintPanel* btnRandrechts,
        TpzPaintPanel* btnRandlinks, TpzPaintPanel* browrandrechts, TpzPaintPanel* browrandlinks,
        bool mitMuster, bool hgcolor, int untenheight);
    // --- paged forms ---
    // Styles a paged form (left page menu when standardpages, title strip); the result is FormDk4's.
    // The page control is the form's QTabWidget, its pages the tab sheets.
    bool FormLayoutPages(TpzForm* f, bool standardpages, bool mitscaleall, bool titelwechselbar);
    // Routes the menu's mouse moves and clicks, the page changes and the arrow keys of f to the
    // handlers below (FormLayoutPages does it for a form with a page menu).
    void PagesMenueVerbinden(TpzForm* f);
    void pagesMenueMouseMove(QWidget* f, QObject* sender);
    void pagesMenueClick(QWidget* f, QTabWidget* pages, QObject* sender);
    void PagesSetMenueColor(QWidget* f, QObject* sender, bool& menuechanged);
    void PagesHideMenuePunkt(QWidget* f, int atag);
    void PagesShowMenuePunkt(QWidget* f, int atag);
    // key: 40 down arrow, 38 up arrow.
    void pagesIncActivePage(QWidget* f, QTabWidget* pages, int key);
    // Edit state: a sub-task runs on top of p (a form: all its own buttons; a panel: its buttons
    // and those of its child panels), whose buttons look inactive meanwhile. b: a list panel whose
    // in-grid editor stops. InForm restores them and gives akt the focus when it can take it.
    void AusForm(QWidget* p, QObject* b = nullptr);
    void InForm(QWidget* p, QWidget* akt = nullptr);
    // --- window positions ---
    // Key under which the positions are kept.
    static QString FensterPositionKey();
    // A stored position: maximised flag and left, top, width and height in design units; a field
    // left empty in the text keeps the window's current value (nullopt).
    struct TFensterPositionText
    {
        bool maximiert = false;
        std::optional<int> left, top, width, height;
    };
    // "state*left*top*width*height*" (older texts use "-"); the text for the position.
    static QString FensterPositionAlsText(bool maximiert, int left, int top, int width, int height);
    // False when the text holds no separator or a field is not a number.
    static bool FensterPositionAusText(const QString& s, TFensterPositionText& w);
    // Stores f's position (its normal bounds when maximised) under the value name kuerzel.
    void SpeicherFensterPosition(TpzForm* f, const QString& kuerzel);
    // Restores a stored position; false (and f unchanged) when none is stored or it is unreadable.
    bool LeseFensterPosition(TpzForm* f, const QString& kuerzel);

    // A page of a page control (a QTabWidget's page, or "vcl" = "TTabSheet").
    static bool IstTabSheet(const QObject* o);

    // Copies the caption of the page's title panel into the window's "lCaption1l…" labels.
    void PagesSetCaption(QWidget* f, QWidget* page, bool dk);
    // The caption PagesSetCaption finds in page (empty when none).
    static QString PageCaption(QWidget* page);

    // The page-switch strip belongs to the newer-style layout, which is off.
    void AnpassunglayoutSeitenschalterDK7(TpzForm*, QWidget*, QWidget*, QWidget*, QWidget*, QWidget*,
        QWidget*, QWidget*, QWidget*, QWidget*, QWidget*, QWidget*, QWidget*, int, bool)
    { }
    void UpdateSeitenschalterDK7(QWidget*) { }
    int GetHeightSeitenschalterDK7(QWidget*) { return 0; }
    bool paintpanelvollseiteChange(QObject*, const QString&) { return false; }
    void ZeigeSplitterAnfasser(QWidget*) { }
    void EntferneSplitterAnfasser(QWidget*) { }
    void AktualisiereSplitterAnfasser(QWidget*) { }
    // The button-strip styling of the contrast schemes; nothing in the standard scheme.
    void Win10Schalterleiste(QWidget*, int, bool) { }

    // Button pictures: every own button of f (a form: all its components; else its child controls).
    void AnpassungButtonsDk5(QWidget* f, TpzForm* ff);
    // One button's picture by its kind.
    void AnpassungEinButtonDk5(TpzBitBtn* t, bool blau, TpzForm* pzForm);
    // The picture of a kind with a fixed picture ("" for none).
    static QString KindBildname(TpzBitBtnKind k, bool useThemes);
    // Kinds shown as a symbol-font glyph when the button asks for it (0: no such glyph).
    struct GlyphEintrag
    {
        TpzBitBtnKind kind;
        char16_t mdl2;
        char16_t symbol;
        const char* liste; // image-list name
        const char* bild; // picture otherwise
    };
    static const GlyphEintrag* KindGlyph(TpzBitBtnKind k);
    // The image-list name for a button with this font colour.
    static QString ListenBildname(const QString& tabellenName, TColor schriftFarbe);

    // Page picture of a full-page header by its title in capitals; an unknown title leaves it empty.
    void SetzeTitelBild(QLabel* image, QLabel* virtualimage, const QString& titel);

    // A button's margin after the font factors; buttons that let the page pattern show through.
    static void AnpassungButtonRand(QWidget* w, double fw);
    static void ButtonDurchsichtig(QWidget* w);

    // --- owner-drawn menus ---
    // One menu entry as the handlers read it: the caption ("-" for a separator), checked, enabled.
    struct TMenueEintrag
    {
        QString Caption;
        bool Checked = false;
        bool Enabled = true;
    };
    // Icon popups: icon column with an icon by caption, QSL boxes, headings ("<h>"), submenu
    // arrows (a caption ending in ">"), separators.
    void GlobPopupMeasureItem(const TMenueEintrag& sender, int& Width, int& Height, TpzForm* f);
    void GlobPopupDrawItem(
        const TMenueEintrag& sender, QPainter& acanvas, const QRect& arect, bool Selected, TpzForm* f);
    // Plain popups of the lists: white, no icons; sort marks after "Datum" with DatumZeichen.
    void GlobPopupMeasureItemallg(const TMenueEintrag& sender, int& Width, int& Height, TpzForm* f);
    void GlobPopupDrawItemallg(const TMenueEintrag& sender, QPainter& acanvas, const QRect& arect,
        bool Selected, TpzForm* f, bool DatumZeichen);
    // Entries below the menu bar of the main menu.
    void GlobHauptmenueMeasureItem(const TMenueEintrag& sender, int& Width, int& Height, TpzForm* f);
    void GlobHauptmenueDrawItem(
        const TMenueEintrag& sender, QPainter& acanvas, const QRect& arect, bool Selected, TpzForm* f);
    // Entries of the menu bar.
    void GlobHauptmenueMeasureItemw(const TMenueEintrag& sender, int& Width, int& Height, TpzForm* f);
    void GlobHauptmenueDrawItemw(
        const TMenueEintrag& sender, QPainter& acanvas, const QRect& arect, bool Selected, TpzForm* f);
    // The caption tables: index (-1 for none) and the picture name of an index ("" for an image
    // of the menu image list).
    static int PopupIconIndex(const QString& caption);
    static QString PopupIconBild(int index);
    static int HauptmenueIconIndex(const QString& caption);
    static QString HauptmenueIconBild(int index);
    // The menu font: the layout font at the form's scale.
    QFont MenueSchrift(TpzForm* f) const;
    // Base colour of the icon popups; from the layout settings until the start sets it.
    TColor globMenueGrundColor_gc() const;
    void SetglobMenueGrundColor_gc(TColor c);

    // Screen height for the small-window rule; tests inject one (the primary screen's otherwise).
    std::function<int()> BildschirmHoehe;
    int AktuelleBildschirmHoehe() const;
    // Small window: the screen is lower than W(650) or the form is scaled.
    bool KleinesFenster(TpzForm* f) const;

    // Button image lists by size and shade; kept for the record, never filled in this program.
    QObject* btnimagelist15 = nullptr;
    QObject* btnimagelistStrich = nullptr;
    QObject* btnimagelist18 = nullptr;
    QObject* btnimagelist24 = nullptr;
    QObject* btnimagelist32 = nullptr;
    QObject* btnimagelist15grau = nullptr;
    QObject* btnimagelist18grau = nullptr;
    QObject* btnimagelist24grau = nullptr;
    QObject* btnimagelist32grau = nullptr;
    QObject* btnimagelist15blau = nullptr;
    QObject* btnimagelist18blau = nullptr;
    QObject* btnimagelist24blau = nullptr;
    QObject* btnimagelist32blau = nullptr;
    // The strip panel and title label of the title strip built last (owned by their form).
    QPointer<QWidget> LastGradientPanel;
    QPointer<QLabel> LastGradientLabel;

private:
    void PagesZeigeMenuePunkt(QWidget* f, int atag, bool zeigen);
    void ZeichneMenueIcon(const TMenueEintrag& item, const QRect& arect, QPainter& acanvas, TpzForm* f);
    TColor MenueC(TColor c, const char* element) const;

    TColor m_menueGrundColor = 0;
    bool m_menueGrundGesetzt = false;
};
