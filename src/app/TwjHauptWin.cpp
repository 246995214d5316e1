#include "app/TwjHauptWin.h"

#include "base/EndeSignaleAnbindung.h"

#include "app/FormNachrichten.h"
#include "app/TEinzelInstanz.h"
#include "app/TFirmaWinCtrl.h"
#include "app/TFormSQLMonitor.h"
#include "app/TIndexFortschritt.h"
#include "app/TStartWinCtrl.h"
#include "app/TVersionVergleich.h"
#include "base/EndeSignaleAnbindung.h"
#include "base/GlobStartVerzeichnis.h"
#include "base/TFormMessageEvent.h"
#include "base/TProgrammFkt.h"
#include "base/TSchreibschutz.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "base/ToVerzeichnisse.h"
#include "db/DbMeldung.h"
#include "platform/DateiPruefung.h"
#include "platform/FontSubstitution.h"
#include "platform/TEndeSignale.h"
#include "ui/ToGridFarbregeln.h"
#include "ui/ToLayout.h"
#include "ui/ToLayoutFenster.h"
#include "ui/ToMessages.h"
#include "ui/TpzMenueStil.h"
#include "ui/TpzPaintPanel.h"
#include "ui/TpzPanel.h"
#include "ui/UiHooks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QSessionManager>
#include <QVBoxLayout>

namespace {

void trace(const char* s)
{
    ProgrammFkt.SQLMonitor(QString::fromLatin1(s));
}

QLabel* statusLabel(QWidget* owner, const char* name, const QString& text)
{
    auto* l = new QLabel(text, owner);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(FontSubstitution::font(QStringLiteral("Arial"), 8));
    l->setStyleSheet(QStringLiteral("color: #000080;"));
    return l;
}

} // namespace

TwjHauptWin::TwjHauptWin(IHauptwinDienste& dienste, QWidget* parent)
    : TpzForm(parent, Qt::Window)
    , dienste(dienste)
{
    setObjectName(QStringLiteral("wjHauptWin"));
    setWindowTitle(QStringLiteral("Morvath"));
    setMinimumSize(640, 473);
    resize(1157, 843);
    setFont(FontSubstitution::font(QStringLiteral("Arial"), 8));
    baueOberflaeche();

    // Design states: Timer1 and zeittimer run from creation, the others wait for their starter.
    const auto einmal = [this](QTimer& t, const char* name, int ms, auto handler) {
        t.setObjectName(QString::fromLatin1(name));
        t.setInterval(ms);
        t.setSingleShot(true);
        connect(&t, &QTimer::timeout, this, handler);
    };
    einmal(Timer1, "Timer1", 5000, &TwjHauptWin::Timer1Timer);
    einmal(Preloadtimer, "Preloadtimer", 500, &TwjHauptWin::PreloadtimerTimer);
    einmal(Starttimer, "Starttimer", 1, &TwjHauptWin::StarttimerTimer);
    einmal(Timerformresize, "Timerformresize", 100, &TwjHauptWin::FormResizeprim);
    einmal(TimerStartwinschliessen, "TimerStartwinschliessen", 100,
        [] { TIndexFortschritt::SendeAnAlleForms(FormNachrichten::StartwinSchliessen, 0, 0, QString()); });
    einmal(TimerAfterMonitorDpiChanged, "TimerAfterMonitorDpiChanged", 1, [] {});
    einmal(StarttimerKomplettladen, "StarttimerKomplettladen", 1, [] {});
    // The clock timer keeps running and has nothing to do in this program.
    zeittimer.setObjectName(QStringLiteral("zeittimer"));
    zeittimer.setInterval(30000);
    zeittimer.start();
    Timer1.start();
}

TwjHauptWin::~TwjHauptWin()
{
    entferneHooks();
}

