/*
 * Serves five record layouts through one set of methods, with Typ choosing the layout. iBytes and
 * neuBytes return the raw bytes of the matching read and edit buffer, and reload_, Change and
 * Clear treat these as plain blocks of recGroesse bytes; Add does so too, apart from the record
 * number. The field getters and setters work on the edit buffer alone. A caller therefore loads a
 * record or calls Clear, sets fields, then calls Change or Add, after which the read buffer equals
 * the edit buffer if the write succeeded.
 */
#include "refdata/TdbOrteBase.h"

#include "base/ToStrings.h"
#include "refdata/ToDatOrte.h"

#include <cstring>

TdbOrteBase::TdbOrteBase(enumOrte t, enumTreiberTyp TreiberTyp)
    : TdbBase(TreiberTyp)
    , Typ(t)
{
    // Opens the table only when no open one serves this kind. The result is kept so that the
    // destructor closes just what was opened here.
    if (!getDB())
        mitopendb = ToDatOrte().Open({ Typ }, TreiberLocal, TreiberTyp);
}

TdbOrteBase::~TdbOrteBase()
{
    if (mitopendb)
        ToDatOrte().Close({ Typ }, false, TreiberLocal, TreiberTyp);
}

TdbTreiber* TdbOrteBase::getDB()
{
    return ToDatOrte().GetDB(Typ, TreiberTyp, TreiberLocal);
}

// The read buffer of the kind. eOrteDL, eOrteWelt and eOrteWelt2 share the default one. A new kind
// with a layout of its own needs a case here, in neuBytes and in the field methods, or its bytes
// would land in iRecOrte.
uint8_t* TdbOrteBase::iBytes()
{
    switch (Typ) {
    case eITUCQ:
        return iRecITUCQ.data();
    case eOrteDL2:
        return iRecOrte2.data();
    case eLighthouse:
        return iRecLighthouse.data();
    case ePLZ:
        return iRecPLZ.data();
    default:
        return iRecOrte.data();
    }
}

// Must choose the same layout as iBytes for each kind, because whole records are copied between
// the two with one size.
uint8_t* TdbOrteBase::neuBytes()
{
    switch (Typ) {
    case eITUCQ:
        return neuRecITUCQ.data();
    case eOrteDL2:
        return neuRecOrte2.data();
    case eLighthouse:
        return neuRecLighthouse.data();
    case ePLZ:
        return neuRecPLZ.data();
    default:
        return neuRecOrte.data();
    }
}

// The record size as the table side defines it. It must not exceed the buffers that iBytes and
// neuBytes return, since the block copies check nothing themselves.
int TdbOrteBase::recGroesse() const
{
    return TToDatOrte::RecGroesse(Typ);
}

// The read buffer is refreshed whatever the second flag says, and the edit buffer is filled from
// it rather than from the driver. Without a record from the driver both stay as they were.
void TdbOrteBase::reload_(bool updateNeuRec, bool, bool erzwingen)
{
    const void* p = getPRec(erzwingen);
    if (!p)
        return;
    std::memcpy(iBytes(), p, size_t(recGroesse()));
    if (updateNeuRec)
        std::memcpy(neuBytes(), iBytes(), size_t(recGroesse()));
}

QString TdbOrteBase::getHauptKeyStr()
{
    // Postcodes are keyed by the postcode itself, the other kinds by their record number. The
    // value comes from the read buffer, so editing the postcode does not move the key before the
    // write.
    const int32_t k = Typ == ePLZ ? iRecPLZ.PLZ() : [&] {
        switch (Typ) {
        case eITUCQ:
            return iRecITUCQ.autore();
        case eOrteDL2:
            return iRecOrte2.autore();
        case eLighthouse:
            return iRecLighthouse.autore();
        default:
            return iRecOrte.autore();
        }
    }();
    return ToStrings.link2KeyStr(k, TreiberTyp == eTreiberIsam);
}

