#include "db/ToDatLocAnzeige.h"

#include "base/GlobStartVerzeichnis.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "db/TLocAnzeige.h"
#include "db/TdbTreiber.h"

#include <cstring>

TToDatLocAnzeige ToDatLocAnzeige;

namespace {

QByteArray locAnzeigeKey(const void* rec, uint16_t KeyNr)
{
    if (KeyNr != 1)
        return QByteArray();
    TLocAnzeige r;
    std::memcpy(r.data(), rec, sizeof r);
    return ToStrings.PadCut(r.Loc(), 6, true).toLatin1();
}

// Reading takes the record from "Rec" alone; writing fills the key column from the record.
void locAnzeigeZuordnen(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    if (InBuffer)
        return;
    TLocAnzeige r;
    std::memcpy(r.data(), buf, sizeof r);
    F.SetWert(QStringLiteral("Loc"), r.Loc());
}

} // namespace

TToDatLocAnzeige::~TToDatLocAnzeige()
{
    delete dbTreiberLocAnzeige;
}

QString TToDatLocAnzeige::GetDatName(enumLocAnzeige)
{
    return QStringLiteral("WJLOCA");
}

bool TToDatLocAnzeige::Open(enumsetLocAnzeige was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    if (!was.contains(eLocAnzeige))
        return true;
    ToKeys keys;
    keys.add(6, false, QStringLiteral("Loc"));
    const QStringList felder = { QStringLiteral("Loc:string[6]:KEY"), QStringLiteral("Rec:BLOB:") };
    const QString name = GetDatName(eLocAnzeige);
    // The ISAM engine puts the start folder before relative names; the open leaves it as it was.
    const QString startOrdner = GlobStartVerzeichnis;
    const uint8_t r = initTreiber(TreiberTyp, dbTreiberLocAnzeige, int(sizeof(TLocAnzeige)),
        int(sizeof(TLocAnzeige)), name, ToSetups.getDirs()->DirDaten() + name, 1, &locAnzeigeKey, true,
        eTreiberTabUserDaten, eTreiberKonvertStd, felder, &locAnzeigeZuordnen, TreiberLocal, nullptr, keys);
    GlobStartVerzeichnis = startOrdner;
    if (r == 0)
        InitFlush(dbTreiberLocAnzeige, false, TreiberTyp);
    return r < 2;
}

void TToDatLocAnzeige::Close(
    enumsetLocAnzeige was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    if (was.contains(eLocAnzeige))
        CloseTreiber(TreiberTyp, dbTreiberLocAnzeige, closekomplett, TreiberLocal);
}

TdbTreiber* TToDatLocAnzeige::GetDB(enumLocAnzeige, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal, bool)
{
    TdbTreiber* h = TreiberTyp == eTreiberSQLite ? TreiberLocal : dbTreiberLocAnzeige;
    return h && h->trCheckTreiberTyp(TreiberTyp) ? h : nullptr;
}
