#include "logbook/TdbProject.h"

#include "base/TProtSS.h"
#include "base/ToStrings.h"

TdbProject::TdbProject(enumProject Typ, uint8_t Nr, enumDBFlushMode f, enumTreiberTyp TreiberTyp)
    : TdbProjectBase(Typ, Nr, TreiberTyp)
    , flush(f)
{ }

template <class F> bool TdbProject::mitFlush(F&& schreiben)
{
    TdbTreiber* db = getDB();
    if (!db)
        return false;
    const enumDBFlushMode vorher = getFlushPrim(db);
    setFlushPrim(db, flush);
    const bool r = schreiben();
    setFlushPrim(db, vorher);
    return r;
}

bool TdbProject::Add(const QString& vonwo)
{
    return mitFlush([&] {
        if (Name().isEmpty())
            ProtSS.ssProt(QStringLiteral("projectadd leer ") + vonwo, true);
        return TdbProjectBase::Add();
    });
}

bool TdbProject::Change(enumDBChangeTyp Fast, const QString& vonwo)
{
    return mitFlush([&] {
        if (autore() == 0)
            ProtSS.ssProt(QStringLiteral("projectchange 0 ") + vonwo, true);
        return TdbProjectBase::Change(Fast);
    });
}

bool TdbProject::Loesche()
{
    return mitFlush([&] { return TdbProjectBase::Loesche(); });
}

bool TdbProject::FindeNr(int32_t i)
{
    switch (Typ) {
    case eProjectProject:
    case eProjectAuswertung:
    case eProjectLabelNotiz:
    case eProjectVorlageNotiz:
    case eProjectAuswertungNotiz:
    case eProjectProjectTemp:
        return Finde(ToStrings.link2KeyStr(i, TreiberTyp == eTreiberIsam), 1, true, eDBLimit1, QString());
    default:
        return false;
    }
}

void TdbProject::Korrektur(int Durchgang)
{
    if (Typ == eProjectLabel && Durchgang == 2) {
        for (bool gef = Erste(0, eDBLimitAll); gef; gef = Naechste(true, true)) {
            TLLogbuch* LL = getLLP();
            if (LL->DateiTyp() != 7)
                continue;
            bool erster = true;
            for (int k = 1; k <= 52; ++k) {
                DBFeld& f = LL->DBBlockFeld(k);
                if (f.s() != QLatin1String("QSL_SENT"))
                    continue;
                if (erster) {
                    erster = false;
                    continue;
                }
                f.sets(QStringLiteral("QSL_SENT_"));
                Change(eDBChangeStd, QString());
            }
        }
    }
    if (Typ == eProjectLabelVorlage) {
        bool geloescht = true;
        // Each deletion starts the walk again; a walk without one ends the repair.
        for (int runde = 0; geloescht && runde < 100000; ++runde) {
            geloescht = false;
            QString name, gruppe;
            for (bool gef = Erste(0, eDBLimitAll); gef; gef = Naechste(true, true)) {
                if (Name() == name && Gruppe() == gruppe) {
                    geloescht = Loesche();
                    if (geloescht)
                        break;
                }
                name = Name();
                gruppe = Gruppe();
            }
        }
    }
}