void TwjHauptWin::baueOberflaeche()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pFormUG = new TpzPaintPanel(this);
    pFormUG->setObjectName(QStringLiteral("pFormUG"));
    auto* ugLayout = new QVBoxLayout(pFormUG);
    ugLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pFormUG, 1);

    StatusPanel = new TpzPanel(this);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    StatusPanel->setFixedHeight(21);
    StatusPanel->BevelOuter = bvLowered;
    auto* status = new QHBoxLayout(StatusPanel);
    status->setContentsMargins(4, 0, 4, 0);
    status->setSpacing(8);

    eFortschrittlabel = statusLabel(StatusPanel, "eFortschrittlabel", QString());
    eFortschrittlabel->setStyleSheet(QString());
    eFortschrittlabel->hide();
    eFortschritt = new QProgressBar(StatusPanel);
    eFortschritt->setObjectName(QStringLiteral("eFortschritt"));
    eFortschritt->setFixedSize(153, 16);
    eFortschritt->setTextVisible(false);
    eFortschritt->hide();
    lCopyright = statusLabel(StatusPanel, "lCopyright", QStringLiteral("© Zorbin Software"));
    lCopyright->setCursor(Qt::PointingHandCursor);
    Label2 = statusLabel(StatusPanel, "Label2", ToSetups.DomainHTTPS(true).section(u'/', 2, 2));
    Label2->setCursor(Qt::PointingHandCursor);
    lneueversion = new QLabel(QStringLiteral("neue Version liegt als OnlineUpdate bereit"), StatusPanel);
    lneueversion->setObjectName(QStringLiteral("lneueversion"));
    QFont fett = FontSubstitution::font(QStringLiteral("Arial"), 9);
    fett.setBold(true);
    fett.setUnderline(true);
    lneueversion->setFont(fett);
    lneueversion->setStyleSheet(QStringLiteral("color: rgb(64,128,128);"));
    lneueversion->setCursor(Qt::PointingHandCursor);
    lneueversion->hide();
    lsqlmonitor = statusLabel(StatusPanel, "lsqlmonitor", QStringLiteral("SQL-Monitor"));
    lsqlmonitor->hide();

    status->addWidget(eFortschrittlabel);
    status->addWidget(eFortschritt);
    status->addWidget(lCopyright);
    status->addStretch(1);
    status->addWidget(lsqlmonitor);
    status->addWidget(lneueversion);
    status->addWidget(Label2);
    layout->addWidget(StatusPanel);

    for (QLabel* l : { lCopyright, Label2, lneueversion, lsqlmonitor })
        l->installEventFilter(this);
}

// --- start -------------------------------------------------------------------------------------

QString TwjHauptWin::OrdnerUnterDaten(const QString& ordner, const QString& datenOrdner)
{
    // Complete paths stay; so do Windows-made ones (drive letter or network share), as written.
    if (ordner.isEmpty() || ordner.startsWith(u'/') || ordner.contains(u':')
        || ordner.startsWith(QStringLiteral("\\\\")))
        return ordner;
    return datenOrdner + ordner;
}

QString TwjHauptWin::Titel()
{
    return QStringLiteral("MORVATH    (Rel.") + QString::number(TVersionVergleich::HauptVersion()) + u'.'
        + TVersionVergleich::ReleaseNummer() + QStringLiteral(")  ");
}

void TwjHauptWin::installiereHooks()
{
    if (m_hooksInstalliert)
        return;
    m_hooksInstalliert = true;
    m_uiHooks.emplace(TUiHooks { .hilfe = [this](int thema) { dienste.ZeigeHilfe(thema); } });
    BaseHooks::setMainWindow(this);
    qApp->installEventFilter(this);
}

void TwjHauptWin::entferneHooks()
{
    if (!m_hooksInstalliert)
        return;
    m_hooksInstalliert = false;
    m_uiHooks.reset();
    if (BaseHooks::mainWindow() == this)
        BaseHooks::setMainWindow(nullptr);
    qApp->removeEventFilter(this);
}

