/*
 * Runs the privacy dialog and, once it is accepted, writes its three switches and the consent mark
 * into the setups and saves them. One record carries the values both ways: Execute hands it to the
 * form before the modal loop and has it filled again afterwards. Any end other than mrOk leaves
 * the setups untouched.
 */
#include "stats/tools/TDatenschutzCtrl.h"

#include "base/BaseSettingsLink.h"
#include "base/ToSetups.h"
#include "stats/tools/TDatenschutzForm.h"
#include "ui/MeldungWinRecs.h"

#include <QPointer>
#include <QTimer>

#include <memory>

void TDatenschutzCtrl::InitDatenRecBisher(TDatenschutzCtrlRec& r) const
{
    r.cSSL_b = ToSetups.getExtern()->Web().https_alle();
    r.cupdatebereitinfo_b = ToSetups.getWeitere()->UpdatebereitInfo();
    r.cWebabfragen_b = ToSetups.getExtern()->Web().webabfragen();
}

bool TDatenschutzCtrl::Execute()
{
    auto form = std::make_unique<TDatenschutzForm>(nullptr, this, mitZustimmung);
    TDatenschutzCtrlRec r;
    // In consent mode the record keeps its own defaults, SSL on and the other two off, and stored
    // values are not consulted.
    if (!mitZustimmung)
        InitDatenRecBisher(r);
    form->DatenInForm(r);
    if (testBeimZeigen()) {
        QPointer<TDatenschutzForm> f(form.get());
        // ShowTransparentModal blocks, so the hook is queued first and runs from the event loop
        // while the form is open.
        QTimer::singleShot(0, form.get(), [f] {
            if (f)
                testBeimZeigen()(*f);
        });
    }
    if (form->ShowTransparentModal() != mrOk)
        return false;
    form->DatenAusForm(r);
    ToSetupExtern extern_ = *ToSetups.getExtern();
    ToSetupWeitere weitere = *ToSetups.getWeitere();
    extern_.Web().sethttps_alle(r.cSSL_b);
    weitere.setUpdatebereitInfo(r.cupdatebereitinfo_b);
    weitere.setDatenschutzNr(ZustimmungNr);
    extern_.Web().setwebabfragen(r.cWebabfragen_b);
    ToSetups.setWeitere(weitere);
    ToSetups.setExtern(extern_);
    // The consent is kept at once: a logout or a crash before the program's close must not ask
    // for it again.
    BaseSettingsLink::speichere();
    return true;
}

std::function<void(TDatenschutzForm&)>& TDatenschutzCtrl::testBeimZeigen()
{
    static std::function<void(TDatenschutzForm&)> f;
    return f;
}
