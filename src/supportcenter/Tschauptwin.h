// The support centre's window: finishes a staged update of the main program (started with "auto"
// or with two folders by the main program's update, or by hand with its button), and carries the
// maintenance pages: manual unpacking of an update package, hotline mail, database check,
// clean-up and the list switches.
#pragma once

#include "supportcenter/TAufraeumen.h"
#include "supportcenter/TSupportStart.h"
#include "ui/TpzForm.h"

#include <QByteArray>
#include <QRect>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QStackedWidget;
class QShowEvent;
class QTimer;
class QTreeWidget;
class TpzBitBtn;
class TEndeSignale;

class Tschauptwin : public TpzForm
{
    Q_OBJECT
public:
    // programmOrdner ends with "/"; datenOrdner too (the main program's data folder).
    Tschauptwin(const QStringList& argumente, const QString& programmOrdner, const QString& datenOrdner,
        const QByteArray& schluessel, QWidget* owner = nullptr);

    // What the update page says when no update is staged: where an update comes from.
    static QString KeinUpdateText();

    QString DatenDirPfad(const QString& ordner) const;
    QString ProgDirPfad(const QString& ordner) const;

    // The swap of the main program (the button, and "auto" after the wait).
    bool btnupdatestartClick();
    // Puts the program kept before the last swap back in place.
    bool btnwiederherstellenClick();
    // The timer tick of "auto" and two-folder mode; true when the run has ended.
    bool timerupdateTimer();
    // Unpacks a verified package and puts its parts in place; true when everything went in.
    bool EntpackeUpdate(const QString& zipDatei);
    void PruefeDatenbanken(const QStringList& dateien);
    // The database files the check goes through, in its order: where the main program keeps them,
    // that is in its data folder unless its settings name another folder for a group.
    QStringList DatenbankDateien() const;
    void SchreibeLdwSchalter();
    // What "Beenden" does: the list switches written, the window closed.
    void Beenden();
    // A caught SIGTERM, SIGHUP or SIGINT ends the support centre as "Beenden" does, once its event
    // loop is back at the top level (a dialog it waits in is cancelled first). Called right before
    // the main loop starts.
    void verbindeEndeSignale(TEndeSignale& signale);
    // Swaps a staged support centre in (on closing).
    void TauscheSupportcenter();
    // Fits the window into a screen's free area as the main program fits its windows: the size
    // it is built with where that fits, else no larger than the area less the window's frame,
    // never below what its pages need, and placed inside the area. Done at creation for the
    // primary screen, again once the shown window's frame is known.
    void PasseAufSchirm(const QRect& frei);

    TSupportStart::Modus modus;
    QString sdirupdate, sdirprogupdate, sdirtemp, DatenDir, ProgDir;
    bool UpdateFehler = false;
    QString UpdateFehlerDir, UpdateZielDir;
    int timerzaehler = 0;
    // Ticks (500 ms each) to wait for the main program to end before giving up.
    int warteTicks = 60;
    QString sperrDatei;
    // Tests: replace the start of another program.
    std::function<bool(const QString& ordner, const QString& name, const QStringList& arg)> starte;

    QStackedWidget* pages;
    QWidget *tabstart, *tabupdate, *tabemail, *tabaufraeumen, *tabreparatur, *tabifd, *tabdatanzeige;
    QLabel *lgefunden, *lgefunden2, *Label32, *Label33, *lupdatedatei, *lupdatebeendet,
        *lgefundenloescheindexdaten;
    QProgressBar* progress;
    TpzBitBtn *btnupdatestart, *btnwiederherstellen, *pzBitBtn14, *btnupdate2, *btnhilfe, *btnende,
        *btnendedk, *btnEmail, *btnPruefen;
    QLineEdit *eCall, *eBetreff;
    QPlainTextEdit *memoemail, *Memo1;
    QListWidget* checklistldw;
    QLabel *lanzbackup, *lanztemp, *lanzupdate, *lanzalle;
    QTreeWidget* TreeViewbackup;
    QLabel* lalleauswaehlen;
    QTimer* timerupdate;
    TAufraeumen aufraeumen;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void zeigeAuswahl(const QStringList& ordner);
    void zaehle();
    void baumAktualisieren();
    bool starteProgramm(const QString& ordner, const QString& name, const QStringList& arg);

    QByteArray m_schluessel;
    bool m_rahmenGeprueft = false;
};
