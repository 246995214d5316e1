/*
 * Paints a rounded text bubble and shows it on a label over the map, either at once or growing.
 * zeige turns the title and the two lists into five text lines, breaks them to the room the map
 * leaves, measures them and paints one picture per step. Measuring and painting take their fonts
 * and line positions from the same helpers, so a change there moves both together. The label is
 * kept for later bubbles, and a timer that is its child drives the growth.
 */
#include "app/container/TTestBlase.h"

#include "app/container/ContainerHooks.h"
#include "base/GlobaleHelfer.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The drawn bubble: 10 pixels of room left and right of the widest line and below the last one;
// the title's top at 10, the first list line's at 30 and each next one a line's height lower.
constexpr int kRand = 10;
constexpr int kErsteZeile = 15;

int zeilenAbstand()
{
    return std::max(15, QFontMetrics(TTestBlase::Schrift(false)).lineSpacing());
}

// The title starts at 10; with a spacing of 15 the next line starts at 15 + 15 = 30 and the one
// after it at 45.
int zeileOben(int i)
{
    return i == 0 ? 10 : kErsteZeile + zeilenAbstand() * i;
}

QString zeile(const QStringList& l)
{
    // Two spaces stand between the items because Umbruch splits at exactly that: "80m" and "40m"
    // become "80m  40m". An empty list gives an empty string.
    QString r;
    for (const QString& s : l)
        r += QStringLiteral("  ") + s;
    return r.trimmed();
}

} // namespace

QFont TTestBlase::Schrift(bool fett)
{
    QFont f;
    f.setPointSize(8);
    f.setBold(fett);
    return f;
}

QStringList TTestBlase::Umbruch(const QStringList& zeilen, int textBreite)
{
    QStringList r;
    for (int i = 0; i < zeilen.size(); ++i) {
        const QFontMetrics fm(Schrift(i == 0));
        // The title is one name: it stays one line and is only shortened when no map could hold it.
        if (i == 0) {
            r << (textBreite > 0 ? fm.elidedText(zeilen[i], Qt::ElideRight, textBreite) : zeilen[i]);
            continue;
        }
        // A list line breaks between its items, never inside one: an item wider than the room
        // stands alone on its line.
        QString z;
        // An empty list line splits into one empty item, so it still takes up one drawn line.
        for (const QString& teil : zeilen[i].split(QStringLiteral("  "))) {
            const QString laenger = z.isEmpty() ? teil : z + QStringLiteral("  ") + teil;
            // With room for 100 pixels, a line of 80 that would grow to 110 is finished and the
            // item opens the next one.
            if (textBreite > 0 && !z.isEmpty() && fm.horizontalAdvance(laenger) > textBreite) {
                r << z;
                z = teil;
            } else {
                z = laenger;
            }
        }
        r << z;
    }
    return r;
}

QSize TTestBlase::Groesse(const QStringList& gezeichnet, QSize mindest)
{
    int breite = 0;
    for (int i = 0; i < gezeichnet.size(); ++i)
        breite = std::max(breite, QFontMetrics(Schrift(i == 0)).horizontalAdvance(gezeichnet[i]));
    const int unten = gezeichnet.isEmpty()
        ? 0
        : zeileOben(int(gezeichnet.size()) - 1) + QFontMetrics(Schrift(false)).height();
    // A widest line of 150 pixels needs 150 + 2 * 10 = 170, unless mindest is wider.
    return { std::max(mindest.width(), breite + 2 * kRand), std::max(mindest.height(), unten + kRand) };
}

QImage TTestBlase::Bild(int breite, int hoehe, const QStringList& gezeichnet, TColor randfarbe, bool mitText)
{
    // At least one pixel each way, since a painter cannot work on an empty image.
    QImage bild(std::max(1, breite), std::max(1, hoehe), QImage::Format_ARGB32_Premultiplied);
    // See-through around the box: any outline colour stays visible.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setPen(TColors::toQColor(randfarbe));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0.5, 0.5, bild.width() - 1, bild.height() - 1), 10, 10);
    if (mitText) {
        p.setPen(Qt::black);
        for (int i = 0; i < gezeichnet.size(); ++i) {
            const QFont f = Schrift(i == 0);
            p.setFont(f);
            const QFontMetrics fm(f);
            // drawText expects the baseline, hence the ascent added to the line's top.
            p.drawText((bild.width() - fm.horizontalAdvance(gezeichnet[i])) / 2, zeileOben(i) + fm.ascent(),
                gezeichnet[i]);
        }
    }
    return bild;
}

QStringList TTestBlase::Text(const QString& titel, const QStringList& baender, const QStringList& modi)
{
    return { titel, Uebersetze(QStringLiteral("Bänder")) + u':', zeile(baender),
        Uebersetze(QStringLiteral("Modi")) + u':', zeile(modi) };
}

