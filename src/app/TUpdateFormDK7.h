// The newer-style update window: it first offers to check for a new version, then shows a short
// summary of the offered packages with the full table on demand, downloads and installs the
// chosen ones through the update controller and shows each package's progress as a row symbol.
// Built and tested, but not switched on: the program opens the classic update page; only a page
// maker installed through TUpdateCtrl::SeitenErsatz (tests) shows this window.
#pragma once

#include "app/TUpdateSeite.h"
#include "ui/TpzForm.h"
#include "web/UpdateTypen.h"

#include <QPointer>
#include <QUrl>
#include <array>
#include <memory>

class IUpdateFensterCtrl;
class QCheckBox;
class QLabel;
class QNetworkAccessManager;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTextBrowser;
class QTimer;
class TpzBitBtn;
class TpzPaintPanel;

class TUpdateFormDK7 : public TpzForm, public TUpdateSeite
{
    Q_OBJECT
public:
    // Rows of the full table; DOK, LDK and DXCC photos exist but stay hidden in this program.
    enum enumZeile { eZProgramm, eZBeta, eZCall, eZPrefix, eZIOTA, eZDOK, eZLDK, eZHilfe, eZDXCC, eZAnzahl };

    // What one progress state does to the row and the progress strip.
    struct TFortschrittSchritt
    {
        enum Datei { DateiBleibt, DateiName, DateiPaket };
        enum Balken { BalkenBleibt, BalkenNull, BalkenMax };
        const char* symbol; // nullptr: unchanged
        Datei datei;
        const char* schritt; // nullptr: unchanged, "": cleared
        Balken balken;
        bool rot; // the row's label turns red
        bool schriftZurueck; // the row's label takes the parent's font again
    };
    static TFortschrittSchritt FortschrittSchritt(enumUpdateFormFortschritt mode);
    // The table row of a reported package file, -1 for an unknown name.
    static int ZeileFuerDatei(
        const QString& datei, const QString& updateDateiname, const QString& betaDateiname);
    static QString PaketText(int zeile);
    // Some package chosen that the start button may download (the beta row does not count).
    static bool StartMoeglich(const TUpdateCtrlRec& R);
    // Where a button beside a heading goes: at x = w682, 4 above the heading when the summary is
    // wide enough, else at the heading's left edge, w5 below it.
    static QPoint KnopfPosition(
        int innenBreite, int linkerRand, int knopfBreite, const QRect& ueberschrift, int w682, int w5);
    // The release notes address, always over https.
    static QUrl SichereUrl(const QString& adresse);
    // "Es ist die aktuelle Version 6.85.0  installiert".
    static QString VersionsZeile();

    // Stores controller and owner, then builds the window.
    static TUpdateFormDK7* init(QWidget* aowner, IUpdateFensterCtrl* Ctrl);
    // The window keeps a controller it was handed (the bridge to the update controller).
    void UebernimmCtrl(std::unique_ptr<IUpdateFensterCtrl> ctrl);
    TUpdateFormDK7(QWidget* aowner, IUpdateFensterCtrl* Ctrl);
    ~TUpdateFormDK7() override;

    TpzForm* GetSkalForm() override;
    // The page contract of the update controller.
    void DatenInForm(const TUpdateCtrlRec& R) override;
    void DatenAusForm(TUpdateCtrlRec& R) override;
    // Escape asks before leaving.
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void resizePanelButtons() override { }
    QWidget* Panel() override;
    bool aktiv() const override { return m_aktiv; }
    void setAktiv(bool b) override { m_aktiv = b; }
    // Check at once: the heading changes and a 1 ms timer starts the check.
    void Infoladen();
    void afterdpichange();
    // The check: loads the update information and chooses what to show.
    void Pruefe();
    // Opens the update page; mitTabelle shows the full table instead of the summary.
    void ZeigeUpdateSeite(bool mitTabelle);
    void AlleUpdatesAnzeigen();
    void ReleaseInfoAnzeigen();
    // Start button: starts a run, or during one requests its cancel.
    void StartKlick();
    // The progress receiver of a run and the unpacking's byte count.
    void UpdateFortschritt(enumUpdateFormFortschritt mode, const QString& s, bool& abbruchangefordert);
    void ZipFortschritt(qint64 position, qint64 total);
    // Any selection change: the start button's state and text.
    void AuswahlGeaendert();
    // Back to the start page: message 33232 on the main window's page host, else close.
    void Verlassen();
    void Anordnen();
    void AktualisiereRechts();
    void DoFormInitRechtsCtrl() override;
    void DoFormSpeichereRechtsCtrl(bool onclose_oder_neuaufbau) override;

