// The QSL card libraries window: lists the cards of one library (the own card library, the
// sibling's scan database, picture folders) in a short or detailed list or as pictures,
// searches them, adds, changes and deletes cards, sorts cards into presentation groups and
// opens the viewer. Stores are made per command; the listing caches of the two table libraries
// keep a listing from one window to the next.
#pragma once

#include "photos/qsl/QSLRegeln.h"
#include "photos/qsl/TLVItemData.h"
#include "photos/qsl/TQSLBildGitter.h"
#include "photos/qsl/TQSLThumbLader.h"
#include "ui/TpzForm.h"

#include <QStringList>
#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTimer;
class TdbFoto;
class TpzBitBtn;
class TpzSplitter;
class TQSLBildModell;
class TQSLListeModell;
class TQSLThumbLader;

class TQSLKarten : public TpzForm
{
    Q_OBJECT
public:
    explicit TQSLKarten(QWidget* owner = nullptr);
    ~TQSLKarten() override;

    void DoOnFormShow();
    void initOrdner(bool LinksMenueReset);
    void initQSL();
    void initGruppen();
    void initGruppeInhalt();
    QSLRegeln::Bibliothek getBibliothek() const;

    // Card commands.
    bool FindeMarkierteQSL(TdbFoto& store);
    void btnQSLneudk5Click();
    void btnQSLaenderndk5Click();
    void btnQSLLoeschendk5Click();
    void btnQSLAnsichtdk5Click();
    void ListViewQSLDblClick();
    void lVorschaubilderClick();
    void lcacheneuaufbauClick();

    // Groups.
    bool FindeMarkierteGruppe(TdbFoto& store);
    void btnGruppenverwaltungClick();
    void btnGruppeNeudk5Click();
    void btnGruppeAenderndk5Click();
    void btnGruppeOKClick();
    void btnGruppeAbbruchClick();
    void btnGruppeLoeschendk5Click();
    void btnInGruppedk5Click();
    void btnAusGruppedk5Click();
    void btnSlideshowGruppeDk5Click();
    void ListViewGruppeDblClick();

    void SchalterQSLAktiv();
    void SchalterGruppeAktiv();
    // A card is chosen in the card view shown: the card commands act on it.
    bool karteGewaehlt() const;
    // The card commands ("Ändern", "Löschen", "Ansicht", "Slideshow", "In Gruppe einfügen")
    // awake exactly while a card is chosen.
    void kartenSchalterSetzen();
    // A card is chosen (not only current) in the group's view shown: "Slideshow" and "Bild aus
    // Gruppe entfernen" act on it.
    bool gruppenKarteGewaehlt() const;
    // Without a chosen card of the group its commands are grey (after a listing, a view change).
    void gruppenSchalterFolgen();
    // Without a chosen card the commands that act on one are grey (after a listing, a view
    // change, a delete).
    void kartenSchalterFolgen();

    // Layout: the header rows and the command area follow the window's width and the splitter
    // by fixed pixel rules (design values scaled to the screen, see s()).
    void FormResize();
    void Panel4Resize();
    void Panel10Resize();
    void panelMitteSchalterResize();
    void SplitterGruppeMoved();
    // Opens at the design size on a monitor wider than it, else maximized.
    void StartGroesse(int monitorBreite);
    // Where the splitter between card and group side stands, in the content panel.
    int SplitterGruppeLeft() const;
    // Places the header rows and the command area once, at creation.
    void richteLayoutEin();

    // ---- button look at creation ----
    // Gives the card and group buttons their kinds and pictures; with themes the "|" of the
    // card side's "In Gruppe|einfügen" becomes a real line break (CR LF).
    void gestalteKnoepfe();

    int s(int wert) { return Wert2ScreenX(wert); }
    void resizeEvent(QResizeEvent* e) override;
    // The form that shows the window's content: the window itself, or the form its content
    // panel was moved onto; the form whose scaling it follows; a refresh of that form's side panel.
    QWidget* GetAnzeigeForm();
    TpzForm* GetSkalForm() override;
    void AktualisiereRechts();
    QWidget *PanelInhalt = nullptr, *Panel4 = nullptr, *Panel10 = nullptr;
    QLabel *lOrdner = nullptr, *lGruppe = nullptr;
    QPushButton* btnordner = nullptr;

