// The second container form: the store of the map window's working surface. It holds the side
// lists with their tables and grid controllers, the call-sign, locator and prefix search panels,
// the country page, the "Call im Web" tab with its four templated browsers and the four full-page
// browser tabs, and the logbook statistics panel. The map window creates it once, moves its
// panels into its own layout and calls it; the form reaches the map window only through its host
// interface. Never shown as a window of its own. GUI thread only.
#pragma once

#include "app/container/IKartenfenster.h"
#include "app/container/TInfoBild.h"
#include "app/container/TMV4ContainerFkt.h"
#include "base/TKeyStr.h"
#include "browse/TpzBrow.h"
#include "logbook/enumLbWas.h"
#include "ui/TpzForm.h"
#include "web/TWebCallFkt.h"
#include "web/WebTypen.h"

#include <QPointer>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTimer;
class QToolButton;
class TDatenIOTABrowCtrl;
class TDatenLighthouseBrowCtrl;
class TDatenOrteDLBrowCtrl;
class TDatenOrteWeltBrowCtrl;
class TDatenPrefixBrowCtrl;
class TDatenQSOBrowCtrl;
struct TWebDBBrowRec;
class IFlaggenBilder;
class TdbFoto;
class TdbIOTA;
class TdbOrte;
class TdbPrefix;
class TdbProject;
class TdbQSO;
class TpzBitBtn;
class TpzBrow;
class TpzEdit;
class TpzPaintPanel;
class TpzPanel;
class IWebbrowPanel;

// The five reference side lists beside the map.
enum class eSeitenliste : uint8_t { IOTA, Lighthouse, Prefix, OrteWelt, OrteDL };

class Tmv4containerform2 : public TpzForm
{
    Q_OBJECT
public:
    // host is the map window (or a stand-in); it must outlive the form. The creation step runs
    // here: the side lists' tables and grid controllers are made over the open databases.
    explicit Tmv4containerform2(IKartenfenster* host, QWidget* owner = nullptr);
    ~Tmv4containerform2() override;

    // ---- life cycle ----
    void FormCreate();
    void PostFormCreate2(TdbProject* dbProjectZeichneQSOs);
    void Setaktiv2(bool b);
    void DoFormCloseOderHide2();
    // Frees the tables and controllers in order, skipping what was never made; safe twice.
    void PreFormDestroy2();
    void HideAll2();
    void postZeichnealle2();
    // The form's full redraw: legend colours, then the map window's redraw.
    void zeichneallewj();
    TpzForm* GetSkalForm() override;
    void afterdpichange();

    // ---- information box ----
    // Makes a fresh box picture from tb (shrunk to one pixel, to be grown) and puts the full
    // picture into titemp. The box's link rectangles are kept for the click test.
    void initLandinfo(QImage& titemp, const TInfoBild& tb);
    // A click on the box at a point of its picture: opens the link there, anywhere else (the
    // close mark in its title bar) closes the box.
    void LandinfoMouseDown(QPoint p);
    // Takes the information box off the map, also while it still grows; with pfeilEntfernen its
    // arrow leaves the map picture too (a new drawing when the picture changed since). True when
    // a box was shown.
    bool SchliesseInfobox(bool pfeilEntfernen);
    bool InfoboxSichtbar() const;
    // The link a click at p hits: 1 the club page, 0 the amateur-radio information, -1 none.
    // A click up to 11 pixels above a link still hits it.
    static int LinkUnterKlick(const TInfoBild& links, QPoint p);
    // The http or https address in a country-table link field; empty when there is none.
    static QUrl LinkAdresse(const QString& feld);

