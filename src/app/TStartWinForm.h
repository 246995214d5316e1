// The borderless start window: the start picture, one line of progress text and, while an index
// is rebuilt, a thin bar. It takes no input and is never modal.
#pragma once

#include "ui/TpzForm.h"

#include <QPixmap>
#include <QTimer>

class QLabel;
class QProgressBar;
class TStartWinCtrl;

// What the controller hands to the form.
struct TStartWinRec
{
    QString lVersion_caption;
    QString Zeile1_caption;
};

class TStartWinForm : public TpzForm
{
    Q_OBJECT
public:
    TStartWinForm(QWidget* aowner, TStartWinCtrl* ctrl, QWidget* dkowner);

    void DatenInForm(const TStartWinRec& r);
    // An empty line leaves the text, values of 0 or less leave the bar as it is.
    void UpdateAnzeige(const QString& zeile, int Progresspos, int Progressmax);
    void UpdatePosition();
    // The start picture, drawn: the program ships no picture files for it.
    static QPixmap StartBild(QSize groesse);

    QLabel* Zeile1 = nullptr;
    QLabel* lVersion = nullptr;
    QProgressBar* progress = nullptr;
    QLabel* ImageMV6de = nullptr;
    QTimer TimerEnde;
    bool warformshow = false;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    TStartWinCtrl* Ctrl;
    QWidget* dkowner;
};
