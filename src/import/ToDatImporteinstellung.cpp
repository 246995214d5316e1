#include "import/ToDatImporteinstellung.h"

#include "base/IsamKeyStr.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "db/TdbTreiber.h"
#include "import/TImporteinstellung.h"
#include "platform/Cp1252.h"

TToDatImporteinstellung ToDatImporteinstellung;

namespace {

QByteArray importeinstellungKey(const void* rec, uint16_t KeyNr)
{
    return TToDatImporteinstellung::IsamKey(*static_cast<const TImporteinstellung*>(rec), KeyNr);
}

// Reading takes the record number from its column; writing fills the key columns.
void importeinstellungZuordnen(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    auto& r = *static_cast<TImporteinstellung*>(buf);
    if (InBuffer) {
        r.setautore(F.getWert(QStringLiteral("autore")).toInt());
        return;
    }
    F.SetWert(QStringLiteral("autore"), QString::number(r.autore()));
    F.SetWert(QStringLiteral("Name"), r.name());
}

} // namespace

TToDatImporteinstellung::~TToDatImporteinstellung()
{
    delete dbTreiberImporteinstellung;
}

QString TToDatImporteinstellung::GetDatName(enumImporteinstellung)
{
    return QStringLiteral("DKIMPORT");
}

QByteArray TToDatImporteinstellung::IsamKey(const TImporteinstellung& r, int KeyNr)
{
    if (KeyNr == 2)
        return Cp1252::fromUnicode(ToStrings.PadCutUpcase(r.name(), 30, true));
    return IFDIntToKeyBytes(r.autore());
}

bool TToDatImporteinstellung::Open(
    enumsetImporteinstellung was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    if (!was.contains(eImporteinstellung))
        return true;
    ToKeys keys;
    keys.add(5, false, QStringLiteral("autore AUTOKEY"));
    keys.add(30, true, QStringLiteral("Name"));
    const QStringList felder = { QStringLiteral("autore:longint:KEY"), QStringLiteral("Name:string:KEY"),
        QStringLiteral("Rec:BLOB:") };
    const QString name = GetDatName(eImporteinstellung);
    constexpr int groesse = TImporteinstellung::Groesse;
    const uint8_t r = initTreiber(TreiberTyp, dbTreiberImporteinstellung, groesse, groesse, name,
        ToSetups.getDirs()->DirEinstellungen() + name, 2, &importeinstellungKey, true,
        eTreiberTabUserEinstellungen, eTreiberKonvertStd, felder, &importeinstellungZuordnen, TreiberLocal,
        nullptr, keys);
    if (r == 2)
        return false;
    if (r == 0 && TreiberTyp == eTreiberIsam && dbTreiberImporteinstellung
        && dbTreiberImporteinstellung->IsamRec)
        SetAutoKey_(dbTreiberImporteinstellung, 1,
            reinterpret_cast<int32_t*>(static_cast<uint8_t*>(dbTreiberImporteinstellung->IsamRec)
                + TImporteinstellung::F("autore").offset),
            TreiberTyp);
    InitFlush(GetDB(eImporteinstellung, TreiberTyp, TreiberLocal), true, TreiberTyp);
    return true;
}

void TToDatImporteinstellung::Close(
    enumsetImporteinstellung was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    if (was.contains(eImporteinstellung))
        CloseTreiber(TreiberTyp, dbTreiberImporteinstellung, closekomplett, TreiberLocal);
}

TdbTreiber* TToDatImporteinstellung::GetDB(
    enumImporteinstellung, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal)
{
    return TreiberFuerTyp(TreiberTyp, TreiberLocal, dbTreiberImporteinstellung);
}
