#include "import/TImporteinstellung.h"

namespace {

const RecFeld* spalte(std::string_view feld)
{
    const RecFeld* f = RecLayout::finde(TImporteinstellung::Layout, feld);
    return f && f->typ == eRfUInt8 && f->name.starts_with("assi") && f->name.ends_with("Nr") ? f : nullptr;
}

} // namespace

uint8_t TImporteinstellung::spaltenNr(std::string_view feld) const
{
    const RecFeld* f = spalte(feld);
    return f ? uint8_t(zahl(*f)) : 0;
}

void TImporteinstellung::setSpaltenNr(std::string_view feld, uint8_t nr)
{
    if (const RecFeld* f = spalte(feld))
        setZahl(*f, nr);
}
