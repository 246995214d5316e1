// The program options dialog "Optionen": a page menu on the left ("Allgemein", the three colour
// pages, "Webeinstellungen"), the pages with the own locator, display switches and linked
// programs, the palettes of the political, physical and Germany maps with the statistics
// colours, and the web addresses with the QRZ login. Every colour field carries its palette
// slot in its tag; a colour change is stored at once and the map redraws behind the dialog.
#pragma once

#include "app/TEinstellungenProgrammEingCtrl.h"
#include "ui/TpzForm.h"

#include <QList>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TpzBitBtn;
class TpzPanel;

class TEinstellungenProgrammEingForm : public TpzForm
{
    Q_OBJECT
public:
    TEinstellungenProgrammEingForm(QWidget* aowner, TEinstellungenProgrammEingCtrl* ctrl);

    void DatenInForm(const TEinstellungenProgrammEingAlleCtrlRec& R);
    // Also hands the state of "Protokoll für Hotline" to the program's debug-log switch.
    void DatenAusForm(TEinstellungenProgrammEingAlleCtrlRec& R);
    // Fills the form from the settings, and stores the whole form into them.
    void initfarben();
    void speicherfarben();
    void SetCallbook(const QString& s);
    // Shows the sibling program's folder; a changed text asks for a restart.
    void SetDK(const QString& s);
    // Shows the page of a menu entry tag (1001 to 1005).
    void ZeigeSeite(int tag);
    // The OK button's check: an own locator that is no locator is refused with a message, on
    // the general page with the input selected; false then.
    bool EigLocPruefen();

    // --- handlers ---
    void FarbfeldKlick(TpzPanel* feld);
    void PaletteGewaehlt();
    void PaletteSpeichern();
    // Standardeinstellung of a colour page: art is the map kind of that page.
    void Standardeinstellung(enumKartenFarben art);
    void HintergrundGlobusKlick();
    void StatistikKlick(TpzPanel* feld);
    void StatistikStandard();
    void WebStandard();

    bool inchange = false;
    int altindexpol = -2;
    int altindexphys = 0;
    int altindexdl = 0;
    TEinstellungenProgrammEingCtrl* Ctrl = nullptr;

    // --- controls ---
    QTabWidget* pages = nullptr;
    QWidget* tsallgemein = nullptr;
    QWidget* tspol = nullptr;
    QWidget* tsphys = nullptr;
    QWidget* tsdl = nullptr;
    QWidget* tsweb = nullptr;
    // The colour fields of all three pages, each tagged with its slot.
    QList<TpzPanel*> farbfelder;
    QComboBox* comboPol = nullptr;
    QComboBox* comboPhys = nullptr;
    QComboBox* comboDL = nullptr;
    TpzPanel* HintergrundGlobus = nullptr;
    TpzPanel* StatGearbeitetPanel = nullptr;
    TpzPanel* StatBestaetigtPanel = nullptr;
    QLabel* lStatStandard = nullptr;
    TpzBitBtn* btnPalSpeichernPol = nullptr;
    TpzBitBtn* btnPalSpeichernPhys = nullptr;
    TpzBitBtn* btnPalSpeichernDL = nullptr;
    TpzBitBtn* btnStandardPol = nullptr;
    TpzBitBtn* btnStandardPhys = nullptr;
    TpzBitBtn* btnStandardDL = nullptr;
    QLineEdit* eEigLoc = nullptr;
    TpzBitBtn* btnKalkloc = nullptr;
    QCheckBox* checkFlaggenlist = nullptr;
    QCheckBox* elocnurumranden = nullptr;
    QCheckBox* ePrefixinteraktiv = nullptr;
    QCheckBox* cNavigationskarte = nullptr;
    QLabel* lcallbook = nullptr;
    QLabel* ldraskel = nullptr;
    TpzBitBtn* btnCallbook = nullptr;
    TpzBitBtn* btnDraskel = nullptr;
    QCheckBox* cProtokollStart = nullptr;
    TpzBitBtn* btnDrucken = nullptr;
    std::array<QLineEdit*, 4> eweb {};
    std::array<QCheckBox*, 4> cwebauto {};
    QLineEdit* eqrzcom_user = nullptr;
    QLineEdit* eqrzcom_pw = nullptr;
    QCheckBox* chttps = nullptr;
    QCheckBox* cProtokoll = nullptr;
    TpzBitBtn* btnWebStandard = nullptr;
    TpzBitBtn* btnHilfe = nullptr;
    TpzBitBtn* btnOK = nullptr;
    TpzBitBtn* btnAbbrechen = nullptr;

    static constexpr int Hilfekontext = 210040003;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void baueMenue(QWidget* menue);
    void baueAllgemein();
    void baueFarbseite(QWidget* seite, enumKartenFarben art);
    void baueWeb();
    // The shown palette index of a map kind.
    int& angezeigt(enumKartenFarben art);
    QComboBox* combo(enumKartenFarben art) const;
    // Runs a colour dialog with the form's buttons shown inactive.
    bool waehleFarbe(TColor& c);
};
