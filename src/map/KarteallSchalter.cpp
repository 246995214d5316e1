// The map window's layer check boxes and move and zoom buttons, kept in line with the view.
#include "map/KarteHooks.h"
#include "map/TKarteAllBasis.h"
#include "map/TpzInteraktivImage.h"
#include "platform/DelphiMath.h"

#include <QAbstractButton>

namespace {

// Ignores a missing button, so callers can pass null for one their window does not have.
void setzeAktiv(QAbstractButton* b, bool an)
{
    // Written only when it changes, so no needless repaint or signal.
    if (b && b->isEnabled() != an)
        b->setEnabled(an);
}

// Compares first for the same reason: in Qt a change of the check mark sends a signal that can
// start further work.
void setzeHaken(QAbstractButton* b, bool an)
{
    if (b && b->isChecked() != an)
        b->setChecked(an);
}

} // namespace

// Works in layers, and later steps override earlier ones: first the places box by zoom, then the
// defaults, then the limits of the projection, and last the locator statistics. The order of these
// blocks therefore decides the final state.
void TKarteAllBasis::checkbuttons_mv4(QAbstractButton* btnPhysis, QAbstractButton* btnDL,
    QAbstractButton* btnGradnetz, QAbstractButton* btnOrte, QAbstractButton*, QAbstractButton* btnLocator,
    QAbstractButton* btncq, QAbstractButton* btnitu, QAbstractButton*, QAbstractButton*, QAbstractButton*,
    bool, bool, enumProjektionsArt darstellungsart, QAbstractButton* btnMoveLeft,
    QAbstractButton* btnMoveRight, QAbstractButton* btnMoveTop, QAbstractButton* btnMoveBottom)
{
    // The check boxes' click handlers may redraw: changes are made with drawing held back.
    auto still = [this](auto&& f) {
        // Cleared at the end whatever it was before, so these calls must not be nested: an inner
        // one would allow drawing again too early.
        stopzeichnen = true;
        f();
        stopzeichnen = false;
    };
    if (!czeichneLocStat) {
        // On the Germany map, or from zoom 0.5 upwards, the places layer is switched on.
        if ((btnDL && btnDL->isChecked()) || a.d_zoomfaktor >= 0.5)
            still([&] {
                setzeHaken(btnOrte, true);
                setzeAktiv(btnOrte, false);
            });
        else
            setzeAktiv(btnOrte, true);
    }
    setzeAktiv(btnLocator, true);
    setzeAktiv(btnPhysis, true);
    // The Germany map and the two zone layers go with the flat projection. Elsewhere they are
    // unchecked as well as disabled, so that no hidden layer stays active.
    if (darstellungsart != enumProjektionsArt::Rechteck) {
        still([&] {
            setzeAktiv(btnDL, false);
            setzeHaken(btnDL, false);
            setzeAktiv(btnLocator, darstellungsart == enumProjektionsArt::Azimutal);
            setzeAktiv(btnitu, false);
            setzeHaken(btnitu, false);
            setzeAktiv(btncq, false);
            setzeHaken(btncq, false);
            // On the azimuthal map the locator button takes on another role: it gets a different
            // label and is held checked.
            if (darstellungsart == enumProjektionsArt::Azimutal) {
                setzeHaken(btnOrte, false);
                setzeAktiv(btnOrte, false);
                if (btnLocator)
                    btnLocator->setText(QStringLiteral("Entf"));
                setzeHaken(btnLocator, true);
                setzeAktiv(btnLocator, false);
                setzeHaken(btnPhysis, false);
                setzeAktiv(btnPhysis, false);
            }
            setzeAktiv(btnMoveLeft, true);
            setzeAktiv(btnMoveRight, true);
            // The globe turns sideways only, so moving up and down is left to the azimuthal map.
            setzeAktiv(btnMoveTop, darstellungsart == enumProjektionsArt::Azimutal);
            setzeAktiv(btnMoveBottom, darstellungsart == enumProjektionsArt::Azimutal);
        });
    } else {
        for (QAbstractButton* b : { btnitu, btncq, btnDL, btnLocator, btnOrte })
            setzeAktiv(b, true);
    }
    // Restores the label the azimuthal branch replaced, once another projection is chosen.
    if (darstellungsart != enumProjektionsArt::Azimutal && btnLocator)
        btnLocator->setText(QStringLiteral("Loc"));
    if (czeichneLocStat)
        still([&] {
            setzeHaken(btnLocator, true);
            setzeHaken(btnGradnetz, false);
        });
}

// Derives the button states from the current zoom and offsets, so it has to run after these have
// changed.
void TKarteAllBasis::resetMoveButtons_mv4(QAbstractButton* btnMoveleft, QAbstractButton* btnMoveright,
    QAbstractButton* btnmovetop, QAbstractButton* btnmovebottom, QAbstractButton* btnZoomPlus,
    QAbstractButton* btnZoomMinus, QAbstractButton* btnZoomRect, QAbstractButton* btnZoomAll,
    QAbstractButton* btnZoomHand)
{
    const double z = a.d_zoomfaktor;
    const bool rechteck = a.rechteckig();
    // The view can move left or up while part of the map lies before its origin. For the other
    // projections checkbuttons_mv4 decides.
    if (rechteck) {
        setzeAktiv(btnMoveleft, a.i_zoomoffsetx > 0);
        setzeAktiv(btnmovetop, a.i_zoomoffsety > 0);
    }
    const bool plus = KarteHooks::MaxZoomFaktor() > z;
    // In single precision, as the smallest zoom is kept: at the fitted zoom the double would
    // otherwise lie a rounding step above it and leave zooming out enabled.
    const bool minus = float(z) > getMinZoomFaktor();
    setzeAktiv(btnZoomPlus, plus);
    setzeAktiv(btnZoomMinus, minus);
    // Dragging the flat map makes sense once it is larger than the picture; the other projections
    // can always be turned.
    setzeAktiv(btnZoomHand, rechteck ? minus : true);
    setzeAktiv(btnZoomAll, minus);
    setzeAktiv(btnZoomRect, plus);
    if (a.czeichneDL || rechteck) {
        const int iw = _karteimageA ? _karteimageA->width() : a.KarteImageRect.Width;
        const int ih = _karteimageA ? _karteimageA->height() : a.KarteImageRect.Height;
        // There is more map to the right as long as the picture ends before it does: offset 600
        // plus width 800 on a map 1400 wide disables the button.
        setzeAktiv(btnMoveright, a.i_zoomoffsetx + iw < DelphiMath::Trunc(a.GetKarteWidth100() * z));
        setzeAktiv(btnmovebottom, a.i_zoomoffsety + ih < DelphiMath::Trunc(a.GetKarteHeight100() * z));
    }
}
