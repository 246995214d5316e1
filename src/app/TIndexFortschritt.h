// The progress broadcast of an ISAM index rebuild: the table layer hands ReXFortschritt to every
// driver it opens, and each report reaches every existing top-level window at once (sent, not
// posted), so the status bar and the start window repaint before the rebuild goes on.
#pragma once

#include "isam/IFDTypes.h"

#include <QString>
#include <optional>

class TIndexFortschritt
{
public:
    // The installed user routine of the rebuild.
    static void ReXFortschritt(const QString& DrName, ReXCallType CallType, int32_t KeyNr, int32_t DatSNrR,
        int32_t DatSNrW, void* DatS, uint16_t Len);

    // The line of a starting rebuild: the first 40 characters of the name after the prefix, the
    // whole cut to 60 characters, and one blank.
    static QString StartText(const QString& dateiName);
    // The bar position for a record count, or nothing when this count is not reported (below 500
    // each one, after that every thousandth). The bar wraps at 10000.
    static std::optional<int> Position(int32_t anzahl);

    // Sends a private message synchronously to every top-level window that already exists.
    static void SendeAnAlleForms(int msg, qintptr wp, qintptr lp, const QString& text);
};
