// One user map flag of the table "WJFD": a marker with caption, look and a free note. Stored
// as its 120-byte head plus NotizLaenge bytes of the note.
//
//   offset  size   field           meaning
//   0       4      dele            legacy record mark (int32)
//   4       4      autore          record number, set by the table (int32)
//   8       1      animiert        the flag waves
//   9       1      Typ             marker type
//   10      21     Schrift         caption (short string 20)
//   31      4      Farbe           fill colour (TColor)
//   35      4      RandFarbe       border colour
//   39      4      Schriftfarbe    caption colour
//   43      21     Schriftname     font name (short string 20)
//   64      4      Schriftgroesse  points (int32)
//   68      1      schriftstyle    bold 1, italic 2, underline 4, strike-out 8
//   69      4      breite          marker width in pixels (int32)
//   73      4      hoehe           marker height in pixels (int32)
//   77      8      zoom            map zoom when placed (double)
//   85      1      anpassen        size follows the zoom
//   86      1      schattiert      drawn with shadow
//   87      4      long            longitude in degrees (single)
//   91      4      lat             latitude, negated: drawn at geographic latitude -lat (single)
//   95      1      DLKarte         flag of the Germany map, else of the world map
//   96      4      NotizLaenge     note bytes in use with the closing zero, 0..32000 (int32)
//   100     20     dummy           reserved, carried unchanged
//   120     32000  Notiz           note, zero-terminated
#pragma once

#include "base/TByteSatz.h"

class TDFlaggen : public TByteSatz<32120>
{
public:
    static constexpr int KopfGroesse = 120;
    static constexpr int MaxNotiz = 32000;

    int32_t autore() const { return i32<4>(); }
    void setAutore(int32_t v) { setI32<4>(v); }
    bool animiert() const { return u8<8>() != 0; }
    void setAnimiert(bool v) { setU8<8>(v ? 1 : 0); }
    uint8_t Typ() const { return u8<9>(); }
    void setTyp(uint8_t v) { setU8<9>(v); }
    QString Schrift() const { return str<10, 20>(); }
    void setSchrift(const QString& s) { setStr<10, 20>(s); }
    int32_t Farbe() const { return i32<31>(); }
    void setFarbe(int32_t v) { setI32<31>(v); }
    int32_t RandFarbe() const { return i32<35>(); }
    void setRandFarbe(int32_t v) { setI32<35>(v); }
    int32_t Schriftfarbe() const { return i32<39>(); }
    void setSchriftfarbe(int32_t v) { setI32<39>(v); }
    QString Schriftname() const { return str<43, 20>(); }
    void setSchriftname(const QString& s) { setStr<43, 20>(s); }
    int32_t Schriftgroesse() const { return i32<64>(); }
    void setSchriftgroesse(int32_t v) { setI32<64>(v); }
    uint8_t schriftstyle() const { return u8<68>(); }
    void setSchriftstyle(uint8_t v) { setU8<68>(v); }
    int32_t breite() const { return i32<69>(); }
    void setBreite(int32_t v) { setI32<69>(v); }
    int32_t hoehe() const { return i32<73>(); }
    void setHoehe(int32_t v) { setI32<73>(v); }
    double zoom() const { return f64<77>(); }
    void setZoom(double v) { setF64<77>(v); }
    bool anpassen() const { return u8<85>() != 0; }
    void setAnpassen(bool v) { setU8<85>(v ? 1 : 0); }
    bool schattiert() const { return u8<86>() != 0; }
    void setSchattiert(bool v) { setU8<86>(v ? 1 : 0); }
    float Long() const { return f32<87>(); }
    void setLong(float v) { setF32<87>(v); }
    float lat() const { return f32<91>(); }
    void setLat(float v) { setF32<91>(v); }
    bool DLKarte() const { return u8<95>() != 0; }
    void setDLKarte(bool v) { setU8<95>(v ? 1 : 0); }
    int32_t NotizLaenge() const { return i32<96>(); }

    // The note up to its closing zero, never past the bytes in use.
    QByteArray NotizBytes() const;
    QString Notiz() const;
    // Stores the note cut to 31999 bytes plus the closing zero; an empty note takes no bytes.
    void setNotiz(const QString& s);
    // Stored length: head plus the bytes in use; a length outside 0..32000 counts as none.
    int gespeicherteLaenge() const;
};

static_assert(sizeof(TDFlaggen) == 32120);
