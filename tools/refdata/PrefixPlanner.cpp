#include "PrefixPlanner.h"

#include "CtySource.h"
#include "DxccSource.h"

#include "radio/TPrefixLocator.h"

#include <algorithm>
#include <set>

PrefixPlanner::PrefixPlanner(const std::vector<DxccEntity>& e, const std::vector<PrefixEntry>& l,
    const std::vector<std::pair<int, QString>>& p, std::span<const PrefixHistoryRow> h)
    : entities(e)
    , live(l)
    , entityPrefixes(p)
    , history(h)
{
    for (const DxccEntity& d : entities)
        byAdif[d.adif] = &d;
}

bool PrefixPlanner::plan(std::vector<PrefixRecord>& out, QStringList& notes, QString* error)
{
    chooseKeys();
    addLiveRecords(notes);
    addDeletedPrefixes();
    const bool ok = readHistory() && applyHistory() && foldEarlierEntities();
    if (!ok) {
        if (error)
            *error = failure;
        return false;
    }
    markMainRecords();
    out = std::move(records);
    return true;
}

bool PrefixPlanner::fail(const PrefixHistoryRow* row, const QString& why)
{
    failure
        = QStringLiteral("prefix history row %1 (ADIF %2, %3 to %4): %5")
              .arg(QString::fromUtf8(row->prefix))
              .arg(row->adif)
              .arg(*row->from ? QString::fromLatin1(row->from) : QStringLiteral("the beginning"),
                  *row->until ? QString::fromLatin1(row->until) : QStringLiteral("the entity's end"), why);
    return false;
}

// An earlier assignment is looked up by the record whose prefix is the deleted entity's key.
// Where another entity has that text as a prefix, the key cannot be one: the deleted entity gets
// a key no call matches. Live keys stay as the entity list gives them.
void PrefixPlanner::chooseKeys()
{
    std::map<QString, std::set<int>> prefixOwners;
    for (const PrefixEntry& p : live)
        prefixOwners[p.prefix].insert(p.adif);
    for (const auto& [adif, prefix] : entityPrefixes)
        prefixOwners[prefix].insert(adif);
    for (const DxccEntity& e : entities) {
        const auto owners = prefixOwners.find(e.key);
        const bool foreign = e.deleted && owners != prefixOwners.end()
            && std::any_of(owners->second.begin(), owners->second.end(), [&](int a) { return a != e.adif; });
        keyOf[e.adif] = foreign ? QStringLiteral("*%1").arg(e.adif) : e.key;
    }
}

PrefixRecord PrefixPlanner::fromEntity(const DxccEntity& e, const QString& prefix)
{
    PrefixRecord r;
    r.prefix = prefix;
    r.entityKey = keyOf[e.adif];
    r.adif = e.adif;
    r.cqZone = e.cqZone;
    r.ituZone = e.ituZone;
    r.continent = e.continent;
    r.country = e.name;
    r.validFrom = e.validFrom;
    r.validUntil = e.validUntil;
    r.deleted = e.deleted;
    r.lon = static_cast<float>(e.lon);
    r.lat = static_cast<float>(e.lat);
    if (e.hasPosition)
        r.locator = TPrefixLocator::ausPosition(r.lon, r.lat);
    return r;
}

void PrefixPlanner::addLiveRecords(QStringList& notes)
{
    for (const PrefixEntry& p : live) {
        const auto it = byAdif.find(p.adif);
        if (it == byAdif.end()) {
            notes << QStringLiteral("prefix %1: ADIF %2 is not in the entity list").arg(p.prefix).arg(p.adif);
            continue;
        }
        PrefixRecord r = fromEntity(*it->second, p.prefix);
        r.cqZone = p.cqZone;
        r.ituZone = p.ituZone;
        if (!p.continent.isEmpty())
            r.continent = p.continent;
        if (p.hasPosition) {
            r.lon = static_cast<float>(p.lon);
            r.lat = static_cast<float>(p.lat);
            r.locator = TPrefixLocator::ausPosition(r.lon, r.lat);
        }
        byPrefix[r.prefix].push_back(records.size());
        records.push_back(std::move(r));
    }
}

