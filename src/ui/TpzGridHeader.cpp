#include "ui/TpzGridHeader.h"

#include "base/ToSetupLayout.h"
#include "ui/ToGrafik.h"
#include "ui/ToGridFarbregeln.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzGdi.h"
#include "ui/TpzVerlaufStreifen.h"

#include <QPainter>

using TColors::toQColor;

TpzGridHeader::TpzGridHeader(TpzVerlaufStreifen* strip, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
    , m_streifen(strip)
{
    setHighlightSections(false);
}

QSize TpzGridHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    s.setHeight(ToUiAnbindung::Wert2Screenalt2(ToGridFarbregeln::KopfHoehe));
    return s;
}

void TpzGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    const bool down = isSortIndicatorShown() && sortIndicatorSection() == logicalIndex;
    const ToGridFarbregeln::Kopf k = ToGridFarbregeln::StringGridHeader(down);
    const int L = rect.left(), T = rect.top(), R = rect.right() + 1, B = rect.bottom() + 1, H = rect.height();

    QPainter& p = *painter;
    p.save();
    p.setClipRect(rect);
    TpzGdi::FillRect(p, L + 1, T, R, B + 1, toQColor(k.grund));
    const auto zeichne = [&k](QPainter& sp, int h) {
        grafik().ZeichneVerlauf(sp, k.oben1, k.oben2, 0, 0, 2, h - 12, TGradientStyle::gsVertical,
            TGradientDirection::gdDownRight, 1);
        grafik().ZeichneVerlauf(sp, k.unten1, k.unten2, 0, h - 12, 2, h + 2, TGradientStyle::gsVertical,
            TGradientDirection::gdDownRight, 1);
    };
    const QRect ziel(QPoint(L + 1, T + 1), QPoint(R - 2, B - 2));
    if (m_streifen) {
        const QImage& s = m_streifen->Hole(ToUiAnbindung::Layout().HGColorEingFenster_gc(), H, zeichne);
        p.drawImage(ziel, s);
    } else {
        QImage s(2, std::max(1, H), QImage::Format_RGB32);
        s.fill(Qt::white);
        {
            QPainter sp(&s);
            zeichne(sp, H);
        }
        p.drawImage(ziel, s);
    }
    // The closing line sits on the cell's last pixel row, inside the section.
    TpzGdi::Line(p, L, B - 1, R, B - 1, toQColor(k.linie));

    const QString caption = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString()
                                    : QString();
    if (!caption.isEmpty()) {
        p.setClipRect(QRect(L, T, rect.width() - 2, H));
        p.setPen(toQColor(k.schrift));
        p.setFont(font());
        p.drawText(QPoint(L + 3, T + 5 + p.fontMetrics().ascent()), caption);
    }
    p.restore();
}
