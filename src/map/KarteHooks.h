// What the map engine needs from the layers above it: the map window's hooks around a frame,
// the main window's repaint, whether a map belongs to the map window, the presses on what the
// engine lays over the map, and the QSO source of a logbook project. The map window installs
// them for its life (Tmv4containerform::installiereHooks), all but the repaint and the web
// panel, which nothing in the program asks for yet; tests install fakes. Unset hooks do nothing
// (no QSO source: no QSO marks).
#pragma once

#include "base/BaseHooks.h"
#include "map/IKarteQSOQuelle.h"

#include <QPoint>
#include <QString>
#include <QtCore/qnamespace.h>
#include <functional>
#include <memory>

class TKarteAllBasis;
class TdbProject;
class QWidget;

struct TKarteHooks
{
    std::function<void(TKarteAllBasis*)> preZeichnealle;
    std::function<void(TKarteAllBasis*)> postZeichnealle;
    std::function<void()> hauptfensterUpdate;
    // True when the form is the map window (neutral colours apply only there).
    std::function<bool(const QWidget*)> istKartenfenster;
    // The QSOs of a project, in call-sign order, with the confirmation already decided.
    std::function<std::unique_ptr<IKarteQSOQuelle>(TdbProject*)> qsoQuelle;
    // A press on a DXCC statistic circle: the marker, the entity's ADIF number, the point in the
    // marker (the worked test places its bubble there) and the button.
    std::function<void(QWidget* marker, int adif, QPoint p, Qt::MouseButton)> dxccKlick;
    // A press on a photo thumbnail: its tag (300001 and up; GetFotoListe gives its pictures) and
    // the button.
    std::function<void(int, Qt::MouseButton)> fotoKlick;
    // A press on an interactive prefix label: its tag (200000 + the label position record, 200000
    // when there is none) and the button.
    std::function<void(int, Qt::MouseButton)> prefixKlick;
    // Shows the geographic web page of a locator in a browser panel of the map window.
    std::function<void(QWidget*, const QString&)> zeigeInWebbrow;
};

namespace KarteHooks {

TKarteHooks& hooks();

// The largest zoom factor of every map; the map window sets it from its screen scale.
double MaxZoomFaktor();
void setMaxZoomFaktor(double z);

// Installs hooks for a scope and puts the previous ones back after it.
using Scoped = BaseHooks::ScopedHook<TKarteHooks, &hooks>;

} // namespace KarteHooks
