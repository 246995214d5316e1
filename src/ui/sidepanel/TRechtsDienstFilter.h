// Passes the mouse, wheel and focus events of the panel's controls to the panel's handlers: the
// combo wheel, link hover, the info icon, the search field and entering a container.
#pragma once

#include <QObject>
#include <QPointer>

class TRechtsCtrlBasis;

class TRechtsDienstFilter : public QObject
{
    Q_OBJECT
public:
    enum Art { eCombo, eLink, eInfoBild, eSuchfeld, eContainer };

    explicit TRechtsDienstFilter(TRechtsCtrlBasis* panel);
    void Beobachte(QObject* o, Art art);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPointer<TRechtsCtrlBasis> m_panel;
};
