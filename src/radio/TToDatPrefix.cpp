/*
 * Opens, closes and hands out the database drivers of the tables WJPREFIX, WJPRP and WJA, and
 * describes each table to its driver: columns, keys, how a key is built from a record's bytes, how
 * record and columns are matched. Open runs oeffne for each requested table, which gathers that
 * description and passes it to initTreiber. The drivers sit in slots of one object, reached
 * through treiber(), while SQLite callers get back the TreiberLocal they bring. A complete Close
 * that includes the prefix table also drops the prefix index held in memory.
 */
#include "radio/TToDatPrefix.h"

#include "base/IsamKeyStr.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "db/TdbTreiber.h"
#include "radio/TADIF.h"
#include "radio/TPrefix.h"
#include "radio/TPrefixIndex.h"
#include "radio/TPrefixPos.h"

TToDatPrefix ToDatPrefix;

namespace {

// A key part padded with blanks or cut to its length.
QByteArray teil(const QByteArray& s, int laenge)
{
    // Fixed widths keep the next part of a joined key at the same position: prefix "DL" with menu
    // "A" gives "DL", four blanks, "A" and two blanks, 9 bytes in all.
    QByteArray r = s.left(laenge);
    if (r.size() < laenge)
        r.append(QByteArray(laenge - r.size(), ' '));
    return r;
}

QByteArray grossTeil(const QByteArray& s, int laenge)
{
    // Upper case is formed in Unicode so that letters beyond ASCII follow the code page; cutting
    // and padding come last and count bytes.
    return teil(Cp1252::fromUnicode(ToStrings.AnsiUpperCase(Cp1252::toUnicode(s))), laenge);
}

// Works in both directions. With InBuffer the record number alone is taken from the columns and
// the other bytes of buf stay as they are; otherwise the columns are filled from the record and
// buf is not changed.
void zuordnenPrefix(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    TPrefix r;
    r.vonBytes(buf);
    if (InBuffer) {
        r.setAutore(ToStrings.StrToInt(F.getWert(QStringLiteral("autore"))));
        r.nachBytes(buf);
        return;
    }
    F.SetWert(QStringLiteral("Prefix"), r.Prefix());
    F.SetWert(QStringLiteral("Menue"), r.Menue());
    F.SetWert(QStringLiteral("DXCC"), r.DXCC());
    F.SetWert(QStringLiteral("WAZ"), r.WAZ());
    F.SetWert(QStringLiteral("ITU"), r.ITU());
    F.SetWert(QStringLiteral("Continent"), r.Continent());
    F.SetWert(QStringLiteral("Country"), r.Country());
    F.SetWert(QStringLiteral("QSLBureau"), r.QSLBureau());
    F.SetWert(QStringLiteral("WAE"), r.WAE());
    F.SetWert(QStringLiteral("wiePref"), r.wiePref());
    F.SetWert(QStringLiteral("DXCC2"), r.DXCC2());
    F.SetWert(QStringLiteral("autore"), QString::number(r.autore()));
    F.SetWert(QStringLiteral("ADIFNr"), QString::number(r.ADIFNr()));
    // A zero byte becomes an empty text rather than a NUL character in the column; key 14 in
    // KeyPrefix keeps the raw byte.
    F.SetWert(QStringLiteral("sel"), r.sel() == 0 ? QString() : QString(QChar(Cp1252::toUnicode(r.sel()))));
    F.SetWert(QStringLiteral("u"), QString(QChar(r.u())));
}

void zuordnenPrefixPos(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    TPrefixPos r;
    r.vonBytes(buf);
    if (InBuffer) {
        r.setAutore(ToStrings.StrToInt(F.getWert(QStringLiteral("autore"))));
        r.nachBytes(buf);
        return;
    }
    F.SetWert(QStringLiteral("Prefix"), r.prefix());
    F.SetWert(QStringLiteral("Menue"), r.Menue());
    F.SetWert(QStringLiteral("autore"), QString::number(r.autore()));
    F.SetWert(QStringLiteral("ADIF"), QString::number(r.adif()));
}

void zuordnenADIF(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    // Unlike the other two tables this one has no automatic number to bring back, so the buffer is
    // left as it is.
    if (InBuffer)
        return;
    TADIF r;
    r.vonBytes(buf);
    F.SetWert(QStringLiteral("Nr"), QString::number(r.Nr()));
}

} // namespace

