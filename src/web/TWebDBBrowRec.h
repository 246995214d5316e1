// What a source's browser step gets when one of its pages has loaded in an embedded browser
// panel: the panel, the call sign, the caller's timer and the web callbook login.
#pragma once

#include "web/WebTypen.h"

#include <QString>

class TWebbrowSeite;
class QTimer;

struct TWebDBBrowRec
{
    // The page of the browser panel that has loaded.
    TWebbrowSeite* webbrow = nullptr;
    QString call;
    // Owned by the caller; its "tag" property carries a pending browser step.
    QTimer* timer = nullptr;
    QString qrzcom_user;
    QString qrzcom_pw;
    TBrowFertigProc FertigProcQRZ;
    TBrowFertigProc FertigProcBNetzA;
    // Closing of the page was requested.
    bool* closeverlangt = nullptr;
    bool MitVerschiebung = false;
    bool NurParse = false;
    quint8 WebbrowNr = 0;
    QString akturl;
    bool eqslseite2 = false;
};
