// Relations between drivers: a link field in the dependent's record holds the number of one
// master record (the value of the master's automatic key). The link is checked before writes
// and deletes and followed after reads; relations live only in this process.
#include "base/IsamKeyStr.h"
#include "isam/DebugStack.h"
#include "isam/IFDFileManager.h"
#include "isam/IFDriver.h"
#include "isam/IFDriverLow.h"
#include "isam/IsamEngine.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

IFDriver* driverAt(IFDriverPtr p)
{
    return IFDValid(p) ? *p : nullptr;
}

bool fieldInBuffer(const IFDriverLow& d, LinkTypePtr field)
{
    const auto* f = reinterpret_cast<const uint8_t*>(field);
    return field && f >= d.WorkBuffer && f + sizeof(int32_t) <= d.WorkBuffer + d.BufferSize;
}

bool indexDefined(const IFDriverLow& d, uint16_t KeyNr)
{
    return KeyNr >= 1 && KeyNr <= d.NrOfKeys && d.KeyDescr[KeyNr - 1].Initialized;
}

// Probes a driver's work buffer and gives back what the caller had in it, changes included.
template <typename F> bool probeWorkBuffer(IFDriverLow& d, F probe)
{
    const std::vector<uint8_t> kept(d.WorkBuffer, d.WorkBuffer + d.BufferSize);
    const bool ok = probe();
    std::memcpy(d.WorkBuffer, kept.data(), kept.size());
    return ok;
}

// The master's yes/no function answers no while another driver's write checks it, so that no
// question is asked from inside that write.
class MutedAnswer
{
public:
    explicit MutedAnswer(IFDriverLow& d)
        : m_d(d)
        , m_kept(d.FuncYesNoRequest)
    {
        d.FuncYesNoRequest = &NoUserAnswer;
    }
    ~MutedAnswer() { m_d.FuncYesNoRequest = m_kept; }
    MutedAnswer(const MutedAnswer&) = delete;
    MutedAnswer& operator=(const MutedAnswer&) = delete;

private:
    IFDriverLow& m_d;
    FuncUserYesNo m_kept;
};

// Opens a driver's file again after other drivers' opens may have closed it; an error of class
// 1 or 2 already pending stays the call's answer.
void reopen(IFDriverLow& d)
{
    const int32_t pending = MaxErrorClass;
    if (pending > 2)
        return;
    MaxErrorClass = 0;
    d.OpenIFD(false);
    MaxErrorClass = std::max(MaxErrorClass, pending);
}

} // namespace

int32_t IFDriverLow::LinkValue(LinkTypePtr field)
{
    int32_t v = 0;
    if (field)
        std::memcpy(&v, field, sizeof v);
    return v;
}

// ---- Descriptors -------------------------------------------------------------------------

RelationDescRec* IFDriverLow::CheckAndFindRelationDescrInList(IFDriverPtr RDPtr)
{
    if (!driverAt(RDPtr)) {
        Push(-1, 24607, 0, 0, 1);
        return nullptr;
    }
    for (RelationDescRec& r : RelationList)
        if (r.RelationDPtr == RDPtr)
            return &r;
    Push(-1, 12338, 0, 0, 2);
    return nullptr;
}

bool IFDriverLow::CheckRelationDriverInList(IFDriverPtr RDPtr) const
{
    return std::any_of(RelationList.begin(), RelationList.end(),
        [&](const RelationDescRec& r) { return r.RelationDPtr == RDPtr; });
}

