#include "isam/DebugStack.h"

#include "isam/IFDFileManager.h"
#include "isam/IFDriver.h"
#include "isam/IsamEngine.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <optional>

namespace {

DebugStack* installedStack = nullptr;
bool traceGuard = false;

struct OuterCall
{
    DebugStack::Snapshot stack;
    IsamStatus core;
};
std::optional<OuterCall> outerCall;

int32_t classOfCoreNumber(int32_t n)
{
    if (n >= 12288) {
        if (n == 28770)
            return 1;
        const int32_t c = ((n & 0xF000) >> 12) - 2;
        return c >= 1 && c <= 5 ? c : 99;
    }
    return IsamEngine::ErrorClassOf(n);
}

} // namespace

int32_t BiErrorClass()
{
    const IsamStatus& s = isamEngine().status();
    return s.IsamSuccess ? 0 : classOfCoreNumber(s.IsamErrorNr);
}

int32_t ClassOfNumber(int32_t n)
{
    IsamStatus& s = isamEngine().env().status;
    const IsamStatus saved = s;
    s.IsamErrorNr = n;
    s.IsamSuccess = n == 0;
    const int32_t c = BiErrorClass();
    s = saved;
    return c;
}

int32_t ShownErrorNumber(int32_t n)
{
    return n < 12288 ? n : (n & 0xFFF);
}

DebugStack& ActiveDebugStack()
{
    static DebugStack own;
    return installedStack ? *installedStack : own;
}

void setActiveDebugStack(DebugStack* stack)
{
    installedStack = stack;
}

void saveOuterCallState()
{
    if (!outerCall)
        outerCall = OuterCall { ActiveDebugStack().snapshot(), isamEngine().status() };
}

void restoreOuterCallState()
{
    if (!outerCall)
        return;
    ActiveDebugStack().restore(outerCall->stack);
    isamEngine().env().status = outerCall->core;
    outerCall.reset();
}

DebugStack::DebugStack()
    : DumpFolder(QDir::tempPath() + u'/')
{ }

void DebugStack::InitErrorEnv()
{
    ErrorStack.fill(ErrorEntry {});
    ErrorStackPointer = 0;
    MaxErrorClass = 0;
    isamEngine().IsamClearStatus();
}

void DebugStack::fill(ErrorEntry& e, IFDriverPtr IFDPtr, int32_t ErrClass, int32_t Err, int32_t KeyNr,
    int32_t RefNr, int32_t SubNumber, uint8_t ut)
{
    const IsamStatus& s = isamEngine().status();
    e.ErrorClass = ErrClass >= 0 ? ErrClass : ClassOfNumber(Err);
    e.Error = Err;
    e.UsedKeyNr = uint16_t(KeyNr);
    e.UsedRefNr = RefNr;
    e.MainProc = ActiveFunction;
    e.SubProc = ActiveSubFunction;
    e.SubNr = SubNumber;
    e.UTNumber = ut;
    e.DOSError = uint16_t(s.IsamDOSError);
    e.DOSFunc = s.IsamDOSFunc;
    e.ErrorDriverPtr = IFDPtr;
    MaxErrorClass = std::max(MaxErrorClass, e.ErrorClass);
}

void DebugStack::PushError(
    IFDriverPtr IFDPtr, int32_t ErrClass, int32_t Err, int32_t KeyNr, int32_t RefNr, int32_t SubNumber)
{
    // A full stack keeps the first three errors and the latest one.
    if (ErrorStackPointer < Entries)
        ++ErrorStackPointer;
    if (ErrorStackPointer < 1 || ErrorStackPointer > Entries) {
        InitErrorEnv();
        PushError(IFDPtr, -1, IsamErrorNumbers::StackDamaged, KeyNr, RefNr, 1);
        return;
    }
    fill(ErrorStack[ErrorStackPointer - 1], IFDPtr, ErrClass, Err, KeyNr, RefNr, SubNumber, 0);
}

void DebugStack::PushUtilityError(
    IFDriverPtr IFDPtr, int32_t ErrClass, int32_t Err, int32_t KeyNr, int32_t RefNr, int32_t SubNumber)
{
    if (ErrorStackPointer < Entries)
        ++ErrorStackPointer;
    if (ErrorStackPointer < 1 || ErrorStackPointer > Entries) {
        InitErrorEnv();
        PushUtilityError(IFDPtr, -1, IsamErrorNumbers::StackDamaged, KeyNr, RefNr, 1);
        return;
    }
    fill(ErrorStack[ErrorStackPointer - 1], IFDPtr, ErrClass, Err, KeyNr, RefNr, SubNumber,
        ErListPtr ? uint8_t(ErListPtr->ulUtilityID & 0xFF) : 0);
}

uint16_t DebugStack::GetFirstError() const
{
    return ErrorStackPointer > 0 ? uint16_t(ErrorStack[0].Error) : 0;
}

uint8_t DebugStack::GetMaxErrorIndex() const
{
    uint8_t idx = 0;
    int32_t best = 0;
    for (int i = 0; i < ErrorStackPointer && i < Entries; ++i)
        if (ErrorStack[size_t(i)].ErrorClass > best) {
            best = ErrorStack[size_t(i)].ErrorClass;
            idx = uint8_t(i + 1);
        }
    return idx;
}

uint16_t DebugStack::GetMaxError() const
{
    const uint8_t i = GetMaxErrorIndex();
    return i > 0 ? uint16_t(ErrorStack[i - 1].Error) : 0;
}

void DebugStack::GetErrorEntry(uint8_t StackNum, ErrorEntry& EE) const
{
    EE = StackNum >= 1 && StackNum <= ErrorStackPointer && StackNum <= Entries ? ErrorStack[StackNum - 1]
                                                                               : ErrorEntry {};
}

