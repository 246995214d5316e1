#include "app/TMV4ContainerControlLayout.h"

#include "app/Tmv4containerform.h"
#include "base/TProgrammFkt.h"
#include "ui/TpzPanel.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {

void trace(const QString& s)
{
    ProgrammFkt.SQLMonitor(s);
}

const QColor kGrau(0x6F, 0x6F, 0x72);
const QColor kGruen(0x40, 0xA5, 0x2B);

// The entry's icon: a white line drawing that names the view.
void maleIcon(QPainter& p, int index, const QRect& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(Qt::white, std::max(2.0, r.width() / 14.0));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRectF q
        = QRectF(r).adjusted(r.width() * 0.12, r.height() * 0.12, -r.width() * 0.12, -r.height() * 0.12);
    const QPointF m = q.center();
    switch (index) {
    case 0: // statistics: three bars
        for (int i = 0; i < 3; ++i) {
            const double h = q.height() * (0.4 + 0.3 * i);
            p.drawLine(QPointF(q.left() + q.width() * (0.2 + 0.3 * i), q.bottom()),
                QPointF(q.left() + q.width() * (0.2 + 0.3 * i), q.bottom() - h));
        }
        break;
    case 1: // QSL cards: two cards
        p.drawRect(q.adjusted(0, q.height() * 0.25, -q.width() * 0.2, 0));
        p.drawRect(q.adjusted(q.width() * 0.2, 0, 0, -q.height() * 0.25));
        break;
    case 2: // DXCC: globe with meridian and equator
    case 8: // world places
        p.drawEllipse(q);
        p.drawLine(QPointF(q.left(), m.y()), QPointF(q.right(), m.y()));
        p.drawEllipse(QRectF(m.x() - q.width() / 4, q.top(), q.width() / 2, q.height()));
        if (index == 8)
            p.drawEllipse(m, 1.5, 1.5);
        break;
    case 3: { // IOTA: island with a palm
        p.drawArc(q.adjusted(0, q.height() * 0.55, 0, q.height() * 0.3), 0, 180 * 16);
        p.drawLine(m + QPointF(0, q.height() * 0.2), m - QPointF(0, q.height() * 0.3));
        p.drawLine(m - QPointF(0, q.height() * 0.3), m + QPointF(-q.width() * 0.25, -q.height() * 0.1));
        p.drawLine(m - QPointF(0, q.height() * 0.3), m + QPointF(q.width() * 0.25, -q.height() * 0.1));
        break;
    }
    case 4: { // lighthouse
        QPainterPath t;
        t.moveTo(m.x() - q.width() * 0.2, q.bottom());
        t.lineTo(m.x() - q.width() * 0.1, q.top() + q.height() * 0.25);
        t.lineTo(m.x() + q.width() * 0.1, q.top() + q.height() * 0.25);
        t.lineTo(m.x() + q.width() * 0.2, q.bottom());
        t.closeSubpath();
        p.drawPath(t);
        p.drawLine(
            QPointF(m.x() + q.width() * 0.15, q.top() + q.height() * 0.15), QPointF(q.right(), q.top()));
        p.drawLine(
            QPointF(m.x() - q.width() * 0.15, q.top() + q.height() * 0.15), QPointF(q.left(), q.top()));
        break;
    }
    case 5: // call sign: a microphone
        p.drawRoundedRect(QRectF(m.x() - q.width() * 0.15, q.top(), q.width() * 0.3, q.height() * 0.55),
            q.width() * 0.15, q.width() * 0.15);
        p.drawArc(
            QRectF(m.x() - q.width() * 0.28, q.top() + q.height() * 0.2, q.width() * 0.56, q.height() * 0.5),
            180 * 16, 180 * 16);
        p.drawLine(QPointF(m.x(), q.top() + q.height() * 0.7), QPointF(m.x(), q.bottom()));
        break;
    case 6: // prefix: a flag
        p.drawLine(
            QPointF(q.left() + q.width() * 0.2, q.bottom()), QPointF(q.left() + q.width() * 0.2, q.top()));
        p.drawRect(QRectF(q.left() + q.width() * 0.2, q.top(), q.width() * 0.6, q.height() * 0.4));
        break;
    case 7: // locator: a grid
        for (int i = 0; i <= 2; ++i) {
            p.drawLine(QPointF(q.left() + q.width() * i / 2, q.top()),
                QPointF(q.left() + q.width() * i / 2, q.bottom()));
            p.drawLine(QPointF(q.left(), q.top() + q.height() * i / 2),
                QPointF(q.right(), q.top() + q.height() * i / 2));
        }
        break;
    default: { // German places: a pin
        p.drawEllipse(QRectF(m.x() - q.width() * 0.22, q.top(), q.width() * 0.44, q.width() * 0.44));
        p.drawLine(QPointF(m.x(), q.top() + q.width() * 0.44), QPointF(m.x(), q.bottom()));
        break;
    }
    }
    p.restore();
}

} // namespace

