// Controller of the maker's service window: fills in web and mail address, shows it modally and
// frees it.
#pragma once

#include "app/TFirmaWinRec.h"

#include <QPointer>
#include <QWidget>

class TFirmaWinCtrl
{
public:
    explicit TFirmaWinCtrl(QWidget* aowner);
    // Always true.
    bool Execute();
    static TFirmaWinRec Daten();

private:
    QPointer<QWidget> aowner;
};
