// What the photo functions need from the window layer above them: the picture viewer. The main
// window installs the QSL libraries' module's hooks at start (TDKModulQSLBibliothekenFkt::Hooks,
// in THauptwinDienste::installiereHooks); tests install fakes. Unset, no viewer opens and
// TFotoFkt::ShowDBFoto answers false.
#pragma once

#include "base/BaseHooks.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class TdbFoto;

struct TFotoHooks
{
    // The viewer of a store's current picture. mitslideshow 0 shows one picture with its back
    // side, 1 adds previous, next and the slideshow, 2 starts with the slideshow colours;
    // ListeMitNummern (may be null) fixes the order of the steps; modal false returns at once.
    std::function<void(TdbFoto& dbFoto, uint8_t mitslideshow, const QStringList* ListeMitNummern,
        const QString& vonWo, bool modal)>
        viewer;
};

namespace FotoHooks {

TFotoHooks& hooks();

// Installs hooks for a scope and puts the previous ones back after it.
using Scoped = BaseHooks::ScopedHook<TFotoHooks, &hooks>;

} // namespace FotoHooks
