// The kinds of project tables: logbook projects, evaluations, label layouts and their notes.
// A set of kinds has bit n for kind n.
#pragma once

#include "base/enumExternWebdb.h"

#include <cstdint>
#include <initializer_list>

enum enumProject : uint8_t {
    eProjectProject = 0,
    eProjectProjectDk2 = 1, // layout of an old generation; no table exists for it
    eProjectAuswertung = 2,
    eProjectLabel = 3,
    eProjectLabelVorlage = 4,
    eProjectLabelVorlage2 = 5,
    eProjectLabelBsp = 6,
    eProjectLabelTemp = 7,
    eProjectLabelNotiz = 8,
    eProjectVorlageNotiz = 9,
    eProjectAuswertungNotiz = 10,
    eProjectProjectTemp = 11
};

class enumsetProject
{
public:
    constexpr enumsetProject() = default;
    constexpr enumsetProject(std::initializer_list<enumProject> l)
    {
        for (enumProject e : l)
            bits = uint16_t(bits | (1u << e));
    }
    constexpr bool enthaelt(enumProject e) const { return (bits >> e) & 1u; }
    constexpr bool leer() const { return bits == 0; }
    constexpr uint16_t wert() const { return bits; }

private:
    uint16_t bits = 0;
};

// Record kind of a table kind.
constexpr bool istProjectArt(enumProject e)
{
    return e == eProjectProject || e == eProjectProjectDk2 || e == eProjectProjectTemp;
}
constexpr bool istLabelArt(enumProject e)
{
    return e >= eProjectLabel && e <= eProjectLabelTemp;
}
constexpr bool istNotizArt(enumProject e)
{
    return e >= eProjectLabelNotiz && e <= eProjectAuswertungNotiz;
}
