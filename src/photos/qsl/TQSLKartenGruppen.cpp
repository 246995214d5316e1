// The presentation groups: the group list, the members, and the group commands.
#include "photos/qsl/TQSLKarten.h"

#include "base/BaseHooks.h"
#include "base/ToStrings.h"
#include "photos/TFotoFkt.h"
#include "photos/TdbFoto.h"
#include "photos/qsl/TQSLBildModell.h"
#include "photos/qsl/TQSLListeModell.h"
#include "photos/qsl/TQSLVerwaltungFkt.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzSplitter.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>

namespace {

// Group names are at most 30 characters; the store compares them as stored.
QString name30(const QString& n)
{
    // Trimming comes first so that leading blanks do not use up the 30 places: two blanks and 30
    // letters keep all 30 letters.
    return n.trimmed().left(30);
}

} // namespace

// Fills the group box from the group table and selects the first entry. A caller that wants
// another group shown has to select it afterwards, as btnGruppeOKClick does.
void TQSLKarten::initGruppen()
{
    eGruppe->clear();
    QString alt;
    for (bool ok = dbfGruppe->Erste(1, QString(), true); ok; ok = dbfGruppe->Naechste(true, false, false)) {
        const QString n = dbfGruppe->Name().trimmed();
        // Only the previous name is compared, so this relies on entries of one group following
        // each other: A, A, B gives A and B.
        if (n != alt && !n.isEmpty())
            eGruppe->addItem(n);
        alt = n;
    }
    // An empty table still offers one name, so that a first card can be put into a group.
    if (eGruppe->count() == 0)
        eGruppe->addItem(QStringLiteral("Standard"));
    eGruppe->setCurrentIndex(0);
    // The loop has run past the last entry; this puts the shared store back on the first.
    dbfGruppe->Erste(1, QString(), true);
}

