#include "app/TUpdateCtrl.h"

#include "app/FormNachrichten.h"
#include "app/TUpdateForm.h"
#include "base/BaseHooks.h"
#include "base/GlobaleHelfer.h"
#include "base/TProgrammFkt.h"
#include "base/ToSetups.h"
#include "web/TUpdateAdressen.h"
#include "web/TUpdateFkt.h"
#include "web/TWebSS.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace { } // namespace

TUpdateCtrl::TUpdateCtrl(QWidget* aowner, bool schnellschalter)
    : aowner(aowner)
    , schnellschalter(schnellschalter)
{ }

TUpdateCtrl::~TUpdateCtrl() = default;

TUpdateCtrl::SeitenFabrik& TUpdateCtrl::SeitenErsatz()
{
    static SeitenFabrik f;
    return f;
}

TUpdateCtrl::Starter& TUpdateCtrl::StartErsatz()
{
    static Starter s;
    return s;
}

QString TUpdateCtrl::SupportCenterPfad()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("mvsupportcenter"));
}

bool TUpdateCtrl::Execute()
{
    try {
        if (SeitenErsatz())
            m_form = SeitenErsatz()(aowner, this);
        else
            m_form = std::make_unique<TUpdateForm>(aowner, this);
        if (!m_form)
            return false;
        TUpdateCtrlRec R;
        BelegeUpdateRec(R);
        m_form->DatenInForm(R);
        return true;
    } catch (...) {
        m_form.reset();
        return false;
    }
}

void TUpdateCtrl::BelegeUpdateRec(TUpdateCtrlRec& R)
{
    DatenDir = ToSetups.getExtern()->Programme().MorvathPfadDaten();
    UpdateFkt.BelegeUpdateRec(R, DatenDir);
}

QWidget* TUpdateCtrl::GetPanel()
{
    return m_form ? m_form->Panel() : nullptr;
}

void TUpdateCtrl::ResizePanelButtons()
{
    if (m_form)
        m_form->resizePanelButtons();
}

bool TUpdateCtrl::BehandleKey(QObject*, int& Key, Qt::KeyboardModifiers Shift)
{
    if (!m_form)
        return false;
    m_form->FormKeyDown(Key, Shift);
    return true;
}

void TUpdateCtrl::SetAktiv(bool b)
{
    if (m_form)
        m_form->setAktiv(b);
}

bool TUpdateCtrl::GetAktiv() const
{
    return m_form && m_form->aktiv();
}

bool TUpdateCtrl::InfoLaden(TUpdateCtrlRec& R, QLabel* lanzbyte, QProgressBar* progress)
{
    BelegeUpdateRec(R);
    const bool ok = UpdateFkt.InfoLaden(R, DatenDir, lanzbyte, progress);
    if (m_form)
        m_form->DatenInForm(R);
    return ok;
}

bool TUpdateCtrl::LadeDateien(TUpdateCtrlRec& R, const PFortschrittUpdateForm& OnUpdateFortschritt,
    QLabel* lanzbyte, QProgressBar* progress)
{
    if (!m_form)
        return false;
    m_form->DatenAusForm(R);
    UpdateFkt.LadeDateien(R, DatenDir, OnUpdateFortschritt, lanzbyte, progress, Lauf);
    autostart = Lauf.autostart;
    // Each item carries a new date only when it was installed, so the dates are stored after
    // every run; a failed item keeps its old one.
    SpeichereUpdateDaten(R);
    return Lauf.ok();
}

void TUpdateCtrl::SpeichereUpdateDaten(const TUpdateCtrlRec& R)
{
    ToSetupWeitere w = *ToSetups.getWeitere();
    ToSetupWeitereUpd& u = w.Upd();
    u.setUpdLetztUpd_(R.U[UProgramm].letztesDatum);
    u.setUpdLetztUpdBeta(R.U[UBeta].letztesDatum);
    u.setUpdLetztCall(R.U[UCall].letztesDatum);
    u.setUpdLetztPrefix(R.U[UPrefix].letztesDatum);
    u.setUpdLetztIOTA(R.U[UIOTA].letztesDatum);
    u.setUpdLetztHilfe(R.U[UHilfe].letztesDatum);
    if (!R.lCallaendDatum_s.isEmpty())
        u.setUpdLetztCallAendDatum(R.lCallaendDatum_s);
    u.setUpdExeNeuGroesse(R.exeneugroesse);
    ToSetups.setWeitere(w);
}

void TUpdateCtrl::DoAutostart()
{
    // Only a run that staged a program and ended without any error hands over.
    if (!autostart || !Lauf.ok())
        return;
    autostart = false;
    BaseHooks::messages().pzWeiter({}, QStringLiteral("Programmupdate"),
        Uebersetze(QStringLiteral("Morvath startet jetzt neu mit aktualisierter Programmversion.")), false);
    const QString programm = SupportCenterPfad();
    const QStringList argumente { QStringLiteral("auto") };
    const QString ordner = QFileInfo(programm).absolutePath();
    bool ok;
    if (StartErsatz())
        ok = StartErsatz()(programm, argumente, ordner);
    else
        ok = QProcess::startDetached(programm, argumente, ordner);
    ProgrammFkt.SQLMonitor(QStringLiteral("Update Suppcenter Err:") + QString::number(ok ? 0 : 1));
    if (!ok) {
        BaseHooks::messages().pzFehler(Uebersetze(
            QStringLiteral("Das Supportcenter (%1) konnte nicht gestartet werden. Die neue Programmversion "
                           "liegt im Update-Ordner bereit; Morvath bleibt geöffnet."))
                                           .arg(programm));
        return;
    }
    if (IMainWindow* w = BaseHooks::mainWindow())
        w->postMessage(FormNachrichten::SchliessenNachUpdate, 0, 0);
}

QString TUpdateCtrl::InfoDatei() const
{
    const QUrl u = TUpdateAdressen::Hilfe(QStringLiteral("updinfomv6")
        + (UpdateFkt.sprachumschaltung ? QStringLiteral("e") : QString()) + QStringLiteral("-.htm"));
    return u.toString(QUrl::FullyEncoded);
}

void TUpdateCtrl::InfoGross()
{
    WebSS.Go2Internet(InfoDatei());
}

void TUpdateCtrl::InstallHinweis()
{
    WebSS.Go2Internet(TUpdateAdressen::SiteBasis() + QStringLiteral("/dk4v.htm"));
}
