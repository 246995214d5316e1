#include "app/THauptwinDienste.h"

#include "app/TDKModulUpdateFkt.h"
#include "app/TIndexFortschritt.h"
#include "app/TInfoWinCtrl.h"
#include "app/TKartenFkt.h"
#include "app/Tmv4containerform.h"
#include "app/TwjHauptWin.h"
#include "base/BaseHooks.h"
#include "base/BaseSettingsHooks.h"
#include "base/TSchreibschutz.h"
#include "base/ToSetups.h"
#include "db/DbHooks.h"
#include "db/TDBFkt.h"
#include "db/TStartdaten.h"
#include "db/TdbSetup.h"
#include "db/ToDatSetup.h"
#include "import/TImportFkt.h"
#include "logbook/LogImportStand.h"
#include "logbook/TQsoMarken.h"
#include "logbook/TQsoMarkenVorrat.h"
#include "logbook/TToDatProject.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"
#include "map/TKarteallInterface.h"
#include "photos/qsl/TDKModulQSLBibliothekenFkt.h"
#include "radio/SetupsPersistenz.h"
#include "radio/TToPrefix.h"
#include "refdata/TKarteDB.h"
#include "refdata/TKarteDBQuelleTabellen.h"
#include "refdata/TStartdatenNachtrag.h"
#include "refdata/TdbDFlaggen.h"
#include "refdata/ToDatCall.h"
#include "refdata/ToDatDFlaggen.h"
#include "refdata/ToDatIOTA.h"
#include "refdata/ToDatLandinfo.h"
#include "refdata/ToDatOrte.h"
#include "refdata/ToDatPunkte.h"
#include "stats/tools/TToolsFkt.h"
#include "ui/ToMessages.h"
#include "ui/TpzPaintPanel.h"
#include "web/TdbwebUpdate.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {

const enumsetOrte kOrteTabellen { eITUCQ, eOrteDL, eOrteDL2, eOrteWelt, eOrteWelt2, eLighthouse };
const enumsetPunkte kPunkteTabellen { ePunkte, ePunkteCQ, ePunkteITU, ePunktePhysis, ePunkteDL };
const enumsetIOTA kIOTATabellen { eIOTAStd, eIOTAKoord };
}

struct THauptwinDienste::InstallierteHooks
{
    InstallierteHooks(TDbHooks d, TSetupsPersistenzHooks s, TBaseSettingsHooks b)
        : db(std::move(d))
        , setups(std::move(s))
        , settings(std::move(b))
    { }
    DbHooks::Scoped db;
    SetupsPersistenzHooks::Scoped setups;
    BaseSettingsHooks::Scoped settings;
    // The picture viewer of the QSL libraries serves the map and the lists.
    FotoHooks::Scoped foto { TDKModulQSLBibliothekenFkt::Hooks() };
    // The update engine makes its page controller through the update module.
    WebHooks::Scoped web { TDKModulUpdateFkt::Hooks() };
};

THauptwinDienste::THauptwinDienste() = default;

THauptwinDienste::~THauptwinDienste()
{
    entferneHooks();
}

void THauptwinDienste::installiereHooks()
{
    if (m_hooks)
        return;
    TDbHooks db = DbHooks::hooks();
    // The sibling's settings tables are ISAM or SQLite by the generation installed beside.
    db.dkTreiber = [] { return ToProjecte().TestDKTreiber(); };
    // Rebuilds while the tables open report to every window from now on.
    db.rexFortschritt = &TIndexFortschritt::ReXFortschritt;

    TSetupsPersistenzHooks s;
    s.getCallSuffix = [](int nr) { return ToPrefix.getCallSuffix(nr); };
    s.setCallSuffix = [](int nr, const TCallSuffix& regel) { ToPrefix.setCallSuffix(nr, regel); };
    // The map window's switches live here until the map window keeps them itself; they exist
    // from the start, so a fresh row gets them too.
    s.kartenfensterDa = [] { return true; };
    s.stopZeichnen = [](bool) {};
    s.leseEbenen = [this] { return m_ebenen; };
    s.setzeEbenen = [this](const SetupsPersistenzHooks::Ebenen& e) { setEbenen(e); };
    s.faerbeKartenfenster = [](const SetupsPersistenzHooks::Farben&) {};

    // A switch the base layer stores at once (the Edge choice) writes the settings row.
    TBaseSettingsHooks b;
    b.speichern = [this] { Schreibesetups(); };

    m_hooks = std::make_unique<InstallierteHooks>(std::move(db), std::move(s), std::move(b));
}

