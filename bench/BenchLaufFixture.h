// Fixtures built once for the whole run (data folders, tables, windows). Each is made on first
// use and destroyed by the benchmark main right after the last benchmark, newest first, while
// the application and the database layer still exist: its temporary folder goes with it, and
// nothing is left to the order in which the process tears its statics down.
#pragma once

#include <functional>
#include <vector>

std::vector<std::function<void()>>& benchAufraeumen();

template <class T> T& laufFixture()
{
    static T* fixture = nullptr;
    if (!fixture) {
        fixture = new T;
        benchAufraeumen().push_back([] {
            delete fixture;
            fixture = nullptr;
        });
    }
    return *fixture;
}
