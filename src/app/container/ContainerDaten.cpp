// What the map shows about a point or a call: the country information of a prefix record and the
// call data of a call sign, gathered from the prefix, country, call and place tables.
#include "app/container/ContainerHooks.h"
#include "app/container/TMV4ContainerFkt.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "base/ToVerzeichnisse.h"
#include "db/SqlText.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "map/TKarteallInterface.h"
#include "platform/FileLookup.h"
#include "radio/TPrefixLocator.h"
#include "radio/TdbPrefix.h"
#include "radio/ToLocator.h"
#include "refdata/TdbCall.h"
#include "refdata/TdbLandinfo.h"
#include "refdata/TdbOrteBase.h"
#include "web/TWebCallFkt.h"
#include "web/Tcallbookss.h"

#include <QDir>
#include <cmath>
#include <cstdlib>

namespace {

QString aufSechs(const QString& s)
{
    return s.left(6).leftJustified(6, u' ').toUpper();
}

bool liegtIn(const QString& ordner, const char* name)
{
    return !ordner.isEmpty() && !FileLookup::findCaseInsensitive(ordner, QString::fromLatin1(name)).isEmpty();
}

// A coordinate text of the callbook CD (decimal point or comma) as a number.
bool koordinate(QString t, double& v)
{
    t = t.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    v = t.toDouble(&ok);
    return ok && std::isfinite(v);
}

} // namespace

QString TMV4ContainerFkt::AddAuswahlSQLZusatz(const QString& auswahlsqlzusatz, const QString& s)
{
    if (!auswahlsqlzusatz.isEmpty() && !s.isEmpty())
        return auswahlsqlzusatz + QStringLiteral(" AND (") + s + u')';
    return auswahlsqlzusatz + s;
}

QString TMV4ContainerFkt::ZeitZeile(const QString& utcs, int utc, const QDateTime& jetztUtc)
{
    if (!utcs.isEmpty())
        return QStringLiteral("UTC-Versatz: ") + utcs;
    const QDateTime ort = jetztUtc.addSecs(qint64(utc) * 3600);
    QString z = (QStringLiteral("Normalzeit=") + ort.toString(QStringLiteral("hh:mm"))).left(51);
    z += utc > 0 ? QStringLiteral("  (UTC+") + QString::number(utc) + u')'
                 : QStringLiteral("  (UTC") + QString::number(utc) + u')';
    return z;
}

