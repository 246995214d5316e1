/*
 * Defines the table WJLI, whose records have a fixed size and are keyed by their ADIF number
 * alone. Open passes the key, the columns and the two callbacks to initTreiber; GetDB later
 * selects the shared ISAM driver or the caller's SQLite driver. A complete Close first runs
 * Korrektur, which opens the table again through TdbLandinfo and repairs it inside a group
 * transaction.
 */
#include "refdata/ToDatLandinfo.h"

#include "base/IsamKeyStr.h"
#include "base/ToSetups.h"
#include "db/TGruppenTransaktion.h"
#include "db/TdbTreiber.h"
#include "refdata/TLandinfo.h"
#include "refdata/TdbLandinfo.h"

namespace {

QByteArray keyLandinfo(const void* p, uint16_t)
{
    return IFDIntToKeyBytes(RecAus<TLandinfo>(p).ADIF());
}

void zuordnenLandinfo(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    if (!InBuffer)
        F.SetWert(QStringLiteral("ADIF"), QString::number(RecAus<TLandinfo>(buf).ADIF()));
}

} // namespace

TToDatLandinfo& ToDatLandinfo()
{
    static TToDatLandinfo def;
    return def;
}

TToDatLandinfo::~TToDatLandinfo()
{
    delete dbTreiberLandinfo;
}

bool TToDatLandinfo::Open(enumsetLandinfo was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    if (!was.contains(eLandinfo))
        return true;
    ToKeys keys;
    keys.add(5, false, QStringLiteral("ADIF"));
    const QString name = TabellenName();
    // Only the result 2 means failure; each other result counts as opened.
    return initTreiber(TreiberTyp, dbTreiberLandinfo, TLandinfo::Groesse, TLandinfo::Groesse, name,
               ToSetups.DirDaten() + name, 1, &keyLandinfo, true, eTreiberTabDaten, eTreiberKonvertStd,
               { QStringLiteral("ADIF:longint:KEY"), QStringLiteral("Rec:BLOB:") }, &zuordnenLandinfo,
               TreiberLocal, nullptr, keys)
        != 2;
}

void TToDatLandinfo::Close(
    enumsetLandinfo was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    // The repairs depend on closekomplett alone, not on the set, and must run while the driver is
    // still open.
    if (closekomplett)
        Korrektur(eDBKorrekturClose, { eLandinfo }, TreiberTyp);
    if (was.contains(eLandinfo))
        CloseTreiber(TreiberTyp, dbTreiberLandinfo, closekomplett, TreiberLocal);
}

TdbTreiber* TToDatLandinfo::GetDB(enumLandinfo, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal) const
{
    return TreiberFuerTyp(TreiberTyp, TreiberLocal, dbTreiberLandinfo);
}

void TToDatLandinfo::Korrektur(enumDBKorrektur eK, enumsetLandinfo was, enumTreiberTyp TreiberTyp)
{
    // A call that arrives while the repairs are running returns here, so a complete Close from
    // within them cannot start them again.
    if (inKorrektur || !was.contains(eLandinfo) || (eK != eDBKorrekturClose && eK != eDBKorrekturUpdate))
        return;
    inKorrektur = true;
    {
        // Declared before the accessor, so db is destroyed first and the transaction outlives it.
        // The block also ends both before inKorrektur is cleared.
        TGruppenTransaktion transaktion(TreiberTyp, eTreiberTabDaten, ToSetups.DirDaten() + TabellenName());
        TdbLandinfo db(eLandinfo, TreiberTyp);
        db.Korrektur();
        transaktion.Commit();
    }
    inKorrektur = false;
}
