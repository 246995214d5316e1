// Shared types of the driver layer over the ISAM engine: key and name strings, the callbacks a
// table hands in, key descriptors, saved positions and the enumerations of the driver calls.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

class IFDriver;
// A driver reference is the address of the variable that holds the driver, so that a
// destroyed driver is recognised by its empty holder instead of by freed memory.
using IFDriverPtr = IFDriver**;

// Keys are byte strings of at most 50 bytes, driver names of at most 40.
using IFDKeyStr = QByteArray;
using IFDriverName = QByteArray;
constexpr int IFDMaxKeyLen = 50;
constexpr int IFDMaxNameLen = 40;
constexpr int IFDMaxKeys = 110;

enum IFDUserMsgType : uint8_t {
    IUNone,
    IULockViolation,
    IULockRec,
    IULockFile,
    IURecDeleted,
    IUIndexDefect,
    IUFileNotExist,
    IUDriveNotReady,
    IUNoPathOrDriveNotReady
};

enum IFDPositions : uint8_t { IPNone, IPEOF, IPBOF, IPNextRec, IPPrevRec };

enum IFDStatusRestoreOption : uint8_t {
    ISNoAlternativ,
    ISPreferForward,
    ISOnlyForward,
    ISPreferBackward,
    ISOnlyBackward
};

enum LastLinkResult : uint8_t { LinkUnDef, LinkOk, LinkNotFound, LinkLockError, LinkHardError };

enum ReXCallType : uint8_t { ReXFirst, ReXPerform, ReXFinal };

// Key KeyNr of the record in DatS.
using FuncBuildKey = QByteArray (*)(const void* DatS, uint16_t KeyNr);
// Whether to try again (or to create, rebuild, add again), asked with the driver's name.
using FuncUserYesNo = bool (*)(const QString& DrName, IFDUserMsgType Msg);
// Progress of a rebuild.
using ReXUserProc = void (*)(const QString& DrName, ReXCallType CallType, int32_t KeyNr, int32_t DatSNrR,
    int32_t DatSNrW, void* DatS, uint16_t Len);
// Whether two record buffers hold the same record.
using BufferCompareFunc = bool (*)(const void* a, const void* b, uint16_t len);

struct KeyDescriptorDef
{
    bool Initialized = false;
    uint8_t KeyLen = 0;
    bool AllowDupKey = false;
    int32_t* AutoKey = nullptr; // counter field inside the work buffer
    int32_t Initial = 1;
    int32_t Increment = 1;
    QByteArray KeyName;
};

// A saved position of a driver.
struct DStat
{
    uint16_t SaveSKeyNr = 0;
    int32_t SaveSRefNr = 0;
    IFDKeyStr SaveSKey;
    IFDriverPtr SaveSDriverPtr = nullptr;
};
