// What the QSO tables declare: key lists, column lists, the mirror that copies selected fields
// of a record into their columns before every write (so SQLite can sort and search without
// decoding the record), and the key builders for the ISAM engine. Used by ToDatQSO().
#pragma once

#include "db/DbEnums.h"
#include "db/TSqLiteDriver.h"
#include "db/ToKeys.h"
#include "logbook/enumLbWas.h"

#include <QByteArray>
#include <QStringList>

class TdbProject;
class TLogbuchQn;
class TLLogbuch;

namespace QsoTabellenLayout {

// Which table of a project: 0 the log, 1 the QSO list, 2 the second QSO list.
bool istEGB(enumLbWas e);

// Keys of the log (liste 0) or a QSO list (1, 2) with AnzKeys keys.
void InitKeysQSO(
    const TLLogbuch& LL, int AnzKeys, ToKeys& keys, int liste, TdbProject& p, enumTreiberTyp TreiberTyp);
void InitKeysA2000(ToKeys& keys);
QStringList SQLiteFelderQSO(TdbProject& p, enumLbWas eLbWas);
QStringList SQLiteFelderA2000();

// The text a frequency column holds, for a frequency in MHz as a log gives it: the decimal comma,
// at least three decimals (the kHz), every digit the log gave ("10.13640" -> "10,13640", "14" ->
// "14,000"). What is no frequency stays as given, trimmed.
QString FrequenzText(const QString& mhz);

// The mappers of the tables; the table's additional object is the project.
void FelderZuordnenQSO(void* rec, TSqliteFelder& F, bool InBuffer, TSqLiteDriver* T);
void FelderZuordnenA2000(void* rec, TSqliteFelder& F, bool InBuffer, TSqLiteDriver* T);

// ISAM key string nr of a record of the log (liste 0) or a QSO list (1, 2) of project p: on a
// kind-9 layout built from the fields it names, on the legacy layouts from the key column of the
// layout, upper-cased and padded to its length. Key 1 is the record number.
QByteArray BuildKeyQSOPrim(const TLogbuchQn& rec, uint16_t nr, int liste, TdbProject& p);

// ISAM key strings of the fixed-record log.
QByteArray BuildKeyA2000(const void* rec, uint16_t nr);

} // namespace QsoTabellenLayout
