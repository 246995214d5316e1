// The check a form makes before it reads its number fields: a typed field whose text its type
// does not read would silently become 0, so the form names the field and keeps the dialog open.
#pragma once

#include <QString>

class TpzEdit;

namespace ZahlFeld {

// Whether the field's text is what its type reads: a decimal ("1,5" or "1.5") for the real
// types, a whole number for the integer types. An empty field stands for 0; text and character
// fields always pass.
bool Gueltig(const TpzEdit& e);

// The same; when it fails the user is told which field holds no number, and the field gets the
// focus with its text selected.
bool Pruefe(TpzEdit& e, const QString& feldname);

} // namespace ZahlFeld
