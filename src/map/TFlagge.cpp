#include "map/TFlagge.h"

#include "map/TKarteAllBasis.h"
#include "refdata/TDFlaggen.h"
#include "ui/ToGrafik.h"

#include <QDrag>
#include <QFontMetrics>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

// Columns and rows beyond these take no part in the waving.
constexpr int MaxSpalten = 1622;
constexpr int MaxZeilen = 636;
// Larger stored sizes are drawn at this size: a broken record must not ask for gigabytes.
constexpr int MaxSeite = 4096;
constexpr double ZweiPi = 6.283185308;

int zufall(int n)
{
    return int(QRandomGenerator::global()->bounded(n));
}

// 90 % of each colour channel; the alpha stays, so a transparent pixel stays transparent.
QRgb dunkler(QRgb c)
{
    return qRgba(qRed(c) * 9 / 10, qGreen(c) * 9 / 10, qBlue(c) * 9 / 10, qAlpha(c));
}

// The soft shadow: the map under it darkened to 90 %.
constexpr QRgb Schatten = qRgba(0, 0, 0, 26);

} // namespace

TFlagge::TFlagge(QWidget* owner, TKarteAllBasis* karte, bool mitschatten, QMenu* flaggemenue)
    : QWidget(owner)
    , m_karte(karte)
    , m_menue(flaggemenue)
    , m_timer(new QTimer(this))
    , m_mitSchatten(mitschatten)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    hide();
    m_timer->setInterval(135 + zufall(30));
    connect(m_timer, &QTimer::timeout, this, &TFlagge::tick);
}

TFlagge::~TFlagge() = default;

void TFlagge::ZeichneForm(QPainter& p, int typ, int w, int h)
{
    switch (typ) {
    case 1:
        p.drawRect(0, 0, w - 1, h - 1);
        break;
    case 2: {
        const QPoint pkt[] { { 0, 0 }, { w - 1, 0 }, { 3 * w / 4 - 1, h / 2 }, { w - 1, h - 1 },
            { 0, h - 1 } };
        p.drawPolygon(pkt, 5);
        break;
    }
    case 3: {
        const QPoint pkt[] { { 0, 0 }, { 3 * w / 4 - 1, 0 }, { w - 1, h / 2 }, { 3 * w / 4 - 1, h - 1 },
            { 0, h - 1 } };
        p.drawPolygon(pkt, 5);
        break;
    }
    case 4: {
        const QPoint pkt[] { { 0, 0 }, { w - 1, h / 2 }, { 0, h - 1 } };
        p.drawPolygon(pkt, 3);
        break;
    }
    default:
        break;
    }
}

int TFlagge::TextX(int typ, int w, int textbreite)
{
    if (typ == 1)
        return (w - textbreite) / 2;
    if (typ == 2 || typ == 3)
        return (3 * w / 4 - textbreite) / 2;
    return 1;
}

void TFlagge::loadvaluesKleineFlaggen(const TDFlaggen& f, int x, int y)
{
    m_timer->stop();
    m_nummer = f.autore();
    m_animiert = f.animiert();
    m_typ = f.Typ();
    if (m_typ >= 1 && m_typ <= 4)
        m_timer->setInterval(135 + zufall(30));
    m_schrift = f.Schrift().trimmed();
    m_dlkarte = f.DLKarte();
    setToolTip(f.Notiz());
    m_mitSchatten = !(m_typ >= 2 && m_typ <= 4);

    // The flag picture, shrunk with the zoom when the flag asks for it.
    int w = f.breite(), h = f.hoehe();
    int schriftgroesse = f.Schriftgroesse();
    const double zoom = m_karte ? double(m_karte->GetZoomfaktor(false)) : 0.0;
    if (f.anpassen() && f.zoom() > zoom && zoom > 0) {
        const double s = zoom / f.zoom();
        w = int(std::lround(w * s));
        h = int(std::lround(h * s));
        schriftgroesse = int(std::lround(schriftgroesse * s));
    }
    w = std::clamp(w, 4, MaxSeite);
    h = std::clamp(h, 3, MaxSeite);

    m_flaggenbild = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    m_flaggenbild.fill(Qt::transparent);
    {
        QPainter p(&m_flaggenbild);
        p.setPen(QPen(TColors::toQColor(TColor(f.RandFarbe())), 1));
        p.setBrush(TColors::toQColor(TColor(f.Farbe())));
        ZeichneForm(p, m_typ, w, h);
        if (!m_schrift.isEmpty()) {
            QFont font = p.font();
            if (!f.Schriftname().trimmed().isEmpty())
                font.setFamily(f.Schriftname().trimmed());
            if (schriftgroesse > 0)
                font.setPointSize(schriftgroesse);
            const uint8_t stil = f.schriftstyle();
            font.setBold(stil & 1);
            font.setItalic(stil & 2);
            font.setUnderline(stil & 4);
            font.setStrikeOut(stil & 8);
            p.setFont(font);
            p.setPen(TColors::toQColor(TColor(f.Schriftfarbe())));
            const QFontMetrics fm(font);
            const int tx = TextX(m_typ, w, fm.horizontalAdvance(m_schrift));
            const int ty = (h - fm.height()) / 2;
            p.drawText(tx, ty + fm.ascent(), m_schrift);
        }
    }

    m_randoben = int(std::lround(h / 10.0));
    if (m_randoben > 2)
        --m_randoben;
    m_randunten = m_randoben;
    m_randschatten = 2 * m_randoben;
    m_sgrenzeVerschlucken = 0.9 * m_randoben;
    m_fhoehe = h;
    m_fbreite = w;

    const QSize groesse(w + m_randschatten, h + m_randschatten + m_randoben + m_randunten);
    setGeometry(QRect(QPoint(x, y), groesse));
    m_ruhe = QImage(groesse, QImage::Format_ARGB32_Premultiplied);
    m_ruhe.fill(Qt::transparent);
    {
        QPainter p(&m_ruhe);
        p.drawImage(0, m_randoben, m_flaggenbild);
    }
    m_anzeige = m_ruhe;
    m_gesamterZeitDurchgang = 0;
    if (m_animiert)
        bereiteAnimationVor();
    show();
    raise();
    update();
    m_timer->start();
}

