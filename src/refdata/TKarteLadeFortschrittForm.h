// The small window that shows, while the map caches are rebuilt, one bar per cache stream with
// the number of bytes written so far. Modeless, on top, not scaled.
#pragma once

#include "refdata/TKarteLadeFortschrittCtrlRec.h"
#include "refdata/enumKarteLadeFortschritt.h"

#include <QElapsedTimer>
#include <QWidget>
#include <array>

class QLabel;
class QProgressBar;
class TKarteLadeFortschrittCtrl;

class TKarteLadeFortschrittForm : public QWidget
{
    Q_OBJECT
public:
    TKarteLadeFortschrittForm(QWidget* aowner, TKarteLadeFortschrittCtrl* Ctrl);

    void DatenInForm(const TKarteLadeFortschrittCtrlRec&) { }
    void DatenAusForm(TKarteLadeFortschrittCtrlRec&) { }
    // Row was 1..6; other rows and eKarteLadeFEnd change nothing.
    void OnFortschritt(enumKarteLadeFortschritt mode, uint8_t was, int32_t anz, int32_t max);
    // Lets the window appear and repaint while the rebuild keeps the GUI thread (no user input).
    void ZeigeSofort(bool sofort);

    TKarteLadeFortschrittCtrl* Ctrl = nullptr;

private:
    std::array<QProgressBar*, 6> balken {};
    std::array<QLabel*, 6> werte {};
    QElapsedTimer letzteAnzeige;
};