// Of two deleted entities sharing a live record's prefix the later one is remembered, whose end
// the record's own time follows right on.
void PrefixPlanner::rememberDeleted(size_t index, const DxccEntity& d)
{
    std::vector<Earlier>& list = earlierOf[index];
    if (list.empty())
        list.push_back({ d.validUntil, keyOf[d.adif], d.adif });
    else if (d.validUntil > list.front().until)
        list.front() = { d.validUntil, keyOf[d.adif], d.adif };
}

// Where a live entity uses a deleted entity's prefix today, its record remembers the deleted
// entity as the earlier assignment up to the end date; otherwise the deleted entity gets a record
// of its own that is valid only until that date.
void PrefixPlanner::addDeletedPrefixes()
{
    for (const auto& [adif, prefix] : entityPrefixes) {
        const auto it = byAdif.find(adif);
        if (it == byAdif.end() || !it->second->deleted || prefix.size() > CtySource::MaxPrefixLength)
            continue;
        const DxccEntity& d = *it->second;
        const auto found = byPrefix.find(prefix);
        if (found == byPrefix.end()) {
            byPrefix[prefix].push_back(records.size());
            records.push_back(fromEntity(d, prefix));
            continue;
        }
        for (size_t index : found->second)
            if (!records[index].deleted)
                rememberDeleted(index, d);
    }
}

bool PrefixPlanner::readHistory()
{
    for (const PrefixHistoryRow& row : history) {
        const auto it = byAdif.find(row.adif);
        if (it == byAdif.end())
            return fail(&row, QStringLiteral("the entity is not in the entity list"));
        const int32_t from = DxccSource::dayNumber(QString::fromLatin1(row.from));
        int32_t until = DxccSource::dayNumber(QString::fromLatin1(row.until));
        if (until == 0 && it->second->deleted)
            until = it->second->validUntil;
        if (until <= 0)
            return fail(&row, QStringLiteral("it has no last day"));
        if (from > 0 && from > until)
            return fail(&row, QStringLiteral("its first day comes after its last"));
        rowsOf[QString::fromUtf8(row.prefix)].push_back({ &row, it->second, from, until });
    }
    return true;
}

bool PrefixPlanner::applyHistory()
{
    const auto overlaps = [](const Row& a, const Row& b) {
        return (a.from <= b.until || a.from == 0) && (b.from <= a.until || b.from == 0);
    };
    for (auto& [prefix, rows] : rowsOf) {
        std::stable_sort(
            rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.until < b.until; });
        std::vector<size_t> exact;
        if (const auto found = byPrefix.find(prefix); found != byPrefix.end())
            for (size_t index : found->second)
                if (!records[index].wholeCall)
                    exact.push_back(index);
        // A text without a record gets one of the row that ends last, valid over its time.
        const Row* own = nullptr;
        if (exact.empty()) {
            own = &rows.back();
            for (const auto& [adif, key] : keyOf)
                if (key == prefix && adif != own->entity->adif)
                    return fail(own->row, QStringLiteral("its text is the key of ADIF %1").arg(adif));
            PrefixRecord r = fromEntity(*own->entity, prefix);
            r.validFrom = own->from;
            r.validUntil = own->until;
            exact.push_back(records.size());
            byPrefix[prefix].push_back(records.size());
            records.push_back(std::move(r));
        }
        for (size_t index : exact)
            for (const Row& r : rows) {
                if (&r == own)
                    continue;
                const PrefixRecord& rec = records[index];
                if ((rec.validFrom > 0 && r.until >= rec.validFrom)
                    || (rec.validUntil > 0 && r.until > rec.validUntil))
                    return fail(r.row,
                        QStringLiteral("it overlaps the time of the record %1 itself").arg(rec.prefix));
                earlierOf[index].push_back({ r.until, keyOf[r.entity->adif], r.entity->adif, r.row });
            }
        // Calls of that time under a longer prefix of today were calls of the row's prefix: the
        // longer live records remember the row too, where no row of their own names that time.
        for (auto it = byPrefix.upper_bound(prefix); it != byPrefix.end() && it->first.startsWith(prefix);
             ++it) {
            const auto ownRows = rowsOf.find(it->first);
            for (size_t index : it->second) {
                const PrefixRecord& rec = records[index];
                if (rec.deleted || rec.wholeCall)
                    continue;
                for (const Row& r : rows) {
                    if (r.entity->adif == rec.adif)
                        continue;
                    if (ownRows != rowsOf.end()
                        && std::any_of(ownRows->second.begin(), ownRows->second.end(),
                            [&](const Row& o) { return overlaps(o, r); }))
                        continue;
                    if (rec.validFrom > 0 && r.until >= rec.validFrom)
                        return fail(
                            r.row, QStringLiteral("it overlaps the time of the record %1").arg(rec.prefix));
                    earlierOf[index].push_back({ r.until, keyOf[r.entity->adif], r.entity->adif, r.row });
                }
            }
        }
    }
    return true;
}

