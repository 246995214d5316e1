// An owner-painted tree of two levels for navigation strips: no lines, whole-row selection,
// read-only, unsorted, fixed row height; it knows the node under the mouse and fits its height to
// the rows it shows, so that a scroll box around it does the scrolling.
#pragma once

#include "ui/enumPaintPanelMuster.h"

#include <QTreeWidget>

class TpzPaintTreeview : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TpzPaintTreeview(QWidget* owner = nullptr);

    // Row height: the owner form's conversion of itemheight (25 when 0).
    void Init(QWidget* aowner, int itemheight);
    int ItemHeight() const { return m_itemHeight; }

    // Absolute index: a node's place counting every node in order, children after their parent,
    // collapsed ones included. -1 for none.
    int AbsoluteIndex(const QTreeWidgetItem* node) const;
    QTreeWidgetItem* NodeAt(int absoluteIndex) const;
    int Getmouseoverindex() const { return m_hot; }
    // Height := row height × (top-level nodes + children of expanded top-level nodes).
    void resizetreeview();
    // Selects the node at that absolute index and repaints; nothing when there is none.
    void SetAktuell(int index);

    enumPaintPanelMuster Muster() const { return m_muster; }
    void SetMuster(enumPaintPanelMuster m)
    {
        m_muster = m;
        viewport()->update();
    }
    enumThemaMusterID ThemaMusterID = eThemaMusterIDNone;

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    int m_itemHeight = 25;
    int m_hot = -1;
    enumPaintPanelMuster m_muster = ePaintPNone;
};
