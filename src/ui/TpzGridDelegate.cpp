#include "ui/TpzGridDelegate.h"

#include "platform/DelphiMath.h"
#include "ui/GridFarben.h"
#include "ui/ToGrafik.h"
#include "ui/ToGridFarbregeln.h"
#include "ui/TpzGdi.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

using TColors::toQColor;

TpzGridDelegate::TpzGridDelegate(QAbstractItemView* view, Art art)
    : QStyledItemDelegate(view)
    , m_view(view)
    , m_art(art)
{
    if (view) {
        view->setMouseTracking(true);
        view->viewport()->installEventFilter(this);
    }
}

QAbstractItemView* TpzGridDelegate::View() const
{
    return qobject_cast<QAbstractItemView*>(m_view.data());
}

void TpzGridDelegate::SetMausZeile(int row)
{
    if (row == m_mausZeile)
        return;
    m_mausZeile = row;
    if (auto* view = View())
        view->viewport()->update();
}

bool TpzGridDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // The view may be half destroyed while its viewport still gets events: ask the object itself.
    auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
    if (view && view == View() && watched == view->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const auto* me = static_cast<QMouseEvent*>(event);
            SetMausZeile(view->indexAt(me->position().toPoint()).row());
        } else if (event->type() == QEvent::Leave) {
            SetMausZeile(-1);
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

int TpzGridDelegate::StandardZeilenhoehe(const QFont& f)
{
    return int(
        DelphiMath::Round(GridZeilenFaktor * QFontMetrics(f).boundingRect(QStringLiteral("X")).height()));
}

bool TpzGridDelegate::IstLeereZeile(const QModelIndex& index) const
{
    const QAbstractItemModel* m = index.model();
    for (int c = 0; c < m->columnCount(index.parent()); ++c)
        if (!m->index(index.row(), c, index.parent()).data(Qt::DisplayRole).toString().isEmpty())
            return false;
    return true;
}

bool TpzGridDelegate::IstMarkiert(const QModelIndex& index) const
{
    if (index.data(MarkRole).toInt() == 1)
        return true;
    const QAbstractItemView* view = View();
    return m_art == eDBGrid && view && view->selectionModel() && view->selectionModel()->isSelected(index);
}

void TpzGridDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid() || option.rect.isEmpty())
        return;
    if (m_art == eDBGrid && OnDrawColumnCell) {
        const QAbstractItemView* view = View();
        const bool fokus = view && view->currentIndex() == index;
        if (OnDrawColumnCell(
                *painter, option.rect, index.column(), index.data(Qt::DisplayRole).toString(), fokus))
            return;
    }
    if (m_art == eDBGrid)
        ZeichneDBGridRow(*painter, option, index);
    else
        ZeichneStringGridRow(*painter, option, index);
}

void TpzGridDelegate::ZeichneStringGridRow(
    QPainter& p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    ToGridFarbregeln::Zeile z;
    const QAbstractItemView* view = View();
    z.current = view && view->currentIndex().isValid() && view->currentIndex().row() == index.row();
    z.mouseover = index.row() == m_mausZeile;
    z.marked = IstMarkiert(index);
    z.leer = IstLeereZeile(index);
    // Grid row 0 is the header: the first data row is row 1 (odd).
    const int arow = index.row() + 1;
    const ToGridFarbregeln::StringGridZeile f = ToGridFarbregeln::StringGridRow(arow, z);

    // The cell is painted off screen at the origin and copied in one step.
    const int w = option.rect.width(), h = option.rect.height();
    if (m_zelle.width() != w || m_zelle.height() != h)
        m_zelle = QImage(w, h, QImage::Format_RGB32);
    {
        QPainter c(&m_zelle);
        TpzGdi::FillRect(c, 1, 0, w, h + 1, toQColor(f.brush));
        if (f.verlauf) {
            const TColor oben = f.verlaufOben, unten = f.verlaufUnten;
            const QImage& s = m_streifen.Hole(unten, h - 3, [oben, unten](QPainter& sp, int hs) {
                grafik().ZeichneVerlauf(sp, oben, unten, 0, 0, 2, hs, TGradientStyle::gsVertical,
                    TGradientDirection::gdDownRight, 1);
            });
            c.drawImage(QRect(0, 1, w, h - 2), s);
        }
        TpzGdi::Line(c, 0, 0, 0, h, toQColor(f.linieLinks));
        if (f.linieUnten)
            TpzGdi::Line(c, 0, h - 1, w, h - 1, toQColor(f.linieUntenFarbe));
    }
    p.drawImage(option.rect.topLeft(), m_zelle);

    QFont font = option.font;
    ZeichneText(p, option.rect, index.data(Qt::DisplayRole).toString(), f.schrift, font);
}

