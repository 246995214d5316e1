// Page data of the import wizard, passed between its controller and its window; emptied before
// each use. It lives in memory only: the definition record carries what is stored.
#pragma once

#include "logbook/DBFeld.h"

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

// The column numbers of the QSO fields, in the order of the page data. The page numbers are
// 1-based file columns, 0 for none.
enum enumAssiNr : uint8_t {
    anRufZ,
    anMode,
    anSubMode,
    anDatum,
    anUTC,
    anFreq,
    anBand,
    anQSLr,
    anDXCC,
    anDOK,
    anIOTA,
    anLocator,
    anCQ,
    anKontinent,
    anState,
    anCounty,
    anWAE,
    anQSLs,
    anITU,
    anName,
    anQTH,
    anRSTs,
    anRSTr,
    anSAT,
    anQSLvia,
    anUTCEnd,
    anFreq2,
    anBand2,
    anNr,
    anRem,
    anRSTWKD,
    anWKD,
    anEigLoc,
    anMyTRX,
    anMyAnt,
    anMyPWr,
    anSpecial,
    anL1,
    anL2,
    anL3,
    anL4,
    anL5,
    anL6,
    anL7,
    anL8,
    anL9,
    anL10,
    anLDK,
    anM1,
    anM2,
    anM3,
    anM4,
    anM5,
    anM6,
    anM7,
    anM8,
    anM9,
    anM10,
    anAGCW,
    anDIG,
    anMF,
    anExCall,
    ancprefix,
    ancsuffix,
    anCallRem,
    anCallNotiz,
    anLogNotiz,
};
inline constexpr int AssiNrAnzahl = 67;
static_assert(int(anLogNotiz) + 1 == AssiNrAnzahl);

// The page-data names of the column numbers, in the order above.
inline constexpr std::string_view AssiNrNamen[AssiNrAnzahl]
    = { "RufZNr", "ModeNr", "SubModeNr", "DatumNr", "UTCNr", "FreqNr", "BandNr", "QSLrNr", "DXCCNr", "DOKNr",
          "IOTANr", "LocatorNr", "CQNr", "KontinentNr", "StateNr", "CountyNr", "WAENr", "QSLsNr", "ITUNr",
          "NameNr", "QTHNr", "RSTsNr", "RSTrNr", "SATNr", "QSLviaNr", "UTCEndNr", "Freq2Nr", "Band2Nr",
          "NrNr", "RemNr", "RSTWKDNr", "WKDNr", "EigLocNr", "MyTRXNr", "MyAntNr", "MyPWrNr", "SpecialNr",
          "L1Nr", "L2Nr", "L3Nr", "L4Nr", "L5Nr", "L6Nr", "L7Nr", "L8Nr", "L9Nr", "L10Nr", "LDKNr", "M1Nr",
          "M2Nr", "M3Nr", "M4Nr", "M5Nr", "M6Nr", "M7Nr", "M8Nr", "M9Nr", "M10Nr", "AGCWNr", "DIGNr", "MFNr",
          "ExCallNr", "cprefixNr", "csuffixNr", "CallRemNr", "CallNotizNr", "LogNotizNr" };

struct TLogEinlesenAssiCtrlRec
{
    static constexpr int MaxSpalten = 52;

    bool getrennt_b = false; // delimited file
    int32_t ErsteZeile_i = 0; // first line to import
    QString Dateiname_s;
    QChar Trennz_c_; // separator
    bool Zusammen_b = false; // consecutive separators count as one
    QChar TextZ_c_; // text qualifier, 0 = none
    std::array<DBFeld, MaxSpalten> DBBlock {};
    std::array<int32_t, AssiNrAnzahl> Nr {};
    bool KeinLogbuch_b = false; // the file is no logbook
    std::array<int32_t, MaxSpalten> pztrenner {}; // column breaks of a fixed-width file, 0 = free

    int32_t& operator[](enumAssiNr n) { return Nr[n]; }
    int32_t operator[](enumAssiNr n) const { return Nr[n]; }
};