TToDatPrefix::~TToDatPrefix()
{
    delete dbTreiberPrefix;
    delete dbTreiberPrefixAll;
    delete dbTreiberPrefixPos;
    delete dbTreiberADIF;
}

// The names before the first colon must match those zuordnenPrefix fills and those KeysPrefix
// joins; a renamed column has to change in all three.
QStringList TToDatPrefix::SpaltenPrefix()
{
    return { QStringLiteral("Prefix:string:KEY"), QStringLiteral("Menue:string:KEY"),
        QStringLiteral("DXCC:string:KEY"), QStringLiteral("WAZ:string:KEY"), QStringLiteral("ITU:string:KEY"),
        QStringLiteral("Continent:string:KEY"), QStringLiteral("Country:string:KEY"),
        QStringLiteral("QSLBureau:string:KEY"), QStringLiteral("WAE:string:KEY"),
        QStringLiteral("wiePref:string:KEY"), QStringLiteral("DXCC2:string:KEY"),
        QStringLiteral("ADIFNr:smallint:KEY"), QStringLiteral("autore:longint:KEY"),
        QStringLiteral("sel:ansichar:KEY"), QStringLiteral("u:ansichar:KEY"), QStringLiteral("Rec:BLOB:") };
}

QStringList TToDatPrefix::SpaltenPrefixPos()
{
    return { QStringLiteral("autore:longint:KEY"), QStringLiteral("Prefix:string:KEY"),
        QStringLiteral("Menue:string:KEY"), QStringLiteral("ADIF:longint:KEY"), QStringLiteral("Rec:BLOB:") };
}

QStringList TToDatPrefix::SpaltenADIF()
{
    return { QStringLiteral("Nr:longint:KEY"), QStringLiteral("Rec:BLOB:") };
}

// A key's number is its position here, counted from 1, and KeyPrefix and the 15 in oeffne rely on
// it: new keys belong at the end. The first argument is the key's length in bytes, for instance 30
// + 6 = 36 for Country and Prefix.
ToKeys TToDatPrefix::KeysPrefix()
{
    ToKeys k;
    k.add(6, true, QStringLiteral("Prefix"));
    k.add(12, true, QStringLiteral("DXCC,Prefix"));
    k.add(9, true, QStringLiteral("Prefix,Menue"));
    k.add(8, true, QStringLiteral("WAZ,Prefix"));
    k.add(8, true, QStringLiteral("ITU,Prefix"));
    k.add(8, true, QStringLiteral("Continent,Prefix"));
    k.add(36, true, QStringLiteral("Country,Prefix"));
    k.add(14, true, QStringLiteral("QSLBureau,Prefix"));
    k.add(13, true, QStringLiteral("WAE"));
    k.add(7, true, QStringLiteral("u,Prefix"));
    k.add(6, true, QStringLiteral("wiePref"));
    k.add(6, true, QStringLiteral("DXCC2"));
    k.add(5, true, QStringLiteral("ADIFNr"));
    k.add(7, true, QStringLiteral("sel,DXCC"));
    k.add(5, true, QStringLiteral("autore AUTOKEY"));
    return k;
}

ToKeys TToDatPrefix::KeysPrefixPos()
{
    ToKeys k;
    k.add(5, false, QStringLiteral("autore AUTOKEY"));
    k.add(5, true, QStringLiteral("ADIF"));
    k.add(8, false, QStringLiteral("Prefix,Menue"));
    return k;
}

ToKeys TToDatPrefix::KeysADIF()
{
    ToKeys k;
    k.add(5, false, QStringLiteral("Nr"));
    return k;
}

