// The map statistics run: the band and mode lists of the statistics panel, and the counting of
// stations, locator squares or DXCC entities into the map engine's marks.
#include "app/container/TMV4ContainerFkt.h"
#include "base/GlobaleHelfer.h"
#include "base/ToDates.h"
#include "base/ToStrings.h"
#include "logbook/GlobCNr.h"
#include "logbook/QsoLauf.h"
#include "logbook/TQsoSaetze.h"
#include "logbook/TQsoStandort.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "map/TKarteallInterface.h"
#include "platform/Cp1252.h"
#include "ui/TpzRasterListe.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QProgressBar>
#include <algorithm>
#include <array>
#include <memory>

namespace {

// Clears a guard on every way out.
struct Waechter
{
    bool& flag;
    explicit Waechter(bool& f)
        : flag(f)
    {
        flag = true;
    }
    ~Waechter() { flag = false; }
    Waechter(const Waechter&) = delete;
    Waechter& operator=(const Waechter&) = delete;
};

bool kleiner(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

// The ticked items of a check list, each followed by ","; empty when none or when an item
// standing for every entry ("alle ...") is ticked.
QString angekreuzt(const QStringList& items)
{
    QString r;
    for (const QString& s : items) {
        if (s.contains(Uebersetze(QStringLiteral("alle"))))
            return QString();
        r += s + u',';
    }
    return r;
}

// The locator statistics on the Germany map count German QSOs alone where the logbook names
// each QSO's entity.
bool nurDeutschland(TdbProject& projekt, TMV4ContainerFkt::StatArt art, bool dl)
{
    return art == TMV4ContainerFkt::StatArt::Locator && dl && projekt.getLL_().Art().feldKette();
}

// The confirmation characters as a value list: each followed by ",".
QString zeichenListe(const QString& eqslr)
{
    QString r;
    for (QChar c : eqslr)
        r += c + QStringLiteral(",");
    return r;
}

// A Windows-1252 byte as a character.
char16_t zeichen(char b)
{
    const auto u = static_cast<unsigned char>(b);
    return u < 0x80 ? char16_t(u) : Cp1252::toUnicode(u);
}

// Stored field bytes without the white space at either end that trimming their text would drop.
QByteArrayView getrimmt(QByteArrayView b)
{
    while (!b.isEmpty() && QChar(zeichen(b.front())).isSpace())
        b = b.sliced(1);
    while (!b.isEmpty() && QChar(zeichen(b.back())).isSpace())
        b.chop(1);
    return b;
}

// Stored field bytes as text, in one allocation.
QString alsText(QByteArrayView b)
{
    QString s(b.size(), Qt::Uninitialized);
    QChar* d = s.data();
    for (const char c : b)
        *d++ = QChar(zeichen(c));
    return s;
}

// The column a project groups its QSOs by band: the band code on field-block logbooks (one group
// per band), the band text elsewhere.
QString bandSpalte(TdbProject& p)
{
    return p.SqlSpalte(p.getLL_().Art().feldKette() ? GlobCNr::BandCode : GlobCNr::Band);
}

// Shows the collected list at once: "alle" items first, then the entries.
void fuelleListe(QListWidget* liste, const QStringList& eintraege, bool mitAlle)
{
    if (!liste)
        return;
    liste->clear();
    QStringList alle = eintraege;
    if (mitAlle) {
        alle.prepend(Uebersetze(QStringLiteral("alle abwählen")));
        alle.prepend(Uebersetze(QStringLiteral("alle auswählen")));
    }
    for (const QString& s : alle) {
        auto* it = new QListWidgetItem(s, liste);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    // Nothing chosen yet means everything: "alle auswählen" stands checked.
    if (mitAlle && liste->count() > 0)
        liste->item(0)->setCheckState(Qt::Checked);
    // Every item gets the room of the widest at once, so each caption fits whole and the items
    // stand in columns.
    if (auto* r = qobject_cast<TpzRasterListe*>(liste))
        r->passeRasterAn();
    // Laid out and painted now: a count that follows keeps the event loop waiting, and the list
    // would show the previous logbook's entries meanwhile.
    liste->doItemsLayout();
    liste->repaint();
}

QStringList eintraege(QListWidget* liste)
{
    QStringList r;
    for (int i = 0; liste && i < liste->count(); ++i)
        r << liste->item(i)->text();
    return r;
}

} // namespace

QString TMV4ContainerFkt::BandAuffuellen(const QString& band)
{
    const int breite = band.contains(QLatin1String("cm"), Qt::CaseInsensitive) ? 8 : 5;
    return band.size() >= breite ? band : QString(breite - band.size(), u' ') + band;
}

void TMV4ContainerFkt::SortiertEinfuegen(QStringList& liste, const QString& e)
{
    const auto it = std::lower_bound(liste.begin(), liste.end(), e, kleiner);
    if (it != liste.end() && QString::compare(*it, e, Qt::CaseInsensitive) == 0)
        return;
    liste.insert(it, e);
}

void TMV4ContainerFkt::InitLogBandMode(TdbQSO* dbQSOLog, QListWidget* checklistband,
    QListWidget* checklistmode, int& anzqso, QProgressBar* progressstat)
{
    TdbProject* p = dbQSOLog && dbQSOLog->getDB() ? dbQSOLog->getdbProjectFest() : nullptr;
    BandModeQuelle q { p, p ? p->getLL_().ImportDatei() : QString(), TQsoMarken::stand(p), checklistband,
        checklistmode, {}, {} };
    const BandModeQuelle& v = m_bandModeQuelle;
    // Opening the view again over the same logbook reads its QSOs no more.
    if (p && v.projekt == p && v.datei == q.datei && v.stand == q.stand && v.band == checklistband
        && v.mode == checklistmode && eintraege(checklistband) == v.baender
        && eintraege(checklistmode) == v.modi) {
        if (progressstat) {
            progressstat->hide();
            progressstat->setValue(0);
        }
        return;
    }
    InitLogBandModePrim(dbQSOLog, checklistband, checklistmode, anzqso, progressstat, true);
    q.baender = eintraege(checklistband);
    q.modi = eintraege(checklistmode);
    m_bandModeQuelle = std::move(q);
}

void TMV4ContainerFkt::InitLogBandModePrim(TdbQSO* dbQSOLog, QListWidget* checklistband,
    QListWidget* checklistmode, int& anzqso, QProgressBar* progressstat, bool gruppieren)
{
    if (ininitlogbandmode)
        return;
    Waechter w(ininitlogbandmode);
    QStringList baender, modi;
    if (dbQSOLog && dbQSOLog->getDB()) {
        TdbQSO& db = *dbQSOLog;
        TdbProject* p = db.getdbProjectFest();
        // The database groups by a column only where the logbook has one for the field; an
        // imported logbook keeps band and mode inside its records, which are read instead.
        std::vector<QsoLauf::Feld> felder;
        if (checklistband)
            felder.push_back({ GlobCNr::Band, p ? bandSpalte(*p) : QString() });
        if (checklistmode)
            felder.push_back({ GlobCNr::Mode, p ? p->SqlSpalte(GlobCNr::Mode) : QString() });
        // A visible step of the bar is painted at once: the bar moves a few times a second,
        // or painting it would take longer than reading a hundred thousand QSOs.
        QElapsedTimer uhr;
        qint64 gemalt = 0;
        const auto fortschritt = [&](int zeile, int zeilen) {
            if (zeile == 0) {
                progressstat->setMaximum(std::max(1, zeilen));
                progressstat->setValue(0);
                uhr.start();
            } else if (uhr.elapsed() - gemalt >= 100) {
                gemalt = uhr.elapsed();
                progressstat->setValue(zeile);
            }
        };
        const QsoLauf::Werte w = QsoLauf::werte(
            db, felder, progressstat ? std::function<void(int, int)>(fortschritt) : nullptr, gruppieren);
        anzqso += w.gelesen;
        size_t i = 0;
        // Each distinct text is padded and sorted in once, not once per QSO.
        if (checklistband)
            for (const QString& b : w.texte[i++])
                SortiertEinfuegen(baender, BandAuffuellen(b));
        if (checklistmode)
            for (const QString& m : w.texte[i++])
                if (!m.isEmpty())
                    SortiertEinfuegen(modi, m);
    }
    if (progressstat)
        progressstat->hide();
    fuelleListe(checklistband, baender, true);
    fuelleListe(checklistmode, modi, true);
    if (progressstat)
        progressstat->setValue(0);
}

QsoBedingung TMV4ContainerFkt::StatistikBedingung(TdbProject& projekt, const QStringList& baender,
    const QStringList& modi, const QString& eqslr, int bestaetigung, StatArt art, bool dl,
    const QString& dvon, const QString& dbis, const QString& heute)
{
    // A column the logbook lacks is an empty field: a part it fails selects no QSO at all (a log
    // without a QSL column has no confirmed QSO), never every QSO.
    QsoBedingung b;
    const QString m = angekreuzt(modi);
    const QString band = angekreuzt(baender);
    if (!m.isEmpty())
        b.und(projekt, GlobCNr::Mode, eMatchGleich, m);
    if (!band.isEmpty())
        b.und(projekt, GlobCNr::Band, eMatchGleich, band);
    // Without confirmation characters no QSO counts as confirmed (as the station kind counts
    // them): the confirmed pass selects none, the other every QSO.
    if (bestaetigung == 1 && eqslr.isEmpty())
        b.keine();
    if (bestaetigung == 1 && !eqslr.isEmpty())
        b.und(projekt, GlobCNr::QSLr, eMatchEnthaelt, zeichenListe(eqslr));
    if (bestaetigung == 2 && art != StatArt::Station && !eqslr.isEmpty())
        b.und(projekt, GlobCNr::QSLr, eMatchEnthaeltNicht, zeichenListe(eqslr));
    if (nurDeutschland(projekt, art, dl))
        b.und(projekt, GlobCNr::DXCC, eMatchGleich, QStringLiteral("DL"));
    if (!dvon.isEmpty())
        b.und(projekt, GlobCNr::Datum, eMatchGroesserGleich, dvon);
    if (!dvon.isEmpty() || !dbis.isEmpty())
        b.und(projekt, GlobCNr::Datum, eMatchKleinerGleich, dbis.isEmpty() ? heute : dbis);
    return b;
}

QStringList TMV4ContainerFkt::AngekreuzteItems(QListWidget* liste)
{
    QStringList r;
    if (!liste)
        return r;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked)
            r << liste->item(i)->text();
    return r;
}

void TMV4ContainerFkt::StatistikListe(TdbProject& projekt, const QStringList& baender,
    const QStringList& modi, const QString& eqslr, bool nurBestaetigte, StatArt art, bool dl,
    const QString& dvon, const QString& dbis, const QString& heute)
{
    // The station kind counts every QSO and colours the confirmed ones: its list holds them all.
    const bool bestaetigte = nurBestaetigte && art != StatArt::Station;
    browbedingung_
        = StatistikBedingung(projekt, baender, modi, eqslr, bestaetigte ? 1 : 0, art, dl, dvon, dbis, heute);
    browtitel_
        = StatistikListenTitel(baender, modi, bestaetigte, nurDeutschland(projekt, art, dl), dvon, dbis);
}

QString TMV4ContainerFkt::StatistikListenTitel(const QStringList& baender, const QStringList& modi,
    bool nurBestaetigte, bool nurDL, const QString& dvon, const QString& dbis)
{
    // The entries a list narrows to, as the list shows them; none while "alle" stands ticked.
    const auto eintraege = [](const QStringList& items) {
        QStringList r;
        if (angekreuzt(items).isEmpty())
            return r;
        for (const QString& s : items)
            if (!s.trimmed().isEmpty())
                r << s.trimmed();
        return r;
    };
    QString t;
    if (!dvon.isEmpty())
        t += u' ' + Uebersetze(QStringLiteral("vom")) + u' ' + dvon + u' ' + Uebersetze(QStringLiteral("bis"))
            + u' ' + (dbis.isEmpty() ? Uebersetze(QStringLiteral("heute")) : dbis);
    else if (!dbis.isEmpty())
        t += u' ' + Uebersetze(QStringLiteral("bis")) + u' ' + dbis;
    if (const QStringList b = eintraege(baender); !b.isEmpty())
        t += u' ' + Uebersetze(QStringLiteral("auf")) + u' ' + b.join(QStringLiteral(", "));
    if (const QStringList m = eintraege(modi); !m.isEmpty())
        t += u' ' + Uebersetze(QStringLiteral("in")) + u' ' + m.join(QStringLiteral(", "));
    if (nurBestaetigte)
        t += QStringLiteral(", ") + Uebersetze(QStringLiteral("nur bestätigte"));
    if (nurDL)
        t += QStringLiteral(", ") + Uebersetze(QStringLiteral("nur DL"));
    return t.isEmpty() ? QString() : Uebersetze(QStringLiteral("QSO's")) + t;
}

void TMV4ContainerFkt::StatistikStart(TKarteallInterface* karte_, QListWidget* checklistband,
    QListWidget* checklistmode, const QString& eqslr_text, bool cstatbestaetigt_checked, TdbQSO* dbQSOBrow,
    const PFortschrittKarteStat& OnFortschritt, int, bool rstatStation_checked, bool rstatDXCC_checked,
    bool rstatLoc_checked, bool, QWidget*, const QString& dvon, const QString& dbis,
    const std::function<void()>& listeVorbereiten)
{
    if (instatistik)
        return;
    Waechter w(instatistik);
    statistikabbruch = false;
    statistikOhneLand_ = TOhneLand();
    // The logbook list's own project: its layout names the columns the list's table has.
    TdbProject* projekt = dbQSOBrow ? dbQSOBrow->getdbProjectFest() : nullptr;
    // Without a logbook list or its database there is nothing to count.
    if (!projekt || !karte_ || !dbQSOBrow->getDB())
        return;
    TQsoStandort standort;
    resetKartePos(karte_);
    if (listeVorbereiten)
        listeVorbereiten();
    if (!karte_->tsqso)
        karte_->tsqso.emplace();
    karte_->tsqso->clear();
    karte_->tsLocAnzeige.clear();
    karte_->tsdxcc.clear();

    const StatArt art = rstatStation_checked ? StatArt::Station
        : rstatDXCC_checked                  ? StatArt::DXCC
                                             : StatArt::Locator;
    const QStringList baender = AngekreuzteItems(checklistband);
    const QStringList modi = AngekreuzteItems(checklistmode);
    const bool dl = karte_->czeichneDL();
    const QString heute = ToDates.TodayString(DatePictureYYYY);
    const auto bedingung = [&](int bestaetigung) {
        return StatistikBedingung(
            *projekt, baender, modi, eqslr_text, bestaetigung, art, dl, dvon, dbis, heute);
    };

    auswahlbedingung_ = bedingung(1);
    if (art != StatArt::Station)
        statistikDurchgang(karte_, *dbQSOBrow, standort, projekt, art, true, cstatbestaetigt_checked,
            eqslr_text, OnFortschritt);
    if (!cstatbestaetigt_checked || art == StatArt::Station) {
        auswahlbedingung_ = bedingung(2);
        statistikDurchgang(karte_, *dbQSOBrow, standort, projekt, art, false, cstatbestaetigt_checked,
            eqslr_text, OnFortschritt);
    }
    // The list shows what the passes counted: the confirmed QSOs alone when only they were
    // counted, else every QSO of the choices.
    StatistikListe(*projekt, baender, modi, eqslr_text, cstatbestaetigt_checked, art, dl, dvon, dbis, heute);
    if (art == StatArt::DXCC && statistikOhneLand_.Anzahl() > 0)
        browtitel_ += (browtitel_.isEmpty() ? QString() : QStringLiteral(", ")) + statistikOhneLand_.Kurz();
    dbQSOBrow->ResetGroupBy(false);
    karte_->zeichneQSOs = rstatStation_checked;
    karte_->zeichneDXCCs = rstatDXCC_checked;
    karte_->czeichneLocStat = rstatLoc_checked;
}

namespace {

// Progress and cancel of one pass: the three reports of its kind and the run's cancel request.
struct Fortschritt
{
    const PFortschrittKarteStat& melden;
    bool& abbruch;
    enumKarteStatFortschritt init, schritt, ende;

