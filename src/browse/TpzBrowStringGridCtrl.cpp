/*
 * Shows the page held by a TKBrowser in a grid and turns keys, mouse, wheel and scroll bars into
 * moves of that browser. The browser numbers its page rows from 1 in BSA and keeps the cursor as
 * CurDSRow; DSRow2RowCol and RowCol2DSRow_ translate between these numbers and the grid's cells
 * for the table, column and icon layouts. A move first lets the browser rebuild its page or sets
 * CurDSRow, then InvalidateBrowserScreen writes the rows through DisplayRow and WriteStringOut,
 * and the scroll bars follow. While inAusgabe is up, zelleGeaendert ignores cell changes, so the
 * code's own output is not taken for editing. InitBrow has to run first, as it creates DBControl.
 */
#include "browse/TpzBrowStringGridCtrl.h"

#include "base/ToStrings.h"
#include "browse/Key2Command.h"
#include "browse/TKBrowser.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowGridTasten.h"
#include "browse/TpzBrowSelect.h"
#include "browse/TpzMouseGrid.h"
#include "db/TdbTreiber.h"
#include "platform/Cp1252.h"
#include "ui/TpzEdit.h"
#include "ui/TpzGridDelegate.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace {

// Holds no semicolon, so in the table layout WriteStringOut puts the whole text into one cell, in
// column FC.
constexpr const char* sgNichtLesbar = " ***** Datensatz nicht lesbar *****";

} // namespace

TpzBrowStringGridCtrl::TpzBrowStringGridCtrl(TpzBrow* o)
    : owner(o)
{ }

TpzBrowStringGridCtrl::~TpzBrowStringGridCtrl() = default;

// The owner keeps the browser; this is a plain pointer and is null as long as the owner has none.
TKBrowser* TpzBrowStringGridCtrl::kb() const
{
    return owner->PBrowser.get();
}

bool TpzBrowStringGridCtrl::darf() const
{
    return owner->CanCallLowBrowser() && DBControl;
}

// The grid is a child of GridUntergrund, which deletes it. The handlers capture this, so the
// controller has to live as long as the grid sends events.
void TpzBrowStringGridCtrl::InitBrow()
{
    DBControl = new TpzMouseGrid(owner->GridUntergrund);
    DBControl->setFont(owner->font());
    DBControl->hide();
    DBControl->OnKeyDown = [this](int& key, Qt::KeyboardModifiers m) { owner->KeyDown(key, m); };
    DBControl->OnMouseDown
        = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p, bool d) { mausRunter(b, m, p, d); };
    DBControl->OnMouseMove
        = [this](Qt::MouseButtons b, Qt::KeyboardModifiers m, QPoint p) { mausBewegt(b, m, p); };
    DBControl->OnMouseUp
        = [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { owner->Browinternselect->LoescheImg(); };
    DBControl->OnDoubleClick = [this] {
        if (owner->OnBrowDoppelKlick && owner->iAktueller())
            owner->OnBrowDoppelKlick();
    };
    // A turn of the wheel moves the cursor by one step, as the arrow keys do, rather than
    // scrolling the view under it.
    DBControl->OnMouseWheel = [this](int richtung) {
        if (richtung > 0)
            Linedown();
        else
            LineUp();
    };
    // The event also comes for vertical scrolling; comparing with _LastLeftCol keeps the
    // horizontal bar from being set again without need.
    DBControl->OnTopLeftChanged = [this] {
        if (DBControl->LeftCol() != _LastLeftCol && owner->brLayout == ebrLayoutLang)
            UpdateHorizScrollbar();
        _LastLeftCol = DBControl->LeftCol();
    };
    // The selection rectangle is painted after the cells, so it lies on top of them.
    DBControl->OnNachZeichnen
        = [this](QPainter& p) { owner->Browinternselect->ZeichneImg(p, DBControl->viewport()->rect()); };
    // The context object is DBControl, so the connection ends with the grid and not with this
    // controller.
    QObject::connect(DBControl, &QTableWidget::cellChanged, DBControl,
        [this](int row, int col) { zelleGeaendert(row, col); });
}

// ---------------------------------------------------------------------------------------------
// Cells and screen rows

TbrRowCol TpzBrowStringGridCtrl::DSRow2RowCol(int DSRow) const
{
    TbrRowCol rc;
    if (!DBControl)
        return rc;
    // The column layout fills downwards, the icon layout across. With FR 1, FC 0 and 10 data rows,
    // data row 13 has k = 12 and lands in row 12 % 10 + 1 = 3, column 12 / 10 = 1. With 4 icons to
    // a row, data row 6 has k = 5 and lands in row 5 / 4 + 1 = 2, column 1.
    const int k = DSRow - 1;
    // At least 1, because a grid that has just its header rows would otherwise cause a division by
    // zero below.
    const int rc_ = std::max(1, DBControl->rowCount() - FR);
    const int cc_ = std::max(1, DBControl->columnCount() - FC);
    switch (owner->brLayout) {
    case ebrLayoutKurz:
        rc.Row = uint16_t(k % rc_ + FR);
        rc.Col = uint16_t(k / rc_ + FC);
        break;
    case ebrLayoutIcons:
        rc.Row = uint16_t(k / cc_ + FR);
        rc.Col = uint16_t(k % cc_ + FC);
        break;
    default:
        rc.Row = uint16_t(DSRow + FR - 1);
        rc.Col = 0;
    }
    return rc;
}

// The reverse of DSRow2RowCol: with FR 1, FC 0 and 10 data rows, row 3 of column 1 in the column
// layout gives 1 * 10 + 2 + 1 = 13. The header and a row of -1 give 0, "no data row". There is no
// upper limit here, so a caller that indexes BSA has to test against MaxRows.
int TpzBrowStringGridCtrl::RowCol2DSRow_(int ARow, int ACol) const
{
    if (!DBControl || ARow < FR)
        return 0;
    switch (owner->brLayout) {
    case ebrLayoutKurz:
        return (ACol - FC) * (DBControl->rowCount() - FR) + (ARow - FR) + 1;
    case ebrLayoutIcons:
        return (ARow - FR) * (DBControl->columnCount() - FC) + (ACol - FC) + 1;
    default:
        return ARow - FR + 1;
    }
}