bool TMV4ContainerFkt::GetPrefix_und_Landinfo(TKarteallInterface* Karte, int PrefixRef, Tlip_Array& li)
{
    li = {};
    if (!Karte)
        return false;
    Karte->ResetPosition();
    Karte->_s6_zeigelocators.clear();
    resetKartePos(Karte);
    Karte->eZeichenmodus = eKarteZeichneModusNormal;

    TdbPrefix prefix(ePrefix);
    if (!prefix.FindByRef(PrefixRef))
        return false;
    TPrefix rec = prefix.GetRecPrefix();
    if (!rec.wiePref().trimmed().isEmpty() || rec.DXCC().trimmed().isEmpty()) {
        if (prefix.FindePrefixHeute(rec.Prefix().trimmed(), false) != 0)
            return false;
        rec = prefix.GetRecPrefix();
    }
    Karte->KartePrefix = rec;
    webloc = PrefixLocator(rec);
    webprefix = rec.Prefix();

    const QString dxcc = rec.DXCC().trimmed();
    li[0] = rec.WAZ();
    li[1] = rec.ITU();
    li[2] = rec.Country() + QStringLiteral("   ( ") + dxcc + QStringLiteral(" )");
    li[3] = rec.Continent();

    TdbLandinfo landinfo(eLandinfo, eTreiberSQLite);
    if (rec.ADIFNr() > 0 && landinfo.FindeNr(rec.ADIFNr())) {
        const TLandinfo l = landinfo.getRec();
        if (!l.verwaltet().isEmpty())
            li[2]
                = rec.Country() + QStringLiteral(" (") + dxcc + QStringLiteral(") [") + l.verwaltet() + u']';
        li[4] = l.Hauptstadt();
        li[5] = l.Einwohner();
        li[6] = l.Sprache();
        if (!l.Name_deutsch().isEmpty())
            li[2] = l.Name_deutsch() + QStringLiteral("   ( ") + dxcc + QStringLiteral(" )");
        li[7] = l.web();
        // The program's clock, so the line follows a clock set for a test.
        const QDateTime jetzt(QDate(2000, 1, 1), QTime(0, 0).addSecs(ToDates.CurrentTimeUTC()), Qt::UTC);
        li[8] = ZeitZeile(l.UTCs(), l.UTC(), jetzt);
        li[9] = l.klubstn();
        if (!l.Einzelstn().isEmpty())
            li[10] = l.Einzelstn();
        if (!l.OPs().isEmpty())
            li[11] = l.OPs();
        if (!l.OPsJahr().isEmpty())
            li[12] = QStringLiteral("(Stand: ") + l.OPsJahr() + u')';
        li[13] = l.Klubadressen();
        li[14] = l.wwwklub();
        if (!l.AFUinfos().isEmpty())
            li[15] = l.AFUinfos();
    }
    Karte->KartePrefix = rec;

    if (li[2] != u"Malteser-Ritterorden (Rom)   ( 1A )") {
        const QString land = li[2].section(u'(', 0, 0).trimmed();
        if (!land.isEmpty())
            webland = land;
    }
    if (!li[15].isEmpty())
        webland = SeitenTitel(li[15]);
    webzusatz1 = li[7];
    webzusatz2 = li[14];
    return true;
}

int TMV4ContainerFkt::GetQSOVorhanden(int globc, bool gleichlike, const QString& wert)
{
    TdbProject* projekt = ToProjecte().getAktProject();
    if (!projekt)
        return 0;
    TdbQSO qso(projekt, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, false);
    if (qso.RecordCount() <= 0)
        return 0;
    const QString spalte = projekt->SqlSpalte(globc);
    if (spalte.isEmpty())
        return 0;
    const QString bedingung = gleichlike ? spalte + QStringLiteral(" = ") + SqlText::literal(wert)
                                         : spalte + QStringLiteral(" like ")
            + SqlText::literal(SqlText::likeMaskiert(wert) + u'%') + QStringLiteral(" ESCAPE '\\'");
    return int(qso.Zaehle(bedingung, QStringLiteral("*")));
}

bool TMV4ContainerFkt::PLZPosition(const QString& plz, double& lon, double& lat)
{
    lon = lat = 0;
    if (plz.size() != 5)
        return false;
    for (QChar c : plz)
        if (c < u'0' || c > u'9')
            return false;
    const int gesucht = plz.toInt();
    TdbOrteBase orte(ePLZ, eTreiberSQLite);
    // The nearest postcode is the next one at or below or at or above; the key index finds
    // both, and walking them in postcode order keeps the lower one on a tie.
    const QString n = QString::number(gesucht);
    const QString bedingung = QStringLiteral("PLZ IN ((SELECT MAX(PLZ) FROM WJPK WHERE PLZ <= ") + n
        + QStringLiteral("), (SELECT MIN(PLZ) FROM WJPK WHERE PLZ >= ") + n + QStringLiteral("))");
    int besteDifferenz = 100000;
    for (bool ok = orte.Erste(1, eDBLimitAll, bedingung); ok; ok = orte.Naechste(false, true)) {
        const int d = std::abs(orte.PLZ() - gesucht);
        if (d < besteDifferenz) {
            besteDifferenz = d;
            lon = orte.neuRecPLZ.longitude();
            lat = orte.neuRecPLZ.latitude();
        }
        if (d == 0)
            break;
    }
    return besteDifferenz < 100000;
}

