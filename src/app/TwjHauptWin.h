// The program's main window: its creation is the start-up (folders, databases, tables, settings,
// start window, menu, map page), its timers finish the start once it shows, its status bar shows
// index rebuilds and a newer version, and its close stores the geometry and releases windows,
// tables and databases in a fixed order.
#pragma once

#include "app/IHauptwinDienste.h"
#include "base/BaseHooks.h"
#include "ui/TpzForm.h"
#include "ui/UiHooks.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class TpzPanel;
class TpzPaintPanel;
class TEinzelInstanz;
class TEndeSignale;

class TwjHauptWin : public TpzForm, public IMainWindow
{
    Q_OBJECT
public:
    explicit TwjHauptWin(IHauptwinDienste& dienste, QWidget* parent = nullptr);
    ~TwjHauptWin() override;

    // The start-up. False when the databases could not be started: the program then ends at
    // once with exit code 1, and the window is never shown. False too when another copy works
    // on the same data folder (LaeuftBereits): that is said, and the program ends with exit
    // code 0 before any database is opened.
    bool FormCreate();
    // The guard whose data folder lock FormCreate takes once the folder is known; without one
    // (tests) no lock is taken.
    void setEinzelInstanz(TEinzelInstanz* e) { m_einzelInstanz = e; }
    bool LaeuftBereits() const { return m_laeuftBereits; }
    // The settings table could not be opened: the program ends as soon as its message loop runs.
    bool BeendenVerlangt() const { return m_beendenVerlangt; }
    void DoStartfenster(uint8_t step);

    // --- ended from outside ----------------------------------------------------------------------
    // A caught SIGTERM, SIGHUP or SIGINT closes the window as "Beenden" does, once the event loop
    // is back at its top level (a running import stops first, open dialogs are ended), and then
    // ends the event loop. The session manager's save request writes the settings. Called after
    // FormCreate, right before the main loop starts.
    void verbindeEndeSignale(TEndeSignale& signale);
    // The session manager's save request: the window's place and every setting written now, as
    // the close would, while the program goes on.
    void SitzungSichern();

    // --- menu ----------------------------------------------------------------------------------
    struct TMenueEintrag
    {
        int ebene; // 0 bar entry, 1 its drop-down, 2 a sub-menu of a level-1 entry
        QString caption;
        void (TwjHauptWin::*klick)();
    };
    // The menu structure, in menu order; level-0 captions keep their leading blanks.
    static QList<TMenueEintrag> HauptmenueStruktur();
    void InitHauptmenue();
    void EnableHauptmenueItemStartseite(bool en);
    bool HauptmenueItemStartseiteEnabled() const;

    void DXCC1Click();
    void IOTA1Click();
    void Lighthouse1Click();
    void Prefix2Click();
    void Rufzeichen1Click();
    void Locator1Click();
    void Welt1Click();
    void Deutschland1Click();
    void Beenden1Click();
    void Statistik1Click();
    void QSLKarten1Click();
    void Optionen1Click();
    void ImportausMorvath31Click();
    void MenueLabelExtrasUpdateverwaltungClick();
    void Datenschutz1Click();
    void Inhalt1Click();
    void HotlineBestellungen1Click();
    void Info1Click();
    void StartseiteClick();

    // --- running -------------------------------------------------------------------------------
    void TestneueVersion();
    void TestneueVersionFertig();
    void HideAll();
    // Opens the trace monitor, which becomes the program's trace target.
    void lsqlmonitorClick();
    void SchliesseHauptfenster();
    // The key chain of the main tab's modules, then help on F1. key is 0 when someone took it.
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift);
    void FormKeyUp(int& key, Qt::KeyboardModifiers shift);

    void Timer1Timer();
    void PreloadtimerTimer();
    void StarttimerTimer();

    // A folder setting under the data folder unless it is complete or empty.
    static QString OrdnerUnterDaten(const QString& ordner, const QString& datenOrdner);
    // "MORVATH    (Rel.6.85.0)  ".
    static QString Titel();
    static constexpr int HilfeInhalt = 300000001;
    static constexpr int HilfeHotline = 300000003;

    // --- IMainWindow -----------------------------------------------------------------------------
    QWidget* skalForm() override { return this; }
    QObject* imageCollection(ImageCollection) override { return nullptr; }
    QObject* virtualImageListRechts(int) override { return nullptr; }
    QWidget* splitViewRechts() override { return nullptr; }
    std::optional<QRect> hauptmenueBounds() override;
    std::optional<QRect> titleBarBounds() override { return std::nullopt; }
    QProgressBar* fortschritt() override { return eFortschritt; }
    QLabel* fortschrittLabel() override { return eFortschrittlabel; }
    void postMessage(int msg, qintptr wp, qintptr lp) override;
    qintptr sendMessage(int msg, qintptr wp, qintptr lp) override;
    void schliesseRechtsCtrl() override { }

    // Controls.
    TpzPanel* StatusPanel = nullptr;
    QLabel* eFortschrittlabel = nullptr;
    QProgressBar* eFortschritt = nullptr;
    QLabel* lCopyright = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lneueversion = nullptr;
    QLabel* lsqlmonitor = nullptr;
    TpzPaintPanel* pFormUG = nullptr;
    QMenuBar* hauptmenue = nullptr;
    QAction* hauptmenuitemstartseite = nullptr;

    // Timers; each single-shot one fires once per start.
    QTimer Timer1;
    QTimer Preloadtimer;
    QTimer Starttimer;
    QTimer zeittimer;
    QTimer Timerformresize;
    QTimer TimerStartwinschliessen;
    QTimer TimerAfterMonitorDpiChanged;
    QTimer StarttimerKomplettladen;

    bool forminitok = false;
    bool formshowok = false;
    // Set while the platform rescales the window for another monitor: a resize then leaves the
    // map's tool bar as it is.
    bool sperreresizetoolbar = false;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    // Escape never closes the main window.
    void reject() override { }

private:
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    // The window's geometry into the layout settings (in memory).
    void merkeFensterlage();
    void FormResizeprim();
    void baueOberflaeche();
    void installiereHooks();
    void entferneHooks();
    void zeigeIndexAufbau(qintptr wp, qintptr lp, const QString& text);
    QAction* neueAktion(const TMenueEintrag& e, QObject* owner);

    IHauptwinDienste& dienste;
    QWidget* m_karteninhalt = nullptr;
    bool m_beendenVerlangt = false;
    TEinzelInstanz* m_einzelInstanz = nullptr;
    bool m_laeuftBereits = false;
    bool m_geschlossen = false;
    bool m_hooksInstalliert = false;
    // The help of the shared widgets and forms goes to the main window while it lives.
    std::optional<UiHooks::Scoped> m_uiHooks;
};
