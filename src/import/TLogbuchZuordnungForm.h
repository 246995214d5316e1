// The window "Logbuchzuordnung": keep the assigned logbook, link a sibling's logbook, or read a
// logbook file. A small panel shows first; "weitere Auswahlmöglichkeiten >>" switches to the
// full one with the import buttons and the progress of a reading. While an operation runs the
// window's buttons are off, and Escape or closing the window asks whether to cancel the reading
// instead of hiding the window while the reading goes on.
#pragma once

#include "import/TLogEinlesenFkt.h"
#include "ui/TpzForm.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QWidget;
class TpzBitBtn;
class TLogbuchZuordnungCtrl;

class TLogbuchZuordnungForm : public TpzForm
{
    Q_OBJECT
public:
    TLogbuchZuordnungForm(QWidget* aowner, TLogbuchZuordnungCtrl* ctrl);

    void OnFortschritt(
        enumEinlesenLBFortschritt mode, int aktuell, int gesamt, const QString& s, bool& abbruch);
    void Umschalten();

    QWidget* panelKlein = nullptr;
    QWidget* panelalle = nullptr;
    QLabel* lAktivKlein = nullptr;
    QLabel* lDateiKlein = nullptr;
    QLabel* lDateiAlle = nullptr;
    TpzBitBtn* btnaktivb = nullptr;
    TpzBitBtn* btnUmschaltung = nullptr;
    TpzBitBtn* btndk6b = nullptr;
    TpzBitBtn* btndk6 = nullptr;
    TpzBitBtn* btnImport1 = nullptr;
    TpzBitBtn* btnImport2 = nullptr;
    TpzBitBtn* btnImport3 = nullptr;
    TpzBitBtn* btnAbbrechen = nullptr;
    QLabel* lFortschritt = nullptr;
    QProgressBar* pbFortschritt = nullptr;
    // While an operation runs (its buttons are off then).
    bool beschaeftigt() const { return laeuft; }
    // Escape and the window's close: while a reading runs, the user is asked whether to cancel
    // it; yes stops it at its next step (the old logbook stays) and closes the window then.
    void reject() override;

private:
    // Runs op with the window's buttons off; OK closes the window.
    void fuehreAus(const std::function<bool()>& op);

    TLogbuchZuordnungCtrl* ctrl;
    bool laeuft = false;
    bool abbrechen = false; // the user asked to cancel the running reading
};
