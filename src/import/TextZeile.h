// Lines of a text logbook file as the import sees them: read from bytes (LF, CR and CR LF end a
// line; each line UTF-8 when its bytes are valid UTF-8, else Windows-1252), and a delimited line
// normalised so that the wizard's preview, its column count and names and the text reader all
// cut it the same way.
//
// A normalised line keeps the separator only where it ends a column: consecutive separators
// count as one when asked, the text qualifier is gone, and a separator inside a qualified value
// is replaced by the stand-in TrennzErsatz(trennz). The QSO store splits stored lines with the
// same stand-in (GetrennteWerte), so such a value stays one column there and reads as it was.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace TextZeile {

// The separator a definition or layout stores: older ones hold code 8 where they mean a tab.
QChar Trennzeichen(QChar gespeichert);

// The character that stands for the separator inside a qualified value.
QChar TrennzErsatz(QChar trennz);

// The line with merged separators (zusammen), without qualifier characters (textzeichen 0:
// none) and with separators inside qualified values replaced by the stand-in. A qualifier opens
// a value only at the start of a column (blanks before it allowed) and only when a closing one
// follows; a doubled qualifier inside the value is dropped like every other one.
QString Normalisiere(const QString& zeile, QChar trennz, bool zusammen, QChar textzeichen);

// The columns of a normalised line, the stand-in turned back into the separator.
QStringList Felder(const QString& normalisiert, QChar trennz);

// One line's bytes (without its line end) as text.
QString Dekodiere(const QByteArray& zeile);

// The first maxZeilen lines of a file (all when maxZeilen < 0); a UTF-8 byte-order mark is
// dropped. False, with an empty list, when the file cannot be read.
bool LeseZeilen(const QString& datei, int maxZeilen, QStringList& zeilen);
// The same on bytes in memory.
QStringList Zeilen(const QByteArray& inhalt, int maxZeilen);

// The lines (1-based, cut as Zeilen cuts them) read as Windows-1252 in a file written in UTF-8:
// lines beyond ASCII that are no UTF-8, where a byte-order mark says UTF-8 or more of the file's
// lines beyond ASCII are right UTF-8 than not. Empty for a Windows-1252 or pure ASCII file: there
// no line stands out.
QList<int> Windows1252Zeilen(const QByteArray& inhalt);

} // namespace TextZeile
