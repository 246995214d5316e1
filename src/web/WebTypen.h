// The shared types of the web layer: the lookup sources, the kinds of asynchronous file
// transfers, the 50-field lookup result and the completion callbacks.
#pragma once

#include "base/enumExternWebdb.h"

#include <QString>
#include <array>
#include <functional>

// The lookup sources, in their stored order.
enum enumWebCallextern {
    eWebCallDBRAC = 0,
    eWebCallDBBNetzA = 1,
    eWebCallDBQRZ = 2,
    eWebCallDBDKCallHG = 3,
    eWebCallDBClubLog = 4,
    eWebCallDB1 = 5,
    eWebCallDB2 = 6,
    eWebCallDB3 = 7,
    eWebCallDB4 = 8,
    eWebCallDB5 = 9,
    eWebCallDBNone = 10,
    eWebCallDBReihenfolge = 11,
    eWebCallDBBNetzADK = 12,
    eWebCallDBQRZDK = 13
};

// What a QSO upload to an outside log service does.
enum enumExternSenden { eExternSendenNeu, eExternSendenAendern, eExternSendenLoeschen };

// The kinds of asynchronous file transfers; the kind only chooses the pool slot.
enum enumAsyncNr {
    eAsyncNrLotWMember,
    eAsyncNrEQSLMember,
    eAsyncNrStartInfo,
    eAsyncNrUpdateInfo,
    eAsyncNrFreq,
    eAsyncNrSendeCallHG,
    eAsyncNrImport,
    eAsyncNrFotos,
    eAsyncNrSatAmsat,
    eAsyncNrSatCelestrak,
    eAsyncNrSatInfos,
    eAsyncNrDKVersion
};

// One lookup result; an empty text means the source gave no value. Field 0 is the call sign.
using TCallDataArr = std::array<QString, 50>;

// Completion of one source's lookup.
using TdbwebCall_AbfrageFertigProc = std::function<void(enumWebCallextern)>;
// Completion of a transfer.
using TdbWeb_FertigProc = std::function<void()>;
// Callback of a browser step.
using TBrowFertigProc = std::function<void()>;
