// Window of the import wizard: five pages without tabs (start, file kind, separator, column
// breaks, column names and QSO fields), a text-file preview on each page, and the button row
// back, cancel, next, help and finish. It exchanges page data with its controller.
#pragma once

#include "import/TLogEinlesenAssiCtrlRec.h"
#include "ui/TpzForm.h"

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QStackedWidget;
class TLogEinlesenAssiCtrl;
class TPzTextFileViewer;
class TpzBitBtn;
class TpzEdit;

class TLogEinlesenAssiForm : public TpzForm
{
    Q_OBJECT
public:
    TLogEinlesenAssiForm(QWidget* owner, TLogEinlesenAssiCtrl* Ctrl);

    static constexpr int Hilfethema = 300050002;

    void DatenInForm1(const TLogEinlesenAssiCtrlRec& R);
    void DatenAusForm1(TLogEinlesenAssiCtrlRec& R);
    void DatenInForm2a(const TLogEinlesenAssiCtrlRec& R);
    void DatenAusForm2a(TLogEinlesenAssiCtrlRec& R);
    void DatenInForm2b(const TLogEinlesenAssiCtrlRec& R);
    void DatenAusForm2b(TLogEinlesenAssiCtrlRec& R);
    // mitStandardnamen: columns 1 to N are named "Feld01" … again.
    void DatenInForm3(const TLogEinlesenAssiCtrlRec& R, bool mitStandardnamen = true);
    void DatenAusForm3(TLogEinlesenAssiCtrlRec& R);

    // Buttons and page flow.
    void pagesChange();
    void btnweiterClick();
    void btnzurueckClick();
    void btnBeendenClick();
    // A press on a character of the column-break preview.
    void eDatei2bMausGedrueckt(int spalte, Qt::MouseButton knopf);
    // Rebuilds the delimited preview with the page's separator, merge flag and qualifier.
    void NeuAufbau2a();

    // Page 2b: the breaks as they stand, ascending.
    const std::vector<int>& Trenner() const { return m_trenner; }
    // Page 3: the working copy of the column descriptors.
    const std::array<DBFeld, TLogEinlesenAssiCtrlRec::MaxSpalten>& DBBlock() const { return iDBBlock; }

    QStackedWidget* pages = nullptr;
    QWidget* tabAnfang = nullptr;
    QWidget* tab1 = nullptr;
    QWidget* tab2a = nullptr;
    QWidget* tab2b = nullptr;
    QWidget* tab3 = nullptr;
    TpzBitBtn* btnzurueck = nullptr;
    TpzBitBtn* btnabbruch = nullptr;
    TpzBitBtn* btnweiter = nullptr;
    TpzBitBtn* btnhilfe = nullptr;
    TpzBitBtn* btnBeenden = nullptr;
    // Page 1.
    QRadioButton* eGetrennt = nullptr;
    QRadioButton* eFest = nullptr;
    TpzEdit* eErsteZeile = nullptr;
    TPzTextFileViewer* eDatei1 = nullptr;
    // Page 2a.
    QRadioButton* eSemikolon = nullptr;
    QRadioButton* eKomma = nullptr;
    QRadioButton* eTab = nullptr;
    QRadioButton* eLeerzeichen = nullptr;
    QRadioButton* eAnderes = nullptr;
    QLineEdit* eAnderesZeichen = nullptr;
    QCheckBox* eZusammen = nullptr;
    QComboBox* eTextZeichen = nullptr;
    TPzTextFileViewer* eDatei2a = nullptr;
    // Page 2b.
    TPzTextFileViewer* eDatei2b = nullptr;
    // Page 3.
    TPzTextFileViewer* eDatei3 = nullptr;
    QListWidget* eNummer = nullptr;
    QComboBox* eFormat = nullptr;
    QComboBox* eNameList = nullptr;
    QLineEdit* eName = nullptr;
    QCheckBox* eErste = nullptr;
    QCheckBox* LogCheck = nullptr;
    QGroupBox* ZuordGroup = nullptr;
    // The 24 drop-down lists in the order of AssiRegeln::Zuordnungen.
    std::array<QComboBox*, 24> Zuordnung {};
    TpzBitBtn* Button1 = nullptr;

    bool FormInitOK = false;

private:
    QWidget* neueSeite(const char* name, const QString& titel);
    QLabel* dateiLabel(QWidget* seite, const char* name);
    void faerbe();
    // Page 2a: the separator the buttons and the field choose.
    QChar gewaehltesTrennz() const;
    QChar gewaehltesTextzeichen() const;
    void NeuAufbau2b();
    // Page 3.
    int gewaehlteSpalte() const; // 1 to 52, 0 for none
    void eNummerClick();
    void eNameListChange(int index);
    void eNameChange();
    void eFormatChange(int index);
    void eErsteClick(bool an);
    void benenneEintraege(int k, const QString& name);
    void ladeVorschau3();

    TLogEinlesenAssiCtrl* Ctrl;
    QLabel* lDatei1 = nullptr;
    QLabel* lDatei2a = nullptr;
    QLabel* lDatei2b = nullptr;
    QLabel* lDatei3 = nullptr;
    std::array<DBFeld, TLogEinlesenAssiCtrlRec::MaxSpalten> iDBBlock {};
    QChar TempTrennz;
    // Page 3 keeps the page data it was filled with: the column numbers it does not show, the
    // file kind and separator for the names from the first line.
    TLogEinlesenAssiCtrlRec m_rec3;
    std::vector<int> m_trenner;
    bool m_fuelle = false;
};
