// The project accessor the rest of the program uses: writes under the object's own flush mode,
// finds by record number, and the repairs of the label tables. Field names, sort lists and
// project defaults build on it.
#pragma once

#include "logbook/TdbProjectBase.h"

class TdbProject : public TdbProjectBase
{
public:
    TdbProject(enumProject Typ, uint8_t Nr, enumDBFlushMode flush, enumTreiberTyp TreiberTyp);

    enumDBFlushMode getFlush() const { return flush; }
    void setFlush(enumDBFlushMode b) { flush = b; }

    // vonwo names the caller in the debug line of a nameless or unnumbered project.
    bool Add(const QString& vonwo);
    bool Change(enumDBChangeTyp Fast, const QString& vonwo);
    bool Add() override { return Add(QString()); }
    bool Change(enumDBChangeTyp Fast) override { return Change(Fast, QString()); }
    bool Loesche() override;

    // The record with number i on key 1 (projects, evaluations, notes); false for other kinds.
    bool FindeNr(int32_t i);
    // Label repairs: pass 2 renames repeated "QSL_SENT" columns of labels; templates lose a
    // record equal in group and name to the one before it.
    void Korrektur(int Durchgang);

private:
    template <class F> bool mitFlush(F&& schreiben);

    enumDBFlushMode flush;
};
