#include "db/ToDatSetup.h"

#include "base/GlobStartVerzeichnis.h"
#include "base/IsamKeyStr.h"
#include "base/ToSetups.h"
#include "db/DbHooks.h"
#include "db/TSetupDk.h"
#include "db/TSetupDkZus.h"
#include "db/TSetupMv.h"
#include "db/TdbTreiber.h"

#include <cstring>

TToDatSetup ToDatSetup;

namespace {

constexpr int AutoreOffset = 4;

int32_t leseAutore(const void* rec)
{
    int32_t a = 0;
    std::memcpy(&a, static_cast<const uint8_t*>(rec) + AutoreOffset, sizeof a);
    return a;
}

QByteArray setupKey(const void* rec, uint16_t KeyNr)
{
    return KeyNr == 1 ? IFDIntToKeyBytes(leseAutore(rec)) : QByteArray();
}

// Every settings record begins with dele and autore; only autore has a column of its own.
void setupZuordnen(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    if (InBuffer) {
        const int32_t a = F.getWert(QStringLiteral("autore")).toInt();
        std::memcpy(static_cast<uint8_t*>(buf) + AutoreOffset, &a, sizeof a);
    } else {
        F.SetWert(QStringLiteral("autore"), QString::number(leseAutore(buf)));
    }
}

// The start folder is what the ISAM engine puts before relative names; the open must leave it
// as it found it.
class StartOrdnerKlammer
{
public:
    explicit StartOrdnerKlammer(bool leeren)
        : m_alt(GlobStartVerzeichnis)
    {
        if (leeren)
            GlobStartVerzeichnis.clear();
    }
    ~StartOrdnerKlammer() { GlobStartVerzeichnis = m_alt; }
    StartOrdnerKlammer(const StartOrdnerKlammer&) = delete;
    StartOrdnerKlammer& operator=(const StartOrdnerKlammer&) = delete;

private:
    QString m_alt;
};

} // namespace

TToDatSetup::~TToDatSetup()
{
    delete dbTreiberSetupDk;
    delete dbTreiberSetupDkZus;
    delete dbTreiberSetupMV;
}

enumTreiberTyp TToDatSetup::TestDKTreiber()
{
    const auto& dkTreiber = DbHooks::hooks().dkTreiber;
    return dkTreiber ? dkTreiber() : eTreiberSQLite;
}

int TToDatSetup::RecGroesse(enumSetup was)
{
    switch (was) {
    case eSetupDk:
        return int(sizeof(TSetupDk));
    case eSetupDkZus:
        return int(sizeof(TSetupDkZus));
    case eSetupMv:
        return int(sizeof(TSetupMv));
    }
    return 0;
}

QString TToDatSetup::GetDatName(enumSetup was)
{
    switch (was) {
    case eSetupDk:
        return QStringLiteral("DKSETUP");
    case eSetupDkZus:
        return QStringLiteral("DKSETUP2");
    case eSetupMv:
        return QStringLiteral("WJSETUP");
    }
    return QString();
}

TdbTreiber*& TToDatSetup::handle(enumSetup was)
{
    switch (was) {
    case eSetupDk:
        return dbTreiberSetupDk;
    case eSetupDkZus:
        return dbTreiberSetupDkZus;
    case eSetupMv:
        break;
    }
    return dbTreiberSetupMV;
}

uint8_t TToDatSetup::oeffne(enumSetup was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    ToKeys keys;
    keys.add(5, false, QStringLiteral("autore AUTOKEY"));
    const QStringList felder = { QStringLiteral("autore:longint:KEY"), QStringLiteral("Rec:BLOB:") };
    const bool eigene = was == eSetupMv;
    const QString ordner = eigene ? ToSetups.getDirs()->DirDaten() : ToSetups.getDirs()->DirEinstellungen();
    const enumTreiberTabelleGruppe gruppe
        = eigene ? eTreiberTabUserEinstellungen : eTreiberTabUserEinstellungenExtern1;
    // The sibling's second table is found by its full path once its program folder is known.
    const bool leeren = was == eSetupDkZus && !ToSetups.getExtern()->Programme().DraskelPfadProg().isEmpty();
    const StartOrdnerKlammer klammer(leeren);

    TdbTreiber*& tr = handle(was);
    const int groesse = RecGroesse(was);
    const uint8_t r = initTreiber(TreiberTyp, tr, groesse, groesse, GetDatName(was), ordner + GetDatName(was),
        1, &setupKey, true, gruppe, eTreiberKonvertStd, felder, &setupZuordnen, TreiberLocal, nullptr, keys);
    if (r == 0 && TreiberTyp == eTreiberIsam && tr && tr->IsamRec)
        SetAutoKey_(
            tr, 1, reinterpret_cast<int32_t*>(static_cast<uint8_t*>(tr->IsamRec) + AutoreOffset), TreiberTyp);
    if (r == 0)
        InitFlush(tr, true, TreiberTyp);
    return r;
}

bool TToDatSetup::Open__(enumsetSetup was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    bool ok = true;
    if (was.contains(eSetupDk)) {
        TreiberTyp = TestDKTreiber();
        ok = oeffne(eSetupDk, TreiberLocal, TreiberTyp) < 2;
    }
    if (ok && was.contains(eSetupMv))
        ok = oeffne(eSetupMv, TreiberLocal, TreiberTyp) < 2;
    if (ok && was.contains(eSetupDkZus))
        ok = oeffne(eSetupDkZus, TreiberLocal, TestDKTreiber()) < 2;
    return ok;
}

void TToDatSetup::Close__(
    enumsetSetup was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    for (enumSetup e : { eSetupDk, eSetupDkZus, eSetupMv })
        if (was.contains(e))
            CloseTreiber(TreiberTyp, handle(e), closekomplett, TreiberLocal);
}

TdbTreiber* TToDatSetup::GetDB(
    enumSetup was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal, bool TestTreiber)
{
    if (TestTreiber && was == eSetupDk)
        TreiberTyp = TestDKTreiber();
    TdbTreiber* h = TreiberTyp == eTreiberSQLite ? TreiberLocal : handle(was);
    return h && h->trCheckTreiberTyp(TreiberTyp) ? h : nullptr;
}

bool TToDatSetup::TestOpen(enumsetSetup was)
{
    // A handle of its own rather than the dummy one: the dummy answers "open" without touching
    // the file, and a start that goes on with a settings file that cannot be created loses every
    // setting at the end.
    TdbTreiber* probe = nullptr;
    const bool ok = Open__(was, probe, eTreiberSQLite);
    Close__(was, false, probe, eTreiberSQLite);
    delete probe;
    return ok;
}
