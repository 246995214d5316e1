// A zone label of the table "WJZIC": where the number of a CQ or ITU zone is written on the map.
//
//   offset  size  field       meaning
//   0       4     dele        legacy record mark (int32), 0
//   4       4     autore      record number, automatic key (int32)
//   8       1     ITUCQ       "c" CQ zone label, "i" ITU zone label
//   9       4     nummer      zone number as text (short string 3)
//   13      4     long        label position, longitude (single)
//   17      4     lat         label position, latitude (single)
//   21      4     posoffsetx  horizontal offset of the text (int32)
//   25      4     posoffsety  vertical offset of the text (int32)
//   29      4     minlong     smallest longitude of a range (single), carried unchanged
//   33      4     maxlong     largest longitude (single)
//   37      4     minlat      smallest latitude (single)
//   41      4     maxlat      largest latitude (single)
#pragma once

#include "base/TByteSatz.h"

#include <QChar>

class TZoneITUCQ : public TByteSatz<45>
{
public:
    int32_t dele() const { return i32<0>(); }
    int32_t autore() const { return i32<4>(); }
    void setAutore(int32_t v) { setI32<4>(v); }
    QChar ITUCQ() const { return QChar(Cp1252::toUnicode(u8<8>())); }
    void setITUCQ(QChar c) { setU8<8>(Cp1252::fromUnicode(c)); }
    QString nummer() const { return str<9, 3>(); }
    void setNummer(const QString& s) { setStr<9, 3>(s); }
    float longitude() const { return f32<13>(); }
    void setLongitude(float v) { setF32<13>(v); }
    float latitude() const { return f32<17>(); }
    void setLatitude(float v) { setF32<17>(v); }
    int32_t posoffsetx() const { return i32<21>(); }
    void setPosoffsetx(int32_t v) { setI32<21>(v); }
    int32_t posoffsety() const { return i32<25>(); }
    void setPosoffsety(int32_t v) { setI32<25>(v); }
    float minlong() const { return f32<29>(); }
    void setMinlong(float v) { setF32<29>(v); }
    float maxlong() const { return f32<33>(); }
    void setMaxlong(float v) { setF32<33>(v); }
    float minlat() const { return f32<37>(); }
    void setMinlat(float v) { setF32<37>(v); }
    float maxlat() const { return f32<41>(); }
    void setMaxlat(float v) { setF32<41>(v); }
};

static_assert(sizeof(TZoneITUCQ) == 45);
