#include "lists/TDatenOrteEingCtrl.h"

#include "lists/TDatenOrteEingForm.h"
#include "refdata/TdbOrte.h"

#include <memory>

TDatenOrteEingCtrl::TDatenOrteEingCtrl(
    QWidget* owner, TdbOrte* db, bool neuAendern, float lon, float lat, int zoom)
    : dbOrte(db)
    , aowner(owner)
    , NeuAendern(neuAendern)
    , along(lon)
    , alat(lat)
    , azoom(zoom)
{ }

void TDatenOrteEingCtrl::InitDatenRec(TDatenOrteEingRec& R)
{
    R = TDatenOrteEingRec();
    R.NeuAendern = NeuAendern;
    if (NeuAendern) {
        dbOrte->Clear();
        dbOrte->setLongitude(along);
        dbOrte->setLatitude(alat);
        dbOrte->setZoom(azoom);
        R.lcaption2_caption = QStringLiteral("Neuer Eintrag");
    } else {
        R.lcaption2_caption = QStringLiteral("Eintrag \u00e4ndern");
    }
    R.eName_text = dbOrte->Name();
    R.eZoom_i = dbOrte->Zoom();
    R.ePosX_i = dbOrte->posoffsetx();
    R.ePosY_i = dbOrte->posoffsety();
    R.eLong_si = float(dbOrte->Longitude());
    R.eLat_si = float(dbOrte->Latitude());
    R.eEinwohner_si = float(dbOrte->Einwohner());
    R.combowas_itemindex = dbOrte->was();
}

bool TDatenOrteEingCtrl::SpeichereDatenRec(const TDatenOrteEingRec& R)
{
    dbOrte->setName(R.eName_text);
    dbOrte->setZoom(R.eZoom_i);
    dbOrte->setPosoffsetx(R.ePosX_i);
    dbOrte->setPosoffsety(R.ePosY_i);
    dbOrte->setLongitude(R.eLong_si);
    dbOrte->setLatitude(R.eLat_si);
    dbOrte->setEinwohner(R.eEinwohner_si);
    dbOrte->setWas(uint8_t(R.combowas_itemindex));
    return NeuAendern ? dbOrte->Add() : dbOrte->Change();
}

bool TDatenOrteEingCtrl::Execute()
{
    if (!dbOrte)
        return false;
    const bool welt = dbOrte->getTyp() == eOrteWelt2 || dbOrte->getTyp() == eOrteWelt;
    auto form = std::make_unique<TDatenOrteEingForm>(aowner, this, welt);
    TDatenOrteEingRec R;
    InitDatenRec(R);
    form->DatenInForm(R);
    const bool ok = form->ShowTransparentModal() == QDialog::Accepted;
    if (!ok)
        return false;
    form->DatenAusForm(R);
    // A store the table refuses is no confirmed change: the list must not move to it.
    return SpeichereDatenRec(R);
}