void IFDriverLow::SetRelationDriverPrim(IFDriverPtr ParRDPtr, uint16_t ParRelationAutoKeyNr,
    LinkTypePtr ParDerivedKey, uint16_t ParDerivedKeyNr, bool ParAutomaticLink)
{
    IFDriver* m = driverAt(ParRDPtr);
    if (!m)
        return Push(-1, 24607, 0, 0, 1);
    if (m == static_cast<IFDriverLow*>(this))
        return Push(-1, 28734, 0, 0, 2);
    if (CheckRelationDriverInList(ParRDPtr))
        return Push(-1, 28719, 0, 0, 3);
    if (!indexDefined(*m, ParRelationAutoKeyNr))
        return Push(-1, 28759, ParRelationAutoKeyNr, 0, 4);
    if (m->KeyDescr[ParRelationAutoKeyNr - 1].AllowDupKey)
        return Push(-1, 28758, ParRelationAutoKeyNr, 0, 5);
    if (m->CheckDepExOnDelete && ParDerivedKeyNr == 0)
        return Push(-1, 28750, 0, 0, 6);
    for (const RelationDescRec& r : RelationList) {
        if (r.DerivedKey == ParDerivedKey)
            return Push(-1, 28768, 0, 0, 8);
        if (ParDerivedKeyNr != 0 && r.DerivedKeyNr == ParDerivedKeyNr)
            return Push(-1, 28769, ParDerivedKeyNr, 0, 9);
    }
    if (ParDerivedKeyNr != 0) {
        // The derived index must begin with the encoded link field.
        const bool ok = fieldInBuffer(*this, ParDerivedKey) && indexDefined(*this, ParDerivedKeyNr)
            && probeWorkBuffer(*this, [&] {
                   for (const int32_t v : { int32_t(0), int32_t(2147483647) }) {
                       std::memset(WorkBuffer, 0x01, BufferSize);
                       std::memcpy(ParDerivedKey, &v, sizeof v);
                       if (IFDKeyStrToInt(BuildKey(WorkBuffer, ParDerivedKeyNr).left(5)) != v)
                           return false;
                   }
                   return true;
               });
        if (!ok)
            return Push(-1, 28729, ParDerivedKeyNr, 0, 10);
    } else if (!fieldInBuffer(*this, ParDerivedKey)) {
        return Push(-1, 28711, 0, 0, 11);
    }
    // The master's index must be the encoded counter and nothing else.
    const bool counterOnly = probeWorkBuffer(*m, [&] {
        for (const uint8_t fillByte : { uint8_t(0x01), uint8_t(0x7F) }) {
            std::memset(m->WorkBuffer, fillByte, m->BufferSize);
            const int32_t v = int32_t(uint32_t(fillByte) * 0x01010101u);
            if (m->BuildKey(m->WorkBuffer, ParRelationAutoKeyNr) != IFDIntToKeyBytes(v))
                return false;
        }
        return true;
    });
    if (!counterOnly)
        return Push(-1, 28753, ParRelationAutoKeyNr, 0, 12);
    RelationDescRec r;
    r.RelationDPtr = ParRDPtr;
    r.RelationAutoKeyNr = ParRelationAutoKeyNr;
    r.DerivedKey = ParDerivedKey;
    r.DerivedKeyNr = ParDerivedKeyNr;
    r.AutomaticLink = ParAutomaticLink;
    RelationList.push_back(r);
    if (ParAutomaticLink && CheckDoubleLink()) {
        RelationList.pop_back();
        Push(-1, 28720, 0, 0, 13);
    }
}

void IFDriverLow::RemoveRelationDriverPrim(IFDriverPtr RDPtr)
{
    if (RelationDescRec* r = CheckAndFindRelationDescrInList(RDPtr))
        RelationList.erase(RelationList.begin() + (r - RelationList.data()));
}

// ---- The relation graph ------------------------------------------------------------------

bool IFDriverLow::CheckDoubleLink()
{
    // Depth first along the automatic links; a driver on the current path reached again is a
    // loop. A master reached along two paths without a loop is read twice, which ends.
    const std::vector<IFDriver*>& all = IFDState().Drivers;
    std::function<bool(IFDriverLow*)> walk = [&](IFDriverLow* d) {
        d->LinkFlag = true;
        for (const RelationDescRec& r : d->RelationList) {
            IFDriver* m = r.AutomaticLink ? driverAt(r.RelationDPtr) : nullptr;
            if (!m)
                continue;
            if (m->LinkFlag || walk(m))
                return true;
        }
        d->LinkFlag = false;
        return false;
    };
    for (IFDriver* start : all) {
        for (IFDriver* d : all)
            d->LinkFlag = false;
        const bool loop = walk(start);
        for (IFDriver* d : all)
            d->LinkFlag = false;
        if (loop)
            return true;
    }
    return false;
}

