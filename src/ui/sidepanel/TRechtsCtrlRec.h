// One declared side-panel element: where it goes, what it is, what it is bound to and how it is
// shown. The element's identifier is its index in the panel's element list.
#pragma once

#include "ui/sidepanel/TRechtsCtrlVar.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

using TRechtsNotify = std::function<void(QObject*)>;

struct TRechtsCtrlRec
{
    enumRechtsCtrlWo wo = eRechtsCtrlEinstellungenOben;
    TRechtsCtrlVar varpointer;
    enumRechtsCtrlType vartype = eRechtsCtrlbyte;
    int32_t maxlaenge = 0;
    enumRechtsCtrlFeldTyp Feldtyp = eRechtsCtrlFeldtypNone;
    QString Caption;
    QString CaptionKurz;
    enumRechtsCtrlLayout Layout = eRechtsCtrlLayoutStd;
    enumRechtsCtrlFeldAttribut Feldattribut = eRechtsCtrlFeldAttributNone;
    bool enabled = false;
    bool visible = false;
    TRechtsNotify OnExit;
    TRechtsNotify OnChange;
    TRechtsNotify OnClick;
    QString Zusatz;
    QString Infotext;
    QString Imagename_inaktiv;
    QString Imagename_aktiv;
    int32_t Ebene = 0;
    bool Erstellt = false;
    int32_t MitGruppenschalter_ID = 0;
    // Values of an edit grid, one per row; copied with the element.
    std::optional<QStringList> varts;
    QString itemenabled;
    QString itemvisible;
    int32_t NurGruppe_ID = 0;
    int32_t lastchecked = 0;
    bool nZusVisible = false;

    const void* VarAdresse() const { return RechtsVar::Adresse(varpointer); }
};