// Lists the members of the selected group with a store of its own, so dbfGruppe keeps its
// position. The list views and the picture view each remember their last search text, group index
// and stale flag, and read the table again only when one of these calls for it.
void TQSLKarten::initGruppeInhalt()
{
    // A listing read anew has no card of the group chosen, whichever way it returns.
    struct Folgen
    {
        TQSLKarten* f;
        ~Folgen() { f->gruppenSchalterFolgen(); }
    } folgen { this };
    const QString suche = esuchegruppe->text();
    const int gIndex = eGruppe->currentIndex();
    const QString name = gruppenName();
    const QString gross = suche.toUpper();
    TdbFoto s(eQSLGruppedb);
    // The list views look for the whole search text in title or remark. The picture view further
    // down splits it and accepts any of the words: "DL Berlin" finds a card with only "Berlin"
    // there, but not here.
    auto passt = [&] {
        return gross.isEmpty() || s.getTitel(false).toUpper().contains(gross)
            || s.getBemerkungAutor(false).toUpper().contains(gross);
    };
    // An upper bound for the walks below, so that they end even if Naechste keeps reporting
    // another record.
    const qint64 grenze = s.UsedRecs() + 1;
    if (eAnsichtGruppe->currentIndex() != 0) {
        const bool details = eAnsichtGruppe->currentIndex() == 2;
        listegruppe->setShowGrid(details);
        for (int c = 1; c <= 3; ++c)
            listegruppe->setColumnHidden(c, !details);
        if (!ListeItemDataGruppeDa) {
            ListeItemDataGruppeDa = true;
            ListeItemdataGruppechanged = true;
        }
        // The numbers are kept but the rows are set again, because the short and the detailed list
        // share one listing and differ only in how it is shown.
        if (!ListeItemdataGruppechanged && suche == altListeesucheGruppetext
            && gIndex == altListeeGruppeitemindex) {
            m_gruppeListeModell->setzeZeilen(ListeItemDataGruppe, eQSLGruppedb, name, details);
            return;
        }
        ListeItemDataGruppe.clear();
        altListeesucheGruppetext = suche;
        altListeeGruppeitemindex = gIndex;
        ListeItemdataGruppechanged = false;
        qint64 schritte = 0;
        for (bool ok = s.Erste(1, name, false); ok && schritte < grenze;
             ok = s.Naechste(false, false, false)) {
            ++schritte;
            if (passt())
                ListeItemDataGruppe << QString::number(s.getBildNr());
        }
        m_gruppeListeModell->setzeZeilen(ListeItemDataGruppe, eQSLGruppedb, name, details);
        schalterGruppedk5->setTitle(QStringLiteral("Gruppe ") + name + QStringLiteral(" (")
            + QString::number(ListeItemDataGruppe.size()) + u')');
        return;
    }
    // An empty model counts as stale, so the first showing reads the table even if search and
    // group equal the remembered values.
    if (m_gruppeBildModell->rowCount() == 0)
        ListViewItemdataGruppechanged = true;
    if (!ListViewItemdataGruppechanged && suche == altListViewesucheGruppetext
        && gIndex == altListVieweGruppeitemindex)
        return;
    altListViewesucheGruppetext = suche;
    altListVieweGruppeitemindex = gIndex;
    ListViewItemdataGruppechanged = false;
    TarrLVItemData daten;
    QStringList captions;
    const QStringList woerter = gross.split(u' ', Qt::SkipEmptyParts);
    qint64 schritte = 0;
    for (bool ok = s.Erste(1, name, false); ok && schritte < grenze; ok = s.Naechste(false, false, false)) {
        ++schritte;
        // Only the picture view makes this test; the list views take a matching record without it.
        if (!s.getIstEins())
            continue;
        const QString ti = s.getTitel(false), be = s.getBemerkungAutor(false);
        bool treffer = woerter.isEmpty();
        for (const QString& w : woerter)
            treffer = treffer || ti.toUpper().contains(w) || be.toUpper().contains(w);
        if (!treffer)
            continue;
        TLVItemData d;
        // The remark is stored unchanged because FindeMarkierteGruppe later compares it, together
        // with the number, to find the entry again.
        d.BemerkungAutor = be;
        d.BildNr = s.getBildNr();
        // The number decides first: 100000 is a folder picture whatever istVonDK() says, while
        // 99999 belongs to one of the two table libraries according to that mark.
        d.dbtyp = d.BildNr > 99999 ? eVerzeichnisQSL : (s.istVonDK() ? eQSLFotoDk : eQSLFotoWj);
        daten.push_back(d);
        captions << ti;
    }
    setzeQuellen(m_gruppeBildModell);
    m_gruppeBildModell->setzeItems(std::move(daten), captions);
    schalterGruppedk5->setTitle(QStringLiteral("Gruppe ") + name + QStringLiteral(" (")
        + QString::number(m_gruppeBildModell->rowCount()) + u')');
}

// Leaves the given store on the chosen entry, which the callers then show or delete. On false the
// store's position must not be used, since the search may have moved it.
bool TQSLKarten::FindeMarkierteGruppe(TdbFoto& store)
{
    const QString name = gruppenName();
    if (eAnsichtGruppe->currentIndex() != 0) {
        const QModelIndex i = listegruppe->currentIndex();
        if (!i.isValid()) {
            BaseHooks::messages().pzHinweis(QStringLiteral("Slideshow"),
                QStringLiteral("Keine Gruppe ausgewählt"),
                QStringLiteral("Klicken Sie auf einen Eintrag oder ein Foto in der gewünschten Gruppe."),
                false);
            return false;
        }
        const int32_t nr = m_gruppeListeModell->nummer(i.row());
        // Column 3 is shown only in the detailed list, so only there is its text passed along with
        // group name and number.
        const QString bem = eAnsichtGruppe->currentIndex() == 2
            ? m_gruppeListeModell->index(i.row(), 3).data().toString()
            : QString();
        return store.FindeMitNr(name, QString::number(nr), bem);
    }
    const QModelIndex i = ListViewGruppe->currentIndex();
    if (!i.isValid() || i.row() >= m_gruppeBildModell->rowCount())
        return false;
    const TLVItemData& d = m_gruppeBildModell->item(i.row());
    const qint64 grenze = store.UsedRecs() + 1;
    qint64 schritte = 0;
    for (bool ok = store.Erste(1, name, false); ok && schritte < grenze;
         ok = store.Naechste(false, false, false)) {
        ++schritte;
        // Both must match, because a number alone does not say which library the picture comes
        // from.
        if (store.getBildNr() == d.BildNr && store.getBemerkungAutor(false) == d.BemerkungAutor)
            return true;
    }
    return false;
}

