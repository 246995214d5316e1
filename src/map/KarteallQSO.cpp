// The QSO marks: a circle per partner in the worked or confirmed colour, painted a second time
// into the hidden hit-test picture, whose values point into the list of drawn QSOs.
#include "base/ToSetups.h"
#include "map/KarteHooks.h"
#include "map/KartePixel.h"
#include "map/TKarteAllBasis.h"
#include "map/TKartePinsel.h"
#include "map/TKarteProjektion.h"
#include "platform/DelphiMath.h"
#include "radio/TLocatorTafel.h"
#include "radio/ToLocator.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// The same shared text (a logbook drawn again): found without reading it.
bool selbeDaten(const QString& a, const QString& b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

// Equal texts, as QString's == finds them, without its general comparison: a million marks
// ask this twice each per frame, mostly of a few characters.
bool gleicherText(const QString& a, const QString& b)
{
    return a.size() == b.size()
        && (a.constData() == b.constData()
            || std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(QChar)) == 0);
}

// Copies a QSO into an entry of the last frame, only what differs: an entry left as it was
// is not written back to memory.
void uebernimm(TKarteQSO& ziel, const TKarteQSO& q)
{
    if (ziel.ref != q.ref)
        ziel.ref = q.ref;
    if (!selbeDaten(ziel.call, q.call))
        ziel.call = q.call;
    if (!selbeDaten(ziel.locator, q.locator))
        ziel.locator = q.locator;
    if (ziel.bestaetigt != q.bestaetigt)
        ziel.bestaetigt = q.bestaetigt;
}

} // namespace

