/*
 * Keeps the marked records of a list panel as reference numbers and applies bulk actions to them.
 * Clicks, key moves and the drag rectangle all end in markiere_Current, which changes
 * internselectarray and tells the owner. AddSelectRow_Current also remembers its last record as
 * the anchor from which the next range starts. A drag runs through ErstelleImg, then ImgSetBounds
 * followed by MarkiereUnterMaus for a move, and LoescheImg at the end. A 0 in internselectarray is
 * a free slot, so readers of the array must skip it.
 */
#include "browse/TpzBrowSelect.h"

#include "base/GlobaleHelfer.h"
#include "base/TProgrammFkt.h"
#include "browse/TBrowDBTabelle.h"
#include "browse/TKBrowser.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "browse/TpzBrowStringGridCtrl.h"
#include "browse/TpzMouseDBGrid.h"
#include "browse/TpzMouseGrid.h"
#include "db/TdbBase.h"
#include "db/TdbTreiber.h"
#include "ui/ToMessages.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr QColor selRahmenFarbe(int alpha)
{
    return QColor(168, 202, 236, alpha);
}

} // namespace

TpzBrowSelect::TpzBrowSelect(TpzBrow* aowner)
    : owner(aowner)
{ }

TpzBrowSelect::~TpzBrowSelect() = default;

// ---------------------------------------------------------------------------------------------
// One mark

void TpzBrowSelect::leereWennOhneMarken()
{
    // Drops the array only when it holds nothing but free slots. While one mark is left the slots
    // stay, because internselect_zaehler is an index into them.
    if (!internselectarray.empty()
        && std::none_of(internselectarray.begin(), internselectarray.end(), [](qint64 v) { return v > 0; }))
        internselectarray.clear();
}

// wie 1 marks, 0 unmarks and 2 toggles. Removing writes 0 instead of erasing, so the other marks
// keep their index during a walk with erste and naechste. Example: {5, 8} toggled with 5 becomes
// {0, 8}; marking 9 then fills the gap and gives {9, 8}.
void TpzBrowSelect::markiere_Current(qint64 aref, uint8_t wie)
{
    if (aref <= 0)
        return;
    auto it = std::find(internselectarray.begin(), internselectarray.end(), aref);
    if (it != internselectarray.end()) {
        if (wie == 1)
            return;
        *it = 0;
    } else {
        leereWennOhneMarken();
        if (wie == 0)
            return;
        auto frei = std::find(internselectarray.begin(), internselectarray.end(), qint64(0));
        if (frei != internselectarray.end())
            *frei = aref;
        else
            internselectarray.push_back(aref);
    }
    // Reached only after a real change: marking a marked record or unmarking an unmarked one has
    // returned before.
    if (owner->OnInternselect)
        owner->OnInternselect();
}

bool TpzBrowSelect::istmarkiert_(qint64 aref)
{
    // Outside the internal marking mode the answer is no, even if the array still holds
    // references.
    if (owner->internselect != eInternSelectIntern)
        return false;
    if (aref > 0
        && std::find(internselectarray.begin(), internselectarray.end(), aref) != internselectarray.end())
        return true;
    leereWennOhneMarken();
    return false;
}

// Gives the reference of the record shown in a cell, or 0 when there is none; callers therefore
// test for a value above 0. The DB grid looks at the row alone, while the string grid needs row
// and column to find its data row.
qint64 TpzBrowSelect::refAnZelle(int acol, int arow) const
{
    switch (owner->getBrowTyp()) {
    case eBrowTypStringgrid: {
        const int ds = owner->BrowStringGridCtrl->RowCol2DSRow_(arow, acol);
        // Data rows count from 1. The bounds are tested before BSA is indexed, so a cell beyond
        // the loaded rows yields 0.
        if (ds < 1 || ds > TKBrowser::MaxRows || !owner->PBrowser || ds > owner->PBrowser->NrOfDSRows())
            return 0;
        return owner->PBrowser->BSA[size_t(ds)].Ref;
    }
    case eBrowTypDBGrid: {
        TBrowDBTabelle* t = owner->BrowDBGridCtrl->GetDataSet();
        const TBrowDBTabelle::Zeile* z = t && arow >= 0 ? t->GetZeile(arow) : nullptr;
        return z ? z->ref : 0;
    }
    default:
        return 0;
    }
}

