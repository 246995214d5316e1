// What the table layer calls of the ISAM file engine that serves the legacy data files. The
// engine library installs its implementation at start (setIsamDienst); until then an
// in-process stand-in answers, so the databases start and legacy tables can be converted.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// Key builder of a table: the key string of key KeyNr for a record (at most 255 bytes).
using FuncBuildKey = QByteArray (*)(const void* rec, uint16_t KeyNr);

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

// The engine's status after a hit on a key that is not an exact match.
constexpr int IsamBiLevelNichtExakt = 10210;

class IFDriver
{
public:
    virtual ~IFDriver() = default;

    // Users sharing this driver beside its owner; it is closed only at 0.
    uint16_t ifdAnzahl = 0;

    virtual bool InitEMS(const QString& name, const QString& dateiName, bool save, bool netz, bool varrec,
                         bool createOnFail, int dataLen, int anzKeys, void* workBuffer, int bufSize, FuncBuildKey keyFunc,
                         int lockRetries) = 0;
    virtual QString driverName() const = 0;
    virtual void DefineKey(int nr, int len, bool dup) = 0;
    virtual void SetAutoKey(int nr, int32_t* counter) = 0;
    virtual void SetFlushAfterWrite(bool an) = 0;
    virtual bool GetFlushAfterWrite() const = 0;

    virtual void FirstRec(int key) = 0;
    virtual void LastRec(int key) = 0;
    virtual void NextRec(int key) = 0;
    virtual void PrevRec(int key) = 0;
    virtual void FindRec(int key, const QByteArray& ks) = 0;
    virtual void SearchRec(int key, const QByteArray& ks) = 0;
    virtual void GetRecByRefNr(qint64 ref) = 0;
    virtual bool NextKey(int key, qint64& ref, QByteArray& ks) = 0;
    virtual bool PrevKey(int key, qint64& ref, QByteArray& ks) = 0;

    virtual void SetWriteWorkLen(int len) = 0;
    virtual void AddRec() = 0;
    virtual void ChangeRec() = 0;
    virtual void DeleteRec(bool naechste) = 0;
    virtual void ClearWorkBuffer() = 0;
    virtual void DeleteFile() = 0;

    virtual qint64 UsedRecs() = 0;
    virtual qint64 UsedKeys(int key) = 0;
    virtual qint64 GetWorkRefNr() = 0;
    virtual QByteArray BuildKeyWithNumber(int key) = 0;
    virtual void* GetWorkBufferAddress() = 0;

    virtual void LockFileBlock() = 0;
    virtual void ReadLockFileBlock() = 0;
    virtual void UnLockFileBlock() = 0;
};

class IIsamEngine
{
public:
    virtual ~IIsamEngine() = default;

    // Status code of the last call (0 = no error).
    virtual int IsamStatus() const = 0;
    virtual void setIsamStatus(int s) = 0;

    virtual void InitFileManager(int mode, int pageBuffers, int driverSlots) = 0;
    // Shuts down; the name of a driver still open when the report switch is on.
    virtual QString ExitFileManager() = 0;
    virtual void setReportOpenDrivers(bool an) = 0;
    virtual bool IsInitialised() const = 0;
    virtual IFDriver* FindOpenDriver(const QString& name) = 0;
    virtual std::unique_ptr<IFDriver> neuerDriver() = 0;
    virtual void SetDefaultUserAnswer(std::function<bool(const QString&, IFDUserMsgType)> f) = 0;
    virtual void SetErrorFileName(const QString& name) = 0;
};

// The engine in use; the stand-in until another one is installed (nullptr restores it).
IIsamEngine& IsamDienst();
void setIsamDienst(IIsamEngine* engine);