bool TdbOrteBase::Change()
{
    // Positions the driver again; the edit buffer keeps what the caller set.
    if (!FindeIntern(false))
        return false;
    void* p = getPRec(false);
    if (!p)
        return false;
    // The whole record is replaced, so fields the caller did not set are written back with the
    // values they have in the edit buffer.
    std::memcpy(p, neuBytes(), size_t(recGroesse()));
    if (!ChangePrim(eDBChangeStd, 0))
        return false;
    // Follows the write because a failed one must leave the read buffer, and with it the main key,
    // on the record as it was read.
    std::memcpy(iBytes(), neuBytes(), size_t(recGroesse()));
    return true;
}

bool TdbOrteBase::Add()
{
    ClearPrim();
    void* p = getPRec(false);
    if (!getDB() || !p)
        return false;
    std::memcpy(p, neuBytes(), size_t(recGroesse()));
    if (!AddPrim(eDBAddStd, 0))
        return false;
    // The number the table gave the record stands in the driver's record now; every layout but
    // the postcode's keeps it at offset 4.
    const auto* nachher = static_cast<const uint8_t*>(getPRec(false));
    // Copies the four bytes of the record number into the edit buffer, so autore returns it and a
    // later Change finds the new record. Postcodes are left out because their key is the postcode
    // the caller set. If the driver returns no buffer, the number is not taken over, yet the Add
    // still counts as done.
    if (Typ != ePLZ && nachher)
        std::memcpy(neuBytes() + 4, nachher + 4, 4);
    std::memcpy(iBytes(), neuBytes(), size_t(recGroesse()));
    return true;
}

void TdbOrteBase::Clear()
{
    ClearPrim();
    // Zeroing the whole block also resets the record number, so nothing of an earlier record
    // reaches the next Add.
    std::memset(iBytes(), 0, size_t(recGroesse()));
    std::memset(neuBytes(), 0, size_t(recGroesse()));
}

// ---- fields ------------------------------------------------------------------------------------
// Each field names the layouts that have it; every other kind reads 0 or empty.

int32_t TdbOrteBase::autore() const
{
    // All five layouts have a record number, so no kind returns a substitute here. For postcodes
    // it is not the main key.
    switch (Typ) {
    case eITUCQ:
        return neuRecITUCQ.autore();
    case eOrteDL2:
        return neuRecOrte2.autore();
    case eLighthouse:
        return neuRecLighthouse.autore();
    case ePLZ:
        return neuRecPLZ.autore();
    default:
        return neuRecOrte.autore();
    }
}

// A null QChar stands for kinds without the field.
QChar TdbOrteBase::ITUCQ() const
{
    return Typ == eITUCQ ? neuRecITUCQ.ITUCQ() : QChar();
}

void TdbOrteBase::setITUCQ(QChar c)
{
    if (Typ == eITUCQ)
        neuRecITUCQ.setITUCQ(c);
}

QString TdbOrteBase::Nummer() const
{
    // Two layouts hold a number as text, the zone label and the lighthouse; the setter below
    // chooses between the same two.
    return Typ == eITUCQ ? neuRecITUCQ.nummer() : Typ == eLighthouse ? neuRecLighthouse.Nummer() : QString();
}

void TdbOrteBase::setNummer(const QString& s)
{
    if (Typ == eITUCQ)
        neuRecITUCQ.setNummer(s);
    else if (Typ == eLighthouse)
        neuRecLighthouse.setNummer(s);
}

int32_t TdbOrteBase::posoffsetx() const
{
    switch (Typ) {
    case eITUCQ:
        return neuRecITUCQ.posoffsetx();
    case eOrteDL2:
        return neuRecOrte2.posoffsetx();
    // Listed by name instead of through default, because lighthouses and postcodes have no label
    // offset and must give 0 rather than read the unused neuRecOrte.
    case eOrteDL:
    case eOrteWelt:
    case eOrteWelt2:
        return neuRecOrte.posoffsetx();
    default:
        return 0;
    }
}

