// Controller of the copyright window: creates it, shows it modally and frees it.
#pragma once

#include <QPointer>
#include <QWidget>

class TCopyrightWinCtrl
{
public:
    explicit TCopyrightWinCtrl(QWidget* aowner);
    // Always true.
    bool Execute();

private:
    QPointer<QWidget> aowner;
};
