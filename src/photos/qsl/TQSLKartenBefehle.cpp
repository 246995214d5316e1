// The card commands: add from scans, change, delete, view.
#include "photos/qsl/TQSLKarten.h"

#include "base/BaseHooks.h"
#include "base/ToSetups.h"
#include "photos/TFotoFkt.h"
#include "photos/TdbFoto.h"
#include "photos/qsl/TQSLBildModell.h"
#include "photos/qsl/TQSLListeModell.h"
#include "photos/qsl/TQSLThumbLader.h"
#include "photos/qsl/TScanEinlesenCtrl.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QListView>
#include <QTableView>

// Works on the card chosen in the view shown: a command positions a store on it through
// FindeMarkierteQSL, takes its number and then finds, changes or deletes by that number. Adding
// starts from the scan dialog instead and makes a new store for each front. Add, change and delete
// keep three things in step: the table, the listing cache if one is loaded, and the flags that
// mark the card listings as stale. They then ask through frageAktualisierung whether to list anew.
// Deleting also takes the card out of the views at once and out of the group table.
bool TQSLKarten::FindeMarkierteQSL(TdbFoto& store)
{
    if (eAnsichtQSL->currentIndex() != 0) {
        // The list view explains a missing choice to the user, while the picture view below just
        // returns false. Callers therefore show no message of their own.
        const QModelIndex i = listeqsl->currentIndex();
        if (!i.isValid()) {
            BaseHooks::messages().pzHinweis(QStringLiteral("Slideshow"),
                QStringLiteral("Keine Liste ausgewählt"),
                QStringLiteral("Klicken Sie auf einen Eintrag oder Foto in der QSL-Liste."), false);
            return false;
        }
        // The number comes from the row itself, not from the caption a title could disturb.
        return store.FindeMitNr(m_listeModell->nummer(i.row()), -1);
    }
    const QModelIndex i = ListViewQSL->currentIndex();
    // The row is checked against the model as well, since nummer() is asked for it directly
    // afterwards.
    if (!i.isValid() || i.row() >= m_bildModell->rowCount())
        return false;
    return store.FindeMitNr(m_bildModell->nummer(i.row()), -1);
}

// The answer is kept in immeraktualisieren and the flag is set after the first call, so later
// changes follow that answer without a new question.
void TQSLKarten::frageAktualisierung()
{
    if (!FrageAktualisierung)
        immeraktualisieren = BaseHooks::messages().pzJaNeinFrage(QStringLiteral("QSL-Verwaltung"),
            QStringLiteral("Liste aktualisieren"),
            QStringLiteral(
                "Soll die Liste nach jeder Änderung aktualisiert werden ?\r\n(Bei sehr vielen Einträgen "
                "nicht zu empfehlen.)"),
            true);
    FrageAktualisierung = true;
}