void TQSLKarten::btnGruppenverwaltungClick()
{
    // isVisible() is also false while the window itself is hidden, so a call at that time takes
    // the opening branch.
    if (panelgruppe->isVisible()) {
        btnGruppenverwaltung->setText(QStringLiteral("Gruppeneinteilung >>"));
        panelgruppe->hide();
        schalterGruppedk5->hide();
        panelschalterrechts->hide();
        btnInGruppedk5->hide();
        btnInGruppedk6->hide();
    } else {
        btnGruppenverwaltung->setText(QStringLiteral("Gruppeneinteilung schließen"));
        panelgruppe->show();
        panelschalterrechts->show();
        btnInGruppedk5->show();
        btnInGruppedk6->show();
        schalterGruppedk5->hide();
        panelgruppebuttons->hide();
        // The group side opens at its design width where the window has room for it.
        const int gesamt = SplitterGruppe->width() - SplitterGruppe->handleWidth();
        // With 1300 pixels to share and no scaling, the card side gets 790 and the group side 510.
        // At 510 or less the splitter stays as it is.
        if (gesamt > s(510))
            SplitterGruppe->setSizes({ gesamt - s(510), s(510) });
    }
    // Comes after the panels are switched and the splitter is set, because the layout follows
    // both.
    FormResize();
    initGruppeInhalt();
}

void TQSLKarten::btnGruppeNeudk5Click()
{
    panelgruppebuttons->hide();
    panelschalterrechts->hide();
    schalterGruppedk5->show();
    panelgruppeedit->show();
    eGruppeName->clear();
    // Tells btnGruppeOKClick to add a group; without it the same edit field renames the selected
    // one.
    gruppeNeu = true;
}

// Opens the same edit field as for a new group, filled with the current name. It does not touch
// gruppeNeu, so it counts on the flag being false, as btnGruppeAbbruchClick leaves it.
void TQSLKarten::btnGruppeAenderndk5Click()
{
    panelgruppebuttons->hide();
    panelschalterrechts->hide();
    schalterGruppedk5->show();
    panelgruppeedit->show();
    eGruppeName->setText(gruppenName());
    fokus(eGruppeName);
}

// Closes the edit field for both outcomes: btnGruppeOKClick calls it too, after storing, which
// also resets gruppeNeu.
void TQSLKarten::btnGruppeAbbruchClick()
{
    panelschalterrechts->show();
    schalterGruppedk5->hide();
    panelgruppeedit->hide();
    panelgruppebuttons->hide();
    gruppeNeu = false;
}

