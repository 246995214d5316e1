#include "map/TKarteArbeiter.h"

#include <algorithm>
#if defined(__linux__)
#include <sched.h>
#endif

namespace {

// The processors this process may run on: a pinned run or a container may allow fewer than the
// machine has, and more threads than those only take turns.
int erlaubteProzessoren()
{
#if defined(__linux__)
    cpu_set_t menge;
    CPU_ZERO(&menge);
    if (sched_getaffinity(0, sizeof menge, &menge) == 0)
        return CPU_COUNT(&menge);
#endif
    return int(std::thread::hardware_concurrency());
}

} // namespace

TKarteArbeiter::TKarteArbeiter(int anzahl)
{
    faedenListe.reserve(size_t(anzahl));
    for (int i = 0; i < anzahl; ++i)
        faedenListe.emplace_back([this] { arbeite(); });
}

TKarteArbeiter& TKarteArbeiter::instanz()
{
    // Never destroyed: its threads wait for work until the process ends, and a map drawn while
    // static objects are destroyed still finds it.
    static TKarteArbeiter* const pool = new TKarteArbeiter(std::clamp(erlaubteProzessoren(), 1, 8) - 1);
    return *pool;
}

int TKarteArbeiter::faeden()
{
    return int(instanz().faedenListe.size());
}

int TKarteArbeiter::nimm(Stapel& s)
{
    const int nr = s.naechste++;
    if (s.naechste >= s.anzahl) {
        const auto it = std::find(offen.begin(), offen.end(), &s);
        if (it != offen.end())
            offen.erase(it);
    }
    return nr;
}

void TKarteArbeiter::arbeite()
{
    std::unique_lock<std::mutex> l(sperre);
    for (;;) {
        arbeit.wait(l, [this] { return !offen.empty(); });
        Stapel& s = *offen.front();
        const int nr = nimm(s);
        l.unlock();
        s.aufgabe(s.kontext, nr);
        l.lock();
        // The caller waits for this under the lock: s is not touched after it.
        if (++s.fertig == s.anzahl)
            erledigt.notify_all();
    }
}

void TKarteArbeiter::fuerAlle(int anzahl, Aufgabe aufgabe, void* kontext)
{
    if (anzahl <= 0)
        return;
    TKarteArbeiter& p = instanz();
    if (anzahl == 1 || p.faedenListe.empty()) {
        for (int nr = 0; nr < anzahl; ++nr)
            aufgabe(kontext, nr);
        return;
    }
    Stapel s { aufgabe, kontext, anzahl, 1, 0 };
    {
        std::lock_guard<std::mutex> l(p.sperre);
        p.offen.push_back(&s);
    }
    if (anzahl - 1 >= int(p.faedenListe.size()))
        p.arbeit.notify_all();
    else
        for (int i = 1; i < anzahl; ++i)
            p.arbeit.notify_one();
    aufgabe(kontext, 0);
    std::unique_lock<std::mutex> l(p.sperre);
    ++s.fertig;
    // What no kept thread has taken yet runs here.
    while (s.naechste < s.anzahl) {
        const int nr = p.nimm(s);
        l.unlock();
        aufgabe(kontext, nr);
        l.lock();
        ++s.fertig;
    }
    p.erledigt.wait(l, [&s] { return s.fertig == s.anzahl; });
}