int TTestBlase::TextBreite(int kartenBreite, int mindestBreite)
{
    // A map of 400 with a least width of 200 leaves 380 for the box and 360 for its text; Groesse
    // adds the 20 back.
    return std::max(mindestBreite, kartenBreite - 2 * kRand) - 2 * kRand;
}

QSize TTestBlase::SchrittGroesse(QSize voll, int i, int n)
{
    if (n <= 1)
        return voll;
    // Step 3 of 10 towards 200 x 100 is 60 x 30; the last step gives the full size exactly.
    return { int(std::lround(voll.width() * i / double(n))),
        int(std::lround(voll.height() * i / double(n))) };
}

void TTestBlase::zeige(int x, int y, const QString& titel, const QStringList& baender,
    const QStringList& modi, bool anim, TKarteallInterface* karte, QSize mindest, TColor randfarbe)
{
    if (!karte)
        return;
    QWidget* owner = karte->GetOwner();
    TpzInteraktivImage* kartenbild = karte->_GetKarteImage();
    if (!owner)
        return;
    if (m_timer)
        m_timer->deleteLater();
    if (!titestqso) {
        titestqso = new QLabel(owner);
        titestqso->setObjectName(QStringLiteral("titestqso"));
        titestqso->setAttribute(Qt::WA_TranslucentBackground);
    }
    // A label used before still has its last size, so it shrinks before it is shown again.
    titestqso->resize(1, 1);
    titestqso->show();
    titestqso->raise();
    schritte = 0;
    zeilen = Text(titel, baender, modi);
    // The fixed size is the least: the bubble grows to hold every band and mode, as wide as the
    // map allows and in more lines beyond that, so the answer it gives is never cut.
    const int kartenBreite = kartenbild && kartenbild->width() > 1 ? kartenbild->width() : owner->width();
    gezeichnet = Umbruch(zeilen, TextBreite(kartenBreite, mindest.width()));
    const QSize voll = Groesse(gezeichnet, mindest);
    // Map pixels count from the picture, the label's geometry from the owner; the offset is known
    // only when the picture is the owner's direct child.
    const QPoint bildPos = kartenbild && kartenbild->parentWidget() == owner ? kartenbild->pos() : QPoint();
    // The step keeps its own copy of the lines, so it does not depend on the member. The map is
    // touched only while its picture exists.
    const auto schritt = [this, x, y, bildZeilen = gezeichnet, randfarbe, voll, bildPos,
                             bildKontrolle = QPointer<QWidget>(kartenbild), karte](int i, int von) {
        if (!titestqso || !bildKontrolle)
            return;
        ++schritte;
        double lon = 0, lat = 0;
        if (karte->xiyi2longlat(x, y, lon, lat)) {
            karte->d_zeigePositionLongitude = lon;
            karte->d_zeigePositionLatitude = -lat;
        }
        // The corner comes from the full size, so it stays put while the box grows: pixel (100,
        // 200) and a box of 120 x 80 give (110, 110). A set hook replaces it.
        QPoint ecke(x + 10, y - voll.height() - 10);
        if (ContainerHooks::hooks().GetLandinfoXYEnd)
            ecke = ContainerHooks::hooks().GetLandinfoXYEnd(voll.width(), voll.height(), false, 10);
        const QSize s = SchrittGroesse(voll, i, von);
        const QImage bild = Bild(s.width(), s.height(), bildZeilen, randfarbe, i == von);
        titestqso->setPixmap(QPixmap::fromImage(bild));
        titestqso->setGeometry(QRect(bildPos + ecke, bild.size()));
        titestqso->repaint();
    };
    if (!anim) {
        schritt(1, 1);
        return;
    }
    // The first step is drawn at once; nine ticks follow for steps 2 to 10, and only the tenth
    // carries the text.
    schritt(1, 10);
    auto* t = new QTimer(titestqso);
    m_timer = t;
    t->setInterval(10);
    auto i = std::make_shared<int>(1);
    QObject::connect(t, &QTimer::timeout, t, [t, i, schritt] {
        ++*i;
        schritt(*i, 10);
        if (*i >= 10) {
            t->stop();
            t->deleteLater();
        }
    });
    t->start();
}

// The timer stops first, so that no further step works on the hidden label; the label itself stays
// for the next bubble.
void TTestBlase::verstecke()
{
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
    }
    if (titestqso)
        titestqso->hide();
}

bool TTestBlase::sichtbar() const
{
    // isHidden asks for the label's own state, so a bubble counts even while the owner's window is
    // not on screen.
    return titestqso && !titestqso->isHidden();
}
