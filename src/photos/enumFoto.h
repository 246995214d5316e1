// The picture kinds of the picture store and sets of them (bit n stands for kind n).
#pragma once

#include "base/TEnumSet.h"

#include <cstdint>

enum enumFoto : uint8_t {
    eFlaggeklein = 0, // small flags, WJFK
    eADIFFoto = 1, // DXCC photos, WJB
    eQSLFotoWj = 2, // own QSL scans, WJQSL
    eADIFFotoThumb = 3, // thumbnails of DXCC photos, WJBT
    eQSLFotoWjThumb = 4, // thumbnails of own QSL scans, WJQSLT
    eQSLGruppedb = 5, // presentation groups, WJQSLG2 (opened through bit 7)
    eQSLGruppe_dbalt_ = 6, // old groups: no table, no behaviour
    eQSLGruppe_dbneu = 7, // open/close bit of WJQSLG2
    eFlagge = 8, // flags, WJF
    eCIAMaps = 9, // country maps, WJCM
    eFotoListe = 10, // working list over several libraries
    eQSLFotoDk = 11, // the sibling product's QSL scans, DK4QSL
    eADIFFotoTemp = 12, // temporary copy of DXCC photos, WJBTemp
    eVerzeichnisQSL = 13, // the picture files of one folder
    eVerzeichnisQSLThumb = 14, // thumbnails of a folder library, WJQSLT inside that folder
    eVerzeichnisDirekt = 15, // a folder walked file by file
    eQSLFotoDkThumb = 16, // thumbnails of the sibling's QSL scans, DK4QSLT
    eFotoDirekt = 17 // one picture file addressed directly
};

using enumsetFoto = TEnumSet<enumFoto>;

// The kinds by the record type behind them.
constexpr bool istADIFArt(enumFoto t)
{
    return t == eADIFFoto || t == eADIFFotoThumb || t == eADIFFotoTemp;
}
constexpr bool istQSLArt(enumFoto t)
{
    return t == eQSLFotoWj || t == eQSLFotoWjThumb || t == eQSLFotoDk || t == eVerzeichnisQSLThumb
        || t == eQSLFotoDkThumb;
}
// The QSL kinds that own scans, without the folder thumbnails.
constexpr bool istQSLScanArt(enumFoto t)
{
    return t == eQSLFotoWj || t == eQSLFotoWjThumb || t == eQSLFotoDk || t == eQSLFotoDkThumb;
}
constexpr bool istFlaggenArt(enumFoto t)
{
    return t == eFlaggeklein || t == eFlagge;
}
