// The map window: the main map and the overview map, the switch bar under the map (layers,
// world or Germany map, projection), the coordinates box, the zoom column and the web-link box
// on the map, the left tool bar of reference-data views, and the page control whose only visible
// tab is "Karte". The form itself never shows: the main window takes its top panel pform into its
// own client area and gives it back before the window closes. The second container form and the
// container functions are reached through their interfaces.
#pragma once

#include "app/Imv4containerform2.h"
#include "app/TMV4ContainerControlLayout.h"
#include "app/container/TMV4ContainerFkt.h"
#include "radio/SetupsPersistenzHooks.h"
#include "refdata/ProjektionsArt.h"
#include "ui/TpzForm.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QTimer>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class TKarteControlRechtsCtrl;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QAction;
class QProgressBar;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QToolBar;
class QToolButton;
class TImage32;
class TKarteAllBasis;
class TKarteallInterface;
class TdbProject;
class TQsoMarkenVorrat;
class TpzPaintPanel;
class TpzPanel;

class Tmv4containerform : public TpzForm
{
    Q_OBJECT
public:
    // Creates the form and runs its first stage.
    static Tmv4containerform* Init(QWidget* owner, bool DKVonHauptMenue);
    Tmv4containerform(QWidget* owner, bool DKVonHauptMenue);
    ~Tmv4containerform() override;

    // --- life ----------------------------------------------------------------------------------
    void PostFormCreate(TdbProject* dbProjectZeichneQSOs);
    void SetAktiv(bool b);
    // The hosted panel became visible for the first time: the privacy question follows 4000 ms later.
    void FormShow();
    void StarttimerTimer();
    void FormClose();
    void DoFormCloseOderHide();
    void PreFormDestroy();
    void StartePreloads();
    void Initmv4containerform2();
    void pagesChange();
    void pagesChanging(bool& erlaubt);
    TpzForm* GetSkalForm() override;
    // Sets the world/Germany switch without drawing.
    void SetBtnWeltDL(bool welt);
    // Adds a page to the page control with a hidden tab; the page is shown when activated by code.
    QWidget* NeueSeite(const QString& name, const QString& caption);
    // Shows or hides a page's tab only: the page shown stays shown, also when its own tab goes
    // (the page control's own call would hide the page with its tab).
    void setTabSichtbar(QWidget* seite, bool sichtbar);

    // --- drawing -------------------------------------------------------------------------------
    void zeichneallewj();
    void druckeallewj();
    // The print buttons: the print dialog, then the map printed as shown; a cancelled dialog
    // draws and prints nothing.
    void btndruckmv4Click();
    void preZeichnealle(TKarteAllBasis* karte);
    void postZeichnealle(TKarteAllBasis* karte);
    void Resetzoomfaktorwj(uint8_t region);

    // --- layout --------------------------------------------------------------------------------
    void panelrechtskarteResize(QObject* sender);
    void panelrechtskarteResizePrim(bool test, int awidth, int aheight);
    void pformResize();
    void panelUntenmv6Resize();

    // --- web-link box ----------------------------------------------------------------------------
    // The four link labels from the container functions' web-link list, then the box's place.
    void InitWeblinks();
    // The box is as high as its visible links, right-aligned with the coordinates box, and left of
    // the zoom column when it would reach down to it.
    void positionpanelwebmv6();
    // A link label's click: the pages it needs become visible and are activated in turn, the map
    // tab is hidden. n is 1 to 4; lweballe and lweblandinfo have their own.
    void lwebClick(int n);
    void lweballeClick();
    void lweblandinfoClick();

    // --- information boxes ----------------------------------------------------------------------
    // False when nothing was computed (no second form, or the boxes were stopped).
    bool GetLandinfoXYEnd(
        int tbwidth, int tbheight, int& xend, int& yend, bool mitLandbegrenzung, int Abstand);
    bool GetFotoinfoXYEnd(int x1, int x2, int y1, int y2, int bw, int bh, int g, int& x, int& y);
    void DrawSchattenMV6(TImage32* ti, bool moveweg);