    void melde(enumKarteStatFortschritt modus, int pos, int max) const
    {
        if (melden)
            melden(modus, pos, max, abbruch);
    }

    // The rows of a walk: each row is reported before it is taken and a cancel leaves the walk;
    // the start and the end are reported whichever way it ends. nimm sees the rows that pass.
    template <class F> void schritte(QsoLauf& lauf, const F& nimm) const
    {
        const int n = lauf.zeilen();
        melde(init, 0, n);
        for (int i = 0; lauf.naechste();) {
            melde(schritt, ++i, n);
            if (abbruch)
                break;
            if (lauf.passt())
                nimm();
        }
        melde(ende, 0, n);
    }
};

} // namespace

void TMV4ContainerFkt::statistikDurchgang(TKarteallInterface* karte_, TdbQSO& db, TQsoStandort& standort,
    TdbProject* projekt, StatArt art, bool bestaetigt, bool nurBestaetigte, const QString& eqslr,
    const PFortschrittKarteStat& OnFortschritt)
{
    const bool dl = karte_->czeichneDL();
    const Fortschritt fortschritt { OnFortschritt, statistikabbruch,
        bestaetigt ? eKarteStatFInit1 : eKarteStatFInit2,
        bestaetigt ? eKarteStatFProgress1 : eKarteStatFProgress2,
        bestaetigt ? eKarteStatFEnd1 : eKarteStatFEnd2 };
    // The pass's marks go to the map together when it ends, whichever way it ends.
    struct Marken
    {
        TKarteallInterface& karte;
        bool bestaetigt;
        std::vector<TKarteLocMarke> loc;
        std::vector<TKarteDXCCMarke> dxcc;
        ~Marken()
        {
            karte.tsLocAnzeige.markiereAlle(std::move(loc), bestaetigt);
            karte.tsdxcc.markiereAlle(std::move(dxcc), bestaetigt);
        }
    } marken { *karte_, bestaetigt, {}, {} };
    const auto markiereLoc = [&](QString loc) {
        if (!dl)
            loc = loc.left(4);
        marken.loc.push_back({ std::move(loc) });
    };
    const auto markiereDXCC = [&](int adif, QString loc) { marken.dxcc.push_back({ adif, std::move(loc) }); };
    // Where a QSO stands (feld reads its fields), by the one rule for the map.
    const auto qsoLoc = [&](const auto& feld) { return standort.ort(feld).loc; };
    // One QSO of the station kind: a mark when it has a locator and counts (confirmed, or every
    // QSO when not only confirmed ones are asked for).
    const auto station = [&](qint64 ref, const auto& feld) {
        const QString loc = qsoLoc(feld);
        if (loc.isEmpty())
            return;
        const QString qsl = feld(GlobCNr::QSLr);
        const bool bestaetigtQSO
            = std::any_of(qsl.begin(), qsl.end(), [&](QChar c) { return eqslr.contains(c); });
        if (!bestaetigtQSO && nurBestaetigte)
            return;
        karte_->tsqso->push_back(TKarteQSO { ref, feld(GlobCNr::Call), loc, bestaetigtQSO });
    };

    if (art == StatArt::Station) {
        QsoLauf lauf(db, auswahlbedingung_);
        const auto feld = [&lauf](int g) { return lauf.feld(g); };
        karte_->tsqso->reserve(karte_->tsqso->size() + size_t(lauf.zeilen()));
        // Where the walk reads records that hold the fields in place, each one's chain is walked
        // once for all of them and the entry is written straight from the stored bytes.
        enum { Call, Loc, Qsl, Felder };
        const std::array<int, Felder> werte { GlobCNr::Call, GlobCNr::Locator, GlobCNr::QSLr };
        std::array<int, Felder> codes {};
        bool imPlatz = lauf.satz() != nullptr;
        for (int f = 0; imPlatz && f < Felder; ++f) {
            codes[size_t(f)] = TQsoSaetze::sichtCode(db, werte[size_t(f)]);
            imPlatz = codes[size_t(f)] != 0;
        }
        // Which stored bytes count as a confirmation character.
        std::array<bool, 256> bestaetigend {};
        for (int b = 0; imPlatz && b < 256; ++b)
            bestaetigend[size_t(b)] = eqslr.contains(QChar(zeichen(char(b))));
        std::array<QByteArrayView, Felder> t;
        fortschritt.schritte(lauf, [&] {
            if (!imPlatz) {
                station(lauf.ref(), feld);
                return;
            }
            TQsoSaetze::sichten(*lauf.satz(), codes.data(), Felder, t.data());
            // The QSO's own locator places it, as the rule says, straight from the stored bytes;
            // the rule's further steps read the fields they need.
            const QByteArrayView loc = getrimmt(t[Loc]);
            QString entityLoc;
            if (loc.isEmpty()) {
                entityLoc = qsoLoc(feld);
                if (entityLoc.isEmpty())
                    return;
            }
            const QByteArrayView qsl = getrimmt(t[Qsl]);
            const bool bestaetigtQSO = std::any_of(
                qsl.begin(), qsl.end(), [&](char c) { return bestaetigend[static_cast<unsigned char>(c)]; });
            if (!bestaetigtQSO && nurBestaetigte)
                return;
            karte_->tsqso->push_back(TKarteQSO { lauf.ref(), alsText(getrimmt(t[Call])),
                loc.isEmpty() ? std::move(entityLoc) : alsText(loc), bestaetigtQSO });
        });
        return;
    }

    // One QSO counted by itself: its own locator or entity, else the one its call resolves to.
    const auto zaehleQSO = [&](const auto& feld) {
        if (art == StatArt::Locator) {
            if (const QString loc = qsoLoc(feld); !loc.isEmpty())
                markiereLoc(loc);
            return;
        }
        // The entity's circle stands at its main locator, whichever of its calls was worked.
        const TQsoStandort::Entitaet e = standort.entitaet(feld);
        if (e.adif != 0)
            markiereDXCC(e.adif, standort.ausDXCC(e.dxcc).loc);
        else // (the two passes count the confirmed and the other QSOs: each QSO once)
            statistikOhneLand_.Zaehle(feld(GlobCNr::Call), feld(GlobCNr::Datum), 0);
    };
    // The QSOs of a condition one by one: for a logbook without a column to group the field by,
    // and for the QSOs the groups leave to their other fields.
    const auto einzeln = [&](const QsoBedingung& b) {
        QsoLauf lauf(db, b);
        fortschritt.schritte(lauf, [&] { zaehleQSO([&lauf](int g) { return lauf.feld(g); }); });
    };

    const int schluesselFeld = art == StatArt::Locator ? GlobCNr::Locator : GlobCNr::DXCC;
    const QString spalte = projekt->SqlSpalte(schluesselFeld);
    if (spalte.isEmpty()) {
        einzeln(auswahlbedingung_);
        return;
    }
    // The groups' keys that place no QSO: empty ones, and DXCC texts naming no entity, whose QSOs
    // stand at their call's entity as those counted one by one do.
    bool ohneEigenen = false, nurEinzeln = false;
    QStringList unbekannt;
    {
        QsoLauf gruppen(db, auswahlbedingung_, spalte);
        const auto feld = [&gruppen](int g) { return gruppen.feld(g); };
        // A store that does not group gives every QSO.
        if (!gruppen.gruppiert()) {
            fortschritt.schritte(gruppen, [&] { zaehleQSO(feld); });
            return;
        }
        // One group whose key is empty: no QSO has a locator (or entity) of its own, so each one
        // is placed by itself. A single real locator or entity is counted as it stands.
        if (gruppen.zeilen() == 1 && gruppen.naechste()) {
            nurEinzeln = feld(schluesselFeld).trimmed().isEmpty();
            gruppen.anfang();
        }
        if (!nurEinzeln)
            fortschritt.schritte(gruppen, [&] {
                const QString schluessel = feld(schluesselFeld).trimmed();
                if (schluessel.isEmpty()) {
                    ohneEigenen = true;
                } else if (art == StatArt::DXCC) {
                    if (const TQsoStandort::Entitaet e = standort.ausDXCC(schluessel); e.adif != 0)
                        markiereDXCC(e.adif, e.loc);
                    else if (!schluessel.contains(u',') && !schluessel.contains(u';')
                        && !schluessel.contains(u'\b'))
                        unbekannt << schluessel;
                } else if (const QString loc = qsoLoc(feld); !loc.isEmpty()) {
                    markiereLoc(loc);
                }
            });
    }
    if (nurEinzeln) {
        einzeln(auswahlbedingung_);
        return;
    }
    if (ohneEigenen && !statistikabbruch) {
        QsoBedingung b = auswahlbedingung_;
        b.und(*projekt, schluesselFeld, eMatchLeer, QString());
        einzeln(b);
    }
    if (!unbekannt.isEmpty() && !statistikabbruch) {
        QsoBedingung b = auswahlbedingung_;
        b.und(*projekt, schluesselFeld, eMatchGleich, unbekannt.join(u','));
        einzeln(b);
    }
}
