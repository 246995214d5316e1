#include "isam/IFDFileManager.h"

#include "base/BaseHooks.h"
#include "isam/IFDriver.h"
#include "isam/IFbiDriver.h"
#include "isam/IsamEngine.h"
#include "isam/SpecialDebugStack.h"

#include <cstring>

IFDFileManagerState& IFDState()
{
    static IFDFileManagerState st;
    return st;
}

bool NoUserAnswer(const QString&, IFDUserMsgType)
{
    return false;
}

IFDriverName IFDUpperName(const QByteArray& name)
{
    QByteArray r = name.left(IFDMaxNameLen);
    for (char& c : r) {
        const auto b = uint8_t(c);
        if (b >= 'a' && b <= 'z')
            c = char(b - 'a' + 'A');
        else if (b == 0x84)
            c = char(0x8E);
        else if (b == 0x94)
            c = char(0x99);
    }
    return r;
}

bool IFDValid(IFDriverPtr p)
{
    return p && *p && (*p)->Signature == IFDriverLow::ValidSignature;
}

int32_t IFDKeyStrToInt(const IFDKeyStr& Key)
{
    auto at = [&](int i) { return i < Key.size() ? uint32_t(uint8_t(Key[i])) : 0u; };
    uint32_t v = ((at(0) >> 4) ^ 8u) << 28;
    v |= (at(1) & 0x7F) << 21;
    v |= (at(2) & 0x7F) << 14;
    v |= (at(3) & 0x7F) << 7;
    v |= at(4) & 0x7F;
    return int32_t(v);
}

namespace {

struct Classless
{
    bool nested = false;
};

// Start of a classless call; false when nothing may be done.
Classless classlessInit(uint16_t code)
{
    IFDFileManagerState& st = IFDState();
    DebugStack& ds = ActiveDebugStack();
    st.WorstLinkOp = 0;
    if (st.FunctionActive)
        saveOuterCallState(); // refused below; the outer call's state comes back with the callback
    ds.SetSubFunction(0);
    ds.SetActiveFunction(code);
    ds.InitErrorEnv();
    if (!st.FileManagerInitialised && code != 0x0026)
        ds.PushError(nullptr, -1, 28675, 0, 0, 1);
    Classless c;
    if (st.FunctionActive) {
        ds.PushError(nullptr, -1, 28770, 0, 0, 2);
        c.nested = true;
    } else {
        st.FunctionActive = true;
    }
    if (TraceCalls)
        ds.CallTrace(InitF, nullptr);
    return c;
}

bool classlessExit(const Classless& c, FunctionType kind)
{
    const bool ok = IFDClasslessExit(kind);
    if (c.nested)
        IFDState().FunctionActive = true;
    return ok;
}

} // namespace

bool IFDClasslessExit(FunctionType kind)
{
    IFDFileManagerState& st = IFDState();
    DebugStack& ds = ActiveDebugStack();
    if (TraceCalls)
        ds.CallTrace(kind, nullptr);
    bool ok = true;
    if (MaxErrorClass > 2 && st.RaiseOnSevereError) {
        // Ending the program here would lose what the user has open: the error is written to the
        // dump and reported, and the caller gets a failure instead. The program's own stack tells
        // the user what to do and closes the files; the engine's stack only says what failed.
        ds.ErrorDump(false, st.ExitDumpToFile);
        if (!dynamic_cast<SpecialDebugStack*>(&ds)) {
            const uint8_t i = ds.GetMaxErrorIndex();
            ErrorEntry e;
            ds.GetErrorEntry(i, e);
            BaseHooks::messages().pzFehler(QStringLiteral("Datenbankfehler ") + QString::number(MaxErrorClass)
                + u'(' + (i > 0 ? QString::number(ShownErrorNumber(e.Error)) : QString())
                + QStringLiteral(") ") + QString::fromLatin1(DebugStack::GetDriverName(e.ErrorDriverPtr)));
        }
        ok = false;
    }
    ds.SetActiveFunction(0);
    st.FunctionActive = false;
    return ok;
}

