// Putting a finished information box on the map: growing it out of its point, the panel with
// its drop shadow, the see-through edges and title bar, and the arrow to the point.
#include "app/container/TMV4ContainerFkt.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <cmath>
#include <memory>
#include <utility>

TMV4ContainerFkt::PfeilKante TMV4ContainerFkt::PfeilKanteFuer(QPoint p, QRect box)
{
    const int l = box.x(), t = box.y(), r = box.x() + box.width(), b = box.y() + box.height();
    if (p.x() >= l && p.x() <= r)
        return p.y() <= t ? PfeilKante::Oben : PfeilKante::Unten;
    const bool vertikalDrin = p.y() >= t && p.y() <= b;
    const int dx = p.x() < l ? l - p.x() : p.x() - r;
    const int dy = p.y() < t ? t - p.y() : p.y() - b;
    const PfeilKante seite = p.x() < l ? PfeilKante::Links : PfeilKante::Rechts;
    if (vertikalDrin)
        return seite;
    if (dy > dx)
        return p.y() < t ? PfeilKante::Oben : PfeilKante::Unten;
    return seite;
}

std::array<QPoint, 2> TMV4ContainerFkt::PfeilBasis(PfeilKante k, QRect box, int s)
{
    const int w2 = box.width() / 2, h2 = box.height() / 2;
    const int l = box.x(), t = box.y();
    switch (k) {
    case PfeilKante::Oben:
        return { QPoint(l + w2 - s, t), QPoint(l + w2 + s, t) };
    case PfeilKante::Unten:
        return { QPoint(l + w2 - s, t + box.height()), QPoint(l + w2 + s, t + box.height()) };
    case PfeilKante::Links:
        return { QPoint(l, t + h2 - s), QPoint(l, t + h2 + s) };
    case PfeilKante::Rechts:
    default:
        return { QPoint(l + box.width(), t + h2 - s), QPoint(l + box.width(), t + h2 + s) };
    }
}

std::vector<QRect> TMV4ContainerFkt::AnimationsSchritte(QRect start, QRect ende, double stepwidth)
{
    const int s[4] = { start.x(), start.y(), start.width(), start.height() };
    const int e[4] = { ende.x(), ende.y(), ende.width(), ende.height() };
    int n = 1;
    for (int i = 0; i < 4; ++i)
        n = std::max(n, std::abs(s[i] - e[i]) + 1);
    double d[4];
    for (int i = 0; i < 4; ++i)
        d[i] = (stepwidth * (e[i] - s[i]) + 1) / n;
    std::vector<QRect> schritte;
    // A bound on the steps: with a tiny step width the values would creep for ever.
    const int maxSchritte = n + 1;
    for (int k = 1; k <= maxSchritte; ++k) {
        int v[4];
        bool fertig = true;
        for (int i = 0; i < 4; ++i) {
            const long r = std::lround(s[i] + d[i] * k);
            const bool erreicht = e[i] >= s[i] ? r >= e[i] : r <= e[i];
            fertig = fertig && erreicht;
            v[i] = erreicht ? e[i] : int(r);
        }
        schritte.emplace_back(v[0], v[1], v[2], v[3]);
        if (fertig)
            break;
    }
    if (schritte.empty() || schritte.back() != ende)
        schritte.push_back(ende);
    return schritte;
}

int TMV4ContainerFkt::LinkBei(const TInfoBild& tb, QPoint p)
{
    for (size_t i = 0; i < tb.links.size(); ++i)
        if (!tb.links[i].isNull() && tb.links[i].contains(p))
            return int(i);
    return -1;
}