bool TwjHauptWin::FormCreate()
{
    trace("TwjHauptWin.FormCreate in");
    InitFormEreignisse();
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // Time zone: the offset as the operating system reports it.
    ToDates.setUTCVersatzMinuten(ToDates.getZeitZoneVersatz());

    dienste.InitProjekte();
    forminitok = false;

    // Folders.
    GlobStartVerzeichnis = QDir::currentPath() + u'/';
    Verzeichnisse.GetMorvathPfadDaten(GlobStartVerzeichnis);
    const QString daten = ToSetups.getExtern()->Programme().MorvathPfadDaten();
    ToSetupDirs dirs = *ToSetups.getDirs();
    dirs.setDirDaten(daten);
    dirs.setDirTemp(OrdnerUnterDaten(dirs.DirTemp(), daten));
    dirs.setDirUpdate(OrdnerUnterDaten(dirs.DirUpdate(), daten));
    ToSetups.setDirs(dirs);
    // One copy per data folder, whatever runtime folder each was started with: the second
    // says so and ends before it opens anything there.
    if (m_einzelInstanz
        && m_einzelInstanz->SperreDatenordner(daten) == TEinzelInstanz::Ergebnis::LaeuftBereits) {
        m_laeuftBereits = true;
        ToMessages::instance().pzHinweis(
            QStringLiteral("Morvath"), QString(), TEinzelInstanz::MeldungDatenordner(daten), false);
        return false;
    }
    // A data folder the user cannot write: said once, then the program only reads.
    if (TSchreibschutz::Pruefe(daten))
        ToMessages::instance().pzHinweis(QStringLiteral("Morvath"), QStringLiteral("Schreibgeschützt"),
            TSchreibschutz::StartText(), false);
    // The temporary and update folders exist from the start: the version check writes its
    // answer into the update folder and cannot start without it.
    for (const QString& ordner : { dirs.DirTemp(), dirs.DirUpdate() })
        if (ordner.startsWith(u'/') && !TSchreibschutz::Aktiv())
            QDir().mkpath(ordner);

    installiereHooks();

    if (!dienste.Initialisiere_Datenbanken()) {
        // The database layer has shown its message; nothing else may run.
        entferneHooks();
        return false;
    }
    if (!dienste.TestOpenSetup()) {
        m_beendenVerlangt = true;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }

    trace("TwjHauptWin.Formcreate OpenDateien in");
    dienste.OeffneTabellen();
    trace("TwjHauptWin.Formcreate OpenDateien out");
    dienste.Lesesetups();
    ToGridFarbregeln::SetzeGridHighlightAusSetups();
    layoutFenster().InitFensterGroesseHauptwin(this, false, true);

    DoStartfenster(0);
    DoStartfenster(1);
    setWindowTitle(Titel());

    trace("TWjHauptwin.FormCreate InitHauptmenue");
    InitHauptmenue();

    m_karteninhalt = dienste.ErstelleKartenfenster(this);
    DoStartfenster(2);
    dienste.InitKartenfenster();
    DoStartfenster(3);
    trace("TWjHauptwin.FormCreate pForm.Parent");
    if (m_karteninhalt) {
        m_karteninhalt->setParent(pFormUG);
        pFormUG->layout()->addWidget(m_karteninhalt);
        m_karteninhalt->show();
    }
    DoStartfenster(4);
    dienste.EinlesenTextdateien();
    dienste.KarteInit();
    DoStartfenster(5);
    dienste.OeffneLocAnzeige();
    dienste.ResetZoom();
    forminitok = true;
    DoStartfenster(6);
    DoStartfenster(7);

    if (!ToSetups.DirTemp().isEmpty() && !TSchreibschutz::Aktiv())
        QDir().mkpath(ToSetups.DirTemp());
    lsqlmonitor->setVisible(ToSetups.IstEntwicklerCall(ToSetups.GetGlobCall()));
    layoutFenster().InitFensterGroesseHauptwin(this, false, true);
    dienste.AktiviereKartenfenster();

    delete GlobStartWinCtrl;
    GlobStartWinCtrl = nullptr;
    trace("TwjHauptWin.formcreate out");
    return true;
}

void TwjHauptWin::DoStartfenster(uint8_t step)
{
    ProgrammFkt.SQLMonitor(QStringLiteral("TwjHauptWin.DoStartfenster in ") + QString::number(step));
    if (step == 0) {
        delete GlobStartWinCtrl;
        GlobStartWinCtrl = new TStartWinCtrl(nullptr, this);
        GlobStartWinCtrl->Execute();
    } else if (GlobStartWinCtrl) {
        QString zeile;
        switch (step) {
        case 1:
            GlobStartWinCtrl->UpdateDaten();
            zeile = QStringLiteral("Öffne Datenbanken...");
            break;
        case 2:
            zeile = QStringLiteral("Initialisiere Hauptfenster...");
            break;
        case 3:
            zeile = QStringLiteral("Lade Karten...");
            break;
        default:
            zeile = QStringLiteral("...");
            break;
        }
        GlobStartWinCtrl->UpdateAnzeige(zeile, 0, 0);
    }
    QCoreApplication::processEvents();
    trace("TwjHauptWin.DoStartfenster out");
}

