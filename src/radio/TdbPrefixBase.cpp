/*
 * Gives typed access to the records of one prefix table, whose kind Typ fixes at construction. Two
 * copies of the record are held: the loaded one (iRec...) and the edited one (neuRec...), on which
 * the field accessors work. reload_ fills them from the driver's bytes; Add and Change put the
 * edited copy into the driver's record, write it and then take it over as the loaded one. A search
 * answered without the driver can be noted with vertritt, and getDB makes the driver catch up when
 * it is next asked for. Writes to the ePrefix table drop the shared TPrefixIndex, so later
 * resolutions do not read old data.
 */
#include "radio/TdbPrefixBase.h"

#include "base/ToStrings.h"
#include "radio/TPrefixIndex.h"
#include "radio/TToDatPrefix.h"

#include <algorithm>

// Opens the table only when no driver is there for this kind yet. mitopendb remembers whether this
// object did the opening, so that the destructor closes just what was opened here and leaves a
// table opened elsewhere alone.
TdbPrefixBase::TdbPrefixBase(enumPrefix t, enumTreiberTyp TreiberTyp)
    : TdbBase(TreiberTyp)
    , Typ(t)
{
    if (!getDB())
        mitopendb = ToDatPrefix.Open(PrefixSet(Typ), TreiberLocal, TreiberTyp);
}

TdbPrefixBase::~TdbPrefixBase()
{
    if (mitopendb)
        ToDatPrefix.Close(PrefixSet(Typ), false, TreiberLocal, TreiberTyp);
}

// The driver as it stands, without performing a noted search. Its position may therefore lag
// behind the buffers; code that depends on the position has to go through getDB.
TdbTreiber* TdbPrefixBase::treiberOhneNachholen()
{
    return ToDatPrefix.GetDB(Typ, TreiberTyp, TreiberLocal);
}

// Hands out the driver and first performs the search that vertritt noted, so a following step or
// write starts from the record the buffers show. The search's own result is ignored, as the answer
// is already known.
TdbTreiber* TdbPrefixBase::getDB()
{
    TdbTreiber* t = treiberOhneNachholen();
    // Without a driver the search stays noted, and a later call that gets one performs it.
    if (t && vertretung.offen) {
        // Only the driver moves: the buffers already hold the answer, perhaps edited since.
        vertretung.offen = false;
        const Vertretung& v = vertretung;
        // The key is built only now, which spares the padding for searches nobody follows up.
        // Whether there is a second part depends on laengeB, not on its text: an empty second part
        // with a length above 0 still adds the separator and its padded field.
        QString k = ToStrings.PadCut(v.a.text(), v.laengeA, TreiberTyp == eTreiberIsam);
        if (v.laengeB > 0)
            k += sqlTrenner() + ToStrings.PadCut(v.b.text(), v.laengeB, TreiberTyp == eTreiberIsam);
        laufindex = v.index;
        if (v.finde)
            t->trFinde(v.index, k, v.dbLimit, QString());
        else
            t->trSearch(v.index, k, v.dbLimit, v.gleich, QString());
    }
    return t;
}

// A new search positions the driver itself, so a noted one is dropped first; otherwise the next
// getDB would perform the old search for nothing or move the driver away from the new result.
bool TdbPrefixBase::Finde(
    const QString& s, uint8_t index, bool mitNeuRec, enumDBLimitTyp dbLimit, const QString& SQLZusatz)
{
    vergissVertretung();
    return TdbBase::Finde(s, index, mitNeuRec, dbLimit, SQLZusatz);
}

// A resolution keeps a search for every candidate it weighs: copied inline, without an allocation.
void TdbPrefixBase::Vertretung::Text::setze(QStringView t)
{
    // n tells which store is valid: 0 or more is the length held in z, -1 means the text is in
    // lang. A short text leaves an earlier lang in place, so lang may be read only when n is
    // negative.
    if (t.size() <= qsizetype(std::size(z))) {
        std::copy(t.utf16(), t.utf16() + t.size(), z);
        n = t.size();
    } else {
        lang = t.toString();
        n = -1;
    }
}

// Returns a string with its own copy of the characters, so it stays valid when a later setze
// overwrites z.
QString TdbPrefixBase::Vertretung::Text::text() const
{
    return n < 0 ? lang : QString(reinterpret_cast<const QChar*>(z), n);
}

