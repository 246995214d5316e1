// The line parsers of the contest-log reader: one Cabrillo, STF or EDI line split into the values
// of one QSO. Pure functions of the line and of the STF column order: no dialogs, no state of
// their own. The caller carries qsoda (inside the QSO part, false at the start) and, for STF, the
// header from line to line, starting with an empty one.
#pragma once

#include "import/TImportQSOWerte.h"
#include "import/TStfKopf.h"
#include "logbook/enumDateiTyp.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace KontestZeilen {

enum class Format : uint8_t { Cabrillo, Stf, Edi };

// The format of a contest-log kind; none for every other kind.
constexpr std::optional<Format> FormatVon(enumDateiTyp typ)
{
    switch (typ) {
    case enumDateiTyp::Cabrillo:
        return Format::Cabrillo;
    case enumDateiTyp::STF:
        return Format::Stf;
    case enumDateiTyp::EDI:
        return Format::Edi;
    default:
        return std::nullopt;
    }
}

// A Cabrillo line: true for a "QSO:" line, whose values fill w. Its first field is a band
// designator ("14000", "144", "1.2G") or the QSO's frequency in kHz ("3695"); the band follows
// from either, and FREQ holds the frequency in MHz (the band's own for a designator).
bool Cabrillo(const QString& zeile, TImportQSOWerte& w, bool& qsoda);
// An STF line: "QSOORDER" sets kopf (the column order, split there once), "QSOLIST" and
// "ENDQSOLIST" open and close the QSO part; true for a line inside it.
bool Stf(const QString& zeile, TStfKopf& kopf, TImportQSOWerte& w, bool& qsoda);
// An EDI line: "[QSORECORDS" opens the QSO part; true for every line after it.
bool Edi(const QString& zeile, TImportQSOWerte& w, bool& qsoda);
// The parser of that format; kopf is used by STF only.
bool Zeile(Format format, const QString& zeile, TStfKopf& kopf, TImportQSOWerte& w, bool& qsoda);

// The ADIF band name of an EDI header's band ("144 MHz", "432 MHz", "1,3 GHz"): by the band's
// frequency name, else by the frequency it gives; "" when neither names a band.
QString EdiBand(const QString& pband);

} // namespace KontestZeilen