void THauptwinDienste::setEbenen(const SetupsPersistenzHooks::Ebenen& e)
{
    m_ebenen = e;
    if (m_form)
        m_form->setEbenen(m_ebenen);
}

void THauptwinDienste::entferneHooks()
{
    m_hooks.reset();
}

bool THauptwinDienste::Initialisiere_Datenbanken()
{
    installiereHooks();
    // A new data folder gets the starter data before any table opens a connection to it.
    QString fehler;
    QStringList beiseite;
    if (!TSchreibschutz::Aktiv()
        && TStartdaten::Installiere(ToSetups.DirDaten(), &fehler, &beiseite) == TStartdaten::Ergebnis::Fehler)
        ToMessages::instance().pzHinweis(QStringLiteral("Startdaten"), QStringLiteral("Startdaten"),
            QStringLiteral("Die Startdaten konnten nicht angelegt werden:") + u'\n' + fehler, false);
    // A damaged data database was kept aside and replaced: said once, at this start.
    if (!beiseite.isEmpty())
        ToMessages::instance().pzHinweis(QStringLiteral("Startdaten"),
            QStringLiteral("Beschädigte Datendatei ersetzt"), TStartdaten::BeiseiteText(beiseite), false);
    // A folder made before the starter data of this program (or a data database restored from
    // an older backup) gets what it lacks of it now: the places and flags of deleted entities,
    // the entities prefixes counted for in earlier times. Without them old QSOs would stand
    // nowhere or count for today's owner of their prefix.
    TStartdatenNachtrag::Ergebnis nachtrag;
    if (!TSchreibschutz::Aktiv() && !TStartdatenNachtrag::Nachtragen(ToSetups.DirDaten(), nachtrag, &fehler))
        ToMessages::instance().pzHinweis(QStringLiteral("Startdaten"), QStringLiteral("Startdaten"),
            QStringLiteral("Die Orte, früheren Zuordnungen und Flaggen gelöschter Länder und die Präfixe "
                           "früherer Zeiten konnten nicht ergänzt werden; das Programm versucht es beim "
                           "nächsten Start erneut:")
                + u'\n' + fehler,
            false);
    return ToDBFkt().Initialisiere_Datenbanken();
}

bool THauptwinDienste::TestOpenSetup()
{
    m_setupOk = ToDatSetup.TestOpen({ eSetupMv });
    if (m_setupOk) {
        // The project that was current in the last run becomes current again.
        TdbSetup db(eSetupMv, eTreiberSQLite);
        if (db.getDB() && db.Erste(1, eDBLimit1) && db.aktRecMV().ProjectNr() > 0)
            ToProjecte().GlobAktProject = db.aktRecMV().ProjectNr();
    }
    return m_setupOk;
}

bool THauptwinDienste::SetupZeileVorhanden()
{
    TdbSetup db(eSetupMv, eTreiberSQLite);
    return db.getDB() && db.Erste(1, eDBLimit1);
}

void THauptwinDienste::InitProjekte()
{
    ToProjecte().InitProjectDK3(0, ToProjecte().DK3LBFelder, eProjectLabel);
}

