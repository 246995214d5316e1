// The IOTA accessor: lookups by reference, writes with their own write-through mode, and the
// fixed repairs of the rectangle and group tables.
#pragma once

#include "refdata/TdbIOTABase.h"

class TdbIOTA : public TdbIOTABase
{
public:
    TdbIOTA(enumIOTA aTyp, enumTreiberTyp TreiberTyp, enumDBFlushMode flush);

    bool Add() override;
    bool Change(enumDBChangeTyp Fast) override;
    // Upper-cased; "eu-005" finds EU005, and EU-005 when only that is stored.
    bool FindeNr(const QString& s);
    bool SearchNr(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    void Korrektur();

private:
    enumDBFlushMode flush;
    void setzeRechteck(const QString& nr, double x1, double x2, double y1, double y2);
};