// Notes a search whose answer the caller has already put into the buffers, for getDB to perform on
// the driver if it is needed. The texts are copied because the views may end with the call. One
// request is held at a time and a newer one replaces it. laengeB 0 marks a key of one part; both
// lengths are kept in 8 signed bits and must not exceed 127.
void TdbPrefixBase::vertritt(bool finde, uint8_t index, QStringView a, int laengeA, QStringView b,
    int laengeB, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    vertretung.offen = true;
    vertretung.finde = finde;
    vertretung.index = index;
    vertretung.a.setze(a);
    vertretung.laengeA = int8_t(laengeA);
    vertretung.b.setze(b);
    vertretung.laengeB = int8_t(laengeB);
    vertretung.dbLimit = dbLimit;
    vertretung.gleich = gleich;
    // The SQL path sets the running key with its search; Naechste reads it.
    laufindex = index;
}

// Copies the driver's current record into the buffers of this kind. Without a record both buffers
// keep their old contents. With updateNeuRec false only the loaded copy changes, so edits not yet
// written survive.
void TdbPrefixBase::reload_(bool updateNeuRec, bool, bool erzwingen)
{
    const void* p = getPRec(erzwingen);
    if (!p)
        return;
    switch (Typ) {
    case ePrefix:
    case ePrefixAll:
        iRecPrefix.vonBytes(p);
        if (updateNeuRec)
            neuRecPrefix = iRecPrefix;
        break;
    case ePrefixEig:
    case ePrefixSpecial:
        iRecPrefixEig.vonBytes(p);
        if (updateNeuRec)
            neuRecPrefixEig = iRecPrefixEig;
        break;
    case ePrefixPos:
        iRecPrefixPos.vonBytes(p);
        if (updateNeuRec)
            neuRecPrefixPos = iRecPrefixPos;
        break;
    case ePrefixADIFFarbe:
        iRecADIF.vonBytes(p);
        if (updateNeuRec)
            neuRecADIF = iRecADIF;
        break;
    }
}

uint8_t TdbPrefixBase::getHauptKeyNr()
{
    if (istPrefixArt())
        return 15;
    return istEigArt() ? 14 : 1;
}

// Index 0 stands for the main key of the kind, so callers need not know that its number differs
// between them.
bool TdbPrefixBase::Erste(uint8_t index, enumDBLimitTyp dbLimit, const QString& SQLZusatz)
{
    return TdbBase::Erste(index == 0 ? getHauptKeyNr() : index, dbLimit, SQLZusatz);
}

// Built from the loaded copy, not the edited one, so the key still names the stored record after
// an edit. If a colour record with number 5 is loaded and SetADIFNr(7) is called, this still gives
// the key for 5 until Change has succeeded.
QString TdbPrefixBase::getHauptKeyStr()
{
    const bool isam = TreiberTyp == eTreiberIsam;
    switch (Typ) {
    case ePrefix:
    case ePrefixAll:
        return ToStrings.link2KeyStr(iRecPrefix.autore(), isam);
    case ePrefixEig:
    case ePrefixSpecial:
        return ToStrings.link2KeyStr(iRecPrefixEig.autore(), isam);
    case ePrefixPos:
        return ToStrings.link2KeyStr(iRecPrefixPos.autore(), isam);
    case ePrefixADIFFarbe:
        return ToStrings.link2KeyStr(iRecADIF.Nr(), isam);
    }
    return QString();
}

// Puts the edited copy into the driver's work record, the last step before ChangePrim or AddPrim.
// Nothing is stored in the table yet; false means the driver offers no record to fill.
bool TdbPrefixBase::neuRecInTreiber()
{
    void* p = getPRec(false);
    if (!p)
        return false;
    switch (Typ) {
    case ePrefix:
    case ePrefixAll:
        neuRecPrefix.nachBytes(p);
        break;
    case ePrefixEig:
    case ePrefixSpecial:
        neuRecPrefixEig.nachBytes(p);
        break;
    case ePrefixPos:
        neuRecPrefixPos.nachBytes(p);
        break;
    case ePrefixADIFFarbe:
        neuRecADIF.nachBytes(p);
        break;
    }
    return true;
}

// The record is located first, and only then do the edited bytes go into the driver's record. If a
// step fails, the loaded copy is not replaced and the index is kept.
bool TdbPrefixBase::Change(enumDBChangeTyp Fast)
{
    if (!FindeIntern(false))
        return false;
    if (!neuRecInTreiber())
        return false;
    if (!ChangePrim(Fast, 0))
        return false;
    if (Typ == ePrefix)
        TPrefixIndex::Verwerfen();
    // Only after a successful write does the edited copy count as loaded. Copying all four pairs
    // needs no switch, since the accessors touch only the buffers of their own kind.
    iRecPrefix = neuRecPrefix;
    iRecPrefixEig = neuRecPrefixEig;
    iRecPrefixPos = neuRecPrefixPos;
    iRecADIF = neuRecADIF;
    return true;
}