void THauptwinDienste::OeffneTabellen()
{
    TdbTreiber* dummy = &ToDBFkt().DummyTreiber;
    ToDatSetup.Open__({ eSetupMv }, dummy, eTreiberSQLite);
    ToDatProject().Open({ eProjectLabel }, dummy, 0, eTreiberSQLite);
    ToDatPunkte().Open(kPunkteTabellen, dummy, eTreiberSQLite);
    ToDatIOTA().Open(kIOTATabellen, dummy, eTreiberSQLite);
    ToDatOrte().Open(kOrteTabellen, dummy, eTreiberSQLite);
    ToDatLandinfo().Open({ eLandinfo }, dummy, eTreiberSQLite);
    ToDatDFlaggen().Open({ eDFlaggen }, dummy, eTreiberSQLite);
    ToDatCall().Open({ eCallLoc }, dummy, eTreiberSQLite);
}

void THauptwinDienste::Lesesetups()
{
    // A table that failed its test is not read: the program ends, and keeps its defaults.
    if (!m_setupOk)
        return;
    // A fresh data folder: the row is made from the defaults, not left as zeros (a folder that
    // cannot be written keeps the defaults in memory).
    if (!TSchreibschutz::Aktiv() && !SetupZeileVorhanden())
        ::Schreibesetups();
    ::Lesesetups();
    m_setupsGelesen = true;
}

void THauptwinDienste::InitKartenfenster()
{
    // Every map palette starts from its defaults; the read right after puts back what the
    // settings row holds, so a palette the row leaves empty keeps its default colours.
    KartenFkt.InitKarteFarben();
    // Read again now that the map window exists: its start layers come from the row.
    Lesesetups();
    if (m_form) {
        // The window's post-creation: both maps, their defaults, the first drawing; then the
        // switches the settings row keeps.
        m_form->PostFormCreate(ToProjecte().getAktLabel());
        m_form->setEbenen(m_ebenen);
        for (QLabel* l : { m_form->lCall1, m_form->lcall2, m_form->lcall3 })
            l->setText(ToSetups.GlobCall_());
    }
}

std::function<void(int)>& THauptwinDienste::ProgrammBeenden()
{
    static std::function<void(int)> f = [](int code) { QCoreApplication::exit(code); };
    return f;
}

void THauptwinDienste::KarteHideAll()
{
    // Back from a page over the map (the update page, the home-page entry): the plain map as
    // after a view's own close, with the logbook's marks and drawn anew.
    if (m_form)
        m_form->BrowClose();
}

void THauptwinDienste::CheckChangeToolbarHoehe()
{
    if (m_form && m_form->MV4ContainerControlLayout)
        m_form->MV4ContainerControlLayout->CheckChangeToolbarHoehe();
}

std::function<bool()>& THauptwinDienste::DatenschutzFrage()
{
    // The privacy dialog in consent mode: shown until the statement was accepted once.
    static std::function<bool()> f = [] { return ToolsFkt.Datenschutz(true); };
    return f;
}

QWidget* THauptwinDienste::ErstelleKartenfenster(QWidget* hauptwin)
{
    auto* form = Tmv4containerform::Init(hauptwin, false);
    form->ebenenGeaendert = [this](const SetupsPersistenzHooks::Ebenen& e) { m_ebenen = e; };
    // A logbook read anew can hold as many QSOs as before: the kept marks go in any case.
    form->logbuchGewechselt = [] { Tmv4containerform::markenVorrat().vergiss(); };
    // The logbook choice works on the map's own logbook project, whose QSOs the map shows from
    // then on.
    form->logbuchWaehlen = [this](QWidget* owner, TdbProject*) {
        if (!m_dbLabel || !ImportFkt.ZuordnungLogbuchLabel(owner, m_dbLabel.get()))
            return false;
        if (m_form)
            m_form->setProjekt(m_dbLabel.get());
        return true;
    };
    form->datenschutz = [] { return !DatenschutzFrage() || DatenschutzFrage()(); };
    form->qslKartenZeigen = [] { DKModulQSLBibliothekenFkt().ZeigeQSLKartenHaupt(); };
    // A refusal closes the program the normal way (settings written, connections closed) and
    // then ends it with the code.
    QPointer<QWidget> haupt(hauptwin);
    // The close runs from the event loop: the map window that asks is freed by it.
    form->programmEnde = [haupt](int code) {
        QTimer::singleShot(0, QCoreApplication::instance(), [haupt, code] {
            if (haupt)
                haupt->close();
            if (ProgrammBeenden())
                ProgrammBeenden()(code);
        });
    };
    form->hauptfensterGezeigt = [haupt] { return haupt && haupt->isVisible(); };
    form->hauptfensterHideAll = [haupt] {
        if (auto* w = qobject_cast<TwjHauptWin*>(haupt.data()))
            w->HideAll();
    };
    m_form = form;
    m_hauptwin = hauptwin;
    verbindeUpdateSeite();
    return form->pform;
}

