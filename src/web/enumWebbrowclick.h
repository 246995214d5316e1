// The automation step a browser panel carries from one completed page to the next; the lookups
// that drive web pages set and read it, the panel only keeps it.
#pragma once

#include "base/TEnumSet.h"

enum enumWebbrowclick {
    WBC_NONE = 0,
    WBC_COPYALL,
    WBC_COPYPASTE,
    WBC_PRINT,
    WBC_PASTE,
    WBC_BNETZA_LOGIN,
    WBC_BNETZA_LOGGED,
    WBC_QRZ_LOGIN,
    WBC_QRZ_LOGIN2,
    WBC_QRZ_LOGGED,
    WBC_MUF_LOGIN,
    WBC_EQSL_LOGIN,
    WBC_EQSL_TESTNICKNAME,
    WBC_EQSL_INBOX,
    WBC_EQSL_TIMER,
    WBC_LOTW_DLLOGIN,
    WBC_LOTW_DLSEITE,
    WBC_LOTW_UPLOGIN,
    WBC_LOTW_UPSEITE,
    WBC_EQSL_LADECFM,
    WBC_LOTW_LOGSEITE,
    WBC_LOTW_LOGLOGIN,
    WBC_LOTW_LOGLASTMONTH,
    WBC_CLUBLOG_LOGIN,
    WBC_CLUBLOG_LOGSEITE,
    WBC_CLUBLOG_LOGLASTMONTH,
    WBC_DCL_LOGIN_LOG,
    WBC_DCL_LOGIN_ERGEBNIS,
    WBC_DCL_LOGSEITE,
    WBC_DCL_UPLOADERGEBNIS,
    WBC_ONLINELOG_LOG,
    WBC_ONLINELOG_IMPORT
};

using enumsetWebbrowClick = TEnumSet<enumWebbrowclick>;
