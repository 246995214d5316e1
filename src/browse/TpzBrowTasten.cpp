// The list panel's keys and commands: the key handling that each view takes over, the page and
// line moves of the buttons and scroll bars, the row marking, the edit mode and the keys of the
// search field and the sort list.
#include "browse/TpzBrow.h"

#include "base/GlobaleHelfer.h"
#include "browse/TBrowDBModel.h"
#include "browse/TKBrowser.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "browse/TpzBrowDBListeCtrl.h"
#include "browse/TpzBrowSelect.h"
#include "browse/TpzBrowStringGridCtrl.h"
#include "browse/TpzMouseDBGrid.h"
#include "ui/ToMessages.h"
#include "ui/TpzEdit.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace {

// The keys that stay with the search field as text: Delete, the digits (of the keypad too) and
// the letters.
bool bleibtImSuchfeld(const QKeyEvent* e)
{
    // The range tests rely on Qt numbering the digit keys and the letter keys without gaps.
    // Return, Tab, the arrows and the paging keys lie outside these ranges and are therefore
    // offered to the list.
    const int k = e->key();
    // The function keys are commands of the list, not text: they never stay here.
    return k == Qt::Key_Delete || (k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z);
}

} // namespace

// Key goes in by reference: a key the view has handled comes back as 0, an unhandled one
// unchanged. eventFilter decides from this whether the event is used up.
void TpzBrow::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    if (iProcessPostCommand(Shift, Key, false))
        Key = 0;
}

// Hands the key to the control of the view now shown and returns its answer, true for a handled
// key. The painted list takes no Status. With no matching view the key counts as unhandled.
bool TpzBrow::iProcessPostCommand(Qt::KeyboardModifiers BS, int BK, bool Status)
{
    if (getBrowTyp() == eBrowTypDBGrid)
        return BrowDBGridCtrl->iProcessPostCommand(BS, BK, Status);
    if (getBrowTyp() == eBrowTypDBliste)
        return BrowDBListeCtrl->iProcessPostCommand(BS, BK);
    if (getBrowTyp() == eBrowTypStringgrid)
        return BrowStringGridCtrl->iProcessPostCommand(BS, BK, Status);
    return false;
}

bool TpzBrow::ProcessPostCommand()
{
    // The && binds tighter than the ?:, so the hook runs only when both PBrowser and the hook are
    // set; otherwise the answer is false.
    return PBrowser && OnProcessPostCommand ? OnProcessPostCommand() : false;
}

// The view is looked up at every call, so buttons and menus can stay wired to the panel when the
// view changes. For another view type nothing happens; the other moves work the same way.
void TpzBrow::FirstPage()
{
    if (getBrowTyp() == eBrowTypDBliste)
        BrowDBListeCtrl->FirstPage();
    else if (getBrowTyp() == eBrowTypDBGrid)
        BrowDBGridCtrl->FirstPage();
    else if (getBrowTyp() == eBrowTypStringgrid)
        BrowStringGridCtrl->FirstPage();
}

void TpzBrow::LastPage()
{
    if (getBrowTyp() == eBrowTypDBliste)
        BrowDBListeCtrl->LastPage();
    else if (getBrowTyp() == eBrowTypDBGrid)
        BrowDBGridCtrl->LastPage();
    else if (getBrowTyp() == eBrowTypStringgrid)
        BrowStringGridCtrl->LastPage();
}

void TpzBrow::PageDown()
{
    if (getBrowTyp() == eBrowTypDBliste)
        BrowDBListeCtrl->PageDown();
    else if (getBrowTyp() == eBrowTypDBGrid)
        BrowDBGridCtrl->PageDown();
    else if (getBrowTyp() == eBrowTypStringgrid)
        BrowStringGridCtrl->PageDown();
}

void TpzBrow::PageUp()
{
    if (getBrowTyp() == eBrowTypDBliste)
        BrowDBListeCtrl->PageUp();
    else if (getBrowTyp() == eBrowTypDBGrid)
        BrowDBGridCtrl->PageUp();
    else if (getBrowTyp() == eBrowTypStringgrid)
        BrowStringGridCtrl->PageUp();
}

void TpzBrow::ErsteSeiteClick()
{
    FirstPage();
}
void TpzBrow::LetzteSeiteClick()
{
    LastPage();
}
void TpzBrow::NaechsteSeiteClick()
{
    PageDown();
}
void TpzBrow::VorigeSeiteClick()
{
    PageUp();
}

void TpzBrow::VorigeZeileClick()
{
    if (getBrowTyp() == eBrowTypDBGrid)
        BrowDBGridCtrl->LineUp();
    else if (getBrowTyp() == eBrowTypDBliste)
        BrowDBListeCtrl->LineUp();
    else if (getBrowTyp() == eBrowTypStringgrid)
        BrowStringGridCtrl->LineUp();
}

