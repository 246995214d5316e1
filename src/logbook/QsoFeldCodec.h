// The QSO field codec: reads one field of a QSO as text and writes one field back, for every
// logbook file kind a project declares (DateiTyp of its layout):
//
// | DateiTyp      | field area of the record                              | field index      |
// |---------------|-------------------------------------------------------|------------------|
// | 1             | dBASE record image: deletion byte, columns of anz     | column 1..52     |
// | 2             | length-prefixed line of values separated by Trennz    | column number    |
// | 3             | length-prefixed line of fixed-width columns           | column 1..52     |
// | 5             | a TLogBuchA2000 held by the accessor                  | A2000 column     |
// | 6             | chain of [length][bytes] texts                        | text 1..50       |
// | 7, 14, 15, 16 | LBLaenge bytes of values separated by Trennz          | column number    |
// | 9             | the item chain of TLbFeldKette                        | GlobCNr          |
//
// Stateless; a read works on the given record or the accessor's current one, a write changes
// the accessor's current record only (nothing reaches the database).
#pragma once

#include "logbook/enumLbWas.h"

#include <QString>
#include <cstdint>

class TdbProject;
class TdbQSO;
class TLogbuchQn;
class DBFeld;

namespace QsoFeldCodec {

// The display text of field index (0 to 255); isDate and dayNumber tell a date's value.
QString GetQSOStrPrim(TdbProject& p, TdbQSO* qso, int index, const QString& mask, enumLbWas eLbWas,
    bool& isDate, int32_t& dayNumber, const TLogbuchQn* rec);
// The text of field GlobCNr with the derived values (band from frequency, times, call with
// prefix and suffix, DXCC from an ADIF number, QSO number, distance).
QString LbGetPrim(TdbProject& p, TdbQSO* qso, int GlobCNr, enumLbWas eLbWas, const TLogbuchQn* rec);
// Writes field index of the accessor's current record; true after a write into a kind-5 or
// kind-6 record.
bool SetQSOStrPrim(TdbProject& p, TdbQSO& qso, int index, const QString& text, enumLbWas eLbWas);
// The display conversion of a value by a caller's mask ("BAND", "999,9", "QRB<loc>", "-3",
// "4-9", "hhmm", blanks spreading the value, ...).
QString MaskQSOStrPrim(const QString& wert, const QString& mask);
// The same for a text column of the fixed record: "4-" and "4-9" take the number behind the
// dash ("4-" then cuts to the mask's length), and "hhmmss" removes nothing.
QString MaskeA2000(const QString& wert, const QString& mask);
// The used length of a kind-6 chain: the end of the last text of its 50 that is not empty.
// Legacy kind-6 records do not keep it in LBLaenge (0 there).
int Kette6Laenge(const TLogbuchQn& r);
// Whether the project's field table holds field code (kind 9: a field is readable only then).
bool HatFeld(TdbProject& p, int code, bool EGB);

} // namespace QsoFeldCodec
