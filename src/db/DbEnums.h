// Argument enumerations of the table layer, shared by every table definition and accessor.
#pragma once

#include <cstdint>

enum enumTreiberTyp : uint8_t { eTreiberIsam = 0, eTreiberStr = 1, eTreiberSQLite = 2 };

enum enumDBKonvertTyp : uint8_t {
    eTreiberKonvertNo = 0,
    eTreiberKonvertStd = 1,
    eTreiberKonvertAutokey = 2,
    eTreiberKonvertImmer = 3
};

enum enumDBLimitTyp : uint8_t { eDBLimit1, eDBLimitAll, eDBLimitCache, eDBLimitAllErzwingen };
enum enumDBAddTyp : uint8_t { eDBAddStd, eDBAddFast, eDBAddFastChecked };
enum enumDBChangeTyp : uint8_t { eDBChangeStd, eDBChangeFast, eDBChangeFastChecked };
enum enumDBcopyWie : uint8_t { eDBcopyAdd, eDBcopyAddFastChecked, eDBcopyChange, eDBcopyPrim };
enum enumDBFlushMode : uint8_t { eDBFlushJa, eDBFlushNein };
enum enumDBSearch : uint8_t { eDBSearchAlle, eDBSearchCheckedAlle, eDBSearchGleich, eDBSearchCheckedGleich };
enum enumDBKorrektur : uint8_t {
    eDBKorrekturStartPrim,
    eDBKorrekturStartImmer,
    eDBKorrekturClose,
    eDBKorrekturUpdate
};
