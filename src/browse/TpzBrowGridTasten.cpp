/*
 * Turns one key press into a move, a marking or a command of the list panel. Verarbeite offers the
 * key to the view first and then picks one handler by the exact set of modifiers; combinations
 * such as Ctrl+Shift go straight to ProcessPostCommand. The handlers move through the callbacks in
 * b and mark afterwards, because marking works on the record that is current after the move. Their
 * result says whether the key is used up, and the flag leeren whether a used key also empties the
 * search field.
 */
#include "browse/TpzBrowGridTasten.h"

#include "browse/TpzBrow.h"
#include "ui/TpzEdit.h"

namespace {

// Extends the marking by the row moved to while the marks are kept in the panel.
void markiereBeiBewegung(TpzBrow& owner, int mode)
{
    if (owner.internselect == eInternSelectIntern)
        owner.AddSelectRow_Current(mode);
}

// Enter on the grid runs the panel's Enter; in the search field its own Enter (which keeps the
// text), else the panel's.
bool tasteEnter(TpzBrow& owner, const TpzBrowGridTasten::Fokus& f, bool& leeren)
{
    if (f.grid && owner.OnBrowEnter) {
        owner.OnBrowEnter();
        return true;
    }
    if (f.such && owner.OnBrowSuchfeldEnter) {
        owner.OnBrowSuchfeldEnter();
        leeren = false;
        return true;
    }
    if (f.such && owner.OnBrowEnter) {
        owner.OnBrowEnter();
        return true;
    }
    return owner.ProcessPostCommand();
}

bool tasteOhneUmschalt(TpzBrow& owner, int key, const TpzBrowGridTasten::Fokus& f,
    const TpzBrowGridTasten::Bewegungen& b, bool& leeren)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return tasteEnter(owner, f, leeren);
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (f.sort)
            return false;
        // The old marks go before the move, so the marking after it starts afresh with the row
        // arrived at.
        owner.internselect_LoescheAlleMarker();
        if (key == Qt::Key_Up)
            b.lineUp();
        else if (key == Qt::Key_Down)
            b.lineDown();
        else if (key == Qt::Key_PageUp)
            b.pageUp();
        else
            b.pageDown();
        markiereBeiBewegung(owner, 3);
        return true;
    case Qt::Key_Delete:
        if (f.grid || f.such) {
            owner.iLoeschen_Datensatz();
            return true;
        }
        // Away from grid and search field the typed search text stays, even when the command takes
        // the key.
        leeren = false;
        return owner.ProcessPostCommand();
    default:
        return owner.ProcessPostCommand();
    }
}

bool tasteMitStrg(TpzBrow& owner, int key, const TpzBrowGridTasten::Bewegungen& b)
{
    if (key == Qt::Key_Home || key == Qt::Key_PageUp) {
        owner.internselect_LoescheAlleMarker();
        b.firstPage();
        return true;
    }
    if (key == Qt::Key_End || key == Qt::Key_PageDown) {
        owner.internselect_LoescheAlleMarker();
        b.lastPage();
        return true;
    }
    return owner.ProcessPostCommand();
}

bool tasteMitUmschalt(
    TpzBrow& owner, int key, const TpzBrowGridTasten::Fokus& f, const TpzBrowGridTasten::Bewegungen& b)
{
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        if (f.sort)
            return false;
        // No marks are cleared here, so the marking grows. One line needs only the row arrived at
        // (mode 3); the page moves below skip rows and therefore mark the range from the anchor
        // (mode 2).
        key == Qt::Key_Up ? b.lineUp() : b.lineDown();
        markiereBeiBewegung(owner, 3);
        return true;
    }
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        if (f.sort)
            return false;
        key == Qt::Key_PageUp ? b.pageUp() : b.pageDown();
        markiereBeiBewegung(owner, 2);
        return true;
    }
    if (key == Qt::Key_Home || key == Qt::Key_End) {
        key == Qt::Key_Home ? b.firstPage() : b.lastPage();
        markiereBeiBewegung(owner, 2);
        return true;
    }
    // Other shifted keys go on to their default handling whatever the command did.
    owner.ProcessPostCommand();
    return false;
}

} // namespace

bool TpzBrowGridTasten::Verarbeite(
    TpzBrow& owner, Qt::KeyboardModifiers s, int key, const Fokus& fokus, const Bewegungen& b)
{
    // Drops the keypad flag among others, so an arrow key of the number pad still compares equal
    // to NoModifier.
    s &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    bool leeren = true;
    bool ergebnis = false;
    // An engaged optional settles the key even if it holds false; only an empty one lets the
    // shared key map run.
    if (std::optional<bool> eigene = b.eigeneTaste ? b.eigeneTaste(s, key) : std::nullopt)
        ergebnis = *eigene;
    else if (s == Qt::NoModifier)
        ergebnis = tasteOhneUmschalt(owner, key, fokus, b, leeren);
    else if (s == Qt::ControlModifier)
        ergebnis = tasteMitStrg(owner, key, b);
    else if (s == Qt::ShiftModifier)
        ergebnis = tasteMitUmschalt(owner, key, fokus, b);
    else
        ergebnis = owner.ProcessPostCommand();
    if (ergebnis && leeren && owner.eSuchFeld && !owner.eSuchFeld->text().isEmpty()) {
        // The flag is up only while clear() runs, so code reacting to the text change can tell it
        // from typing.
        owner.Suchfelddontchange = true;
        owner.eSuchFeld->clear();
        owner.Suchfelddontchange = false;
    }
    return ergebnis;
}
