// The current QSO of a QSO table object as one line of text, the row text of the logbook
// grid's string views: one value per list column in the long layout, a fixed set of fields
// with the panel's width markers in the short and icon layouts.
#pragma once

#include "browse/BrowTypen.h"
#include "logbook/enumLbWas.h"

#include <QString>

class TDxccAnzeige;
class TdbProject;
class TdbQSO;

// lcstring is the caption of the internal log-check column; without it that column is left
// out. dxcc, when given, shows the DXCC column by the entity's caption instead of the stored key.
// Field reading errors are not caught here.
QString GetQSOZeile(TdbProject& project, TdbQSO& dbQSO, enumLbWas eLbWas, const QString& lcstring,
    enumbrLayoutInhalt layout, TDxccAnzeige* dxcc = nullptr);

namespace QsoZeile {
// The sibling product's generations 3 to 6, whose values are decoded from the stored record.
bool IstDraskelGeneration(const QString& logbuchProgramm);
// A frequency as the grid shows it: width 6, the configured decimals, a decimal comma.
QString Frequenz(const QString& wert);
} // namespace QsoZeile
