// Controller of the information window: fills it with the version and the folders, shows it
// modally and frees it; its buttons open the copyright and the maker's service window.
#pragma once

#include "app/TInfoWinRec.h"

#include <QPointer>
#include <QWidget>

class TInfoWinCtrl
{
public:
    explicit TInfoWinCtrl(QWidget* aowner);

    // Always true.
    bool Execute();
    void ZeigeCopyright();
    void ZeigeSoftware();

    // The texts the window shows.
    static TInfoWinRec Daten();

private:
    QPointer<QWidget> aowner;
};
