// The key map both grid views of a list panel share (the database grid and the string grid): line
// and page moves without a modifier, the first and last page with Ctrl (clearing the marks), the
// marking moves with Shift, Enter on the grid or the search field, Delete, and the search field
// cleared after a key the view handled. A view's own keys come first through eigeneTaste.
#pragma once

#include <Qt>
#include <functional>
#include <optional>

class TpzBrow;

class TpzBrowGridTasten
{
public:
    // Where the focus is when the key arrives.
    struct Fokus
    {
        bool grid = false;
        bool such = false;
        bool sort = false; // the sort list: it keeps the vertical moves for itself
    };

    // The moves of the view.
    struct Bewegungen
    {
        std::function<void()> lineUp, lineDown, pageUp, pageDown, firstPage, lastPage;
        // A key the view handles itself (modifiers reduced to Shift, Ctrl, Alt and Meta): whether
        // it was handled, or nothing when the key is not the view's own.
        std::function<std::optional<bool>(Qt::KeyboardModifiers, int)> eigeneTaste;
    };

    // Handles one key for owner; false when the key goes on to its default handling.
    static bool Verarbeite(
        TpzBrow& owner, Qt::KeyboardModifiers s, int key, const Fokus& fokus, const Bewegungen& b);
};
