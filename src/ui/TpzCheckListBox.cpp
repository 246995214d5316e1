/*
 * Draws the rows of the list through its own delegate and does the toggling in the mouse handlers.
 * While painting, the delegate asks the box for a row's state, check box rectangle, HotIndex and
 * ClickIndex; mouse move, leave and press change these values and then ask the viewport for a
 * repaint. Row heights come from the text wrapped at the viewport's current width, which ties the
 * layout to resizing.
 */
#include "ui/TpzCheckListBox.h"

#include "ui/ToGrafik.h"
#include "ui/TpzForm.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Measuring and drawing share these flags, so both wrap at words and both leave out a mnemonic
// "&": "A&B" counts and shows as "AB".
constexpr int kTextFlags = Qt::TextWordWrap | Qt::TextHideMnemonic | Qt::AlignLeft | Qt::AlignTop;

// Draws check box and wrapped text itself; toggling is the box's own business, so the delegate
// never changes a state on its own.
class CheckListDelegate : public QStyledItemDelegate
{
public:
    explicit CheckListDelegate(TpzCheckListBox* box)
        : QStyledItemDelegate(box)
        , m_box(box)
    { }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A viewport of 4 pixels or less would otherwise give a zero or negative wrapping width.
        const int breite = qMax(1, m_box->viewport()->width() - 4);
        const QFontMetrics fm(option.font);
        const QRect r = fm.boundingRect(QRect(0, 0, breite, 100000), kTextFlags, index.data().toString());
        return QSize(breite, TpzCheckListBox::ItemHoehe(r.height()));
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        const bool enabled = m_box->ItemEnabled(row) && m_box->isEnabled();
        const QColor grund = m_box->palette().color(QPalette::Base);
        p->save();
        p->fillRect(option.rect, grund);

        QStyleOptionButton cb;
        // The same rectangle decides in mousePressEvent whether a click hit the box, so picture
        // and click area stay together.
        cb.rect = m_box->CheckBoxRect(row);
        cb.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
        switch (m_box->State(row)) {
        case Qt::Checked:
            cb.state |= QStyle::State_On;
            break;
        case Qt::PartiallyChecked:
            cb.state |= QStyle::State_NoChange;
            break;
        default:
            cb.state |= QStyle::State_Off;
        }
        // HotIndex is the row under the mouse, so the box lights up wherever in the row the
        // pointer is.
        if (row == m_box->HotIndex)
            cb.state |= QStyle::State_MouseOver;
        m_box->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &cb, p, m_box);

        // The text: contrast with the box's colour, a little lower than the check box's top.
        const TColor schrift = grafik().GetColorSchwarzWeiss_gc(TColors::fromQColor(grund));
        p->setPen(TColors::toQColor(schrift));
        p->setFont(option.font);
        QRect text = option.rect;
        text.setLeft(cb.rect.right() + 4);
        text.translate(0, m_box->Wert(5));
        p->drawText(text, kTextFlags, index.data().toString());
        // Two rows can carry the frame at once: the current one and the one last toggled by a
        // click on its text. The frame follows the wrapped text, not the row, and the focus
        // rectangle joins it while the list has the keyboard focus.
        if (row == m_box->currentRow() || row == m_box->ClickIndex) {
            QRect rahmen = p->fontMetrics().boundingRect(text, kTextFlags, index.data().toString());
            rahmen.adjust(-m_box->Wert(2), 0, m_box->Wert(2), m_box->Wert(1));
            p->setPen(grund);
            p->drawRect(rahmen);
            if (m_box->hasFocus()) {
                QStyleOptionFocusRect fr;
                fr.rect = rahmen;
                fr.backgroundColor = grund;
                m_box->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fr, p, m_box);
            }
        }
        p->restore();
    }

    // The inherited version toggles a checkable item when the mouse is released over its check
    // box; together with the toggle in mousePressEvent, one click would change the state twice.
    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override
    {
        return false;
    }

private:
    TpzCheckListBox* m_box;
};

} // namespace