    // Listing caches in memory (none until the first listing of their library).
    std::optional<QStringList> tsallewj, tsalledk;
    bool immeraktualisieren = false;
    bool FrageAktualisierung = false;
    bool erststart = true;
    bool gruppeNeu = false;
    QString eqslunterordner;
    QStringList ListeQSLNr, ListViewQSLNr;
    QStringList ListeItemDataGruppe;
    bool ListeItemdataQSLchanged = true, ListViewItemdataQSLchanged = true, ListeItemdataGruppechanged = true,
         ListViewItemdataGruppechanged = true;
    std::unique_ptr<TdbFoto> dbfGruppe;
    TQSLThumbLader* lader() const { return m_lader; }
    TQSLListeModell* listeModell() const { return m_listeModell; }
    TQSLBildModell* bildModell() const { return m_bildModell; }
    TQSLListeModell* gruppeListeModell() const { return m_gruppeListeModell; }
    TQSLBildModell* gruppeBildModell() const { return m_gruppeBildModell; }
    // How many rows the last table walk read (tests: a cache listing reads none).
    int gelesenAusTabelle = 0;

    // Drags over the group side are accepted; a drop adds the card selected on the card side.
    bool eventFilter(QObject* o, QEvent* e) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void baueFenster();
    void eOrdnerChange();
    void eAnsichtQSLChange();
    void eAnsichtGruppeChange();
    void zeigeAnsichtQSL();
    void zeigeAnsichtGruppe();
    void eGruppeChange();
    void candererOrdnerChange();
    void frageAktualisierung();
    // A deleted card leaves the listings shown (and their viewer lists) at once, whether or not
    // they are read anew; no card stays chosen.
    void entferneKarte(int32_t nr);
    std::optional<QStringList>* cacheVon(enumFoto typ);
    QString cacheDatei(enumFoto typ) const;
    void schreibeCache(enumFoto typ);
    std::unique_ptr<TdbFoto> neuerStore(const QSLRegeln::Bibliothek& b) const;
    void setzeQuellen(TQSLBildModell* m);
    void fokus(QWidget* w);
    QString gruppenName() const;

    QList<QSLRegeln::Bibliothek> m_bibliotheken;
    QList<std::pair<enumFoto, TQSLThumbLader::Quelle>> m_quellen;
    std::optional<QStringList> ListeItemDataQSL;
    QString altListeesucheqsltext, altListViewesucheqsltext, altListeesucheGruppetext,
        altListViewesucheGruppetext;
    int altListeeOrdneritemindex = -1, altListVieweOrdneritemindex = -1, altListeeGruppeitemindex = -1,
        altListVieweGruppeitemindex = -1;
    bool ListeItemDataGruppeDa = false;

    TQSLThumbLader* m_lader;
    TQSLListeModell *m_listeModell, *m_gruppeListeModell;
    TQSLBildModell *m_bildModell, *m_gruppeBildModell;

public:
    QWidget *pForm = nullptr, *panelQSL, *panelgruppe, *panelMitteSchalter, *panelschalterlinks,
            *panelschalterrechts, *panelgruppebuttons, *panelgruppeedit, *panelQSLbrow, *panelgruppebrow,
            *Paneluntenrand;
    TpzSplitter* SplitterGruppe;
    QComboBox *eOrdner, *eDXCCtemp, *candererOrdner, *eAnsichtQSL, *eGruppe, *eAnsichtGruppe;
    QLineEdit *esucheqsl, *esuchegruppe, *eGruppeName;
    QStackedWidget *stapelQSL, *stapelGruppe;
    QTableView *listeqsl, *listegruppe;
    TQSLBildGitter *ListViewQSL, *ListViewGruppe;
    QGroupBox *schalterQSLdk5, *schalterGruppedk5;
    TpzBitBtn *btnQSLneudk5, *btnQSLaenderndk5, *btnQSLLoeschendk5, *btnQSLAnsichtdk5, *btnSlideshowQSLdk5,
        *btnInGruppedk5;
    TpzBitBtn *btnQSLneudk6, *btnQSLaenderndk6, *btnQSLLoeschendk6, *btnQSLAnsichtdk6, *btnSlideshowQSLdk6,
        *btnInGruppedk6;
    TpzBitBtn *btnGruppeNeudk5, *btnGruppeAenderndk5, *btnGruppeLoeschendk5, *btnSlideshowGruppeDk5,
        *btnAusGruppedk5;
    TpzBitBtn *btnGruppeNeudk6, *btnGruppeAenderndk6, *btnGruppeLoeschendk6, *btnSlideshowGruppeDk6,
        *btnAusGruppedk6;
    QPushButton *btnsucheqsl, *btnsuchegruppe, *btnGruppeOK, *btnGruppeAbbruch, *btnGruppenverwaltung,
        *btnEnde;
    QPushButton *lVorschaubilder, *lcacheneuaufbau;
    QTimer* TimerFormshow;
};
