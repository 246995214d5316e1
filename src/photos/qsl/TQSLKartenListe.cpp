// The card side's listing: from the listing cache or by walking the library, with the search.
#include "photos/qsl/TQSLKarten.h"

#include "base/BaseHooks.h"
#include "base/TFileBaseSS.h"
#include "base/ToSetups.h"
#include "db/TSqLiteDriver.h"
#include "db/TdbTreiber.h"
#include "photos/TFotoFkt.h"
#include "photos/TdbFoto.h"
#include "photos/qsl/TQSLBildModell.h"
#include "photos/qsl/TQSLListeModell.h"
#include "photos/qsl/TQSLThumbLader.h"
#include "platform/DateiPruefung.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QListView>
#include <QScopeGuard>
#include <QStringConverter>
#include <QTableView>
#include <QTextStream>

namespace {

QStringList leseZeilen(const QString& datei)
{
    QStringList r;
    QFile f(datei);
    if (!DateiPruefung::Oeffne(f, QIODevice::ReadOnly | QIODevice::Text))
        return r;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Latin1);
    while (!in.atEnd())
        r << in.readLine();
    return r;
}

bool schreibeZeilen(const QString& datei, const QStringList& zeilen)
{
    QFile f(datei);
    if (!DateiPruefung::Oeffne(f, QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Latin1);
    for (const QString& z : zeilen)
        out << z << "\r\n";
    return true;
}

// Listings made before back sides were marked wrote a card's back side into the cache as a
// card of its own. A back side is stored right after its front, under the front's title: only
// a line whose number follows a line of the same title is looked up, and the stored scan
// decides. True when a line went.
bool entferneRueckseiten(QStringList& zeilen, enumFoto typ)
{
    QHash<int32_t, QString> titelVon;
    for (const QString& z : zeilen) {
        int32_t nr = 0;
        if (QSLRegeln::CacheZeileNr(z, nr))
            titelVon.insert(nr, QSLRegeln::CacheZeileTeile(z).titel.toString());
    }
    std::unique_ptr<TdbFoto> store;
    QStringList bleiben;
    for (const QString& z : zeilen) {
        int32_t nr = 0;
        if (QSLRegeln::CacheZeileNr(z, nr) && nr > 1) {
            const auto vorn = titelVon.constFind(nr - 1);
            if (vorn != titelVon.cend() && *vorn == QSLRegeln::CacheZeileTeile(z).titel) {
                if (!store)
                    store = std::make_unique<TdbFoto>(typ);
                if (store->FindeMitNr(nr, -1) && store->getBildNr() == nr && store->IstRueckseite())
                    continue;
            }
        }
        bleiben << z;
    }
    if (bleiben.size() == zeilen.size())
        return false;
    zeilen = std::move(bleiben);
    return true;
}

struct Fortschritt
{
    std::unique_ptr<IProgressWindow> w;
    Fortschritt(int gesamt, const QString& zeile)
    {
        if (gesamt <= 50)
            return;
        ProgressRequest a;
        a.zeile = zeile;
        a.progressMax = gesamt;
        w = BaseHooks::createProgress(a);
        if (w)
            w->Execute();
    }
    void update(int pos, const QString& zeile)
    {
        bool abbruch = false;
        if (w)
            w->UpdateAnzeige(zeile, pos, abbruch, 0);
    }
};

} // namespace

std::optional<QStringList>* TQSLKarten::cacheVon(enumFoto typ)
{
    if (typ == eQSLFotoWj)
        return &tsallewj;
    if (typ == eQSLFotoDk)
        return &tsalledk;
    return nullptr;
}

QString TQSLKarten::cacheDatei(enumFoto typ) const
{
    return ToSetups.getDirs()->DirTemp()
        + (typ == eQSLFotoDk ? QStringLiteral("eQSLFotodk.dat") : QStringLiteral("eQSLFotowj.dat"));
}

void TQSLKarten::schreibeCache(enumFoto typ)
{
    std::optional<QStringList>* c = cacheVon(typ);
    if (c && *c)
        schreibeZeilen(cacheDatei(typ), **c);
}

