// The painted DB list view of the list panel: the rows of an SQLite table as panels of one
// painted grid under a header of up to 51 captions. The view works out the column widths from
// its user's field layout and writes them as a caption line that the header applies;
// it sizes and counts the row panels, pages its columns left and right, prepares each panel
// (colour set, sort band, cached text) for the user's row painter and offers cell painters that
// shorten dates and numbers and wrap at hyphens. Moves are counted in panels; a refresh keeps
// the record, not its screen row. Hit test and marking rectangle feed the row marking.
// Built and tested, but not switched on: the program shows the painted list layouts as the
// table; only tests reach this view (TpzBrow::ListenLayoutsDirekt).
#pragma once

#include "browse/BrowDBListeTypen.h"
#include "browse/BrowTypen.h"
#include "browse/TBrowDBTabelle.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

class QFontMetrics;
class QLabel;
class QPainter;
class QScrollBar;
class QToolButton;
class QWidget;
class TpzBrow;
class TpzPaintDBCtrlGrid;

class TpzBrowDBListeCtrl
{
public:
    // owner may be null for a view used on its own; the panel's services are then skipped.
    explicit TpzBrowDBListeCtrl(TpzBrow* owner, QWidget* parent);
    ~TpzBrowDBListeCtrl();

    TpzPaintDBCtrlGrid* DBControl = nullptr;
    QWidget* DBListeHeaderPanel = nullptr;
    QWidget* DBListeHeaderPanelInner = nullptr;
    std::array<TdbListeUeberschrift, 51> Ueberschriften;

    // --- what the list panel hands the view --------------------------------------------------
    enumbrLayoutInhalt Layout = ebrLayoutListe1;
    // Row panel size, break widths, caption line, narrow rows and maximised state belong to the
    // panel; these stand in for them while the view has none.
    bool browmax = false;
    bool BrowHatEngeZeilen = false;
    int zeilenabstandAltUndLog = 1; // 0..3
    bool zeilenabstandGrossAllg = false;
    int ItemWidth = 0; // unscaled panel size of the layout
    int ItemHeight = 40;
    std::array<int, 3> Breakpoints { 0, 0, 0 };
    double Skalierung = 1; // the panel's form scale
    QString brLayoutListe1Ueberschrift; // the caption line
    // Whether a record is marked, and the current sort key number.
    std::function<bool(qint64 ref)> IstMarkiert;
    std::function<int()> AktKeyNr;
    // A caption with a key was clicked: the key number it sorts by.
    std::function<void(int keynr)> OnSortiereNachKey;
    // An Escape the list left unhandled; set key to 0 to take it.
    std::function<void(TpzBrowDBListeCtrl* sender, int& key, Qt::KeyboardModifiers shift)> OnOwnerKeyDown;
    int skal(int v) const { return int(std::lround(v * Skalierung)); }

    // --- table ---------------------------------------------------------------------------------
    void SetTabelle(std::shared_ptr<TSqlConnection> conn, const QString& tabelle, const QString& key);
    bool Oeffnen(QString* fehler);
    // Paints the panel's own table component, which the DB grid view opens in the order, range
    // and filter of the panel: there is one query path for both views.
    void VerwendeTabelle(TBrowDBTabelle* t);
    // The component was reopened, refreshed or moved from outside: count, view and bar follow.
    void NachAbfrage();
    TBrowDBTabelle* GetDataSet() { return tabelle; }
    int FilterCount = 0;

    // --- fields, widths, header ----------------------------------------------------------------
    TarrBrowDBListeFelder DBListeFelder {};
    TarrBrowDBListeFelder DBListeFelderAlt {};
    int DBListeFelderGeswidth = 0;
    int DBListeFelderAbstand = 0;
    int DBListeFelderGesanz = 0;
    int DBListeFelderZWidth = 0;
    int AnzahlAktiv() const;
    // Widths of the active fields for a panel width and a character width; writes the caption
    // line. Free when nothing changed since the last call.
    void BerechneDBListeFeldBreiten(int panelbreite, int Z, int FesterPlatzAmAnfang, int& abstand);
    // Applies the caption line to the 51 labels.
    void AnpassungUeberschriften();
    void UeberschriftKlick(int i);
    // Lets the captions be dragged onto each other; the reordering is the business of
    // UeberschriftDragDrop (the caption dropped on, the one dragged, the drop position).
    void SpaltenverschiebenErlaubt();
    bool SpaltenverschiebenErlaubt_b = false;
    std::function<void(QLabel* sender, QLabel* source, QPoint pos)> UeberschriftDragDrop;
    bool headpanelklein = false;
    int HeaderHoehe = 40;
    void SetDBListeHeaderPanelGroesse(bool grossklein, bool& resized);
    void SetDefaultRowHeightFaktor(int h_unskaliert, double FScale, double Rowheightfaktor);
    int DefaultrowheightUnskaliert = 0;
    double LiRowheightfaktor = 0;
    double RowheightScale = 0;