    // --- switches ------------------------------------------------------------------------------
    void schalterRedraw(const char* name);
    void btnCQmv4_Click();
    void btnITUmv4_Click();
    void btnPolitischmv4_Click();
    void btnPhysismv4_Click();
    void btnGraylinemv4_Click();
    void btnDLmv4_Click(QObject* sender);
    void combowiemv4_Change();
    void lWeltmv6_Click(QObject* sender);
    // The caption label of a switch (the last label of the switch bar whose buddy it is).
    QLabel* BeschriftungVon(QWidget* schalter) const;

    // A view turns a layer switch for its own time, without drawing. What the user had comes
    // back when the view ends (HideAll), unless he has clicked the switch himself meanwhile.
    void schalteFuerAnsicht(QCheckBox* schalter, bool an);
    // The layer switches as the user set them (a view's own turns not counted), as the settings
    // row keeps them; setting them draws once.
    SetupsPersistenzHooks::Ebenen ebenen() const;
    // The layer switches as they stand now, a view's own turns included: what the map draws.
    SetupsPersistenzHooks::Ebenen geschalteteEbenen() const;
    void setEbenen(const SetupsPersistenzHooks::Ebenen& e);
    // "anderes Log öffnen": the map's logbook choice, then the new QSO marks.
    void oeffneAnderesLog();
    // After a logbook was read into the map's project: the statistics view, when shown, counts the
    // new logbook again and draws its marks; otherwise the map marks the logbook's QSOs.
    void LogbuchGewechselt();
    // The logbook project goes (the program ends): nothing of the window holds its log.
    void LogbuchLoslassen();
    // The map marks every QSO of its project (the plain view, no statistics result).
    void zeigeLogbuchMarken();
    // The logbook project whose QSOs are drawn.
    // The project whose QSOs the map marks; the statistics view evaluates the same one.
    void setProjekt(TdbProject* p);
    TdbProject* projekt() const { return dbProjectZeichneQSOs; }
    // The line of position, locator and QSO under the map pointer.
    QString infoText(int x, int y) const;
    bool wirdBewegt() const;

    // --- mouse, zoom and move tools -------------------------------------------------------------
    // The map picture's mouse events; events of the overview map's picture are ignored.
    void KarteMouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void karteMouseMove(QObject* sender, Qt::MouseButtons buttons, int x, int y);
    void karteimageMouseUp(
        QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // Tool buttons: a click that leaves the button down picks its tool; releasing it keeps the tool.
    void btnZoomLinsemv4Click();
    void btnZoomRectmv4Click();
    void btnZoomHandmv4Click();
    void btnZoomVollmv4Click();
    void btnZoomminusmv4Click();
    void kmZoomMinusClick();
    // Shows the mouse mode: all three tool buttons up, then the one of the mode down.
    void zoomKnoepfe(uint8_t modus);
    // Hides the QSO bubble and forgets the last tested QSO and locator.
    void HideBlaseCall();
    // Takes every box and bubble off the map: the information box, the worked-test bubble, the
    // lighthouse's picture and name. pfeilEntfernen as for the second form's information box.
    // True when one was shown.
    bool SchliesseKaesten(bool pfeilEntfernen);
    // Escape: the boxes and bubbles on the map go first; without any, the open view closes as
    // its close button does. False when there was nothing to close (or the map is not shown).
    bool EscapeSchliesst();
    // The main window's keys, before its controls see them; a key taken comes back as 0.
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift);
    // The cursor a pixel colour of the map picture asks for: true for the hand-point cursor
    // (a QSO marker or a counted locator field), false for the tool's own cursor.
    static bool HandCursorFuer(TColor pixel, bool locStat, bool qsos, TColor statBestaetigt,
        TColor statEmpfang, TColor locBestaetigt, TColor locGearbeitet);

