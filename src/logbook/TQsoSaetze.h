// The QSOs of one read kept as little as a walk over their fields needs: each one's reference
// number and stored record bytes, in the order read. TdbQSO::LeseSaetze fills it; a record is
// taken out into a TLogbuchQn buffer that the walk reuses, and TdbQSO::LbGetAus reads its fields.
#pragma once

#include "db/TSqlZeilen.h"
#include "logbook/TLogbuchQn.h"

#include <QByteArrayView>
#include <QtGlobal>

class TdbQSO;

class TQsoSaetze
{
public:
    int anzahl() const { return zeilen.anzahl(); }
    qint64 refNr(int i) const;
    // The record of QSO i into r: its stored part as the table holds it, zero behind it. r must be
    // zero behind its own stored part (as after leeren() or an earlier satz()); only what it held
    // before is cleared, not the whole 8 KB.
    void satz(int i, TLogbuchQn& r) const;

    // Several plain text fields (call, DXCC key, locators, QSL texts) of such records at once, as
    // their stored Windows-1252 bytes in place, untrimmed, empty where the record has none.
    // sichtCode says once per read how db's field Wert is seen: its own code when the record
    // holds its bytes in place (a field-chain logbook), -1 when the logbook lacks the field
    // (always empty), 0 when only TdbQSO::LbGetAus reads it. sichten then walks the record's
    // chain once for all codes (at most 32); texte[i] gets the bytes of codes[i].
    static int sichtCode(TdbQSO& db, int Wert);
    static void sichten(const TLogbuchQn& r, const int* codes, int anzahl, QByteArrayView* texte);

private:
    friend class TdbQSO;
    TSqlZeilen zeilen; // columns: reference number, record bytes, stored size
};