// The index is dropped even when a delete fails: what the table still holds is read anew.
bool TdbPrefixBase::Loesche()
{
    const bool r = TdbBase::Loesche();
    if (Typ == ePrefix)
        TPrefixIndex::Verwerfen();
    return r;
}

// As with deleting, the index goes whatever the result, because a failed run may have removed some
// of the records.
bool TdbPrefixBase::LeereTabelle(bool loeschen)
{
    const bool r = TdbBase::LeereTabelle(loeschen);
    if (Typ == ePrefix)
        TPrefixIndex::Verwerfen();
    return r;
}

// Starts from a cleared work record, so nothing of the previous record gets into the new one.
// After the insert, the number the engine assigned is put into both copies, so that the buffers
// can be used at once to find or change the new record.
bool TdbPrefixBase::Add(enumDBAddTyp Fast)
{
    if (!ClearPrim())
        return false;
    if (!neuRecInTreiber())
        return false;
    if (!AddPrim(Fast, 0))
        return false;
    if (Typ == ePrefix)
        TPrefixIndex::Verwerfen();
    // SQLite numbers the row itself; the ISAM engine writes the number into its work record.
    int32_t nr = 0;
    if (TreiberTyp == eTreiberSQLite)
        nr = int32_t(getWorkRefNr());
    else if (const void* q = getPRec(false)) {
        // Position records have a layout of their own and must be read through TPrefixPos; the
        // remaining numbered kinds can be read through TPrefix.
        if (Typ == ePrefixPos) {
            TPrefixPos r;
            r.vonBytes(q);
            nr = r.autore();
        } else if (Typ != ePrefixADIFFarbe) {
            TPrefix r;
            r.vonBytes(q);
            nr = r.autore();
        }
    }
    switch (Typ) {
    case ePrefix:
    case ePrefixAll:
        neuRecPrefix.setAutore(nr);
        iRecPrefix = neuRecPrefix;
        break;
    case ePrefixEig:
    case ePrefixSpecial:
        neuRecPrefixEig.setAutore(nr);
        iRecPrefixEig = neuRecPrefixEig;
        break;
    case ePrefixPos:
        neuRecPrefixPos.setAutore(nr);
        iRecPrefixPos = neuRecPrefixPos;
        break;
    // Colour records are keyed by the ADIF number the caller set, so there is no assigned number
    // to take over.
    case ePrefixADIFFarbe:
        iRecADIF = neuRecADIF;
        break;
    }
    return true;
}

// Empties the driver's work record as well as both copies, so neither a later Add nor a getter
// meets remains of the old record.
void TdbPrefixBase::Clear()
{
    ClearPrim();
    switch (Typ) {
    case ePrefix:
    case ePrefixAll:
        iRecPrefix.clear();
        neuRecPrefix.clear();
        break;
    case ePrefixEig:
    case ePrefixSpecial:
        iRecPrefixEig.clear();
        neuRecPrefixEig.clear();
        break;
    case ePrefixPos:
        iRecPrefixPos.clear();
        neuRecPrefixPos.clear();
        break;
    case ePrefixADIFFarbe:
        iRecADIF.clear();
        neuRecADIF.clear();
        break;
    }
}

// The edited copy as a TPrefix, one access path for the prefix kinds and the Eig kinds. It is null
// for positions and colours, so callers must check it; the getters then answer empty or 0 and the
// setters do nothing.
TPrefix* TdbPrefixBase::neuP()
{
    if (istPrefixArt())
        return &neuRecPrefix;
    return istEigArt() ? &neuRecPrefixEig : nullptr;
}

const TPrefix* TdbPrefixBase::neuP() const
{
    if (istPrefixArt())
        return &neuRecPrefix;
    return istEigArt() ? &neuRecPrefixEig : nullptr;
}

TPrefix TdbPrefixBase::GetRecPrefix() const
{
    const TPrefix* p = neuP();
    return p ? *p : TPrefix();
}

// The record as it was loaded, without pending edits, unlike GetRecPrefix; comparing the two shows
// what was edited. Kinds without a TPrefix give a blank record.
TPrefix TdbPrefixBase::GetIRecPrefix() const
{
    if (istPrefixArt())
        return iRecPrefix;
    return istEigArt() ? TPrefix(iRecPrefixEig) : TPrefix();
}