// --- menu --------------------------------------------------------------------------------------

QList<TwjHauptWin::TMenueEintrag> TwjHauptWin::HauptmenueStruktur()
{
    return {
        { 0, QStringLiteral("    Daten"), nullptr },
        { 1, QStringLiteral("DXCC"), &TwjHauptWin::DXCC1Click },
        { 1, QStringLiteral("IOTA"), &TwjHauptWin::IOTA1Click },
        { 1, QStringLiteral("Lighthouse"), &TwjHauptWin::Lighthouse1Click },
        { 1, QStringLiteral("Präfix"), &TwjHauptWin::Prefix2Click },
        { 1, QStringLiteral("Rufzeichen"), &TwjHauptWin::Rufzeichen1Click },
        { 1, QStringLiteral("Locator"), &TwjHauptWin::Locator1Click },
        { 1, QStringLiteral("Orte"), nullptr },
        { 2, QStringLiteral("Welt"), &TwjHauptWin::Welt1Click },
        { 2, QStringLiteral("Deutschland"), &TwjHauptWin::Deutschland1Click },
        { 1, QStringLiteral("-"), nullptr },
        { 1, QStringLiteral("Beenden"), &TwjHauptWin::Beenden1Click },
        { 0, QStringLiteral("    Statistik"), &TwjHauptWin::Statistik1Click },
        { 0, QStringLiteral("    QSL-Karten"), &TwjHauptWin::QSLKarten1Click },
        { 0, QStringLiteral("    Extras"), nullptr },
        { 1, QStringLiteral("Programm-Optionen"), &TwjHauptWin::Optionen1Click },
        { 1, QStringLiteral("Import aus Morvath 4"), &TwjHauptWin::ImportausMorvath31Click },
        { 1, QStringLiteral("Online-Update"), &TwjHauptWin::MenueLabelExtrasUpdateverwaltungClick },
        { 1, QStringLiteral("Datenschutz"), &TwjHauptWin::Datenschutz1Click },
        { 0, QStringLiteral("    Hilfe"), nullptr },
        { 1, QStringLiteral("Inhalt"), &TwjHauptWin::Inhalt1Click },
        { 1, QStringLiteral("Hotline"), &TwjHauptWin::HotlineBestellungen1Click },
        { 1, QStringLiteral("Info"), &TwjHauptWin::Info1Click },
    };
}

QAction* TwjHauptWin::neueAktion(const TMenueEintrag& e, QObject* owner)
{
    auto* a = new QAction(e.caption, owner);
    if (e.klick) {
        const auto klick = e.klick;
        connect(a, &QAction::triggered, this, [this, klick] { (this->*klick)(); });
    }
    return a;
}

