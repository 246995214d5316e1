// The QSOs of one read kept as little as a walk over their fields needs: each one's reference
// number and stored record bytes, in the order read. TdbQSO::LeseSaetze fills it; a record is
// taken out into a TLogbuchQn buffer that the walk reuses, and TdbQSO::LbGetAus reads its fields.
#pragma once

#include "db/TSqlZeilen.h"
#include "logbook/TLogbuchQn.h"

#include <QtGlobal>

class TQsoSaetze
{
public:
    int anzahl() const { return zeilen.anzahl(); }
    qint64 refNr(int i) const;
    // The record of QSO i into r: its stored part as the table holds it, zero behind it. r must be
    // zero behind its own stored part (as after leeren() or an earlier satz()); only what it held
    // before is cleared, not the whole 8 KB.
    void satz(int i, TLogbuchQn& r) const;

private:
    friend class TdbQSO;
    TSqlZeilen zeilen; // columns: reference number, record bytes, stored size
};