void THauptwinDienste::ResetZoom()
{
    if (m_form) {
        m_form->Resetzoomfaktorwj(8);
        m_form->zeichneallewj();
    }
}

void THauptwinDienste::AktiviereKartenfenster()
{
    if (m_form) {
        m_form->SetAktiv(true);
        if (m_form->Karte_)
            m_form->Karte_->stopzeichnen = false;
    }
}

bool THauptwinDienste::KarteWirdBewegt()
{
    return m_form && m_form->wirdBewegt();
}

void THauptwinDienste::SichereLabelProjekt()
{
    m_dbLabel = std::make_unique<TdbProject>(eProjectLabel, 0, eDBFlushJa, eTreiberSQLite);
    if (!m_dbLabel->Erste(1, eDBLimit1)) {
        m_dbLabel->Clear();
        m_dbLabel->iRecLabel().setGruppe(QStringLiteral("WJ"));
        m_dbLabel->setName(QStringLiteral("WJ"));
        m_dbLabel->Add(QStringLiteral("TwjHauptWin.StarttimerTimer"));
    }
    // An import into the map's logbook that stopped after its table was committed (or whose
    // project write failed): the label project takes the new table's layout and count before
    // the count decides whether the map shows the logbook.
    LogImportStand::nachhole(*m_dbLabel);
    // A logbook assigned in an earlier run is shown again; until then the map shows the current
    // label project it was started with.
    if (m_form && TQsoMarken::hatLog(m_dbLabel.get())) {
        m_form->setProjekt(m_dbLabel.get());
        m_form->zeigeLogbuchMarken();
        m_form->zeichneallewj();
    }
}

void THauptwinDienste::FuelleFotoOrdner()
{
    // The map's photo switch draws the pictures of the ticked folders: the program's own country
    // photos and QSL scans are there from the start.
    if (!m_form || !m_form->clfotoordnermv6_ || m_form->clfotoordnermv6_->count() > 0)
        return;
    auto* eintrag = new QListWidgetItem(QStringLiteral("Morvath"), m_form->clfotoordnermv6_);
    eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
    eintrag->setCheckState(Qt::Checked);
}

void THauptwinDienste::HoleUpdateInfo(std::function<void()> fertig)
{
    if (!m_webUpdate)
        m_webUpdate = std::make_unique<TdbwebUpdate>();
    // The callback comes when the transfer ends, whatever its outcome; a check that cannot start
    // (no https address, a check still running) reports nothing.
    m_webUpdate->GetUpdateInfo([fertig = std::move(fertig)] {
        if (fertig)
            fertig();
    });
}

