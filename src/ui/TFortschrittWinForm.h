// The small progress window of long operations: one line of text and a progress bar, optionally
// a cancel button and a rate graph. It never blocks; the operation updates it as it goes.
#pragma once

#include "ui/TpzForm.h"

#include <QElapsedTimer>
#include <QPointF>
#include <QVector>

class QLabel;
class QProgressBar;
class QPushButton;

struct TFortschrittWinRec
{
    QString caption_text;
    QString lFortschritt_caption;
    int32_t Fortschritt_max = 0;
    bool MitAbbruch = false;
    bool MitGrafik = false;
};

class TFortschrittWinForm : public TpzForm
{
    Q_OBJECT
public:
    explicit TFortschrittWinForm(QWidget* owner);

    QLabel* lfortschritt = nullptr;
    QProgressBar* fortschritt = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;

    bool Abbruchverlangt = false;
    bool mitgrafik = false;

    void DatenInForm(const TFortschrittWinRec& rec);
    // A non-empty zeile replaces the line; a position above 0 moves the bar (and then takes a new
    // maximum above 0). abbruch receives a pending cancel request.
    void UpdateAnzeige(const QString& zeile, int32_t progresspos, int32_t progressmax, bool& abbruch);
    void ResetAbbruch() { Abbruchverlangt = false; }
    // Lets the window appear and paint while its operation keeps the GUI thread busy: pending
    // window and paint events are handled, user input is not; at most every 10 ms unless sofort.
    void ZeigeAnstehendes(bool sofort);

private:
    // Rate of progress in positions per second, plotted into Image1 and shown in Label1.
    void ZeichneRate(int32_t progresspos);

    QElapsedTimer m_start;
    QElapsedTimer m_letzteAnzeige;
    int32_t m_letztePos = 0;
    qint64 m_letzteZeit = 0;
    QVector<QPointF> m_punkte;
};
