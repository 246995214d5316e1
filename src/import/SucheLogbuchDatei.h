// The logbook-file finder: decides from a chosen file's name (and, for contest logs, its first
// line) which import definition fits it, so that the reader knows the file's kind.
#pragma once

#include "import/TAssiRec_.h"

#include <QString>

// Classifies A.ImportDatei into A.ImportFilterName and A.ImpFilterErstellen. Names compare in
// capitals. Shows its walk over the definitions in the main window's progress label and bar,
// and hides both again in every case. vonMaskedit is not used.
void SucheLogbuchDatei(TAssiRec_& A, bool vonMaskedit);

// The rules on a found file: name and extension (any case) and the first line of the file.
// Empty when no rule fits.
QString LogbuchDateiFilterName(const QString& dateiname, const QString& ersteZeile);

// The file-type choices of the logbook file dialog ("Name|*.a;*.b|…"), one per format the readers
// take, and all files last.
QString LogbuchDateiFilter();