void TFlagge::neueWellen(int& zeit1, int& zeit2, int& x1, int& x2)
{
    zeit1 = 9 + zufall(8);
    zeit2 = 20 + zufall(8);
    x1 = 40 + zufall(8);
    x2 = 52 + zufall(8);
}

void TFlagge::bereiteAnimationVor()
{
    neueWellen(m_alteZeit1, m_alteZeit2, m_alteX1, m_alteX2);
    m_aktZeit1 = m_alteZeit1;
    m_aktZeit2 = m_alteZeit2;
    m_aktX1 = m_alteX1;
    m_aktX2 = m_alteX2;
    m_alterZeitdurchgang = 0;
    m_aktuellerZeitdurchgang = 0;
    m_letzterZeitdurchgang = m_gesamterZeitDurchgang;
    m_neustartZeitdurchgang = 10 + zufall(50);
    const size_t pixel = size_t(m_ruhe.width()) * size_t(m_ruhe.height());
    m_versatz.assign(size_t(std::min(m_fbreite, MaxSpalten)) + 1, 0.0);
    m_gezeichnet.assign(pixel, 0);
    m_maxrealspalten.assign(size_t(m_ruhe.height()), 0);
}

void TFlagge::loadADIF(int, int, int)
{
    m_animiert = true;
    if (m_alteZeit1 == 0 && !m_ruhe.isNull())
        bereiteAnimationVor();
}

void TFlagge::tick()
{
    if (m_karte && m_karte->GetOwner() && isVisible() && m_dlkarte == m_karte->czeichneDL()
        && m_karte->czeichneFlaggend && !m_karte->stopflaggen)
        Show();
    // A still flag is shown on its first tick and then left alone.
    if (!m_animiert)
        m_timer->stop();
}

void TFlagge::Show()
{
    if (m_animiert)
        animationsSchritt();
    else {
        m_anzeige = m_ruhe;
        update();
    }
}