IFDriverPtr IFDriverLow::GetNextDependentDriverPrim(IFDriverPtr DDPtr)
{
    const std::vector<IFDriver*>& all = IFDState().Drivers;
    size_t from = 0;
    if (DDPtr) {
        IFDriver* after = driverAt(DDPtr);
        if (!after) {
            Push(-1, 24607, 0, 0, 1);
            return nullptr;
        }
        const auto it = std::find(all.begin(), all.end(), after);
        from = size_t(it - all.begin()) + 1;
    }
    for (size_t i = from; i < all.size(); ++i) {
        IFDriver* d = all[i];
        if (!d->DriverCheck(i == from ? 2 : 3))
            return nullptr;
        for (const RelationDescRec& r : d->RelationList)
            if (driverAt(r.RelationDPtr) == static_cast<IFDriverLow*>(this))
                return d->IFDAdresse;
    }
    return nullptr;
}

bool IFDriverLow::IsRelatedPrim(IFDriverPtr RDPtr)
{
    // All relations count here, and they may form loops: each driver is visited once.
    const std::vector<IFDriver*>& all = IFDState().Drivers;
    for (IFDriver* d : all)
        d->LinkFlag = false;
    std::function<bool(IFDriverLow*)> walk = [&](IFDriverLow* d) {
        d->LinkFlag = true;
        for (const RelationDescRec& r : d->RelationList) {
            if (r.RelationDPtr == RDPtr)
                return true;
            IFDriver* m = driverAt(r.RelationDPtr);
            if (m && !m->LinkFlag && walk(m))
                return true;
        }
        return false;
    };
    const bool related = walk(this);
    for (IFDriver* d : all)
        d->LinkFlag = false;
    LinkFlag = false;
    return related;
}

bool IFDriverLow::DriverIsRelationDriver() const
{
    for (const IFDriver* d : IFDState().Drivers)
        for (const RelationDescRec& r : d->RelationList)
            if (driverAt(r.RelationDPtr) == static_cast<const IFDriverLow*>(this))
                return true;
    return false;
}

IFDriverPtr IFDriverLow::CutAutoRelationPrim(IFDriverPtr RDPtr)
{
    for (RelationDescRec& r : RelationList) {
        if (!r.AutomaticLink)
            continue;
        if (r.RelationDPtr == RDPtr) {
            r.AutomaticLink = false;
            return IFDAdresse;
        }
        // Automatic links form no loops, so this walk ends.
        if (IFDriver* m = driverAt(r.RelationDPtr))
            if (IFDriverPtr cut = m->CutAutoRelationPrim(RDPtr))
                return cut;
    }
    return nullptr;
}

bool IFDriverLow::DerivedKeyExForAllDep() const
{
    for (const IFDriver* d : IFDState().Drivers)
        for (const RelationDescRec& r : d->RelationList)
            if (driverAt(r.RelationDPtr) == static_cast<const IFDriverLow*>(this) && r.DerivedKeyNr == 0)
                return false;
    return true;
}

// ---- Checks before writes and deletes ----------------------------------------------------

