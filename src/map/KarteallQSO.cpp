// The QSO marks: a circle per partner in the worked or confirmed colour, painted a second time
// into the hidden hit-test picture, whose values point into the list of drawn QSOs.
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "map/KarteHooks.h"
#include "map/TKarteAllBasis.h"
#include "map/TKartePinsel.h"
#include "platform/DelphiMath.h"
#include "radio/ToLocator.h"

#include <limits>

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
    // The hit-test picture of the last frame is emptied when it has the size: a fresh one is
    // megabytes of new pages each frame.
    if (m_testqsobmp && m_testqsobmp->breite() == allbitmapa.width() && m_testqsobmp->hoehe() == allbitmapa.height())
        m_testqsobmp->leere();
    else
        m_testqsobmp.emplace(allbitmapa.width(), allbitmapa.height());
    testqsoliste.clear();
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
    QString letzterCall, letzterLoc;
    bool letzteBestaetigt = false;

    auto zeichne = [&](const TKarteQSO& q) {
        if (AbbruchZeichnen)
            return false;
        if (q.locator.isEmpty())
            return true;
        // Locators repeat from frame to frame and within a log; each is worked out once.
        auto gefunden = m_locatorGrad.constFind(q.locator);
        if (gefunden == m_locatorGrad.cend()) {
            if (m_locatorGrad.size() >= MaxLocatorGrad)
                m_locatorGrad.clear();
            LocatorGrad g;
            g.gueltig = ToLocator.Loc2Grad(q.locator, g.lon, g.lat);
            gefunden = m_locatorGrad.insert(q.locator, g);
        }
        if (!gefunden->gueltig)
            return true;
        const double lon = gefunden->lon, lat = gefunden->lat;
        // A run of QSOs with one call at one locator gives one circle, drawn again when a
        // confirmed QSO follows worked ones.
        if (q.call == letzterCall && q.locator == letzterLoc && !(q.bestaetigt && !letzteBestaetigt))
            return true;
        // The hit-test values are positions in the list; past the 31-bit range a mark is drawn
        // but not hit.
        const bool treffbar = testqsoliste.size() < size_t(std::numeric_limits<int32_t>::max() - 1);
        int x, y;
        longlat2xiyi(float(lon), float(lat), x, y);
        p.PenColor(q.bestaetigt ? farbeBestaetigt : farbeGearbeitet);
        if (voll) {
            p.PenWidth(1);
            p.BrushColor(q.bestaetigt ? farbeBestaetigt : farbeGearbeitet);
            p.PenColor(TColors::clWhite);
        }
        if (groesse == 2 || groesse == 3)
            p.PenWidth(2);
        p.Ellipse(x - r, y - r, x + r, y + r);
        if (treffbar) {
            testqsoliste.push_back(q);
            TKartePinsel::Ellipse(*m_testqsobmp, x - r, y - r, x + r, y + r, int32_t(testqsoliste.size()));
        }
        letzterCall = q.call;
        letzterLoc = q.locator;
        letzteBestaetigt = q.bestaetigt;
        return true;
    };

    if (tsqso) {
        for (const QString& zeile : *tsqso) {
            TKarteQSO q;
            bool ok = false;
            q.ref = ToStrings.FindeWertCSV(1, zeile, true).toLongLong(&ok);
            if (!ok)
                q.ref = 0;
            q.call = ToStrings.FindeWertCSV(2, zeile, true);
            q.locator = ToStrings.FindeWertCSV(3, zeile, true);
            q.bestaetigt = ToStrings.FindeWertCSV(4, zeile, true) == QLatin1String("J");
            if (!zeichne(q))
                break;
        }
        return;
    }
    if (!quelle && KarteHooks::hooks().qsoQuelle) {
        projektQuelle = KarteHooks::hooks().qsoQuelle(dbProjectZeichneQSOs);
        quelle = projektQuelle.get();
    }
    if (quelle)
        quelle->fuerAlle(zeichne);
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