void TMV4ContainerFkt::distanzBeam(const QString& loc, Tlic_Array& liC) const
{
    double entf = 0, beam = 0;
    if (!ToLocator.LocLoc2Entf(ToSetups.getEigDaten()->EigLoc(), loc, entf, beam))
        return;
    liC[14] = QString::number(qRound(entf)) + QStringLiteral(" km");
    liC[15] = QString::number(beam, 'f', 2).replace(u'.', u',') + QStringLiteral(" °");
}

QString TMV4ContainerFkt::PrefixLocator(const TPrefix& rec)
{
    return TPrefixLocator::von(rec);
}

bool TMV4ContainerFkt::CallSuchePrimGetDaten(Tlic_Array& liC, const QString& call, bool qrzcom,
    const QString& qth, const QString& loc, TKarteallInterface* Karte_, bool& loc2visible)
{
    if (!Karte_)
        return false;
    if (qrzcom) {
        liC[12] = loc.toUpper();
        liC[1] = qth;
        if (liC[12].isEmpty() || liC[12] == liC[11])
            return true;
        if (!Karte_->czeichneDL() && liC[11].left(4) == liC[12].left(4))
            return false;
        ResetWebWerte();
        Karte_->_s6_zeigelocators = liC[12];
        double lon = 0, lat = 0;
        ToLocator.Loc2Grad(liC[12], lon, lat);
        if (lon > 180)
            lon -= 360;
        int xi = 0, yi = 0;
        Karte_->longlat2xiyi(float(lon), float(lat), xi, yi);
        int w = 0, h = 0;
        Karte_->GetKarteImageWidthHeight(w, h);
        loc2visible = TKarteAllBasis::PosSichtbar(xi - 50, yi - 50, w, h)
            && TKarteAllBasis::PosSichtbar(xi + 50, yi + 50, w, h);
        distanzBeam(liC[12], liC);
        liC[11] = liC[12];
        webloc = liC[11];
        Karte_->d_zeigePositionLongitude = lon;
        Karte_->d_zeigePositionLatitude = lat;
        return true;
    }

    TdbPrefix prefix(ePrefix);
    ResetWebWerte();
    liC = {};
    webcall = call.toUpper();
    Karte_->ResetPosition();
    Karte_->eZeichenmodus = eKarteZeichneModusNormal;
    Karte_->_s6_zeigelocators.clear();
    const QString call6 = aufSechs(call);

    // The sibling product's call lists. Their folders are only adopted when they exist; the
    // data folder of this program is never swapped for the lookup, so no failure can leave
    // it pointing elsewhere.
    {
        ToSetupDirs dirs = *ToSetups.getDirs();
        if (Verzeichnisse.InitExtern()) {
            QString logbuch = dirs.DirLogbuch(), daten = dirs.DirDatenDK();
            Verzeichnisse.Finde(eVerzeichnisLogbuch, logbuch);
            Verzeichnisse.Finde(eVerzeichnisDaten, daten);
            if (QDir(logbuch).exists())
                dirs.setDirLogbuch(logbuch);
            if (QDir(daten).exists())
                dirs.setDirDatenDK(daten);
            ToSetups.setDirs(dirs);
        }
        const QString lb = ToSetups.getDirs()->DirLogbuch();
        if (liegtIn(lb, "dk4cbuch.dat") || liegtIn(lb, "dk5cbuch.dat")) {
            {
                TdbCall cb(eCallCB, eTreiberSQLite);
                if (cb.FindeCall(webcall)) {
                    liC[11] = cb.Loc();
                    liC[13] = cb.Name();
                    liC[16] = cb.Feld(enumCallFeld::QTH);
                }
            }
            const QString dk = ToSetups.getDirs()->DirDatenDK();
            if (liC[11].isEmpty() && (liegtIn(dk, "dk4call.dat") || liegtIn(dk, "dk5call.dat"))) {
                TdbCall hg(eCallHG, eTreiberSQLite);
                if (hg.FindeCall(webcall)) {
                    liC[11] = hg.Loc();
                    if (liC[13].isEmpty())
                        liC[13] = hg.Name();
                }
            }
        }
    }

    // The callbook CD.
    {
        TCallDataArr cd {};
        bool gefunden = false;
        const QString klein = call.trimmed().toLower();
        if (const auto& cdHook = ContainerHooks::hooks().callbookCD)
            gefunden = cdHook(klein, cd);
        else if (!Tcallbookss::LeserProgramm().isEmpty() && WebCallFkt.sucheundParseVUD(klein, false)) {
            gefunden = true;
            cd = WebCallFkt.LastResultVUD;
        }
        if (gefunden) {
            liC[1] = cd[1];
            if (!cd[10].isEmpty())
                liC[2] = cd[10];
            if (!cd[9].isEmpty())
                liC[3] = cd[9];
            if (!cd[4].isEmpty())
                liC[4] = QStringLiteral("ZIP: ") + cd[4];
            if (!cd[12].isEmpty())
                liC[5] = QStringLiteral("County: ") + cd[12];
            double westlich = 0, noerdlich = 0;
            if (liC[11].isEmpty() && koordinate(cd[9], westlich) && koordinate(cd[10], noerdlich))
                liC[11] = ToLocator.Grad2Loc(-westlich, -noerdlich);
        }
    }

    // The call-locator list: a locator, or "_" and a German postcode. It holds calls of up to six
    // characters; a longer call would find the entry of the call it begins with (DL2XYZ/EA8 the
    // home station's).
    if (liC[11].size() != 6 && call.trimmed().size() <= 6) {
        TdbCall cl(eCallLoc, eTreiberSQLite);
        if (cl.FindeCall(call6.trimmed())) {
            const QString eintrag = cl.Loc();
            if (eintrag.startsWith(u'_')) {
                double lon = 0, lat = 0;
                if (PLZPosition(eintrag.mid(1, 5), lon, lat))
                    liC[11] = ToLocator.Grad2Loc(lon, -lat);
            } else {
                liC[11] = eintrag;
            }
        }
    }

    Karte_->_s6_zeigelocators = liC[11];
    if (liC[11].isEmpty()) {
        if (prefix.FindePrefixHeute(webcall.trimmed(), false) != 0)
            return false;
        Karte_->KartePrefix = prefix.GetRecPrefix();
        Karte_->_s6_zeigelocators = PrefixLocator(Karte_->KartePrefix);
    }
    liC[0] = webcall;
    webloc = Karte_->_s6_zeigelocators;

    if (prefix.FindeDXCC(call.trimmed().toUpper(), false) != 0
        && prefix.FindePrefixHeute(webcall.trimmed(), false) != 0)
        return false;
    const TPrefix rec = prefix.GetRecPrefix();
    Karte_->KartePrefix = rec;
    const QString prefixLoc = PrefixLocator(rec);
    if (webloc.isEmpty())
        webloc = prefixLoc;
    webprefix = rec.DXCC().trimmed();
    if (Karte_->d_zeigePositionLongitude == 0 && Karte_->d_zeigePositionLatitude == 0
        && !prefixLoc.isEmpty()) {
        double lon = 0, lat = 0;
        if (ToLocator.Loc2Grad(prefixLoc, lon, lat)) {
            Karte_->d_zeigePositionLongitude = lon > 180 ? lon - 360 : lon;
            Karte_->d_zeigePositionLatitude = lat;
        }
    }
    const QString dxcc = rec.DXCC().trimmed();
    liC[6] = dxcc;
    liC[7] = rec.WAZ();
    liC[8] = rec.ITU();
    liC[9] = rec.Country() + QStringLiteral("   ( ") + dxcc + QStringLiteral(" )");
    liC[10] = rec.Continent();
    if (!liC[11].isEmpty())
        distanzBeam(liC[11], liC);
    if (rec.ADIFNr() > 0) {
        TdbLandinfo landinfo(eLandinfo, eTreiberSQLite);
        if (landinfo.FindeNr(rec.ADIFNr())) {
            const TLandinfo l = landinfo.getRec();
            if (!l.Hauptstadt().isEmpty())
                liC[17] = l.Hauptstadt();
            liC[18] = l.Sprache();
        }
    }
    return true;
}
