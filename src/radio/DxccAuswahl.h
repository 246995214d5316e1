// The DXCC choice: when a prefix stands for several entities, WaehleDXCC takes a key the caller
// gives, else (while the analyser's switch allows it) asks the chooser the higher layer installs
// (the dialog "Auswahl DXCC"). Without a choice the accessor ends on the prefix's default entry.
#pragma once

#include "base/BaseHooks.h"
#include "radio/TPrefix.h"

#include <QString>
#include <cstdint>
#include <optional>

class TdbPrefix;

// Asks the user for one entity of a prefix; installed at start by the window layer.
class IDxccAuswahl
{
public:
    virtual ~IDxccAuswahl() = default;
    // The chosen prefix record, or nothing when the user cancelled. aCall, aName and aQTH describe
    // the QSO (empty when a bare prefix is resolved); aDatum 0 means today in UTC.
    virtual std::optional<TPrefix> waehle(const QString& aPref, const QString& aCall, const QString& aName,
        const QString& aQTH, const QString& aDXCC, int32_t aDatum)
        = 0;
};

namespace DxccAuswahlHook {
// nullptr restores the default: every question counts as cancelled.
void set(IDxccAuswahl* auswahl);
IDxccAuswahl* get();
using Scoped = BaseHooks::ScopedHook<IDxccAuswahl, &set, &get>;
} // namespace DxccAuswahlHook

// True when an entity was chosen (by aDXCC or by the user); the accessor then holds it.
bool WaehleDXCC(TdbPrefix& db, const QString& aCall, const QString& aName, const QString& aQTH,
    const QString& aDXCC, int32_t aDatum);
