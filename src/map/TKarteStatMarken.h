// The marks the map statistics hand to the map: worked or confirmed locator squares, and entities
// (ADIF numbers) at a locator. A list of either kind holds one mark per key (the square; the
// entity and its locator), letter case ignored, sorted by it: the map looks a square up at once,
// and a confirmed mark is never lost to a worked one of the same key.
#pragma once

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

// A square of the locator display: 2, 4 or 6 characters as the statistics counted it.
struct TKarteLocMarke
{
    QString loc;
    bool bestaetigt = false;
};

// An entity's circle: its ADIF number and the locator it stands at (empty: nowhere).
struct TKarteDXCCMarke
{
    int adif = 0;
    QString loc;
    bool bestaetigt = false;
};

inline int vergleicheSchluessel(const TKarteLocMarke& a, const TKarteLocMarke& b)
{
    return QString::compare(a.loc, b.loc, Qt::CaseInsensitive);
}

inline int vergleicheSchluessel(const TKarteDXCCMarke& a, const TKarteDXCCMarke& b)
{
    if (a.adif != b.adif)
        return a.adif < b.adif ? -1 : 1;
    return QString::compare(a.loc, b.loc, Qt::CaseInsensitive);
}

template <class M> class TKarteStatMarken
{
public:
    TKarteStatMarken() = default;
    // Marks one after the other, each with its own state.
    TKarteStatMarken(std::initializer_list<M> marken)
    {
        for (const M& m : marken)
            markiere(m, m.bestaetigt);
    }

    // One mark, worked or confirmed: a confirmed mark replaces a worked one of its key (and
    // takes its spelling), never the other way round.
    void markiere(M m, bool bestaetigt)
    {
        const auto it = std::lower_bound(m_marken.begin(), m_marken.end(), m, kleiner);
        if (it != m_marken.end() && vergleicheSchluessel(*it, m) == 0) {
            if (bestaetigt && !it->bestaetigt) {
                m.bestaetigt = true;
                *it = std::move(m);
            }
            return;
        }
        m.bestaetigt = bestaetigt;
        m_marken.insert(it, std::move(m));
    }

    // The marks of one pass at once, leaving the list as markiere one by one in their order
    // would: of several marks of one key only the first counts. The list is sorted once instead
    // of moved for every new mark.
    void markiereAlle(std::vector<M> marken, bool bestaetigt)
    {
        std::stable_sort(marken.begin(), marken.end(), kleiner);
        marken.erase(std::unique(marken.begin(), marken.end(),
                         [](const M& a, const M& b) { return vergleicheSchluessel(a, b) == 0; }),
            marken.end());
        // Each mark is looked up in the list as it stood before the pass: marks of other keys
        // change nothing for it.
        std::vector<std::pair<size_t, M>> ersetzt;
        std::vector<M> neu;
        for (M& k : marken) {
            const auto it = std::lower_bound(m_marken.begin(), m_marken.end(), k, kleiner);
            k.bestaetigt = bestaetigt;
            if (it == m_marken.end() || vergleicheSchluessel(*it, k) != 0)
                neu.push_back(std::move(k));
            else if (bestaetigt && !it->bestaetigt)
                ersetzt.emplace_back(size_t(it - m_marken.begin()), std::move(k));
        }
        for (auto& [i, m] : ersetzt)
            m_marken[i] = std::move(m);
        if (neu.empty())
            return;
        for (M& m : neu)
            m_marken.push_back(std::move(m));
        std::sort(m_marken.begin(), m_marken.end(), kleiner);
    }

    // The mark of the key schluessel names, or none.
    const M* finde(const M& schluessel) const
    {
        const auto it = std::lower_bound(m_marken.begin(), m_marken.end(), schluessel, kleiner);
        return it != m_marken.end() && vergleicheSchluessel(*it, schluessel) == 0 ? &*it : nullptr;
    }

    void clear() { m_marken.clear(); }
    bool isEmpty() const { return m_marken.empty(); }
    qsizetype size() const { return qsizetype(m_marken.size()); }
    typename std::vector<M>::const_iterator begin() const { return m_marken.begin(); }
    typename std::vector<M>::const_iterator end() const { return m_marken.end(); }

private:
    static bool kleiner(const M& a, const M& b) { return vergleicheSchluessel(a, b) < 0; }

    std::vector<M> m_marken;
};
