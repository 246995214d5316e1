// The project accessor the rest of the program uses: writes under the object's own flush mode,
// finds by record number, the repairs of the label tables, and everything that depends on the
// project's field layout: field names per logbook kind, column numbers, list columns, sort,
// match and key lists. The column maps themselves are in LogbuchSpalten.h.
#pragma once

#include "logbook/TdbProjectBase.h"
#include "logbook/enumLbWas.h"
#include "logbook/enumProjectFeldOptions.h"

#include <QStringList>
#include <functional>
#include <vector>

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
    // A move to another record frees the QSO store's slots of the one before.
    bool Naechste(bool mitFindeIntern, bool mitFuelleRec) override;
    void Clear() override;

    // Slots under which the QSO store keeps this project's open tables.
    int32_t getLogitemindex() const { return logitemindex; }
    int32_t getQsoitemindex() const { return qsoitemindex; }
    int32_t getQso2itemindex() const { return qso2itemindex; }
    void setLogitemindex(int32_t i) { logitemindex = i; }
    void setQsoitemindex(int32_t i) { qsoitemindex = i; }
    void setQso2itemindex(int32_t i) { qso2itemindex = i; }

    // The record with number i on key 1 (projects, evaluations, notes); false for other kinds.
    bool FindeNr(int32_t i);
    // Label repairs: pass 2 renames repeated "QSL_SENT" columns of labels; templates lose a
    // record equal in group and name to the one before it.
    void Korrektur(int Durchgang);
    // A label-kind record by group, name and running number; false for other kinds.
    bool FindeGruppeName(const QString& Gruppe, const QString& Name, int32_t lfdNummer);

    // The name of a QSO field in this project's logbook: list caption, ADIF name or, with
    // eProjectFeldSQL, the column of the SQLite QSO table (raw: quote it with SqlSpalte). Empty
    // when the field has no name here. A name from the record with a control character is
    // refused (empty), so no such text ever reaches a caption or a statement.
    QString GlobCNr2Feldname(
        int GlobCNr, bool logcheck, enumsetProjectFeldOptions e, bool EGB, bool GlobCUmsetzungBeiADIF);
    // Whether the logbook is the field-block kind, whose table has a column per keyed field.
    bool feldKettenLog() const;
    // The quoted SQL identifier of a field of a SQLite log; empty when it has no column.
    QString SqlSpalte(int GlobCNr);
    // Index 1 to 100 of the first field carrying Globcnr (award fields included); 0 when none.
    uint8_t GlobCNr2Internindex(uint8_t Globcnr);
    uint8_t getKeyLen(int GlobCNr, bool EGB);

    // The column that holds GlobCNr in this logbook kind; 0 when it has none.
    int GlobCNr2Feldindex(int GlobCNr);
    // The GlobCNr shown in list column index (from 1) of a list of kind eLbWas.
    int SpaltenNr2GlobCNr(int index, enumLbWas eLbWas);
    // Key counts and column slots from the sibling version tag; stores the layout into the
    // edited record without writing it.
    void setIndexe_und_Feldnummern();

    // Sort lists, key numbers and match lists of the QSO table.
    void getSortItems(QStringList& ts, QStringList* tsi, bool LC, enumsetProjectFeldOptions e, bool EGB);
    int GlobCNr2SortListIndex(int GlobCNr, bool LC, bool EGB);
    int SortlistIndex2GlobCNr_(int sortlistindex, enumsetProjectFeldOptions e, bool LC, bool EGB);
    // On an ISAM logbook a column without key gets one: the project is written and the QSO
    // store's table rebuilt. When that fails the layout is restored and 0 returned.
    int SortlistIndex2KeyNr(
        int sortlistindex, enumLbWas eLbWas, bool& neuschluessel, bool LC, bool EGB, bool nodk3nichtneu);
    int Key2SortlistIndex(uint8_t key, bool LC, const QStringList& ts, bool EGB);
    int KeyNr2GlobCNr(int key);
    int GlobCNr2KeyNr_neu(int GlobCNr, bool EGB);
    int Matchliste2GlobCNr(int matchfeldnr, bool EGB, bool nurSQLFelder);
    bool IstSQLFeld(int index);

    // Closes (oeffnen false) or opens again the QSO store's table of role eLbWas of this
    // project around a key-list change; false when that failed.
    using QSOTabelle = std::function<bool(TdbProject& p, enumLbWas eLbWas, bool oeffnen)>;
    // Test seam: set, it stands in for the QSO store (TToDatQSO::Tabelle).
    static QSOTabelle& QSOTabelleErsatz();

private:
    template <class F> bool mitFlush(F&& schreiben);

    // fmt(): the name padded with "." or in title case as the options ask.
    static QString formatiere(const QString& name, int breite, enumsetProjectFeldOptions e);
    QString feldnameSQLite(int GlobCNr, bool logcheck, enumsetProjectFeldOptions e, bool EGB);
    // The keyed fields of the field table in field order (Wert per entry).
    std::vector<int> schluesselFelder(bool EGB);

    enumDBFlushMode flush;
    int32_t logitemindex = 0;
    int32_t qsoitemindex = 0;
    int32_t qso2itemindex = 0;
};