void TQSLKarten::initQSL()
{
    // A listing read anew has no card chosen: the commands that act on one sleep.
    const auto schalter = qScopeGuard([this] { kartenSchalterFolgen(); });
    const QSLRegeln::Bibliothek bib = getBibliothek();
    const int bibIndex = eOrdner->currentIndex();
    const QString suche = esucheqsl->text();
    std::optional<QStringList>* cache = cacheVon(bib.typ);
    bool cacheAktiv = false;
    if (cache) {
        if (*cache) {
            cacheAktiv = !(*cache)->isEmpty();
        } else if (suche.isEmpty()) {
            QStringList z;
            for (const QString& zeile : leseZeilen(cacheDatei(bib.typ))) {
                // A damaged line is no card: it is left out, the rest of the cache serves.
                int32_t nr = 0;
                if (QSLRegeln::CacheZeileNr(zeile, nr))
                    z << zeile;
            }
            if (entferneRueckseiten(z, bib.typ))
                schreibeZeilen(cacheDatei(bib.typ), z);
            cacheAktiv = !z.isEmpty();
            *cache = std::move(z);
        }
    }
    gelesenAusTabelle = 0;

    if (eAnsichtQSL->currentIndex() != 0) {
        const bool details = eAnsichtQSL->currentIndex() == 2;
        listeqsl->setShowGrid(details);
        for (int c = 1; c <= 3; ++c)
            listeqsl->setColumnHidden(c, !details);
        if (!ListeItemDataQSL) {
            ListeItemDataQSL.emplace();
            ListeItemdataQSLchanged = true;
        }
        if (!ListeItemdataQSLchanged && suche == altListeesucheqsltext
            && bibIndex == altListeeOrdneritemindex) {
            m_listeModell->setzeZeilen(*ListeItemDataQSL, bib.typ, bib.ordner, details);
            erststart = false;
            return;
        }
        ListeQSLNr.clear();
        ListeItemDataQSL->clear();
        altListeesucheqsltext = suche;
        altListeeOrdneritemindex = bibIndex;
        ListeItemdataQSLchanged = false;

        auto store = neuerStore(bib);
        if (bib.typ == eQSLFotoWj || bib.typ == eQSLFotoDk)
            FotoFkt().WandleFotosFuerSQL(
                *store, QStringLiteral("Aktualisiere Vorschaubilder"), false, false, false);
        QStringList& nummern = *ListeItemDataQSL;
        if (cacheAktiv) {
            const QStringList& zeilen = **cache;
            const QString klein = suche.toLower();
            Fortschritt f(int(zeilen.size()), QStringLiteral("Aufbau Vorschau (Liste)"));
            int schritt = 0;
            for (const QString& z : zeilen) {
                if (++schritt % 10 == 0)
                    f.update(schritt, QStringLiteral("Aufbau Vorschau (Liste)"));
                if (!klein.isEmpty() && !z.toLower().contains(klein))
                    continue;
                int32_t nr = 0;
                if (!QSLRegeln::CacheZeileNr(z, nr))
                    continue;
                nummern << QString::number(nr);
            }
        } else {
            TdbTreiber* t = store->getDB();
            TSqLiteDriver* d = t ? t->SqLiteTreiber : nullptr;
            const bool anhaengen = cache && *cache && (*cache)->isEmpty();
            const QString gross = suche.toUpper();
            auto passt = [&] {
                if (!store->getIstEins())
                    return false;
                return gross.isEmpty() || store->getTitel(false).toUpper().contains(gross)
                    || store->getBemerkungAutor(false).toUpper().contains(gross);
            };
            auto nimm = [&] {
                ++gelesenAusTabelle;
                if (!passt())
                    return;
                nummern << QString::number(store->getBildNr());
                if (anhaengen)
                    QSLRegeln::CacheZeileAnfuegen(**cache, store->Werte2CSVString());
            };
            if (d) {
                const qint64 gesamt = d->zaehle(QString(), QStringLiteral("hrowID"));
                Fortschritt f(int(gesamt), QStringLiteral("Lade Datei..."));
                d->StartCache(false);
                d->FetchBlobs(false);
                bool ok;
                if (!suche.isEmpty()) {
                    // The search text is a bound value, never part of the statement.
                    d->setZusatzParams({ { QStringLiteral(":suche"), suche } });
                    ok = d->Erste(3, false, false,
                        QStringLiteral("(instr(Titel,:suche)>0) OR (instr(Bemerkung,:suche)>0)"));
                } else {
                    ok = d->Erste(3, false, false);
                }
                int schritt = 0;
                for (; ok; ok = d->Naechste(3)) {
                    if (++schritt % 10 == 0)
                        f.update(schritt, QStringLiteral("Aufbau Vorschau (Liste)"));
                    // Legacy rows store a picture in parts: only part 0 is the card.
                    if (store->Nr() != 0)
                        continue;
                    nimm();
                }
                d->FetchBlobs(true);
                d->EndCache();
            } else {
                const int gesamt = int(TdbFoto::VerzeichnisQSLListe().size());
                Fortschritt f(gesamt, QStringLiteral("Lade Datei..."));
                int schritt = 0;
                for (bool ok = store->Erste(3, QString(), false); ok;
                     ok = store->Naechste(false, true, false)) {
                    if (++schritt % 10 == 0)
                        f.update(schritt, QStringLiteral("Aufbau Vorschau (Liste)"));
                    nimm();
                }
            }
            if (anhaengen)
                schreibeCache(bib.typ);
        }
        ListeQSLNr = nummern;
        m_listeModell->setzeZeilen(nummern, bib.typ, bib.ordner, details);
        schalterQSLdk5->setTitle(QStringLiteral("QSL-Karten (") + QString::number(nummern.size()) + u')');
        erststart = false;
        return;
    }

    // Picture view.
    if (m_bildModell->rowCount() == 0)
        ListViewItemdataQSLchanged = true;
    if (!ListViewItemdataQSLchanged && suche == altListViewesucheqsltext
        && bibIndex == altListVieweOrdneritemindex) {
        erststart = false;
        return;
    }
    altListViewesucheqsltext = suche;
    altListVieweOrdneritemindex = bibIndex;
    ListViewItemdataQSLchanged = false;
    ListViewQSLNr.clear();
    if (cacheAktiv) {
        // Only the lines of the matching cards are noted; a row's fields are read from its line
        // when the view shows it.
        const QStringList& zeilen = **cache;
        std::vector<int> auswahl;
        if (!suche.isEmpty()) {
            const QString klein = suche.toLower();
            for (int i = 0; i < zeilen.size(); ++i) {
                const QString& z = zeilen.at(i);
                int32_t nr = 0;
                if (z.toLower().contains(klein) && QSLRegeln::CacheZeileNr(z, nr))
                    auswahl.push_back(i);
            }
        }
        setzeQuellen(m_bildModell);
        m_bildModell->setzeCacheZeilen(zeilen, std::move(auswahl), suche.isEmpty(), bib.typ);
        schalterQSLdk5->setTitle(
            QStringLiteral("QSL-Karten (") + QString::number(m_bildModell->rowCount()) + u')');
        erststart = false;
        return;
    }
    auto store = neuerStore(bib);
    TarrLVItemData daten;
    QStringList captions;
    const bool anhaengen = cache && *cache && (*cache)->isEmpty();
    const QStringList woerter = suche.toUpper().split(u' ', Qt::SkipEmptyParts);
    TdbTreiber* t = store->getDB();
    TSqLiteDriver* d = t ? t->SqLiteTreiber : nullptr;
    auto nimm = [&] {
        ++gelesenAusTabelle;
        if (!store->getIstEins())
            return;
        if (!woerter.isEmpty()) {
            const QString ti = store->getTitel(false).toUpper(),
                          be = store->getBemerkungAutor(false).toUpper();
            bool treffer = false;
            for (const QString& w : woerter)
                treffer = treffer || ti.contains(w) || be.contains(w);
            if (!treffer)
                return;
        }
        TLVItemData item;
        item.BemerkungAutor = store->getBemerkungAutor(false);
        item.BildNr = store->getBildNr();
        item.dbtyp = bib.typ;
        daten.push_back(item);
        captions << store->getTitel(false);
        if (anhaengen)
            QSLRegeln::CacheZeileAnfuegen(**cache, store->Werte2CSVString());
    };
    if (d) {
        d->StartCache(false);
        d->FetchBlobs(false);
        bool ok;
        if (!suche.isEmpty()) {
            d->setZusatzParams({ { QStringLiteral(":suche"), suche } });
            ok = d->Erste(
                3, false, false, QStringLiteral("(instr(Titel,:suche)>0) OR (instr(Bemerkung,:suche)>0)"));
        } else {
            ok = d->Erste(3, false, false);
        }
        for (; ok; ok = d->Naechste(3))
            if (store->Nr() == 0)
                nimm();
        d->FetchBlobs(true);
        d->EndCache();
    } else {
        for (bool ok = store->Erste(3, QString(), false); ok; ok = store->Naechste(false, true, false))
            nimm();
    }
    setzeQuellen(m_bildModell);
    m_bildModell->setzeItems(std::move(daten), captions);
    schalterQSLdk5->setTitle(
        QStringLiteral("QSL-Karten (") + QString::number(m_bildModell->rowCount()) + u')');
    erststart = false;
}

