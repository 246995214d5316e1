// The constant tables of the entity analysis: the entity key of every ADIF DXCC number and the
// English-to-German word pairs of country names.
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
// The word pairs in the order they are applied.
int AnzahlUebersetzungen();
std::pair<QString, QString> Uebersetzung(int i);

} // namespace DxccTabellen