void TpzBrow::NaechsteZeileClick()
{
    if (getBrowTyp() == eBrowTypDBGrid)
        BrowDBGridCtrl->LineDown();
    else if (getBrowTyp() == eBrowTypDBliste)
        BrowDBListeCtrl->LineDown();
    else if (getBrowTyp() == eBrowTypStringgrid)
        BrowStringGridCtrl->Linedown();
}

void TpzBrow::BrowScroll(QScrollBar* Sender, TScrollCode ScrollCode, int& ScrollPos)
{
    if (getBrowTyp() == eBrowTypDBGrid)
        BrowDBGridCtrl->OnScroll(Sender, ScrollCode, ScrollPos);
    else if (getBrowTyp() == eBrowTypDBliste)
        BrowDBListeCtrl->OnScroll(Sender, ScrollCode, ScrollPos);
    else if (getBrowTyp() == eBrowTypStringgrid)
        BrowStringGridCtrl->OnScroll(Sender, ScrollCode, ScrollPos);
}

void TpzBrow::BrowVScroll(TScrollCode ScrollCode, int ScrollPos)
{
    // The string grid moves at once, with nothing held back. ScrollPos is this method's own copy,
    // so a position corrected by the grid does not get back to the caller.
    if (getBrowTyp() != eBrowTypDBGrid && getBrowTyp() != eBrowTypDBliste) {
        BrowScroll(VertScrollBar, ScrollCode, ScrollPos);
        return;
    }
    // The data moves once the thumb has rested for 100 ms, not at every step of a drag; the
    // painted list reads the same query as the grid and waits the same way.
    if (!scrollvtimer) {
        scrollvtimer = new QTimer();
        scrollvtimer->setSingleShot(true);
        scrollvtimer->setInterval(100);
        // Code and position are read when the timer fires, not when it is created, so the last
        // values stored below win. The local pos is needed because BrowScroll takes the position
        // by reference and may change it.
        connect(scrollvtimer, &QTimer::timeout, this, [this] {
            int pos = ScrollVScrollPos;
            BrowScroll(VertScrollBar, ScrollVScrollCode, pos);
        });
    }
    // The end of a drag falls into the same waiting time as its last step and would overwrite that
    // step's code. Stored as scTrack it still moves the data: steps to 10, 20 and 30 followed by
    // the end at 30 give one call with scTrack and 30.
    ScrollVScrollCode = ScrollCode == scEndScroll ? scTrack : ScrollCode;
    ScrollVScrollPos = ScrollPos;
    // Starting a running timer begins its interval again: events at 0, 40 and 90 ms lead to a
    // single move at about 190 ms.
    scrollvtimer->start();
}

// A hook set from outside replaces the panel's own marking completely; the two never run together.
void TpzBrow::AddSelectRow_Current(int mode)
{
    if (OnAddSelectRow)
        OnAddSelectRow(mode);
    else if (internselect == eInternSelectIntern)
        Browinternselect->AddSelectRow_Current(mode);
}

void TpzBrow::internselect_LoescheAlleMarker()
{
    if (internselect != eInternSelectIntern)
        return;
    // Must be read before the markers are cleared, as it decides below whether a repaint is
    // needed. The hook is told in either case, and only after the clearing.
    const bool hatte = Browinternselect->anzmarkiert() > 0;
    Browinternselect->LoescheAlleMarker();
    if (OnInternselect)
        OnInternselect();
    if (hatte) {
        // Only the display is refreshed here. The data grid's control may not have been created
        // yet, hence the test.
        if (getBrowTyp() == eBrowTypStringgrid)
            BrowStringGridCtrl->InvalidateBrowserScreen(false);
        else if (BrowDBGridCtrl->DBControl)
            BrowDBGridCtrl->DBControl->viewport()->update();
    }
}

int TpzBrow::internselect_anzmarkiert() const
{
    return Browinternselect->anzmarkiert();
}

bool TpzBrow::internselect_markiert()
{
    return Browinternselect->markiert();
}

bool TpzBrow::internselect_erste()
{
    return Browinternselect->erste();
}

bool TpzBrow::internselect_naechste()
{
    return Browinternselect->naechste();
}

bool TpzBrow::internselect_getDBFeld()
{
    return Browinternselect->getDBFeld();
}

bool TpzBrow::internselect_istmarkiert_FindRef(qint64 aref)
{
    return Browinternselect->istmarkiert_FindRef(aref);
}

bool TpzBrow::internselect_istmarkiert_ColRow(int acol, int arow)
{
    return Browinternselect->istmarkiert_ColRow(acol, arow);
}

