// The outside log services: the ones a logbook project keeps settings for, and the ones a
// call-sign lookup source may also stand for. Stored in one byte.
#pragma once

#include <cstdint>

enum enumExternWebdb : uint8_t {
    eExternWebDBEQSL = 0,
    eExternWebDBLotW = 1,
    eExternWebDBOnlineLog = 2,
    eExternWebDBClubLog = 3,
    eExternWebDBQRZ = 4,
    eExternWebDBDCL = 5,
    eExternWebDB4 = 6,
    eExternWebDB5 = 7,
    eExternWebDBBildertausch = 8,
    eExternWebDBNone = 9
};
