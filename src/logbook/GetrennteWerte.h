// Lines of separated values as the QSO store keeps them (the text logbooks of the foreign
// kinds): a value that holds the separator itself is stored with a stand-in in its place, so
// that the line still splits into the right columns; splitting turns the stand-in back.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace GetrennteWerte {

// The character that stands for the separator inside a value: a broken bar, rare in logbooks
// and one byte in Windows-1252; a plain bar where the broken bar is the separator.
QChar Ersatz(QChar trennz);

// The columns of a stored line, each with the stand-in turned back into the separator.
QStringList Teile(const QString& zeile, QChar trennz);

} // namespace GetrennteWerte
