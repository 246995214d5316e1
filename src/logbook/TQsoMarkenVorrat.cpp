#include "logbook/TQsoMarkenVorrat.h"

namespace {

TQsoMarke selbst(TQsoMarke&& m)
{
    return std::move(m);
}

} // namespace

TQsoMarkenVorrat<TQsoMarke>& QsoMarkenVorrat()
{
    static TQsoMarkenVorrat<TQsoMarke> v(&selbst);
    return v;
}
