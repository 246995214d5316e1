// What the manual field mapping window works on: the captions of the two region rows and one
// file column number per QSO field (1-based position in the column list, 0 = none), plus the
// import definition they are written back into. The row table ties each window row to its box,
// its field of the logbook layout and its field of the import definition; the sub-mode has no
// row and is carried through unchanged.
#pragma once

#include "import/TImporteinstellung.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

// Ties a row to its data by field name, resolved at run time. A misspelt layoutFeld therefore
// still compiles and just yields column 0 in the controller's lookup.
struct TFeldzuordnungZeile
{
    const char* caption; // UTF-8
    // Has to be unique and begin with a one-letter prefix: the form finds rows by the exact name
    // and replaces that letter to name the row's label and buttons.
    const char* box; // object name of the row's box
    // Index into the record's Nr array, not the row's own position. "Datum" is row 2 but has
    // number 3, because the sub-mode takes 2 without having a row.
    uint8_t nr; // enumFeldzuordnungNr
    // Write out both field names as the records spell them; one can't be derived from the other.
    // "QSLviaNr" goes with "assiqslviaNr" and "M7Nr" with "assim7Nr", while "M6Nr" goes with
    // "assiM6Nr".
    std::string_view layoutFeld; // field of TLLogbuch
    std::string_view importFeld; // field of TImporteinstellung
    // Set for the call prefix and suffix rows. The form then leaves the row's place in its button
    // array unfilled and tests for that before use.
    bool nurLoeschen; // the row has no "..." button
};

// Slots of the Nr array. The values live in memory only: both records are addressed by field name,
// so an enumerator may move as long as the code goes on using its name.
enum enumFeldzuordnungNr : uint8_t {
    eRufZNr_i,
    eModeNr_i,
    // The one value without a row. Loops over the row table miss it, so loading, saving and both
    // form transfers each handle it in a line of their own; a new transfer needs that line too.
    eSubModeNr_i,
    eDatumNr_i,
    eUTCNr_i,
    eFreqNr_i,
    eBandNr_i,
    eQSLrNr_i,
    eDXCCNr_i,
    eDOKNr_i,
    eIOTANr_i,
    eLocatorNr_i,
    eCQNr_i,
    eKontinentNr_i,
    eStateNr_i,
    eCountyNr_i,
    eWAENr_i,
    eQSLsNr_i,
    eITUNr_i,
    eNameNr_i,
    eQTHNr_i,
    eRSTsNr_i,
    eRSTrNr_i,
    eSATNr_i,
    eQSLviaNr_i,
    eUTCEndNr_i,
    eFreq2Nr_i,
    eBand2Nr_i,
    eNrNr_i,
    eRemNr_i,
    eRSTWKDNr_i,
    eWKDNr_i,
    eEigLocNr_i,
    eMyTRXNr_i,
    eMyAntNr_i,
    eMyPWrNr_i,
    eSpecialNr_i,
    eL1Nr_i,
    eL2Nr_i,
    eL3Nr_i,
    eL4Nr_i,
    eL5Nr_i,
    eL6Nr_i,
    eL7Nr_i,
    eL8Nr_i,
    eL9Nr_i,
    eL10Nr_i,
    eLDKNr_i,
    eM1Nr_i,
    eM2Nr_i,
    eM3Nr_i,
    eM4Nr_i,
    eM5Nr_i,
    eM6Nr_i,
    eM7Nr_i,
    eM8Nr_i,
    eM9Nr_i,
    eM10Nr_i,
    eAGCWNr_i,
    eDIGNr_i,
    eMFNr_i,
    eExCallNr_i,
    ecprefixNr_i,
    ecsuffixNr_i,
    eCallremNr_i,
    eLogNotizNr_i,
    eCallNotizNr_i,
    // Has to stay last, as it gives the size of the Nr array.
    eFeldzuordnungAnzahl
};
// 66 rows plus the sub-mode. A new field with a row needs an enumerator before the count, a table
// row and both assertions raised by one.
static_assert(eFeldzuordnungAnzahl == 67);

