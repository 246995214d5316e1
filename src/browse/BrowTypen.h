// The small types every part of the list panel shares: view kinds, layouts, positioning modes,
// the column-to-key map and column formats of a header, a string-grid cell, scroll codes.
#pragma once

#include <array>
#include <cstdint>

// enumBrowTyp: which view shows the list. The list-view kind is declared and never chosen.
enum enumBrowTyp : uint8_t { eBrowTypStringgrid, eBrowTypDBGrid, eBrowTypListView, eBrowTypDBliste };

// enumbrLayoutInhalt: the layout of a list ("Details", "Liste", "Miniaturansicht", painted lists).
enum enumbrLayoutInhalt : uint8_t {
    ebrLayoutLang,
    ebrLayoutKurz,
    ebrLayoutIcons,
    ebrLayoutListe1,
    ebrLayoutListe2,
    ebrLayoutListe3
};

// enumBrowRefMode: how a positioning finds its record.
enum enumBrowRefMode : uint8_t {
    eBrowRefExakt,
    eBrowRefErste,
    eBrowRefLetzte,
    eBrowRefNaechste,
    eBrowRefNone
};

// The scroll bar's codes as the list panel's handlers see them.
enum TScrollCode : uint8_t {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll
};

// TCol2key: for columns 1..50 of a header the key number that sorts by it, 0 for none
// (index 0 is unused so the numbers read as the columns).
using TCol2key = std::array<uint8_t, 51>;
// TbrFormat: one format code per column 1..50.
using TbrFormat = std::array<uint8_t, 51>;

struct TbrRowCol
{
    uint16_t Row = 0;
    uint16_t Col = 0;
};