// Fills both copies, so the given record counts as loaded and unedited. The driver is not moved
// here. The Eig copies have a type of their own and take over the raw bytes instead of being
// assigned.
void TdbPrefixBase::SetRecPrefix(const TPrefix& r)
{
    if (istPrefixArt()) {
        iRecPrefix = r;
        neuRecPrefix = r;
    } else if (istEigArt()) {
        iRecPrefixEig.vonBytes(r.data());
        neuRecPrefixEig.vonBytes(r.data());
    }
}

// Text fields of kinds 0 to 3: a getter and a setter over the edited TPrefix.
#define PREFIX_TEXT(Name, Feld)                                                                              \
    QString TdbPrefixBase::Name() const                                                                      \
    {                                                                                                        \
        const TPrefix* p = neuP();                                                                           \
        return p ? p->Feld() : QString();                                                                    \
    }                                                                                                        \
    void TdbPrefixBase::Set##Name(const QString& s)                                                          \
    {                                                                                                        \
        if (TPrefix* p = neuP())                                                                             \
            p->set##Feld(s);                                                                                 \
    }
// The first argument names the accessor, the second the record's field: PREFIX_TEXT(Loc, LOC)
// makes Loc(), which reads LOC(), and SetLoc(), which calls setLOC(). For this the names must
// match those in TPrefix letter for letter.
PREFIX_TEXT(DXCC2, DXCC2)
PREFIX_TEXT(DXCC3, DXCC3)
PREFIX_TEXT(wiePref, wiePref)
PREFIX_TEXT(WAE, WAE)
PREFIX_TEXT(Loc, LOC)
PREFIX_TEXT(Menue, Menue)
PREFIX_TEXT(WAZ, WAZ)
PREFIX_TEXT(ITU, ITU)
PREFIX_TEXT(Continent, Continent)
PREFIX_TEXT(Country, Country)
PREFIX_TEXT(Bemerk, Bemerk)
#undef PREFIX_TEXT

#define PREFIX_DATUM(Name, Setter, Feld, FeldSetter)                                                         \
    int32_t TdbPrefixBase::Name() const                                                                      \
    {                                                                                                        \
        const TPrefix* p = neuP();                                                                           \
        return p ? p->Feld() : 0;                                                                            \
    }                                                                                                        \
    void TdbPrefixBase::Setter(int32_t d)                                                                    \
    {                                                                                                        \
        if (TPrefix* p = neuP())                                                                             \
            p->FeldSetter(d);                                                                                \
    }
PREFIX_DATUM(seit, SetSeit, seit, setSeit)
PREFIX_DATUM(bis, SetBis, bis, setBis)
PREFIX_DATUM(DXCC2bis, SetDXCC2Bis, DXCC2bis, setDXCC2bis)
PREFIX_DATUM(DXCC3bis, SetDXCC3Bis, DXCC3bis, setDXCC3bis)
#undef PREFIX_DATUM

#define PREFIX_ZEICHEN(Name, Feld, FeldSetter)                                                               \
    QChar TdbPrefixBase::Name() const                                                                        \
    {                                                                                                        \
        const TPrefix* p = neuP();                                                                           \
        return p ? QChar(Cp1252::toUnicode(p->Feld())) : QChar(0);                                           \
    }                                                                                                        \
    void TdbPrefixBase::Set##Name(QChar c)                                                                   \
    {                                                                                                        \
        if (TPrefix* p = neuP())                                                                             \
            p->FeldSetter(c.unicode() == 0 ? 0 : Cp1252::fromUnicode(c));                                    \
    }
PREFIX_ZEICHEN(VonChar, VonChar, setVonChar)
PREFIX_ZEICHEN(Sel, sel, setSel)
PREFIX_ZEICHEN(IstPref, istPref, setIstPref)
#undef PREFIX_ZEICHEN

QString TdbPrefixBase::Prefix() const
{
    // Not read through neuP, because the Eig kinds keep their text behind PrefixLang; SetPrefix
    // makes the same distinction, and the two must stay in step.
    if (istPrefixArt())
        return neuRecPrefix.Prefix();
    if (istEigArt())
        return neuRecPrefixEig.PrefixLang();
    return Typ == ePrefixPos ? neuRecPrefixPos.prefix() : QString();
}

void TdbPrefixBase::SetPrefix(const QString& s)
{
    if (istPrefixArt())
        neuRecPrefix.setPrefix(s);
    else if (istEigArt())
        neuRecPrefixEig.setPrefixLang(s);
    else if (Typ == ePrefixPos)
        neuRecPrefixPos.setPrefix(s);
}

