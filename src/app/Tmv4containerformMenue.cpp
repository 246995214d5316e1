// The map's pop-up menus: a small flag at the point of the last right click, the marks of the
// locator field under it, and the properties and deletion of a flag on the map.
#include "app/Tmv4containerform.h"

#include "app/TKartenFkt.h"
#include "base/TProgrammFkt.h"
#include "db/TdbLocAnzeige.h"
#include "map/TKarteallInterface.h"
#include "radio/ToLocator.h"
#include "refdata/TdbDFlaggen.h"

#include <QCheckBox>
#include <QMenu>
#include <QRadioButton>

namespace {

void menueTrace(const QString& s)
{
    ProgrammFkt.SQLMonitor(s);
}

} // namespace

bool Tmv4containerform::MarkiereLocatorfeld(const QString& loc, LocMarke marke, bool dl)
{
    TdbLocAnzeige db(eLocAnzeige, eTreiberSQLite);
    if (marke != LocKeine) {
        const bool bestaetigt = marke == LocBestaetigt;
        if (db.FindeLoc(loc)) {
            db.setBestaetigt(bestaetigt);
            return db.Change();
        }
        db.Clear();
        db.setBestaetigt(bestaetigt);
        db.setLoc(loc);
        return db.Add();
    }
    if (dl)
        return !db.FindeLoc(loc) || db.Loesche();
    // On the world map the whole large field goes: every square that begins with its four
    // characters. The squares are gathered first so the deletions do not disturb the walk.
    const QString feld = loc.left(4);
    QStringList weg;
    if (db.SearchLoc(feld, eDBLimitAll, eDBSearchAlle)) {
        do {
            const QString l = db.Loc();
            if (!l.startsWith(feld))
                break;
            weg << l;
        } while (db.Naechste(true, true));
    }
    bool ok = true;
    for (const QString& l : weg)
        ok = db.FindeLoc(l) && db.Loesche() && ok;
    return ok;
}

void Tmv4containerform::locMarkeSetzen(LocMarke marke)
{
    if (!Karte_ || Karte_->GetZoomfaktor() == 0)
        return;
    double lon = 0, lat = 0;
    if (!Karte_->xiyi2longlat(FlaggeNeuPosx, FlaggeNeuPosy, lon, lat))
        return;
    MarkiereLocatorfeld(ToLocator.Grad2Loc(lon, lat), marke, rDLmv6_->isChecked());
    zeichneallewj();
}

void Tmv4containerform::menLocBestaetigtClick()
{
    locMarkeSetzen(LocBestaetigt);
}

void Tmv4containerform::menLocgearbeitetClick()
{
    locMarkeSetzen(LocGearbeitet);
}

void Tmv4containerform::menLockeineAnzeigeClick()
{
    locMarkeSetzen(LocKeine);
}

void Tmv4containerform::kmkleineFlaggesetzenClick()
{
    menueTrace(QStringLiteral("Tmv4containerform.kmkleineFlaggesetzenClick in"));
    if (!Karte_)
        return;
    stopflaggen = true;
    bool gespeichert = false;
    {
        TdbDFlaggen db(eDFlaggen, eTreiberSQLite);
        db.Clear();
        const bool dl = rDLmv6_->isChecked();
        double lon = 0, lat = 0;
        Karte_->xiyi2longlat(FlaggeNeuPosx, FlaggeNeuPosy, lon, lat);
        gespeichert = KartenFkt.FlaggenEingabe(this, db, true, dl, Karte_->GetZoomfaktor(), lon, lat);
    }
    stopflaggen = false;
    if (gespeichert) {
        btnFlaggenDmv6_->setChecked(true);
        zeichneallewj();
    }
    menueTrace(QStringLiteral("Tmv4containerform.kmkleineFlaggesetzenClick out"));
}

void Tmv4containerform::fmEigenschaftenClick()
{
    if (Karte_)
        Karte_->EingabeFlagge(false);
}

void Tmv4containerform::fmloeschenClick()
{
    if (Karte_)
        Karte_->LoescheFlagge();
}

void Tmv4containerform::baueFlaggemenue()
{
    flaggemenue = new QMenu(this);
    flaggemenue->setObjectName(QStringLiteral("flaggemenue"));
    fmEigenschaften = flaggemenue->addAction(QStringLiteral("Eigenschaften"));
    fmEigenschaften->setObjectName(QStringLiteral("fmEigenschaften"));
    fmloeschen = flaggemenue->addAction(QStringLiteral("löschen"));
    fmloeschen->setObjectName(QStringLiteral("fmloeschen"));
    connect(fmEigenschaften, &QAction::triggered, this, [this] { fmEigenschaftenClick(); });
    connect(fmloeschen, &QAction::triggered, this, [this] { fmloeschenClick(); });
    connect(kmkleineFlaggesetzen, &QAction::triggered, this, [this] { kmkleineFlaggesetzenClick(); });
    connect(menLocBestaetigt, &QAction::triggered, this, [this] { menLocBestaetigtClick(); });
    connect(menLocgearbeitet, &QAction::triggered, this, [this] { menLocgearbeitetClick(); });
    connect(menLockeineAnzeige, &QAction::triggered, this, [this] { menLockeineAnzeigeClick(); });
}