const std::array<TMV4ContainerControlLayout::Eintrag, TMV4ContainerControlLayout::Anzahl>&
TMV4ContainerControlLayout::Eintraege()
{
    static const std::array<Eintrag, Anzahl> e { { { "Statistik", "menueStatistik" },
        { "QSL-Karten", "menueqsl" }, { "DXCC", "menueDXCC" }, { "IOTA", "menueiota" },
        { "Lighthouse", "menuelighthouse" }, { "Rufzeichen", "menuecall" }, { "Präfix", "menueprefix" },
        { "Locator", "menuelocator" }, { "Orte (Welt)", "menueortewelt2" },
        { "Orte (DL)", "menueortedl2" } } };
    return e;
}

TMV4ContainerControlLayout::TMV4ContainerControlLayout(Tmv4containerform* owner)
    : MVOwner(owner)
{ }

int TMV4ContainerControlLayout::s(int n) const
{
    return MVOwner->s(n);
}

int TMV4ContainerControlLayout::f(int n) const
{
    if (auto* h = qobject_cast<TpzForm*>(MVOwner->GetSkalForm()))
        return h->Wert2ScreenX(n, true);
    return n;
}

int TMV4ContainerControlLayout::ListenGroesse(
    int h, int olddpi, int newdpi, int aktuell, const std::function<int(int)>& s)
{
    int c = s((h - 110) / 10 - 5);
    if (olddpi > 0)
        c = int(std::nearbyint(double(c) * newdpi / olddpi));
    if (h >= s(980))
        return aktuell == 84 ? aktuell : 84;
    return c;
}

int TMV4ContainerControlLayout::GewuenschteGroesse(int h, const std::function<int(int)>& s)
{
    return h < s(980) ? s((h - 110) / 10 - 5) : 84;
}

int TMV4ContainerControlLayout::ReferenzHoehe() const
{
    if (referenzHoeheFest > 0)
        return referenzHoeheFest;
    QWidget* haupt = MVOwner->parentWidget() ? MVOwner->parentWidget()->window() : nullptr;
    const QScreen* sc = haupt && haupt->screen() ? haupt->screen() : QGuiApplication::primaryScreen();
    int h = sc ? sc->geometry().height() : 768;
    if (auto* f = qobject_cast<TpzForm*>(haupt))
        h = f->Screen2WertX(h);
    if (haupt && haupt->isVisible() && haupt->height() < h)
        h = haupt->height();
    return h;
}

int TMV4ContainerControlLayout::SchriftPixel(
    int h, bool hot, const std::function<int(int)>& s, const std::function<int(int)>& f)
{
    // Point sizes at 96 dpi: 8 pt is 11 pixels of height, 7 pt about 9.
    int px = int(std::lround(f(8) * 96.0 / 72.0));
    if (h < s(70))
        px = f(10);
    if (h <= s(60))
        px = int(std::lround(f(7) * 96.0 / 72.0));
    if (hot)
        px += h >= s(70) ? 2 : 1;
    return px;
}

