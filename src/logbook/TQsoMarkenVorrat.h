// The marks of a logbook in call-sign order, each where TQsoStandort places it (a QSO without a
// place has none), kept until the project or its log changes (TQsoMarken::stand): the map asks
// on every full pass and must not walk the log each time.
#pragma once

#include "logbook/TQsoMarken.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

class TdbProject;

class TQsoMarkenVorrat
{
public:
    // The marks of p; read again only when p or its log changed since the last call.
    const std::vector<TQsoMarke>& fuer(TdbProject* p)
    {
        const TQsoMarken::Stand s = TQsoMarken::stand(p);
        if (m_gelesen && p == m_projekt && s == m_stand)
            return m_marken;
        m_projekt = p;
        m_stand = s;
        m_gelesen = true;
        ++m_lesung;
        m_marken.clear();
        for (TQsoMarke& m : TQsoMarken::lies(p))
            if (!m.ort.isEmpty())
                m_marken.push_back(std::move(m));
        // Call-sign order; QSOs of one call stay in record order, so a confirmed one after
        // worked ones draws its circle again.
        std::stable_sort(m_marken.begin(), m_marken.end(),
            [](const TQsoMarke& a, const TQsoMarke& b) { return a.call < b.call; });
        return m_marken;
    }

    // Forgets what was read: a logbook read anew or a project closed can come back at the
    // same address with the same counts.
    void vergiss()
    {
        ++m_lesung;
        m_gelesen = false;
        m_projekt = nullptr;
        m_stand = {};
        m_marken = {};
    }

    // Changes whenever the marks fuer returns may have changed: read again or forgotten.
    uint64_t lesung() const { return m_lesung; }

    // The number a walker of the marks keeps what it made of them under: drawn from neu once per
    // reading and given again until the marks are read anew or forgotten, so that walkers made
    // afresh for every frame still see one number for one reading.
    uint64_t standNummer(uint64_t (*neu)())
    {
        if (m_nummer == 0 || m_nummerLesung != m_lesung) {
            m_nummerLesung = m_lesung;
            m_nummer = neu();
        }
        return m_nummer;
    }

private:
    uint64_t m_lesung = 0;
    uint64_t m_nummerLesung = 0, m_nummer = 0;
    bool m_gelesen = false;
    TdbProject* m_projekt = nullptr;
    TQsoMarken::Stand m_stand;
    std::vector<TQsoMarke> m_marken;
};

// The program's one store of the logbook's marks, shared by every map window.
TQsoMarkenVorrat& QsoMarkenVorrat();
