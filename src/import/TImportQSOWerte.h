// The values one contest-log line yields: what the Cabrillo, STF and EDI line importers fill and
// the reader stores as one QSO. Everything in capitals, as the importers upper-case the line.
#pragma once

#include <QString>

struct TImportQSOWerte
{
    QString call;
    QString datum; // "dd.mm.yyyy"
    QString utc; // "hh:mm"
    QString band; // ADIF form (Cabrillo, STF)
    QString freq; // frequency text of the band (Cabrillo, STF)
    QString mode;
    QString rsts1; // signal report sent
    QString rsts2, rsts3, rsts4; // sent exchange, split at "/"
    QString rstr1; // signal report received
    QString rstr2, rstr3, rstr4; // received exchange, split at "/"

    void leeren() { *this = TImportQSOWerte(); }
};
