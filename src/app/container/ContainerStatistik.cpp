// The map statistics run: the band and mode lists of the statistics panel, and the counting of
// stations, locator squares or DXCC entities into the map engine's result lists.
#include "app/container/TMV4ContainerFkt.h"
#include "base/GlobaleHelfer.h"
#include "base/ToDates.h"
#include "base/ToStrings.h"
#include "db/TSqLiteDriver.h"
#include "db/TdbTreiber.h"
#include "logbook/GlobCNr.h"
#include "logbook/LogbuchSpalten.h"
#include "logbook/TLogbuchQn.h"
#include "logbook/TQsoSaetze.h"
#include "logbook/TQsoStandort.h"
#include "logbook/TToMatchQSO.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "map/TKarteallInterface.h"
#include "platform/Cp1252.h"
#include "ui/TpzRasterListe.h"

#include <QListWidget>
#include <QProgressBar>
#include <QSet>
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

bool gleich(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Where e stands in a list sorted by kleiner, or -1. The list is sorted: thousands of squares
// are looked up by halving, not one by one.
qsizetype sortiertFinde(const QStringList& liste, const QString& e)
{
    const auto it = std::lower_bound(liste.begin(), liste.end(), e, kleiner);
    return it != liste.end() && gleich(*it, e) ? it - liste.begin() : -1;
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

QStringList angekreuzteItems(QListWidget* liste)
{
    QStringList r;
    if (!liste)
        return r;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked)
            r << liste->item(i)->text();
    return r;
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

void binde(TdbBase& db, const TMV4ContainerFkt::SQLParams& params)
{
    if (TdbTreiber* t = db.getDB(); t && t->SqLiteTreiber)
        t->SqLiteTreiber->setZusatzParams(params);
}

// The column a project groups its QSOs by band: the band code on SQLite logbooks (one group per
// band), the band text elsewhere.
QString bandSpalte(TdbProject& p)
{
    return p.SqlSpalte(p.getLL_().DateiTyp() == enumDateiTyp::SQLite ? GlobCNr::BandCode : GlobCNr::Band);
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
    liste->repaint();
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

void TMV4ContainerFkt::Markiere(
    QStringList& liste, const QString& vorne, const QString& hinten, bool bestaetigt)
{
    const QString n = vorne + QStringLiteral(";N") + hinten;
    const QString j = vorne + QStringLiteral(";J") + hinten;
    const qsizetype i = sortiertFinde(liste, n);
    if (i >= 0) {
        if (bestaetigt) {
            liste.removeAt(i);
            SortiertEinfuegen(liste, j);
        }
        return;
    }
    if (sortiertFinde(liste, j) < 0)
        SortiertEinfuegen(liste, bestaetigt ? j : n);
}

void TMV4ContainerFkt::MarkiereAlle(
    QStringList& liste, const std::vector<std::pair<QString, QString>>& marken, bool bestaetigt)
{
    struct Marke
    {
        QString n, j;
    };
    std::vector<Marke> m;
    m.reserve(marken.size());
    for (const auto& [vorne, hinten] : marken)
        m.push_back({ vorne + QStringLiteral(";N") + hinten, vorne + QStringLiteral(";J") + hinten });
    // Of the marks of one square or entity only the first counts: after it the list holds one of
    // its two texts, and a later one changes nothing.
    const auto vor = [](const Marke& a, const Marke& b) { return kleiner(a.n, b.n); };
    std::stable_sort(m.begin(), m.end(), vor);
    m.erase(std::unique(m.begin(), m.end(), [](const Marke& a, const Marke& b) { return gleich(a.n, b.n); }),
        m.end());
    // Every mark is looked up in the list as it stood before the pass: a mark of one square never
    // finds the text of another, so what the others change does not matter to it.
    std::vector<std::pair<qsizetype, QString>> ersetzt;
    QStringList neu;
    for (Marke& k : m) {
        if (const qsizetype i = sortiertFinde(liste, k.n); i >= 0) {
            if (bestaetigt)
                ersetzt.emplace_back(i, std::move(k.j));
        } else if (sortiertFinde(liste, k.j) < 0) {
            neu.append(bestaetigt ? std::move(k.j) : std::move(k.n));
        }
    }
    if (ersetzt.empty() && neu.isEmpty())
        return;
    for (auto& [i, text] : ersetzt)
        liste[i] = std::move(text);
    liste.append(std::move(neu));
    // The texts differ without regard to case, so the order is the one single inserts give.
    std::sort(liste.begin(), liste.end(), kleiner);
}

void TMV4ContainerFkt::InitLogBandMode(TdbQSO* dbQSOLog, QListWidget* checklistband,
    QListWidget* checklistmode, int& anzqso, QProgressBar* progressstat)
{
    InitLogBandModePrim(dbQSOLog, checklistband, checklistmode, anzqso, progressstat,
        dbQSOLog && dbQSOLog->getTreiberTyp() == eTreiberSQLite);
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
        const QString bandGruppe = gruppieren && p && checklistband ? bandSpalte(*p) : QString();
        const QString modeGruppe = gruppieren && p && checklistmode ? p->SqlSpalte(GlobCNr::Mode) : QString();
        if (!bandGruppe.isEmpty()) {
            for (bool ok = db.DoGroupBy(1, QString(), bandGruppe); ok; ok = db.Naechste(false, true)) {
                const QString b = db.LbGet(GlobCNr::Band);
                if (!b.trimmed().isEmpty()) {
                    SortiertEinfuegen(baender, BandAuffuellen(b));
                    fuelleListe(checklistband, baender, false);
                }
            }
            db.ResetGroupBy(false);
        }
        if (!modeGruppe.isEmpty()) {
            for (bool ok = db.DoGroupBy(1, QString(), modeGruppe); ok; ok = db.Naechste(false, true)) {
                const QString m = db.LbGet(GlobCNr::Mode);
                if (!m.isEmpty()) {
                    SortiertEinfuegen(modi, m);
                    fuelleListe(checklistmode, modi, false);
                }
            }
            db.ResetGroupBy(false);
        }
        const bool bandLesen = !gruppieren || (checklistband && bandGruppe.isEmpty());
        const bool modeLesen = !gruppieren || (checklistmode && modeGruppe.isEmpty());
        if (bandLesen || modeLesen) {
            // Each distinct text is padded and sorted in once, not once per QSO.
            QSet<QString> bandTexte, modeTexte;
            const auto nimm = [&](const auto& feld) {
                ++anzqso;
                if (bandLesen) {
                    const QString b = feld(GlobCNr::Band);
                    // Ungrouped, a QSO without a band gives an item of blanks, so such QSOs can
                    // still be chosen; a grouped logbook lists real bands only.
                    if (!gruppieren || !b.trimmed().isEmpty())
                        bandTexte.insert(b);
                }
                if (modeLesen) {
                    const QString m = feld(GlobCNr::Mode);
                    if (!m.isEmpty())
                        modeTexte.insert(m);
                }
                if (progressstat)
                    progressstat->setValue(anzqso % 5000);
            };
            if (gruppieren && db.SaetzeLesbar()) {
                TQsoSaetze saetze;
                if (db.LeseSaetze(eKAll, QString(), saetze)) {
                    const auto rec = std::make_unique<TLogbuchQn>();
                    rec->leeren();
                    const auto feld = [&](int g) { return db.LbGetAus(*rec, g); };
                    for (int i = 0; i < saetze.anzahl(); ++i) {
                        saetze.satz(i, *rec);
                        nimm(feld);
                    }
                }
            } else {
                const auto feld = [&](int g) { return db.LbGet(g); };
                for (bool ok = db.Erste(eKAll, eDBLimitAll, QString()); ok; ok = db.Naechste(false, true))
                    nimm(feld);
            }
            for (const QString& b : std::as_const(bandTexte))
                SortiertEinfuegen(baender, BandAuffuellen(b));
            for (const QString& m : std::as_const(modeTexte))
                SortiertEinfuegen(modi, m);
        }
    }
    if (progressstat)
        progressstat->hide();
    fuelleListe(checklistband, baender, true);
    fuelleListe(checklistmode, modi, true);
    if (progressstat)
        progressstat->setValue(0);
}

QString TMV4ContainerFkt::StatistikBedingung(TdbProject& projekt, const QStringList& baender,
    const QStringList& modi, const QString& eqslr, int bestaetigung, StatArt art, bool dl,
    const QString& dvon, const QString& dbis, const QString& heute, SQLParams& params,
    std::vector<BedingungTeil>* einzelTeile)
{
    QStringList teile;
    // A column the logbook lacks is an empty field: a part it fails selects no QSO at all
    // (a log without a QSL column has no confirmed QSO), never every QSO.
    const auto teil = [&](int feld, enumMatchOperator op, const QString& werte) {
        const QString s = ToMatchQSO.ErstelleSQLOhneSpalteLeer(feld, op, werte, projekt, false, params);
        if (!s.isEmpty())
            teile << s;
        if (!s.isEmpty() && einzelTeile)
            einzelTeile->push_back({ feld, op, werte });
    };
    const QString m = angekreuzt(modi);
    const QString b = angekreuzt(baender);
    if (!m.isEmpty())
        teil(GlobCNr::Mode, eMatchGleich, m);
    if (!b.isEmpty())
        teil(GlobCNr::Band, eMatchGleich, b);
    // Without confirmation characters no QSO counts as confirmed (as the station kind counts
    // them): the confirmed pass selects none, the other every QSO.
    if (bestaetigung == 1 && eqslr.isEmpty()) {
        teile << QStringLiteral("(1 = 0)");
        if (einzelTeile)
            einzelTeile->push_back({});
    }
    if (bestaetigung == 1 && !eqslr.isEmpty())
        teil(GlobCNr::QSLr, eMatchEnthaelt, zeichenListe(eqslr));
    if (bestaetigung == 2 && art != StatArt::Station && !eqslr.isEmpty())
        teil(GlobCNr::QSLr, eMatchEnthaeltNicht, zeichenListe(eqslr));
    if (art == StatArt::Locator && dl && projekt.getLL_().DateiTyp() == enumDateiTyp::SQLite)
        teil(GlobCNr::DXCC, eMatchGleich, QStringLiteral("DL"));
    if (!dvon.isEmpty())
        teil(GlobCNr::Datum, eMatchGroesserGleich, dvon);
    if (!dvon.isEmpty() || !dbis.isEmpty())
        teil(GlobCNr::Datum, eMatchKleinerGleich, dbis.isEmpty() ? heute : dbis);
    return teile.join(QStringLiteral(" AND "));
}

bool TMV4ContainerFkt::ErfuelltTeile(
    const std::vector<BedingungTeil>& teile, const std::function<QString(int)>& feld)
{
    return std::all_of(teile.begin(), teile.end(), [&](const BedingungTeil& t) {
        return t.feld != 0
            && ToMatchQSO.ExecuteVergleich(
                ToStrings.AnsiUpperCase(ToStrings.trim(feld(t.feld))), t.werte, t.feld, t.op);
    });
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
    const QStringList baender = angekreuzteItems(checklistband);
    const QStringList modi = angekreuzteItems(checklistmode);
    const bool dl = karte_->czeichneDL();
    const QString heute = ToDates.TodayString(DatePictureYYYY);
    const auto bedingung = [&](int bestaetigung, SQLParams& params, std::vector<BedingungTeil>* teile) {
        return StatistikBedingung(
            *projekt, baender, modi, eqslr_text, bestaetigung, art, dl, dvon, dbis, heute, params, teile);
    };

    auswahlsqlparams_.clear();
    auswahlteile_.clear();
    auswahlsqlzusatz_ = bedingung(1, auswahlsqlparams_, &auswahlteile_);
    browsqlzusatz_ = auswahlsqlzusatz_;
    browsqlparams_ = auswahlsqlparams_;
    browteile_ = auswahlteile_;
    if (art != StatArt::Station)
        statistikDurchgang(karte_, *dbQSOBrow, standort, projekt, art, true, cstatbestaetigt_checked,
            eqslr_text, OnFortschritt);
    if (!cstatbestaetigt_checked || art == StatArt::Station) {
        auswahlsqlparams_.clear();
        auswahlteile_.clear();
        auswahlsqlzusatz_ = bedingung(2, auswahlsqlparams_, &auswahlteile_);
        browsqlparams_.clear();
        browteile_.clear();
        browsqlzusatz_ = bedingung(0, browsqlparams_, &browteile_);
        statistikDurchgang(karte_, *dbQSOBrow, standort, projekt, art, false, cstatbestaetigt_checked,
            eqslr_text, OnFortschritt);
    }
    dbQSOBrow->ResetGroupBy(false);
    karte_->zeichneQSOs = rstatStation_checked;
    karte_->zeichneDXCCs = rstatDXCC_checked;
    karte_->czeichneLocStat = rstatLoc_checked;
}

void TMV4ContainerFkt::statistikDurchgang(TKarteallInterface* karte_, TdbQSO& db, TQsoStandort& standort,
    TdbProject* projekt, StatArt art, bool bestaetigt, bool nurBestaetigte, const QString& eqslr,
    const PFortschrittKarteStat& OnFortschritt)
{
    const bool dl = karte_->czeichneDL();
    const auto melde = [&](enumKarteStatFortschritt modus, int pos, int max) {
        if (OnFortschritt)
            OnFortschritt(modus, pos, max, statistikabbruch);
    };
    const enumKarteStatFortschritt init = bestaetigt ? eKarteStatFInit1 : eKarteStatFInit2;
    const enumKarteStatFortschritt schritt = bestaetigt ? eKarteStatFProgress1 : eKarteStatFProgress2;
    const enumKarteStatFortschritt ende = bestaetigt ? eKarteStatFEnd1 : eKarteStatFEnd2;
    // The pass's marks go into the map's list together when it ends, whichever way it ends.
    struct Marken
    {
        QStringList& liste;
        bool bestaetigt;
        std::vector<std::pair<QString, QString>> marken;
        ~Marken() { MarkiereAlle(liste, marken, bestaetigt); }
    };
    Marken locMarken { karte_->tsLocAnzeige, bestaetigt, {} };
    Marken dxccMarken { karte_->tsdxcc, bestaetigt, {} };
    const auto markiereLoc = [&](QString loc) {
        if (!dl)
            loc = loc.left(4);
        locMarken.marken.emplace_back(std::move(loc), QString());
    };
    const auto markiereDXCC = [&](int adif, QString loc) {
        if (loc.isEmpty())
            loc = QStringLiteral("-");
        dxccMarken.marken.emplace_back(QString::number(adif), u';' + loc);
    };
    // Where a QSO stands (feld reads its fields), by the one rule for the map.
    const auto qsoLoc = [&](const auto& feld) { return standort.ort(feld).loc; };
    const auto aktFeld = [&](int g) { return db.LbGet(g); };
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

    // The legacy engine neither groups nor applies the SQL condition of a pass: there every QSO
    // is read, and the condition is decided on each one, part by part.
    const bool ohneSql = !db.getDB() || !db.getDB()->SqLiteTreiber;
    const auto gehoertZumDurchgang
        = [&](const auto& feld) { return !ohneSql || ErfuelltTeile(auswahlteile_, feld); };

    int max = 0;
    bool ok = false;
    // On SQLite the station kind reads only each QSO's number and record, all at once, and takes
    // its few fields from the record instead of walking the table row by row.
    if (art == StatArt::Station && db.SaetzeLesbar()) {
        TQsoSaetze saetze;
        binde(db, auswahlsqlparams_);
        if (db.LeseSaetze(eKAll, auswahlsqlzusatz_, saetze))
            max = saetze.anzahl();
        melde(init, 0, max);
        karte_->tsqso->reserve(karte_->tsqso->size() + max);
        const auto rec = std::make_unique<TLogbuchQn>();
        rec->leeren();
        // Where the record holds the fields in place, each one's chain is walked once for all of
        // them and the entry is written straight from the stored bytes.
        enum { Call, Loc, Qsl, Felder };
        const std::array<int, Felder> werte { GlobCNr::Call, GlobCNr::Locator, GlobCNr::QSLr };
        std::array<int, Felder> codes {};
        bool imPlatz = true;
        for (int f = 0; f < Felder; ++f) {
            codes[size_t(f)] = TQsoSaetze::sichtCode(db, werte[size_t(f)]);
            imPlatz = imPlatz && codes[size_t(f)] != 0;
        }
        if (!imPlatz) {
            const auto feld = [&](int g) { return db.LbGetAus(*rec, g); };
            for (int i = 0; i < max; ++i) {
                melde(schritt, i + 1, max);
                if (statistikabbruch)
                    break;
                saetze.satz(i, *rec);
                station(saetze.refNr(i), feld);
            }
            melde(ende, 0, max);
            return;
        }
        // Which stored bytes count as a confirmation character.
        std::array<bool, 256> bestaetigend {};
        for (int b = 0; b < 256; ++b)
            bestaetigend[size_t(b)] = eqslr.contains(QChar(zeichen(char(b))));
        std::array<QByteArrayView, Felder> t;
        for (int i = 0; i < max; ++i) {
            melde(schritt, i + 1, max);
            if (statistikabbruch)
                break;
            saetze.satz(i, *rec);
            TQsoSaetze::sichten(*rec, codes.data(), Felder, t.data());
            // The QSO's own locator places it, as the rule says, straight from the stored bytes;
            // the rule's further steps read the fields they need.
            const QByteArrayView loc = getrimmt(t[Loc]);
            QString entityLoc;
            if (loc.isEmpty()) {
                entityLoc = qsoLoc([&](int g) { return db.LbGetAus(*rec, g); });
                if (entityLoc.isEmpty())
                    continue;
            }
            const QByteArrayView qsl = getrimmt(t[Qsl]);
            const bool bestaetigtQSO = std::any_of(
                qsl.begin(), qsl.end(), [&](char c) { return bestaetigend[static_cast<unsigned char>(c)]; });
            if (!bestaetigtQSO && nurBestaetigte)
                continue;
            karte_->tsqso->push_back(TKarteQSO { saetze.refNr(i), alsText(getrimmt(t[Call])),
                loc.isEmpty() ? std::move(entityLoc) : alsText(loc), bestaetigtQSO });
        }
        melde(ende, 0, max);
        return;
    }
    if (art == StatArt::Station) {
        binde(db, auswahlsqlparams_);
        ok = db.Erste(eKAll, eDBLimitAll, auswahlsqlzusatz_);
        if (ok)
            max = int(db.RecordCount());
        melde(init, 0, max);
        int anz = 0;
        for (; ok; ok = db.Naechste(false, true)) {
            melde(schritt, ++anz, max);
            if (statistikabbruch)
                break;
            if (gehoertZumDurchgang(aktFeld))
                station(db.getWorkRefNr(), aktFeld);
        }
        melde(ende, 0, max);
        return;
    }

    // One QSO counted by itself: its own locator or entity, else the one its call resolves to.
    const auto zaehleQSO = [&](const auto& feld) {
        if (!gehoertZumDurchgang(feld))
            return;
        if (art == StatArt::Locator) {
            if (const QString loc = qsoLoc(feld); !loc.isEmpty())
                markiereLoc(loc);
            return;
        }
        // The entity's circle stands at its main locator, whichever of its calls was worked.
        const TQsoStandort::Entitaet e = standort.entitaet(feld);
        if (e.adif != 0)
            markiereDXCC(e.adif, standort.ausDXCC(e.dxcc).loc);
    };
    // The QSOs of the pass (narrowed by zusatz) one by one: for a logbook without a column to
    // group the field by, and for the QSOs whose field is empty.
    const auto einzeln = [&](const QString& zusatz) {
        const QString bedingung = AddAuswahlSQLZusatz(auswahlsqlzusatz_, zusatz);
        int n = 0;
        binde(db, auswahlsqlparams_);
        if (db.SaetzeLesbar()) {
            TQsoSaetze saetze;
            if (db.LeseSaetze(eKAll, bedingung, saetze))
                n = saetze.anzahl();
            melde(init, 0, n);
            const auto rec = std::make_unique<TLogbuchQn>();
            rec->leeren();
            const auto feld = [&](int g) { return db.LbGetAus(*rec, g); };
            for (int i = 0; i < n; ++i) {
                melde(schritt, i + 1, n);
                if (statistikabbruch)
                    break;
                saetze.satz(i, *rec);
                zaehleQSO(feld);
            }
        } else {
            bool weiter = db.Erste(eKAll, eDBLimitAll, bedingung);
            n = weiter ? int(db.RecordCount()) : 0;
            melde(init, 0, n);
            for (int i = 0; weiter; weiter = db.Naechste(false, true)) {
                melde(schritt, ++i, n);
                if (statistikabbruch)
                    break;
                zaehleQSO(aktFeld);
            }
        }
        melde(ende, 0, n);
    };

    const QString spalte = projekt->SqlSpalte(art == StatArt::Locator ? GlobCNr::Locator : GlobCNr::DXCC);
    if (spalte.isEmpty() || ohneSql) {
        einzeln(QString());
        return;
    }
    const int schluesselFeld = art == StatArt::Locator ? GlobCNr::Locator : GlobCNr::DXCC;
    // One group (feld reads the fields of one of its QSOs) counted by its own locator or entity;
    // false for the group of the QSOs without one.
    const auto zaehleGruppe = [&](const auto& feld) {
        if (feld(schluesselFeld).trimmed().isEmpty())
            return false;
        if (art == StatArt::DXCC) {
            if (const TQsoStandort::Entitaet e = standort.ausDXCC(feld(GlobCNr::DXCC)); e.adif != 0)
                markiereDXCC(e.adif, e.loc);
        } else if (const QString loc = qsoLoc(feld); !loc.isEmpty()) {
            markiereLoc(loc);
        }
        return true;
    };
    bool ohneEigenen = false;
    binde(db, auswahlsqlparams_);
    if (db.SaetzeLesbar()) {
        // Each group needs only its key field, the same in all its QSOs up to letter case: the
        // number and record of its last QSO are read, not every column of a row, and not through
        // the table's walk.
        TQsoSaetze gruppen;
        if (db.LeseSaetze(eKAll, auswahlsqlzusatz_, gruppen, spalte))
            max = gruppen.anzahl();
        const auto rec = std::make_unique<TLogbuchQn>();
        rec->leeren();
        const auto feld = [&](int g) { return db.LbGetAus(*rec, g); };
        // One group whose key is empty: no QSO has a locator (or entity) of its own, so each one
        // is placed by itself. A single real locator or entity is counted as it stands.
        if (max == 1) {
            gruppen.satz(0, *rec);
            if (feld(schluesselFeld).trimmed().isEmpty()) {
                einzeln(QString());
                return;
            }
        }
        melde(init, 0, max);
        for (int i = 0; i < max; ++i) {
            melde(schritt, i + 1, max);
            if (statistikabbruch)
                break;
            gruppen.satz(i, *rec);
            if (!zaehleGruppe(feld))
                ohneEigenen = true;
        }
    } else {
        ok = db.DoGroupBy(db.Schluessel2key(eKAll), auswahlsqlzusatz_, spalte);
        if (ok)
            max = int(db.RecordCount());
        if (ok && max == 1 && db.LbGet(schluesselFeld).trimmed().isEmpty()) {
            db.ResetGroupBy(false);
            einzeln(QString());
            return;
        }
        melde(init, 0, max);
        int anz = 0;
        for (; ok; ok = db.Naechste(false, true)) {
            melde(schritt, ++anz, max);
            if (statistikabbruch)
                break;
            if (!zaehleGruppe(aktFeld))
                ohneEigenen = true;
        }
    }
    melde(ende, 0, max);
    // The QSOs of the empty group count each by its second locator field, its entity or its call.
    if (ohneEigenen && !statistikabbruch) {
        db.ResetGroupBy(false);
        einzeln(QStringLiteral("IFNULL(TRIM(") + spalte + QStringLiteral("),'')=''"));
    }
}
