/*
 * Defines the tables WJIOTA and WJIOTAK for both driver kinds and runs their repairs. Open builds
 * keys and columns per table and passes them to initTreiber with callbacks that read the typed
 * records. The key lengths declared there have to match what the key callbacks produce. Shared
 * ISAM drivers live in an array indexed by the enum value, while SQLite uses the caller's
 * TreiberLocal.
 */
#include "refdata/ToDatIOTA.h"

#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "db/TdbTreiber.h"
#include "refdata/TIOTA.h"
#include "refdata/TIOTAKoord.h"
#include "refdata/TdbIOTA.h"

namespace {

// Padding or cutting happens on characters before the conversion. Cp1252 has one byte per
// character, so n characters become a key of n bytes.
QByteArray keyText(const QString& s, int n)
{
    return Cp1252::fromUnicode(ToStrings.PadCut(s, n, true));
}

QByteArray keyIOTA(const void* p, uint16_t k)
{
    const auto r = RecAus<TIOTA>(p);
    // Key numbers start at 1 and follow the order of the keys.add calls in Open: 1 is Nr with 6
    // bytes, 2 is Name with 15.
    return k == 2 ? keyText(r.Name(), 15) : keyText(r.Nr(), 6);
}

QByteArray keyIOTAKoord(const void* p, uint16_t)
{
    return keyText(RecAus<TIOTAKoord>(p).nr(), 6);
}

void zuordnenIOTA(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    // Nothing is copied back on reading; the columns only mirror values taken from the record.
    if (InBuffer)
        return;
    const auto r = RecAus<TIOTA>(buf);
    F.SetWert(QStringLiteral("Nr"), r.Nr());
    F.SetWert(QStringLiteral("Name"), r.Name());
}

void zuordnenIOTAKoord(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    if (!InBuffer)
        F.SetWert(QStringLiteral("Nr"), RecAus<TIOTAKoord>(buf).nr());
}

} // namespace

TToDatIOTA& ToDatIOTA()
{
    static TToDatIOTA def;
    return def;
}

TToDatIOTA::~TToDatIOTA()
{
    for (TdbTreiber*& t : dbTreiber) {
        delete t;
        t = nullptr;
    }
}

QString TToDatIOTA::TabellenName(enumIOTA was)
{
    return was == eIOTAKoord ? QStringLiteral("WJIOTAK") : QStringLiteral("WJIOTA");
}

bool TToDatIOTA::Open(enumsetIOTA was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    for (enumIOTA t : { eIOTAStd, eIOTAKoord }) {
        if (!was.contains(t))
            continue;
        // A reference into the array, so a new driver is kept there and reused by the next Open.
        TdbTreiber*& tr = dbTreiber[size_t(t)];
        if (!tr)
            tr = new TdbTreiber;
        ToKeys keys;
        QStringList spalten;
        const QString name = TabellenName(t);
        uint8_t r;
        if (t == eIOTAStd) {
            keys.add(6, false, QStringLiteral("Nr"));
            keys.add(15, true, QStringLiteral("Name"));
            spalten = { QStringLiteral("Nr:string:KEY"), QStringLiteral("Name:string:KEY"),
                QStringLiteral("Rec:BLOB:") };
            r = initTreiber(TreiberTyp, tr, TIOTA::Groesse, TIOTA::Groesse, name, ToSetups.DirDaten() + name,
                2, &keyIOTA, false, eTreiberTabDaten, eTreiberKonvertStd, spalten, &zuordnenIOTA,
                TreiberLocal, nullptr, keys);
        } else {
            keys.add(6, false, QStringLiteral("Nr"));
            spalten = { QStringLiteral("Nr:string:KEY"), QStringLiteral("Rec:BLOB:") };
            r = initTreiber(TreiberTyp, tr, TIOTAKoord::Groesse, TIOTAKoord::Groesse, name,
                ToSetups.DirDaten() + name, 1, &keyIOTAKoord, false, eTreiberTabDaten, eTreiberKonvertStd,
                spalten, &zuordnenIOTAKoord, TreiberLocal, nullptr, keys);
        }
        if (r == 2)
            return false;
    }
    return true;
}

void TToDatIOTA::Close(
    enumsetIOTA was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    for (enumIOTA t : { eIOTAStd, eIOTAKoord }) {
        if (!was.contains(t))
            continue;
        // The repairs work through an accessor on this same table, so they come before its driver
        // is closed.
        if (closekomplett)
            Korrektur(eDBKorrekturClose, { t }, TreiberTyp);
        CloseTreiber(TreiberTyp, dbTreiber[size_t(t)], closekomplett, TreiberLocal);
    }
}

TdbTreiber* TToDatIOTA::GetDB(enumIOTA was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal) const
{
    // The index is checked first, so a value outside the array gives nullptr for SQLite too.
    if (size_t(was) >= dbTreiber.size())
        return nullptr;
    TdbTreiber* t = TreiberTyp == eTreiberSQLite ? TreiberLocal : dbTreiber[size_t(was)];
    return t && t->trCheckTreiberTyp(TreiberTyp) ? t : nullptr;
}

void TToDatIOTA::Korrektur(enumDBKorrektur eK, enumsetIOTA was, enumTreiberTyp TreiberTyp)
{
    if (inKorrektur || eK == eDBKorrekturStartPrim)
        return;
    inKorrektur = true;
    // Close passes one table per call, so this order takes effect only for a caller whose set
    // holds both.
    for (enumIOTA t : { eIOTAKoord, eIOTAStd }) {
        if (!was.contains(t))
            continue;
        TdbIOTA db(t, TreiberTyp, eDBFlushNein);
        db.Korrektur();
    }
    inKorrektur = false;
}