void TQSLKarten::btnQSLneudk5Click()
{
    QStringList laender;
    for (int i = 0; i < eDXCCtemp->count(); ++i)
        laender << eDXCCtemp->itemText(i);
    TScanEinlesenCtrl c(this, eScanEinlesenQSLverwNeu, laender, nullptr, QString());
    if (!c.Execute())
        return;
    // One number for the whole import: it is taken once from the dialog's country text and given
    // to each front and back.
    const int adif = QSLRegeln::ZahlInKlammern(c.DXCC);
    const int n = int(c.FileList1.size());
    for (int i = 1; i <= n; ++i) {
        const QString vorn = c.FileList1.at(i - 1);
        // Fronts and backs are paired by position, and the second list may be shorter. With three
        // fronts and two backs, i = 3 gives an empty name and the third card is stored without a
        // back.
        const QString hinten = i <= c.Filelist2.size() ? c.Filelist2.at(i - 1) : QString();
        // A front that no longer exists drops the whole pair, so its back is not read either.
        if (!QFileInfo::exists(vorn))
            continue;
        const bool mitHinten = !hinten.isEmpty() && QFileInfo::exists(hinten);
        TdbFoto s(eQSLFotoWj);
        // Runs before each Add because fuerAddVerzeichnis depends on the file itself. The title is
        // built from the front's name for both sides, so front and back carry the same one.
        auto felder = [&](const QString& datei) {
            s.fuerAddZwei = mitHinten;
            s.fuerAddTitel = QSLRegeln::ImportTitel(c.Titel, vorn, i, n);
            s.fuerAddBemerkungAutor = c.Bemerkung;
            s.fuerAddADIF = adif;
            s.fuerAddLoc = c.Loc;
            // A pasted picture lives in a temporary file: it is stored whole.
            s.fuerAddVerzeichnis = c.IstVerzeichnis && !c.IstEingefuegt(datei);
        };
        felder(vorn);
        if (!s.Add(vorn, 0, false, false)) {
            BaseHooks::messages().pzFehler(QStringLiteral("Die Datei \u201E") + vorn
                + QStringLiteral("\u201C konnte nicht als QSL-Karte eingelesen werden."));
            continue;
        }
        // Without a loaded cache there is nothing to append to. The row must be taken here, while
        // the store still stands on the front and before the back is added.
        if (tsallewj) {
            QSLRegeln::CacheZeileAnfuegen(*tsallewj, s.Werte2CSVString());
            schreibeCache(eQSLFotoWj);
        }
        if (mitHinten) {
            // Read between the two Adds, when the highest number is that of the front just stored.
            // The back is linked to it through fuerAddVorderseiteNr, which is cleared again after
            // the Add.
            const int32_t karte = s.getMaxBildNr();
            s.fuerAddVorderseiteNr = karte;
            felder(hinten);
            const bool hintenDa = s.Add(hinten, 0, false, false);
            s.fuerAddVorderseiteNr = 0;
            if (!hintenDa) {
                // The front must not keep naming a number the next card will get.
                if (s.FindeMitNr(karte, -1) && s.getBildNr() == karte) {
                    s.setRueckseiteNr(0);
                    s.Change();
                }
                BaseHooks::messages().pzFehler(QStringLiteral("Die Rückseite \u201E") + hinten
                    + QStringLiteral("\u201C konnte nicht eingelesen werden; die Karte ist ohne Rückseite "
                                     "gespeichert."));
            }
        }
    }
    // The pasted temporary files may go only after the loop, because the Adds above read from
    // them.
    for (const QString& d : c.Eingefuegt)
        QFile::remove(d);
    frageAktualisierung();
    ListeItemdataQSLchanged = true;
    ListViewItemdataQSLchanged = true;
    if (immeraktualisieren)
        initQSL();
}

void TQSLKarten::btnQSLaenderndk5Click()
{
    const QSLRegeln::Bibliothek bib = getBibliothek();
    // Only cards of the two table libraries can be changed; for a picture folder the command ends
    // without a message.
    if (bib.typ != eQSLFotoWj && bib.typ != eQSLFotoDk)
        return;
    TdbFoto s(bib.typ);
    if (!FindeMarkierteQSL(s))
        return;
    const int32_t nr = s.getBildNr();
    QStringList laender;
    for (int i = 0; i < eDXCCtemp->count(); ++i)
        laender << eDXCCtemp->itemText(i);
    TScanEinlesenCtrl c(this, eScanEinlesenQSLVerwAendern, laender, &s, QString());
    if (c.Execute()) {
        // Only what the user changed is stored: an empty field keeps the card's own value.
        const TScanEinlesenCtrl::Felder neu = c.Geaendert();
        const int adif = QSLRegeln::ZahlInKlammern(neu.DXCC);
        // A second store does the writing, so the one handed to the dialog keeps its position on
        // the chosen card.
        TdbFoto u(bib.typ);
        auto aendere = [&](int32_t karte) {
            // Changes each successive record that carries this number, and stops at the first one
            // with another number or at the end.
            for (bool ok = u.FindeMitNr(karte, -1); ok && u.getBildNr() == karte;
                 ok = u.Naechste(false, false, false)) {
                u.fuerAddADIF = adif;
                u.fuerAddTitel = neu.Titel;
                u.fuerAddBemerkungAutor = neu.Bemerkung;
                u.fuerAddLoc = neu.Loc;
                u.Change();
            }
        };
        aendere(nr);
        // cacheVon may return null and the cache itself may be unloaded, so both are tested before
        // use. The card is looked up again because aendere has moved the store past it.
        if (std::optional<QStringList>* cache = cacheVon(bib.typ);
            cache && *cache && u.FindeMitNr(nr, -1) && u.getBildNr() == nr) {
            QSLRegeln::CacheZeileErsetzen(**cache, u.Werte2CSVString());
            schreibeCache(bib.typ);
        }
        // The front is found once more, since the step above is skipped when there is no cache. A
        // back side gets the same new values, but no cache row is written for it.
        if (u.FindeMitNr(nr, -1) && u.HatRueckseite() && u.FindeRueckseite())
            aendere(u.getBildNr());
        ListeItemdataQSLchanged = ListViewItemdataQSLchanged = true;
        ListeItemdataGruppechanged = ListViewItemdataGruppechanged = true;
        m_lader->leereCache();
        frageAktualisierung();
        if (immeraktualisieren)
            initQSL();
    }
    fokus(listeqsl);
}

