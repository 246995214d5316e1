// The file manager of the driver layer: starts and stops the engine core, keeps the list of
// registered drivers and the ring of open-file slots, and offers the classless functions (find
// a driver by name, close all files, the kind of the last error). One set of state per process,
// used from the main thread only.
#pragma once

#include "isam/DebugStack.h"
#include "isam/IFDTypes.h"

#include <QByteArray>
#include <memory>
#include <vector>

// One open-file slot. The slots form a ring; the head is the least recently used one and the
// head's Prev the most recently used one.
struct OpenDriverList
{
    IFDriver* DPtr_ = nullptr;
    uint16_t UsedHandles = 0;
    OpenDriverList* Prev = nullptr;
    OpenDriverList* Next = nullptr;
};

struct IFDFileManagerState
{
    bool FileManagerInitialised = false;
    bool FunctionActive = false;
    bool RaiseOnSevereError = true;
    bool AutomaticLinksOn = true;
    uint8_t WorstLinkOp = 0;
    bool ExitDumpToScreen = true;
    bool ExitDumpToFile = true;
    bool ForceExit = false;
    FuncUserYesNo DefaultUserAnswer = nullptr;
    std::vector<IFDriver*> Drivers; // registered, in registration order

    std::vector<std::unique_ptr<OpenDriverList>> SlotStore;
    OpenDriverList* Head = nullptr;
    int DriverSlots = 0;
    int HandlesInUse = 0;
    IFDriver* RelinkDriver = nullptr;
    bool RelinkReverse = false;
};

IFDFileManagerState& IFDState();

// The yes/no function of new drivers until the program installs its own: answers no.
bool NoUserAnswer(const QString& DrName, IFDUserMsgType Msg);

// Each is true when the call left no error of class above 2. A severe error is written to the
// error dump and reported through the message service instead of ending the program.
bool IFDInitFileManager(int NetMode, int PageBuffers, int DriverSlots);
bool IFDExitFileManager(QByteArray& OpenName);
IFDriverPtr IFDFindOpenDriver(const IFDriverName& Name);
bool IFDCloseAllFiles();
void IFDSetDefaultUserAnswer(FuncUserYesNo Answer);
void IFDSetAutomaticLinks(bool on);
bool IFDGetAutomaticLinks();
bool IFDFunctionActive();
bool IFDIsInitialised();
uint8_t IFDErrorKind();

// The end step of the classless protocol (also ends a utility frame).
bool IFDClasslessExit(FunctionType kind);
// A driver reference that leads to a registered, not yet destroyed driver.
bool IFDValid(IFDriverPtr p);
// Names compare in upper case: a-z, and the code-page-437 letters ä (0x84) and ö (0x94).
IFDriverName IFDUpperName(const QByteArray& name);

// The integer of a key string made by IFDIntToKeyBytes (base services). Reads the first five bytes whatever
// the length says (missing bytes count as 0).
int32_t IFDKeyStrToInt(const IFDKeyStr& Key);