    // The tests of a left click in the order they run; each returns true when it took the click.
    // Unset tests take nothing. The QSO and locator-field tests run only while the map shows
    // QSO markers or the locator-field statistics.
    struct TMausTests
    {
        std::function<bool(int x, int y, const QString& loc)> testQSO;
        std::function<bool(int x, int y, const QString& loc)> testLoc;
        // A press on a DXCC marker (x, y inside it).
        std::function<void(QWidget* marker, int adif, int x, int y)> testDXCC;
        // A side list waits for the position of a new place.
        std::function<bool(int x, int y)> neuerOrt;
        // Place-name pick-up (world, then German places).
        std::function<bool(int x, int y)> ortAufnehmen;
        std::function<bool(int x, int y)> leuchtturm;
        // The mouse-up after a place-name pick-up: the place is stored where it was dropped.
        std::function<void()> ortAbgelegt;
    };
    TMausTests mausTests;

    // --- hooks set by the program ----------------------------------------------------------------
    // Lets the user link or read a logbook into the project; true when it changed.
    std::function<bool(QWidget* owner, TdbProject* projekt)> logbuchWaehlen;
    std::function<void()> logbuchGewechselt;
    // The logbook marks the map window hands its maps (KarteHooks' qsoQuelle), the program's one
    // store of them (QsoMarkenVorrat); forget them when a logbook was read anew or its project
    // closed.
    static TQsoMarkenVorrat& markenVorrat();
    // A layer switch changed (the settings row keeps them).
    std::function<void(const SetupsPersistenzHooks::Ebenen&)> ebenenGeaendert;
    // The privacy question; true when the user agrees or had agreed.
    std::function<bool()> datenschutz;
    // Runs the program's normal close sequence and ends with the exit code.
    std::function<void(int code)> programmEnde;
    // A tool-bar button was clicked (the reference-data views).
    std::function<void(const QString& knopf)> toolbarKlick;
    // Whether the main window has been shown (the tool bar highlights only after that).
    std::function<bool()> hauptfensterGezeigt;
    // The container functions: the program's one object.
    TMV4ContainerFkt* containerFkt = &MV4ContainerFkt;
    // Makes the second container form (by default the real one); unset: there is none.
    static std::function<std::unique_ptr<Imv4containerform2>(Tmv4containerform&)>& Form2Fabrik();

    // --- reference-data views --------------------------------------------------------------------
    // Back to the plain map: no view open, no button down, no QSO marks, DXCC marks or locator
    // statistics at the next drawing (HideAll itself does not draw).
    void HideAll();
    void BrowClose();
    void StatistikClose();
    // The openers; sender is the tool button or nullptr when code opens the view. A click on the
    // button of the open view closes it; a call without sender opens it afresh.
    void MenueDXCCClick(QObject* sender);
    void DoMenueDXCC(QObject* sender, bool mithideall);
    void MenueIOTAClick(QObject* sender);
    void menueLighthouseClick(QObject* sender);
    void Welt1Click(QObject* sender);
    void DoMenueWeltOrte(QObject* sender, bool mithideall);
    void Deutschland1Click(QObject* sender);
    void DoMenueDeutschlandOrte(QObject* sender, bool mithideall);
    void MenueCallClick(QObject* sender);
    void MenuePrefixClick(QObject* sender);
    void MenueLocatorClick(QObject* sender);
    void menueStatistikClick(QObject* sender);
    void DoMenueStatistik(QObject* sender, bool mithideall);
    void QSLKarten1Click(QObject* sender);
    // The web detail map is never opened in this program: nothing to close.
    void WebWeg() { }
    // The opener of a tool button, with the button as sender.
    void oeffneAnsicht(QToolButton* b);
    // A tool button by its name (menueDXCC, menueiota, ...).
    QToolButton* menueKnopf(const QString& name) const;
    // The main window's part of going back to the map (update page, home-page entry).
    std::function<void()> hauptfensterHideAll;
    // Puts the QSL card libraries on the main tab.
    std::function<void()> qslKartenZeigen;
    // A monitor's scale changed while another page was shown: lay the map out on return.
    bool dpichanged = false;