// The rows of the window in their order: caption, box, record field, layout field, definition field.
inline constexpr TFeldzuordnungZeile FeldzuordnungZeilen[] = {
    { "Call", "eRufzeichen", eRufZNr_i, "RufZNr", "assiRufZNr", false },
    { "Mode", "eMode", eModeNr_i, "ModeNr", "assiModeNr", false },
    { "Datum", "eDatum", eDatumNr_i, "DatumNr", "assiDatumNr", false },
    { "UTC", "eUTC", eUTCNr_i, "UTCNr", "assiUTCNr", false },
    { "Freq.", "eFrequenz", eFreqNr_i, "FreqNr", "assiFreqNr", false },
    { "Band", "eBand", eBandNr_i, "BandNr", "assiBandNr", false },
    { "QSL rcvd", "eQSLr", eQSLrNr_i, "QSLrNr", "assiQSLrNr", false },
    { "DXCC", "eDXCC", eDXCCNr_i, "DXCCNr", "assiDXCCNr", false },
    { "DOK, Gebiet 1", "eDOK", eDOKNr_i, "DOKNr", "assiDOKNr", false },
    { "IOTA", "eIOTA", eIOTANr_i, "IOTANr", "assiIOTANr", false },
    { "Locator", "eLocator", eLocatorNr_i, "LocatorNr", "assiLocatorNr", false },
    { "CQ", "eCQ", eCQNr_i, "CQNr", "assiCQNr", false },
    { "Kontinent", "eKontinent", eKontinentNr_i, "KontinentNr", "assiKontinentNr", false },
    { "State", "eState", eStateNr_i, "StateNr", "assiStateNr", false },
    { "County", "eCounty", eCountyNr_i, "CountyNr", "assiCountyNr", false },
    { "WAE", "eWAE", eWAENr_i, "WAENr", "assiWAENr", false },
    { "QSL sent", "eqsls", eQSLsNr_i, "QSLsNr", "assiQSLsNr", false },
    { "ITU", "eITU", eITUNr_i, "ITUNr", "assiITUNr", false },
    { "Name", "eQName", eNameNr_i, "NameNr", "assiNameNr", false },
    { "QTH", "eQTH", eQTHNr_i, "QTHNr", "assiQTHNr", false },
    { "RST sent", "eRSTs", eRSTsNr_i, "RSTsNr", "assiRSTsNr", false },
    { "RST rcvd", "eRSTr", eRSTrNr_i, "RSTrNr", "assiRSTrNr", false },
    { "SAT", "esat", eSATNr_i, "SATNr", "assiSATNr", false },
    { "QSL via", "eqslvia", eQSLviaNr_i, "QSLviaNr", "assiqslviaNr", false },
    { "Endzeit", "eUTCend", eUTCEndNr_i, "UTCEndNr", "assiUTCEndNr", false },
    { "Freq 2", "eFreq2", eFreq2Nr_i, "Freq2Nr", "assiFreq2Nr", false },
    { "Band 2", "eBand2", eBand2Nr_i, "Band2Nr", "assiBand2Nr", false },
    { "Nummer", "eNr", eNrNr_i, "NrNr", "assiNrNr", false },
    { "Remarks", "eRem", eRemNr_i, "RemNr", "assiRemNr", false },
    { "RST WKD", "eRSTWKD", eRSTWKDNr_i, "RSTWKDNr", "assiRSTWKDNr", false },
    { "WKD", "eWKD", eWKDNr_i, "WKDNr", "assiWKDNr", false },
    { "Eig.Loc", "eEigLoc", eEigLocNr_i, "EigLocNr", "assiEigLocNr", false },
    { "Eig.TRX", "eMyTRX", eMyTRXNr_i, "MyTRXNr", "assiMyTRXNr", false },
    { "Eig.Ant", "eMyAnt", eMyAntNr_i, "MyAntNr", "assiMyAntNr", false },
    { "Eig.PWR", "eMyPwr", eMyPWrNr_i, "MyPWrNr", "assiMyPWrNr", false },
    { "Special", "eSpecial", eSpecialNr_i, "SpecialNr", "assiSpecialNr", false },
    { "L1", "eL1", eL1Nr_i, "L1Nr", "assiL1Nr", false },
    { "L2", "eL2", eL2Nr_i, "L2Nr", "assiL2Nr", false },
    { "L3", "eL3", eL3Nr_i, "L3Nr", "assiL3Nr", false },
    { "L4", "eL4", eL4Nr_i, "L4Nr", "assiL4Nr", false },
    { "L5", "eL5", eL5Nr_i, "L5Nr", "assiL5Nr", false },
    { "L6", "eL6", eL6Nr_i, "L6Nr", "assiL6Nr", false },
    { "L7", "eL7", eL7Nr_i, "L7Nr", "assiL7Nr", false },
    { "L8", "eL8", eL8Nr_i, "L8Nr", "assiL8Nr", false },
    { "L9", "eL9", eL9Nr_i, "L9Nr", "assiL9Nr", false },
    { "L10", "eL10", eL10Nr_i, "L10Nr", "assiL10Nr", false },
    { "LDK, Gebiet 2", "eLDK", eLDKNr_i, "LDKNr", "assiLDKNr", false },
    { "M1", "eM1", eM1Nr_i, "M1Nr", "assiM1Nr", false },
    { "M2", "eM2", eM2Nr_i, "M2Nr", "assiM2Nr", false },
    { "M3", "eM3", eM3Nr_i, "M3Nr", "assiM3Nr", false },
    { "M4", "eM4", eM4Nr_i, "M4Nr", "assiM4Nr", false },
    { "M5", "eM5", eM5Nr_i, "M5Nr", "assiM5Nr", false },
    { "M6", "eM6", eM6Nr_i, "M6Nr", "assiM6Nr", false },
    { "M7", "eM7", eM7Nr_i, "M7Nr", "assim7Nr", false },
    { "M8", "eM8", eM8Nr_i, "M8Nr", "assim8Nr", false },
    { "M9", "eM9", eM9Nr_i, "M9Nr", "assim9Nr", false },
    { "M10", "eM10", eM10Nr_i, "M10Nr", "assim10Nr", false },
    { "AGCW", "eAGCW", eAGCWNr_i, "AGCWNr", "assiAGCWNr", false },
    { "DIG", "eDIG", eDIGNr_i, "DIGNr", "assiDIGNr", false },
    { "MF", "eMF", eMFNr_i, "MFNr", "assiMFNr", false },
    { "ExCall", "eExCall", eExCallNr_i, "ExCallNr", "assiExCallNr", false },
    { "Call-Präfix", "ecprefix", ecprefixNr_i, "cprefixnr", "assiCPrefixNr", true },
    { "Call-Suffix", "ecsuffix", ecsuffixNr_i, "csuffixnr", "assiCSuffixNr", true },
    { "CallBem", "eCallRem", eCallremNr_i, "CallRemNr", "assiCallRemNr", false },
    { "LogNotiz", "eLogNotiz", eLogNotizNr_i, "LogNotizNr", "assiLogNotizNr", false },
    { "CallNotiz", "eCallNotiz", eCallNotizNr_i, "CallNotizNr", "assiCallNotizNr", false },
};
// Checks the number of rows, not their content. Two rows with the same nr would still compile and
// share one slot, the later row overwriting the earlier one's number when the form is read.
static_assert(std::size(FeldzuordnungZeilen) == 66);

// Lives for one run of Execute and goes by reference between controller and form. The unique_ptr
// member makes it movable but not copyable.
struct TLogImportFeldzuordnungKomplettCtrlRec
{
    // Caption for the row with box "eDOK"; replaces the table's "DOK, Gebiet 1" when the form is
    // filled.
    QString label10_s;
    // The same for box "eLDK" in place of "LDK, Gebiet 2".
    QString label48_s;
    // Starts with zeros, thus with no column assigned. The slots are wider than the byte in the
    // import definition, so numbers are limited to 0..255 on the way back.
    std::array<int32_t, eFeldzuordnungAnzahl> Nr {};
    // 50 KB: kept off the stack.
    std::unique_ptr<TImporteinstellung> VorgabeRec = std::make_unique<TImporteinstellung>();
};