void THauptwinDienste::verbindeUpdateSeite()
{
    QPointer<Tmv4containerform> form = m_form;
    QPointer<QWidget> haupt = m_hauptwin;
    DKModulUpdateFkt.setMapSeite({
        // The page takes the place of the open view: the view ends as for any other one, and
        // nothing of it (a search panel floating over the pages, switches it turned) outlasts it.
        .HideAll =
            [form] {
                if (form)
                    form->HideAll();
            },
        .Tab = [form]() -> QWidget* {
            return form ? form->pages->findChild<QWidget*>(QStringLiteral("tabUpdateverwaltung")) : nullptr;
        },
        .ZeigeTab =
            [form](QWidget* tab) {
                if (form)
                    form->pages->setCurrentWidget(tab);
            },
        .NachZeigen =
            [haupt] {
                if (auto* w = qobject_cast<TwjHauptWin*>(haupt.data()))
                    w->EnableHauptmenueItemStartseite(true);
            },
    });
}

void THauptwinDienste::ZeigeUpdateSeite()
{
    // Every step of the update page downloads into the data folder or imports into its tables.
    if (TSchreibschutz::Verweigert())
        return;
    DKModulUpdateFkt.ZeigeAufHaupttab(false, m_hauptwin);
}

bool THauptwinDienste::EntferneUpdateSeite()
{
    if (!DKModulUpdateFkt.HideHaupttab())
        return false;
    // The emptied tab sheet must not stay in front.
    if (m_form && m_form->pages->currentWidget()
        && m_form->pages->currentWidget()->objectName() == QLatin1String("tabUpdateverwaltung"))
        m_form->pages->setCurrentWidget(m_form->tabkarte);
    return true;
}

qint64 THauptwinDienste::ProgrammGroesse()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).size();
}

TImportAltVersion::Tabellen THauptwinDienste::ImportTabellen()
{
    TImportAltVersion::Tabellen t;
    t.schliesse = [] {
        TdbTreiber* dummy = &ToDBFkt().DummyTreiber;
        ToDatDFlaggen().Close({ eDFlaggen }, false, dummy, eTreiberSQLite);
    };
    t.oeffne = [] {
        TdbTreiber* dummy = &ToDBFkt().DummyTreiber;
        ToDatDFlaggen().Open({ eDFlaggen }, dummy, eTreiberSQLite);
    };
    t.zeilen = [](TImportAltVersion::Gruppe g) -> qint64 {
        if (g != TImportAltVersion::Gruppe::Flaggen)
            return -1;
        TdbDFlaggen db(eDFlaggen, eTreiberSQLite);
        return db.getDB() ? db.Zaehle(QString(), QStringLiteral("*")) : -1;
    };
    return t;
}

void THauptwinDienste::ImportAusAlterVersion(QWidget* owner)
{
    if (TSchreibschutz::Verweigert())
        return;
    TImportAltVersion::Ausfuehren(owner, ImportTabellen());
}

void THauptwinDienste::ZeigeInfo(QWidget* owner)
{
    TInfoWinCtrl(owner).Execute();
}

QString THauptwinDienste::HilfeSeite(int thema)
{
    return ToSetups.DirDaten() + QStringLiteral("hilfe/") + QString::number(thema) + QStringLiteral(".html");
}

void THauptwinDienste::Optionen(QWidget* owner)
{
    // What the dialog confirmed is written at once, not only at the program's close.
    if (KartenFkt.EinstellungFarben(owner, m_form, [this](int kontext) { ZeigeHilfe(kontext); }))
        Schreibesetups();
}

void THauptwinDienste::Datenschutz()
{
    // The consent was given at the start; confirming here writes the settings row at once through
    // the settings hook, as the consent itself is written.
    ToolsFkt.Datenschutz(false);
}

void THauptwinDienste::ZeigeHilfe(int thema)
{
    const QString seite = HilfeSeite(thema);
    if (QFileInfo::exists(seite) && BaseHooks::go2Internet(QUrl::fromLocalFile(seite).toString()))
        return;
    ToMessages::instance().pzHinweis(QStringLiteral("Hilfe"), QStringLiteral("Hilfe"),
        QStringLiteral("Die Hilfeseite ist nicht vorhanden:") + u'\n' + seite, false);
}

