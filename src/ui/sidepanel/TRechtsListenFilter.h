// Routes the events of the side panel's list editors, row panels and window-split tiles to the
// panel's handlers: drags over and drops on lists, focus entering and leaving, tile hover and
// clicks, and size changes of panels that keep their content fitted. A control's role is set
// once when it is watched.
#pragma once

#include <QObject>

class QWidget;
class TRechtsCtrlBasis;

class TRechtsListenFilter : public QObject
{
    Q_OBJECT
public:
    enum Rolle {
        Sortierliste, // labelled list or check list reordered by dragging
        Links, // the single left list of a double list box
        Gruppe, // a grouped left list or its category group
        Rechts, // the right list of a double list box
        Hinzufuegen, // the ">>" button
        Zeilenknopf, // up, down and delete buttons of the right list
        Zeile, // the row panel of a double list box
        Kachel, // a label on a window-split tile
        ChecklistGrid, // a check list with word-wrapped rows
        GruppenKnopf, // a group button panel
        KapitelInhalt, // the content panel of a chapter
    };

    explicit TRechtsListenFilter(TRechtsCtrlBasis* panel);
    // Watches w (and the viewport of a list) in the given role.
    void Beobachte(QWidget* w, Rolle r);
    static int RolleVon(const QObject* o);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TRechtsCtrlBasis* m_panel;
};