    // --- row size and count ----------------------------------------------------------------
    struct ZeilenEingabe
    {
        enumbrLayoutInhalt layout = ebrLayoutListe1;
        int spacing = 1; // 0..3
        bool engeZeilen = false;
        int h = 40;
        bool headklein = false;
        int defaultRowHeight = 0;
        double rowHeightFaktor = 0;
        double rowHeightScale = 0;
        bool maximiert = false;
        double fontFaktorHeight = 1;
    };
    static int Zeilenhoehe(const ZeilenEingabe& e);
    // Panel height from the scaled row height and the break widths for a client width.
    static int PanelHoehe(int h, int clientbreite, const std::array<int, 3>& bp);
    int AktListeItemWidth = 0;
    int AktListeItemHeight = 0;
    bool CellcountsInitialisiert = false;
    void Reinit_();
    void ResizeBrow();

    // --- column paging -----------------------------------------------------------------------
    int linksstart = 0;
    int Alltextwidth = 0;
    bool ListeNachLinks();
    bool ListeNachRechts();
    bool LinksMoeglich() const;
    bool RechtsMoeglich() const;
    // The paging buttons: shown while the columns are wider than the grid or paged right,
    // each enabled only when its way is open.
    QToolButton* btnnachlinks = nullptr;
    QToolButton* btnnachrechts = nullptr;
    void SetLinksRechtsVisible();

    // --- hit test and marking ----------------------------------------------------------------
    qint64 getRefFromXY(int x, int y);
    int LastIndexMouseover = -1;
    std::vector<TZellenArrayCtrl> arrZellen;
    std::vector<TZellenArrayCtrl> arrZellenalt;
    std::vector<TZellenArrayCtrl> arrMarkierung;
    // A click makes the record under it current and hands it to the row marking; a move
    // follows the panel under the mouse and, with the left button, the marking rectangle.
    void BrowGridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void BrowGridMouseMove(Qt::MouseButtons buttons, int x, int y);
    // The end of a drag: the marking rectangle goes.
    void BrowGridMouseUp();
    // Whether a click may start a marking rectangle (the list marks rows itself).
    std::function<bool()> MarkierRechteckErlaubt;
    int lastrow = -1;
    int lastMouseX = -1;
    int lastMouseY = -1;
    bool inMousedown = false;
    std::function<void(qint64 ref, Qt::MouseButton button, Qt::KeyboardModifiers shift)> OnMarkiereZeile;
    std::function<void(qint64 ref)> OnMarkiereUnterMaus;
    // The marking rectangle of a drag: a record it covers is marked, one it left is unmarked.
    std::function<void(qint64 ref, bool mark)> OnMarkiereRechteck;
    int dragStartX = -1;
    int dragStartY = -1;
    QRect dragMax;
    // Positions the table on the highlighted row, as a delete needs it.
    bool PositioniereAufHervorgehobene();
    void ErstelleArrMarkierungImBereich(int maxleft, int maxtop, int maxright, int maxbottom, int aktleft,
        int akttop, int aktright, int aktbottom);