void TdbOrteBase::setPosoffsetx(int32_t v)
{
    switch (Typ) {
    case eITUCQ:
        neuRecITUCQ.setPosoffsetx(v);
        break;
    case eOrteDL2:
        neuRecOrte2.setPosoffsetx(v);
        break;
    case eOrteDL:
    case eOrteWelt:
    case eOrteWelt2:
        neuRecOrte.setPosoffsetx(v);
        break;
    // The value is dropped silently for kinds without the field, so a caller cannot tell from the
    // setter that nothing was stored.
    default:
        break;
    }
}

int32_t TdbOrteBase::posoffsety() const
{
    switch (Typ) {
    case eITUCQ:
        return neuRecITUCQ.posoffsety();
    case eOrteDL2:
        return neuRecOrte2.posoffsety();
    case eOrteDL:
    case eOrteWelt:
    case eOrteWelt2:
        return neuRecOrte.posoffsety();
    default:
        return 0;
    }
}

void TdbOrteBase::setPosoffsety(int32_t v)
{
    switch (Typ) {
    case eITUCQ:
        neuRecITUCQ.setPosoffsety(v);
        break;
    case eOrteDL2:
        neuRecOrte2.setPosoffsety(v);
        break;
    case eOrteDL:
    case eOrteWelt:
    case eOrteWelt2:
        neuRecOrte.setPosoffsety(v);
        break;
    default:
        break;
    }
}

double TdbOrteBase::minlong() const
{
    // The four limits belong to the zone layout alone and are stored as float, widened to double
    // here.
    return Typ == eITUCQ ? double(neuRecITUCQ.minlong()) : 0;
}
double TdbOrteBase::maxlong() const
{
    return Typ == eITUCQ ? double(neuRecITUCQ.maxlong()) : 0;
}
double TdbOrteBase::minlat() const
{
    return Typ == eITUCQ ? double(neuRecITUCQ.minlat()) : 0;
}
double TdbOrteBase::maxlat() const
{
    return Typ == eITUCQ ? double(neuRecITUCQ.maxlat()) : 0;
}

void TdbOrteBase::setMinlong(double v)
{
    // Narrowed to float, so a value read back can differ from the one set in its last digits.
    if (Typ == eITUCQ)
        neuRecITUCQ.setMinlong(float(v));
}

void TdbOrteBase::setMaxlong(double v)
{
    if (Typ == eITUCQ)
        neuRecITUCQ.setMaxlong(float(v));
}

void TdbOrteBase::setMinlat(double v)
{
    if (Typ == eITUCQ)
        neuRecITUCQ.setMinlat(float(v));
}

void TdbOrteBase::setMaxlat(double v)
{
    if (Typ == eITUCQ)
        neuRecITUCQ.setMaxlat(float(v));
}

QString TdbOrteBase::Name() const
{
    // Zone labels and postcodes have no name and give an empty string.
    switch (Typ) {
    case eOrteDL2:
        return neuRecOrte2.Name();
    case eLighthouse:
        return neuRecLighthouse.Name();
    case eOrteDL:
    case eOrteWelt:
    case eOrteWelt2:
        return neuRecOrte.Name();
    default:
        return QString();
    }
}

void TdbOrteBase::setName(const QString& s)
{
    switch (Typ) {
    case eOrteDL2:
        neuRecOrte2.setName(s);
        break;
    case eLighthouse:
        neuRecLighthouse.setName(s);
        break;
    case eOrteDL:
    case eOrteWelt:
    case eOrteWelt2:
        neuRecOrte.setName(s);
        break;
    default:
        break;
    }
}

namespace {
// True for the three kinds that use neuRecOrte. The field methods below rely on it, so a further
// kind sharing that layout must be added here and to the switches that list these kinds by name.
bool hatOrte(enumOrte t)
{
    return t == eOrteDL || t == eOrteWelt || t == eOrteWelt2;
}
} // namespace

QString TdbOrteBase::Land() const
{
    return hatOrte(Typ) ? neuRecOrte.Land() : QString();
}

void TdbOrteBase::setLand(const QString& s)
{
    if (hatOrte(Typ))
        neuRecOrte.setLand(s);
}

