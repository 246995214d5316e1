#include "ui/sidepanel/TRechtsRadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRechtsRadioGroup::TRechtsRadioGroup(QWidget* parent)
    : QGroupBox(parent)
    , m_gruppe(new QButtonGroup(this))
{
    new QGridLayout(this);
    connect(m_gruppe, &QButtonGroup::idClicked, this, [this](int) {
        if (OnClick)
            OnClick();
    });
}

void TRechtsRadioGroup::SetItems(const QStringList& items)
{
    if (items == m_items)
        return;
    m_items = items;
    Neuaufbau();
}

void TRechtsRadioGroup::SetColumns(int n)
{
    n = std::max(1, n);
    if (n == m_spalten)
        return;
    m_spalten = n;
    Neuaufbau();
}

void TRechtsRadioGroup::Neuaufbau()
{
    const int alt = ItemIndex();
    for (QAbstractButton* b : m_gruppe->buttons()) {
        m_gruppe->removeButton(b);
        delete b;
    }
    auto* gl = static_cast<QGridLayout*>(layout());
    const int zeilen = (int(m_items.size()) + m_spalten - 1) / m_spalten;
    for (int i = 0; i < m_items.size(); ++i) {
        auto* b = new QRadioButton(m_items[i], this);
        m_gruppe->addButton(b, i);
        // Entries run down the first column, then down the next.
        gl->addWidget(b, zeilen ? i % zeilen : 0, zeilen ? i / zeilen : 0);
    }
    SetItemIndex(alt);
}

int TRechtsRadioGroup::ItemIndex() const
{
    return m_gruppe->checkedId();
}

void TRechtsRadioGroup::SetItemIndex(int i)
{
    if (QAbstractButton* b = m_gruppe->button(i)) {
        b->setChecked(true);
        return;
    }
    // No entry chosen: uncheck whatever was.
    if (QAbstractButton* c = m_gruppe->checkedButton()) {
        m_gruppe->setExclusive(false);
        c->setChecked(false);
        m_gruppe->setExclusive(true);
    }
}

QRadioButton* TRechtsRadioGroup::Button(int i) const
{
    return qobject_cast<QRadioButton*>(m_gruppe->button(i));
}
