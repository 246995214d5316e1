// The hooks the map window serves, installed in one place for the window's life: the map
// engine's (frame, clicks on its marks, the QSO marks of a logbook), the container functions',
// the place lists' and the options side panel's. Each goes back to what was installed before
// when the window goes.
#include "app/TEinstellungenProgrammEingRechts.h"
#include "app/Tmv4containerform.h"
#include "app/container/ContainerHooks.h"
#include "app/container/IEinstellungenProgrammEingCtrl.h"
#include "base/BaseHooks.h"
#include "lists/KartenFensterHooks.h"
#include "logbook/TQsoMarkenVorrat.h"
#include "map/IKarteQSOQuelle.h"
#include "map/KarteHooks.h"
#include "map/TKarteQSO.h"
#include "map/TKarteallInterface.h"
#include "ui/TpzPaintPanel.h"

#include <QPointer>
#include <memory>

namespace {

// A logbook's marks as the map walks them, from the program's kept marks: each one handed over in
// the map's form, in one object the walk fills again.
class TQsoMarkenQuelle : public IKarteQSOQuelle
{
public:
    explicit TQsoMarkenQuelle(TdbProject* p)
        : m_projekt(p)
    { }
    void fuerAlle(const std::function<bool(const TKarteQSO&)>& f) override
    {
        TKarteQSO q;
        for (const TQsoMarke& m : QsoMarkenVorrat().fuer(m_projekt)) {
            q.ref = m.nr;
            q.call = m.call;
            q.locator = m.ort;
            q.bestaetigt = m.bestaetigt;
            if (!f(q))
                return;
        }
    }
    uint64_t stand() override
    {
        // Reads the marks again first where the logbook changed.
        TQsoMarkenVorrat& vorrat = QsoMarkenVorrat();
        vorrat.fuer(m_projekt);
        return vorrat.standNummer(&IKarteQSOQuelle::neuerStand);
    }

private:
    TdbProject* m_projekt;
};

} // namespace

struct Tmv4containerform::InstallierteHooks
{
    InstallierteHooks(TKarteHooks k, TContainerHooks c, TKartenFensterHooks l)
        : karte(std::move(k))
        , container(std::move(c))
        , listen(std::move(l))
    { }
    KarteHooks::Scoped karte;
    ContainerHooks::Scoped container;
    KartenFensterHooks::Scoped listen;
};

void Tmv4containerform::HooksFreigeben::operator()(InstallierteHooks* h) const
{
    delete h;
}

TQsoMarkenVorrat& Tmv4containerform::markenVorrat()
{
    return QsoMarkenVorrat();
}

void Tmv4containerform::installiereHooks()
{
    if (m_hooks)
        return;
    QPointer<Tmv4containerform> ich(this);

    TKarteHooks k = KarteHooks::hooks();
    k.preZeichnealle = [ich](TKarteAllBasis* karte) {
        if (ich)
            ich->preZeichnealle(karte);
    };
    k.postZeichnealle = [ich](TKarteAllBasis* karte) {
        if (ich)
            ich->postZeichnealle(karte);
    };
    k.istKartenfenster = [ich](const QWidget* w) {
        return ich && w
            && (w == ich.data() || (ich->pform && (w == ich->pform || ich->pform->isAncestorOf(w))));
    };
    k.dxccKlick = [ich](QWidget* marker, int adif, QPoint p, Qt::MouseButton b) {
        if (ich)
            ich->DXCCOnMouseDown(marker, adif, p, b);
    };
    k.prefixKlick = [ich](int tag, Qt::MouseButton) {
        if (ich)
            ich->PrefixOnMouseDown(tag);
    };
    k.fotoKlick = [ich](int tag, Qt::MouseButton) {
        if (ich)
            ich->FotoonMouseDown(tag);
    };
    k.qsoQuelle = [](TdbProject* p) -> std::unique_ptr<IKarteQSOQuelle> {
        return std::make_unique<TQsoMarkenQuelle>(p);
    };

    // The container functions ask the same questions and show the mouse mode on this window.
    TContainerHooks c = ContainerHooks::hooks();
    c.istKartenfenster = k.istKartenfenster;
    c.zoomKnoepfe = [ich](QWidget*, uint8_t modus) {
        if (ich)
            ich->zoomKnoepfe(modus);
    };
    c.GetLandinfoXYEnd = [ich](int breite, int hoehe, bool landgrenzen, int abstand) {
        int x = 0, y = 0;
        if (ich)
            ich->GetLandinfoXYEnd(breite, hoehe, x, y, landgrenzen, abstand);
        return QPoint(x, y);
    };

    // The place lists ask for the map's size, positions and zoom and redraw after a change.
    TKartenFensterHooks l = KartenFensterHooks::hooks();
    l.KarteImageWidthHeight = [ich](int& breite, int& hoehe) {
        if (!ich || !ich->Karte_)
            return false;
        ich->Karte_->GetKarteImageWidthHeight(breite, hoehe);
        return true;
    };
    l.xiyi2longlat = [ich](int xi, int yi, double& lon, double& lat) {
        return ich && ich->Karte_ && ich->Karte_->xiyi2longlat(xi, yi, lon, lat);
    };
    l.AktZoom = [ich] { return ich && ich->Karte_ ? double(ich->Karte_->GetZoomfaktor()) : 0.0; };
    l.zeichneallewj = [ich] {
        if (ich)
            ich->zeichneallewj();
    };

    // The settings side panel loads and stores through the program options controller.
    c.optionenCtrl = [ich](QWidget* owner) -> std::unique_ptr<IEinstellungenProgrammEingCtrl> {
        return std::make_unique<TEinstellungenProgrammEingRechts>(owner, ich.data());
    };

    m_hooks.reset(new InstallierteHooks(std::move(k), std::move(c), std::move(l)));
}

void Tmv4containerform::entferneHooks()
{
    m_hooks.reset();
    // The marks of this window's logbook go with it.
    markenVorrat().vergiss();
}