    IUpdateFensterCtrl* Ctrl = nullptr;
    QPointer<QWidget> aowner;
    TUpdateCtrlRec R;
    bool doabbruch = false;
    bool laeuft = false;
    qint64 alttotalposition = 0;
    QObject* UpdateControlRechtsCtrl = nullptr;

    // Controls (object names as in the window's design).
    TpzPaintPanel* pFormUpdate = nullptr;
    QStackedWidget* pages = nullptr;
    QWidget* tabinfo = nullptr;
    QWidget* tabupdate = nullptr;
    TpzPaintPanel* panelPruefen = nullptr;
    TpzPaintPanel* panelErgebnisDaten = nullptr;
    TpzPaintPanel* panelErgebnisNichts = nullptr;
    QLabel* lPruefenTitel = nullptr;
    QLabel* lErgebnisDatenTitel = nullptr;
    QLabel* lErgebnisNichtsTitel = nullptr;
    QLabel* lVersionDaten = nullptr;
    QLabel* lVersionNichts = nullptr;
    TpzBitBtn* btnJetztPruefen = nullptr;
    TpzBitBtn* btnJetztAnzeigen = nullptr;
    TpzBitBtn* btnBeenden = nullptr;
    QLabel* lAbbrechenLink = nullptr;
    QLabel* lInfoLink = nullptr;
    QTimer* TimerInfoLaden = nullptr;

    TpzPaintPanel* panelFortschritt = nullptr;
    TpzBitBtn* btnStart = nullptr;
    QLabel* lDatName = nullptr;
    QLabel* lSchritt = nullptr;
    QLabel* lAnzByte = nullptr;
    QProgressBar* Progress = nullptr;

    TpzPaintPanel* panelUebersicht = nullptr;
    QWidget* panelUebersichtInnen = nullptr;
    QWidget* panelChecks = nullptr;
    QLabel* lUebersichtTitel = nullptr;
    QLabel* lDatenpakete = nullptr;
    std::array<QCheckBox*, eZAnzahl> cSumme {};
    QPushButton* btnAlleAnzeigen = nullptr;
    QWidget* panelProgramm = nullptr;
    QLabel* lProgrammTitel = nullptr;
    QLabel* lProgrammRelease = nullptr;
    QLabel* lProgrammKurzInfo = nullptr;
    QPushButton* btnReleaseInfo = nullptr;

    TpzPaintPanel* panelTabelle = nullptr;
    struct TZeile
    {
        QLabel* name = nullptr;
        QLabel* letzt = nullptr;
        QLabel* akt = nullptr;
        QLabel* size = nullptr;
        QCheckBox* check = nullptr;
        QLabel* symbol = nullptr; // dynamic property "symbol": the picture name
    };
    std::array<TZeile, eZAnzahl> zeilen {};
    QCheckBox* cSprache = nullptr;
    QCheckBox* cAlleErsetzen = nullptr;

    TpzPaintPanel* panelRelease = nullptr;
    QTextBrowser* browser = nullptr;

    bool UebersichtZu() const { return m_uebersichtZu; }
    bool TabelleZu() const { return m_tabelleZu; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Baue();
    void BaueInfoSeite();
    void BaueUpdateSeite();
    void ZeigeErgebnisPanel(QWidget* p);
    void SetzeUebersichtZu(bool zu);
    void SetzeTabelleZu(bool zu);
    void LadeReleaseNotes();
    void SetzeSymbol(int zeile, const QString& symbol);
    void SperreWaehrendLauf(bool lauf);

    bool m_aktiv = false;
    bool m_uebersichtZu = false;
    bool m_tabelleZu = true;
    bool m_inDaten = false;
    QNetworkAccessManager* m_netz = nullptr;
    std::unique_ptr<IUpdateFensterCtrl> m_eigenerCtrl;
};