int32_t TdbOrteBase::ADIF() const
{
    // Zone labels and postcodes carry no entity number; their 0 looks the same as a stored 0.
    switch (Typ) {
    case eOrteDL2:
        return neuRecOrte2.ADIF();
    case eLighthouse:
        return neuRecLighthouse.ADIF();
    case eOrteDL:
    case eOrteWelt:
    case eOrteWelt2:
        return neuRecOrte.ADIF();
    default:
        return 0;
    }
}

void TdbOrteBase::setADIF(int32_t v)
{
    switch (Typ) {
    case eOrteDL2:
        neuRecOrte2.setADIF(v);
        break;
    case eLighthouse:
        neuRecLighthouse.setADIF(v);
        break;
    case eOrteDL:
    case eOrteWelt:
    case eOrteWelt2:
        neuRecOrte.setADIF(v);
        break;
    default:
        break;
    }
}

QString TdbOrteBase::Bemerkung() const
{
    // The lighthouse layout keeps its remark under another name, Bemerk; callers use this one
    // method for both.
    return hatOrte(Typ) ? neuRecOrte.Bemerkung() : Typ == eLighthouse ? neuRecLighthouse.Bemerk() : QString();
}

void TdbOrteBase::setBemerkung(const QString& s)
{
    if (hatOrte(Typ))
        neuRecOrte.setBemerkung(s);
    else if (Typ == eLighthouse)
        neuRecLighthouse.setBemerk(s);
}

// The second remark exists only in the shared place layout, not for lighthouses.
QString TdbOrteBase::Bemerkung2() const
{
    return hatOrte(Typ) ? neuRecOrte.Bemerkung2() : QString();
}

void TdbOrteBase::setBemerkung2(const QString& s)
{
    if (hatOrte(Typ))
        neuRecOrte.setBemerkung2(s);
}

QString TdbOrteBase::dxflag() const
{
    // Present in both place layouts, the shared one and that of eOrteDL2.
    return hatOrte(Typ) ? neuRecOrte.dxflag() : Typ == eOrteDL2 ? neuRecOrte2.dxflag() : QString();
}

void TdbOrteBase::setDxflag(const QString& s)
{
    if (hatOrte(Typ))
        neuRecOrte.setDxflag(s);
    else if (Typ == eOrteDL2)
        neuRecOrte2.setDxflag(s);
}

// Every layout has coordinates, so default can stand for the shared place layout here.
double TdbOrteBase::Longitude() const
{
    switch (Typ) {
    case eITUCQ:
        return double(neuRecITUCQ.longitude());
    case eOrteDL2:
        return double(neuRecOrte2.Longitude());
    case eLighthouse:
        return double(neuRecLighthouse.Longitude());
    case ePLZ:
        // Postcodes are read without a conversion, while the other layouts are widened to double.
        return neuRecPLZ.longitude();
    default:
        return double(neuRecOrte.Longitude());
    }
}

void TdbOrteBase::setLongitude(double v)
{
    switch (Typ) {
    case eITUCQ:
        // Float storage matters when comparing: 8.084328 set on a lighthouse reads back as the
        // nearest float, not as the same double.
        neuRecITUCQ.setLongitude(float(v));
        break;
    case eOrteDL2:
        neuRecOrte2.setLongitude(float(v));
        break;
    case eLighthouse:
        neuRecLighthouse.setLongitude(float(v));
        break;
    case ePLZ:
        neuRecPLZ.setLongitude(v);
        break;
    default:
        neuRecOrte.setLongitude(float(v));
        break;
    }
}

double TdbOrteBase::Latitude() const
{
    switch (Typ) {
    case eITUCQ:
        return double(neuRecITUCQ.latitude());
    case eOrteDL2:
        return double(neuRecOrte2.Latitude());
    case eLighthouse:
        return double(neuRecLighthouse.Latitude());
    case ePLZ:
        return neuRecPLZ.latitude();
    default:
        return double(neuRecOrte.Latitude());
    }
}