QString TdbPrefixBase::DXCC() const
{
    if (const TPrefix* p = neuP())
        return p->DXCC();
    return Typ == ePrefixPos ? neuRecPrefixPos.DXCC() : QString();
}

void TdbPrefixBase::SetDXCC(const QString& s)
{
    if (TPrefix* p = neuP())
        p->setDXCC(s);
    else if (Typ == ePrefixPos)
        neuRecPrefixPos.setDXCC(s);
}

// Asks istPrefixArt rather than neuP: the Eig kinds would supply a TPrefix there, but here they
// read as empty, and SetQSLBureau ignores them too.
QString TdbPrefixBase::QSLBureau() const
{
    return istPrefixArt() ? neuRecPrefix.QSLBureau() : QString();
}

void TdbPrefixBase::SetQSLBureau(const QString& s)
{
    if (istPrefixArt())
        neuRecPrefix.setQSLBureau(s);
}

bool TdbPrefixBase::InOff() const
{
    const TPrefix* p = neuP();
    return p && p->inoff();
}

void TdbPrefixBase::SetInOff(bool b)
{
    if (TPrefix* p = neuP())
        p->setInoff(b);
}

// 0 also for a position record, although it has a number; Nummer returns that one.
int32_t TdbPrefixBase::autore() const
{
    const TPrefix* p = neuP();
    return p ? p->autore() : 0;
}

int32_t TdbPrefixBase::ADIFNr() const
{
    if (const TPrefix* p = neuP())
        return p->ADIFNr();
    if (Typ == ePrefixPos)
        return neuRecPrefixPos.adif();
    return Typ == ePrefixADIFFarbe ? neuRecADIF.Nr() : 0;
}

// The prefix kinds take the number as 16 bits, so it must lie between -32768 and 32767 there. For
// a colour record this edits the key itself, while getHauptKeyStr goes on using the loaded number.
void TdbPrefixBase::SetADIFNr(int32_t i)
{
    if (TPrefix* p = neuP())
        p->setADIFNr(int16_t(i));
    else if (Typ == ePrefixPos)
        neuRecPrefixPos.setAdif(i);
    else if (Typ == ePrefixADIFFarbe)
        neuRecADIF.setNr(i);
}

// 0 is also the answer for the other kinds, so it does not prove that a colour record is loaded.
uint8_t TdbPrefixBase::Farbe() const
{
    return Typ == ePrefixADIFFarbe ? neuRecADIF.Farbe() : 0;
}

void TdbPrefixBase::SetFarbe(uint8_t b)
{
    if (Typ == ePrefixADIFFarbe)
        neuRecADIF.setFarbe(b);
}

// This and the following position getters read the edited copy and give 0 for other kinds, which
// cannot be told from a stored 0.
int32_t TdbPrefixBase::PosOffsetX() const
{
    return Typ == ePrefixPos ? neuRecPrefixPos.posoffsetx() : 0;
}
int32_t TdbPrefixBase::PosOffsetY() const
{
    return Typ == ePrefixPos ? neuRecPrefixPos.posoffsety() : 0;
}
int32_t TdbPrefixBase::Groesse() const
{
    return Typ == ePrefixPos ? neuRecPrefixPos.groesse() : 0;
}
double TdbPrefixBase::Long() const
{
    return Typ == ePrefixPos ? double(neuRecPrefixPos.laenge()) : 0.0;
}
double TdbPrefixBase::Lat() const
{
    return Typ == ePrefixPos ? double(neuRecPrefixPos.lat()) : 0.0;
}
int32_t TdbPrefixBase::Nummer() const
{
    return Typ == ePrefixPos ? neuRecPrefixPos.autore() : 0;
}

void TdbPrefixBase::SetPosOffsetX(int32_t i)
{
    if (Typ == ePrefixPos)
        neuRecPrefixPos.setPosoffsetx(i);
}

void TdbPrefixBase::SetPosOffsetY(int32_t i)
{
    if (Typ == ePrefixPos)
        neuRecPrefixPos.setPosoffsety(i);
}

void TdbPrefixBase::SetGroesse(int32_t i)
{
    if (Typ == ePrefixPos)
        neuRecPrefixPos.setGroesse(i);
}

// Stored in single precision, so Long may not return exactly what was set: 13.4 comes back as
// about 13.3999996. Compare with a tolerance, not for equality; the same holds for SetLat.
void TdbPrefixBase::SetLong(double d)
{
    if (Typ == ePrefixPos)
        neuRecPrefixPos.setLaenge(float(d));
}

void TdbPrefixBase::SetLat(double d)
{
    if (Typ == ePrefixPos)
        neuRecPrefixPos.setLat(float(d));
}
