// Numbers as the user types them into a field. A German user writes "1,5", others "1.5"; both
// are read, and a text that is no number says so instead of reading as 0. Stored values and
// imported files keep their own readers: their formats are fixed, a typed text's is not.
#pragma once

#include <QString>
#include <cstdint>

namespace ZahlEingabe {

// A decimal: blanks around it, a sign, digits with "," or "." as the decimal sign; with a ","
// the dots before it group thousands ("1.234,5"), a "," at the very end is dropped. False, with
// wert 0, for any other text, the empty one included.
bool LeseDezimal(const QString& text, double& wert);

// A whole number: blanks around it, a sign and decimal digits within 32 bits. False, with
// wert 0, for any other text ("1,5" is no whole number).
bool LeseGanzzahl(const QString& text, int32_t& wert);

} // namespace ZahlEingabe