    // --- painting ------------------------------------------------------------------------------
    enum class Farbset { Allg1, Allg2, Current, Mark };
    // Marked or cursor rows (with a record) take the mark set; the row under the mouse the
    // current set; odd panels the first set, even panels the second.
    // Whether a caption's key reference names the sort key number k ("3", "3-1", "1-3").
    static bool IstSortSpalte(const QString& schluessel, int k);
    static Farbset WaehleFarbset(bool markiertOderCursor, qint64 aref, int index, int lastIndexMouseover);
    struct Farben
    {
        QColor brush, pen, linie, font;
    };
    std::array<Farben, 4> farbsets {};
    // The set the row being painted took its background from.
    Farbset aktFarbset = Farbset::Allg2;
    bool colorsuebergeben = false;
    bool liniens = false;
    bool linienw = false;
    bool MitColorSpalte = true;
    QColor SpaltenColor = QColor(0xE8, 0xF0, 0xFF);
    QColor MarkColor = QColor(0xB0, 0xD0, 0xF0);
    void SetDBListeColor(const std::array<Farben, 4>& f, bool liniens_, bool linienw_, bool mitcolorspalte);
    bool nutzecache = false;
    bool VorbereitungPaintPanel(
        int Index, qint64& aref, bool& selektiert, QString& cachedtext, int& topz1, int& topz2, int& topzm);
    bool PaintPanelVorTextout(
        QPainter& p, const QString& atext, qint64 aref, bool selektiert, int aktabstand, int index);
    void DoText(QPainter& p, QString s, int& left, int prozent, int maxwidth, bool fett, bool umbruch,
        int aktabstand, bool rechtsbuendig, bool mittig);
    // Two lines in one cell, on an own background when acolor is valid.
    void DoText2(QPainter& p, QString s1, QString s2, int& left, int prozent, int maxwidth, bool fett1,
        bool fett2, const QColor& acolor);
    // A picture cell: the picture on the middle line, or above the cell's text.
    void DoBild(QPainter& p, const QImage* tb, int& left, int prozent, int maxwidth);
    void DoBildText(
        QPainter& p, const QImage* tb, QString s, int& left, int prozent, int maxwidth, bool fett);
    // The row painters' picture cache: a picture per row, found again while its text is the
    // same. A new picture size or panel height empties the cache. A picture found stays valid
    // until the next one is stored.
    std::vector<TBitmapArrayCtrl> arrBitmap;
    int arrBitmapwidth = 0;
    int arrBitmapheight = 0;
    int arrBitmappheight = 0;
    QString aktitemtext;
    const QImage* GetBitmapCache(qint64 nr, const QString& s, int w, int h);
    void SetBitmapCache(qint64 nr, const QString& s, QImage tb);
    // A start offset: the smaller of the scaled maximum and a share of the panel width.
    int GetTextLinks(int prozent, int maxwidth) const;
    void SetHeaderFontName(const QString& fname);
    int LayoutFontSize = 9;
    // A day.month.year date that does not fit loses two year digits; with wrapping it may break
    // into day and month over the year.
    static QString KuerzeDatum(
        const QString& s, const std::function<int(const QString&)>& breite, int room, bool umbruch);
    // A right-aligned number that does not fit loses trailing zeros of its decimals, then its
    // decimal separator; only digits after the separator in use are ever dropped.
    static QString KuerzeZahl(
        const QString& s, const std::function<int(const QString&)>& breite, int room, QChar dezimal);
    // Each hyphen offers a line break.
    static QString HyphenUmbruch(QString s);
    // Hooks of the list's user: before a panel is prepared, and before a row is painted (after
    // the row's font is set, before its colour set is chosen).
    std::function<void()> OnGetueberschrift;
    std::function<void()> OnGetColors;
    // Row painter of the user; without one a panel shows only its background.
    std::function<void(TpzBrowDBListeCtrl* view, int index, QPainter& p)> OnPaintPanel;
    QString FeldText(const QString& name) const;
    static QChar DezimalTrenner;

    // --- data access and navigation ----------------------------------------------------------
    void refresh_Position();
    // The record with this reference becomes current (or the first or last one).
    void Positioniere(qint64 ref, enumBrowRefMode mode);
    qint64 GetCurrentDatRef();
    int GetCurrentRec();
    void FirstPage();
    void LastPage();
    void PageDown();
    void PageUp();
    void LineDown();
    void LineUp();
    void PageLeft();
    void PageRight();
    // The panel's vertical scroll bar: lines move by one row of panels, the rest as in the grid.
    void OnScroll(QScrollBar* sender, TScrollCode code, int& pos);
    bool iProcessPostCommand(Qt::KeyboardModifiers shift, int key);
    void Neuzeichnen();

private:
    bool passt(int room, int S, int n, int Z, int& gap) const;
    void schreibeUeberschriftZeile(int FesterPlatzAmAnfang, int gap);
    void bewege(int n);
    void seitenwechsel(int neuLinksstart, const QString& wo);
    void platziereHeader();
    void clearMarks();
    void addSelect(int mode);
    void painter(int index, QPainter& p);
    struct ListenLayout
    {
        int w, h;
        std::array<int, 3> bp;
    };
    ListenLayout listenLayout() const;
    bool engeZeilen() const;
    bool maximiert() const;
    QString& ueberschriftZeile();
    int bildZellenbreite(int left, int prozent, int maxwidth) const;
    // First-line top, line step and middle-line top of a row for a font.
    void zeilenLagen(const QFontMetrics& fm, int& topz1, int& schritt, int& topzm) const;
    // Trace lines for support: forced into the log for the developer call signs.
    void debugZeile(const QString& text) const;

    void zeigeBalken();

    TpzBrow* owner;
    TBrowDBTabelle* tabelle = nullptr;
    std::unique_ptr<TBrowDBTabelle> eigeneTabelle;
    bool inreinit = false;
};
