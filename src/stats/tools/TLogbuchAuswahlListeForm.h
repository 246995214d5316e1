// The logbook choice list window: one line per logbook, sortable by number or name.
#pragma once

#include "ui/TpzForm.h"

#include <QByteArray>

class QLabel;
class QListWidget;
class TpzBitBtn;
class TLogbuchAuswahlListeCtrl;

class TLogbuchAuswahlListeForm : public TpzForm
{
    Q_OBJECT
public:
    TLogbuchAuswahlListeForm(QWidget* aowner, TLogbuchAuswahlListeCtrl* ctrl, const QString& Formcaption);

    // Refills the list in order sort and selects the returned line.
    void Fuelle(uint8_t sort);

    QListWidget* ListBox1;
    QLabel* lAnweisung;
    TpzBitBtn *btnNummer, *btnName, *btnHilfe, *btnuebernahme, *btnAbbrechen;
    // Kept in the system code page; characters outside it are lost.
    QByteArray FormCaption;
    TLogbuchAuswahlListeCtrl* Ctrl;
};
