// The controller of one update page: made by the update engine's StartUpdate, owns its page,
// holds the data folder and what a download run leaves, and talks to the engine. The page is the
// classic update page unless a page maker was installed (the newer-style window, tests).
//
// Hand-over to the support centre (DoAutostart), after a run that staged a new program and ended
// without an error:
//   program:   <program folder>/mvsupportcenter  (the folder of the running program file)
//   arguments: "auto"        swap <update folder>/morvath.neu in for the program once its
//                            signature <update folder>/morvath.neu.sig checks out, keep the old
//                            program as "morvath.alt" in the update folder, start the program again
//              or two folders (unpack folder, program folder): move the files of the first into
//                            the second, remove the first, start the second's support centre with
//                            "auto"; this program never issues that form, as it stages only the
//                            one program file and never writes the program folder
//   started with QProcess::startDetached and an argument list: no shell, no elevation. Right
//   after a successful start message 33231 closes the main window; a start that fails is
//   reported and the program stays open.
#pragma once

#include "app/TUpdateSeite.h"
#include "web/TUpdateCtrlBasis.h"
#include "web/UpdateTypen.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QWidget;

class TUpdateCtrl : public TUpdateCtrlBasis
{
public:
    // Init: keeps the owner (the main window) and the quick switch.
    TUpdateCtrl(QWidget* aowner, bool schnellschalter);
    ~TUpdateCtrl() override;

    // Makes the page, fills a fresh record and shows it (last dates only). False on any error.
    bool Execute() override;
    QWidget* GetPanel() override;
    void ResizePanelButtons() override;
    // Every key counts as handled while a page exists.
    bool BehandleKey(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    void SetAktiv(bool b) override;
    bool GetAktiv() const override;

    // Clears R, fills it and loads the update information into it; shows it on the page.
    bool InfoLaden(TUpdateCtrlRec& R, QLabel* lanzbyte, QProgressBar* progress);
    // Takes the page's choice into R and runs the download; stores the dates afterwards.
    // Returns false when the run ended with an error (the texts are in Lauf.fehler).
    bool LadeDateien(TUpdateCtrlRec& R, const PFortschrittUpdateForm& OnUpdateFortschritt, QLabel* lanzbyte,
        QProgressBar* progress);
    // The items' last dates, the newest call change date and the staged program's size into the
    // settings.
    void SpeichereUpdateDaten(const TUpdateCtrlRec& R);
    // The hand-over described above; nothing unless the last run staged a program without error.
    void DoAutostart();

    // The release information page (download address + "updinfomv6" + "e" in English + "-.htm").
    QString InfoDatei() const;
    QString TippsDatei() const { return InfoDatei(); }
    void InfoGross();
    void InstallHinweis();

    // The page, for the frame and tests; none before Execute.
    TUpdateSeite* Form() const { return m_form.get(); }

    // The data folder (MorvathPfadDaten), taken when the record is filled.
    QString DatenDir;
    QWidget* aowner = nullptr;
    bool schnellschalter = false;
    // What the last run left (see TUpdateLauf).
    TUpdateLauf Lauf;
    bool autostart = false;

    // How a page is made; the classic update page unless set (tests set the newer-style window's).
    using SeitenFabrik = std::function<std::unique_ptr<TUpdateSeite>(QWidget* aowner, TUpdateCtrl* ctrl)>;
    static SeitenFabrik& SeitenErsatz();
    // How the support centre is started; QProcess::startDetached unless set (tests record it).
    using Starter
        = std::function<bool(const QString& programm, const QStringList& argumente, const QString& ordner)>;
    static Starter& StartErsatz();
    // The support centre beside the running program.
    static QString SupportCenterPfad();

private:
    void BelegeUpdateRec(TUpdateCtrlRec& R);
    std::unique_ptr<TUpdateSeite> m_form;
};