bool IFDriverLow::CheckRelationKeyExistance()
{
    const uint16_t prev = EnterSub(0xD2);
    const uint16_t keptKeyNr = ActiveKeyNr;
    bool ok = true;
    for (const RelationDescRec& r : RelationList) {
        const int32_t link = LinkValue(r.DerivedKey);
        if (link == 0)
            continue;
        IFDriver* m = driverAt(r.RelationDPtr);
        if (!m) {
            Push(-1, 24607, 0, 0, 1);
            ok = false;
            break;
        }
        m->OpenIFD(true);
        if (MaxErrorClass != 0) {
            ok = false;
            break;
        }
        const MutedAnswer muted(*m);
        auto exists = [&](int32_t value) {
            bool found = false;
            const int32_t c = m->biKeyExists(r.RelationAutoKeyNr, 0, IFDIntToKeyBytes(value), found);
            if (c == 2)
                m->Push(1, 12373, r.RelationAutoKeyNr, 0, 3);
            else if (c != 0)
                m->PushCore(4, r.RelationAutoKeyNr);
            else if (!found)
                m->Push(-1, 12372, r.RelationAutoKeyNr, 0, 2);
            return c == 0 && found;
        };
        if (!exists(link)) {
            ok = false;
            break;
        }
        const int32_t second = LinkValue(r.SecondaryLink);
        if (second != 0 && !exists(second)) {
            ok = false;
            break;
        }
    }
    // Opening the masters may have closed this driver's file.
    reopen(*this);
    ActiveKeyNr = keptKeyNr;
    LeaveSub(prev);
    return ok && MaxErrorClass == 0;
}

IFDriverPtr IFDriverLow::DependentExistPrim()
{
    const uint16_t prev = EnterSub(0xC4);
    const uint16_t keptKeyNr = ActiveKeyNr;
    auto* self = static_cast<IFDriver*>(this);
    // Whether dependent d holds a record of the current master record; true also when the
    // search could not be made (the delete must not go ahead then).
    auto holdsDependent = [&](IFDriver* d, const RelationDescRec& r) {
        if (r.DerivedKeyNr == 0) {
            Push(-1, 28731, 0, WorkRefNr, 1);
            return true;
        }
        const IFDKeyStr master = BuildKey(SaveBuffer, r.RelationAutoKeyNr);
        if (!d->DriverCheck(3))
            return true;
        d->OpenIFD(false);
        if (MaxErrorClass != 0)
            return true;
        bool found = false;
        int32_t c = d->biSubKeyExists(r.DerivedKeyNr, master, found);
        if (c == 1 && r.SecondaryLink) {
            if (r.SecDerivedKeyNr == 0) {
                Push(-1, 28732, 0, WorkRefNr, 1);
                return true;
            }
            c = d->biSubKeyExists(r.SecDerivedKeyNr, master, found);
        }
        if (c >= 2) {
            PushCore(1, 0, WorkRefNr);
            return true;
        }
        isamEngine().IsamClearStatus();
        return found;
    };
    IFDriverPtr answer = nullptr;
    for (IFDriver* d : IFDState().Drivers) {
        if (d == self)
            continue;
        for (const RelationDescRec& r : d->RelationList)
            if (driverAt(r.RelationDPtr) == self && holdsDependent(d, r)) {
                answer = d->IFDAdresse;
                break;
            }
        if (answer)
            break;
    }
    // Opening the dependents may have closed this driver's file.
    reopen(*this);
    ActiveKeyNr = keptKeyNr;
    LeaveSub(prev);
    return answer;
}

// ---- Reading the masters -----------------------------------------------------------------