// The later earlier entity goes to DXCC2, the one before it to DXCC3 (the resolution asks the
// older one first, each up to its own last day).
bool PrefixPlanner::foldEarlierEntities()
{
    for (auto& [index, list] : earlierOf) {
        PrefixRecord& rec = records[index];
        std::stable_sort(
            list.begin(), list.end(), [](const Earlier& a, const Earlier& b) { return a.until > b.until; });
        std::vector<Earlier> kept;
        for (const Earlier& e : list) {
            if (!kept.empty() && kept.back().until == e.until) {
                if (kept.back().adif != e.adif) {
                    const PrefixHistoryRow* row = e.row ? e.row : kept.back().row;
                    if (row)
                        return fail(row,
                            QStringLiteral("on the record %1 it ends on the same day as ADIF %2")
                                .arg(rec.prefix)
                                .arg(e.row ? kept.back().adif : e.adif));
                }
                continue;
            }
            kept.push_back(e);
        }
        if (kept.size() > 2) {
            const auto dropped
                = std::find_if(kept.begin() + 2, kept.end(), [](const Earlier& e) { return e.row; });
            if (dropped != kept.end())
                return fail(dropped->row,
                    QStringLiteral("the record %1 holds two earlier entities and has %2")
                        .arg(rec.prefix)
                        .arg(kept.size()));
        }
        rec.earlierKey = kept[0].key;
        rec.earlierUntil = kept[0].until;
        if (kept.size() > 1) {
            rec.olderKey = kept[1].key;
            rec.olderUntil = kept[1].until;
        }
    }
    return true;
}

// One main record per entity: its own prefix record where the key is one, else a record whose
// prefix no call can match.
void PrefixPlanner::markMainRecords()
{
    for (const DxccEntity& e : entities) {
        const QString& key = keyOf[e.adif];
        bool marked = false;
        const auto found = byPrefix.find(key);
        if (found != byPrefix.end()) {
            for (size_t index : found->second)
                if (records[index].adif == e.adif) {
                    records[index].main = true;
                    marked = true;
                    break;
                }
        }
        if (marked)
            continue;
        const bool keyTaken = found != byPrefix.end() || key.startsWith(QLatin1Char('*'));
        PrefixRecord r = fromEntity(e, keyTaken ? QStringLiteral("*%1").arg(e.adif) : key);
        r.main = true;
        records.push_back(std::move(r));
    }
    std::stable_sort(records.begin(), records.end(), [](const PrefixRecord& a, const PrefixRecord& b) {
        return a.adif != b.adif ? a.adif < b.adif : (a.main != b.main ? a.main : a.prefix < b.prefix);
    });
}