IFDriverName DebugStack::GetDriverName(IFDriverPtr IFDPtr)
{
    return IFDValid(IFDPtr) ? (*IFDPtr)->DriverName : IFDriverName();
}

IFDriverName DebugStack::GetInitialDriverName() const
{
    return GetDriverName(InitialDriver);
}

uint16_t DebugStack::SetSubFunction(uint16_t SF)
{
    const uint16_t old = ActiveSubFunction;
    ActiveSubFunction = SF;
    return old;
}

void DebugStack::SetInitialDriver(IFDriverPtr IFDPtr)
{
    if (!InitialDriver)
        InitialDriver = IFDPtr;
}

void DebugStack::InitUtility(IFDriverPtr IFDPtr, UtErList& UTList, uint16_t UID, uint16_t UTProc)
{
    UTList.ulPrev = ErListPtr;
    UTList.ulUtilityID = UID;
    UTList.ulUtilitySubID = UTProc;
    UTList.ulDriverPtr = IFDPtr;
    ErListPtr = &UTList;
    InitErrorEnv();
    if (TraceCalls)
        CallTrace(InitU, IFDPtr);
}

void DebugStack::ExitUtility()
{
    IFDClasslessExit(ExitU);
    if (ErListPtr)
        ErListPtr = ErListPtr->ulPrev;
}

bool DebugStack::UtilityIsActive() const
{
    return ActiveDebugStack().ErListPtr != nullptr;
}

void DebugStack::CallTrace(FunctionType FType, IFDriverPtr IFDPtr)
{
    if (traceGuard) {
        PushError(nullptr, -1, IsamErrorNumbers::TraceReentered, 0, 0, 1);
        traceGuard = false;
        TraceCalls = false;
        return;
    }
    traceGuard = true;
    if (Tracer)
        Tracer(this, FType, IFDPtr);
    traceGuard = false;
}

QString DebugStack::DumpFilePath() const
{
    // Only the file name counts: the dump never leaves its folder.
    const QString name = QString::fromLocal8Bit(ErrorFileName).section(u'/', -1);
    return DumpFolder + (name.isEmpty() ? QStringLiteral("IFDErr.Dmp") : name);
}

QByteArray DebugStack::DriverLine(const ErrorEntry& e)
{
    if (!IFDValid(e.ErrorDriverPtr))
        return {};
    return "     Fileblock  " + (*e.ErrorDriverPtr)->FileName + "\r\n";
}

QByteArray DebugStack::InitialFileblockLine() const
{
    if (!IFDValid(InitialDriver))
        return {};
    for (uint8_t i = 0; i < ErrorStackPointer && i < Entries; ++i)
        if (ErrorStack[i].ErrorDriverPtr != InitialDriver)
            return "     InitialFileblock  " + (*InitialDriver)->FileName + "\r\n";
    return {};
}

QByteArray DebugStack::UtilityLines() const
{
    QByteArray t;
    for (const UtErList* u = ErListPtr; u; u = u->ulPrev) {
        const QByteArray nr = QByteArray::number(u->ulUtilityID).rightJustified(3, ' ');
        t += u->ulPrev ? "     [Utility" + nr + "]\r\n" : "     Utility" + nr + "\r\n";
    }
    return t;
}

bool DebugStack::AppendToDump(const QByteArray& text) const
{
    QFile f(DumpFilePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    return f.write(text) == text.size() && f.flush();
}

namespace {

QByteArray entryLines(const ErrorEntry& e)
{
    QByteArray t = "     - Err: " + QByteArray::number(ShownErrorNumber(e.Error)) + " ("
        + QByteArray::number(e.ErrorClass) + ")  MP: " + QByteArray::number(e.UTNumber) + "/"
        + QByteArray::number(e.MainProc & 0xFFF) + "  [SP: " + QByteArray::number(e.SubProc)
        + "  SN: " + QByteArray::number(e.SubNr) + "]  KN: " + QByteArray::number(e.UsedKeyNr)
        + "  RN: " + QByteArray::number(e.UsedRefNr) + "\r\n";
    t += "     - DF: $" + QByteArray::number(e.DOSFunc >> 8, 16).toUpper().rightJustified(2, '0') + "  DS: $"
        + QByteArray::number(e.DOSFunc & 0xFF, 16).toUpper().rightJustified(2, '0')
        + "  DE: " + QByteArray::number(e.DOSError) + "\r\n";
    return t;
}

QByteArray engineHeader()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    auto w = [](int v, int n) { return QByteArray::number(v).rightJustified(n, ' '); };
    return "\r\n*->  " + w(d.year(), 4) + ":" + w(d.month(), 2) + ":" + w(d.day(), 2) + "  " + w(t.hour(), 2)
        + ":" + w(t.minute(), 2) + "\r\n";
}

} // namespace

void DebugStack::ErrorDump(bool ScreenOut, bool FileOut)
{
    if (MaxErrorClass > 2) {
        QByteArray body = InitialFileblockLine() + UtilityLines();
        for (uint8_t i = 0; i < ErrorStackPointer && i < Entries; ++i)
            body += DriverLine(ErrorStack[i]) + entryLines(ErrorStack[i]);
        body += ErListPtr ? "     - [AA: $]\r\n" : "     - AA: $\r\n";
        if (ScreenOut) {
            const QByteArray screen = "\n" + QByteArray(body).replace("\r\n", "\n");
            std::fwrite(screen.constData(), 1, size_t(screen.size()), stdout);
        }
        if (FileOut)
            AppendToDump(engineHeader() + body);
    }
    if (FileOut && PosErrorDelKey)
        AppendToDump(engineHeader() + "PosErrorDeleteKey\r\n");
}
