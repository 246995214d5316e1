// The words that describe one declared side-panel element: its section, the type of its bound
// variable, its kind, layout and role, and the area colours of the panel.
#pragma once

#include <cstdint>

enum enumRechtsCtrlWo : uint8_t {
    eRechtsCtrlEinstellungenOben,
    eRechtsCtrlEinstellungenMitte,
    eRechtsCtrlEinstellungenUnten,
    eRechtsCtrlHilfeOben,
    eRechtsCtrlHilfeUnten,
    eRechtsCtrlInfosOben,
    eRechtsCtrlInfosUnten,
};
constexpr int RechtsCtrlSektionen = 7;

enum enumRechtsCtrlType : uint8_t {
    eRechtsCtrlbyte,
    eRechtsCtrlInteger,
    eRechtsCtrlLongint,
    eRechtsCtrlShortString,
    eRechtsCtrlString,
    eRechtsCtrlColor,
    eRechtsCtrlReal,
    eRechtsCtrlSingle,
    eRechtsCtrlDouble,
    eRechtsCtrlChar,
    eRechtsCtrlAnsiChar,
    eRechtsCtrlAnsistring,
    eRechtsCtrlBoolean,
    eRechtsCtrlBitmap,
};

enum enumRechtsCtrlLayout : uint8_t {
    eRechtsCtrlLayoutStd,
    eRechtsCtrlLayout2,
    eRechtsCtrlLayout3,
    eRechtsCtrlLayout4,
};

enum enumRechtsCtrlFeldAttribut : uint8_t {
    eRechtsCtrlFeldAttributNone,
    eRechtsCtrlGruppe,
    eRechtsCtrlGruppeBtn,
    eRechtsCtrlEndGruppe,
    eRechtsCtrlKapitel,
    eRechtsCtrlKapitelBtn,
    eRechtsCtrlUeberschrift,
    eRechtsCtrlInternLink,
    eRechtsCtrlAbsatz,
    eRechtsCtrlBedeutend,
    eRechtsCtrlStd,
    eRechtsCtrlAufzaehlungLinks,
    eRechtsCtrlAufzaehlungRechts,
    eRechtsCtrlAnmerkung,
    eRechtsCtrlGruppeLink,
};

enum enumRechtsCtrlFeldTyp : uint8_t {
    eRechtsCtrlFeldtypNone,
    eRechtsCtrlCheckbox,
    eRechtsCtrlChecklistBox,
    eRechtsCtrlRadiobutton,
    eRechtsCtrlRadiogroup,
    eRechtsCtrlEdit,
    eRechtsCtrlLabelEdit,
    eRechtsCtrlMemo,
    eRechtsCtrlLabel,
    eRechtsCtrlSwitch,
    eRechtsCtrlLabelSwitch,
    eRechtsCtrlComboedit,
    eRechtsCtrlLabelComboedit,
    eRechtsCtrlComboauswahl,
    eRechtsCtrlLabelComboauswahl,
    eRechtsCtrlLabelCheckbox,
    eRechtsCtrlDatum,
    eRechtsCtrlLabelDatum,
    eRechtsCtrlPanel,
    eRechtsCtrlBtn,
    eRechtsCtrlLink,
    eRechtsCtrlFarbfeld,
    eRechtsCtrlSchriftfeld,
    eRechtsCtrlLabelChecklistBox,
    eRechtsCtrlDoppelListBox,
    eRechtsCtrlEditgrid,
    eRechtsCtrlLabelListBox,
    eRechtsCtrlChecklistGrid,
    eRechtsCtrlLabelRadiogroup,
    eRechtsCtrlImage,
    eRechtsCtrlVirtImage,
    eRechtsCtrlQSOFensteraufteilung,
    eRechtsCtrlControlList,
    eRechtsCtrlListBox,
    eRechtsCtrlSucheEdit,
};