// In the table layout a record fills a whole line, so the column does not count; in the column and
// icon layouts each cell is a record of its own.
bool TpzBrowStringGridCtrl::isCurRowCol_(int Arow, int ACol) const
{
    if (!kb())
        return false;
    const TbrRowCol rc = DSRow2RowCol(kb()->CurDSRow());
    if (owner->brLayout == ebrLayoutKurz || owner->brLayout == ebrLayoutIcons)
        return rc.Row == Arow && rc.Col == ACol;
    return rc.Row == Arow;
}

// HintLastRowCol is kept up to date by mausBewegt, which repaints the grid when it changes.
bool TpzBrowStringGridCtrl::IsMouseOverRowCol_(int Arow, int ACol) const
{
    const TbrRowCol& h = owner->HintLastRowCol;
    if (owner->brLayout == ebrLayoutKurz || owner->brLayout == ebrLayoutIcons)
        return h.Row == Arow && h.Col == ACol;
    return h.Row == Arow;
}

// ---------------------------------------------------------------------------------------------
// Services for the key browser

int TpzBrowStringGridCtrl::BuildRow(RowRec& RR)
{
    // A row that could not be read gets the message as its text and never reaches OnBuildRow, so
    // that handler can rely on a status of 0.
    if (RR.Status != 0) {
        RR.Row = QByteArray(sgNichtLesbar);
        return 1;
    }
    if (owner->OnBuildRow)
        owner->OnBuildRow(RR);
    return 0;
}

// UseIt is set before the handler runs, so a row counts as wanted unless the handler turns it
// down.
int TpzBrowStringGridCtrl::PerformFilter(RowRec& RR, bool& UseIt)
{
    UseIt = true;
    if (owner->OnPerformFilter)
        owner->OnPerformFilter(RR, UseIt);
    return 0;
}

bool TpzBrowStringGridCtrl::HatFilter() const
{
    return bool(owner->OnPerformFilter);
}

int TpzBrowStringGridCtrl::PreCompletePage()
{
    if (owner->OnPreCompletePage)
        owner->OnPreCompletePage();
    return 0;
}