    // --- place names ---------------------------------------------------------------------------
    // Picks up the name of a world (welt) or German place under (x, y) while its list is open in
    // its edit state: a red label over the name until the next mouse-up. A label still held
    // from before is written back first. True when a name was picked up.
    bool OrtAufnehmen(bool welt, int x, int y);
    // Writes the place of a held label back, hides the label and positions the list on it.
    void OrtAblegen(bool welt, bool mitListe);
    QLabel* orteweltlabel = nullptr;
    QLabel* ortedllabel = nullptr;

    // --- map menu ------------------------------------------------------------------------------
    void kmkleineFlaggesetzenClick();
    void menLocBestaetigtClick();
    void menLocgearbeitetClick();
    void menLockeineAnzeigeClick();
    void fmEigenschaftenClick();
    void fmloeschenClick();
    // Marks the locator square in the locator-display table: confirmed or worked (one record per
    // square), or removes the marks: on the world map of the whole large field, on the Germany
    // map of the square alone. False when the table refused a change.
    enum LocMarke { LocBestaetigt, LocGearbeitet, LocKeine };
    static bool MarkiereLocatorfeld(const QString& loc, LocMarke marke, bool dl);
    QMenu* flaggemenue = nullptr;
    QAction* fmEigenschaften = nullptr;
    QAction* fmloeschen = nullptr;
    // Set while a small flag is being entered from the map menu (the flag animation pauses).
    bool stopflaggen = false;
    QMenu* kartemenue = nullptr;
    QAction* kmkleineFlaggesetzen = nullptr;
    QAction* kmZoomMinus = nullptr;
    QMenu* Locatorfeld1 = nullptr;
    QAction* menLocBestaetigt = nullptr;
    QAction* menLocgearbeitet = nullptr;
    QAction* menLockeineAnzeige = nullptr;
    // The point of the last right click on the map picture; the map menu's commands act on it.
    int FlaggeNeuPosx = 0;
    int FlaggeNeuPosy = 0;

    // How often zeichneallewj reached the engine, and how often the tool bar repainted in place.
    int zeichnungen = 0;

    // --- marks, labels and photos the engine puts on the map; the web links ---------------------
    // A left press on a DXCC mark (the marker, its ADIF number, the point in it): the worked
    // test (mausTests.testDXCC) shows the entity's QSOs in a bubble and narrows the logbook
    // list, while the second form exists.
    void DXCCOnMouseDown(QWidget* marker, int adif, QPoint p, Qt::MouseButton button);
    // A press on a prefix label (tag 200000 + its position record): the entity becomes the map's
    // prefix and the DXCC list shows it.
    void PrefixOnMouseDown(int tag);
    // A press on a photo marker (tag 300001 and up): one picture opens in the viewer, several in
    // an information box with their list beside the marker.
    void FotoonMouseDown(int tag);
    // The four link labels' clicks, each through lwebClick.
    void lweb1Click();
    void lweb2Click();
    void lweb3Click();
    void lweb4Click();

