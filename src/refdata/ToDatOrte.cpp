/*
 * Defines seven place tables from one list of descriptions, ortArt, which holds the name, record
 * size, callbacks, columns and keys of each kind. Open turns a description into an initTreiber
 * call, and the static queries read the same list, so a table is changed in one place. The key
 * callbacks build ISAM keys from record bytes, and the zuordnen callbacks fill the SQLite columns
 * or take the row number back. Complete closing repairs four of the tables in one transaction
 * before any driver is closed.
 */
#include "refdata/ToDatOrte.h"

#include "base/GlobStartVerzeichnis.h"
#include "base/IsamKeyStr.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "db/TGruppenTransaktion.h"
#include "db/TdbTreiber.h"
#include "platform/DelphiMath.h"
#include "refdata/TLightHouse.h"
#include "refdata/TOrte.h"
#include "refdata/TOrte2.h"
#include "refdata/TPLZKoord.h"
#include "refdata/TSchluesselText.h"
#include "refdata/TZoneITUCQ.h"
#include "refdata/TdbOrte.h"

#include <memory>

namespace {

QByteArray keyZone(const void* p, uint16_t k)
{
    const auto r = RecAus<TZoneITUCQ>(p);
    // One byte for ITUCQ followed by nummer, cut to the declared key length of 4, so at most three
    // characters of nummer count. A shorter nummer gives a shorter key, as nothing is padded here.
    if (k == 2)
        return (QByteArray(1, char(Cp1252::fromUnicode(r.ITUCQ()))) + Cp1252::fromUnicode(r.nummer()))
            .left(4);
    return IFDIntToKeyBytes(r.autore());
}

QByteArray keyOrte(const void* p, uint16_t k)
{
    const auto r = RecAus<TOrte>(p);
    if (k == 2)
        return TSchluesselText::TextGross(r.Name(), 20);
    return IFDIntToKeyBytes(r.autore());
}

QByteArray keyOrte2(const void* p, uint16_t k)
{
    const auto r = RecAus<TOrte2>(p);
    switch (k) {
    case 2:
        return TSchluesselText::TextGross(r.Name(), 20);
    case 3:
        return IFDIntToKeyBytes(r.altautore());
    case 4:
        // The declared 35 bytes are 20 for the name plus three integers of 5 bytes each.
        // Coordinates enter as rounded tenths of a degree: 13.37 becomes 133.7 and then 134, and
        // 13.41 also becomes 134. Places of the same name and zoom that lie this close share a
        // key, which is why it is declared with duplicates allowed.
        return TSchluesselText::TextGross(r.Name(), 20)
            + IFDIntToKeyBytes(int32_t(DelphiMath::Round(double(r.Longitude()) * 10)))
            + IFDIntToKeyBytes(int32_t(DelphiMath::Round(double(r.Latitude()) * 10)))
            + IFDIntToKeyBytes(r.Zoom());
    default:
        return IFDIntToKeyBytes(r.autore());
    }
}

QByteArray keyLH(const void* p, uint16_t k)
{
    const auto r = RecAus<TLightHouse>(p);
    // The case numbers follow the order of the WJLH keys in ortArt, and the lengths 6, 15 and 6
    // repeat the lengths declared there. Change both together.
    switch (k) {
    case 2:
        return TSchluesselText::Text(r.Nummer(), 6);
    case 3:
        return TSchluesselText::Text(r.Name(), 15);
    case 4:
        return TSchluesselText::Text(r.IOTAnr(), 6);
    default:
        return IFDIntToKeyBytes(r.autore());
    }
}

QByteArray keyPLZ(const void* p, uint16_t)
{
    return IFDIntToKeyBytes(RecAus<TPLZKoord>(p).PLZ());
}

// The row number of a read row is the record's number.
template <class R> void autoreAusSpalte(void* buf, const TSqliteFelder& F)
{
    // The number is set in a typed record, which is then copied back whole. The buffer must
    // therefore hold at least R::Groesse bytes.
    auto r = RecAus<R>(buf);
    r.setAutore(F.getWert(QStringLiteral("autore")).toInt());
    std::memcpy(buf, r.data(), R::Groesse);
}

void zuordnenZone(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    // Only the row number is taken from the columns on reading. The other columns are written from
    // the record and never flow back into it.
    if (InBuffer)
        return autoreAusSpalte<TZoneITUCQ>(buf, F);
    const auto r = RecAus<TZoneITUCQ>(buf);
    F.SetWert(QStringLiteral("autore"), QString::number(r.autore()));
    F.SetWert(QStringLiteral("Nummer"), r.nummer());
    F.SetWert(QStringLiteral("ITUCQ"), ToStrings.char2str(r.ITUCQ()));
}

void zuordnenOrte(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    if (InBuffer)
        return autoreAusSpalte<TOrte>(buf, F);
    const auto r = RecAus<TOrte>(buf);
    F.SetWert(QStringLiteral("autore"), QString::number(r.autore()));
    F.SetWert(QStringLiteral("Name"), r.Name());
}

// Coordinates go into real columns: with a fixed "." they are stored as numbers whatever the
// user's locale, never as text that compares differently.
QString koordinate(float v)
{
    return QString::number(double(v), 'f', 10);
}

void zuordnenOrte2(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    if (InBuffer)
        return autoreAusSpalte<TOrte2>(buf, F);
    const auto r = RecAus<TOrte2>(buf);
    F.SetWert(QStringLiteral("autore"), QString::number(r.autore()));
    F.SetWert(QStringLiteral("Name"), r.Name());
    F.SetWert(QStringLiteral("Zoom"), QString::number(r.Zoom()));
    F.SetWert(QStringLiteral("Longitude"), koordinate(r.Longitude()));
    F.SetWert(QStringLiteral("Latitude"), koordinate(r.Latitude()));
    F.SetWert(QStringLiteral("altautore"), QString::number(r.altautore()));
}

void zuordnenLH(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    if (InBuffer)
        return autoreAusSpalte<TLightHouse>(buf, F);
    const auto r = RecAus<TLightHouse>(buf);
    F.SetWert(QStringLiteral("autore"), QString::number(r.autore()));
    F.SetWert(QStringLiteral("Name"), r.Name());
    F.SetWert(QStringLiteral("Nummer"), r.Nummer());
    F.SetWert(QStringLiteral("IOTANr"), r.IOTAnr());
}

void zuordnenPLZ(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    // WJPK has no autore column, its key being the postcode itself, so reading a row needs no
    // number put back.
    if (!InBuffer)
        F.SetWert(QStringLiteral("PLZ"), QString::number(RecAus<TPLZKoord>(buf).PLZ()));
}

// Everything that distinguishes one place table from another. The column names in spalten must be
// those the zuordnen callback sets.
struct TabellenArt
{
    const char* name;
    int groesse;
    FuncBuildKey key;
    FelderZuordnenProc zuordnen;
    QStringList spalten;
    // The position in this list plus one is the key number k that the key callback receives.
    std::vector<TRecKey> keys;
    bool startOrdnerSichern; // the start folder is put back after opening
};

const TabellenArt& ortArt(enumOrte was)
{
    static const QString autokey = QStringLiteral("autore AUTOKEY");
    static const QString autore = QStringLiteral("autore:longint:KEY");
    static const QString name = QStringLiteral("Name:string:KEY");
    static const QString rec = QStringLiteral("Rec:BLOB:");
    // Indexed directly by the enumOrte value, so the entries must stay in the order of the enum
    // and was must lie within 0 to 6. The list is built on the first call and lives until the
    // program ends, so the returned reference can be kept.
    static const std::array<TabellenArt, 7> arten = { {
        { "WJZIC", TZoneITUCQ::Groesse, &keyZone, &zuordnenZone,
            { autore, QStringLiteral("Nummer:string:KEY"), QStringLiteral("ITUCQ:ansichar:KEY"), rec },
            { { 5, false, autokey }, { 4, false, QStringLiteral("ITUCQ,Nummer") } }, false },
        { "WJOD", TOrte::Groesse, &keyOrte, &zuordnenOrte, { autore, name, rec },
            { { 5, false, autokey }, { 20, true, QStringLiteral("Name") } }, false },
        { "WJOD2", TOrte2::Groesse, &keyOrte2, &zuordnenOrte2,
            { autore, name, QStringLiteral("Longitude:single:KEY"), QStringLiteral("Latitude:single:KEY"),
                QStringLiteral("Zoom:longint:KEY"), QStringLiteral("altautore:longint:KEY"), rec },
            { { 5, false, autokey }, { 20, true, QStringLiteral("Name") },
                { 5, true, QStringLiteral("altautore") },
                { 35, true, QStringLiteral("Name,Longitude,Latitude,Zoom") } },
            true },
        { "WJO", TOrte::Groesse, &keyOrte, &zuordnenOrte, { autore, name, rec },
            { { 5, false, autokey }, { 20, true, QStringLiteral("Name") } }, false },
        { "WJO2", TOrte::Groesse, &keyOrte, &zuordnenOrte, { autore, name, rec },
            { { 5, false, autokey }, { 20, true, QStringLiteral("Name") } }, true },
        { "WJLH", TLightHouse::Groesse, &keyLH, &zuordnenLH,
            { autore, name, QStringLiteral("Nummer:string:KEY"), QStringLiteral("IOTANr:string:KEY"), rec },
            { { 5, false, autokey }, { 6, false, QStringLiteral("Nummer") },
                { 15, true, QStringLiteral("Name") }, { 6, true, QStringLiteral("IOTANr") } },
            false },
        { "WJPK", TPLZKoord::Groesse, &keyPLZ, &zuordnenPLZ, { QStringLiteral("PLZ:longint:KEY"), rec },
            { { 5, false, QStringLiteral("PLZ") } }, true },
    } };
    return arten[size_t(was)];
}

// The order for opening and closing, independent of the order of the descriptions in ortArt. A new
// kind must be entered in both, or Open and Close pass over it.
constexpr std::array<enumOrte, 7> OrteReihenfolge
    = { eOrteWelt, eOrteWelt2, eOrteDL, eOrteDL2, eITUCQ, eLighthouse, ePLZ };

// Puts the start folder back however the opening ends.
struct StartOrdnerWache
{
    // The folder is captured when the guard is created, so the guard has to exist before
    // initTreiber runs.
    QString gesichert = GlobStartVerzeichnis;
    ~StartOrdnerWache() { GlobStartVerzeichnis = gesichert; }
};

} // namespace

