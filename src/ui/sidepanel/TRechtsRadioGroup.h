// A framed group of radio buttons laid out in columns; the chosen entry is its item index.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QRadioButton;

class TRechtsRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit TRechtsRadioGroup(QWidget* parent = nullptr);

    void SetItems(const QStringList& items);
    QStringList Items() const { return m_items; }
    int ItemIndex() const;
    void SetItemIndex(int i);
    void SetColumns(int n);
    int Columns() const { return m_spalten; }
    QRadioButton* Button(int i) const;

    // Runs when the user picks an entry.
    std::function<void()> OnClick;

private:
    void Neuaufbau();
    QButtonGroup* m_gruppe;
    QStringList m_items;
    int m_spalten = 1;
};
