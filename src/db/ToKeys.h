// The key list of a table: per key its ISAM length, whether duplicates are allowed and its SQL
// form (column list, or a column followed by " AUTOKEY" for the automatic record number).
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

struct TRecKey
{
    uint8_t len = 0;
    bool dup = false;
    QString sql;
};

class ToKeys
{
public:
    ToKeys() { arr.reserve(20); }
    void add(uint8_t len, bool dup, const QString& sql) { arr.push_back({ len, dup, sql }); }
    // 1-based; an empty key for 0 or a number beyond the list.
    TRecKey get(uint8_t k) const { return k >= 1 && k <= arr.size() ? arr[k - 1] : TRecKey {}; }
    uint8_t getLen() const { return uint8_t(arr.size()); }
    int MaxIndex() const { return int(arr.size()); }

private:
    std::vector<TRecKey> arr;
};