void TwjHauptWin::InitHauptmenue()
{
    const bool startseiteAn = HauptmenueItemStartseiteEnabled();
    // A second build replaces the whole menu.
    if (hauptmenue) {
        layout()->setMenuBar(nullptr);
        delete hauptmenue;
        hauptmenue = nullptr;
        hauptmenuitemstartseite = nullptr;
    }
    hauptmenue = new QMenuBar(this);
    hauptmenue->setObjectName(QStringLiteral("hauptmenue"));
    hauptmenue->setNativeMenuBar(false);
    const ToSetupLayout& lay = *ToSetups.getLayout();
    if (lay.FontSize() > 0)
        hauptmenue->setFont(FontSubstitution::font(
            lay.FontName().isEmpty() ? QStringLiteral("Segoe UI") : lay.FontName(), lay.FontSize()));

    hauptmenuitemstartseite = hauptmenue->addAction(QStringLiteral("Startseite"));
    hauptmenuitemstartseite->setObjectName(QStringLiteral("hauptmenuitemstartseite"));
    hauptmenuitemstartseite->setEnabled(startseiteAn);
    hauptmenuitemstartseite->setVisible(pzLayout().Farbschema() != 1);
    connect(hauptmenuitemstartseite, &QAction::triggered, this, &TwjHauptWin::StartseiteClick);

    QMenu* bar = nullptr;
    QMenu* unter = nullptr;
    for (TMenueEintrag e : HauptmenueStruktur()) {
        if (e.ebene > 0)
            e.caption = e.caption.trimmed();
        if (e.ebene == 0) {
            unter = nullptr;
            // A bar entry without children acts at once; the others open their drop-down.
            if (e.klick) {
                bar = nullptr;
                hauptmenue->addAction(neueAktion(e, hauptmenue));
            } else {
                bar = hauptmenue->addMenu(e.caption);
            }
        } else if (e.ebene == 1 && bar) {
            if (e.caption == u'-') {
                bar->addSeparator();
                unter = nullptr;
            } else if (!e.klick) {
                unter = bar->addMenu(e.caption);
            } else {
                bar->addAction(neueAktion(e, bar));
                unter = nullptr;
            }
        } else if (e.ebene == 2 && unter) {
            unter->addAction(neueAktion(e, unter));
        }
    }
    // Drawn by the program's menu style, its drop-downs as main-menu entries.
    TpzMenueStil::Einrichten(hauptmenue, enumMenueArt::eMenueHauptw);
    layout()->setMenuBar(hauptmenue);
}

void TwjHauptWin::EnableHauptmenueItemStartseite(bool en)
{
    if (hauptmenuitemstartseite)
        hauptmenuitemstartseite->setEnabled(en);
}

bool TwjHauptWin::HauptmenueItemStartseiteEnabled() const
{
    return hauptmenuitemstartseite && hauptmenuitemstartseite->isEnabled();
}

void TwjHauptWin::DXCC1Click()
{
    dienste.KlickeToolbar(QStringLiteral("menueDXCC"));
}
void TwjHauptWin::IOTA1Click()
{
    dienste.KlickeToolbar(QStringLiteral("menueiota"));
}
void TwjHauptWin::Lighthouse1Click()
{
    dienste.KlickeToolbar(QStringLiteral("menuelighthouse"));
}
void TwjHauptWin::Prefix2Click()
{
    dienste.KlickeToolbar(QStringLiteral("menueprefix"));
}
void TwjHauptWin::Rufzeichen1Click()
{
    dienste.KlickeToolbar(QStringLiteral("menuecall"));
}
void TwjHauptWin::Locator1Click()
{
    dienste.KlickeToolbar(QStringLiteral("menuelocator"));
}
void TwjHauptWin::Welt1Click()
{
    dienste.KlickeToolbar(QStringLiteral("menueortewelt2"));
}
void TwjHauptWin::Deutschland1Click()
{
    dienste.KlickeToolbar(QStringLiteral("menueortedl2"));
}
void TwjHauptWin::Beenden1Click()
{
    close();
}
void TwjHauptWin::Statistik1Click()
{
    dienste.KlickeToolbar(QStringLiteral("menueStatistik"));
}
void TwjHauptWin::QSLKarten1Click()
{
    dienste.KlickeToolbar(QStringLiteral("menueqsl"));
}
void TwjHauptWin::Optionen1Click()
{
    dienste.Optionen(this);
}
void TwjHauptWin::ImportausMorvath31Click()
{
    dienste.ImportAusAlterVersion(this);
}
void TwjHauptWin::MenueLabelExtrasUpdateverwaltungClick()
{
    dienste.ZeigeUpdateSeite();
}
void TwjHauptWin::Datenschutz1Click()
{
    dienste.Datenschutz();
}
void TwjHauptWin::Inhalt1Click()
{
    dienste.ZeigeHilfe(HilfeInhalt);
}

void TwjHauptWin::HotlineBestellungen1Click()
{
    ToMessages::instance().pzHinweis(QString(), QString(),
        QStringLiteral("Morvath - Hotline und Bestellung:\n\n"
                       "Zorbin Software\n"
                       "Postanschrift: siehe Web-Seite\n"
                       "E-Mail: ")
            + TFirmaWinCtrl::Daten().lemail_caption + u'\n' + TFirmaWinCtrl::Daten().lweb_caption,
        false);
    dienste.ZeigeHilfe(HilfeHotline);
}