void TMV4ContainerFkt::animateImage32(
    const QImage& Src, QLabel* Dest, QRect start, QRect ende, double stepwidth, std::function<void()> fertig)
{
    if (m_animation)
        m_animation->deleteLater();
    m_animation = nullptr;
    if (!Dest)
        return;
    auto schritte = std::make_shared<std::vector<QRect>>(AnimationsSchritte(start, ende, stepwidth));
    auto* timer = new QTimer(Dest);
    timer->setInterval(10);
    m_animation = timer;
    auto k = std::make_shared<size_t>(0);
    Dest->setGeometry(start);
    Dest->setPixmap(QPixmap::fromImage(Src.scaled(std::max(start.width(), 1), std::max(start.height(), 1))));
    Dest->show();
    Dest->raise();
    QObject::connect(timer, &QTimer::timeout, Dest, [=, this]() {
        if (*k < schritte->size()) {
            const QRect r = (*schritte)[*k];
            ++*k;
            Dest->setPixmap(QPixmap::fromImage(Src.scaled(std::max(r.width(), 1), std::max(r.height(), 1),
                Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
            Dest->setGeometry(r);
            return;
        }
        timer->stop();
        timer->deleteLater();
        if (m_animation == timer)
            m_animation = nullptr;
        Dest->setGeometry(ende);
        Dest->setPixmap(QPixmap::fromImage(Src));
        if (fertig)
            fertig();
    });
    timer->start();
}

void TMV4ContainerFkt::StoppeInfoAnimation()
{
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
    }
    m_animation = nullptr;
}

void TMV4ContainerFkt::pfeilMalen(TKarteallInterface* Karte_)
{
    TpzInteraktivImage* kartenbild = Karte_ ? Karte_->_GetKarteImage() : nullptr;
    if (!m_pfeil.da || !kartenbild || kartenbild->bild().isNull())
        return;
    m_pfeil.bild = kartenbild;
    m_pfeil.ohne = kartenbild->bild();
    // Drawn into a copy: the picture without the arrow is kept to be put back.
    QImage mit = m_pfeil.ohne.copy();
    const QPoint dreieck[3] = { m_pfeil.punkt, m_pfeil.basis[0], m_pfeil.basis[1] };
    QPainter p(&mit);
    p.setPen(TColors::toQColor(m_pfeil.farbe));
    p.setBrush(TColors::toQColor(m_pfeil.farbe));
    p.drawPolygon(dreieck, 3);
    p.end();
    kartenbild->setBild(mit);
    m_pfeil.mit = kartenbild->bild().cacheKey();
}

bool TMV4ContainerFkt::EntfernePfeil(TKarteallInterface* Karte_)
{
    if (!m_pfeil.da)
        return true;
    Pfeil alt = std::exchange(m_pfeil, Pfeil {});
    TpzInteraktivImage* kartenbild = Karte_ ? Karte_->_GetKarteImage() : nullptr;
    if (!kartenbild || kartenbild != alt.bild)
        return true;
    if (kartenbild->bild().cacheKey() != alt.mit)
        return false;
    kartenbild->setBild(alt.ohne);
    return true;
}

void TMV4ContainerFkt::ZeichnePfeilNeu(TKarteallInterface* Karte_)
{
    pfeilMalen(Karte_);
}

void TMV4ContainerFkt::VergissPfeil()
{
    m_pfeil = Pfeil {};
}

void TMV4ContainerFkt::infoAnimationundPfeil(const QImage& titemp, QLabel* tiinfo, QPoint EndPosLeftTop,
    bool anim, TKarteallInterface* Karte_, QPointer<QWidget>& tpLandinfo, QWidget* panelKarteUntergrund,
    QWidget* SkalForm, QWidget* f, TColor uebcolor)
{
    Q_UNUSED(f);
    if (InfoAbbruch || !Karte_ || !tiinfo)
        return;
    const auto s = [&](int n) { return ibSkal(n, SkalForm, false); };
    if (!tpLandinfo) {
        tpLandinfo = new QWidget(Karte_->GetOwner());
        landinfoohneschatten = false;
        tilandinfoschattenrechts_ = new QLabel(tpLandinfo);
        tilandinfoschattenunten_ = new QLabel(tpLandinfo);
    }
    tpLandinfo->hide();
    // The box grows over the map background; the panel takes it in once it is in place.
    if (panelKarteUntergrund && tiinfo->parentWidget() != panelKarteUntergrund)
        tiinfo->setParent(panelKarteUntergrund);

    int px = 0, py = 0;
    Karte_->longlat2xiyi(float(landinfopLefttop.x()), float(landinfopLefttop.y()), px, py);
    const QPoint P(px, py), E = EndPosLeftTop;
    double elon = 0, elat = 0;
    Karte_->xiyi2longlat(E.x(), E.y(), elon, elat);
    landinfoLefttop = QPointF(elon, elat);
    TpzInteraktivImage* kartenbild = Karte_->_GetKarteImage();
    const int L = kartenbild ? kartenbild->x() : 0, T = kartenbild ? kartenbild->y() : 0;

    const QRect ende(L + E.x(), T + E.y(), titemp.width(), titemp.height());
    if (anim && !titemp.isNull()) {
        QPointer<QWidget> panelJetzt = tpLandinfo;
        QPointer<QWidget> unter = panelKarteUntergrund;
        QPointer<QLabel> box = tiinfo;
        animateImage32(titemp, tiinfo, QRect(L + P.x(), T + P.y(), 1, 1), ende, s(20), [=, this]() mutable {
            // The caller's field may be gone by now; the panel itself is held here.
            if (box && panelJetzt)
                platziereKasten(titemp, box, P, E, Karte_, panelJetzt, unter, SkalForm, uebcolor);
        });
        return;
    }
    if (!titemp.isNull()) {
        tiinfo->setGeometry(ende);
        tiinfo->setPixmap(QPixmap::fromImage(titemp));
    }
    platziereKasten(titemp, tiinfo, P, E, Karte_, tpLandinfo, panelKarteUntergrund, SkalForm, uebcolor);
}

void TMV4ContainerFkt::platziereKasten(const QImage& titemp, QLabel* tiinfo, QPoint P, QPoint E,
    TKarteallInterface* Karte_, QPointer<QWidget>& tpLandinfo, QWidget* panelKarteUntergrund,
    QWidget* SkalForm, TColor uebcolor)
{
    const auto s = [&](int n) { return ibSkal(n, SkalForm, false); };
    TpzInteraktivImage* kartenbild = Karte_->_GetKarteImage();
    const int L = kartenbild ? kartenbild->x() : 0, T = kartenbild ? kartenbild->y() : 0;
    if (!tpLandinfo)
        return;
    if (!tilandinfoschattenrechts_ || tilandinfoschattenrechts_->parent() != tpLandinfo)
        tilandinfoschattenrechts_ = new QLabel(tpLandinfo);
    if (!tilandinfoschattenunten_ || tilandinfoschattenunten_->parent() != tpLandinfo)
        tilandinfoschattenunten_ = new QLabel(tpLandinfo);
    tpLandinfo->setParent(panelKarteUntergrund);
    const QRect box = tiinfo->geometry();
    tpLandinfo->setGeometry(box.x(), box.y(), box.width() + s(8), box.height() + s(8));
    const int pw = tpLandinfo->width(), ph = tpLandinfo->height();
    tilandinfoschattenrechts_->setGeometry(box.width(), 0, pw - box.width(), ph);
    tilandinfoschattenunten_->setGeometry(0, box.height(), pw, ph - box.height());
    tiinfo->setParent(tpLandinfo);
    tiinfo->setGeometry(0, 0, box.width(), box.height());
    Landinfowidth = box.width();
    landinfoheight = box.height();
    tpLandinfo->show();
    tiinfo->show();

    // The arrow on the map picture, from the edge of the box that faces the point.
    QImage karte;
    if (kartenbild && !kartenbild->bild().isNull()) {
        // A box put on the map without a new drawing: the last box's arrow goes first.
        EntfernePfeil(Karte_);
        const QRect kasten(E.x(), E.y(), Landinfowidth, landinfoheight);
        m_pfeil.punkt = P;
        m_pfeil.basis = PfeilBasis(PfeilKanteFuer(P, kasten), kasten, s(7));
        m_pfeil.farbe = uebcolor;
        m_pfeil.da = true;
        pfeilMalen(Karte_);
        karte = kartenbild->bild();
    }

    // What lies under the panel: the map where it covers the map, else the base panel's colour.
    QImage hinten(pw, ph, QImage::Format_ARGB32);
    hinten.fill(
        panelKarteUntergrund ? panelKarteUntergrund->palette().color(QPalette::Window) : QColor(Qt::white));
    if (!karte.isNull()) {
        QPainter p(&hinten);
        p.drawImage(QPoint(0, 0), karte, QRect(box.x() - L, box.y() - T, pw, ph));
    }
    // See-through edges and a faint title bar.
    QImage kastenBild = titemp.convertToFormat(QImage::Format_ARGB32);
    const int rand = s(10);
    for (int y = 0; y < kastenBild.height() && y < hinten.height(); ++y) {
        auto* z = reinterpret_cast<QRgb*>(kastenBild.scanLine(y));
        const auto* h = reinterpret_cast<const QRgb*>(hinten.constScanLine(y));
        for (int x = 0; x < kastenBild.width() && x < hinten.width(); ++x)
            if ((x < rand || x > kastenBild.width() - rand) && (z[x] & 0xFFFFFF) == 0xFFFFFF)
                z[x] = h[x];
    }
    {
        QPainter p(&kastenBild);
        p.setOpacity(50.0 / 255);
        p.drawImage(QPoint(0, 0), hinten, QRect(0, 0, hinten.width() - 1, s(29)));
    }
    tiinfo->setPixmap(QPixmap::fromImage(kastenBild));

    // The shadow strips: the map darkened beside and below the box, offset by the shadow width.
    const auto streifen = [&](QRect quelle, int versatzX, int versatzY) {
        QImage st(std::max(quelle.width(), 1), std::max(quelle.height(), 1), QImage::Format_ARGB32);
        st.fill(Qt::black);
        QPainter p(&st);
        p.drawImage(QPoint(0, 0), hinten, quelle);
        // Two thirds of the map shows through the black.
        p.setOpacity(85.0 / 255);
        p.fillRect(QRect(versatzX, versatzY, st.width(), st.height()), Qt::black);
        return st;
    };
    const int schatten = s(8);
    QImage rechts = streifen(QRect(box.width(), 0, pw - box.width(), ph), 0, schatten);
    // A rounded top corner: the map stays in a staircase at the shadow's first rows.
    const int treppe[][2] = { { 2, 7 }, { 4, 7 }, { 5, 7 }, { 6, 7 }, { 7, 7 }, { 7, 7 } };
    for (int i = 0; i < 6; ++i)
        for (int x = treppe[i][0]; x <= treppe[i][1]; ++x)
            if (x < rechts.width() && schatten + i < rechts.height())
                rechts.setPixel(x, schatten + i, hinten.pixel(box.width() + x, schatten + i));
    tilandinfoschattenrechts_->setPixmap(QPixmap::fromImage(rechts));
    tilandinfoschattenunten_->setPixmap(
        QPixmap::fromImage(streifen(QRect(0, box.height(), pw, ph - box.height()), schatten, 0)));
}