bool TpzBrowSelect::istmarkiert_ColRow(int acol, int arow)
{
    const qint64 r = refAnZelle(acol, arow);
    return r > 0 && istmarkiert_(r);
}

// ---------------------------------------------------------------------------------------------
// Counting and walking

int TpzBrowSelect::anzmarkiert() const
{
    return int(
        std::count_if(internselectarray.begin(), internselectarray.end(), [](qint64 v) { return v > 0; }));
}

// Tells whether the marks mean something other than the current record. A single mark on the
// current record counts as none: with {0, 7} the result is false while 7 is current and true while
// 9 is.
bool TpzBrowSelect::markiert()
{
    const int n = anzmarkiert();
    if (n == 0)
        return false;
    if (n > 1)
        return true;
    const qint64 r
        = *std::find_if(internselectarray.begin(), internselectarray.end(), [](qint64 v) { return v > 0; });
    return r != owner->GetCurrentDatRef();
}

bool TpzBrowSelect::erste()
{
    // With no mark the counter stays at -1, which getDBFeld and setMarker refuse.
    internselect_zaehler = -1;
    for (size_t i = 0; i < internselectarray.size(); ++i)
        if (internselectarray[i] > 0) {
            internselect_zaehler = int(i);
            break;
        }
    return internselect_zaehler != -1;
}

bool TpzBrowSelect::naechste()
{
    for (size_t i = size_t(internselect_zaehler + 1); i < internselectarray.size(); ++i)
        if (internselectarray[i] > 0) {
            internselect_zaehler = int(i);
            return true;
        }
    // The counter stays on the last mark found, so a loop has to stop on this false; getDBFeld
    // would go on delivering that last record.
    return false;
}

// Reads the record at the counter, through dbFeld if the panel has one, else through the driver of
// the key browser. It fails on a slot emptied since the counter was set.
bool TpzBrowSelect::getDBFeld()
{
    if (internselect_zaehler < 0 || internselect_zaehler >= int(internselectarray.size()))
        return false;
    const qint64 ref = internselectarray[size_t(internselect_zaehler)];
    if (ref == 0)
        return false;
    if (owner->dbFeld)
        return owner->dbFeld->FindByRef(ref);
    return owner->PBrowser && owner->PBrowser->UsedDriver && owner->PBrowser->UsedDriver->trFindByRef(ref);
}

void TpzBrowSelect::setMarker(bool markiert)
{
    // Once the slot is emptied it holds 0, which markiere_Current refuses, so a mark taken away
    // here cannot be put back through the counter.
    if (internselect_zaehler >= 0 && internselect_zaehler < int(internselectarray.size()))
        markiere_Current(internselectarray[size_t(internselect_zaehler)], markiert ? 1 : 0);
}

void TpzBrowSelect::LoescheAlleMarker()
{
    // The counter goes with the array it points into. The anchor is kept, so a range can still
    // start from it, and OnInternselect is not called here.
    internselect_zaehler = -1;
    internselectarray.clear();
}

// ---------------------------------------------------------------------------------------------
// Clicks

void TpzBrowSelect::MarkiereAktuelleZeile(
    int arow, int acol, Qt::MouseButton Button, Qt::KeyboardModifiers Shift)
{
    if (owner->GetEditorModus())
        return;
    // The clicked row must become current first, because AddSelectRow_Current knows only the
    // current record, not the cell.
    const enumBrowTyp typ = owner->getBrowTyp();
    if (typ == eBrowTypStringgrid) {
        const int ds = owner->BrowStringGridCtrl->RowCol2DSRow_(arow, acol);
        if (ds <= 0 || !owner->PBrowser)
            return;
        owner->PBrowser->SetCurDSRow(uint16_t(ds));
    } else if (typ == eBrowTypDBGrid) {
        if (TBrowDBTabelle* t = owner->BrowDBGridCtrl->GetDataSet())
            if (t->AktZeile() != arow)
                t->GotoZeile(arow);
    }
    const bool intern = owner->internselect == eInternSelectIntern;
    // The order of the tests decides: Ctrl+Shift toggles (1) because Ctrl comes first. A plain
    // left click marks (3) in the internal mode and otherwise only sets the anchor (0). A right
    // click without modifiers toggles outside the internal mode; inside it, it leaves the marks
    // alone in the DB grid but marks in the string grid.
    int mode = 3;
    if (Shift & Qt::ControlModifier)
        mode = 1;
    else if (Button == Qt::RightButton && !intern)
        mode = 1;
    else if (Shift & Qt::ShiftModifier)
        mode = 2;
    else if (Button == Qt::RightButton && typ != eBrowTypStringgrid)
        mode = 0;
    else if (!intern)
        mode = 0;
    owner->AddSelectRow_Current(mode);
    if (typ == eBrowTypStringgrid)
        owner->BrowStringGridCtrl->DisplayRow(owner->PBrowser->CurDSRow(), true);
    neuZeichnen();
}