int TpzBrowStringGridCtrl::PostCompletePage()
{
    if (owner->OnPostCompletePage)
        owner->OnPostCompletePage();
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Size

bool TpzBrowStringGridCtrl::BerechneAnzRows(
    uint16_t& FullPage, int& RowPP, int& ColPP, int& AHeight, int& AWidth)
{
    if (!DBControl)
        return false;
    // Works out how many rows and columns fit. With a height of 500, no horizontal bar, grid lines
    // on, FR 1, a header of 25 and rows of 19, RowPP is (500 - 1 - 25) / (19 + 1) = 23. AHeight
    // and AWidth grow if not even one row or column fits; the callers in this class pass local
    // copies for them.
    const int v = DBControl->showGrid() ? 1 : 0;
    const int h = v;
    const int rh = DBControl->DefaultRowHeight();
    const int kopf = DBControl->rowCount() > 0 ? DBControl->rowHeight(0) : rh;
    const QRect client = owner->GridUntergrund->contentsRect();
    // A visible scroll bar takes its room from the cells, so its visibility has to be settled
    // before the page is measured.
    int hoehe = client.height()
        - (owner->HorizScrollBar && !owner->HorizScrollBar->isHidden()
                ? owner->HorizScrollBar->sizeHint().height()
                : 0);
    int breite = client.width()
        - (owner->VertScrollBar && !owner->VertScrollBar->isHidden()
                ? owner->VertScrollBar->sizeHint().width()
                : 0);
    RowPP = (hoehe - h - FR * kopf) / (rh + h);
    // Column 0 stands for the width of all columns. At least 1 is taken, as without grid lines a
    // width of 0 would make the divisor below 0.
    const int w0 = std::max(1, DBControl->columnCount() > 0 ? DBControl->columnWidth(0) : 64);
    if (owner->brLayout == ebrLayoutKurz || owner->brLayout == ebrLayoutIcons) {
        ColPP = (breite - v) / (w0 + v);
        // The column layout also counts a column that is just partly visible: with a width of 500,
        // grid lines and columns of 119, 499 / 120 gives 4, and as 480 is less than 499 it becomes
        // 5.
        if (owner->brLayout == ebrLayoutKurz && (w0 + v) * ColPP < breite - v)
            ++ColPP;
        if (ColPP > 0)
            ColPP -= FC;
    }
    if (RowPP <= 0) {
        RowPP = 1;
        AHeight += rh;
    }
    if (ColPP <= 0) {
        ColPP = 1;
        AWidth += 64;
    }
    if (RowPP > 65520)
        RowPP = 1;
    // The page size has 16 bits. Without the cap 300 * 300 = 90000 cells would wrap round to
    // 24464.
    if (owner->brLayout == ebrLayoutLang)
        FullPage = uint16_t(std::min(RowPP, 65535));
    else if (owner->brLayout == ebrLayoutKurz || owner->brLayout == ebrLayoutIcons)
        FullPage = uint16_t(std::min(RowPP * ColPP, 65535));
    return true;
}

void TpzBrowStringGridCtrl::setzeZeilen()
{
    inAusgabe = true;
    if (owner->brLayout == ebrLayoutKurz || owner->brLayout == ebrLayoutIcons) {
        DBControl->setRowCount(RowProPage + FR);
        DBControl->setColumnCount(ColProPage + FC);
        // The further columns take the width of column FC, since the page was measured with one
        // width for all columns.
        for (int c = FC + 1; c < DBControl->columnCount(); ++c)
            DBControl->setColumnWidth(c, DBControl->columnWidth(FC));
    } else {
        // The number of columns is left alone here; in the table layout it follows the header in
        // SetHeaderFooterPrim.
        DBControl->setRowCount(_lwFullPage + FR);
    }
    inAusgabe = false;
}

// Measures the page, gives its size to the browser and then sizes the grid to match. The rows are
// not written here; that takes InvalidateBrowserScreen or a rebuild afterwards.
void TpzBrowStringGridCtrl::Reinit()
{
    if (!kb() || !DBControl)
        return;
    int hoehe = owner->height();
    int breite = owner->width();
    BerechneAnzRows(_lwFullPage, RowProPage, ColProPage, hoehe, breite);
    kb()->AdjustNrOfDSRows(_lwFullPage);
    kb()->SetNrOfDSRows(_lwFullPage);
    setzeZeilen();
    DBControl->viewport()->update();
}

// Measures into local variables first, because the browser has to shrink or expand its page from
// the old size to the new one before Reinit stores the new size. From 20 to 15 rows HShrinkPage
// runs, from 15 to 20 HExpandPage.
void TpzBrowStringGridCtrl::ResizeBrow()
{
    if (owner->sperreresize || !darf())
        return;
    const uint16_t alt = _lwFullPage;
    int hoehe = owner->height();
    int breite = owner->width();
    int rows = RowProPage;
    int cols = ColProPage;
    uint16_t neu = _lwFullPage;
    BerechneAnzRows(neu, rows, cols, hoehe, breite);
    kb()->AdjustNrOfDSRows(neu);
    if (neu < alt)
        kb()->HShrinkPage(this, neu);
    else if (neu > alt)
        kb()->HExpandPage(this, neu);
    Reinit();
    // With the same number of rows the cells still hold the right text and need no rewriting.
    if (_lwFullPage != alt)
        InvalidateBrowserScreen(false);
}

// ---------------------------------------------------------------------------------------------
// Output

void TpzBrowStringGridCtrl::InvalidateBrowserScreen(bool komplett)
{
    if (!DBControl || !kb())
        return;
    if (komplett)
        DBControl->viewport()->update();
    // Goes over every position of the page and not just up to the last record, so that positions
    // without a record are written too. komplett merely adds a repaint of the whole viewport; the
    // rows are written in both cases.
    for (int i = 1; i <= _lwFullPage; ++i)
        DisplayRow(i, i == kb()->CurDSRow());
}

void TpzBrowStringGridCtrl::folgeAuswahl()
{
    if (!kb() || !DBControl)
        return;
    const TbrRowCol rc = DSRow2RowCol(kb()->CurDSRow());
    // In the table layout the cell cursor keeps its column (editing goes on in the same field).
    const int spalte = owner->brLayout == ebrLayoutLang ? std::max(0, DBControl->currentColumn()) : rc.Col;
    // The grid can be smaller than the browser's page for a moment, for instance between a new
    // page size and setzeZeilen, so the target cell is tested first.
    if (rc.Row < DBControl->rowCount() && spalte < DBControl->columnCount()) {
        inAusgabe = true;
        DBControl->setCurrentCell(rc.Row, spalte);
        inAusgabe = false;
    }
}

// Inverse moves the cell cursor to CurDSRow, whatever DSRow is, so it belongs to the cursor's row
// alone. The range test guards the access to BSA, which is used from 1 to MaxRows.
void TpzBrowStringGridCtrl::DisplayRow(int DSRow, bool Inverse)
{
    if (!kb() || DSRow < 1 || DSRow > TKBrowser::MaxRows)
        return;
    if (Inverse)
        folgeAuswahl();
    WriteStringOut(kb()->BSA[size_t(DSRow)].Row, DSRow);
}

// Puts one page row into its cells and sets or removes the mark on them. The text is in code page
// 1252 with its fields divided by semicolons. A row that falls outside the grid is skipped, and
// the result is 0 in every case.
uint16_t TpzBrowStringGridCtrl::WriteStringOut(const QByteArray& S, int LineNr)
{
    if (!DBControl || !kb() || LineNr <= 0 || LineNr > TKBrowser::MaxRows)
        return 0;
    const TbrRowCol rc = DSRow2RowCol(LineNr);
    if (rc.Row >= DBControl->rowCount() || rc.Col >= DBControl->columnCount())
        return 0;
    inAusgabe = true;
    // Just a positive reference stands for a record, so empty positions are not looked up among
    // the marks.
    const qint64 ref = kb()->BSA[size_t(LineNr)].Ref;
    const bool mark = ref > 0 && owner->Browinternselect->istmarkiert_(ref);
    // Unmarking stores an empty QVariant, so the cell holds no mark value at all rather than a 0.
    auto markiere = [&](int col, bool an) {
        if (QTableWidgetItem* it = DBControl->item(rc.Row, col))
            it->setData(TpzGridDelegate::MarkRole, an ? 1 : QVariant());
    };
    // Here a record is one cell, so its text is not split at the semicolons.
    if (owner->brLayout == ebrLayoutKurz || owner->brLayout == ebrLayoutIcons) {
        DBControl->SetZelle(rc.Col, rc.Row, Cp1252::toUnicode(S));
        markiere(rc.Col, mark && !S.isEmpty());
    } else if (S.isEmpty()) {
        // Every cell is emptied and unmarked, or a shorter page would go on showing the record
        // that stood here before.
        for (int c = 0; c < DBControl->columnCount(); ++c) {
            DBControl->SetZelle(c, rc.Row, QString());
            markiere(c, false);
        }
    } else {
        // The last column is emptied first; if the row has enough fields, the loop below fills it
        // again.
        const int letzte = DBControl->columnCount() - 1;
        DBControl->SetZelle(letzte, rc.Row, QString());
        markiere(letzte, false);
        const QList<QByteArray> felder = S.split(';');
        // Empty fields keep their place, so "A;;C" fills the first and the third column. Fields
        // beyond the last column are dropped.
        for (int i = 0; i < felder.size() && FC + i < DBControl->columnCount(); ++i) {
            DBControl->SetZelle(FC + i, rc.Row, Cp1252::toUnicode(felder.at(i)));
            markiere(FC + i, mark);
        }
    }
    inAusgabe = false;
    return 0;
}

// Puts the bar where the current record roughly stands. A hidden bar is skipped, which saves
// asking the driver and the browser.
void TpzBrowStringGridCtrl::UpdateVertScrollBar()
{
    QScrollBar* bar = owner->VertScrollBar;
    if (!kb() || !kb()->UsedDriver || !DBControl || !bar || bar->isHidden())
        return;
    const qint64 n = kb()->UsedDriver->trUsedRecs();
    // Small lists get one step for each record: 500 records give a scale of 0 to 499. From 3000 on
    // the scale is fixed at 247 and the position is an estimate. MoveToVertPos reads lwVertScale
    // again, so both directions use the same scale.
    lwVertScale = n == 0 ? 0 : (n < 3000 ? uint16_t(n - 1) : 247);
    // Setting the bar from the code must not signal, or it would be taken for a scroll and move
    // the list again.
    const QSignalBlocker sperre(bar);
    bar->setMaximum(lwVertScale);
    const int gross = DBControl->rowCount() - FR - 1;
    if (gross > 0)
        bar->setPageStep(gross);
    bar->setSingleStep(1);
    uint16_t pos = 0;
    kb()->HGetApprRelPos(pos, lwVertScale, kb()->GetCurrentKeyStr(), kb()->GetCurrentDatRef_());
    bar->setValue(pos);
}

void TpzBrowStringGridCtrl::UpdateHorizScrollbar()
{
    QScrollBar* bar = owner->HorizScrollBar;
    if (!bar || bar->isHidden() || !DBControl)
        return;
    const QSignalBlocker sperre(bar);
    bar->setMaximum(std::max(0, DBControl->columnCount() - 1));
    bar->setValue(DBControl->LeftCol());
}

// The way back from UpdateVertScrollBar: turns a bar position into an approximate key and
// reference and builds the page there. Through SetAndUpdateBrowserEx this also drops the row
// marks.
void TpzBrowStringGridCtrl::MoveToVertPos(int Pos)
{
    if (!kb())
        return;
    QByteArray key;
    int32_t ref = 0;
    kb()->HGetApprKeyAndRef(this, uint16_t(std::clamp(Pos, 0, 65535)), lwVertScale, key, ref);
    SetAndUpdateBrowserEx(key, ref);
}

// Receives the actions of both bars. ScrollPos is passed back: after a line step it takes the
// value that UpdateVertScrollBar has just given the bar.
void TpzBrowStringGridCtrl::OnScroll(QScrollBar* Sender, TScrollCode ScrollCode, int& ScrollPos)
{
    if (owner->OnBrowScroll)
        owner->OnBrowScroll();
    if (Sender == owner->VertScrollBar) {
        switch (ScrollCode) {
        case scLineUp:
            LineUp();
            ScrollPos = Sender->value();
            return;
        case scLineDown:
            Linedown();
            ScrollPos = Sender->value();
            return;
        // The end of a scroll brings no new position, and going on would build the page once more.
        case scEndScroll:
            return;
        case scPageUp:
        case scPageDown:
            // The icon layout pages by its own rule in seitenSprung; in the other layouts a page
            // step goes to the bar's new position.
            if (owner->brLayout == ebrLayoutIcons) {
                ScrollCode == scPageUp ? PageUp() : PageDown();
                return;
            }
            break;
        default:
            break;
        }
        MoveToVertPos(ScrollPos);
        return;
    }
    switch (ScrollCode) {
    // Sideways, line and page steps do the same thing.
    case scLineUp:
    case scPageUp:
        PageLeft();
        break;
    case scLineDown:
    case scPageDown:
        PageRight();
        break;
    case scBottom:
        RightHome();
        break;
    case scTop:
        LeftHome();
        break;
    case scPosition:
    case scTrack:
        if (kb()) {
            DBControl->SetLeftCol(ScrollPos);
            UpdateHorizScrollbar();
        }
        break;
    default:
        break;
    }
}

// Takes over the column keys, formats and field names, and puts the titles, divided by semicolons,
// into row 0. With start the columns are laid out anew, with their number in the table layout and
// their widths; without it just the titles change and the widths the user sees stay.
void TpzBrowStringGridCtrl::SetHeaderFooterPrim(const QString& AHeader, const QString& AFooter, bool start,
    const TCol2key& col2key, const TbrFormat& brFormat, const QString& sFelder)
{
    if (!kb() || !kb()->UsedDriver)
        return;
    owner->brCol2Key = col2key;
    owner->brFormat = brFormat;
    // The field names arrive divided by blanks and are kept divided by commas: "A B" becomes
    // "A,B".
    owner->FDFelder = QString(sFelder).replace(u' ', u',');
    owner->lwHeader = AHeader;
    if (DBControl) {
        inAusgabe = true;
        const int a = std::max(1, owner->brzBreite());
        const QStringList felder = AHeader.split(u';');
        if (start && owner->brLayout == ebrLayoutLang)
            DBControl->setColumnCount(FC + std::max<int>(1, int(felder.size())));
        const int key = owner->GetCurrentKeyNr();
        int summe = 5;
        for (int i = 0; i < felder.size() && FC + i < DBControl->columnCount(); ++i) {
            const QString& f = felder.at(i);
            const int spalte = FC + i;
            if (start) {
                // The default width leaves room for one character more than the title: "Name" at 8
                // per character gives (4 + 1) * 8 = 40. In the table layout a width other than 0
                // from OnBrowColWidths replaces it. If that handler is not set, a width stored for
                // this key and column does, as long as it is narrower than the grid.
                int w = (int(f.size()) + 1) * a;
                if (owner->brLayout == ebrLayoutLang && owner->OnBrowColWidths) {
                    const int ww = owner->OnBrowColWidths(spalte - FC + 1);
                    if (ww != 0)
                        w = ww;
                } else if (owner->brLayout == ebrLayoutLang && key >= 1 && key <= TRegArr::MaxKey
                    && spalte <= TRegArr::MaxSpalte) {
                    const int g = owner->RegArr.Spalten[size_t(key)][size_t(spalte)];
                    if (g > 0 && g < DBControl->width())
                        w = g;
                }
                DBControl->setColumnWidth(spalte, w);
            }
            if (owner->brLayout == ebrLayoutLang) {
                DBControl->SetZelle(spalte, 0, f);
                // A title can be neither edited nor selected, even while the editor mode is on.
                if (QTableWidgetItem* it = DBControl->item(0, spalte))
                    it->setFlags(Qt::ItemIsEnabled);
            }
            summe += DBControl->columnWidth(spalte) + 1;
        }
        const int client = DBControl->viewport()->width();
        // The last column takes up the room that is left: with a viewport of 800 and a sum of 650
        // it grows by 150.
        if (start && owner->brLayout == ebrLayoutLang && summe < client && DBControl->columnCount() > 0) {
            const int l = DBControl->columnCount() - 1;
            DBControl->setColumnWidth(l, DBControl->columnWidth(l) + client - summe);
        }
        if (QScrollBar* bar = owner->HorizScrollBar) {
            int alle = 0;
            for (int c = 0; c < DBControl->columnCount(); ++c)
                alle += DBControl->columnWidth(c);
            // The table shows the bar when its columns are wider than the viewport. The column
            // layout always shows it, the icon layout does not.
            if (owner->brLayout == ebrLayoutLang)
                bar->setVisible(alle > client && DBControl->columnCount() > 1);
            else
                bar->setVisible(owner->brLayout != ebrLayoutIcons);
        }
        inAusgabe = false;
    }
    // A footer made of the single character 254 counts as none, the same as an empty one.
    owner->lwFooter = AFooter.isEmpty() || AFooter == QString(QChar(254)) ? QString() : AFooter;
}

// ---------------------------------------------------------------------------------------------
// Rebuilds

void TpzBrowStringGridCtrl::UpdateBrowserScreen()
{
    if (!darf())
        return;
    bool ch = false;
    // Builds the same page again from the data, while SetAndUpdateBrowserEx moves to another key.
    // The bars are set just after a successful build, as they ask the browser for its current
    // record.
    kb()->HBuildThisPage(this, ch);
    InvalidateBrowserScreen(true);
    if (kb()->StatusOK) {
        UpdateVertScrollBar();
        UpdateHorizScrollbar();
    }
}

// Builds a new page around a key and a reference and keeps the cursor on its screen row. After a
// successful build the row marks are dropped.
void TpzBrowStringGridCtrl::SetAndUpdateBrowserEx(const QByteArray& NewKeyStr, qint64 NewRef)
{
    if (!darf())
        return;
    // The browser takes 32-bit references, so a larger value is limited to RowRec::NachAllen and a
    // negative one to 0 instead of being cut off.
    kb()->HBuildNewPage(this, kb()->KeyNr, NewKeyStr,
        int32_t(std::clamp<qint64>(NewRef, 0, RowRec::NachAllen)), kb()->CurDSRow(), kb()->NrOfDSRows());
    InvalidateBrowserScreen(true);
    if (kb()->StatusOK) {
        // Asked before the marks are dropped. The rows were written with their marks just above,
        // so they are written a second time if there were marks.
        const bool hatte = owner->Browinternselect->anzmarkiert() > 0;
        owner->internselect_LoescheAlleMarker();
        if (hatte)
            InvalidateBrowserScreen(false);
        UpdateVertScrollBar();
        UpdateHorizScrollbar();
    }
}

// Reads the record under the cursor and returns the browser's status. 5 means that the browser
// cannot be called now, 1 that the cursor stands on no filled row.
int TpzBrowStringGridCtrl::GetCurrentRec()
{
    if (!darf())
        return 5;
    const uint16_t c = kb()->CurDSRow();
    if (c == 0 || c > kb()->LastDSRow())
        return 1;
    bool match = false;
    return kb()->GetRowMatchingRec(this, kb()->BSA[c], true, true, match);
}

// Reads the current record again and shows its new text, as after a change to it. If reading or
// building the row fails, the screen stays as it is and the cursor does not move on.
void TpzBrowStringGridCtrl::SelektiereCurrentRow(bool weiter)
{
    if (!darf())
        return;
    RowRec& row = kb()->BSA[kb()->CurDSRow()];
    if (kb()->BRGetRec(row, false, true) == 0 && kb()->BuildBrowScreenRow(this, row) == 0) {
        row.RowModified = false;
        row.RowBuilt = false;
        DisplayRow(kb()->CurDSRow(), true);
        if (weiter)
            Linedown();
    }
}

// ---------------------------------------------------------------------------------------------
// Page moves

void TpzBrowStringGridCtrl::FirstPage()
{
    if (!darf())
        return;
    bool ch = false;
    kb()->HBuildFirstPage(this, ch);
    InvalidateBrowserScreen(true);
    UpdateVertScrollBar();
    UpdateHorizScrollbar();
}

void TpzBrowStringGridCtrl::LastPage()
{
    if (!darf())
        return;
    bool ch = false;
    kb()->HBuildLastPage(this, ch);
    InvalidateBrowserScreen(true);
    UpdateVertScrollBar();
    UpdateHorizScrollbar();
}

void TpzBrowStringGridCtrl::PageDown()
{
    seitenSprung(true);
}

void TpzBrowStringGridCtrl::PageUp()
{
    seitenSprung(false);
}

// In the icon layout the first page key goes to the edge of the page and just the next one turns
// it; the other layouts turn it at once.
void TpzBrowStringGridCtrl::seitenSprung(bool vor)
{
    if (!darf())
        return;
    const int cc = DBControl->columnCount() - FC;
    if (owner->brLayout == ebrLayoutIcons) {
        // A cursor short of the last (first) row of icons goes to that row in its column first.
        const TbrRowCol rc = DSRow2RowCol(kb()->CurDSRow());
        // With 4 icons to a row, FR 1, FC 0 and 12 icons, the cursor on icon 6 stands in row 2,
        // column 1. Paging down then goes to 12 - 4 + 1 + 1 = 10, the icon below it in row 3.
        const bool amRand = vor ? rc.Row >= DSRow2RowCol(kb()->LastDSRow()).Row : rc.Row <= FR;
        if (!amRand) {
            kb()->SetCurDSRow(uint16_t(
                vor ? kb()->LastDSRow() - cc + (rc.Col - FC) + 1 : kb()->FirstDSRow() + rc.Col - FC));
            folgeAuswahl();
            InvalidateBrowserScreen(false);
            UpdateVertScrollBar();
            return;
        }
    }
    // One row of icons stays in view: with 12 icons on a page, 4 to a row and FR 1, the step is 12
    // + 1 - 4 - 1 = 8. On a page with a single row this gives 0, which the max below raises to 1.
    const int nr = owner->brLayout == ebrLayoutIcons ? _lwFullPage + FR - cc - 1 : _lwFullPage;
    bool ch = false;
    uint16_t moved = 0;
    if (vor)
        kb()->HBuildNextPage(this, uint16_t(std::max(1, nr)), moved, true, 1, ch);
    else
        kb()->HBuildPrevPage(this, uint16_t(std::max(1, nr)), moved, true, 1, ch);
    InvalidateBrowserScreen(true);
    UpdateVertScrollBar();
    UpdateHorizScrollbar();
}

// ---------------------------------------------------------------------------------------------
// Line moves

void TpzBrowStringGridCtrl::Linedown()
{
    if (!darf())
        return;
    TKBrowser* k = kb();
    // Read before the move, so that nachZeilenschritt can put the table back to this column.
    const int links = DBControl->LeftCol();
    const uint16_t l = k->LastDSRow();
    const uint16_t c = k->CurDSRow();
    const int cc = DBControl->columnCount() - FC;
    const int rc = DBControl->rowCount() - FR;
    const bool ikonUnten
        = owner->brLayout == ebrLayoutIcons && DSRow2RowCol(c).Row == DBControl->rowCount() - 1;
    // At the end of the page the browser has to fetch more records. In the icon layout this
    // already holds for the whole lowest row, as the step down would leave the grid. An empty page
    // also tries to fetch.
    if (c == l || l == 0 || ikonUnten) {
        // The number to fetch is one screen line: a whole column in the column layout, a row of
        // icons in the icon layout, one record in the table.
        const int nr = owner->brLayout == ebrLayoutKurz ? rc : owner->brLayout == ebrLayoutIcons ? cc : 1;
        bool ch = false;
        uint16_t moved = 0;
        k->HBuildNextPage(this, uint16_t(nr), moved, true, 0, ch);
        if (k->StatusOK) {
            // If the browser did something other than scroll, its own cursor stands and the page
            // is just written out.
            if (k->OtherAction) {
                InvalidateBrowserScreen(true);
            } else if (moved > 0) {
                // A page that grew gets the new record below the cursor; one that scrolled
                // already shows it on the cursor's row.
                if (k->LastDSRow() != l && _lwFullPage != 1)
                    k->SetCurDSRow(uint16_t(c + 1));
                InvalidateBrowserScreen(true);
            }
        }
    } else {
        const int schritt = owner->brLayout == ebrLayoutIcons ? cc : 1;
        // Limited to the last record: with 10 icons, 4 to a row, the cursor goes from 8 to 10 and
        // not to 12.
        k->SetCurDSRow(uint16_t(std::min<int>(l, c + schritt)));
        InvalidateBrowserScreen(false);
    }
    nachZeilenschritt(links);
}

void TpzBrowStringGridCtrl::LineUp()
{
    if (!darf())
        return;
    TKBrowser* k = kb();
    const int links = DBControl->LeftCol();
    const uint16_t c = k->CurDSRow();
    const int cc = DBControl->columnCount() - FC;
    const int rc = DBControl->rowCount() - FR;
    bool ch = false;
    uint16_t moved = 0;
    if (owner->brLayout == ebrLayoutIcons) {
        if (DSRow2RowCol(c).Row == FR) {
            k->HBuildPrevPage(this, uint16_t(cc), moved, true, 0, ch);
            // The cursor keeps its column while the icons move down under it: from icon 2, with 4
            // fetched and 4 to a row, it stays at 2 + 4 - 4 = 2. If just 3 came, it goes to 1.
            if (k->StatusOK && moved > 0)
                k->SetCurDSRow(uint16_t(std::min<int>(k->LastDSRow(), c + moved - cc)));
            InvalidateBrowserScreen(true);
        } else {
            k->SetCurDSRow(uint16_t(std::max(1, c - cc)));
            InvalidateBrowserScreen(false);
        }
    } else if (c <= 1) {
        // The column layout fetches a whole column at the top of the page, the table one record.
        k->HBuildPrevPage(this, uint16_t(owner->brLayout == ebrLayoutKurz ? rc : 1), moved, true, 0, ch);
        if (k->StatusOK && (k->OtherAction || moved > 0))
            InvalidateBrowserScreen(true);
    } else {
        k->SetCurDSRow(uint16_t(c - 1));
        InvalidateBrowserScreen(false);
    }
    nachZeilenschritt(links);
}

// The common end of Linedown and LineUp. It relies on CurDSRow being final, as the cell cursor and
// the vertical bar are set from it.
void TpzBrowStringGridCtrl::nachZeilenschritt(int links)
{
    // The long layout scrolls its rows only; its first column stays where it was.
    if (owner->brLayout == ebrLayoutLang)
        DBControl->SetLeftCol(links);
    folgeAuswahl();
    UpdateVertScrollBar();
    UpdateHorizScrollbar();
}

// ---------------------------------------------------------------------------------------------
// Sideways moves

void TpzBrowStringGridCtrl::LineRight()
{
    seitwaerts(true);
}

void TpzBrowStringGridCtrl::LineLeft()
{
    seitwaerts(false);
}

// In the column and icon layouts this moves the record cursor and fetches records at the edge; in
// the table it merely shifts the first visible column and the current record stays.
void TpzBrowStringGridCtrl::seitwaerts(bool rechts)
{
    if (!darf())
        return;
    TKBrowser* k = kb();
    const int cc = DBControl->columnCount() - FC;
    const int rc = DBControl->rowCount() - FR;
    const uint16_t c = k->CurDSRow();
    bool ch = false;
    uint16_t moved = 0;
    const auto seite = [&](int n) {
        if (rechts)
            k->HBuildNextPage(this, uint16_t(n), moved, true, 0, ch);
        else
            k->HBuildPrevPage(this, uint16_t(n), moved, true, 0, ch);
    };
    if (owner->brLayout == ebrLayoutKurz) {
        // A column of rows; past the page's last (first) column the next (previous) page.
        const int spalte = DSRow2RowCol(c).Col;
        const bool imFenster
            = rechts ? spalte < DBControl->columnCount() - 1 && c + rc <= k->LastDSRow() : spalte > FC;
        if (imFenster) {
            // One column is rc records: with 10 rows the step right goes from 5 to 15. It is taken
            // just if a record stands there, otherwise a further column is fetched.
            k->SetCurDSRow(uint16_t(rechts ? c + rc : std::max<int>(k->FirstDSRow(), c - rc)));
            InvalidateBrowserScreen(false);
        } else {
            seite(rc);
            InvalidateBrowserScreen(true);
        }
        folgeAuswahl();
    } else if (owner->brLayout == ebrLayoutIcons) {
        // One icon; past the page's last (first) icon a row of icons more.
        if (rechts ? c + 1 <= k->LastDSRow() : c > k->FirstDSRow()) {
            // The neighbouring icon may stand in the next or previous row; as the numbers run on
            // across the rows, one step is enough.
            k->SetCurDSRow(uint16_t(rechts ? c + 1 : c - 1));
            InvalidateBrowserScreen(false);
        } else {
            seite(cc);
            // To the right the formula comes to c + 1 - moved: from icon 12 with 4 fetched to 9,
            // the first of the new row. To the left it goes from icon 1 to 1 + 4 - 1 = 4, the last
            // of the row that came in on top.
            if (moved > 0)
                k->SetCurDSRow(uint16_t(rechts ? std::min<int>(k->LastDSRow(), c - cc + 1 + (cc - moved))
                                               : std::max<int>(k->FirstDSRow(), c + moved - 1)));
            InvalidateBrowserScreen(true);
        }
        folgeAuswahl();
    } else if (rechts ? DBControl->LeftCol() < DBControl->columnCount() - 1 : DBControl->LeftCol() > FC) {
        // The condition above keeps the first visible column between FC and the last column.
        DBControl->SetLeftCol(DBControl->LeftCol() + (rechts ? 1 : -1));
    }
    UpdateHorizScrollbar();
}

// In the icon layout, which has nothing to scroll sideways, Home goes to the first page; elsewhere
// it shows the first column and the current record stays.
void TpzBrowStringGridCtrl::LeftHome()
{
    if (!kb())
        return;
    if (owner->brLayout == ebrLayoutIcons) {
        FirstPage();
        return;
    }
    if (DBControl->LeftCol() > FC)
        DBControl->SetLeftCol(FC);
    UpdateHorizScrollbar();
}

// The counterpart of LeftHome: the last page for icons, otherwise the last column comes to the
// left edge.
void TpzBrowStringGridCtrl::RightHome()
{
    if (!kb())
        return;
    if (owner->brLayout == ebrLayoutIcons) {
        LastPage();
        return;
    }
    if (DBControl->LeftCol() < DBControl->columnCount() - 1)
        DBControl->SetLeftCol(DBControl->columnCount() - 1);
    UpdateHorizScrollbar();
}

// ---------------------------------------------------------------------------------------------
// Keys

bool TpzBrowStringGridCtrl::iProcessPostCommand(Qt::KeyboardModifiers BS, int BK, bool Status)
{
    if (!kb())
        return false;
    // Turns the key into a command in owner->brLastComm, which has to be in place before
    // Verarbeite and ProcessPostCommand run.
    Key2Command(owner->brLastComm, BS, VirtuelleTaste(BK, BS));
    // The keys mean different things in the sort list, the search field and the grid, so the focus
    // is read once before the key is handled.
    TpzBrowGridTasten::Fokus fokus;
    fokus.sort = owner->comboboxSortList && owner->comboboxSortList->hasFocus();
    fokus.such = owner->eSuchFeld && owner->eSuchFeld->hasFocus();
    fokus.grid = (DBControl && DBControl->hasFocus()) || owner->hasFocus();
    TpzBrowGridTasten::Bewegungen b;
    b.lineUp = [this] { LineUp(); };
    b.lineDown = [this] { Linedown(); };
    b.pageUp = [this] { PageUp(); };
    b.pageDown = [this] { PageDown(); };
    b.firstPage = [this] { FirstPage(); };
    b.lastPage = [this] { LastPage(); };
    // Keys whose meaning depends on this grid. An empty result means that the key is not one of
    // them, false that it is known but not used here, true that it is done. fokus is captured by
    // reference, which holds because the call is made within this function.
    b.eigeneTaste = [this, &fokus, Status](Qt::KeyboardModifiers m, int k) -> std::optional<bool> {
        if (m == Qt::ControlModifier && (k == Qt::Key_Left || k == Qt::Key_Right)) {
            k == Qt::Key_Left ? PageLeft() : PageRight();
            return true;
        }
        if (m != Qt::NoModifier)
            return std::nullopt;
        switch (k) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            // While editing, the cell cursor moves between the fields of the row.
            if (!fokus.grid || GetEditorModus())
                return false;
            k == Qt::Key_Left ? LineLeft() : LineRight();
            return true;
        case Qt::Key_Home:
            LeftHome();
            return true;
        case Qt::Key_End:
            RightHome();
            return true;
        case Qt::Key_Escape:
            if (!fokus.grid)
                return owner->ProcessPostCommand();
            // With the focus in the grid, Escape counts as handled whatever ProcessPostCommand
            // returns; outside it, that function's result is passed on.
            owner->CloseFrage = !Status;
            owner->ProcessPostCommand();
            return true;
        default:
            return std::nullopt;
        }
    };
    const bool ergebnis = TpzBrowGridTasten::Verarbeite(*owner, BS, BK, fokus, b);
    // A handled key can have changed marks or the cursor, so the rows are written again.
    if (ergebnis)
        InvalidateBrowserScreen(false);
    return ergebnis;
}

