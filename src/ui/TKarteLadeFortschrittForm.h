// The small window that shows, while the map caches are rebuilt, one bar per cache stream with
// the number of bytes written so far. Modeless, on top, not scaled.
#pragma once

#include "ui/TKarteLadeFortschrittCtrlRec.h"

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
    // Row zeile is 1..6; other rows change nothing. The position shows as a number beside the bar.
    void SetzeMaximum(int zeile, int32_t max);
    void SetzePosition(int zeile, int32_t pos);
    // Lets the window appear and repaint while the rebuild keeps the GUI thread (no user input).
    void ZeigeSofort(bool sofort);

    TKarteLadeFortschrittCtrl* Ctrl = nullptr;

private:
    std::array<QProgressBar*, 6> balken {};
    std::array<QLabel*, 6> werte {};
    QElapsedTimer letzteAnzeige;
};