void TQSLKarten::btnQSLLoeschendk5Click()
{
    const QSLRegeln::Bibliothek bib = getBibliothek();
    if (bib.typ == eVerzeichnisQSL) {
        const QModelIndex i = ListViewQSL->currentIndex();
        // A folder picture can be deleted only from the picture view; in the list views the
        // command does nothing.
        if (eAnsichtQSL->currentIndex() != 0 || !i.isValid() || i.row() >= m_bildModell->rowCount())
            return;
        const QString datei = m_bildModell->item(i.row()).BemerkungAutor;
        // Only a file inside the library's own folder goes, and only to the trash.
        const QString ordner = QFileInfo(bib.ordner).canonicalFilePath();
        const QFileInfo fi(datei);
        const QString kanonisch = fi.canonicalFilePath();
        if (ordner.isEmpty() || kanonisch.isEmpty() || !fi.isFile() || !kanonisch.startsWith(ordner + u'/')) {
            BaseHooks::messages().pzFehler(
                QStringLiteral("Die Datei liegt nicht im Ordner der Bibliothek:\r") + datei);
            return;
        }
        if (!QFile::moveToTrash(kanonisch)) {
            BaseHooks::messages().pzFehler(
                QStringLiteral("Die Datei konnte nicht in den Papierkorb verschoben werden:\r") + datei);
            return;
        }
        ListeItemdataQSLchanged = ListViewItemdataQSLchanged = true;
        TdbFoto::LadeVerzeichnisQSL(QString());
        {
            // Made only for what its constructor does with the folder; the block ends its life
            // before the listing is read.
            TdbFoto neu(eVerzeichnisQSL, bib.ordner);
        }
        // A folder is listed anew at once, without asking, unlike the table libraries below.
        initQSL();
        return;
    }
    TdbFoto s(bib.typ);
    if (!FindeMarkierteQSL(s))
        return;
    const int32_t nr = s.getBildNr();
    // A card read whole has its only copy of the picture in the store, and its back side goes
    // with it: nothing is deleted without a "Ja".
    const bool mitRueckseite = s.HatRueckseite();
    const QString titel = s.getTitel(false).trimmed();
    if (!BaseHooks::messages().pzJaNeinFrage(QStringLiteral("QSL-Karte löschen"), titel,
            mitRueckseite ? QStringLiteral("Soll diese QSL-Karte mit ihrer Rückseite gelöscht werden?")
                          : QStringLiteral("Soll diese QSL-Karte gelöscht werden?"),
            false))
        return;
    // The store is positioned again after the question and the number compared, so a card that is
    // no longer found ends the command before anything is deleted.
    if (!s.FindeMitNr(nr, -1) || s.getBildNr() != nr)
        return;
    // The back goes first, because it is found from the front's record. FindeRueckseite moves the
    // store, so getBildNr() now gives the back's number, while nr still names the front.
    if (mitRueckseite && s.FindeRueckseite())
        s.Loesche(s.getBildNr(), 0);
    s.Loesche(nr, 0);
    if (std::optional<QStringList>* c = cacheVon(bib.typ); c && *c) {
        // Rows whose number cannot be read are passed over; the first row with this number is
        // removed and the search ends.
        for (qsizetype k = 0; k < (*c)->size(); ++k) {
            int32_t z = 0;
            if (QSLRegeln::CacheZeileNr((*c)->at(k), z) && z == nr) {
                (*c)->removeAt(k);
                break;
            }
        }
        schreibeCache(bib.typ);
    }
    ListeItemdataQSLchanged = ListViewItemdataQSLchanged = true;
    ListeItemdataGruppechanged = ListViewItemdataGruppechanged = true;
    entferneKarte(nr);
    frageAktualisierung();
    if (immeraktualisieren)
        initQSL();
    // Group entries tell the two table libraries apart by this mark, so it is set before the
    // delete by number.
    dbfGruppe->fuerAddVonDK = bib.typ == eQSLFotoDk;
    dbfGruppe->Loesche(nr, 0);
    // A group lists few cards: it is read anew whatever the answer, so the card leaves it too.
    initGruppeInhalt();
}

