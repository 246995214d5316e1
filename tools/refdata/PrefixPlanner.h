#pragma once
// Plans the records of the prefix table from the entity list, the country file's prefixes, the
// deleted entities' prefixes and the history table, in named phases run one after the other:
//
//   1. chooseKeys             each entity's key (a deleted entity whose key is another's prefix
//                             gets "*" and its number)
//   2. addLiveRecords         a record per prefix of the country file, with its zones and place
//   3. addDeletedPrefixes     a deleted entity's prefix: its own record valid up to its end, or,
//                             where a live record holds the text, that record's earlier entity
//   4. readHistory            the history table's rows checked and grouped by prefix
//   5. applyHistory           each row on the record of its text (one of its own where there is
//                             none) and on the longer live records under it
//   6. foldEarlierEntities    each record's earlier entities into its two slots (DXCC2, DXCC3)
//   7. markMainRecords        one main record per entity, then the stored order
//
// A history row that cannot be applied (an unknown entity, no last day, a time that overlaps a
// record's own, a third earlier entity, two entities ending on one day) stops the plan with the
// row named: the starter data is never written without it.

#include "PrefixHistory.h"
#include "SeedBuilder.h"

#include <QString>
#include <QStringList>

#include <map>
#include <span>
#include <vector>

class PrefixPlanner
{
public:
    PrefixPlanner(const std::vector<DxccEntity>& entities, const std::vector<PrefixEntry>& live,
        const std::vector<std::pair<int, QString>>& entityPrefixes,
        std::span<const PrefixHistoryRow> history);

    // The records in stored order; false with the row named in error when a history row cannot
    // be applied. notes gets what was left out on purpose (a prefix of an unknown entity).
    bool plan(std::vector<PrefixRecord>& out, QStringList& notes, QString* error);

private:
    // A history row with its entity and its days.
    struct Row
    {
        const PrefixHistoryRow* row;
        const DxccEntity* entity;
        int32_t from, until;
    };
    // An earlier entity of a record, up to its last day; row is the history row that gave it
    // (none for a deleted entity's own prefix).
    struct Earlier
    {
        int32_t until = 0;
        QString key;
        int adif = 0;
        const PrefixHistoryRow* row = nullptr;
    };

    void chooseKeys();
    void addLiveRecords(QStringList& notes);
    void addDeletedPrefixes();
    bool readHistory();
    bool applyHistory();
    bool foldEarlierEntities();
    void markMainRecords();

    PrefixRecord fromEntity(const DxccEntity& e, const QString& prefix);
    void rememberDeleted(size_t index, const DxccEntity& d);
    bool fail(const PrefixHistoryRow* row, const QString& why);

    const std::vector<DxccEntity>& entities;
    const std::vector<PrefixEntry>& live;
    const std::vector<std::pair<int, QString>>& entityPrefixes;
    std::span<const PrefixHistoryRow> history;

    std::map<int, const DxccEntity*> byAdif;
    std::map<int, QString> keyOf;
    std::vector<PrefixRecord> records;
    std::map<QString, std::vector<size_t>> byPrefix;
    std::map<size_t, std::vector<Earlier>> earlierOf;
    std::map<QString, std::vector<Row>> rowsOf;
    QString failure;
};