void TwjHauptWin::Info1Click()
{
    try {
        dienste.ZeigeInfo(this);
    } catch (const std::exception&) {
        // A failing information window must not take the program with it.
    }
}

void TwjHauptWin::StartseiteClick()
{
    dienste.KarteHideAll();
    HideAll();
}

// --- running -----------------------------------------------------------------------------------

void TwjHauptWin::showEvent(QShowEvent* e)
{
    TpzForm::showEvent(e);
    if (!formshowok)
        FormShow();
}

void TwjHauptWin::FormShow()
{
    trace("TwjHauptWin.FormShow in");
    UnterdrueckeFlackern(true);
    if (!isMaximized())
        layoutFenster().ResetFensterGroesseHauptwin(this);
    dienste.CheckChangeToolbarHoehe();
    Preloadtimer.start();
    formshowok = true;
    Starttimer.start();
    trace("TwjHauptWin.FormShow out");
}

void TwjHauptWin::StarttimerTimer()
{
    trace("TwjHauptWin.StarttimerTimer in");
    dienste.SichereLabelProjekt();
    dienste.FuelleFotoOrdner();
    TestneueVersion();
    ToSetupWeitere& weitere = *ToSetups.getWeitere();
    const qint64 erwartet = weitere.Upd().UpdExeNeuGroesse();
    const qint64 groesse = dienste.ProgrammGroesse();
    if (erwartet > 0 && groesse > 0 && erwartet != groesse)
        ToMessages::instance().pzHinweis(QStringLiteral("Hinweis"),
            QStringLiteral("Evtl.Update fehlgeschlagen"),
            QStringLiteral(
                "Die Größe der Anwendung entspricht nicht der Updateinformation. Wahrscheinlich ist das "
                "letzte Update fehlgeschlagen.\nWiederholen Sie das Update oder nehmen mit der Hotline "
                "Verbindung auf."),
            false);
    // Shown at most once after an update.
    weitere.Upd().setUpdExeNeuGroesse(0);
    trace("TwjHauptWin.StarttimerTimer out");
}

void TwjHauptWin::Timer1Timer()
{
    trace("TwjHauptWin.Timer1Timer in");
    dienste.WandleVorschaubilder();
    trace("TwjHauptWin.Timer1Timer out");
}

void TwjHauptWin::PreloadtimerTimer()
{
    // While the map moves try again later.
    if (dienste.KarteWirdBewegt()) {
        Preloadtimer.start();
        return;
    }
    trace("TwjHauptWin.PreloadtimerTimer in");
    dienste.StartePreloads();
    trace("TwjHauptWin.PreloadtimerTimer out");
}

void TwjHauptWin::TestneueVersion()
{
    trace("TwjHauptWin.TestneueVersion in");
    lneueversion->hide();
    // The check keeps its answer in the update folder, which a read-only data folder cannot hold.
    if (ToSetups.getWeitere()->UpdatebereitInfo() && !TSchreibschutz::Aktiv()) {
        QPointer<TwjHauptWin> self(this);
        dienste.HoleUpdateInfo([self] {
            if (self)
                self->TestneueVersionFertig();
        });
    }
    trace("TwjHauptWin.TestneueVersion out");
}

void TwjHauptWin::TestneueVersionFertig()
{
    trace("TwjHauptWin.TestneueVersionFertig in");
    QFile f(ToSetups.getDirs()->DirUpdate() + QStringLiteral("updinfomv6-.txt"));
    if (!DateiPruefung::Oeffne(f, QIODevice::ReadOnly))
        return;
    const QStringList zeilen = QString::fromLatin1(f.readAll()).split(u'\n');
    QStringList ohneCr;
    for (const QString& z : zeilen)
        ohneCr << (z.endsWith(u'\r') ? z.chopped(1) : z);
    if (TVersionVergleich::NeuereVersionInInfo(
            ohneCr, TVersionVergleich::ProgrammKey(), TVersionVergleich::EigeneVersion()))
        lneueversion->show();
}

