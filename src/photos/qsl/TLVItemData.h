// The data of one picture item of a picture view, and the array that runs parallel to the
// view's items. The model of a view owns its array.
#pragma once

#include "photos/enumFoto.h"

#include <QString>
#include <vector>

struct TLVItemData
{
    QString BemerkungAutor; // for folder pictures the picture file's full path
    QString DXCC;
    QString ADIF;
    int32_t BildNr = 0;
    enumFoto dbtyp = eQSLFotoWj;
    QString Dateiname;
};

using TarrLVItemData = std::vector<TLVItemData>;
