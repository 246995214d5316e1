/*
 * Opens, closes and hands out the drivers of the two import tables, heads and columns, and
 * describes their keys and fields to the driver layer. The accessors come here for their driver
 * and ask for the table to be opened when there is none. Opening the heads can start the repair,
 * which itself creates an accessor and so comes back here; inKorrektur keeps that from running in
 * circles. Both drivers are members of the one global object and are shared by its users.
 */
#include "import/ToDatImport.h"

#include "base/IsamKeyStr.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "db/TdbTreiber.h"
#include "import/TImport.h"
#include "import/TImportNeben.h"
#include "import/TdbImport.h"
#include "platform/Cp1252.h"

TToDatImport ToDatImport;

namespace {

// Gives the driver layer a plain function to call with an untyped record; the cast holds because
// oeffne pairs it with the head table.
QByteArray hauptKey(const void* rec, uint16_t KeyNr)
{
    return TToDatImport::IsamKeyHaupt(*static_cast<const TImport*>(rec), KeyNr);
}

QByteArray nebenKey(const void* rec, uint16_t KeyNr)
{
    return TToDatImport::IsamKeyNeben(*static_cast<const TImportNeben*>(rec), KeyNr);
}

// InBuffer gives the direction: true takes values from the fields into the record, false writes
// the record's values to the fields. The name goes out but is not read back here.
void hauptZuordnen(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    auto& r = *static_cast<TImport*>(buf);
    if (InBuffer) {
        r.setautore(F.getWert(QStringLiteral("autore")).toInt());
        return;
    }
    F.SetWert(QStringLiteral("autore"), QString::number(r.autore()));
    F.SetWert(QStringLiteral("Name"), r.Name());
}

void nebenZuordnen(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    auto& r = *static_cast<TImportNeben*>(buf);
    if (InBuffer) {
        r.setautore(F.getWert(QStringLiteral("autore")).toInt());
        return;
    }
    F.SetWert(QStringLiteral("autore"), QString::number(r.autore()));
    F.SetWert(QStringLiteral("RefHaupt"), QString::number(r.RefHaupt()));
}

} // namespace

TToDatImport::~TToDatImport()
{
    delete dbTreiberImport;
    delete dbTreiberImportNeben;
}

const QStringList& TToDatImport::StandardKoepfe()
{
    // The repair adds missing heads in this order, so it also decides the order in which a new
    // table gets them.
    static const QStringList namen
        = { QStringLiteral("ADIF"), QStringLiteral("DRASKEL"), QStringLiteral("DRASKEL3"),
              QStringLiteral("DRASKEL4"), QStringLiteral("DRASKEL5"), QStringLiteral("DRASKEL6") };
    return namen;
}

QString TToDatImport::GetDatName(enumImport was)
{
    return was == eImportNeben ? QStringLiteral("WJIN") : QStringLiteral("WJIH");
}

QByteArray TToDatImport::IsamKeyHaupt(const TImport& r, int KeyNr)
{
    // Windows-1252 has one byte per character, so the 30 characters fill exactly the 30 bytes
    // declared for this key in oeffne.
    if (KeyNr == 2)
        return Cp1252::fromUnicode(ToStrings.PadCut(r.Name(), 30, true));
    return IFDIntToKeyBytes(r.autore());
}

QByteArray TToDatImport::IsamKeyNeben(const TImportNeben& r, int KeyNr)
{
    // The head's number comes first, so the columns of one head stand together, ordered by their
    // own number. The two parts share the 10 bytes declared in oeffne, 5 for each number.
    if (KeyNr == 2)
        return IFDIntToKeyBytes(r.RefHaupt()) + IFDIntToKeyBytes(r.autore());
    return IFDIntToKeyBytes(r.autore());
}

bool TToDatImport::oeffne(enumImport was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    const bool haupt = was == eImport;
    ToKeys keys;
    keys.add(5, false, QStringLiteral("autore AUTOKEY"));
    QStringList felder = { QStringLiteral("autore:longint:KEY") };
    if (haupt) {
        keys.add(30, false, QStringLiteral("Name"));
        felder << QStringLiteral("Name:string:KEY");
    } else {
        keys.add(10, true, QStringLiteral("RefHaupt,autore"));
        felder << QStringLiteral("RefHaupt:longint:KEY");
    }
    felder << QStringLiteral("Rec:BLOB:");
    const QString name = GetDatName(was);
    const int groesse = haupt ? TImport::Groesse : TImportNeben::Groesse;
    // A reference to the member, not a copy, so a driver set through it is the one GetDB and Close
    // work with.
    TdbTreiber*& Tr = haupt ? dbTreiberImport : dbTreiberImportNeben;
    const uint8_t r = initTreiber(TreiberTyp, Tr, groesse, groesse, name,
        ToSetups.getDirs()->DirDaten() + name, 2, haupt ? &hauptKey : &nebenKey, false, eTreiberTabDaten,
        eTreiberKonvertStd, felder, haupt ? &hauptZuordnen : &nebenZuordnen, TreiberLocal, nullptr, keys);
    // 2 counts as failure and 0 leads to the follow-up steps; with other results the table counts
    // as open and nothing more is done.
    if (r == 2)
        return false;
    if (r == 0) {
        // The number is addressed 4 bytes into the record buffer for both tables, so autore must
        // keep that place in TImport and TImportNeben.
        if (TreiberTyp == eTreiberIsam && Tr && Tr->IsamRec)
            SetAutoKey_(
                Tr, 1, reinterpret_cast<int32_t*>(static_cast<uint8_t*>(Tr->IsamRec) + 4), TreiberTyp);
        // Needs the driver set up above, because the repair searches and adds rows through it.
        if (haupt)
            Korrektur(eDBKorrekturStartImmer, { eImport }, TreiberTyp);
    }
    return true;
}

bool TToDatImport::Open(enumsetImport was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    bool ok = true;
    if (was.contains(eImportNeben))
        ok = oeffne(eImportNeben, TreiberLocal, TreiberTyp);
    // A failure with the columns ends the call, so the heads are then not tried.
    if (ok && was.contains(eImport))
        ok = oeffne(eImport, TreiberLocal, TreiberTyp);
    return ok;
}

void TToDatImport::Close(
    enumsetImport was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    if (was.contains(eImportNeben))
        CloseTreiber(TreiberTyp, dbTreiberImportNeben, closekomplett, TreiberLocal);
    if (was.contains(eImport))
        CloseTreiber(TreiberTyp, dbTreiberImport, closekomplett, TreiberLocal);
}

TdbTreiber* TToDatImport::GetDB(enumImport was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal)
{
    return TreiberFuerTyp(TreiberTyp, TreiberLocal, was == eImport ? dbTreiberImport : dbTreiberImportNeben);
}

void TToDatImport::Korrektur(enumDBKorrektur eK, enumsetImport was, enumTreiberTyp TreiberTyp)
{
    // If the accessor below has to open the table, oeffne can call this method again; the flag
    // makes that inner call return at once.
    if (inKorrektur || !was.contains(eImport))
        return;
    if (eK != eDBKorrekturStartImmer && eK != eDBKorrekturClose && eK != eDBKorrekturUpdate)
        return;
    inKorrektur = true;
    {
        // The block ends the accessor's life, and any Close() from its destructor, while
        // inKorrektur is still set.
        TdbImport db(eImport, TreiberTyp);
        db.Korrektur();
    }
    inKorrektur = false;
}
