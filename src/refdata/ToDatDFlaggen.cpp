/*
 * Describes the table WJFD to the driver layer: one unique number key, the SQLite columns, and the
 * callbacks that connect both with the raw record bytes. Open hands all of this to initTreiber.
 * The ISAM kind works through the shared driver owned here and the SQLite kind through the
 * caller's TreiberLocal; GetDB picks between them by driver kind.
 */
#include "refdata/ToDatDFlaggen.h"

#include "base/IsamKeyStr.h"
#include "base/ToSetups.h"
#include "db/TdbTreiber.h"
#include "refdata/LeBytes.h"
#include "refdata/TDFlaggen.h"

namespace {

QByteArray keyFlagge(const void* p, uint16_t)
{
    return IFDIntToKeyBytes(LeBytes::i32(static_cast<const uint8_t*>(p) + 4));
}

void zuordnenFlagge(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    auto* b = static_cast<uint8_t*>(buf);
    // InBuffer means columns to record: the row's autore replaces the number at byte 4, which
    // keyFlagge reads.
    if (InBuffer) {
        LeBytes::setI32(b + 4, F.getWert(QStringLiteral("autore")).toInt());
        return;
    }
    const int32_t n = LeBytes::i32(b + 96);
    F.SetWert(QStringLiteral("autore"), QString::number(LeBytes::i32(b + 4)));
    // The count at byte 96 is used only from 1 to MaxNotiz. A count of 0 or -1 gives the head size
    // alone, so a bad count cannot stretch the stored length.
    F.SetWert(QStringLiteral("RecSize"),
        QString::number(TDFlaggen::KopfGroesse + (n > 0 && n <= TDFlaggen::MaxNotiz ? n : 0)));
}

} // namespace

TToDatDFlaggen& ToDatDFlaggen()
{
    static TToDatDFlaggen def;
    return def;
}

TToDatDFlaggen::~TToDatDFlaggen()
{
    delete dbTreiberDFlaggen;
}

bool TToDatDFlaggen::Open(enumsetDFlaggen was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    if (!was.contains(eDFlaggen))
        return true;
    if (!dbTreiberDFlaggen)
        dbTreiberDFlaggen = new TdbTreiber;
    ToKeys keys;
    keys.add(5, false, QStringLiteral("autore AUTOKEY"));
    const QStringList spalten = { QStringLiteral("autore:longint:KEY"), QStringLiteral("Rec:BLOB:") };
    const uint8_t r = initTreiber(TreiberTyp, dbTreiberDFlaggen, TDFlaggen::Groesse, TDFlaggen::KopfGroesse,
        QStringLiteral("WJFD"), ToSetups.DirDaten() + QStringLiteral("WJFD"), 1, &keyFlagge, true,
        eTreiberTabUserDaten, eTreiberKonvertStd, spalten, &zuordnenFlagge, TreiberLocal, nullptr, keys);
    // Results 0 and 1 both count as opened, but the auto key is bound only after 0. It points into
    // the driver's own record buffer, hence the check for IsamRec.
    if (r == 0 && TreiberTyp == eTreiberIsam && dbTreiberDFlaggen->IsamRec)
        SetAutoKey_(dbTreiberDFlaggen, 1,
            reinterpret_cast<int32_t*>(static_cast<uint8_t*>(dbTreiberDFlaggen->IsamRec) + 4), TreiberTyp);
    return r < 2;
}

void TToDatDFlaggen::Close(
    enumsetDFlaggen was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    if (was.contains(eDFlaggen))
        CloseTreiber(TreiberTyp, dbTreiberDFlaggen, closekomplett, TreiberLocal);
}

TdbTreiber* TToDatDFlaggen::GetDB(enumDFlaggen was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal) const
{
    if (was != eDFlaggen)
        return nullptr;
    TdbTreiber* t = TreiberTyp == eTreiberSQLite ? TreiberLocal : dbTreiberDFlaggen;
    return t && t->trCheckTreiberTyp(TreiberTyp) ? t : nullptr;
}