// ---------------------------------------------------------------------------------------------
// Mouse

void TpzBrowStringGridCtrl::mausRunter(Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p, bool doppel)
{
    // Order of a click: old marks go, the drag rectangle starts, then the row is marked and made
    // visible. A click beside the cells, with a row below 0, does nothing.
    if (!darf() || kb()->SperreNachUebernahme)
        return;
    int col = -1;
    int row = -1;
    DBControl->MouseToCell(p, col, row);
    if (row < 0)
        return;
    TpzBrowSelect* sel = owner->Browinternselect.get();
    if (owner->internselect == eInternSelectIntern) {
        // A plain left click on an unmarked row starts a new selection. On a marked row the marks
        // stay, unless it is a double click; with Ctrl, Shift or Alt the old marks are left for
        // MarkiereAktuelleZeile to deal with.
        if (b == Qt::LeftButton && !(m & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier))
            && (doppel || !sel->istmarkiert_ColRow(col, row)))
            owner->internselect_LoescheAlleMarker();
        sel->ErstelleImg(p.x(), p.y(), doppel);
    }
    // A click on a title sorts by that column if GetCol2KeyVis knows a sort entry for it, and it
    // is remembered like a choice in the sort list. The return applies to the header in every
    // layout, so a click there never marks a row.
    if (row == 0) {
        if (owner->brLayout == ebrLayoutLang) {
            const int i = owner->GetCol2KeyVis(col - 1);
            if (i >= 0) {
                owner->sortlistitemindexmanuell = i;
                owner->ResetBrow(i, 0, QString(), QString(), true, true);
            }
        }
        return;
    }
    sel->MarkiereAktuelleZeile(row, col, b, m);
    UpdateVertScrollBar();
    UpdateHorizScrollbar();
    // popup() returns at once, so the rows below are written while the menu is already open. The
    // marks are set before it, so the menu meets the clicked row.
    if (b == Qt::RightButton && owner->brRowMenue && !owner->brRowMenue->isEmpty())
        owner->brRowMenue->popup(DBControl->viewport()->mapToGlobal(p));
    InvalidateBrowserScreen(false);
}