QPixmap TMV4ContainerControlLayout::MaleBild(const QString& titel, int index, int w, int h,
    bool hervorgehoben, bool hot, const std::function<int(int)>& s, const std::function<int(int)>& f)
{
    QPixmap bild(std::max(1, w), std::max(1, h));
    bild.fill(hervorgehoben || hot ? kGruen : kGrau);
    QPainter p(&bild);
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(std::max(1, SchriftPixel(h, hot, s, f)));
    p.setFont(schrift);
    const QFontMetrics fm(schrift);
    const int t = fm.height();
    const int icon = IconGroesse(h);
    maleIcon(p, index, QRect((w - icon) / 2, (h - icon - t) / 2, icon, icon));
    p.setPen(Qt::white);
    p.drawText(QRect((w - fm.horizontalAdvance(titel)) / 2, h - t - 3, fm.horizontalAdvance(titel), t),
        Qt::AlignLeft | Qt::AlignTop, titel);
    return bild;
}

void TMV4ContainerControlLayout::EinstellungImageListe(bool, int olddpi, int newdpi)
{
    trace(QStringLiteral("TMV4ContainerControlLayout.EinstellungImageListe in"));
    auto sf = [this](int n) { return s(n); };
    const int c = ListenGroesse(ReferenzHoehe(), olddpi, newdpi, MVOwner->ImageListHaupt.hoehe, sf);
    for (TBildListe* l : { &MVOwner->ImageListHaupt, &MVOwner->ImageListHauptHot }) {
        l->breite = c;
        l->hoehe = c;
    }
    trace(QStringLiteral("TMV4ContainerControlLayout.EinstellungImageListe out"));
}

void TMV4ContainerControlLayout::setzeIcons()
{
    const auto& normal = MVOwner->ImageListHaupt.bilder;
    const auto& hot = MVOwner->ImageListHauptHot.bilder;
    for (int i = 0; i < Anzahl; ++i) {
        QToolButton* b = MVOwner->menueKnoepfe[size_t(i)];
        if (!b || size_t(i) >= normal.size())
            continue;
        QIcon icon(normal[size_t(i)]);
        if (size_t(i) < hot.size())
            icon.addPixmap(hot[size_t(i)], QIcon::Active);
        b->setIcon(icon);
        b->setIconSize(normal[size_t(i)].size());
    }
}

void TMV4ContainerControlLayout::ErstelleToolbar(
    QToolBar* Toolbar, TBildListe* imgListe, TBildListe* imgListeHot)
{
    trace(QStringLiteral("TMV4ContainerControlLayout.ErstelleToolbar in"));
    ++m_aufbauten;
    auto sf = [this](int n) { return s(n); };
    auto ff = [this](int n) { return f(n); };
    const int a = s(imgListe->hoehe);
    Toolbar->setEnabled(false);
    imgListe->bilder.clear();
    if (imgListeHot)
        imgListeHot->bilder.clear();
    const auto& e = Eintraege();
    for (int i = 0; i < Anzahl; ++i) {
        const QString titel = QString::fromUtf8(e[size_t(i)].titel);
        imgListe->bilder.push_back(
            MaleBild(titel, i, imgListe->breite, imgListe->hoehe, false, false, sf, ff));
        if (imgListeHot)
            imgListeHot->bilder.push_back(
                MaleBild(titel, i, imgListeHot->breite, imgListeHot->hoehe, false, true, sf, ff));
    }
    setzeIcons();
    Toolbar->setIconSize(QSize(imgListe->breite, imgListe->hoehe));
    Toolbar->setFixedWidth(s(5) + imgListe->breite);
    Toolbar->move(0, s(5));
    // Every button gets its place: the platform's buttons, spacing and bar margins can take a few
    // pixels more than the pictures' rows, and a bar too low hides its last button in an overflow
    // no one can open. The scroller shows what the window is too low for.
    const int hoehe = std::max(Anzahl * (s(8) + a), Toolbar->sizeHint().height());
    Toolbar->setFixedHeight(hoehe);
    if (MVOwner->paneltoolbaruntergrund) {
        MVOwner->paneltoolbaruntergrund->setFixedHeight(s(10) + hoehe);
        MVOwner->paneltoolbaruntergrund->setFixedWidth(s(5) + MVOwner->ImageListHaupt.breite);
    }
    Toolbar->setEnabled(true);
    if (MVOwner->panelschalterlinks) {
        MVOwner->panelschalterlinks->setFixedWidth(s(5) + MVOwner->ImageListHaupt.breite);
        MVOwner->panellinks->setFixedWidth(MVOwner->panelschalterlinks->width());
    }
    trace(QStringLiteral("TMV4ContainerControlLayout.ErstelleToolbar out (imageliste.width:%1)")
              .arg(imgListe->breite));
}