void TwjHauptWin::lsqlmonitorClick()
{
    // Created once, owned by the application; it records from now on.
    if (!FormSQLMonitor) {
        FormSQLMonitor = new TFormSQLMonitor(nullptr);
        FormSQLMonitor->setAttribute(Qt::WA_DeleteOnClose, false);
        connect(qApp, &QCoreApplication::aboutToQuit, FormSQLMonitor, &QObject::deleteLater);
        BaseHooks::setTraceMonitor(FormSQLMonitor);
    }
    FormSQLMonitor->show();
    FormSQLMonitor->raise();
}

void TwjHauptWin::HideAll()
{
    if (dienste.EntferneUpdateSeite())
        TestneueVersion();
    EnableHauptmenueItemStartseite(false);
}

void TwjHauptWin::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    using M = IHauptwinDienste::Modul;
    for (M modul : { M::Karte, M::Update, M::QSLBibliothek }) {
        if (key == 0)
            return;
        dienste.KeyDown(modul, key, shift);
    }
    if (key == Qt::Key_F1) {
        dienste.ZeigeHilfe(HilfeInhalt);
        key = 0;
    }
}

void TwjHauptWin::FormKeyUp(int& key, Qt::KeyboardModifiers shift)
{
    using M = IHauptwinDienste::Modul;
    for (M modul : { M::Karte, M::Update, M::QSLBibliothek }) {
        if (key == 0)
            return;
        dienste.KeyUp(modul, key, shift);
    }
}

bool TwjHauptWin::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        const QString ziel = ToSetups.DomainHTTPS(true);
        if (watched == lCopyright || watched == Label2) {
            BaseHooks::go2Internet(ziel);
            return true;
        }
        if (watched == lsqlmonitor) {
            lsqlmonitorClick();
            return true;
        }
        if (watched == lneueversion) {
            MenueLabelExtrasUpdateverwaltungClick();
            return true;
        }
    }
    // Key preview: the window sees the keys of its controls first.
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        auto* w = qobject_cast<QWidget*>(watched);
        QWidget* fokus = QApplication::focusWidget();
        // A key passes the filter once per widget it travels through: take it at the first one.
        if (w && w->window() == this && (w == fokus || (!fokus && w == this))) {
            auto* k = static_cast<QKeyEvent*>(e);
            int key = k->key();
            if (e->type() == QEvent::KeyPress)
                FormKeyDown(key, k->modifiers());
            else
                FormKeyUp(key, k->modifiers());
            return key == 0;
        }
    }
    return TpzForm::eventFilter(watched, e);
}

void TwjHauptWin::mouseMoveEvent(QMouseEvent* e)
{
    TpzForm::mouseMoveEvent(e);
}

void TwjHauptWin::resizeEvent(QResizeEvent* e)
{
    TpzForm::resizeEvent(e);
    trace("TwjHauptWin.FormResize in");
    FormResizeprim();
    trace("TwjHauptWin.FormResize out");
}

void TwjHauptWin::FormResizeprim()
{
    trace("TwjHauptWin.FormResizeprim in");
    if (pFormUG)
        pFormUG->update();
    // A higher or lower window gives the map's tool bar other picture sizes.
    if (!sperreresizetoolbar)
        dienste.CheckChangeToolbarHoehe();
    trace("TwjHauptWin.FormResizeprim out");
}

std::optional<QRect> TwjHauptWin::hauptmenueBounds()
{
    if (!hauptmenue)
        return std::nullopt;
    return hauptmenue->geometry();
}

void TwjHauptWin::postMessage(int msg, qintptr wp, qintptr lp)
{
    QCoreApplication::postEvent(this, new TFormMessageEvent(msg, wp, lp));
}

qintptr TwjHauptWin::sendMessage(int msg, qintptr wp, qintptr lp)
{
    TFormMessageEvent e(msg, wp, lp);
    QCoreApplication::sendEvent(this, &e);
    return 0;
}

