// The kinds of project tables: logbook projects, evaluations, label layouts and their notes.
// A set of kinds has bit n for kind n.
#pragma once

#include "base/TEnumSet.h"
#include "base/enumExternWebdb.h"

#include <cstdint>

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

using enumsetProject = TEnumSet<enumProject, uint16_t>;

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

// When a web service is updated on its own: never, after entering a QSO, after an import, both.
enum enumWebdbauto : uint8_t {
    eWebdbAutoNicht = 0,
    eWebdbAutoEingabe = 1,
    eWebdbAutoImport = 2,
    eWebdbAutoEingabeImport = 3
};

// The three layouts of the logbook-entry window.
enum enumLELayoutMode : uint8_t { eLELayoutStd = 0, eLELayoutPapier = 1, eLELayoutXPress = 2 };

// The panes of the logbook-entry window.
enum enumLEFenster : uint8_t {
    efNone,
    efEingabe,
    efLog,
    efRunde,
    efWeitere,
    efCluster,
    efStat,
    efSat,
    efKarte,
    efQuickCheck,
    efSchnelleingabe,
    efWebBrowserHaupt1,
    efWebBrowserHaupt2
};
