// The map window: the main map and the overview map, the switch bar under the map (layers,
// world or Germany map, projection), the coordinates box, the zoom column and the web-link box
// on the map, the left tool bar of reference-data views, and the page control whose only visible
// tab is "Karte". The form itself never shows: the main window takes its top panel pform into its
// own client area and gives it back before the window closes. The second container form and the
// container functions are reached through their interfaces.
#pragma once

#include "app/IMV4ContainerFkt.h"
#include "app/Imv4containerform2.h"
#include "app/TMV4ContainerControlLayout.h"
#include "radio/SetupsPersistenzHooks.h"
#include "ui/TpzForm.h"

#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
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

    // --- drawing -------------------------------------------------------------------------------
    void zeichneallewj();
    void druckeallewj();
    void btndruckmv4Click();
    void preZeichnealle(TKarteAllBasis* karte);
    void postZeichnealle(TKarteAllBasis* karte);
    void Resetzoomfaktorwj(uint8_t region);

    // --- layout --------------------------------------------------------------------------------
    void panelrechtskarteResize(QObject* sender);
    void panelrechtskarteResizePrim(bool test, int awidth, int aheight);
    void pformResize();
    void panelUntenmv6Resize();

    // --- information boxes ----------------------------------------------------------------------
    // False when nothing was computed (no second form, or the boxes were stopped).
    bool GetLandinfoXYEnd(int tbwidth, int tbheight, int& xend, int& yend, bool mitLandbegrenzung, int Abstand);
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

    // The layer switches as the settings row keeps them; setting them draws once.
    SetupsPersistenzHooks::Ebenen ebenen() const;
    void setEbenen(const SetupsPersistenzHooks::Ebenen& e);
    // "anderes Log öffnen": the map's logbook choice, then the new QSO marks.
    void oeffneAnderesLog();
    // The logbook project whose QSOs are drawn.
    void setProjekt(TdbProject* p) { dbProjectZeichneQSOs = p; }
    TdbProject* projekt() const { return dbProjectZeichneQSOs; }
    // The line of position, locator and QSO under the map pointer.
    QString infoText(int x, int y) const;
    bool wirdBewegt() const;

    // --- hooks set by the program ----------------------------------------------------------------
    // Lets the user link or read a logbook into the project; true when it changed.
    std::function<bool(QWidget* owner, TdbProject* projekt)> logbuchWaehlen;
    std::function<void()> logbuchGewechselt;
    // A layer switch changed (the settings row keeps them).
    std::function<void(const SetupsPersistenzHooks::Ebenen&)> ebenenGeaendert;
    // The privacy question; true when the user agrees or had agreed.
    std::function<bool()> datenschutz;
    // Runs the program's normal close sequence and ends with the exit code.
    std::function<void(int code)> programmEnde;
    // The print dialog; true when confirmed.
    std::function<bool()> druckDialog;
    // A tool-bar button was clicked (the reference-data views).
    std::function<void(const QString& knopf)> toolbarKlick;
    // Whether the main window has been shown (the tool bar highlights only after that).
    std::function<bool()> hauptfensterGezeigt;
    // The container functions (not owned); without them plain answers.
    IMV4ContainerFkt* containerFkt = nullptr;
    // Makes the second container form; unset: there is none.
    static std::function<std::unique_ptr<Imv4containerform2>(Tmv4containerform&)>& Form2Fabrik();

    // How often zeichneallewj reached the engine, and how often the tool bar repainted in place.
    int zeichnungen = 0;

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
    TpzPanel* panelSchaltermv6 = nullptr;
    TpzPanel* pthumbmv6 = nullptr;
    // The hidden older switch bar: the Germany-map store and the move buttons the engine handles.
    TpzPanel* panelUnten = nullptr;
    QCheckBox* btnDLmv4_ = nullptr;
    QToolButton* btnMoveLeft = nullptr;
    QToolButton* btnMoveRight = nullptr;
    QToolButton* btnMoveTop = nullptr;
    QToolButton* btnMoveBottom = nullptr;

    // --- fields --------------------------------------------------------------------------------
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
    TBildListe ImageListHaupt;
    TBildListe ImageListHauptHot;
    QTimer Starttimer;
    // Whether a layout was given by the switch-bar layout (0 one row, 1 to 5 layouts B to F).
    int schalterLayout = -1;

    int s(int n);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormCreate();
    void baueFormular();
    void baueSchalterleiste();
    void baueKartenbereich();
    void baueToolbar();
    void initUebersicht();
    void zeichneUebersicht();
    void schalterPruefen(bool LEgross);
    void engineEinstellungen();
    void uebernimmLocatorText();
    void installiereHooks();
    void entferneHooks();
    QWidget* suchpanel(const char* name) const;

    TdbProject* dbProjectZeichneQSOs = nullptr;
    IMV4ContainerFkt m_keineContainerFkt;
    // The hosted panel, watched: its host may have freed it already.
    QPointer<QWidget> m_pformWache;
    bool m_gezeigt = false;
    // The zoom of the last whole-map view the window set.
    float m_ganzeKarteZoom = -1;
    bool m_hooksDa = false;
    bool m_ziehen = false;
    QPoint m_letztePos;
    struct AlteHooks;
    std::unique_ptr<AlteHooks> m_alteHooks;
};