TToDatOrte& ToDatOrte()
{
    static TToDatOrte def;
    return def;
}

TToDatOrte::~TToDatOrte()
{
    // Only the shared ISAM drivers are owned here; kinds that were never opened hold nullptr,
    // which delete ignores. The SQLite driver belongs to the caller.
    for (TdbTreiber*& t : dbTreiber) {
        delete t;
        t = nullptr;
    }
}

QString TToDatOrte::TabellenName(enumOrte was)
{
    return QString::fromLatin1(ortArt(was).name);
}

int TToDatOrte::RecGroesse(enumOrte was)
{
    return ortArt(was).groesse;
}

int TToDatOrte::AnzahlKeys(enumOrte was)
{
    return int(ortArt(was).keys.size());
}

bool TToDatOrte::Open(enumsetOrte was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    for (enumOrte o : OrteReihenfolge) {
        if (!was.contains(o))
            continue;
        const TabellenArt& a = ortArt(o);
        TdbTreiber*& tr = dbTreiber[size_t(o)];
        if (!tr)
            tr = new TdbTreiber;
        ToKeys keys;
        // The keys are added in list order, which gives them the numbers the key callback expects.
        for (const TRecKey& k : a.keys)
            keys.add(k.len, k.dup, k.sql);
        const QString name = QString::fromLatin1(a.name);
        uint8_t r;
        {
            // Stays empty for tables that do not need the guard. The block ends right after
            // initTreiber, so the folder is back before the result is examined and before the next
            // table is opened.
            std::unique_ptr<StartOrdnerWache> wache;
            if (a.startOrdnerSichern)
                wache = std::make_unique<StartOrdnerWache>();
            r = initTreiber(TreiberTyp, tr, a.groesse, a.groesse, name, ToSetups.DirDaten() + name,
                keys.getLen(), a.key, true, eTreiberTabDaten, eTreiberKonvertStd, a.spalten, a.zuordnen,
                TreiberLocal, nullptr, keys);
        }
        if (r == 2)
            return false;
        // Binds the auto number to byte 4 of the driver's record buffer. WJPK is left out because
        // its first key is the postcode, which must not be numbered automatically.
        if (r == 0 && TreiberTyp == eTreiberIsam && o != ePLZ && tr->IsamRec)
            SetAutoKey_(
                tr, 1, reinterpret_cast<int32_t*>(static_cast<uint8_t*>(tr->IsamRec) + 4), TreiberTyp);
    }
    return true;
}

