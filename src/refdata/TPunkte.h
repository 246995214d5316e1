// One point list of the tables "WJP", "WJPC", "WJPI", "WJPP" and "WJPD": a closed outline of up
// to 8000 points with its bounding box. Stored as its first 49 + 8 x li_AnzPunkte bytes.
//
//   offset  size    field        meaning
//   0       4       dele         legacy record mark (int32)
//   4       4       li_AnzPunkte points in use, 0..8000 (int32)
//   8       4       li_Nummer    list number, key 1 (int32)
//   12      1       b_Farbe      colour number, 0 none
//   13      4       li_ADIF      ADIF entity number, "WJP" only (int32)
//   17      4       sg_maxx      bounding box (single)
//   21      4       sg_maxy
//   25      4       sg_minx
//   29      4       sg_miny
//   33      12      dummy        reserved, carried unchanged
//   45      4       lastdatum    date field, carried unchanged (int32)
//   49      64000   arr_TP       8000 points: x single, y single
#pragma once

#include "base/TByteSatz.h"
#include "refdata/LeBytes.h"
#include "refdata/TSPunkt.h"

class TPunkte : public TByteSatz<64049>
{
public:
    static constexpr int KopfGroesse = 49;
    static constexpr int MaxPunkte = 8000;
    // Stored length of a record with n points.
    static constexpr int Laenge(int32_t n) { return KopfGroesse + 8 * n; }
    static bool AnzahlGueltig(int32_t n) { return n >= 0 && n <= MaxPunkte; }

    int32_t dele() const { return i32<0>(); }
    int32_t li_AnzPunkte() const { return i32<4>(); }
    void setLi_AnzPunkte(int32_t v) { setI32<4>(v); }
    int32_t li_Nummer() const { return i32<8>(); }
    void setLi_Nummer(int32_t v) { setI32<8>(v); }
    uint8_t b_Farbe() const { return u8<12>(); }
    void setB_Farbe(uint8_t v) { setU8<12>(v); }
    int32_t li_ADIF() const { return i32<13>(); }
    void setLi_ADIF(int32_t v) { setI32<13>(v); }
    float sg_maxx() const { return f32<17>(); }
    void setSg_maxx(float v) { setF32<17>(v); }
    float sg_maxy() const { return f32<21>(); }
    void setSg_maxy(float v) { setF32<21>(v); }
    float sg_minx() const { return f32<25>(); }
    void setSg_minx(float v) { setF32<25>(v); }
    float sg_miny() const { return f32<29>(); }
    void setSg_miny(float v) { setF32<29>(v); }
    int32_t lastdatum() const { return i32<45>(); }

    // Point i (0-based, below MaxPunkte).
    TSPunkt punkt(int i) const
    {
        if (i < 0 || i >= MaxPunkte)
            return {};
        const uint8_t* p = data() + KopfGroesse + 8 * i;
        return { LeBytes::f32(p), LeBytes::f32(p + 4) };
    }
    void setPunkt(int i, TSPunkt t)
    {
        if (i < 0 || i >= MaxPunkte)
            return;
        uint8_t* p = data() + KopfGroesse + 8 * i;
        LeBytes::setF32(p, t.sg_x);
        LeBytes::setF32(p + 4, t.sg_y);
    }
};

static_assert(sizeof(TPunkte) == 64049);