// Builds the key from a copy of the record, with texts as raw code page bytes. An unknown key
// number gives an empty key.
QByteArray TToDatPrefix::KeyPrefix(const void* rec, uint16_t KeyNr)
{
    TPrefix r;
    r.vonBytes(rec);
    const QByteArray p = teil(r.strBytes<4, 6>(), 6);
    switch (KeyNr) {
    case 1:
        return p;
    case 2:
        return teil(r.strBytes<11, 6>(), 6) + p;
    case 3:
        return p + teil(r.strBytes<18, 3>(), 3);
    case 4:
        return teil(r.strBytes<22, 2>(), 2) + p;
    case 5:
        return teil(r.strBytes<25, 2>(), 2) + p;
    case 6:
        return teil(r.strBytes<28, 2>(), 2) + p;
    case 7:
        // Country is the one part put in upper case, so a search text for this key needs the same
        // treatment.
        return grossTeil(r.strBytes<31, 30>(), 30) + p;
    case 8:
        return teil(r.strBytes<62, 8>(), 8) + p;
    case 9:
        return teil(r.strBytes<172, 6>(), 6);
    case 10:
        // A digit enters the key as its value, not as its character: '3' (51) less '0' (48) gives
        // byte 3. The column u keeps the character.
        return QByteArray(1, char(r.u() - '0')) + p;
    case 11:
        return teil(r.strBytes<110, 6>(), 6);
    case 12:
        return teil(r.strBytes<96, 6>(), 6);
    case 13:
        return IFDIntToKeyBytes(r.ADIFNr());
    case 14:
        return QByteArray(1, char(r.sel())) + teil(r.strBytes<11, 6>(), 6);
    case 15:
        return IFDIntToKeyBytes(r.autore());
    default:
        return {};
    }
}

QByteArray TToDatPrefix::KeyPrefixPos(const void* rec, uint16_t KeyNr)
{
    TPrefixPos r;
    r.vonBytes(rec);
    switch (KeyNr) {
    case 1:
        return IFDIntToKeyBytes(r.autore());
    case 2:
        return IFDIntToKeyBytes(r.adif());
    case 3:
        // The menu field holds up to three bytes but enters with two, which makes the 6 + 2 = 8
        // bytes KeysPrefixPos declares.
        return teil(r.strBytes<8, 6>(), 6) + teil(r.strBytes<46, 3>(), 2);
    default:
        return {};
    }
}

QByteArray TToDatPrefix::KeyADIF(const void* rec, uint16_t KeyNr)
{
    TADIF r;
    r.vonBytes(rec);
    return KeyNr == 1 ? IFDIntToKeyBytes(r.Nr()) : QByteArray();
}

// Returns the slot itself by reference, so that oeffne can fill it and CloseTreiber works on the
// same pointer.
TdbTreiber*& TToDatPrefix::treiber(enumPrefix was)
{
    switch (was) {
    case ePrefix:
        return dbTreiberPrefix;
    case ePrefixPos:
        return dbTreiberPrefixPos;
    case ePrefixADIFFarbe:
        return dbTreiberADIF;
    default:
        return dbTreiberPrefixAll;
    }
}

