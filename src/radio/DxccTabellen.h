// The constant tables of the entity analysis: the entity key of every ADIF DXCC number (the key
// the shipped prefix table gives the entity, "*" and the number for a deleted one), the keys the
// numbers had before, and the English-to-German word pairs of country names.
#pragma once

#include <QString>
#include <utility>

namespace DxccTabellen {

constexpr int MaxAdif = 522;
// The key of ADIF number nr (1 to 522) without blanks; empty for numbers without an entity and
// outside the range.
QString Schluessel(int nr);
// The stored form: blanks up to five characters (seven for 344).
QString SchluesselGepolstert(int nr);
// The number of a key the table gave before it followed the prefix table (RA-AS, HB9, DMY2); 0
// for a key of today (4W is Timor-Leste's now) and for any other text. Case and blanks around it
// do not matter.
int AdifVonAltemSchluessel(const QString& schluessel);
// The earlier key of a number; empty where it has not changed.
QString AlterSchluesselVon(int nr);
// Today's key for an earlier one; any other text as it is.
QString AktuellerSchluessel(const QString& schluessel);
// The entity's whole name where the prefix record's 30-character field cut it (gespeichert is
// the field's text); else that text, trimmed.
QString VollerName(int nr, const QString& gespeichert);
// The word pairs in the order they are applied.
int AnzahlUebersetzungen();
std::pair<QString, QString> Uebersetzung(int i);

} // namespace DxccTabellen