void TpzBrowStringGridCtrl::mausBewegt(Qt::MouseButtons b, Qt::KeyboardModifiers, QPoint p)
{
    if (!darf())
        return;
    int col = -1;
    int row = -1;
    DBControl->MouseToCell(p, col, row);
    TpzBrowSelect* sel = owner->Browinternselect.get();
    int l = 0;
    int t = 0;
    int r = 0;
    int u = 0;
    // Done before the test for a cell, so the rectangle follows the mouse even where there is no
    // row. The cell range it returns is used at the end of the function, under the same button
    // test.
    if (b & Qt::LeftButton)
        sel->ImgSetBounds(p.x(), p.y(), l, t, r, u);
    if (row < 0) {
        DBControl->unsetCursor();
        return;
    }
    if (row == 0 && owner->brLayout == ebrLayoutLang) {
        if (owner->GetCol2KeyVis(col - 1) >= 0) {
            // The hand shows that this title can be clicked; the return keeps the unsetCursor at
            // the end from taking it away again.
            DBControl->setCursor(Qt::PointingHandCursor);
            return;
        }
    } else {
        const QString text = DBControl->Zelle(col, row);
        // In the table the tip appears just for a text that is wider than its column. The other
        // two layouts put the whole record into one cell and always show it.
        const bool zeige = owner->brLayout == ebrLayoutKurz || owner->brLayout == ebrLayoutIcons
            || QFontMetrics(DBControl->font()).horizontalAdvance(text) > DBControl->columnWidth(col);
        DBControl->setToolTip(zeige ? text : QString());
    }
    // Repaints just when the mouse enters another cell, not on each movement within one.
    if (owner->HintLastRowCol.Row != row || owner->HintLastRowCol.Col != col) {
        owner->HintLastRowCol.Row = uint16_t(row);
        owner->HintLastRowCol.Col = uint16_t(col);
        DBControl->viewport()->update();
    }
    if (b & Qt::LeftButton)
        sel->MarkiereUnterMaus(l, t, r, u);
    DBControl->unsetCursor();
}