// The data grid's control and its model must exist before this call, since both are used untested.
// A second call just replaces the handlers.
void TpzBrow::verbindeMarkierung()
{
    TpzMouseDBGrid* g = BrowDBGridCtrl->DBControl;
    g->OnMouseDown = [this, g](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) {
        // Tested at every press, so a change of the marking mode takes effect without wiring the
        // handlers again.
        if (!PBrowser || PBrowser->SperreNachUebernahme || internselect != eInternSelectIntern)
            return;
        int col = -1;
        int row = -1;
        g->MouseToCell(p, col, row);
        if (row < 0)
            return;
        // A plain left click on an unmarked row starts a new selection. With three rows marked,
        // clicking one of them keeps all three, while clicking a fourth clears them before it is
        // passed on for marking. Alt, Ctrl, Shift or another mouse button keeps the existing
        // marks.
        if (b == Qt::LeftButton && !(m & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier))
            && !Browinternselect->istmarkiert_ColRow(col, row))
            internselect_LoescheAlleMarker();
        Browinternselect->ErstelleImg(p.x(), p.y(), false);
        // Takes the row first and then the column, the reverse of istmarkiert_ColRow above.
        Browinternselect->MarkiereAktuelleZeile(row, col, b, m);
    };
    g->OnMouseMove = [this](Qt::MouseButtons b, Qt::KeyboardModifiers, QPoint p) {
        if (!(b & Qt::LeftButton) || !Browinternselect->ImgAktiv())
            return;
        // ImgSetBounds works out the four bounds from the pointer position, and the marking then
        // uses exactly these.
        int l = 0;
        int t = 0;
        int r = 0;
        int u = 0;
        Browinternselect->ImgSetBounds(p.x(), p.y(), l, t, r, u);
        Browinternselect->MarkiereUnterMaus(l, t, r, u);
    };
    // Runs for every button and without the tests of the press, so the image is also removed if
    // the marking mode changed in between.
    g->OnMouseUp = [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { Browinternselect->LoescheImg(); };
    // The model asks by record reference and not by row number, so a mark stays with its record
    // when the rows shown change.
    BrowDBGridCtrl->Model()->IstMarkiert = [this](qint64 ref) { return Browinternselect->istmarkiert_(ref); };
}

// Shared by all panels: the warning appears once per program run, not once per list.
bool TpzBrow::EditorWarnungOffen = true;

void TpzBrow::UmschaltungEditMode(bool anaus)
{
    if (anaus) {
        if (EditorWarnungOffen) {
            // Cleared before the message opens, so switching again while it is showing cannot
            // bring up a second one.
            EditorWarnungOffen = false;
            ToMessages::instance().pzWeiter(QString(), Uebersetze(QStringLiteral("Direkteingabe")),
                Uebersetze(QStringLiteral("Bei Eingabe direkt in die Tabellenfelder führt das Programm keine "
                                          "Überprüfungen auf Fehleingaben durch.")),
                false);
        }
        ChangebrLayout(ebrLayoutLang, 1, 0, false);
    } else if (forceeditormodus) {
        ChangebrLayout(ebrLayoutLang, 2, 0, false);
    }
    // Without the blocker, setChecked could trigger the button's own signal and start another
    // switch. The state comes from forceeditormodus and not from anaus, so the button shows the
    // mode in force after the layout call.
    const QSignalBlocker b(EditButton);
    EditButton->setChecked(forceeditormodus);
}

bool TpzBrow::GetEditorModus() const
{
    return BrowStringGridCtrl->GetEditorModus();
}

bool TpzBrow::eventFilter(QObject* watched, QEvent* event)
{
    // The resize events are only observed: they run on to the base class and reach their widget as
    // usual.
    if (watched == FooterPanel && event->type() == QEvent::Resize)
        AnpassungPanels();
    if (watched == GridUntergrund && event->type() == QEvent::Resize && getBrowTyp() == eBrowTypStringgrid)
        BrowStringGridCtrl->ResizeBrow();
    if (event->type() == QEvent::KeyPress && (watched == eSuchFeld || watched == comboboxSortList)) {
        auto* e = static_cast<QKeyEvent*>(event);
        // Typing stays with the search field; moves and commands go to the list.
        if (watched == eSuchFeld && e->modifiers() == Qt::NoModifier && bleibtImSuchfeld(e))
            return false;
        // A copy, because KeyDown sets its argument to 0 while the event itself must stay
        // unchanged. Keys with a modifier and all keys of the sort list come here first.
        int key = e->key();
        KeyDown(key, e->modifiers());
        // Returning true keeps a handled key from the field. An unhandled one goes on through the
        // base class, so the field can still act on it.
        if (key == 0)
            return true;
    }
    return TpzPaintPanel::eventFilter(watched, event);
}