void TMV4ContainerControlLayout::AktualisiereToolbarhaupt(const QString& Titel, bool erzwingen)
{
    const bool gezeigt = MVOwner->hauptfensterGezeigt
        ? MVOwner->hauptfensterGezeigt()
        : (MVOwner->parentWidget() && MVOwner->parentWidget()->isVisible());
    if (!gezeigt)
        return;
    trace(QStringLiteral("TMV4ContainerControlLayout.AktualisiereToolbarHaupt in"));
    if (erzwingen)
        toolbarchanged = true;
    for (QToolButton* b : MVOwner->menueKnoepfe)
        if (b)
            b->setChecked(false);
    if (!Titel.isEmpty()) {
        auto sf = [this](int n) { return s(n); };
        auto ff = [this](int n) { return f(n); };
        auto& normal = MVOwner->ImageListHaupt;
        auto& hot = MVOwner->ImageListHauptHot;
        const auto& e = Eintraege();
        for (int i = 0; i < Anzahl && size_t(i) < normal.bilder.size(); ++i) {
            const QString t = QString::fromUtf8(e[size_t(i)].titel);
            normal.bilder[size_t(i)] = MaleBild(t, i, normal.breite, normal.hoehe, t == Titel, false, sf, ff);
            if (size_t(i) < hot.bilder.size())
                hot.bilder[size_t(i)] = MaleBild(t, i, hot.breite, hot.hoehe, true, true, sf, ff);
        }
        setzeIcons();
        MVOwner->ToolBar1->update();
        m_hervorgehoben = Titel;
        toolbarchanged = true;
    } else {
        if (toolbarchanged) {
            ErstelleToolbar(MVOwner->ToolBar1, &MVOwner->ImageListHaupt, &MVOwner->ImageListHauptHot);
            for (QToolButton* b : MVOwner->menueKnoepfe)
                if (b)
                    b->setEnabled(true);
        }
        toolbarchanged = false;
        m_hervorgehoben.clear();
    }
    trace(QStringLiteral("TMV4ContainerControlLayout.AktualisiereToolbarHaupt out"));
}

void TMV4ContainerControlLayout::CheckChangeToolbarHoehe()
{
    trace(QStringLiteral("TMV4ContainerControlLayout.CheckChangeToolbarHoehe in"));
    const int soll = GewuenschteGroesse(ReferenzHoehe(), [this](int n) { return s(n); });
    if (soll != MVOwner->ImageListHaupt.hoehe) {
        EinstellungImageListe(true, 100, 100);
        AktualisiereToolbarhaupt(QString(), true);
    }
    const int b = MVOwner->ImageListHaupt.breite;
    MVOwner->ToolBar1->setFixedWidth(s(5) + b);
    MVOwner->panelschalterlinks->setFixedWidth(s(5) + b);
    MVOwner->panellinks->setFixedWidth(MVOwner->panelschalterlinks->width());
    MVOwner->paneltoolbaruntergrund->setFixedWidth(MVOwner->panelschalterlinks->width());
    trace(QStringLiteral("TMV4ContainerControlLayout.CheckChangeToolbarHoehe out"));
}