void TdbOrteBase::setLatitude(double v)
{
    switch (Typ) {
    case eITUCQ:
        neuRecITUCQ.setLatitude(float(v));
        break;
    case eOrteDL2:
        neuRecOrte2.setLatitude(float(v));
        break;
    case eLighthouse:
        neuRecLighthouse.setLatitude(float(v));
        break;
    case ePLZ:
        // Passed on as double, as for the longitude; the other cases narrow it to float.
        neuRecPLZ.setLatitude(v);
        break;
    default:
        neuRecOrte.setLatitude(float(v));
        break;
    }
}

int32_t TdbOrteBase::Flag() const
{
    // Asks the kinds in turn; zone labels and postcodes fall through to 0.
    return hatOrte(Typ)      ? neuRecOrte.Flag()
        : Typ == eOrteDL2    ? neuRecOrte2.Flag()
        : Typ == eLighthouse ? neuRecLighthouse.Flag()
                             : 0;
}

void TdbOrteBase::setFlag(int32_t v)
{
    if (hatOrte(Typ))
        neuRecOrte.setFlag(v);
    else if (Typ == eOrteDL2)
        neuRecOrte2.setFlag(v);
    else if (Typ == eLighthouse)
        neuRecLighthouse.setFlag(v);
}

int32_t TdbOrteBase::Zoom() const
{
    // Lighthouses have no zoom level, so their 0 does not come from the record.
    return hatOrte(Typ) ? neuRecOrte.Zoom() : Typ == eOrteDL2 ? neuRecOrte2.Zoom() : 0;
}

void TdbOrteBase::setZoom(int32_t v)
{
    if (hatOrte(Typ))
        neuRecOrte.setZoom(v);
    else if (Typ == eOrteDL2)
        neuRecOrte2.setZoom(v);
}

double TdbOrteBase::Einwohner() const
{
    // Inhabitants are held as float, which is exact for whole numbers up to 16777216; larger ones
    // may be rounded.
    return hatOrte(Typ)   ? double(neuRecOrte.Einwohner())
        : Typ == eOrteDL2 ? double(neuRecOrte2.Einwohner())
                          : 0;
}

void TdbOrteBase::setEinwohner(double v)
{
    if (hatOrte(Typ))
        neuRecOrte.setEinwohner(float(v));
    else if (Typ == eOrteDL2)
        neuRecOrte2.setEinwohner(float(v));
}

uint8_t TdbOrteBase::was() const
{
    // eOrteDL2 lacks this field although it shares most others with the places, so it reads 0 and
    // setWas leaves it unchanged.
    return hatOrte(Typ) ? neuRecOrte.was() : 0;
}

void TdbOrteBase::setWas(uint8_t v)
{
    if (hatOrte(Typ))
        neuRecOrte.setWas(v);
}

int32_t TdbOrteBase::altautore() const
{
    // The reverse case: only the eOrteDL2 layout has this field, and the three shared kinds read
    // 0.
    return Typ == eOrteDL2 ? neuRecOrte2.altautore() : 0;
}

void TdbOrteBase::setAltautore(int32_t v)
{
    if (Typ == eOrteDL2)
        neuRecOrte2.setAltautore(v);
}

QString TdbOrteBase::DXCC() const
{
    // Text field of the lighthouse record only; places offer their entity as a number through ADIF
    // instead.
    return Typ == eLighthouse ? neuRecLighthouse.DXCC() : QString();
}

void TdbOrteBase::setDXCC(const QString& s)
{
    if (Typ == eLighthouse)
        neuRecLighthouse.setDXCC(s);
}

QString TdbOrteBase::IOTAnr() const
{
    return Typ == eLighthouse ? neuRecLighthouse.IOTAnr() : QString();
}

void TdbOrteBase::setIOTAnr(const QString& s)
{
    if (Typ == eLighthouse)
        neuRecLighthouse.setIOTAnr(s);
}

int32_t TdbOrteBase::PLZ() const
{
    return Typ == ePLZ ? neuRecPLZ.PLZ() : 0;
}

// Changes the main key of a postcode record. getHauptKeyStr goes on using the postcode as read
// until a write has succeeded.
void TdbOrteBase::setPLZ(int32_t v)
{
    if (Typ == ePLZ)
        neuRecPLZ.setPLZ(v);
}