void TpzGridDelegate::ZeichneDBGridRow(
    QPainter& p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect& r = option.rect;
    const int L = r.left(), T = r.top(), R = r.right() + 1, B = r.bottom() + 1;
    const QAbstractItemView* view = View();
    const bool current = view && view->currentIndex().isValid() && view->currentIndex().row() == index.row();
    const bool maus = index.row() == m_mausZeile;
    const bool markiert = IstMarkiert(index);
    // Rows alternate by their place on screen, not by record.
    const int rowNr = r.height() > 0 ? T / r.height() : 0;
    const ToGridFarbregeln::ZeilenFarben f
        = ToGridFarbregeln::GetColorsGridRowDB(current, maus, markiert, rowNr);

    p.save();
    p.setClipRect(r);
    if (!current && !maus && !markiert) {
        TpzGdi::FillRect(p, L + 1, T, R, B + 1, toQColor(f.rectbrushcolor));
    } else {
        const QColor brush = toQColor(f.rectbrushcolor);
        TpzGdi::Rectangle(p, L, T, R, B, toQColor(f.rectpencolor), &brush);
    }
    TpzGdi::Line(p, L, T, L, B, toQColor(GridHighlightFarbe));
    if (!current && !maus && !markiert)
        TpzGdi::Line(p, L, B - 1, R, B - 1, toQColor(f.linepencolor));
    p.restore();

    QFont font = option.font;
    if (m_fett)
        font.setBold(true);
    ZeichneText(p, r, index.data(Qt::DisplayRole).toString(), f.fontcolor, font);
}

void TpzGridDelegate::ZeichneText(
    QPainter& p, const QRect& r, const QString& roh, TColor farbe, const QFont& font) const
{
    const QString text = roh.trimmed();
    if (text.isEmpty())
        return;
    p.save();
    p.setFont(font);
    p.setPen(toQColor(farbe));
    p.setClipRect(QRect(r.left(), r.top(), r.width() - 2, r.height()));
    const QFontMetrics fm(font);
    const int y = r.top() + 2 + fm.ascent();
    if (m_segmente) {
        for (const auto& seg : SegmentPositionen(text, fm))
            p.drawText(QPoint(r.left() + seg.first + 2, y), seg.second);
    } else {
        p.drawText(QPoint(r.left() + 2, y), text);
    }
    p.restore();
}

QList<QPair<int, QString>> TpzGridDelegate::SegmentPositionen(const QString& text, const QFontMetrics& fm)
{
    QList<QPair<int, QString>> ergebnis;
    int x = 0;
    int pos = 0;
    while (pos < text.size()) {
        const int auf = text.indexOf(QLatin1Char('['), pos);
        const int zu = auf < 0 ? -1 : text.indexOf(QLatin1Char(']'), auf);
        if (zu < 0) {
            // A rest without a closing bracket is drawn as it stands and ends the text.
            ergebnis.append({ x, text.mid(pos) });
            break;
        }
        const QString teil = text.mid(pos, auf - pos);
        bool ok = false;
        const int n = text.mid(auf + 1, zu - auf - 1).trimmed().toInt(&ok);
        const int breite = ok && n > 0 ? fm.horizontalAdvance(QString(n, QLatin1Char('8'))) : 0;
        if (ok && n != 0)
            ergebnis.append({ x, teil });
        x += breite + 1;
        pos = zu + 1;
    }
    return ergebnis;
}
