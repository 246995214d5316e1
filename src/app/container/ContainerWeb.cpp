// Web values and the web-link templates: completing the values, the link captions and turning a
// template into an address.
#include "app/container/TMV4ContainerFkt.h"
#include "app/container/WebLinkHosts.h"
#include "base/GlobaleHelfer.h"
#include "base/ToSetups.h"
#include "platform/Cp1252.h"
#include "platform/DateiPruefung.h"
#include "platform/FileLookup.h"
#include "radio/TToPrefix.h"
#include "radio/TdbPrefix.h"
#include "radio/ToLocator.h"
#include "refdata/TdbLandinfo.h"

#include <QFile>
#include <QUrl>
#include <cmath>

namespace {

// A value put into an address: everything but unreserved characters percent-encoded, so a call
// or a country name can never add a query or a path of its own.
QString kodiert(const QString& wert)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(wert));
}

bool istLexikonBasis(const QString& t)
{
    using namespace WebLinkHosts;
    const QString https = QStringLiteral("https://") + LexikonDE + QStringLiteral("/wiki/");
    const QString httpsIntl = QStringLiteral("https://") + LexikonIntl + QStringLiteral("/wiki/");
    return t == LexikonBasis() || t == LexikonBasisMobil() || t == LexikonBasisIntl() || t == https
        || t == httpsIntl;
}

} // namespace

QString TMV4ContainerFkt::SeitenTitel(const QString& link)
{
    const qsizetype doppel = link.indexOf(u':');
    const QString t = (doppel >= 0 ? link.mid(doppel + 1) : link).trimmed();
    const qsizetype strich = t.lastIndexOf(u'/');
    return strich >= 0 ? t.mid(strich + 1) : t;
}

std::array<QString, 4> TMV4ContainerFkt::StandardVorlagen()
{
    using namespace WebLinkHosts;
    return { RegulatorSeite(true), QRZDatenbank(), GeohackBasis() + GeohackParameter(),
        QStringLiteral("https://") + LexikonDE + QStringLiteral("/wiki/") };
}

void TMV4ContainerFkt::ResetWebWerte()
{
    webcall.clear();
    webloc.clear();
    webland.clear();
    webzusatz1.clear();
    webzusatz2.clear();
    webprefix.clear();
    weblongitude = 0;
    weblatitude = 0;
}

void TMV4ContainerFkt::VervollstaendigeWebWerte()
{
    int adif = 0;
    if (!webprefix.isEmpty()) {
        TdbPrefix prefix(ePrefix);
        if (prefix.FindePrefixHeute(webprefix.trimmed(), false) != 0)
            return;
        const TPrefix rec = prefix.GetRecPrefix();
        if (webloc.isEmpty())
            webloc = PrefixLocator(rec);
        adif = rec.ADIFNr();
        if (webland.isEmpty())
            webland = ToPrefix.PrefixDeutsch(rec.Country());
    }
    QString kandidat;
    if (adif > 0) {
        TdbLandinfo landinfo(eLandinfo, eTreiberSQLite);
        if (landinfo.FindeNr(adif)) {
            const TLandinfo l = landinfo.getRec();
            if (!l.Name_deutsch().isEmpty())
                kandidat = l.Name_deutsch();
            webzusatz1 = l.web();
            webzusatz2 = l.wwwklub();
            if (!l.AFUinfos().isEmpty())
                kandidat = SeitenTitel(l.AFUinfos());
        }
    }
    if (!kandidat.isEmpty())
        webland = kandidat;
    if (webland == u"Spratly Inseln")
        webland = QStringLiteral("Spratly-Inseln");
}

