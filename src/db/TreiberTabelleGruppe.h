// The database file groups: every SQLite table lives in the file of one group.
#pragma once

#include <cstdint>

enum enumTreiberTabelleGruppe : uint8_t {
    eTreiberTabUserTemp, eTreiberTabUserTempMem, eTreiberTabUserDaten, eTreiberTabUserDatenDX,
    eTreiberTabUserLogbuch, eTreiberTabUserCalls, eTreiberTabUserEinstellungen, eTreiberTabUserDiplom,
    eTreiberTabUserDiplom2, eTreiberTabUserImport, eTreiberTabUserStatistik, eTreiberTabUserStatistik2,
    eTreiberTabUserContest, eTreiberTabUserLabel, eTreiberTabDiplom, eTreiberTabContest, eTreiberTabLabel,
    eTreiberTabUpdate, eTreiberTabDaten, eTreiberTabFotos, eTreiberTabUserFotos,

    eTreiberTabUserTempExtern1, eTreiberTabUserTempMemExtern1, eTreiberTabUserDatenExtern1,
    eTreiberTabUserDatenDXExtern1, eTreiberTabUserLogbuchExtern1, eTreiberTabUserCallsExtern1,
    eTreiberTabUserEinstellungenExtern1, eTreiberTabUserDiplomExtern1, eTreiberTabUserDiplom2Extern1,
    eTreiberTabUserImportExtern1, eTreiberTabUserStatistikExtern1, eTreiberTabUserStatistik2Extern1,
    eTreiberTabUserContestExtern1, eTreiberTabUserLabelExtern1, eTreiberTabDiplomExtern1,
    eTreiberTabContestExtern1, eTreiberTabLabelExtern1, eTreiberTabUpdateExtern1, eTreiberTabDatenExtern1,
    eTreiberTabFotosExtern1, eTreiberTabUserFotosExtern1,

    eTreiberTabUserTempExtern2, eTreiberTabUserTempMemExtern2, eTreiberTabUserDatenExtern2,
    eTreiberTabUserDatenDXExtern2, eTreiberTabUserLogbuchExtern2, eTreiberTabUserCallsExtern2,
    eTreiberTabUserEinstellungenExtern2, eTreiberTabUserDiplomExtern2, eTreiberTabUserDiplom2Extern2,
    eTreiberTabUserImportExtern2, eTreiberTabUserStatistikExtern2, eTreiberTabUserStatistik2Extern2,
    eTreiberTabUserContestExtern2, eTreiberTabUserLabelExtern2, eTreiberTabDiplomExtern2,
    eTreiberTabContestExtern2, eTreiberTabLabelExtern2, eTreiberTabUpdateExtern2, eTreiberTabDatenExtern2,
    eTreiberTabFotosExtern2, eTreiberTabUserFotosExtern2,

    eTreiberTabDatenAppCall, eTreiberTabDatenAppCallLoc, eTreiberTabDatenAppDOK, eTreiberTabFirmaADFCDF,
    eTreiberTabFirmaMSW, eTreiberTabFirmaClw, eTreiberTabFirmaTemp, eTreiberTabFirmaTempMem
};

constexpr int TreiberTabelleGruppenAnzahl = 71;
static_assert(eTreiberTabUserLogbuchExtern1 == 25 && eTreiberTabUserTempExtern2 == 42
              && eTreiberTabFirmaTempMem == TreiberTabelleGruppenAnzahl - 1);
