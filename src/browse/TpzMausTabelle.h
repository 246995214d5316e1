// What the two mouse grids of the list panel share (the DB grid over a QTableView, the string
// grid over a QTableWidget): read-only whole-row selection driven by the list panel, the mouse
// enter and leave calls, and the key hand-over: every key goes to the list panel first, and a
// key it consumed never reaches the grid's own handling.
#pragma once

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPoint>
#include <QWidget>
#include <functional>

template <class Basis> class TpzMausTabelle : public Basis
{
public:
    explicit TpzMausTabelle(QWidget* parent)
        : Basis(parent)
    {
        // The list panel moves the current record itself; the view only shows it.
        this->setEditTriggers(QAbstractItemView::NoEditTriggers);
        this->setSelectionBehavior(QAbstractItemView::SelectRows);
        this->setSelectionMode(QAbstractItemView::SingleSelection);
        this->setTabKeyNavigation(false);
        this->setWordWrap(false);
        this->setMouseTracking(true);
    }

    std::function<void(QWidget*)> fMouseEnter;
    std::function<void(QWidget*)> fMouseLeave;
    // Called before the grid handles a key; setting key to 0 consumes it.
    std::function<void(int& key, Qt::KeyboardModifiers)> OnKeyDown;
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)> OnMouseUp;
    std::function<void(Qt::MouseButtons, Qt::KeyboardModifiers, QPoint)> OnMouseMove;
    std::function<void()> OnDoubleClick;
    // The wheel moves the current record, not only the picture: +1 a line down, -1 up.
    std::function<void(int richtung)> OnMouseWheel;

protected:
    // A key the list panel left to the grid.
    virtual void eigeneTaste(QKeyEvent* e) = 0;

    void keyPressEvent(QKeyEvent* e) override
    {
        int key = e->key();
        if (OnKeyDown)
            OnKeyDown(key, e->modifiers());
        if (key == 0) {
            e->accept();
            return;
        }
        eigeneTaste(e);
    }
    void enterEvent(QEnterEvent* e) override
    {
        Basis::enterEvent(e);
        if (this->isEnabled() && fMouseEnter)
            fMouseEnter(this);
    }
    void leaveEvent(QEvent* e) override
    {
        Basis::leaveEvent(e);
        if (this->isEnabled() && fMouseLeave)
            fMouseLeave(this);
    }
};
