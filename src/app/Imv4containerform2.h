// What the map window needs of the second container form (side lists, search panels, web tabs,
// info pictures). The map window creates it at most once through the factory and forwards its
// life-cycle calls; without a factory there is no second form and those calls do nothing.
#pragma once

#include <QString>

class QWidget;
class TdbProject;
class Tmv4containerform;

class Imv4containerform2
{
public:
    virtual ~Imv4containerform2() = default;

    virtual void PostFormCreate2(TdbProject* dbProjectZeichneQSOs) = 0;
    virtual void Setaktiv2(bool b) = 0;
    // Stops its prefix-list scroll timer when the map window closes.
    virtual void FormClose2() = 0;
    virtual void DoFormCloseOderHide2() = 0;
    virtual void PreFormDestroy2() = 0;
    virtual void pages2Change() = 0;
    virtual void pages2Changing(bool& erlaubt) = 0;
    // Hides its country-info panel and picture before the main map draws.
    virtual void preZeichnealle2() = 0;
    virtual void postZeichnealle2() = 0;
    // One of its panels by name (the search panels, the side-list and web-tab panels); nullptr
    // when it has none of that name. The map window moves these into its own areas.
    virtual QWidget* panel(const QString& name) = 0;
};