bool TToDatPrefix::oeffne(enumPrefix was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    QString name;
    int groesse = 0;
    QStringList spalten;
    ToKeys keys;
    FuncBuildKey keyFunc = nullptr;
    FelderZuordnenProc zuordnen = nullptr;
    switch (was) {
    case ePrefix:
        name = QStringLiteral("WJPREFIX");
        groesse = int(sizeof(TPrefix));
        spalten = SpaltenPrefix();
        keys = KeysPrefix();
        keyFunc = &KeyPrefix;
        zuordnen = &zuordnenPrefix;
        break;
    case ePrefixPos:
        name = QStringLiteral("WJPRP");
        groesse = int(sizeof(TPrefixPos));
        spalten = SpaltenPrefixPos();
        keys = KeysPrefixPos();
        keyFunc = &KeyPrefixPos;
        zuordnen = &zuordnenPrefixPos;
        break;
    case ePrefixADIFFarbe:
        name = QStringLiteral("WJA");
        groesse = int(sizeof(TADIF));
        spalten = SpaltenADIF();
        keys = KeysADIF();
        keyFunc = &KeyADIF;
        zuordnen = &zuordnenADIF;
        break;
    default:
        // A value that names no single table counts as opened without touching a driver; Open
        // passes only the three handled above.
        return true;
    }
    // The driver object is made when its slot is empty and reused on later opens, whatever the
    // driver type.
    TdbTreiber*& tr = treiber(was);
    if (!tr)
        tr = new TdbTreiber;
    const uint8_t r = initTreiber(TreiberTyp, tr, groesse, groesse, name,
        ToSetups.getDirs()->DirDaten() + name, keys.getLen(), keyFunc, false, eTreiberTabDaten,
        eTreiberKonvertStd, spalten, zuordnen, TreiberLocal, nullptr, keys);
    // The ISAM work record exists only after a successful init, so the automatic number is tied to
    // it here. The key numbers are the places of "autore AUTOKEY" in KeysPrefix and KeysPrefixPos,
    // the offsets those of autore in the record; a changed layout or key order must be followed
    // here.
    if (r == 0 && TreiberTyp == eTreiberIsam && tr->IsamRec) {
        // The engine writes the new number straight into its work record.
        auto* rec = static_cast<uint8_t*>(tr->IsamRec);
        if (was == ePrefix)
            SetAutoKey_(tr, 15, reinterpret_cast<int32_t*>(rec + 157), TreiberTyp);
        else if (was == ePrefixPos)
            SetAutoKey_(tr, 1, reinterpret_cast<int32_t*>(rec + 4), TreiberTyp);
    }
    // Only 2 counts as failure. Other nonzero results pass as opened, but without the automatic
    // number set up above.
    return r != 2;
}

// Stops at the first table that fails; those opened before it stay open, so the caller still has
// to close them.
bool TToDatPrefix::Open(enumsetPrefix was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    for (enumPrefix p : { ePrefix, ePrefixPos, ePrefixADIFFarbe })
        if ((was & PrefixSet(p)) && !oeffne(p, TreiberLocal, TreiberTyp))
            return false;
    return true;
}

void TToDatPrefix::Close(
    enumsetPrefix was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    // Runs before the drivers are closed. With ePrefix in the set it makes the next call-sign
    // resolution read the table again; a partial close keeps the index.
    if (closekomplett)
        Korrektur(eDBKorrekturClose, was, TreiberTyp, TreiberLocal);
    for (enumPrefix p : { ePrefix, ePrefixPos, ePrefixADIFFarbe })
        if (was & PrefixSet(p))
            CloseTreiber(TreiberTyp, treiber(p), closekomplett, TreiberLocal);
}

TdbTreiber* TToDatPrefix::GetDB(enumPrefix was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal)
{
    if (was != ePrefix && was != ePrefixPos && was != ePrefixADIFFarbe)
        return nullptr;
    // For SQLite the caller's own driver comes back whichever of the three tables was asked for,
    // so the caller must pass the one opened for that table. A driver of another type than
    // requested gives null.
    TdbTreiber* h = TreiberTyp == eTreiberSQLite ? TreiberLocal : treiber(was);
    return h && h->trCheckTreiberTyp(TreiberTyp) ? h : nullptr;
}

// The kind of correction and the driver arguments have no influence; what counts is whether the
// set contains ePrefix.
void TToDatPrefix::Korrektur(enumDBKorrektur, enumsetPrefix was, enumTreiberTyp, TdbTreiber*&)
{
    // Nothing to mend in the tables, but whoever repairs expects the resolution to read them anew.
    if (was & PrefixSet(ePrefix))
        TPrefixIndex::Verwerfen();
}