void TKarteAllBasis::zeichneQSO(bool /*druck*/)
{
    std::unique_ptr<IKarteQSOQuelle> projektQuelle;
    IKarteQSOQuelle* quelle = qsoQuelle;
    // The statistics run's marks need no project.
    if (!quelle && !dbProjectZeichneQSOs && !tsqso)
        return;
    if (!pinsel)
        return;
    int w, h;
    GetKarteImageWidthHeight(w, h);
    TKartePinsel& p = *pinsel;
    p.PenWidth(2);
    p.BrushColor(0xFFFFFE);
    p.PenStyle(Qt::SolidLine);
    p.BrushClear(false);

    const TColor farbeGearbeitet = ToSetups.FarbeStatEmpfang_gc();
    const TColor farbeBestaetigt = ToSetups.FarbeStatBestaetigt_gc();
    const bool voll = aKarten.StatKreiseVoll();
    const int groesse = aKarten.StatKreiseGroesse();
    // One mark size for the whole frame.
    int r = 5;
    if (groesse == 1)
        r = int(DelphiMath::Round(5 * 1.6));
    else if (groesse == 2)
        r = int(DelphiMath::Round(5 * 2.5));
    else if (groesse == 3)
        r = 25;
    if (w < 300 && h < 300)
        r = 3;
    r = SkalEinfach(r, false);
    // The list of the last frame is filled again in place: a QSO whose texts it holds already
    // (the same logbook drawn again) costs no string copy.
    size_t anzahl = 0;
    // The places are written over the last frame's where they differ: when none does, the
    // marks layer of the last frame still fits.
    size_t orte = 0;
    bool orteGleich = true;
    // The last mark drawn: its entry in the list, or (past the hit-test range) a copy.
    size_t letzteNr = 0;
    bool letzteDa = false, letzteKopiert = false;
    TKarteQSO letzteKopie;

    auto zeichne = [&](const TKarteQSO& q) {
        if (AbbruchZeichnen)
            return false;
        // A run of QSOs with one call at one locator gives one circle, drawn again when a
        // confirmed QSO follows worked ones. The last mark had a usable locator, so the check
        // comes before the locator is looked at.
        if (letzteDa) {
            const TKarteQSO& l = letzteKopiert ? letzteKopie : testqsoliste[letzteNr];
            if (gleicherText(q.call, l.call) && gleicherText(q.locator, l.locator)
                && !(q.bestaetigt && !l.bestaetigt))
                return true;
        }
        if (q.locator.isEmpty())
            return true;
        double lon, lat;
        if (!locatorGrad(q.locator, lon, lat))
            return true;
        // The hit-test values are positions in the list; past the 31-bit range a mark is drawn
        // but not hit.
        const bool treffbar = anzahl < size_t(std::numeric_limits<int32_t>::max() - 1);
        int32_t wert = 0;
        if (treffbar) {
            if (anzahl < testqsoliste.size())
                uebernimm(testqsoliste[anzahl], q);
            else
                testqsoliste.push_back(q);
            letzteNr = anzahl++;
            letzteKopiert = false;
            wert = int32_t(anzahl);
        } else {
            letzteKopie = q;
            letzteKopiert = true;
        }
        letzteDa = true;
        const MarkenOrt o { float(lon), float(lat), q.bestaetigt, wert };
        if (orte < m_markenOrte.size()) {
            if (!(m_markenOrte[orte] == o)) {
                m_markenOrte[orte] = o;
                orteGleich = false;
            }
        } else {
            m_markenOrte.push_back(o);
            orteGleich = false;
        }
        ++orte;
        return true;
    };

    if (tsqso) {
        m_qsoStand = 0;
        for (const TKarteQSO& q : *tsqso)
            if (!zeichne(q))
                break;
    } else {
        if (!quelle && KarteHooks::hooks().qsoQuelle) {
            projektQuelle = KarteHooks::hooks().qsoQuelle(dbProjectZeichneQSOs);
            quelle = projektQuelle.get();
        }
        const uint64_t stand = quelle ? quelle->stand() : 0;
        if (stand != 0 && stand == m_qsoStand) {
            // The same QSOs as the last complete walk: its list and places stand as they are.
            anzahl = testqsoliste.size();
            orte = m_markenOrte.size();
        } else {
            m_qsoStand = 0;
            if (quelle)
                quelle->fuerAlle(zeichne);
            if (!AbbruchZeichnen)
                m_qsoStand = stand;
        }
    }
    // What is left of the last frame's list is no mark of this one.
    testqsoliste.resize(anzahl);
    if (orte != m_markenOrte.size()) {
        m_markenOrte.resize(orte);
        orteGleich = false;
    }
    if (AbbruchZeichnen)
        orteGleich = false;
    const bool hatTreffer = m_testqsobmp && m_testqsobmp->breite() == allbitmapa.width()
        && m_testqsobmp->hoehe() == allbitmapa.height();
    if (m_markenOrte.empty()) {
        // No mark: an empty hit test, and no layer to keep.
        if (hatTreffer)
            m_testqsobmp->leere();
        else
            m_testqsobmp.emplace(allbitmapa.width(), allbitmapa.height());
        m_markenGueltig = false;
        m_markenEbeneGueltig = false;
        return;
    }

    if (voll)
        p.PenWidth(1);
    if (groesse == 2 || groesse == 3)
        p.PenWidth(2);
    MarkenStil stil;
    stil.ansicht = a;
    stil.breite = allbitmapa.width();
    stil.hoehe = allbitmapa.height();
    stil.radius = r;
    stil.stift = p.penWidth();
    stil.voll = voll;
    stil.gearbeitet = farbeGearbeitet;
    stil.bestaetigt = farbeBestaetigt;
    const bool wieZuletzt = orteGleich && m_markenGueltig && hatTreffer && stil == m_markenStil;
    if (wieZuletzt && m_markenEbeneGueltig) {
        p.Ueberlege(m_markenEbene, m_markenVon, m_markenBis);
    } else if (wieZuletzt) {
        // The second frame with these marks: from now on they are kept on a layer, drawn from
        // the last frame's pixel positions; its hit test stands.
        if (m_markenEbene.size() != allbitmapa.size())
            m_markenEbene = QImage(allbitmapa.size(), QImage::Format_ARGB32_Premultiplied);
        m_markenEbene.fill(0u);
        int oben = std::numeric_limits<int>::max(), unten = std::numeric_limits<int>::min();
        for (const TEllipsenMarke& m : m_marken) {
            oben = std::min(oben, m.y1);
            unten = std::max(unten, m.y1);
        }
        m_markenVon = oben;
        m_markenBis = unten + 2 * r;
        {
            TKartePinsel schicht(m_markenEbene);
            schicht.PenStyle(Qt::SolidLine);
            schicht.PenWidth(p.penWidth());
            schicht.BrushClear(false);
            schicht.Ellipsen(m_marken, 2 * r, 2 * r, nullptr);
        }
        m_markenEbeneGueltig = !AbbruchZeichnen;
        p.Ueberlege(m_markenEbene, m_markenVon, m_markenBis);
    } else {
        m_markenGueltig = false;
        m_markenEbeneGueltig = false;
        if (!hatTreffer)
            m_testqsobmp.emplace(allbitmapa.width(), allbitmapa.height());
        // Pixel positions side by side (the projections keep no state), then all circles at once.
        const int n = int(m_markenOrte.size());
        m_marken.resize(m_markenOrte.size());
        const TKarteProjektion& projektion = KarteProjektion(a);
        const bool schnell = KartePixel::schnellGenau();
        TKartePinsel::inBaendern(n, 8192, [&](int von, int bis) {
            for (int i = von; i < bis; ++i) {
                const MarkenOrt& o = m_markenOrte[size_t(i)];
                // As longlat2xiyi rounds them.
                double xd, yd;
                projektion.vorwaerts(a, o.lon, o.lat, xd, yd);
                const int x = schnell ? KartePixel::runde(xd) : int(DelphiMath::Round(xd));
                const int y = schnell ? KartePixel::runde(yd) : int(DelphiMath::Round(yd));
                const TColor farbe = o.bestaetigt ? farbeBestaetigt : farbeGearbeitet;
                TEllipsenMarke& m = m_marken[size_t(i)];
                m.x1 = x - r;
                m.y1 = y - r;
                m.rand = voll ? TColor(TColors::clWhite) : farbe;
                m.innen = voll ? farbe : TColor(0xFFFFFE);
                m.wert = o.wert;
            }
        });
        // The hit-test picture of the last frame is emptied where the circles are drawn: a
        // fresh one is megabytes of new pages each frame.
        p.Ellipsen(m_marken, 2 * r, 2 * r, &*m_testqsobmp, hatTreffer);
        m_markenStil = stil;
        m_markenGueltig = !AbbruchZeichnen;
    }
    // Pen and brush as the last circle left them.
    const TColor letzteFarbe = m_markenOrte.back().bestaetigt ? farbeBestaetigt : farbeGearbeitet;
    if (voll) {
        p.BrushColor(letzteFarbe);
        p.PenColor(TColors::clWhite);
    } else {
        p.PenColor(letzteFarbe);
    }
}

