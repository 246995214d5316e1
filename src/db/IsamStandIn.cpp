/*
 * Serves ISAM calls from memory: InitEMS loads a data file into a map from record number to bytes,
 * and navigation, reads and writes work on that map and the caller's work buffer. No order is
 * stored; each move rebuilds it through the key builder. Every outcome lands in the engine's
 * single status, shared by its drivers, so it has to be read before the next call. Changes stay in
 * the map and are not written back to the file. IsamDienst hands out this engine until another is
 * installed.
 */
#include "db/IsamStandIn.h"

#include "platform/FileLookup.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace {

constexpr int StatusNichtGefunden = 10200;
constexpr int StatusDefekt = 10110;

IsamStandIn& standIn()
{
    static IsamStandIn s;
    return s;
}

IIsamEngine* installiert = nullptr;

class StandInDriver : public IFDriver
{
public:
    explicit StandInDriver(IsamStandIn& e) : engine(e) {}
    // Leaves the open list, since FindOpenDriver would otherwise return a dangling pointer;
    // without effect if InitEMS had failed.
    ~StandInDriver() override { engine.offen.removeOne(this); }

    bool InitEMS(const QString& n, const QString& datei, bool, bool, bool, bool createOnFail, int dataLen, int,
                 void* workBuffer, int bufSize, FuncBuildKey kf, int) override
    {
        name = n;
        len = dataLen;
        buf = static_cast<uint8_t*>(workBuffer);
        bufLen = bufSize;
        keyFunc = kf;
        const QFileInfo info(datei);
        const QString gefunden = FileLookup::findCaseInsensitive(info.path(), info.fileName() + QStringLiteral(".DAT"));
        QFile f(gefunden);
        if (gefunden.isEmpty()) {
            // With createOnFail a file that does not exist counts as opened, with no records;
            // nothing is created on disk.
            engine.setIsamStatus(createOnFail ? 0 : StatusNichtGefunden);
        } else if (!f.open(QIODevice::ReadOnly) || len <= 0) {
            // Also reached for a record length of zero or less, with which the loop below would
            // never end.
            engine.setIsamStatus(StatusDefekt);
        } else {
            const QByteArray alles = f.readAll();
            // Numbers start at 1, so 0 can mean "no current record". With len 100, a file of 250
            // bytes gives records 1 and 2 in full and record 3 with 50 bytes.
            qint64 ref = 1;
            for (qsizetype p = 0; p < alles.size(); p += len, ++ref)
                saetze[ref] = alles.mid(p, len);
            engine.setIsamStatus(0);
        }
        if (engine.IsamStatus() == 0)
            engine.offen.append(this);
        return engine.IsamStatus() == 0;
    }
    QString driverName() const override { return name; }
    void DefineKey(int, int, bool) override { engine.setIsamStatus(0); }
    void SetAutoKey(int, int32_t*) override {}
    void SetFlushAfterWrite(bool an) override { flush = an; }
    bool GetFlushAfterWrite() const override { return flush; }

    void FirstRec(int key) override { geheZu(key, 0); }
    void LastRec(int key) override { geheZu(key, int(ordnung(key).size()) - 1); }
    void NextRec(int key) override { geheZu(key, stelle(key) + 1); }
    void PrevRec(int key) override { geheZu(key, stelle(key) - 1); }
    // Takes an exact key only; among equal keys the lowest record number wins, because ordnung
    // sorts by it second.
    void FindRec(int key, const QByteArray& ks) override
    {
        const auto o = ordnung(key);
        for (int i = 0; i < int(o.size()); ++i)
            if (o[size_t(i)].first == ks)
                return geheZu(key, i);
        engine.setIsamStatus(StatusNichtGefunden);
    }
    void SearchRec(int key, const QByteArray& ks) override
    {
        const auto o = ordnung(key);
        for (int i = 0; i < int(o.size()); ++i)
            if (o[size_t(i)].first >= ks)
                return geheZu(key, i);
        engine.setIsamStatus(StatusNichtGefunden);
    }
    void GetRecByRefNr(qint64 ref) override
    {
        if (!lade(ref))
            return;
        // Moved only after a good load, unlike geheZu, which also positions on a damaged record.
        aktRef = ref;
    }
    // Past the end the position does not move, so ref repeats the current record and only the
    // false result tells that there was no next one.
    bool NextKey(int key, qint64& ref, QByteArray& ks) override
    {
        NextRec(key);
        ref = aktRef;
        ks = BuildKeyWithNumber(key);
        return engine.IsamStatus() == 0;
    }
    bool PrevKey(int key, qint64& ref, QByteArray& ks) override
    {
        PrevRec(key);
        ref = aktRef;
        ks = BuildKeyWithNumber(key);
        return engine.IsamStatus() == 0;
    }

