// The callbook CD lookup: an outside reader program reads the CD's data and writes its answer as
// the text file "cb.txt" in the temporary folder; this service starts the reader (no shell), waits
// for it with the user interface alive and turns the answer into a lookup result.
#pragma once

#include "base/Tssobject.h"
#include "web/WebTypen.h"

#include <QString>

class Tcallbookss : public Tssobject
{
public:
    // Results of GetCallbookPrim besides the reader's own error numbers.
    static constexpr int kGefunden = 0;
    static constexpr int kKeinCD = 1;
    // No answer, an empty answer, or an error line without a number: nothing was found.
    static constexpr int kKeineAntwort = -1;
    // A lookup is waiting already; a second one is refused.
    static constexpr int kBeschaeftigt = -2;
    // How long the reader may take.
    static constexpr int kWarteMs = 10000;

    static QString AntwortDateiName() { return QStringLiteral("cb.txt"); }

    // Looks Call up (its first 10 characters) on the CD of the first callbook entry's folder and
    // fills CallDataArr with lines 0 to 25 of a hit (fields 15 and 17 empty). kGefunden only for
    // a hit; kKeinCD when no folder or no reader program is set; the reader's error number after
    // "--NOK--"; else kKeineAntwort or kBeschaeftigt. MitMeld and pfad are not used.
    int GetCallbookPrim(const QString& Call, TCallDataArr& CallDataArr, bool MitMeld, const QByteArray& pfad);

    // The reader program: a setting kept per user in the registry store. A name without a folder
    // is looked for in the data folder.
    static QString LeserSchluessel();
    static QString LeserProgramm();
    static bool setLeserProgramm(const QString& programm);

    // The wait limit; tests shorten it.
    int warteMs() const { return m_warteMs; }
    void setWarteMs(int ms) { m_warteMs = ms; }
    bool wartet() const { return m_wartet; }

    // The answer file's text as lines (UTF-8 when valid, else Windows-1252).
    static QStringList AntwortZeilen(const QByteArray& inhalt);

private:
    // The full path of the reader program; empty when none is set or it is not an executable file.
    static QString leserPfad();

    int m_warteMs = kWarteMs;
    bool m_wartet = false;
};

extern Tcallbookss CallbookSS;