    // ---- call-sign search ----
    void MenueCallOpen(int aleft, int atop);
    bool MenueCallCheckClose(bool closebtn);
    void CallSuchemv4Click();
    void CallSuchePrim(bool qrzcom, const QString& qth, const QString& loc);
    // The web lookup's answer for the call fuerCall; an answer for another call than the one
    // searched now is dropped.
    void WebCallAbfrageFertigProc(const QString& fuerCall, TCallDataArr ergebnis);
    void CallSchliessenmv4Click();
    void eCallmv4Change();
    // The station counts as German (Germany map) for this call and locator.
    static bool DeutscheStation(const QString& call, const QString& loc);
    // The tag put before the web answer's address line for the answering source.
    static QString WebQuellTag(const QString& quelle);
    // A locator learnt from the web as stored: upper case when it is a valid 6-character
    // locator, empty otherwise.
    static QString WebLocatorZumSpeichern(const QString& loc);

    // ---- locator search ----
    void MenueLocatorOpen(int aleft, int atop);
    bool MenueLocatorCheckClose(bool closebtn);
    void LocatorSuchemv4Click();
    void Locatorschliessenmv4Click();
    void eLocatormv4Change();
    void btnLocCalcmv4Click();
    // A locator the search can show: field, square or subsquare, each pair in its range.
    static bool LocatorGueltig(const QString& loc);

    // ---- prefix search ----
    void MenuePrefixOpen(int aleft, int atop);
    bool MenuePrefixCheckClose(bool closebtn);
    void PrefSuchemv4Click();
    void PrefSchliessenmv4Click();
    void ePrefmv4Change();
    // Shows a DXCC entity on the map with its country box (the prefix record ref, or the prefix
    // list's current row).
    void BrowPrefixEnter(bool mitAktuellerZeile, qint64 PrefixRef);

