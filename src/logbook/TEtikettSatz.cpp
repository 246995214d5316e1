#include "logbook/TEtikettSatz.h"

#include <QLatin1StringView>

namespace {

struct Satz
{
    const char* name;
    int texte;
};

// Three sets of nine texts, five of six, three of two.
constexpr Satz kSaetze[] = {
    { "QSL-Etikett 3x7", 9 },
    { "QSL-Etikett 3x8", 9 },
    { "QSL-Etikett 2x7", 9 },
    { "QSL-Etikett 2x4", 6 },
    { "QSL-Etikett 2x5", 6 },
    { "QSL-Etikett 2x6", 6 },
    { "QSL-Etikett 3x4", 6 },
    { "QSL-Etikett 3x5", 6 },
    { "QSL-Etikett 1x1", 2 },
    { "QSL-Etikett 1x2", 2 },
    { "QSL-Etikett 2x1", 2 },
};

} // namespace

int TEtikettSatz::Textanzahl(const QString& ProjektName)
{
    const QString n = ProjektName.trimmed();
    for (const Satz& s : kSaetze)
        if (n == QLatin1StringView(s.name))
            return s.texte;
    return AlleTexte;
}