// ---------------------------------------------------------------------------------------------
// Editor mode

void TpzBrowStringGridCtrl::UmschaltungEditMode(bool anaus)
{
    // The edit triggers are the sole record of the mode: GetEditorModus reads them back. Code that
    // sets the triggers elsewhere would switch the mode as well.
    if (!DBControl)
        return;
    if (anaus) {
        DBControl->setSelectionBehavior(QAbstractItemView::SelectItems);
        DBControl->setEditTriggers(QAbstractItemView::AllEditTriggers);
    } else {
        DBControl->setSelectionBehavior(QAbstractItemView::SelectRows);
        DBControl->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
}

bool TpzBrowStringGridCtrl::GetEditorModus() const
{
    return DBControl && DBControl->editTriggers() != QAbstractItemView::NoEditTriggers;
}

// Takes an edited cell to the owner's handlers. Changes made by the code itself are kept out by
// inAusgabe, and header rows by the test against FR.
void TpzBrowStringGridCtrl::zelleGeaendert(int row, int col)
{
    if (inAusgabe || !GetEditorModus() || row < FR
        || (!owner->OnBrowTextausZelle && !owner->OnBrowEditorModusSave))
        return;
    // The handlers know a field by its column title, so the title is read from row 0 and freed of
    // blanks at its ends.
    const QString caption = DBControl->Zelle(col, 0).trimmed();
    // The owner can refuse a cell here, before either of the other handlers sees the text.
    if (owner->OnBrowTextSelectCell && !owner->OnBrowTextSelectCell(col, row, caption))
        return;
    const QString text = DBControl->Zelle(col, row);
    if (owner->OnBrowTextausZelle) {
        // Reset before the call, so a value found afterwards comes from this edit and not from an
        // earlier one.
        owner->TextausZelleChanged = false;
        owner->OnBrowTextausZelle(col, row, text);
    }
    if (!owner->OnBrowEditorModusSave || !kb())
        return;
    // A click in editor mode moves the cell cursor, not the record: the save works on the
    // current record, so the edited row becomes it first.
    const int ds = RowCol2DSRow_(row, col);
    // ds is used as an index into BSA below, and RowCol2DSRow_ sets no upper limit.
    if (ds <= 0 || ds > TKBrowser::MaxRows)
        return;
    // A row without a record has nothing to store to: the save is not called and the row's own
    // text is put back.
    const bool mitSatz = kb()->BSA[size_t(ds)].Ref > 0;
    if (mitSatz && ds != kb()->CurDSRow())
        kb()->SetCurDSRow(uint16_t(ds));
    if (mitSatz && owner->OnBrowEditorModusSave(caption, text))
        return;
    // Nothing stored: the row shows its record again, not the typed text.
    if (kb())
        WriteStringOut(kb()->BSA[size_t(ds)].Row, ds);
}
