#include "map/TFlagge.h"

#include "map/TKarteAllBasis.h"
#include "refdata/TDFlaggen.h"
#include "ui/ToGrafik.h"

#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int Mast = 3; // pole width
constexpr int Fahne = 14; // pennant height
} // namespace

TFlagge::TFlagge(QWidget* owner, TKarteAllBasis* karte, uint8_t typ, QMenu* flaggemenue)
    : QWidget(owner)
    , m_karte(karte)
    , m_typ(typ)
    , m_menue(flaggemenue)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
}

void TFlagge::loadvaluesKleineFlaggen(const TDFlaggen& f, int x, int y)
{
    m_nummer = f.autore();
    m_text = f.Schrift().trimmed();
    m_farbe = TColor(f.Farbe());
    m_rand = TColor(f.RandFarbe());
    // Sized to the pennant and its text: nothing larger is held per marker.
    const int tb = m_text.isEmpty() ? 12 : QFontMetrics(font()).horizontalAdvance(m_text) + 6;
    setGeometry(x, y, Mast + tb + 1, Fahne + 10);
    show();
    raise();
}

void TFlagge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(0, 0, Mast, height(), QColor(80, 80, 80));
    const QRect fahne(Mast, 0, width() - Mast - 1, Fahne);
    p.setPen(TColors::toQColor(m_rand));
    p.setBrush(TColors::toQColor(m_farbe));
    p.drawRect(fahne);
    p.setPen(TColors::toQColor(grafik().GetColorSchwarzWeiss_gc(m_farbe)));
    p.drawText(fahne, Qt::AlignCenter, m_text);
}

void TFlagge::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::RightButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    // The flag under the click, whatever kind of marker shows it.
    if (m_karte)
        m_karte->SetFlaggeNummer(m_nummer);
    if (m_menue)
        m_menue->popup(e->globalPosition().toPoint());
}