    // ---- side lists of prefixes, IOTA islands and lighthouses ----
    // Opening shows the list filling the list area; the prefix list starts with an empty quick
    // search, the IOTA and lighthouse lists keep theirs.
    void MenueDXCCOpen();
    void MenueIOTAOpen();
    void MenueLighthouseOpen();
    // The first call lifts the data lock (the list loads); with closebtn a shown list is closed
    // and true returned.
    bool MenueDXCCCheckClose(bool closebtn);
    bool MenueIOTACheckClose(bool closebtn);
    bool MenueLighthouseCheckClose(bool closebtn);
    void BrowPrefixCloseBtnClick();
    void BrowIOTACloseBtnClick();
    void BrowLighthouseCloseBtnClick();
    // The show operations of the current row (double click, Enter, scroll timer).
    void BrowPrefixBrowDoppelKlick();
    void BrowIOTABrowDoppelKlick();
    void browLighthouseBrowDoppelKlick();
    void BrowPrefixSuchfeldEnter();
    // After a click on a prefix label: opens the prefix list when hidden and shows the entity.
    void AnpassungPrefixliste(TdbPrefix* dbPrefix);
    int BrowPrefixSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey);
    TKeyStr BrowPrefixSuchFeld2KeyStr();
    // The encyclopedia page of an entity from its country lines (element 15 the information
    // link, element 2 the country text); empty when there is none. Always https, the article
    // name percent-encoded.
    static QUrl Landseite(const Tlip_Array& li);

    // ---- place lists (world and Germany) ----
    bool MenueOrteWeltCheckClose(bool closebtn);
    bool MenueOrteDLCheckClose(bool closebtn);
    void MenueOrteWeltOpen();
    void MenueOrteDLOpen();
    void BrowOrteWeltCloseBtnClick();
    void BrowOrteDLCloseBtnClick();
    void browOrteWeltBrowDoppelKlick();
    void browOrteDLBrowDoppelKlick();
    void btnOrteWeltEditierenClick();
    void btnOrteDLEditierenClick();
    void btnOrteWeltneuClick();
    void btnOrteDLneuClick();
    // "Änd." of the world and of the German list.
    void SpeedButton2Click();
    void SpeedButton11Click();
    void btnOrteDLLoeschenClick();
    void btnOrteWeltLoeschenClick();
    // The map window's left click while a list waits for a new place: the place is made at that
    // pixel through its edit dialog; true when the click was taken.
    bool NeuerOrtBeiKlick(int x, int y);
    // A place list is open in its edit state.
    bool OrteBearbeitbar(bool welt) const;
    // Positions a place list on the place with that record reference.
    void ZeigeOrt(bool welt, qint64 ref);

    // ---- quick search and map follow ----
    // The quick search of a list after its field changed: filter, refresh, flags.
    void SchnellsucheChange(eSeitenliste l);
    // The clear button of a list's quick search.
    void SchnellsucheLeeren(eSeitenliste l);
    // The place lists' own search key: the quick-search text.
    TKeyStr browOrteWeltSuchFeld2KeyStr();
    TKeyStr browOrteDLSuchFeld2KeyStr();
    // The current record of a list changed: its scroll timer starts anew.
    void BrowAfterScroll(eSeitenliste l);
    // A list's scroll timer ran out: the map jump on the current row, unless suppressed.
    void ScrollTimer(eSeitenliste l);
    // The user picked a row of a list on purpose (a typed search, a click on a row, also the
    // current one): the half second counts anew even when the row stays the same.
    void ZeileGewaehlt(eSeitenliste l);
    // The map window opened a side list: what its positioning started is dropped, and the
    // suppression ends with the opening instead of waiting for a timer that may never run.
    void ListeGeoeffnet();
    // The filter of a list's quick search for the typed text; the patterns go as bound values
    // into params, compared case-free over all of Unicode.
    static QString SchnellsucheFilter(eSeitenliste l, const QString& text, TpzBrow::FilterParams& params);
    TpzBrow* liste(eSeitenliste l) const;
    TpzEdit* schnellsuchFeld(eSeitenliste l) const;
    QTimer* scrollTimer(eSeitenliste l) const;

    // ---- pages and web tabs ----
    void pages2Change();
    void pages2Changing(bool& AllowChange);
    void Splitter2Moved();
    void Splitter3Moved();
    void Splitter4Moved();
    void btnzurueckweb4Click();
    void ParseUndNavigiere(IWebbrowPanel* w);
    void WebtabsZuruecksetzen();
    void WebbrowDocumentComplete(IWebbrowPanel* w, int nr);
    void ListViewPrefixDblClick();
    // Reads the web-link file into the templates and the web callbook's login; without the file
    // the built-in templates apply.
    void LiesWebLinkDatei();
    // The caption of a browser tab for a template: its host part.
    static QString TabTitel(const QString& vorlage);
    // Whether the web callbook's login may go with a browser step on this page.
    static bool LoginFuerSeite(const QUrl& seite);
    // The web panel of that number (1 to 5, 7 to 10), made on first use; none for others, nor
    // when the browser module cannot be loaded.
    IWebbrowPanel* pzWebbrow(int nr);
    // The web panel when it was made already.
    IWebbrowPanel* pzWebbrowFalls(int nr) const;
    // The browser timer of a web panel's number; none for others.
    QTimer* timerwebbrow(int nr) const;

    // ---- logbook statistics panel and logbook list (Container2Statistik.cpp) ----
    void MenueStatistikOpen();
    // The legend's two colour fields in the colours the map uses for the chosen kind.
    void LegendeFarben();
    bool MenueStatistikCheckClose(bool closebtn);
    void initlogbandmode();
    void btnstatistikschliessenClick();
    void btnstatistiklogaendernClick();
    void ChangeDKLog(const QString& name);
    void btnstatistikstart_altClick();
    // The logbook list holds what "Anzeigen" would count under the view's choices (dates,
    // bands, modes, confirmation), under a heading that names them, before any run: the view
    // just opened shows the same list as one counted over the same choices. dl: the run would
    // count on the Germany map.
    void zeigeAuswahlInListe(bool dl);
    void StatistikFortschritt(enumKarteStatFortschritt modus, int pos, int max, bool& abbruch);
    // The check-list rule after item geklickt of a list changed.
    void checklistbandClickCheck(QListWidget* liste, int geklickt);
    // The rule alone on the check states: item 0 "all", item 1 "none", the entries from 2 on.
    static void CheckListRegel(std::vector<bool>& haken, int geklickt);
    void cstatbestaetigtClick();
    void checkDatumClick();
    void panelstatistikobenResize();
    // Builds the logbook list anew on the log of the map's logbook project.
    void ReinitQSOBrow();
    // Lets go of the logbook list's table before its logbook is read anew: the list's filter
    // and QSO list emptied, its table freed and the log closed.
    void logLoslassen();
    // Forgets what the statistics counted and narrowed their list to (run, test, heading,
    // bubble): the view is gone, or its table is.
    void statistikVergessen();
    void browlogbuchBrowDoppelKlick();
    // The log reset timer's handler and the summary lines it fills.
    void TimerLogResetTimer();
    void StatistikZusammenfassung();
    // A date of the panel as the run takes it: "dd.mm.yyyy" when valid, else empty.
    static QString GueltigesDatum(const QString& s);
    // The date range the run takes: both empty unless "Datum" is ticked.
    void datumsGrenzen(QString& von, QString& bis) const;
    // The list shows browbedingung_ of the container functions under its heading browtitel_.
    void zeigeStatistikListe();

    // ---- what the form reaches outside; the program's services unless replaced ----
    // The logbook assignment window for the label project; the choice of a sibling logbook by
    // name. Unset: nothing is chosen.
    std::function<void(TdbProject* projekt)> logbuchZuordnen;
    std::function<void(TdbProject* projekt, const QString& name)> logbuchWechseln;
    std::function<bool()> istOnline;
    std::function<void(const QString& call, const QString& datum, const TWebCallAbfrageFertigProc& fertig)>
        webAbfrage;
    std::function<void(const TWebDBBrowRec& r)> browserSchritt;
    std::function<QString()> locatorRechner;
    // Opens the country page in the country tab's browser.
    std::function<void(const QUrl&)> zeigeLandseite;
    // Reads the row id of a list's current record (false with the error text).
    std::function<bool(TpzBrow*, qint64&, QString&)> leseZeilenID;

    // ---- controls (object names as the layout engine knows them) ----
    QWidget* pages2 = nullptr;
    // call search
    TpzPaintPanel* panelcallmv6 = nullptr;
    TpzEdit* ecallmv6 = nullptr;
    TpzBitBtn* CallSuchemv6 = nullptr;
    TpzBitBtn* CallSchliessenmv6 = nullptr;
    QLabel* lCallgefundenmv6 = nullptr;
    QPointer<QLabel> ticallmv6;
    // locator search
    TpzPaintPanel* panelLocatorMv6 = nullptr;
    TpzEdit* eLocatormv6 = nullptr;
    TpzBitBtn* LocatorSuchemv6 = nullptr;
    TpzBitBtn* Locatorschliessenmv6 = nullptr;
    QToolButton* btnLocCalcMv6 = nullptr;
    QLabel* lloccalcmv7 = nullptr;
    QPointer<QLabel> tilocatormv6;
    // The result line: an invalid locator is named here.
    QLabel* lLocgefundenmv6 = nullptr;
    // prefix search
    TpzPaintPanel* panelPrefmv6 = nullptr;
    TpzEdit* ePrefmv6 = nullptr;
    TpzBitBtn* PrefSuchemv6 = nullptr;
    TpzBitBtn* PrefSchliessenmv6 = nullptr;
    QLabel* lPrefgefundenmv6 = nullptr;
    QPointer<QLabel> tiprefmv6;
    // country page and web tabs
    TpzPanel* paneltablandinfo = nullptr;
    TpzBitBtn* btnzuruecklandinfo = nullptr;
    TpzPanel* paneltabweb2 = nullptr;
    QWidget* panelwebuntergrund = nullptr;
    QSplitter* Splitter2 = nullptr;
    QSplitter* Splitter3 = nullptr;
    QSplitter* Splitter4 = nullptr;
    QWidget* panelweblinks = nullptr;
    QWidget* panelwebrechts = nullptr;
    QWidget* panelweblinksoben = nullptr;
    QWidget* panelweblinksunten = nullptr;
    QWidget* panelwebrechtsoben = nullptr;
    QWidget* panelwebrechtsunten = nullptr;
    TpzPanel* Panel21 = nullptr;
    QLabel* Label9 = nullptr;
    TpzBitBtn* btnzurueckweballe = nullptr;
    std::array<TpzPanel*, 4> paneltabwebbrowser {};
    std::array<TpzBitBtn*, 4> btnzurueckweb {};
    // side lists and statistics
    TpzPanel* panellisten2 = nullptr;
    TpzPanel* PanelIOTA = nullptr;
    TpzPanel* panelLightHouse = nullptr;
    TpzPanel* PanelPrefix = nullptr;
    TpzPanel* panelOrteDL = nullptr;
    TpzPanel* panelOrteWelt = nullptr;
    TpzBrow* BrowIOTA = nullptr;
    TpzBrow* browLighthouse = nullptr;
    TpzBrow* BrowPrefix = nullptr;
    TpzBrow* browOrteDL = nullptr;
    TpzBrow* browOrteWelt = nullptr;
    QListWidget* ListViewPrefix = nullptr;
    QSplitter* Splitter1 = nullptr;
    TpzPanel* panelPrefixUntenUG = nullptr;
    TpzPanel* panelprefixuntenbuttons = nullptr;
    TpzPanel* panelstatistik = nullptr;
    TpzPanel* panelstatistikoben = nullptr;
    QLabel* Label4 = nullptr;
    QListWidget* checklistband = nullptr;
    QListWidget* CheckListMode = nullptr;
    QCheckBox* cstatbestaetigt = nullptr;
    QRadioButton* rstatStation = nullptr;
    QRadioButton* rstatDXCC = nullptr;
    QRadioButton* rstatLoc = nullptr;
    QLabel* lstatbestaetigt = nullptr;
    QLineEdit* eqslr = nullptr;
    QPushButton* btnstatistikstart_alt = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label10 = nullptr;
    QProgressBar* progressstat = nullptr;
    QLineEdit* eDatumVon = nullptr;
    QLabel* lDatumBis = nullptr;
    QLineEdit* eDatumBis = nullptr;
    QLineEdit* elogbuch = nullptr;
    QPushButton* btnstatistiklogaendern = nullptr;
    QLabel* lstatQSOUeberschrift = nullptr;
    TpzPanel* panelstatistikunten = nullptr;
    QPushButton* btnstatistikschliessen = nullptr;
    QWidget* GridPanel1 = nullptr;
    QLabel* lstateinstellungenDatum2 = nullptr;
    QLabel* lstateinstellungenLogbuch2 = nullptr;
    QLabel* lstateinstellungenBaender2 = nullptr;
    TpzBrow* browlogbuch = nullptr;
    QLabel* lstateinstellungenModi2 = nullptr;
    QLabel* lstateinstellungenQSLr2 = nullptr;
    QCheckBox* checkDatum = nullptr;
    QWidget* pLegendeFarbeGearbeitet = nullptr;
    QWidget* pLegendeFarbeBestaetigt = nullptr;
    // bottom strips, quick search and buttons of the side lists
    TpzPanel* Panel1 = nullptr;
    QLabel* lDXCCLand = nullptr;
    TpzPanel* panelIOTAunten = nullptr;
    TpzPanel* panelLighthouseunten = nullptr;
    TpzPanel* panelOrteWeltUnten = nullptr;
    TpzPanel* panelOrteDLUnten = nullptr;
    TpzEdit* eIOTAschnellsuche = nullptr;
    TpzEdit* eLighthouseschnellsuche = nullptr;
    TpzEdit* eDXCCschnellsuche = nullptr;
    TpzEdit* eOrteweltschnellsuche = nullptr;
    TpzEdit* eOrtedlschnellsuche = nullptr;
    QToolButton* btnIOTAcloseschnellsuche = nullptr;
    QToolButton* btnLighthousecloseschnellsuche = nullptr;
    QToolButton* btnDXCCcloseschnellsuche = nullptr;
    QToolButton* btnOrteWeltcloseschnellsuche = nullptr;
    QToolButton* btnOrteDLcloseschnellsuche = nullptr;
    TpzBitBtn* btndxccschliessen = nullptr;
    TpzBitBtn* btniotaschliessen = nullptr;
    TpzBitBtn* btnlighthouseschliessen = nullptr;
    TpzBitBtn* btnOrteWeltneu = nullptr;
    TpzBitBtn* btnOrteWeltLoeschen = nullptr;
    TpzBitBtn* btnOrteWeltaendern = nullptr;
    TpzBitBtn* btnOrteWeltEditieren = nullptr;
    TpzBitBtn* btnOrteWeltschliessen = nullptr;
    TpzBitBtn* btnOrteDLneu = nullptr;
    TpzBitBtn* btnOrteDLLoeschen = nullptr;
    TpzBitBtn* btnOrteDLAendern = nullptr;
    TpzBitBtn* btnOrteDLEditieren = nullptr;
    TpzBitBtn* btnOrteDLschliessen = nullptr;
    int anzqso = 0;
    bool inchecklistbandClickCheck = false;

    // ---- timers ----
    QTimer* starttimer = nullptr;
    QTimer* timerPrefixScroll = nullptr;
    QTimer* timerIOTAScroll = nullptr;
    QTimer* timerLighthouseScroll = nullptr;
    QTimer* timerOrteWeltScroll = nullptr;
    QTimer* timerOrteDLScroll = nullptr;
    QTimer* TimerLogReset = nullptr;

    // ---- tables and controllers ----
    std::unique_ptr<TdbIOTA> browdbIOTA;
    std::unique_ptr<TdbOrte> browdbLighthouse;
    std::unique_ptr<TdbPrefix> browdbPrefix;
    std::unique_ptr<TdbOrte> browdbOrteDL;
    std::unique_ptr<TdbOrte> browdbortewelt;
    std::unique_ptr<TdbQSO> dbQSOBrow;
    // The small entity flags of the list cells, opened on the first flag drawn.
    std::unique_ptr<IFlaggenBilder> dbfKFlaggeBuildrow;
    // Makes the flag source (the picture store's small flags unless replaced).
    std::function<std::unique_ptr<IFlaggenBilder>()> flaggenQuelle;
    std::unique_ptr<TDatenIOTABrowCtrl> IOTABrowCtrl;
    std::unique_ptr<TDatenLighthouseBrowCtrl> LighthouseBrowCtrl;
    std::unique_ptr<TDatenPrefixBrowCtrl> PrefixBrowCtrl;
    std::unique_ptr<TDatenOrteDLBrowCtrl> OrteDLBrowCtrl;
    std::unique_ptr<TDatenOrteWeltBrowCtrl> OrteWeltBrowCtrl;
    std::unique_ptr<TDatenQSOBrowCtrl> QSOBrowCtrl;
    bool lbwurdeinitialisiert = false;
    // The project whose log the list opened: the map's project may change before it closes.
    TdbProject* lbProjekt = nullptr;
    enumLbWas eBrowLbWas = eLbLog;
    TdbProject* dbProjectStatQSOs = nullptr;

    // ---- information box ----
    Tlic_Array liC {};
    QPointer<QWidget> tplandinfo;
    QPointer<QLabel> tilandinfo;
    QPointer<QListWidget> tvlandinfo;
    bool inprefix = false;
    bool iniota = false;
    bool inlighthouse = false;
    bool inortewelt = false;
    bool inortedl = false;
    bool warteaufOrteWeltneu = false;
    bool warteaufOrteDLneu = false;

    // ---- quick search and scrolling ----
    QString BrowIotasuchs;
    QString BrowLighthousesuchs;
    QString BrowDXCCsuchs;
    QString BrowOrteWeltsuchs;
    QString BrowOrteDLsuchs;
    bool prefixgeaendert = false;
    bool orteweltgeaendert = false;
    bool ortedlgeaendert = false;
    qint64 altBrowIOTARef = 0;
    qint64 altBrowLighthouseRef = 0;
    qint64 altBrowPrefixRef = 0;
    qint64 altBrowOrteWeltRef = 0;
    qint64 altBrowOrteDLRef = 0;
    // Drop the next pending map jump: set while the map window opens a list or switches map.
    bool keinscroll = false;
    bool scrollstop = false;

    IKartenfenster* host() const { return m_host; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void baueSuchPanels();
    void baueWebTabs();
    void baueListen();
    void baueTimer();
    void baueListenStreifen();
    void bindeListenEreignisse();
    // Opening and closing shared by the lists.
    void listeOeffnen(eSeitenliste l);
    bool listeCheckClose(eSeitenliste l, bool closebtn);
    void ortListeOeffnen(bool welt);
    void ortJump(bool welt);
    void ortEditieren(bool welt, bool an);
    void listeAktualisieren(TpzBrow* b);
    void zeigePrefixBilder(int adif);
    void zeigeLandseiteFuer(const Tlip_Array& li);
    // Keeps a bottom strip's close button in its lower right corner.
    void schliessknopfUntenRechts(QWidget* streifen, QWidget* knopf);
    // Lays one of the four bottom strips out in rows as wide as the strip (see the definition).
    void streifenAnordnen(QObject* streifen);
    void baueStatistikPanel(TpzPanel* panel);
    // Unbinds the logbook list from its table before the table goes: the list shows nothing.
    void leereLogListe();
    // Closes the log the logbook list opened, on the project that opened it.
    void schliesseLbLog();
    // The steps of a logbook change shared by both ways of choosing one.
    void logWechsel(const std::function<void(TdbProject*)>& waehlen);
    TpzPaintPanel* bauePanel(const QString& name, int breite);
    QLabel* baueHintergrund(TpzPaintPanel* p);
    // The information-box sequence shared by the searches: builder writes the text picture and
    // answers its number of lines.
    void zeigeInfobox(int breite, const std::function<double(TInfoBild&, int)>& builder,
        const QString& caption, double extraZeilen, bool mitLandbegrenzung, bool anim);
    // The call's pictures in a list inside the box, below its zeilen text lines of height zh.
    void fuelleFotoListe(bool neu, int zeilen, int zh);
    void webLinkPanelNachCallsuche();
    // A call or prefix search found nothing: the last answer's box, its mark on the map (circle,
    // outline, square) and its web links go, so nothing on screen answers the new search.
    void vorigeAntwortWeg();
    void speichereWebLocator(const QString& call, const QString& loc);
    void speichereSplitter();
    void ladeSplitter();
    void neuLadenGeohack(std::initializer_list<int> nummern);
    bool nwebauto(int n) const;
    QWidget* webPanelPlatz(int nr) const;
    QWidget* skalWidget();
    TKarteallInterface* karte() const;
    int kartenBreite() const;

    IKartenfenster* m_host;
    TInfoBild m_landinfoLinks;
    // The panels made so far; one that was deleted with its page counts as never made.
    std::array<QPointer<QWidget>, 11> m_webbrowWidget {};
    std::array<IWebbrowPanel*, 11> m_webbrow {};
    std::array<QTimer*, 11> m_timerwebbrow {};
    std::array<bool, 11> m_closeverlangt {};
    bool m_zerstoert = false;
};
