// A QSL label layout, 63317 bytes (label, template, sample and temporary label tables), stored
// as its fixed part (3317 bytes) followed by the used part of LBB. Labels use the default field
// table; they have none of their own. Main parts (every field is in the table below):
//
// | offset | size  | field         | meaning                                        |
// |--------|-------|---------------|------------------------------------------------|
// | 4      | 4     | autore        | record number (only inside the BLOB on SQLite) |
// | 8      | 11    | Gruppe        | short string of 10 (key part)                  |
// | 19     | 21    | Name          | short string of 20 (key part)                  |
// | 102    | 3073  | LL            | logbook layout                                 |
// | 3175   | 4     | LBlockGroesse | used length of LBB, 0 to 60000                 |
// | 3183   | 4     | lfdNummer     | running number (key part)                      |
// | 3194   | 16    | vhoehe, vbreite | 8-byte reals                                 |
// | 3210   | 4     | RefNotiz      | number of its note                             |
// | 3301   | 16    | reserved      | carried unchanged                              |
// | 3317   | 60000 | LBB           | layout block                                   |
#pragma once

#include "logbook/TLLogbuch.h"

#include <cstddef>

inline constexpr RecFeld TRecLabelFelder[] = {
    { "dele", 0, eRfInt32, 4, 1 },
    { "autore", 4, eRfInt32, 4, 1 },
    { "Gruppe", 8, eRfPzString, 11, 1 },
    { "Name", 19, eRfPzString, 21, 1 },
    { "_Etikette", 40, eRfPzString, 31, 1 },
    { "_Karte", 71, eRfPzString, 31, 1 },
    { "LL", 102, eRfRecord, 3073, 1 },
    { "LBlockGroesse", 3175, eRfInt32, 4, 1 },
    { "DSAnzahl", 3179, eRfInt32, 4, 1 },
    { "lfdNummer", 3183, eRfInt32, 4, 1 },
    { "ausricht", 3187, eRfUInt8, 1, 1 },
    { "druckeinzel", 3188, eRfByteBool, 1, 1 },
    { "druckorient", 3189, eRfByteBool, 1, 1 },
    { "druckqualitaet", 3190, eRfInt16, 2, 1 },
    { "papiergroesse", 3192, eRfInt16, 2, 1 },
    { "vhoehe", 3194, eRfDouble, 8, 1 },
    { "vbreite", 3202, eRfDouble, 8, 1 },
    { "RefNotiz", 3210, eRfInt32, 4, 1 },
    { "reserviert3214", 3214, eRfBytes, 2, 1 },
    { "schacht", 3216, eRfInt16, 2, 1 },
    { "drucker_", 3218, eRfPzString, 16, 1 },
    { "benutzerformat", 3234, eRfByteBool, 1, 1 },
    { "nqn3kompatibel", 3235, eRfByteBool, 1, 1 },
    { "druckeinzel1", 3236, eRfByteBool, 1, 1 },
    { "nichtanzeigen", 3237, eRfByteBool, 1, 1 },
    { "yresolution", 3238, eRfInt16, 2, 1 },
    { "einedruckdatei", 3240, eRfByteBool, 1, 1 },
    { "EMailTyp", 3241, eRfUInt8, 1, 1 },
    { "EMailBildgroesse", 3242, eRfUInt8, 1, 1 },
    { "EMailBildtyp", 3243, eRfUInt8, 1, 1 },
    { "EMailBildqualitaet", 3244, eRfUInt8, 1, 1 },
    { "EMailBetreff", 3245, eRfPzString, 31, 1 },
    { "EMailFeld", 3276, eRfUInt8, 1, 1 },
    { "nEMailSpeichern", 3277, eRfUInt8, 1, 1 },
    { "nEMailAbfrage", 3278, eRfUInt8, 1, 1 },
    { "nEMailDialog", 3279, eRfUInt8, 1, 1 },
    { "emailspeichernkeineMail", 3280, eRfUInt8, 1, 1 },
    { "emailgroesse", 3281, eRfUInt8, 1, 1 },
    { "drucker2", 3282, eRfPzString, 15, 1 },
    { "VersatzH_neu", 3297, eRfInt8, 1, 1 },
    { "VersatzV_neu", 3298, eRfInt8, 1, 1 },
    { "ausricht_neu", 3299, eRfUInt8, 1, 1 },
    { "EMailOrdner", 3300, eRfUInt8, 1, 1 },
    { "reserviert3301", 3301, eRfBytes, 16, 1 },
    { "LBB", 3317, eRfBytes, 60000, 1 },
};

class TRecLabel : public TByteRecord<TRecLabel, 63317>
{
public:
    static constexpr std::span<const RecFeld> Layout { TRecLabelFelder };
    static consteval RecFeld F(std::string_view name) { return RecLayout::feld(Layout, name); }
    static constexpr int FesterTeil = 3317;
    static constexpr int MaxLBlock = 60000;

    int32_t autore() const { return zahl(F("autore")); }
    void setautore(int32_t v) { setZahl(F("autore"), v); }
    QString Gruppe() const { return text(F("Gruppe")); }
    void setGruppe(const QString& s) { setText(F("Gruppe"), s); }
    QString Name() const { return text(F("Name")); }
    void setName(const QString& s) { setText(F("Name"), s); }
    int32_t lfdNummer() const { return zahl(F("lfdNummer")); }
    void setlfdNummer(int32_t v) { setZahl(F("lfdNummer"), v); }
    int32_t LBlockGroesseRoh() const { return zahl(F("LBlockGroesse")); }
    void setLBlockGroesseRoh(int32_t v) { setZahl(F("LBlockGroesse"), v); }
    int32_t LBlockGroesse() const { return std::clamp(LBlockGroesseRoh(), 0, MaxLBlock); }
    int GespeicherteLaenge() const { return FesterTeil + LBlockGroesse(); }

    // The stored order; the fillers hold the fields that the layout table names.
    uint8_t t0[102] = {};
    TLLogbuch LL;
    uint8_t t1[FesterTeil - 3175] = {};
    uint8_t LBB[MaxLBlock] = {};
};
MORVATH_BYTE_RECORD(TRecLabel, TRecLabelFelder);
static_assert(offsetof(TRecLabel, LL) == TRecLabel::F("LL").offset);
static_assert(offsetof(TRecLabel, LBB) == TRecLabel::F("LBB").offset);