bool TKarteAllBasis::locatorGrad(const QString& locator, double& lon, double& lat)
{
    if (TLocatorTafel::instanz().grad(locator, lon, lat))
        return true;
    // Other forms (short, with a slashed zero, not a locator at all) are worked out once each.
    auto gefunden = m_locatorGrad.constFind(locator);
    if (gefunden == m_locatorGrad.cend()) {
        if (m_locatorGrad.size() >= MaxLocatorGrad)
            m_locatorGrad.clear();
        LocatorGrad g;
        g.gueltig = ToLocator.Loc2Grad(locator, g.lon, g.lat);
        gefunden = m_locatorGrad.insert(locator, g);
    }
    lon = gefunden->lon;
    lat = gefunden->lat;
    return gefunden->gueltig;
}

const TKarteQSO* TKarteAllBasis::GetTestQSOEintrag(int x, int y) const
{
    if (!m_testqsobmp)
        return nullptr;
    const int64_t v = m_testqsobmp->wert(x, y);
    if (v <= 0 || v > int64_t(testqsoliste.size()))
        return nullptr;
    return &testqsoliste[size_t(v - 1)];
}

int64_t TKarteAllBasis::GetTestQSO(int x, int y) const
{
    const TKarteQSO* q = GetTestQSOEintrag(x, y);
    return q ? q->ref : -1;
}