void TwjHauptWin::zeigeIndexAufbau(qintptr wp, qintptr lp, const QString& text)
{
    using namespace FormNachrichten;
    if (wp == IndexAufbauStart) {
        eFortschrittlabel->show();
        eFortschrittlabel->setText(text);
        eFortschritt->setRange(0, 10000);
        eFortschritt->setValue(0);
        eFortschritt->show();
        eFortschrittlabel->repaint();
    } else if (wp == IndexAufbauPosition) {
        eFortschritt->setValue(int(lp));
        eFortschritt->repaint();
    } else if (wp == IndexAufbauEnde) {
        eFortschrittlabel->clear();
        eFortschrittlabel->hide();
        eFortschritt->hide();
    }
}

bool TwjHauptWin::event(QEvent* e)
{
    if (e->type() == TFormMessageEvent::eventType()) {
        const auto* m = static_cast<TFormMessageEvent*>(e);
        switch (m->msg) {
        case FormNachrichten::SchliessenNachUpdate:
            close();
            break;
        case FormNachrichten::ZurueckZurKarte:
            dienste.KarteHideAll();
            HideAll();
            break;
        case FormNachrichten::IndexAufbau:
            zeigeIndexAufbau(m->wp, m->lp, m->text);
            break;
        default:
            break;
        }
        return true;
    }
    return TpzForm::event(e);
}

// --- close -------------------------------------------------------------------------------------

void TwjHauptWin::closeEvent(QCloseEvent* e)
{
    // The base dialog would turn the close into a reject; the main window runs its own sequence.
    if (m_geschlossen) {
        e->accept();
        return;
    }
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

bool TwjHauptWin::FormCloseQuery()
{
    HideAll();
    merkeFensterlage();
    return true;
}

void TwjHauptWin::merkeFensterlage()
{
    ToSetupLayout lay = *ToSetups.getLayout();
    const bool maximiert = isMaximized();
    lay.setHauptwinState(windowState() == Qt::WindowNoState ? 1 : 0);
    const QRect g = geometry();
    lay.setHauptWinTopNormal(g.top());
    lay.setHauptWinLeftNormal(g.left());
    lay.setHauptWinWidth(g.width());
    lay.setHauptWinHeight(g.height());
    if (maximiert) {
        lay.setHauptWinTopMax(g.top());
        lay.setHauptWinLeftMax(g.left());
    }
    ToSetups.setLayout(lay);
}

// --- ended from outside ------------------------------------------------------------------------

void TwjHauptWin::verbindeEndeSignale(TEndeSignale& signale)
{
    QPointer<TwjHauptWin> fenster(this);
    // The same close as "Daten -> Beenden"; the loop ends even if another window is still open.
    EndeSignaleAnbindung::verbinde(signale, [fenster] {
        if (fenster)
            fenster->close();
    });
#if QT_CONFIG(sessionmanager)
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { SitzungSichern(); });
#endif
}

void TwjHauptWin::SitzungSichern()
{
    if (m_geschlossen)
        return;
    merkeFensterlage();
    dienste.Schreibesetups();
}

void TwjHauptWin::FormClose()
{
    forminitok = false;
    SchliesseHauptfenster();
}

void TwjHauptWin::SchliesseHauptfenster()
{
    if (m_geschlossen)
        return;
    m_geschlossen = true;
    // Read-only: whatever the closing still tries to write is left quietly.
    TSchreibschutz::setProgrammEnde(true);
    // On a full disk every table, setting and cache the close writes fails alike: one notice at
    // the end says so, instead of one error each.
    DbMeldung::beginneEnde();
    for (QTimer* t : { &Timer1, &Preloadtimer, &Starttimer, &zeittimer, &Timerformresize,
             &TimerStartwinschliessen, &TimerAfterMonitorDpiChanged, &StarttimerKomplettladen })
        t->stop();
    if (m_karteninhalt) {
        pFormUG->layout()->removeWidget(m_karteninhalt);
        m_karteninhalt->hide();
        m_karteninhalt->setParent(nullptr);
    }
    dienste.KartenfensterZurueck(m_karteninhalt);
    m_karteninhalt = nullptr;
    dienste.KarteDeInit();
    dienste.FreigebenLabelProjekt();
    dienste.SchliesseProjektUndSetup();
    dienste.Schreibesetups();
    dienste.FreigebenKartenfenster();
    dienste.SchliesseTabellen();
    dienste.Schliesse_Datenbanken();
    DbMeldung::endeGesammelt();
    entferneHooks();
}