void TFlagge::animationsSchritt()
{
    if (m_inFlagge || m_ruhe.isNull())
        return;
    m_inFlagge = true;
    const int n = m_randoben / 2;
    const int rand = 2 * n;
    const int d = m_mitSchatten ? m_randschatten : 0;
    const int zeilen = std::min(4 * n + m_fhoehe + d, MaxZeilen);
    const int spalten = m_fbreite > MaxSpalten ? MaxSpalten - 2 * d : m_fbreite;
    const int bw = m_ruhe.width(), bh = m_ruhe.height();

    // An animation that was never prepared draws nothing.
    if (m_aktZeit1 == 0 || m_aktZeit2 == 0 || m_aktX1 == 0 || m_aktX2 == 0 || m_alteZeit1 == 0
        || m_alteZeit2 == 0 || m_alteX1 == 0 || m_alteX2 == 0) {
        m_inFlagge = false;
        return;
    }

    QImage neu(bw, bh, QImage::Format_ARGB32_Premultiplied);
    neu.fill(Qt::transparent);
    std::fill(m_gezeichnet.begin(), m_gezeichnet.end(), uint8_t(0));
    std::fill(m_maxrealspalten.begin(), m_maxrealspalten.end(), 0);

    // Every column moves up and down as one; the new wave set reaches a column per tick.
    const double t = m_gesamterZeitDurchgang;
    const double a = m_aktuellerZeitdurchgang;
    for (int x = 1; x <= spalten && size_t(x) < m_versatz.size(); ++x) {
        if (x > m_aktuellerZeitdurchgang)
            m_versatz[size_t(x)] = n * std::sin(ZweiPi * (t / m_alteZeit1 - double(x) / m_alteX1))
                + n * std::sin(ZweiPi * (t / m_alteZeit2 - double(x) / m_alteX2));
        else
            m_versatz[size_t(x)] = n * std::sin(ZweiPi * (a / m_aktZeit1 - double(x) / m_aktX1))
                + n * std::sin(ZweiPi * (a / m_aktZeit2 - double(x) / m_aktX2));
    }

    auto schreibe = [&](int sx, int sy, QRgb c, bool farbe) {
        // 1-based column and row of the picture; outside it nothing is written.
        if (sx < 1 || sy < 1 || sx > bw || sy > bh)
            return;
        if (farbe)
            reinterpret_cast<QRgb*>(neu.scanLine(sy - 1))[sx - 1] = c;
        m_gezeichnet[size_t(sy - 1) * size_t(bw) + size_t(sx - 1)] = 1;
        m_maxrealspalten[size_t(sy - 1)] = std::max(m_maxrealspalten[size_t(sy - 1)], sx);
    };
    for (int y = 1; y <= zeilen; ++y) {
        int ziel = 1;
        for (int x = 1; x <= spalten && size_t(x) < m_versatz.size(); ++x) {
            const double dv = m_versatz[size_t(x)];
            // At the crests the cloth is drawn narrower.
            if ((dv >= m_sgrenzeVerschlucken || dv <= -m_sgrenzeVerschlucken) && ziel > 1)
                --ziel;
            const bool abgewandt = x > 1 && m_versatz[size_t(x - 1)] - dv > 0.1;
            const int j = int(std::lround(dv));
            const int zy = y + j + rand;
            if (y <= m_fhoehe) {
                const int qy = y + rand;
                if (qy >= 1 && qy <= bh && x <= bw) {
                    QRgb c = reinterpret_cast<const QRgb*>(m_ruhe.constScanLine(qy - 1))[x - 1];
                    if (abgewandt)
                        c = dunkler(c);
                    schreibe(ziel, zy, c, true);
                }
            } else
                schreibe(ziel, zy, Schatten, m_mitSchatten);
            ++ziel;
        }
    }

    // Close the gaps the narrowing left inside the cloth.
    for (int y = 1; y <= bh; ++y) {
        QRgb* zeile = reinterpret_cast<QRgb*>(neu.scanLine(y - 1));
        uint8_t* g = &m_gezeichnet[size_t(y - 1) * size_t(bw)];
        const uint8_t* oben = y > 1 ? &m_gezeichnet[size_t(y - 2) * size_t(bw)] : nullptr;
        const int bis = std::min(m_maxrealspalten[size_t(y - 1)], bw);
        for (int x = 2; x <= bis; ++x) {
            if (g[x - 1])
                continue;
            const bool links = g[x - 2];
            const bool rechts = x < bw && g[x];
            if (y < 4 * n) {
                if (links && rechts) {
                    zeile[x - 1] = zeile[x - 2];
                    g[x - 1] = 1;
                }
                continue;
            }
            if (links)
                zeile[x - 1] = zeile[x - 2];
            else if (rechts)
                zeile[x - 1] = zeile[x];
            else if (oben && oben[x - 1])
                zeile[x - 1] = reinterpret_cast<const QRgb*>(neu.constScanLine(y - 2))[x - 1];
            else
                continue;
            g[x - 1] = 1;
        }
    }
    m_anzeige = std::move(neu);
    update();

    ++m_gesamterZeitDurchgang;
    ++m_aktuellerZeitdurchgang;
    ++m_alterZeitdurchgang;
    if (m_neustartZeitdurchgang + m_letzterZeitdurchgang < m_gesamterZeitDurchgang) {
        m_alteZeit1 = m_aktZeit1;
        m_alteZeit2 = m_aktZeit2;
        m_alteX1 = m_aktX1;
        m_alteX2 = m_aktX2;
        neueWellen(m_aktZeit1, m_aktZeit2, m_aktX1, m_aktX2);
        m_letzterZeitdurchgang = m_gesamterZeitDurchgang;
        m_alterZeitdurchgang = m_aktuellerZeitdurchgang;
        m_aktuellerZeitdurchgang = 1;
        m_neustartZeitdurchgang = 10 + zufall(50);
    }
    m_inFlagge = false;
}

size_t TFlagge::pufferBytes() const
{
    return size_t(m_flaggenbild.sizeInBytes() + m_ruhe.sizeInBytes() + m_anzeige.sizeInBytes())
        + m_versatz.size() * sizeof(double) + m_gezeichnet.size() + m_maxrealspalten.size() * sizeof(int);
}

void TFlagge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_anzeige);
}

void TFlagge::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::RightButton) {
        // Dragged onto the map image, the map window moves the flag there.
        auto* daten = new QMimeData;
        daten->setData(QLatin1String(MimeTyp), QByteArray::number(m_nummer));
        auto* drag = new QDrag(this);
        drag->setMimeData(daten);
        drag->setPixmap(QPixmap::fromImage(m_anzeige));
        drag->setHotSpot(e->position().toPoint());
        drag->exec(Qt::MoveAction);
        return;
    }
    // The flag under the click, whatever kind of marker shows it: a marker without a type must
    // not leave an earlier flag chosen for editing or deleting.
    if (m_karte)
        m_karte->SetFlaggeNummer(m_nummer);
    if (m_menue)
        m_menue->popup(e->globalPosition().toPoint());
}