    // --- controls (the names the layout engine styles by) ------------------------------------------
    TpzPanel* StatusPanel = nullptr;
    QLabel* eFortschrittlabel = nullptr;
    QProgressBar* eFortschritt = nullptr;
    QLabel* Label2 = nullptr;
    TpzPaintPanel* pform = nullptr;
    TpzPanel* panellinks = nullptr;
    TpzPanel* panelschalterlinks = nullptr;
    QScrollArea* PageScrollerSchalter = nullptr;
    TpzPanel* paneltoolbaruntergrund = nullptr;
    QToolBar* ToolBar1 = nullptr;
    std::array<QToolButton*, TMV4ContainerControlLayout::Anzahl> menueKnoepfe {};
    TpzPanel* panelrechts = nullptr;
    TpzPanel* panellisten = nullptr;
    TpzPanel* panelglobcall = nullptr;
    QLabel* lCall1 = nullptr;
    QLabel* lcall2 = nullptr;
    QLabel* lcall3 = nullptr;
    QTabWidget* pages = nullptr;
    QWidget* tabkarte = nullptr;
    TpzPanel* panelrechtskarte = nullptr;
    TpzPaintPanel* panelKarteUntergrund = nullptr;
    TpzPanel* PanelkarteUebersicht = nullptr;
    TpzPanel* panelangabenmv6 = nullptr;
    TpzPanel* panelangabenmv4 = nullptr;
    QLabel* lLongitude = nullptr;
    QLabel* lLatitude = nullptr;
    QLabel* lLocator = nullptr;
    QLabel* lEntf = nullptr;
    QLabel* lBeam = nullptr;
    QLabel* lSonne = nullptr;
    TpzPanel* panelzoombuttonsmv6 = nullptr;
    QToolButton* btnZoomLinsemv6 = nullptr;
    QToolButton* btnZoomminusmv6 = nullptr;
    QToolButton* btnZoomRectmv6 = nullptr;
    QToolButton* btnZoomVollmv6 = nullptr;
    QToolButton* btnZoomHandmv6 = nullptr;
    QLabel* lzoomechtmv6 = nullptr;
    QToolButton* btnAnderesLog = nullptr;
    TpzPanel* panelwebmv6 = nullptr;
    QWidget* panelwebmv6inner = nullptr;
    TpzPanel* pweballe = nullptr;
    QLabel* lweballe = nullptr;
    // pweb1 to pweb4 and lweb1 to lweb4 at index 0 to 3.
    std::array<TpzPanel*, 4> pweb {};
    std::array<QLabel*, 4> lweb {};
    TpzPanel* pzPanel12 = nullptr;
    TpzPanel* pzPanel13 = nullptr;
    TpzPanel* pweblandinfo = nullptr;
    QLabel* lweblandinfo = nullptr;
    // The second zoom panel stays hidden; its background is never made.
    TpzPanel* panelzoombuttonsmv6_2 = nullptr;
    TpzPanel* panelUntenmv6 = nullptr;
    QLabel* Label3mv6 = nullptr;
    QLabel* lzusatzdk6 = nullptr;
    QRadioButton* rWeltmv6_ = nullptr;
    QRadioButton* rDLmv6_ = nullptr;
    QCheckBox* btnPolitischmv6_ = nullptr;
    QCheckBox* btnPhysismv6_ = nullptr;
    QCheckBox* btnOrtemv6_ = nullptr;
    QCheckBox* btnPrefixmv6_ = nullptr;
    QCheckBox* btnGradnetzmv6_ = nullptr;
    QCheckBox* btnLocatormv6_ = nullptr;
    QCheckBox* btnCQmv6_ = nullptr;
    QCheckBox* btnITUmv6_ = nullptr;
    QCheckBox* btnLighthousemv6_ = nullptr;
    QCheckBox* btnGraylinemv6_ = nullptr;
    QCheckBox* btnFlaggenDmv6_ = nullptr;
    QCheckBox* btnfotosmv6_ = nullptr;
    QComboBox* combowiemv6_ = nullptr;
    QFrame* Shape6 = nullptr;
    QListWidget* clfotoordnermv6_ = nullptr;
    QLabel* lFotoOrdnermv6_ = nullptr;
    TpzPanel* paneluntenmv6links_ = nullptr;
    TpzPanel* paneluntenmv6rechts_ = nullptr;
    // The small button panel at the right of the switch bar; the statistics show it with its
    // print button.
    TpzPanel* panelSchaltermv6 = nullptr;
    QToolButton* btnfarbemv6 = nullptr;
    QToolButton* btnbeendenmv6 = nullptr;
    QToolButton* btndruckmv6 = nullptr;
    TpzPanel* pthumbmv6 = nullptr;
    // A switch bar that is never shown (panelUntenmv6 is the one shown): it holds the controls
    // the map engine reads and writes, the Germany-map switch (kept equal to rDLmv6_) and the
    // move buttons.
    TpzPanel* panelUnten = nullptr;
    QCheckBox* btnDLmv4_ = nullptr;
    QToolButton* btnMoveLeft = nullptr;
    QToolButton* btnMoveRight = nullptr;
    QToolButton* btnMoveTop = nullptr;
    QToolButton* btnMoveBottom = nullptr;

