// A dBASE III file built in a test: character columns (name, width) and one record per list of
// values, each value padded or cut to its column.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QtEndian>
#include <utility>
#include <vector>

inline QByteArray dbaseDatei(
    const std::vector<std::pair<QByteArray, int>>& spalten, const std::vector<QByteArrayList>& saetze)
{
    int laenge = 1;
    for (const auto& s : spalten)
        laenge += s.second;
    QByteArray d(32, '\0');
    d[0] = 3;
    qToLittleEndian<int32_t>(int32_t(saetze.size()), d.data() + 4);
    qToLittleEndian<uint16_t>(uint16_t(32 + 32 * spalten.size() + 1), d.data() + 8);
    qToLittleEndian<uint16_t>(uint16_t(laenge), d.data() + 10);
    for (const auto& [name, breite] : spalten) {
        QByteArray f(32, '\0');
        f.replace(0, name.size(), name);
        f[11] = 'C';
        f[16] = char(breite);
        d += f;
    }
    d += '\r';
    for (const QByteArrayList& s : saetze) {
        d += ' ';
        for (size_t i = 0; i < spalten.size(); ++i)
            d += s.value(qsizetype(i)).leftJustified(spalten[i].second, ' ', true);
    }
    d += '\x1a';
    return d;
}