void THauptwinDienste::KeyDown(Modul modul, int& key, Qt::KeyboardModifiers shift)
{
    if (modul == Modul::Karte && m_form)
        m_form->FormKeyDown(key, shift);
    if (modul == Modul::Update)
        DKModulUpdateFkt.DoFormKeyDownHaupttab(m_hauptwin, key, shift);
}

void THauptwinDienste::KeyUp(Modul modul, int& key, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(modul);
    Q_UNUSED(key);
    Q_UNUSED(shift);
}

void THauptwinDienste::StartePreloads()
{
    if (m_form)
        m_form->StartePreloads();
}

void THauptwinDienste::KlickeToolbar(const QString& button)
{
    if (!m_form)
        return;
    for (QToolButton* b : m_form->menueKnoepfe)
        if (b && b->objectName() == button)
            b->click();
}

void THauptwinDienste::KartenfensterZurueck(QWidget* inhalt)
{
    // The window reported every switch change, so m_ebenen is what the settings write.
    if (!m_form) {
        delete inhalt;
        return;
    }
    if (inhalt)
        inhalt->setParent(m_form);
    m_form->DoFormCloseOderHide();
    m_form->FormClose();
}

void THauptwinDienste::FreigebenKartenfenster()
{
    // The update page goes with the map window that holds it.
    DKModulUpdateFkt.HideHaupttab();
    DKModulUpdateFkt.setMapSeite({});
    if (!m_form)
        return;
    m_form->PreFormDestroy();
    delete m_form.data();
}

void THauptwinDienste::FreigebenLabelProjekt()
{
    // The statistics view's list holds the project's log and closes it through the project.
    if (m_form)
        m_form->LogbuchLoslassen();
    m_dbLabel.reset();
}

void THauptwinDienste::SchliesseProjektUndSetup()
{
    // The current project's accessor goes while its table is still open; the map's copy of its
    // QSOs goes with it.
    const int aktProjekt = ToProjecte().GlobAktProject;
    ToProjecte().Zuruecksetzen();
    ToProjecte().GlobAktProject = aktProjekt;
    Tmv4containerform::markenVorrat().vergiss();
    TdbTreiber* dummy = &ToDBFkt().DummyTreiber;
    ToDatProject().Close({ eProjectLabel }, true, dummy, eTreiberSQLite);
    ToDatSetup.Close__({ eSetupDk, eSetupMv }, true, dummy, eTreiberSQLite);
}

void THauptwinDienste::Schreibesetups()
{
    // Read-only, the settings and window positions of this run stay in memory.
    if (m_setupsGelesen && !TSchreibschutz::Aktiv())
        ::Schreibesetups();
}

void THauptwinDienste::SchliesseTabellen()
{
    TdbTreiber* dummy = &ToDBFkt().DummyTreiber;
    ToDatCall().Close({ eCallLoc }, true, dummy, eTreiberSQLite);
    ToDatOrte().Close(kOrteTabellen, true, dummy, eTreiberSQLite);
    ToDatDFlaggen().Close({ eDFlaggen }, true, dummy, eTreiberSQLite);
    ToDatLandinfo().Close({ eLandinfo }, true, dummy, eTreiberSQLite);
    ToDatIOTA().Close(kIOTATabellen, true, dummy, eTreiberSQLite);
    ToDatPunkte().Close(kPunkteTabellen, true, dummy, eTreiberSQLite);
}

void THauptwinDienste::Schliesse_Datenbanken()
{
    QString offen;
    ToDBFkt().Schliesse_Datenbanken(offen);
    entferneHooks();
}

void THauptwinDienste::KarteInit()
{
    // Places, lighthouses and ADIF colours come from the tables opened before.
    KarteDB().setQuelle(&KarteDBQuelleTabellen());
    KarteDB().Init(true);
}

void THauptwinDienste::KarteDeInit()
{
    KarteDB().DeInit();
}
