// The privacy window: a settings page with three switches and the statement page; in consent
// mode the statement must be accepted by its check box before the program starts.
#pragma once

#include "stats/tools/TDatenschutzCtrl.h"
#include "ui/TpzForm.h"

class QCheckBox;
class QFrame;
class QLabel;
class QTabWidget;
class QWidget;
class TpzBitBtn;

class TDatenschutzForm : public TpzForm
{
    Q_OBJECT
public:
    TDatenschutzForm(QWidget* aowner, TDatenschutzCtrl* ctrl, bool mitZustimmung);

    void DatenInForm(const TDatenschutzCtrlRec& r);
    void DatenAusForm(TDatenschutzCtrlRec& r) const;
    // The statement as shown: the resource's lines, each through the text hook and ended by CR LF.
    static QString Erklaerung();

    // "Programm mit gewählten Einstellungen starten"
    void StarteMitEinstellungen();
    // "Alle auswählen und Programm starten"
    void AlleAuswaehlenUndStarten();

    QTabWidget* pages;
    QWidget *tabEinstellungen, *tabErklaerung;
    QWidget *panelSSL, *panelUpdatebereitinfo, *panelWebabfragen, *panelZustimmung, *panelStart, *panelOK;
    QCheckBox *cSSL, *cUpdatebereitinfo, *cLEWebabfragen, *cZustimmung;
    QFrame* rahmenZustimmung;
    QLabel* lErklaerung;
    // Shown under the consent box while the program is asked to start without consent.
    QLabel* lZustimmungHinweis;
    TpzBitBtn *btnStarten, *btnAlleStarten, *btnOK;

private:
    bool m_mitZustimmung;
};