    // --- fields --------------------------------------------------------------------------------
    // The rubber-band rectangle of the zoom rectangle tool and the lighthouse picture beside a
    // hit lighthouse, both on the map area.
    QFrame* shapezoom = nullptr;
    QLabel* leuchtturmimage2 = nullptr;
    int mousemovelastx = -1;
    int mousemovelasty = -1;
    // Ignore the next mouse-up on the map.
    bool UnterdrueckeMouseUp = false;
    TImage32* tiangabenmv6 = nullptr;
    TImage32* tizoommv6 = nullptr;
    TImage32* tizoommv6_2 = nullptr;
    TImage32* tiwebmv6 = nullptr;
    TImage32* imgkarteuebersicht = nullptr;
    int karteuebersichtmovex = 0;
    int karteuebersichtmovey = 0;
    bool startb = false;
    bool forminitok = false;
    bool keinResize = false;
    bool panelwebmv6vis = false;
    bool DKVonHauptMenue = false;
    std::unique_ptr<TKarteallInterface> Karte_;
    std::unique_ptr<TKarteallInterface> KarteUebersicht;
    std::unique_ptr<TMV4ContainerControlLayout> MV4ContainerControlLayout;
    std::unique_ptr<Imv4containerform2> mv4containerform2;
    // ---- the settings side panel (made only while the side panel is allowed: never here) ----
    std::unique_ptr<TKarteControlRechtsCtrl> kartecontrolRechtsCtrl;
    void DoFormInitRechtsCtrl() override;
    void DoFormSpeichereRechtsCtrl(bool onclose_oder_neuaufbau) override;
    // After the statistics logbook changed: the panel's band and mode lists anew.
    void RechtsNachLogAendern();
    TBildListe ImageListHaupt;
    TBildListe ImageListHauptHot;
    QTimer Starttimer;
    // Whether a layout was given by the switch-bar layout (0 one row, 1 to 5 layouts B to F).
    int schalterLayout = -1;
    // Whether the map-type group stands in two rows, for a bar too narrow for it in one.
    bool gruppeGefaltet = false;

    int s(int n);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // What a box's shaded background was last made from: the same map pixels under its rings,
    // place, size and colours give the same background. A redraw shades every box twice, and most
    // redraws leave the map under the boxes as it was.
    struct SchattenEingaben
    {
        const TImage32* box = nullptr;
        qint64 ergebnis = 0; // the background's cache key: nobody else set the box's picture
        QSize karte;
        std::vector<QRgb> ring;
        QPoint lage;
        QSize groesse;
        TColor untergrund = 0;
        bool weiss = false;
        // The map picture's cache key when the ring was read: not part of the inputs, as
        // another picture with the same ring pixels gives the same background.
        qint64 quelle = 0;

        bool gleicheLage(const SchattenEingaben& o) const
        {
            return box == o.box && ergebnis == o.ergebnis && karte == o.karte && lage == o.lage
                && groesse == o.groesse && untergrund == o.untergrund && weiss == o.weiss;
        }
        bool operator==(const SchattenEingaben& o) const { return gleicheLage(o) && ring == o.ring; }
    };
    std::vector<SchattenEingaben> m_schatten;
    std::vector<QRgb> m_schattenPuffer;
    // What the overview's framed picture was last made from (cache keys of the overview map and
    // of the result, and the frame).
    struct UebersichtEingaben
    {
        qint64 quelle = 0, ergebnis = 0;
        QRect rahmen;