void TQSLKarten::lVorschaubilderClick()
{
    if (!BaseHooks::messages().pzJaNeinFrage(QStringLiteral("Thumbnails"),
            QStringLiteral("Thumbnails aktualisieren?"),
            QStringLiteral("Diese Funktion kann je nach Anzahl der Bilder einige Minuten dauern."), false))
        return;
    {
        TdbFoto s(eQSLFotoWj);
        FotoFkt().WandleFotosFuerSQL(
            s, QStringLiteral("Aktualisiere Vorschaubilder Morvath"), true, false, false);
    }
    {
        TdbFoto s(eQSLFotoDk);
        FotoFkt().WandleFotosFuerSQL(
            s, QStringLiteral("Aktualisiere Vorschaubilder DRASKEL"), true, false, false);
    }
    m_lader->leereCache();
    ListViewQSL->viewport()->update();
}

void TQSLKarten::lcacheneuaufbauClick()
{
    const QSLRegeln::Bibliothek bib = getBibliothek();
    std::optional<QStringList>* c = cacheVon(bib.typ);
    if (!c)
        return;
    QFile::remove(cacheDatei(bib.typ));
    // The list in memory is dropped with its file, so the next listing reads the table and
    // writes a fresh cache instead of the stale lines.
    *c = QStringList();
    ListeItemdataQSLchanged = true;
    ListViewItemdataQSLchanged = true;
    initQSL();
}
