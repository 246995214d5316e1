// Shared types of the driver layer over the ISAM engine: key and name strings, the callbacks a
// table hands in, key descriptors, saved positions and the enumerations of the driver calls.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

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

// Outcome of the last read of a master record, in rising order of badness.
enum LastLinkResult : uint8_t {
    LinkUnDef, // not read in this call (or the master could not be opened)
    LinkOk,
    LinkNotReq, // the link field is 0: no master required
    LinkSecondaryLockError,
    LinkLockError,
    LinkSecondaryFailed,
    LinkFailed,
    LinkSecondaryHardError,
    LinkHardError
};

enum ReXCallType : uint8_t { ReXFirst, ReXPerform, ReXFinal };

// Key KeyNr of the record in DatS.
using FuncBuildKey = QByteArray (*)(const void* DatS, uint16_t KeyNr);
// The same with whatever the table needs to build its keys (a logbook's project and list, say)
// bound in. A bare FuncBuildKey converts to it; an empty one means the table has no builder.
using IFDKeyBuilder = std::function<QByteArray(const void* DatS, uint16_t KeyNr)>;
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

// The address of a 32-bit link field inside a dependent driver's work buffer.
using LinkTypePtr = int32_t*;

// One relation of a dependent driver to a master driver: the dependent's link field holds the
// number of one master record, the value of the master's automatic key.
struct RelationDescRec
{
    IFDriverPtr RelationDPtr = nullptr; // the master
    uint16_t RelationAutoKeyNr = 0; // the master's index that is exactly the encoded number
    LinkTypePtr DerivedKey = nullptr; // the link field; 0 there = no master
    uint16_t DerivedKeyNr = 0; // the dependent's index beginning with the encoded link; 0 = none
    LinkTypePtr SecondaryLink = nullptr; // a second link into the same master; null = none
    uint16_t SecDerivedKeyNr = 0; // the dependent's index beginning with the secondary link
    bool AutomaticLink = false; // read the master after every read of the dependent
    uint8_t LinkOptionByte = 0; // free for the caller
};
