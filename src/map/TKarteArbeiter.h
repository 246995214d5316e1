// The map's worker threads: a few threads kept for the life of the process that the painter's
// parallel steps share. A frame splits its work a dozen times (areas, smoothing, marks, laying
// layers over); starting threads for each split costs more than the smaller splits gain, and a
// thread started afresh finds none of its caches warm.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class TKarteArbeiter
{
public:
    using Aufgabe = void (*)(void* kontext, int nr);

    // Runs aufgabe(kontext, nr) once for each nr = 0 .. anzahl - 1 and returns when all have
    // run: 0 on the calling thread, the others on the kept threads and on the calling thread,
    // whichever is free first. An aufgabe may itself split its work this way.
    static void fuerAlle(int anzahl, Aufgabe aufgabe, void* kontext);
    // The same with f(nr) for a callable f.
    template <class F> static void fuerAlle(int anzahl, F& f)
    {
        fuerAlle(
            anzahl, [](void* k, int nr) { (*static_cast<F*>(k))(nr); }, &f);
    }
    // The kept threads: one fewer than the processors this process may run on (the caller is
    // the other), at most 7. Started with the first split.
    static int faeden();

    TKarteArbeiter(const TKarteArbeiter&) = delete;
    TKarteArbeiter& operator=(const TKarteArbeiter&) = delete;

private:
    struct Stapel
    {
        Aufgabe aufgabe;
        void* kontext;
        int anzahl;
        int naechste; // the next number not yet taken
        int fertig; // how many have run
    };

    explicit TKarteArbeiter(int anzahl);
    static TKarteArbeiter& instanz();
    void arbeite();
    // Takes the next number of s; the caller holds the lock and has checked that one is left.
    int nimm(Stapel& s);

    std::mutex sperre;
    std::condition_variable arbeit, erledigt;
    std::deque<Stapel*> offen; // splits with numbers not yet taken
    std::vector<std::thread> faedenListe;
};