void TMV4ContainerFkt::liesWebDatei(bool fruehereBehalten)
{
    const QString pfad = FileLookup::findCaseInsensitive(ToSetups.DirDaten(), QStringLiteral("wjweb.txt"));
    QFile f(pfad);
    if (pfad.isEmpty() || !DateiPruefung::Oeffne(f, QIODevice::ReadOnly)) {
        const auto s = StandardVorlagen();
        web1 = s[0];
        web2 = s[1];
        web3 = s[2];
        web4 = s[3];
        return;
    }
    if (!fruehereBehalten) {
        web1.clear();
        web2.clear();
        web3.clear();
        web4.clear();
    }
    // Six short lines: anything past 64 KiB is no web-link list.
    QStringList zeilen = Cp1252::utf8OderAnsi(f.read(64 * 1024)).split(u'\n');
    // A last line break ends the last line; it does not start another.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    for (QString& z : zeilen)
        if (z.endsWith(u'\r'))
            z.chop(1);
    QString* ziele[] = { &web1, &web2, &web3, &web4, &aqrzcom_user, &aqrzcom_pw };
    for (qsizetype i = 0; i < zeilen.size() && i < 6; ++i)
        *ziele[i] = zeilen.at(i);
}

void TMV4ContainerFkt::InitWebLinks(std::array<TWebLinkAnzeige, 6>& links)
{
    VervollstaendigeWebWerte();
    liesWebDatei(false);
    const QString vorlagen[] = { web1, web2, web3, web4 };
    for (int n = 0; n < 4; ++n) {
        TWebLinkAnzeige& l = links[size_t(n)];
        const QString& v = vorlagen[n];
        l.adresse = v;
        const qsizetype start = v.indexOf(QStringLiteral("//"));
        const QString rest = start >= 0 ? v.mid(start + 2) : v;
        const qsizetype ende = rest.indexOf(u'/');
        l.text = ende >= 0 ? rest.left(ende) : QString();
        l.sichtbar = !webcall.isEmpty();
        if (v.contains(QStringLiteral("geohack"))) {
            l.text = Uebersetze(QStringLiteral("Webkarten"));
            l.sichtbar = !webloc.isEmpty() || weblongitude != 0 || weblatitude != 0;
        }
        if (v.contains(QStringLiteral("wikipedia"))) {
            l.text = Uebersetze(QStringLiteral("Landinfo"));
            l.sichtbar = !webland.isEmpty();
        }
    }
    links[4] = { webzusatz1, webzusatz1, !webzusatz1.isEmpty() };
    links[5] = { webzusatz2, webzusatz2, !webzusatz2.isEmpty() };
}

