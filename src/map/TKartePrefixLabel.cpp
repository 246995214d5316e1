#include "map/TKartePrefixLabel.h"

#include "map/KarteHooks.h"

#include <QMouseEvent>

TKartePrefixLabel::TKartePrefixLabel(QWidget* parent, int tag, bool klickbar)
    : QLabel(parent)
    , m_tag(tag)
    , m_klickbar(klickbar)
{
    setAttribute(Qt::WA_TranslucentBackground);
    if (klickbar)
        setCursor(Qt::PointingHandCursor);
}

void TKartePrefixLabel::mousePressEvent(QMouseEvent* e)
{
    const auto& klick = KarteHooks::hooks().prefixKlick;
    if (m_klickbar && klick)
        klick(m_tag, e->button());
    else
        QLabel::mousePressEvent(e);
}
