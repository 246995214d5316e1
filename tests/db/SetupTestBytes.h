// Reproducible random record bytes for the settings-table tests.
#pragma once

#include <QByteArray>
#include <random>

inline QByteArray setupZufallsBytes(int n, unsigned seed)
{
    std::mt19937 gen(seed);
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(gen() & 0xFF);
    return b;
}