void IFDriverLow::GetRelationData()
{
    IFDFileManagerState& st = IFDState();
    for (const RelationDescRec& r : RelationList) {
        if (st.WorstLinkOp >= 7)
            break;
        if (!r.AutomaticLink)
            continue;
        IFDriver* m = driverAt(r.RelationDPtr);
        bool stopped = false;
        auto set = [&](LastLinkResult res, bool stop) {
            m->LastLinkOp = res;
            st.WorstLinkOp = std::max<uint8_t>(st.WorstLinkOp, res);
            if (stop) {
                stopped = true;
                if (MaxErrorClass <= 2)
                    MaxErrorClass = 0;
            }
        };
        if (!m) {
            Push(-1, 24607, 0, 0, 1);
            break;
        }
        m->OpenIFD(true);
        if (MaxErrorClass != 0) {
            set(MaxErrorClass > 2 ? LinkHardError : LinkUnDef, true);
            if (MaxErrorClass > 2)
                break;
            continue;
        }
        m->SetExternLockData();
        auto readInto = [&](int32_t value) {
            m->FindPrim(r.RelationAutoKeyNr, IFDIntToKeyBytes(value));
            return MaxErrorClass;
        };
        const int32_t link = LinkValue(r.DerivedKey);
        if (link == 0) {
            set(LinkNotReq, true);
        } else {
            const int32_t c = readInto(link);
            if (c == 0)
                set(LinkOk, false);
            else
                set(c == 1 ? LinkFailed : c == 2 ? LinkLockError : LinkHardError, true);
        }
        const int32_t second = LinkValue(r.SecondaryLink);
        bool secondFailed = false;
        if (!stopped && second != 0) {
            // The secondary master lands in the master's temp buffer only; its current record
            // stays as the primary read left it.
            m->SecondaryReadFlag = true;
            const int32_t c = readInto(second);
            m->SecondaryReadFlag = false;
            if (c == 0) {
                m->CopyTempToSecBuffer();
            } else {
                secondFailed = true;
                set(c == 1       ? LinkSecondaryFailed
                        : c == 2 ? LinkSecondaryLockError
                                 : LinkSecondaryHardError,
                    false);
            }
        }
        m->ResetExternLockData();
        if (MaxErrorClass > 2)
            break;
        if (secondFailed)
            MaxErrorClass = 0;
        else if (!stopped)
            m->GetRelationData();
        if (MaxErrorClass > 2)
            break;
    }
}

void IFDriverLow::GetRelationToPrim(IFDriverPtr RDPtr, bool UseSecond)
{
    if (WorkRefNr <= 0)
        return Push(-1, 28715, 0, 0, 1);
    const RelationDescRec* r = CheckAndFindRelationDescrInList(RDPtr);
    if (!r)
        return;
    if (UseSecond && !r->SecondaryLink)
        return Push(-1, 28762, 0, 0, 2);
    IFDriver* m = *RDPtr;
    m->OpenIFD(false);
    if (MaxErrorClass != 0)
        return;
    m->SecondaryReadFlag = UseSecond;
    m->FindPrim(
        r->RelationAutoKeyNr, IFDIntToKeyBytes(LinkValue(UseSecond ? r->SecondaryLink : r->DerivedKey)));
    m->SecondaryReadFlag = false;
}

bool IFDriverLow::CheckLinkOkPrim(IFDriverPtr RDPtr, bool UseSecond)
{
    const RelationDescRec* r = nullptr;
    for (const RelationDescRec& d : RelationList)
        if (d.RelationDPtr == RDPtr)
            r = &d;
    IFDriver* m = driverAt(RDPtr);
    if (!r || !m)
        return false;
    if (UseSecond) {
        if (!r->SecondaryLink || !m->SecondaryLinkBuffer || m->SecondaryLinkLen == 0)
            return false;
        return m->BuildKey(m->SecondaryLinkBuffer, r->RelationAutoKeyNr)
            == IFDIntToKeyBytes(LinkValue(r->SecondaryLink));
    }
    if (m->WorkRefNr <= 0)
        return false;
    return m->BuildKey(m->WorkBuffer, r->RelationAutoKeyNr) == IFDIntToKeyBytes(LinkValue(r->DerivedKey));
}

void IFDriverLow::GetDerivedKeyAndNrPrim(IFDriverPtr RDPtr, IFDKeyStr& KeyStr, uint16_t& KeyNr)
{
    const RelationDescRec* r = CheckAndFindRelationDescrInList(RDPtr);
    if (!r)
        return;
    IFDriver* m = *RDPtr;
    if (r->RelationAutoKeyNr == 0) {
        Push(-1, 28695, 0, 0, 3);
        m->Push(-1, 28696, 0, 0, 3);
        return;
    }
    if (r->DerivedKeyNr == 0) {
        Push(-1, 28750, 0, 0, 4);
        m->Push(-1, 28751, 0, 0, 4);
        return;
    }
    KeyStr = m->BuildKey(m->WorkBuffer, r->RelationAutoKeyNr);
    KeyNr = r->DerivedKeyNr;
}