TpzCheckListBox::TpzCheckListBox(QWidget* owner)
    : QListWidget(owner)
{
    setProperty("vcl", QStringLiteral("TCheckListBox"));
    // A view does not take ownership of its delegate; the box given as parent deletes it.
    setItemDelegate(new CheckListDelegate(this));
    // Without tracking, move events come only while a button is held, and HotIndex would not
    // follow the pointer.
    setMouseTracking(true);
    setUniformItemSizes(false);
    setWordWrap(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

// A text height of 30 gives 34 and 251 gives 255; from 252 on the result stays 255.
int TpzCheckListBox::ItemHoehe(int textHoehe)
{
    return textHoehe >= 252 ? 255 : textHoehe + 4;
}

// With allowGrayed the cycle is unchecked, grayed, checked, unchecked; without it, unchecked and
// checked alternate. A grayed state set by code goes to checked in both cases.
Qt::CheckState TpzCheckListBox::NaechsterZustand(Qt::CheckState s, bool allowGrayed)
{
    switch (s) {
    case Qt::Unchecked:
        return allowGrayed ? Qt::PartiallyChecked : Qt::Checked;
    case Qt::Checked:
        return Qt::Unchecked;
    default:
        return Qt::Checked;
    }
}

QListWidgetItem* TpzCheckListBox::AddItem(const QString& text, Qt::CheckState state)
{
    // Creating the item with the list as parent appends it and makes the list its owner.
    auto* it = new QListWidgetItem(text, this);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    it->setCheckState(state);
    return it;
}

Qt::CheckState TpzCheckListBox::State(int index) const
{
    // An index outside the list, such as -1, finds no item and reads as unchecked; SetState
    // ignores it in the same way.
    const QListWidgetItem* it = item(index);
    return it ? it->checkState() : Qt::Unchecked;
}

void TpzCheckListBox::SetState(int index, Qt::CheckState s)
{
    if (QListWidgetItem* it = item(index))
        it->setCheckState(s);
}

bool TpzCheckListBox::ItemEnabled(int index) const
{
    const QListWidgetItem* it = item(index);
    return it && (it->flags() & Qt::ItemIsEnabled);
}

QRect TpzCheckListBox::CheckBoxRect(int index) const
{
    // The row's rectangle moves with scrolling, so fetch the result anew for each use instead of
    // keeping it.
    const QRect zeile = visualRect(model()->index(index, 0));
    QStyleOptionButton o;
    const QRect r = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, this);
    // The square's side is the style's indicator width, but at least 13: a style reporting 16
    // gives 16, one reporting 10 gives 13.
    const int kante = qMax(r.width(), 13);
    return QRect(zeile.left() + 2, zeile.top() + 2, kante, kante);
}

int TpzCheckListBox::Wert(int v) const
{
    if (auto* f = qobject_cast<TpzForm*>(window()))
        return f->Wert2ScreenX(v);
    return v;
}

void TpzCheckListBox::mouseMoveEvent(QMouseEvent* e)
{
    QListWidget::mouseMoveEvent(e);
    const QModelIndex i = indexAt(e->position().toPoint());
    const int neu = i.isValid() ? i.row() : -1;
    // Repaints only when the row changes, not on every pixel the mouse moves.
    if (neu != HotIndex) {
        HotIndex = neu;
        viewport()->update();
    }
}

void TpzCheckListBox::leaveEvent(QEvent* e)
{
    QListWidget::leaveEvent(e);
    // No move event follows once the mouse is outside, so the last row would keep its hot look.
    if (HotIndex != -1) {
        HotIndex = -1;
        viewport()->update();
    }
}

void TpzCheckListBox::mousePressEvent(QMouseEvent* e)
{
    // The inherited handler runs first and sets selection and current row; other buttons and
    // disabled rows stop after that, without a toggle.
    QListWidget::mousePressEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    const QModelIndex i = indexAt(e->position().toPoint());
    if (!i.isValid() || !ItemEnabled(i.row()))
        return;
    const int row = i.row();
    // A click on the check box toggles as the platform box does; one on the text does the same
    // and also marks the item as the one toggled last.
    if (!CheckBoxRect(row).contains(e->position().toPoint()))
        ClickIndex = row;
    SetState(row, NaechsterZustand(State(row), AllowGrayed));
    viewport()->update();
    // Called after the new state is stored, so the handler can read it through State or Checked.
    if (OnClickCheck)
        OnClickCheck(row);
}

void TpzCheckListBox::resizeEvent(QResizeEvent* e)
{
    QListWidget::resizeEvent(e);
    // The wrapped heights depend on the width.
    doItemsLayout();
}
