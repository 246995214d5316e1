// The engine's error numbers (the status value IsamErrorNr) and the operating-system function
// codes recorded with a failed file call. Numbers below 12288 belong to the engine core.
#pragma once

#include <cstdint>

namespace IsamErr {

constexpr int32_t PathNotFound = 9900;
constexpr int32_t TooManyFiles = 9901;
constexpr int32_t FileNotFound = 9903;
constexpr int32_t InvalidHandle = 9904;
constexpr int32_t InvalidAccess = 9908;
constexpr int32_t TooFewBuffers = 10000;
constexpr int32_t IndexUnusable = 10010;
constexpr int32_t RecLenTooSmall = 10020;
constexpr int32_t NoMemDescriptors = 10030;
constexpr int32_t NoMemSectionBuffer = 10040;
constexpr int32_t TooManyKeysCreate = 10050;
constexpr int32_t BadKeyLenCreate = 10055;
constexpr int32_t TooManyKeysOpen = 10060;
constexpr int32_t ReadOnlyBlock = 10065;
// Besides a read past the end, this also reports a negative position or length and a header that
// ReloadHeader finds inconsistent.
constexpr int32_t ShortRead = 10070;
constexpr int32_t ShortWrite = 10075;
constexpr int32_t NotOpenClose = 10080;
constexpr int32_t NoMemCreate = 10090;
// Also reported when the memory copy of a file finds no room.
constexpr int32_t NoMemOpen = 10100;
constexpr int32_t BadPageSize = 10120;
constexpr int32_t BadKeyLen = 10121;
constexpr int32_t TooManyItems = 10122;
constexpr int32_t KeyTooLong = 10125;
constexpr int32_t PutRefZero = 10130;
constexpr int32_t RefOutOfRange = 10135;
// SyncWithStations relies on this number to tell a real system failure, which ends the call, from
// a dialogue file that merely needs a new layout.
constexpr int32_t OsFailure = 10140;
constexpr int32_t FlushNoReopen = 10150;
constexpr int32_t CloseFailed = 10160;
constexpr int32_t BadKeyNr = 10164;
constexpr int32_t FreeListDamaged = 10170;
constexpr int32_t KeyNotFound = 10200;
constexpr int32_t ReadPastLock = 10205;
constexpr int32_t SearchNotFound = 10210;
constexpr int32_t DeleteKeyNotFound = 10220;
constexpr int32_t KeyExists = 10230;
constexpr int32_t NoNextDiffKey = 10240;
constexpr int32_t NoPrevDiffKey = 10245;
constexpr int32_t EndOfIndex = 10250;
constexpr int32_t NextNoPosition = 10255;
constexpr int32_t StartOfIndex = 10260;
constexpr int32_t PrevNoPosition = 10265;
constexpr int32_t KeyAndRefNotFound = 10270;
constexpr int32_t ApprKeyEmpty = 10280;
constexpr int32_t ApprPosEmpty = 10285;
constexpr int32_t BadNetMode = 10310;
constexpr int32_t NetExitFailed = 10315;
// The list is not strictly in numerical order, here and at 10415, so look through all of it before
// giving out a new number.
constexpr int32_t NoStationNr = 10306;
constexpr int32_t CloseUnlockFailed = 10322;
constexpr int32_t CloseRecUnlockFailed = 10323;
constexpr int32_t SlotsNotLocked = 10330;
// Replaces OsFailure when ReadLockCore cannot synchronise.
constexpr int32_t ReadLockFailed = 10332;
// Stands for a refused record lock as well as for a refused lock around a single transfer.
constexpr int32_t RangeNotLocked = 10335;
constexpr int32_t NoLockMemory = 10337;
// Covers both the own slot and the lock on all slots.
constexpr int32_t SlotNotReleased = 10340;
// Here it concerns the byte that holds a station number.
constexpr int32_t TempLockNotReleased = 10341;
constexpr int32_t OpenByteNotReleased = 10342;
constexpr int32_t RangeNotReleased = 10345;
constexpr int32_t OpenByteNotLocked = 10355;
constexpr int32_t NoMemNet = 10356;
constexpr int32_t OtherStationsActive = 10360;
constexpr int32_t NetIoError = 10397;
constexpr int32_t NotWriteLocked = 10398;
constexpr int32_t TempReadLockFailed = 10399;
constexpr int32_t DialogueReadOnly = 10440;
constexpr int32_t VarChainDamaged = 10415;
constexpr int32_t ApprKeyScale = 10420;
constexpr int32_t ApprPosScale = 10425;
constexpr int32_t NoFileBlock = 10445;
constexpr int32_t AlreadyStarted = 10450;
constexpr int32_t FewBuffersAsked = 10451;
constexpr int32_t NotStarted = 10455;

} // namespace IsamErr

// DOS-style codes of the file operation that failed, recorded with the operating-system error.
namespace IsamDosFunc {
// The high byte is the DOS function and the low byte its subfunction: 0x5C01 is function 0x5C,
// subfunction 1.
constexpr uint16_t Close = 0x3E00;
constexpr uint16_t Read = 0x3F00;
// Also recorded when setting a file's length fails, as DOS does that with a write of zero bytes.
constexpr uint16_t Write = 0x4000;
constexpr uint16_t Delete = 0x4100;
constexpr uint16_t Seek = 0x4200;
constexpr uint16_t GetPos = 0x4201;
// Recorded when the size of a file cannot be found.
constexpr uint16_t SeekEnd = 0x4202;
constexpr uint16_t Attributes = 0x4300;
constexpr uint16_t Rename = 0x5600;
constexpr uint16_t Lock = 0x5C00;
constexpr uint16_t Unlock = 0x5C01;
constexpr uint16_t Flush = 0x6800;
// Also recorded when a file opens but its claim is refused.
constexpr uint16_t Open = 0x6C00;
} // namespace IsamDosFunc
