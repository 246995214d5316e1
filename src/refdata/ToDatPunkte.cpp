/*
 * Defines the five point tables, whose records have a variable length: a head followed by as many
 * points as its count says. Both callbacks read just the head through kopf, to form keys and to
 * fill the columns including the stored size. WJP differs from the other four by a second key and
 * the extra column li_ADIF, so Open chooses keys, columns and callback by kind. The ISAM drivers
 * are shared and owned here; SQLite uses the caller's.
 */
#include "refdata/ToDatPunkte.h"

#include "base/IsamKeyStr.h"
#include "base/ToSetups.h"
#include "db/TdbTreiber.h"
#include "refdata/TPunkte.h"

namespace {

// Only the head is read: a variable record's buffer holds no more than its stored length.
struct PunkteKopf
{
    int32_t nummer, adif, anzahl;
};

PunkteKopf kopf(const void* p)
{
    const auto* b = static_cast<const uint8_t*>(p);
    // The values follow the member order of PunkteKopf, not the byte order of the record, where
    // the count at byte 4 comes first. Byte 13 is not aligned for an integer, so the fields are
    // read through LeBytes instead of a cast pointer.
    return { LeBytes::i32(b + 8), LeBytes::i32(b + 13), LeBytes::i32(b + 4) };
}

QByteArray keyPunkte(const void* p, uint16_t k)
{
    const PunkteKopf r = kopf(p);
    if (k == 2)
        return IFDIntToKeyBytes(r.adif) + IFDIntToKeyBytes(r.nummer);
    return IFDIntToKeyBytes(r.nummer);
}

void zuordnenSpalten(void* buf, TSqliteFelder& F, bool mitAdif)
{
    const PunkteKopf r = kopf(buf);
    F.SetWert(QStringLiteral("li_Nummer"), QString::number(r.nummer));
    if (mitAdif)
        F.SetWert(QStringLiteral("li_ADIF"), QString::number(r.adif));
    // A count outside the record stores the head only; the readers treat it as no points.
    F.SetWert(QStringLiteral("RecSize"),
        QString::number(TPunkte::AnzahlGueltig(r.anzahl) ? TPunkte::Laenge(r.anzahl) : TPunkte::KopfGroesse));
}

// The callback type carries no table kind, so two thin wrappers choose whether li_ADIF is set.
// Only WJP declares that column.
void zuordnenWelt(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    if (!InBuffer)
        zuordnenSpalten(buf, F, true);
}

void zuordnenAndere(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    if (!InBuffer)
        zuordnenSpalten(buf, F, false);
}

constexpr std::array<enumPunkte, 5> PunkteReihenfolge
    = { ePunkte, ePunkteCQ, ePunkteITU, ePunktePhysis, ePunkteDL };

// The size argument that tables with fixed records fill with their full record size; here it
// depends on the kind. The default covers WJPP and WJPD.
int varGroesse(enumPunkte was)
{
    switch (was) {
    case ePunkte:
        return 256;
    case ePunkteCQ:
    case ePunkteITU:
        return 49;
    default:
        return 192;
    }
}

} // namespace

TToDatPunkte& ToDatPunkte()
{
    static TToDatPunkte def;
    return def;
}

TToDatPunkte::~TToDatPunkte()
{
    for (TdbTreiber*& t : dbTreiber) {
        delete t;
        t = nullptr;
    }
}

QString TToDatPunkte::TabellenName(enumPunkte was)
{
    switch (was) {
    case ePunkte:
        return QStringLiteral("WJP");
    case ePunkteCQ:
        return QStringLiteral("WJPC");
    case ePunkteITU:
        return QStringLiteral("WJPI");
    case ePunktePhysis:
        return QStringLiteral("WJPP");
    case ePunkteDL:
        return QStringLiteral("WJPD");
    }
    return {};
}

bool TToDatPunkte::Open(enumsetPunkte was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    for (enumPunkte p : PunkteReihenfolge) {
        if (!was.contains(p))
            continue;
        TdbTreiber*& tr = dbTreiber[size_t(p)];
        if (!tr)
            tr = new TdbTreiber;
        ToKeys keys;
        QStringList spalten = { QStringLiteral("li_Nummer:longint:KEY") };
        // WJP may hold several records with the same li_Nummer, so both its keys allow duplicates;
        // the second takes 10 bytes for two integers of 5. In the other tables li_Nummer is
        // unique.
        if (p == ePunkte) {
            keys.add(5, true, QStringLiteral("li_Nummer"));
            keys.add(10, true, QStringLiteral("li_Nummer,li_ADIF"));
            spalten << QStringLiteral("li_ADIF:longint:KEY");
        } else {
            keys.add(5, false, QStringLiteral("li_Nummer"));
        }
        spalten << QStringLiteral("Rec:BLOB:");
        const QString name = TabellenName(p);
        const uint8_t r = initTreiber(TreiberTyp, tr, TPunkte::Groesse, varGroesse(p), name,
            ToSetups.DirDaten() + name, keys.getLen(), &keyPunkte, true, eTreiberTabDaten, eTreiberKonvertStd,
            spalten, p == ePunkte ? &zuordnenWelt : &zuordnenAndere, TreiberLocal, nullptr, keys);
        // Tables opened earlier in the loop stay open on failure; closing them is left to the
        // caller.
        if (r == 2)
            return false;
    }
    return true;
}

void TToDatPunkte::Close(
    enumsetPunkte was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    for (enumPunkte p : PunkteReihenfolge)
        if (was.contains(p))
            CloseTreiber(TreiberTyp, dbTreiber[size_t(p)], closekomplett, TreiberLocal);
}

TdbTreiber* TToDatPunkte::GetDB(enumPunkte was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal) const
{
    if (size_t(was) >= dbTreiber.size())
        return nullptr;
    // For SQLite the same local driver is returned whichever table is asked for. Either driver
    // must exist and accept the driver kind, else the result is nullptr.
    TdbTreiber* t = TreiberTyp == eTreiberSQLite ? TreiberLocal : dbTreiber[size_t(was)];
    return t && t->trCheckTreiberTyp(TreiberTyp) ? t : nullptr;
}
