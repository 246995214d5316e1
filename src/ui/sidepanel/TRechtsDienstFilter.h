// Passes the mouse, wheel and focus events of the panel's controls to the panel's handlers: the
// combo wheel, link hover, the info icon and the search field.
#pragma once

#include <QObject>
#include <QPointer>

class TRechtsCtrlBasis;

class TRechtsDienstFilter : public QObject
{
    Q_OBJECT
public:
    enum Art { eCombo, eLink, eInfoBild, eSuchfeld };

    explicit TRechtsDienstFilter(TRechtsCtrlBasis* panel);
    void Beobachte(QObject* o, Art art);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPointer<TRechtsCtrlBasis> m_panel;
};