void TQSLKarten::btnGruppeOKClick()
{
    const QString neu = eGruppeName->text().trimmed();
    if (neu.isEmpty())
        return;
    if (gruppeNeu) {
        TdbFoto s(eQSLGruppedb);
        // If the group cannot be added, the edit field stays open with the text typed.
        if (!s.Add(neu, 0, true, false))
            return;
    } else {
        const QString alt = gruppenName();
        // Giving a group its own name again changes nothing (and would never end the loop).
        if (name30(alt) != name30(neu)) {
            TdbFoto s(eQSLGruppedb);
            int runden = 0;
            const qint64 grenze = s.UsedRecs() + 1;
            // Each renamed entry drops out of the old name, so the search finds the next one. A
            // group of three takes three rounds, and the fourth search finds none. The name is
            // compared as well in case the search lands on another group, and the round count
            // bounds the loop.
            while (runden++ <= grenze && s.FindeGruppe(name30(alt)) && s.Name().trimmed() == name30(alt)) {
                s.setName(neu);
                // A failed change would leave the same entry to be found again, so the loop stops;
                // entries renamed before it keep the new name.
                if (!s.Change())
                    break;
            }
        }
    }
    btnGruppeAbbruchClick();
    initGruppen();
    // initGruppen has selected the first group. If no entry equals the new name, that selection
    // stays.
    const int i = eGruppe->findText(neu);
    if (i >= 0)
        eGruppe->setCurrentIndex(i);
    ListeItemdataGruppechanged = ListViewItemdataGruppechanged = true;
    initGruppeInhalt();
}

void TQSLKarten::btnGruppeLoeschendk5Click()
{
    dbfGruppe->LoescheGruppe(name30(gruppenName()));
    initGruppen();
    // The listings remember the group's index, not its name. When the group at index 0 is deleted,
    // the next one moves to index 0 and would look unchanged, so the flags must force a new
    // reading.
    ListeItemdataGruppechanged = ListViewItemdataGruppechanged = true;
    initGruppeInhalt();
}

void TQSLKarten::btnInGruppedk5Click()
{
    const QSLRegeln::Bibliothek bib = getBibliothek();
    const auto karte = neuerStore(bib);
    if (!FindeMarkierteQSL(*karte))
        return;
    TdbFoto g(eQSLGruppedb);
    // Mark, number and remark together describe the card to the group table; initGruppeInhalt uses
    // the mark later to choose the picture's library.
    g.fuerAddVonDK = bib.typ == eQSLFotoDk;
    g.fuerAddBildNr = karte->getBildNr();
    g.fuerAddBemerkungAutor = karte->getBemerkungAutor(false);
    g.Add(gruppenName(), 0, false, false);
    // A lone "Standard" may be the placeholder for an empty table, so the box is filled again from
    // the entries. Otherwise it is left alone and keeps its selection.
    if (eGruppe->currentText() == QLatin1String("Standard") && eGruppe->count() == 1)
        initGruppen();
    ListeItemdataGruppechanged = ListViewItemdataGruppechanged = true;
    initGruppeInhalt();
    fokus(listeqsl);
}

void TQSLKarten::btnAusGruppedk5Click()
{
    // The order counts: the search puts dbfGruppe on the chosen entry, and the delete then reads
    // number and remark from it. If either fails, the listing stays as it is.
    if (FindeMarkierteGruppe(*dbfGruppe)
        && dbfGruppe->Loesche(
            gruppenName(), QString::number(dbfGruppe->getBildNr()), dbfGruppe->getBemerkungAutor(false))) {
        ListeItemdataGruppechanged = ListViewItemdataGruppechanged = true;
        initGruppeInhalt();
    }
    fokus(listegruppe);
}

void TQSLKarten::btnSlideshowGruppeDk5Click()
{
    if (!FindeMarkierteGruppe(*dbfGruppe))
        return;
    SchalterGruppeAktiv();
    // No number list is passed, unlike on the card side; the viewer gets the group store, standing
    // on the chosen entry.
    FotoFkt().ShowDBFoto(*dbfGruppe, 1, nullptr, QStringLiteral("BiboG"));
}

void TQSLKarten::ListViewGruppeDblClick()
{
    const QModelIndex i = ListViewGruppe->currentIndex();
    if (!i.isValid())
        return;
    const int32_t nr = m_gruppeBildModell->nummer(i.row());
    // The number is handed over without positioning dbfGruppe on the entry first, unlike the
    // slideshow command above.
    QSLVerwaltungFkt().ZeigeFotosGruppe(*dbfGruppe, nr, nullptr);
}
