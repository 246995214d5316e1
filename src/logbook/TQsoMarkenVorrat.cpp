#include "logbook/TQsoMarkenVorrat.h"

TQsoMarkenVorrat& QsoMarkenVorrat()
{
    static TQsoMarkenVorrat v;
    return v;
}
