// The error stack of the driver layer: every failure of an engine call is recorded as an entry
// with its class, number and where it happened; the call protocol decides from the worst class
// whether the call returns quietly or raises EDBError. Also the class and shown-number rules.
//
// Error numbers below 12288 belong to the engine core and are classed by a table; numbers from
// 12288 on carry their class in the top hexadecimal digit (0x3xxx class 1 .. 0x7xxx class 5).
#pragma once

#include "isam/IFDTypes.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

struct ErrorEntry
{
    int32_t ErrorClass = 0;
    int32_t Error = 0;
    uint16_t UsedKeyNr = 0;
    int32_t UsedRefNr = 0;
    uint16_t MainProc = 0;
    uint16_t SubProc = 0;
    int32_t SubNr = 0;
    uint8_t UTNumber = 0;
    uint16_t DOSError = 0;
    uint16_t DOSFunc = 0;
    IFDriverPtr ErrorDriverPtr = nullptr;
};

struct UtErList
{
    uint16_t ulUtilityID = 0;
    uint16_t ulUtilitySubID = 0;
    void* ulretAddr = nullptr;
    IFDriverPtr ulDriverPtr = nullptr;
    UtErList* ulPrev = nullptr;
};

enum FunctionType : uint8_t { InitF, ExitF, InitSubF, ExitSubF, InitU, ExitU };

class DebugStack;
using TraceProc = void (*)(DebugStack* stack, FunctionType FType, IFDriverPtr IFDPtr);

namespace IsamErrorNumbers {
constexpr int32_t StackDamaged = 28730;
constexpr int32_t TraceReentered = 28760;
} // namespace IsamErrorNumbers

// The highest class pushed since the error environment was last cleared (0 none).
inline int32_t MaxErrorClass = 0;
// Trace every engine call; nothing switches it on.
inline bool TraceCalls = false;

// Class of the engine core's current error number.
int32_t BiErrorClass();
// Class of any error number.
int32_t ClassOfNumber(int32_t n);
// The number users see: n below 12288, else its low twelve bits.
int32_t ShownErrorNumber(int32_t n);

class DebugStack
{
public:
    static constexpr int Entries = 4;

    DebugStack();
    virtual ~DebugStack() = default;

    virtual void CallTrace(FunctionType FType, IFDriverPtr IFDPtr);
    // Writes the stack out when a severe error is pending; the plain stack writes nothing.
    virtual void ErrorDump(bool ScreenOut, bool FileOut);

    void InitErrorEnv();
    void PushError(
        IFDriverPtr IFDPtr, int32_t ErrClass, int32_t Err, int32_t KeyNr, int32_t RefNr, int32_t SubNumber);
    void PushUtilityError(
        IFDriverPtr IFDPtr, int32_t ErrClass, int32_t Err, int32_t KeyNr, int32_t RefNr, int32_t SubNumber);
    uint16_t GetFirstError() const;
    uint8_t GetMaxErrorIndex() const;
    uint16_t GetMaxError() const;
    uint8_t NrOfErrorsPending() const { return ErrorStackPointer; }
    void GetErrorEntry(uint8_t StackNum, ErrorEntry& EE) const;
    IFDriverName GetInitialDriverName() const;
    static IFDriverName GetDriverName(IFDriverPtr IFDPtr);
    void SetActiveFunction(uint16_t ActFunc) { ActiveFunction = ActFunc; }
    uint16_t GetActiveFunction() const { return ActiveFunction; }
    uint16_t SetSubFunction(uint16_t SF);
    void ResetSubFunction(uint16_t SF) { ActiveSubFunction = SF; }
    uint16_t GetActiveSubFunction() const { return ActiveSubFunction; }
    void SetInitialDriver(IFDriverPtr IFDPtr);
    void ResetInitialDriver() { InitialDriver = nullptr; }
    IFDriverPtr GetInitialDriver() const { return InitialDriver; }
    void SetErrorFileName(const QByteArray& ErrFName) { ErrorFileName = ErrFName; }
    QByteArray GetErrorFileName() const { return ErrorFileName; }
    void MakeErrorFileName() { ErrorFileName = "IFDErr.Dmp"; }
    void InitUtility(IFDriverPtr IFDPtr, UtErList& UTList, uint16_t UID, uint16_t UTProc);
    void ExitUtility();
    bool UtilityIsActive() const;
    const UtErList* utilityFrame() const { return ErListPtr; }

    // The state of one call, kept aside while a nested call runs in its place.
    struct Snapshot
    {
        uint8_t pointer = 0;
        std::array<ErrorEntry, Entries> entries {};
        uint16_t function = 0, subFunction = 0;
        IFDriverPtr initial = nullptr;
        int32_t maxClass = 0;
    };
    Snapshot snapshot() const
    {
        return { ErrorStackPointer, ErrorStack, ActiveFunction, ActiveSubFunction, InitialDriver,
            MaxErrorClass };
    }
    void restore(const Snapshot& s)
    {
        ErrorStackPointer = s.pointer;
        ErrorStack = s.entries;
        ActiveFunction = s.function;
        ActiveSubFunction = s.subFunction;
        InitialDriver = s.initial;
        MaxErrorClass = s.maxClass;
    }

    // Deliberately writable: a damaged counter is recovered by PushError.
    uint8_t ErrorStackPointer = 0;
    std::array<ErrorEntry, Entries> ErrorStack {};
    bool PosErrorDelKey = false;
    TraceProc Tracer = nullptr;
    // Folder of the dump file (trailing '/'): the temporary folder, never the program's own.
    QString DumpFolder;
    QString DumpFilePath() const;

protected:
    // The lines of one entry's driver ("Fileblock ..."), empty when it names no valid driver.
    static QByteArray DriverLine(const ErrorEntry& e);
    QByteArray InitialFileblockLine() const;
    QByteArray UtilityLines() const;
    // Appends to the dump file (created when missing); false when it cannot be written.
    bool AppendToDump(const QByteArray& text) const;

    void fill(ErrorEntry& e, IFDriverPtr IFDPtr, int32_t ErrClass, int32_t Err, int32_t KeyNr, int32_t RefNr,
        int32_t SubNumber, uint8_t ut);

    IFDriverPtr InitialDriver = nullptr;
    QByteArray ErrorFileName = "IFDErr.Dmp";
    uint16_t ActiveFunction = 0;
    uint16_t ActiveSubFunction = 0;
    UtErList* ErListPtr = nullptr;
};

// A driver call made from inside a callback of another call (the yes/no question, a key
// builder, a buffer comparison, a progress procedure) is refused on a clean stack of its own, so
// that its caller sees the refusal. The state of the outer call is kept aside by the first such
// call and put back when the callback returns (IFDCallbackScope at every callback).
void saveOuterCallState();
void restoreOuterCallState();
struct IFDCallbackScope
{
    IFDCallbackScope() = default;
    IFDCallbackScope(const IFDCallbackScope&) = delete;
    IFDCallbackScope& operator=(const IFDCallbackScope&) = delete;
    ~IFDCallbackScope() { restoreOuterCallState(); }
};

// The stack every engine call reports to: the engine's own until the program installs its
// own one (nullptr restores the engine's).
DebugStack& ActiveDebugStack();
void setActiveDebugStack(DebugStack* stack);