QString TMV4ContainerFkt::parsewebbrowsertext(
    enumWebbrowclick& webbrowclick, const QString& ewebbrowsertext, const QString& karteloc, bool)
{
    using namespace WebLinkHosts;
    const bool httpsAlle = ToSetups.getExtern()->Web().https_alle();
    QString t = ewebbrowsertext;
    webcall.replace(QChar(0x00D8), u'0');
    webloc.replace(QChar(0x00D8), u'0');

    if (httpsAlle && t == RegulatorSeite(false))
        t = RegulatorSeite(true);
    if (t == RegulatorSeite(false) || t == RegulatorSeite(true)) {
        if (!webcall.startsWith(u'D'))
            return QString();
        webbrowclick = WBC_BNETZA_LOGIN;
    }

    if (t == QRZSucheAlt())
        t = QRZSuche();
    if (t == QRZSuche())
        t = QRZDatenbank();
    if (httpsAlle && t.indexOf(QRZMarke()) >= 1) {
        t.replace(QStringLiteral("http:"), QStringLiteral("https:"));
        if (t == QRZDatenbank())
            t += kodiert(webcall);
        // The login step only ever goes to the web callbook itself, over https.
        const QUrl url(t);
        if (url.scheme() == u"https" && url.host().compare(QRZ, Qt::CaseInsensitive) == 0)
            webbrowclick = WBC_QRZ_LOGIN;
    }

    if (const qsizetype alt = t.indexOf(GeohackBasisAlt()); alt >= 0)
        t = GeohackBasis() + t.mid(alt + GeohackBasisAlt().size());

    if (istLexikonBasis(t)) {
        if (webland.isEmpty()) {
            TdbPrefix prefix(ePrefix);
            if (prefix.FindePrefixHeute(webcall, false) == 0) {
                TdbLandinfo landinfo(eLandinfo, eTreiberSQLite);
                webland = landinfo.FindeNr(prefix.GetRecPrefix().ADIFNr()) ? landinfo.getRec().Name_deutsch()
                                                                           : QString();
            }
        }
        webland.remove(u'/');
        t += kodiert(webland);
    }

    t.replace(QStringLiteral("##call"), kodiert(webcall));

    if (webloc.isEmpty())
        webloc = karteloc;
    if (webloc.isEmpty())
        webloc = ToSetups.getEigDaten()->EigLoc();
    if (webloc.isEmpty() && weblongitude == 0 && weblatitude == 0)
        return t;

    double lon = 0, lat = 0;
    int lg = 0, lm = 0, ls = 0, bg = 0, bm = 0, bs = 0;
    const auto gms = [](double v, int& g, int& m, int& s) {
        const double a = std::fabs(v);
        g = int(std::floor(a));
        // Minutes and seconds also for values under one degree.
        const double minuten = (a - g) * 60;
        m = int(std::floor(minuten));
        s = int(std::floor((minuten - m) * 60));
    };
    if (weblongitude != 0 || weblatitude != 0) {
        lon = -double(weblongitude);
        lat = -double(weblatitude);
        gms(lon, lg, lm, ls);
        gms(lat, bg, bm, bs);
    } else {
        ToLocator.Loc2Grad(webloc, lon, lat);
        double gl = 0, gb = 0, lmd = 0, bmd = 0;
        QChar lr, br;
        ToLocator.Loc2GradEx(webloc, lg, lm, ls, bg, bm, bs, gl, gb, lmd, bmd, lr, br, false);
    }
    // Only 0/0 means no position; a place on the equator or the prime meridian has one.
    if (lon == 0 && lat == 0)
        return t;
    if (lon > 180)
        lon -= 360;

    const bool geohack = t.startsWith(GeohackBasis());
    const auto text = [&](double v, int g, int m, int s, bool betrag) {
        if (geohack)
            return QString::number(g) + u'_' + QString::number(m) + u'_' + QString::number(s);
        return QString::number(betrag ? std::fabs(v) : v, 'g', 15);
    };

    if (!t.contains(QStringLiteral("##R"))) {
        const bool platzhalter = t.contains(QStringLiteral("##long")) || t.contains(QStringLiteral("##lat"));
        t.replace(QStringLiteral("##long"), text(lon, lg, lm, ls, false));
        t.replace(QStringLiteral("##lat"), text(lat, bg, bm, bs, false));
        if (platzhalter)
            t.replace(u',', u'.');
        return t;
    }
    const qsizetype r = t.indexOf(QStringLiteral("##R"));
    QString a = t.left(r);
    QString b = t.mid(r + 3);
    const QString lonBuchstabe = lon > 0 ? QStringLiteral("E") : QStringLiteral("W");
    const QString latBuchstabe = lat > 0 ? QStringLiteral("N") : QStringLiteral("S");
    if (a.contains(QStringLiteral("##long"))) {
        a.replace(QStringLiteral("##long"), text(lon, lg, lm, ls, true));
        a += lonBuchstabe;
    }
    if (a.contains(QStringLiteral("##lat"))) {
        a.replace(QStringLiteral("##lat"), text(lat, bg, bm, bs, true));
        a += latBuchstabe;
    }
    if (b.contains(QStringLiteral("##long"))) {
        b.replace(QStringLiteral("##long"), text(lon, lg, lm, ls, true));
        b.replace(QStringLiteral("##R"), lonBuchstabe);
    }
    if (b.contains(QStringLiteral("##lat"))) {
        b.replace(QStringLiteral("##lat"), text(lat, bg, bm, bs, true));
        b.replace(QStringLiteral("##R"), latBuchstabe);
    }
    a.replace(u',', u'.');
    b.replace(u',', u'.');
    return a + b;
}
