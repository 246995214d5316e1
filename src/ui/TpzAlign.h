// Edge alignment of child controls as the designed forms use it: a control aligned to the top,
// bottom, left or right takes the whole edge of its parent's free area, a client-aligned one the
// rest. The parent re-arranges its aligned children whenever it or one of them changes size or
// visibility. Aligned controls of one edge are stacked by their current position (top ones by
// their y, so a control moved far down joins the stack last), hidden controls take no room.
#pragma once

#include <QObject>

class QWidget;

enum TAlign : int { alNone, alTop, alBottom, alLeft, alRight, alClient };

class TpzAlign : public QObject
{
    Q_OBJECT
public:
    // Sets the alignment (dynamic property "align") and arranges the parent at once.
    static void SetAlign(QWidget* w, TAlign a);
    static TAlign Align(const QWidget* w);
    // Arranges the aligned children of parent now.
    static void Ausrichten(QWidget* parent);
    // Arranges every parent of aligned controls under root, outer ones first.
    static void AusrichtenAlle(QWidget* root);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    explicit TpzAlign(QObject* parent)
        : QObject(parent)
    { }
    static void Beobachte(QWidget* parent);
    bool m_inArbeit = false;
};