void TpzBrowSelect::neuZeichnen()
{
    if (owner->getBrowTyp() == eBrowTypStringgrid)
        owner->BrowStringGridCtrl->InvalidateBrowserScreen(false);
    else if (owner->BrowDBGridCtrl->DBControl)
        owner->BrowDBGridCtrl->DBControl->viewport()->update();
}

void TpzBrowSelect::AddSelectRow_Current(int Mode)
{
    const qint64 R = owner->GetCurrentDatRef();
    if (R <= 0 || !owner->PBrowser)
        return;
    // The old anchor is saved and the current record becomes the new one whatever the mode, so a
    // range runs from the record of the previous call. Example: a click on row 10, then Shift
    // clicks on 14 and 12, mark 10 to 14 and then 14 to 12.
    const QByteArray altKey = ankerKey;
    const qint64 altRef = ankerRef;
    ankerKey = owner->PBrowser->GetCurrentKeyStr();
    ankerRef = R;
    // These numbers are not those of markiere_Current: mode 1 toggles (wie 2), 3 marks (wie 1) and
    // 4 unmarks (wie 0). Mode 0 only moves the anchor; other values go on to the range.
    switch (Mode) {
    case 0:
        return;
    case 1:
        markiere_Current(R, 2);
        return;
    case 3:
        markiere_Current(R, 1);
        return;
    case 4:
        markiere_Current(R, 0);
        return;
    default:
        break;
    }
    // Without an earlier anchor there is no range and nothing is marked, but the next call has
    // one.
    if (altRef <= 0)
        return;
    const enumBrowTyp typ = owner->getBrowTyp();
    if (typ == eBrowTypDBGrid) {
        TBrowDBTabelle* t = owner->BrowDBGridCtrl->GetDataSet();
        if (!t || t->IstLeer())
            return;
        // Locate moves the table to the anchor, so the current row is kept here and restored after
        // the marking. The anchor may lie on either side: a = 9 and c = 4 mark rows 4 to 9.
        const int c = t->AktZeile();
        if (!t->Locate(altRef))
            return;
        const int a = t->AktZeile();
        // Only the rows the list shows: the table component holds the filtered rows.
        for (int i = std::min(a, c); i <= std::max(a, c); ++i)
            if (const TBrowDBTabelle::Zeile* z = t->GetZeile(i))
                markiere_Current(z->ref, 1);
        t->GotoZeile(c);
        owner->BrowDBGridCtrl->DBControl->viewport()->update();
        return;
    }
    if (typ != eBrowTypStringgrid)
        return;
    TKBrowser* kb = owner->PBrowser.get();
    TpzBrowStringGridCtrl* sg = owner->BrowStringGridCtrl.get();
    // The direction: where the anchor stands in the list's order relative to the current row.
    bool vorwaerts = false;
    const qint64 pa = kb->KeyPosition(altKey, int32_t(altRef));
    const qint64 pc = kb->KeyPosition(ankerKey, int32_t(R));
    // Positions count only if both are known. Otherwise the key bytes decide, with the reference
    // as tie-breaker: equal keys with anchor 5 and current record 8 walk forwards.
    if (pa >= 0 && pc >= 0) {
        vorwaerts = pa < pc;
    } else {
        const int v = altKey.compare(ankerKey);
        vorwaerts = v < 0 || (v == 0 && altRef < R);
    }
    RowRec RR;
    RR.IKS = altKey;
    RR.Ref = int32_t(altRef);
    // The walk must start on the anchor record itself; if the search lands on another reference,
    // nothing is marked.
    if (kb->BRFindKeyAndRef(sg, RR, 0) != 0 || RR.Ref != altRef)
        return;
    markiere_Current(RR.Ref, 1);
    if (RR.Ref == R)
        return;
    // The walk goes through the key browser, so the key range and the owner's row filter hold:
    // a row the list does not show is never marked.
    while (true) {
        // The call moves RR on by one record. Both ends of the range get marked; the walk stops at
        // R, or earlier when no further record comes or the key leaves the range.
        const int r = vorwaerts ? kb->BRNextKey(sg, RR) : kb->BRPrevKey(sg, RR);
        if (r != 0 || !kb->KeyInRange(RR.IKS))
            break;
        markiere_Current(RR.Ref, 1);
        if (RR.Ref == R)
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Drag rectangle

void TpzBrowSelect::ErstelleImg(int x, int y, bool doppelklick)
{
    // A double click only cancels a rectangle; any other call starts one of a single pixel at the
    // mouse.
    imgAktiv = false;
    internselect_img = QRect();
    if (doppelklick)
        return;
    internselect_img = QRect(x, y, 1, 1);
    imgAktiv = true;
    internselect_img_x = x;
    internselect_img_y = y;
    // 0 means not yet handled in this drag, as the modes stored are 3 and 4. Leftovers of an
    // earlier drag would make AddSelectRow_ColRow skip cells.
    for (auto& z : MausFeld)
        z.fill(0);
}

// Hands out the cells of the rectangle as it was and only then stretches it to the mouse.
// MarkiereUnterMaus needs these old cells to unmark what the drag has left, so it must be called
// afterwards with them. Without an active rectangle the four values stay untouched.
void TpzBrowSelect::ImgSetBounds(int x, int y, int& acolleft, int& arowtop, int& acolright, int& arowbottom)
{
    if (!imgAktiv)
        return;
    owner->GridMouseToCell(internselect_img.topLeft(), acolleft, arowtop);
    owner->GridMouseToCell(QPoint(internselect_img.left() + internselect_img.width(),
                               internselect_img.top() + internselect_img.height()),
        acolright, arowbottom);
    int l = internselect_img_x;
    int w = x - internselect_img_x;
    // The start pixel stays inside and the mouse pixel outside, whichever way the drag goes. From
    // 50 to 80 gives left 50 and width 30 (50 to 79); from 50 to 20 gives left 21 and width 30 (21
    // to 50).
    if (x < internselect_img_x) {
        l = x + 1;
        w = internselect_img_x - x;
    }
    int t = internselect_img_y;
    int h = y - internselect_img_y;
    if (y < internselect_img_y) {
        t = y + 1;
        h = internselect_img_y - y;
    }
    internselect_img = QRect(l, t, w, h);
}

void TpzBrowSelect::MarkiereUnterMaus(int acolleft, int arowtop, int acolright, int arowbottom)
{
    if (!imgAktiv)
        return;
    int cl = 0;
    int ct = 0;
    int cr = 0;
    int cb = 0;
    owner->GridMouseToCell(internselect_img.topLeft(), cl, ct);
    owner->GridMouseToCell(QPoint(internselect_img.left() + internselect_img.width(),
                               internselect_img.top() + internselect_img.height()),
        cr, cb);
    // Covers old and new cells together, so that cells just left are visited too. If the rectangle
    // shrinks from rows 2 to 6 to rows 2 to 4, the loop runs over 2 to 6 and rows 5 and 6 get mode
    // 4, which unmarks.
    const int oben = std::min(arowtop, ct);
    const int unten = std::max(arowbottom, cb);
    const int links = std::min(acolleft, cl);
    const int rechts = std::max(acolright, cr);
    const bool lang = owner->brLayout == ebrLayoutLang;
    for (int row = std::max(oben, 0); row <= unten; ++row) {
        // In this layout the row alone decides, so one call per row is enough and the columns of
        // the rectangle do not matter.
        if (lang) {
            AddSelectRow_ColRow(row >= ct && row <= cb ? 3 : 4, 1, row);
            continue;
        }
        for (int col = std::max(links, 0); col <= rechts; ++col) {
            const bool drin = row >= ct && row <= cb && col >= cl && col <= cr;
            AddSelectRow_ColRow(drin ? 3 : 4, col, row);
        }
    }
    neuZeichnen();
}

// Returns true if the cell already got this mode during the drag, and otherwise notes it. This
// spares looking up the record again at each mouse move over the same cells.
bool TpzBrowSelect::MausFeldGesetzt(int Mode, int acol, int arow)
{
    // Cells outside 0 to 100 are not remembered; they are simply worked on again each time.
    if (acol < 0 || arow < 0 || acol > 100 || arow > 100)
        return false;
    uint8_t& f = MausFeld[size_t(arow)][size_t(acol)];
    if (f == Mode)
        return true;
    f = uint8_t(Mode);
    return false;
}

void TpzBrowSelect::AddSelectRow_ColRow(int Mode, int acol, int arow)
{
    if (Mode != 3 && Mode != 4)
        return;
    // Folds the columns into one, so the cell memory and the record lookup use the same cell for
    // the whole row.
    if (owner->getBrowTyp() == eBrowTypStringgrid && owner->brLayout == ebrLayoutLang)
        acol = 0;
    if (MausFeldGesetzt(Mode, acol, arow))
        return;
    const qint64 R = refAnZelle(acol, arow);
    if (R <= 0)
        return;
    const bool ist
        = std::find(internselectarray.begin(), internselectarray.end(), R) != internselectarray.end();
    // Nothing records which marks existed before the drag: a record marked earlier loses its mark
    // once the rectangle has covered and left it.
    if (Mode == 3 && !ist)
        markiere_Current(R, 1);
    else if (Mode == 4 && ist)
        markiere_Current(R, 0);
}

// Ends the drag: rectangle and cell memory go, the marks made with it stay. The repaint removes
// the tint from the screen.
void TpzBrowSelect::LoescheImg()
{
    if (imgAktiv) {
        internselect_img = QRect();
        for (auto& z : MausFeld)
            z.fill(0);
        if (QWidget* w = owner->GetDBControl())
            w->update();
    }
    imgAktiv = false;
}

void TpzBrowSelect::ZeichneImg(QPainter& p, const QRect& LeftTop) const
{
    if (!imgAktiv || owner->getBrowTyp() == eBrowTypDBliste)
        return;
    // LeftTop is the area being painted, and only its overlap with the rectangle is tinted, half
    // transparent so the text shows through. QRect::right() is left + width - 1, so an overlap one
    // pixel wide or high is not drawn, nor is the single pixel of a drag just begun.
    const QRect teil = LeftTop.intersected(internselect_img);
    if (teil.left() < teil.right() && teil.top() < teil.bottom())
        p.fillRect(teil, selRahmenFarbe(80));
}

// ---------------------------------------------------------------------------------------------
// Bulk work on the marked rows

bool TpzBrowSelect::FuerAlleMarkierten(const std::function<bool(qint64 ref)>& aktion, const QString& was)
{
    TdbTreiber* d = owner->PBrowser ? owner->PBrowser->UsedDriver : nullptr;
    if (!d || !aktion)
        return false;
    // No marks is a success without work: the action is not called and no cache is opened.
    if (!erste())
        return true;
    ProgrammFkt.SQLMonitor(QStringLiteral("TpzBrowSelect.FuerAlleMarkierten in"));
    if (!d->trStartCache(true)) {
        ToMessages::instance().pzFehler(
            was + u'\n' + Uebersetze(QStringLiteral("Es wurde nichts geändert.")));
        return false;
    }
    // The walk is over a copy: an action may change the marks.
    const std::vector<qint64> refs = [this] {
        std::vector<qint64> r;
        for (qint64 v : internselectarray)
            if (v > 0)
                r.push_back(v);
        return r;
    }();
    qint64 fehlerRef = 0;
    for (qint64 ref : refs) {
        // The record is read before the action runs, so the action finds it current. A failed read
        // ends the run just like a failed action.
        const bool gelesen = owner->dbFeld ? owner->dbFeld->FindByRef(ref) : d->trFindByRef(ref);
        if (!gelesen || !aktion(ref)) {
            fehlerRef = ref;
            break;
        }
    }
    // References in the copy are above 0, so 0 can stand for no error. The cache is closed only if
    // all records succeeded; a failure there also leads to the rollback, but the message then
    // names no record.
    bool ok = fehlerRef == 0 && d->trEndcache(true);
    if (!ok) {
        d->trAbbruchCache();
        QString text = was + u'\n';
        if (fehlerRef != 0)
            text += Uebersetze(QStringLiteral("Fehler bei Datensatz")) + u' ' + QString::number(fehlerRef)
                + u'\n';
        text += Uebersetze(QStringLiteral("Es wurde nichts geändert."));
        ToMessages::instance().pzFehler(text);
    }
    ProgrammFkt.SQLMonitor(QStringLiteral("TpzBrowSelect.FuerAlleMarkierten out"));
    return ok;
}