bool IFDInitFileManager(int NetMode, int PageBuffers, int DriverSlots)
{
    IFDFileManagerState& st = IFDState();
    DebugStack& ds = ActiveDebugStack();
    const Classless c = classlessInit(0x0026);
    if (MaxErrorClass == 0) {
        const uint16_t prev = ds.SetSubFunction(0xBF);
        if (st.FileManagerInitialised) {
            ds.PushError(nullptr, -1, 28744, 0, 0, 1);
        } else if (std::strcmp(EngineVersion(), "05.53") != 0) {
            ds.PushError(nullptr, -1, 28725, 0, 0, 2);
        } else if (DriverSlots <= 6) {
            ds.PushError(nullptr, -1, 28698, 0, 0, 3);
        } else {
            IsamEngine& e = isamEngine();
            e.IsamInit(NetMode, PageBuffers);
            if (!e.IsamSuccess()) {
                if (e.IsamErrorNr() == 10310)
                    ds.PushError(nullptr, -1, 24603, 0, 0, 5);
                else
                    ds.PushError(nullptr, -1, 24604, 0, 0, 6);
            } else {
                st.SlotStore.clear();
                for (int i = 0; i < DriverSlots; ++i)
                    st.SlotStore.push_back(std::make_unique<OpenDriverList>());
                for (int i = 0; i < DriverSlots; ++i) {
                    st.SlotStore[size_t(i)]->Next = st.SlotStore[size_t((i + 1) % DriverSlots)].get();
                    st.SlotStore[size_t(i)]->Prev
                        = st.SlotStore[size_t((i + DriverSlots - 1) % DriverSlots)].get();
                }
                st.Head = st.SlotStore.front().get();
                st.DriverSlots = DriverSlots;
                st.HandlesInUse = 0;
                st.RelinkDriver = nullptr;
                st.RelinkReverse = false;
                ds.MakeErrorFileName();
                st.FileManagerInitialised = true;
            }
        }
        ds.ResetSubFunction(prev);
    }
    const bool ok = classlessExit(c, ExitF);
    return ok && MaxErrorClass == 0;
}

bool IFDExitFileManager(QByteArray& OpenName)
{
    IFDFileManagerState& st = IFDState();
    DebugStack& ds = ActiveDebugStack();
    OpenName.clear();
    // The database stop is the last moment a severe error left by an earlier call can be dumped
    // and reported; the stop itself starts on a clean stack.
    if (MaxErrorClass > 2)
        ds.ErrorDump(st.ExitDumpToScreen, st.ExitDumpToFile);
    const Classless c = classlessInit(0x0060);
    if (MaxErrorClass == 0) {
        if (!st.Drivers.empty() && st.ForceExit)
            OpenName = st.Drivers.front()->FileName;
        if (st.Drivers.empty() || st.ForceExit) {
            // Stopping the core closes the blocks of drivers still registered: they must not
            // keep pointers to them.
            for (IFDriver* d : st.Drivers) {
                if (d->FileBlockPtr)
                    d->biCloseFileBlock();
                d->FileBlockPtr = nullptr;
            }
            st.FileManagerInitialised = false;
            st.Head = nullptr;
            st.SlotStore.clear();
            st.DriverSlots = 0;
            st.HandlesInUse = 0;
            isamEngine().IsamFreeVarRecBuffer();
            isamEngine().IsamExit();
            isamEngine().IsamClearStatus();
        } else {
            ds.PushError(st.Drivers.front()->IFDAdresse, -1, 28724, 0, 0, 1);
        }
    }
    return classlessExit(c, ExitF) && MaxErrorClass == 0;
}

IFDriverPtr IFDFindOpenDriver(const IFDriverName& Name)
{
    const IFDriverName wanted = IFDUpperName(Name);
    IFDriverPtr found = nullptr;
    const Classless c = classlessInit(0x0065);
    if (MaxErrorClass == 0) {
        for (IFDriver* d : IFDState().Drivers)
            if (d->DriverName == wanted) {
                found = d->IFDAdresse;
                break;
            }
        if (!found)
            ActiveDebugStack().PushError(nullptr, -1, 12364, 0, 0, 1);
    }
    classlessExit(c, ExitF);
    return found;
}

bool IFDCloseAllFiles()
{
    const Classless c = classlessInit(0x0044);
    if (MaxErrorClass == 0)
        IFDriverLow::CloseAllFilesPrim();
    return classlessExit(c, ExitF) && MaxErrorClass == 0;
}

void IFDSetDefaultUserAnswer(FuncUserYesNo Answer)
{
    IFDState().DefaultUserAnswer = Answer ? Answer : &NoUserAnswer;
}
void IFDSetAutomaticLinks(bool on)
{
    IFDState().AutomaticLinksOn = on;
}
bool IFDGetAutomaticLinks()
{
    return IFDState().AutomaticLinksOn;
}
bool IFDFunctionActive()
{
    return IFDState().FunctionActive;
}
bool IFDIsInitialised()
{
    return IFDState().FileManagerInitialised;
}

uint8_t IFDErrorKind()
{
    if (MaxErrorClass == 0)
        return 0;
    if (MaxErrorClass >= 2)
        return 1;
    switch (ActiveDebugStack().GetFirstError()) {
    case 10230:
        return 3;
    case 12309:
        return 4;
    case 12289:
        return 5;
    case 12372:
        return 6;
    case 12373:
        return 7;
    case 12323:
    case 12328:
        return 8;
    case 12353:
        return 9;
    default:
        return 2;
    }
}