        bool operator==(const UebersichtEingaben&) const = default;
    };
    UebersichtEingaben m_uebersichtBild;
    // What the engine's switch check works on in place of the locator switch (see
    // schalterPruefen).
    std::unique_ptr<QCheckBox> m_locatorVertreter;
    // The one memory of the layer switches a view or the map turns for its time. A view (a list,
    // a search, a pick, the statistics) turns a switch and gives back the user's setting when it
    // ends, however it ends. The map forces some at every check: "Grd" off in the statistics'
    // locator view, "Orte" and "phys" off in the azimuthal projection, "Loc" on in both, the zones
    // off on the globe and the azimuthal map; the switch gets back what it stood at when that
    // ends. A click is the user's: no view gives the switch back over it, and the stored layers
    // are the user's.
    struct SchalterStand
    {
        QCheckBox* schalter = nullptr;
        // The user's setting, while the view or the map holds the switch.
        bool nutzer = false;
        // The open view turned the switch.
        bool vonAnsicht = false;
        // The map forces the switch: what it stood at when that began (the user's setting, or
        // the view's turn when the view held it then), which it gets back when that ends.
        std::optional<bool> vorKarte;
        // The user clicked the switch while the open view lasts.
        bool geklickt = false;

        bool gehalten() const { return vonAnsicht || vorKarte.has_value(); }
    };
    std::vector<SchalterStand> m_schalterStaende;
    // The record of a switch, made on its first turn; find gives none for a switch never turned.
    SchalterStand& schalterStand(QCheckBox* schalter);
    const SchalterStand* findeSchalterStand(const QCheckBox* schalter) const;
    // The user clicked the switch (also through its label).
    void schalterGeklickt(QCheckBox* schalter);
    // The map forces the switch while solange holds, and gives it back when that ends.
    void karteHaelt(QCheckBox* schalter, bool solange);
    // The view ended: its switches go back to the user's.
    void ansichtsSchalterZurueck();
    // A switch as the user set it: the view's and the map's turns count no more.
    bool nutzerStand(const QCheckBox* schalter) const;

    // A line for the trace monitor.
    static void trace(const QString& s);
    // What the statistics switched for their time goes back (prefix labels, print button).
    void StatistikVerlassen();
    // A panel's own colour, or a widget's window background.
    static void setzeFarbe(QWidget* w, TColor c);
    void FormCreate();
    void baueFormular();
    void baueSchalterleiste();
    void baueKartenbereich();
    void baueWeblinkbox();
    void zeigeWebseiten(std::initializer_list<const char*> seiten);
    void baueToolbar();
    void initUebersicht();
    void zeichneUebersicht();
    // The thumbnails of the pictures of every ticked photo folder, on the finished frame.
    void zeichneFotos();
    void schalterPruefen(bool LEgross);
    // The projection box's index is the stored number of the projection.
    enumProjektionsArt projektion() const;
    void engineEinstellungen();
    void uebernimmLocatorText(const QString& text);
    // Installs every hook the window serves (Tmv4containerformHooks.cpp); entferneHooks puts
    // back what was there before.
    void installiereHooks();
    void baueKartenmenue();
    void baueFlaggemenue();
    void locMarkeSetzen(LocMarke marke);
    struct Liste;
    void oeffneListe(const Liste& l, QObject* sender, bool mithideall);
    void oeffneSuchpanel(const char* knopf, const char* ansicht, const char* titel, QObject* sender);
    void zeigeListenSpalte();
    void entferneHooks();
    QWidget* suchpanel(const char* name) const;

    TdbProject* dbProjectZeichneQSOs = nullptr;
    // The hosted panel, watched: its host may have freed it already.
    QPointer<QWidget> m_pformWache;
    bool m_gezeigt = false;
    // Until the map has been painted on screen nobody has seen a quick picture: a change of size
    // then draws the full map once the sizes of the show have settled, instead of a quick picture
    // that the resize timer replaces half a second later.
    bool m_karteGemalt = false;
    bool m_volleZeichnungGeplant = false;
    int m_volleBeiPlanung = 0;
    void planeVolleZeichnung();
    // The zoom of the last whole-map view the window set.
    float m_ganzeKarteZoom = -1;
    bool m_ziehen = false;
    // The tool button of the open view (down), or none.
    QToolButton* m_offeneAnsicht = nullptr;
    QPoint m_letztePos;
    // The guards of the installed hooks; null while none are installed.
    struct InstallierteHooks;
    struct HooksFreigeben
    {
        void operator()(InstallierteHooks* h) const;
    };
    std::unique_ptr<InstallierteHooks, HooksFreigeben> m_hooks;
};