void TToDatOrte::Close(
    enumsetOrte was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    // Names the four kinds that have repairs, whatever the set to be closed contains. It precedes
    // the loop because the repairs use accessors on tables that the loop may close.
    if (closekomplett)
        Korrektur(eDBKorrekturClose, { eOrteDL2, eOrteWelt, eOrteWelt2, eLighthouse }, TreiberTyp);
    for (enumOrte o : OrteReihenfolge)
        if (was.contains(o))
            CloseTreiber(TreiberTyp, dbTreiber[size_t(o)], closekomplett, TreiberLocal);
}

TdbTreiber* TToDatOrte::GetDB(enumOrte was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal) const
{
    return TreiberFuerTyp(TreiberTyp, TreiberLocal, dbTreiber[size_t(was)]);
}

void TToDatOrte::Korrektur(enumDBKorrektur eK, enumsetOrte was, enumTreiberTyp TreiberTyp)
{
    // Other occasions than close and update are ignored, and so is a call made while the repairs
    // are already running.
    if ((eK != eDBKorrekturClose && eK != eDBKorrekturUpdate) || inKorrektur)
        return;
    inKorrektur = true;
    {
        // One transaction covers all four tables, with the path of WJO standing for the whole file
        // group.
        TGruppenTransaktion transaktion(
            TreiberTyp, eTreiberTabDaten, ToSetups.DirDaten() + TabellenName(eOrteWelt));
        for (enumOrte o : { eOrteWelt, eOrteWelt2, eOrteDL2, eLighthouse }) {
            if (!was.contains(o))
                continue;
            // The accessor lives for one pass of the loop, so each table's accessor is gone before
            // the next is created and before the commit.
            TdbOrte db(o, TreiberTyp);
            db.Korrektur();
        }
        transaktion.Commit();
    }
    inKorrektur = false;
}
