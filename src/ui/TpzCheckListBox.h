// A check list box whose item texts wrap onto as many lines as they need (up to a cap), whose
// check box under the mouse shows its hot look, and whose items also toggle by a click on the text.
#pragma once

#include <QListWidget>
#include <functional>

class TpzCheckListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TpzCheckListBox(QWidget* owner = nullptr);

    // Item height for a wrapped text height: 4 more, held at 255 for tall texts.
    static int ItemHoehe(int textHoehe);
    // The state a toggle leads to.
    static Qt::CheckState NaechsterZustand(Qt::CheckState s, bool allowGrayed);

    // Adds a checkable item.
    QListWidgetItem* AddItem(const QString& text, Qt::CheckState state = Qt::Unchecked);
    Qt::CheckState State(int index) const;
    void SetState(int index, Qt::CheckState s);
    bool Checked(int index) const { return State(index) == Qt::Checked; }
    bool ItemEnabled(int index) const;
    // The check box of an item, in viewport coordinates.
    QRect CheckBoxRect(int index) const;
    // The owner form's conversion of a 96-dpi value (unchanged without a form).
    int Wert(int v) const;

    bool AllowGrayed = false;
    // The item under the mouse and the item toggled last; -1 for none.
    int HotIndex = -1;
    int ClickIndex = -1;
    // The check-click notification, after every toggle.
    std::function<void(int)> OnClickCheck;

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};
