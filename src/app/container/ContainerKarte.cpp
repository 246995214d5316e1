// Map moves, mouse mode and positioning the map on a locator.
#include "app/container/ContainerHooks.h"
#include "app/container/TMV4ContainerFkt.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"

#include <QPixmap>
#include <optional>

TMV4ContainerFkt MV4ContainerFkt;

static void initContainerRessourcen()
{
    // The cursors live in this static library's resources, which are not registered by
    // themselves.
    Q_INIT_RESOURCE(container);
}

void TMV4ContainerFkt::resetKartePos(TKarteallInterface* Karte)
{
    if (!Karte)
        return;
    Karte->ResetPosition();
    Karte->KartePrefix = TPrefix {};
}

void TMV4ContainerFkt::MoveLeft(TKarteallInterface* Karte, bool start)
{
    if (!Karte)
        return;
    if (Karte->ansicht().rechteckig())
        Karte->MoveLeft(start);
    else
        Karte->DrehRight(start);
}

void TMV4ContainerFkt::MoveRight(TKarteallInterface* Karte, bool start)
{
    if (!Karte)
        return;
    if (Karte->ansicht().rechteckig())
        Karte->MoveRight(start);
    else
        Karte->DrehLeft(start);
}

void TMV4ContainerFkt::MoveTop(TKarteallInterface* Karte, bool start)
{
    if (!Karte)
        return;
    if (Karte->ansicht().rechteckig())
        Karte->MoveTop(start);
    else if (Karte->ansicht().azimutal())
        Karte->DrehTop(start);
}

void TMV4ContainerFkt::MoveBottom(TKarteallInterface* Karte, bool start)
{
    if (!Karte)
        return;
    if (Karte->ansicht().rechteckig())
        Karte->MoveBottom(start);
    else if (Karte->ansicht().azimutal())
        Karte->DrehBottom(start);
}

std::optional<QCursor> TMV4ContainerFkt::ZoomCursor(uint8_t modus)
{
    static const bool registriert = [] {
        initContainerRessourcen();
        return true;
    }();
    Q_UNUSED(registriert);
    switch (modus) {
    case 0:
        return QCursor(QPixmap(QStringLiteral(":/container/cursor17.png")), 10, 10);
    case 1:
        return QCursor(QPixmap(QStringLiteral(":/container/cursor16.png")), 9, 9);
    case 2:
        return QCursor(QPixmap(QStringLiteral(":/container/cursor18.png")), 10, 10);
    case 3:
        return QCursor(Qt::ArrowCursor);
    default:
        return std::nullopt;
    }
}

void TMV4ContainerFkt::SetZoomLinse(TKarteallInterface* Karte, uint8_t i)
{
    if (!Karte)
        return;
    Karte->b_zoomlinse = i;
    const TContainerHooks& h = ContainerHooks::hooks();
    if (Karte->OwnerForm_alt && h.istKartenfenster && h.istKartenfenster(Karte->OwnerForm_alt)
        && h.zoomKnoepfe)
        h.zoomKnoepfe(Karte->OwnerForm_alt, i);
    if (auto* bild = Karte->_GetKarteImage()) {
        if (auto c = ZoomCursor(i))
            bild->setCursor(*c);
    }
}

namespace {

// Whether the subsquares L5/L6 of a border square belong on the Germany map; none for a square
// that is not a border square. vonWelt picks the world map's column, which differs for JO70
// and has no German part for JN77 to JN79.
std::optional<bool> deutschesUnterfeld(const QString& q, QChar l5, QChar l6, bool vonWelt)
{
    const auto vor = [](QChar a, char b) { return a.unicode() < uint8_t(b); };
    const auto nach = [](QChar a, char b) { return a.unicode() > uint8_t(b); };
    if (q == u"JO74")
        return vor(l5, 'C') && vor(l6, 'C');
    if (q == u"JO73")
        return vor(l5, 'E');
    if (q == u"JO72")
        return vor(l5, 'I');
    if (q == u"JO71")
        return vor(l5, 'J') || vor(l6, 'N');
    if (q == u"JO70")
        return vonWelt ? nach(l6, 'T') : vor(l6, 'T');
    if (q == u"JO60")
        return vor(l5, 'G') || nach(l6, 'J');
    if (q == u"JN69")
        return vor(l5, 'J') || vor(l6, 'I');
    if (q == u"JN68")
        return vor(l5, 'N') || nach(l6, 'G');
    if (q == u"JN67")
        return vor(l5, 'N') && nach(l6, 'N');
    if (q == u"JN57")
        return vor(l5, 'F') || nach(l6, 'I');
    if (q == u"JN47")
        return nach(l6, 'M');
    if (q == u"JN37")
        return nach(l5, 'R') && nach(l6, 'M');
    if (q == u"JN38")
        return nach(l5, 'S') && vor(l6, 'S');
    if (q == u"JN39")
        return nach(l5, 'H') || nach(l6, 'H');
    if (q == u"JO30")
        return nach(l5, 'A') || nach(l6, 'Q');
    if (q == u"JO32")
        return nach(l5, 'I');
    if (q == u"JO33")
        return nach(l5, 'G') && vor(l6, 'U');
    if (q == u"JO34")
        return nach(l5, 'V') && vor(l6, 'G');
    if (vonWelt && (q == u"JN77" || q == u"JN78" || q == u"JN79"))
        return false;
    return std::nullopt;
}

} // namespace

bool TMV4ContainerFkt::LocAufWeltkarte(bool vonDL, double lon, double lat, const QString& t)
{
    const QString quadrat = t.left(4);
    const QChar l5 = t.size() >= 5 ? t.at(4) : QChar(u'M');
    const QChar l6 = t.size() >= 6 ? t.at(5) : QChar(u'M');
    if (vonDL) {
        // The box's edges belong to the Germany map when it is shown.
        if (lon < 6 || lon > 14.5 || lat > 54.57 || lat < 47.22 || t.size() < 4)
            return !deutschesUnterfeld(quadrat, l5, l6, false).value_or(false);
        return false;
    }
    if (lon > 6 && lon < 14.5 && lat < 54.57 && lat > 47.22 && t.size() > 3) {
        const auto d = deutschesUnterfeld(quadrat, l5, l6, true);
        return d && !*d;
    }
    return true;
}

void TMV4ContainerFkt::InitKarte_fuer_Loc(TKarteallInterface* Karte, const QString& s, bool& welt)
{
    welt = true;
    if (!Karte)
        return;
    Karte->eZeichenmodus = eKarteZeichneModusNormal;
    const QString t = s.trimmed().toUpper();
    Karte->_s6_zeigelocators = t;
    webloc = t;
    Karte->setLocZoomOffset(0);
    const bool dl = Karte->czeichneDL();
    welt = LocAufWeltkarte(dl, Karte->d_zeigePositionLongitude, Karte->d_zeigePositionLatitude, t);
    // Zoom and offsets for the map that is to show the locator; the switch itself stays.
    if (welt == dl) {
        Karte->setCzeichneDL(!dl);
        Karte->setLocZoomOffset(0);
        Karte->setCzeichneDL(dl);
    }
    Karte->zeigeposition = false;
}