// Both views lose their selection before the models lose the row. Otherwise Qt would move the
// current index to a neighbouring row, and the next command would act on a card nobody chose.
void TQSLKarten::entferneKarte(int32_t nr)
{
    for (QAbstractItemView* v : std::initializer_list<QAbstractItemView*> { listeqsl, ListViewQSL }) {
        v->clearSelection();
        v->setCurrentIndex(QModelIndex());
    }
    m_listeModell->entferne(nr);
    m_bildModell->entferne(nr);
    const QString n = QString::number(nr);
    ListeQSLNr.removeAll(n);
    ListViewQSLNr.removeAll(n);
    if (ListeItemDataQSL)
        ListeItemDataQSL->removeAll(n);
    // The title counts the rows of the view shown, as the two models can hold different numbers of
    // cards.
    const int zeilen
        = eAnsichtQSL->currentIndex() == 0 ? m_bildModell->rowCount() : m_listeModell->rowCount();
    schalterQSLdk5->setTitle(QStringLiteral("QSL-Karten (") + QString::number(zeilen) + u')');
    kartenSchalterFolgen();
}

void TQSLKarten::btnQSLAnsichtdk5Click()
{
    const auto s = neuerStore(getBibliothek());
    if (!FindeMarkierteQSL(*s))
        return;
    SchalterQSLAktiv();
    // The picture view's number list is made here from the model, whereas the list views use
    // ListeQSLNr as it stands.
    if (eAnsichtQSL->currentIndex() == 0)
        ListViewQSLNr = m_bildModell->nummern();
    // A local copy is passed on, so changes to the member lists do not reach it. It lasts, like
    // the store, until ShowDBFoto returns.
    const QStringList liste = eAnsichtQSL->currentIndex() == 0 ? ListViewQSLNr : ListeQSLNr;
    FotoFkt().ShowDBFoto(*s, 1, &liste, QStringLiteral("Bibo"));
    fokus(listeqsl);
}

// Takes the card straight from the picture view instead of through FindeMarkierteQSL, so a click
// beside the pictures with nothing current ends quietly.
void TQSLKarten::ListViewQSLDblClick()
{
    const QModelIndex i = ListViewQSL->currentIndex();
    if (!i.isValid())
        return;
    const int32_t nr = m_bildModell->nummer(i.row());
    const auto s = neuerStore(getBibliothek());
    if (!s->FindeMitNr(nr, -1))
        return;
    // The viewer's number list is made when it opens, not with every listing.
    ListViewQSLNr = m_bildModell->nummern();
    const QStringList liste = ListViewQSLNr;
    FotoFkt().ShowDBFoto(*s, 1, &liste, QStringLiteral("Bibo"));
}