    void SetWriteWorkLen(int l) override { schreibLen = l; }
    void AddRec() override
    {
        // One above the highest number present: records 1, 2 and 5 are followed by 6, and once the
        // highest is deleted its number is given out again.
        const qint64 ref = saetze.empty() ? 1 : saetze.rbegin()->first + 1;
        // A write length set before replaces the record length; bufLen caps both so that the copy
        // stays inside the work buffer.
        saetze[ref] = QByteArray(reinterpret_cast<const char*>(buf), std::min(bufLen, schreibLen > 0 ? schreibLen : len));
        aktRef = ref;
        engine.setIsamStatus(0);
    }
    void ChangeRec() override
    {
        if (!saetze.count(aktRef))
            return engine.setIsamStatus(StatusNichtGefunden);
        saetze[aktRef] = QByteArray(reinterpret_cast<const char*>(buf), std::min(bufLen, schreibLen > 0 ? schreibLen : len));
        engine.setIsamStatus(0);
    }
    void DeleteRec(bool) override
    {
        engine.setIsamStatus(saetze.erase(aktRef) ? 0 : StatusNichtGefunden);
        // Without a current record, NextRec, PrevRec and ChangeRec fail until the caller positions
        // again.
        aktRef = 0;
    }
    void ClearWorkBuffer() override
    {
        std::memset(buf, 0, size_t(bufLen));
        engine.setIsamStatus(0);
    }
    void DeleteFile() override
    {
        saetze.clear();
        engine.setIsamStatus(0);
    }
    qint64 UsedRecs() override
    {
        engine.setIsamStatus(0);
        return qint64(saetze.size());
    }
    qint64 UsedKeys(int) override { return UsedRecs(); }
    qint64 GetWorkRefNr() override { return aktRef; }
    void* GetWorkBufferAddress() override { return buf; }
    QByteArray BuildKeyWithNumber(int key) override
    {
        return keyFunc && aktRef > 0 ? keyFunc(buf, uint16_t(key)) : QByteArray();
    }
    void LockFileBlock() override { engine.setIsamStatus(0); }
    void ReadLockFileBlock() override { engine.setIsamStatus(0); }
    void UnLockFileBlock() override { engine.setIsamStatus(0); }

private:
    // A record shorter than the record length cannot be read: the file is damaged there.
    bool lade(qint64 ref)
    {
        auto it = saetze.find(ref);
        // On failure the work buffer keeps its former bytes.
        if (it == saetze.end() || it->second.size() < std::min(len, bufLen)) {
            engine.setIsamStatus(it == saetze.end() ? StatusNichtGefunden : StatusDefekt);
            return false;
        }
        std::memcpy(buf, it->second.constData(), size_t(std::min<qsizetype>(it->second.size(), bufLen)));
        engine.setIsamStatus(0);
        return true;
    }
    // Pairs each record's key with its number and sorts by both. Without a key builder the key is
    // the number as decimal text, so 10 comes before 2.
    std::vector<std::pair<QByteArray, qint64>> ordnung(int key)
    {
        std::vector<std::pair<QByteArray, qint64>> o;
        std::vector<uint8_t> tmp(size_t(std::max(bufLen, len)), 0);
        for (const auto& [ref, satz] : saetze) {
            // Cleared for each record, so that a short one does not inherit key bytes from the
            // record before it.
            std::fill(tmp.begin(), tmp.end(), uint8_t(0));
            std::memcpy(tmp.data(), satz.constData(), size_t(std::min<qsizetype>(satz.size(), qsizetype(tmp.size()))));
            o.emplace_back(keyFunc ? keyFunc(tmp.data(), uint16_t(key)) : QByteArray::number(ref), ref);
        }
        std::stable_sort(o.begin(), o.end());
        return o;
    }
    int stelle(int key)
    {
        const auto o = ordnung(key);
        for (int i = 0; i < int(o.size()); ++i)
            if (o[size_t(i)].second == aktRef)
                return i;
        // Not -1: NextRec adds one, and from -1 it would land on the first record instead of
        // failing.
        return -2;
    }
    // Outside the order, position and buffer stay as they are and only the status changes.
    void geheZu(int key, int i)
    {
        const auto o = ordnung(key);
        if (i < 0 || i >= int(o.size()))
            return engine.setIsamStatus(StatusNichtGefunden);
        // Positioned even on a damaged record; the status tells.
        lade(o[size_t(i)].second);
        aktRef = o[size_t(i)].second;
    }

    IsamStandIn& engine;
    QString name;
    int len = 0;
    uint8_t* buf = nullptr;
    int bufLen = 0;
    int schreibLen = 0;
    FuncBuildKey keyFunc = nullptr;
    bool flush = true;
    std::map<qint64, QByteArray> saetze;
    qint64 aktRef = 0;
};

} // namespace

void IsamStandIn::InitFileManager(int, int, int)
{
    laeuft = true;
    status = 0;
}

// Closes no driver; with reporting on it names the first one still open.
QString IsamStandIn::ExitFileManager()
{
    laeuft = false;
    status = 0;
    return berichten && !offen.isEmpty() ? offen.first()->driverName() : QString();
}

IFDriver* IsamStandIn::FindOpenDriver(const QString& name)
{
    for (IFDriver* d : std::as_const(offen))
        if (d->driverName().compare(name, Qt::CaseInsensitive) == 0)
            return d;
    status = 12364;
    return nullptr;
}

std::unique_ptr<IFDriver> IsamStandIn::neuerDriver() { return std::make_unique<StandInDriver>(*this); }

IIsamEngine& IsamDienst() { return installiert ? *installiert : standIn(); }

// The engine is only pointed to, so it must outlive its use here; nullptr brings the in-memory
// engine back.
void setIsamDienst(IIsamEngine* engine) { installiert = engine; }
