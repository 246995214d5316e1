#include "db/TSetupMv.h"

namespace {
constexpr int CallSuffixeOffset = 723;
constexpr int PaletteGroesse = ToSetupKarten::PaletteGroesse;
} // namespace

TCallSuffix TSetupMv::CallSuffix(int i) const
{
    TCallSuffix c;
    if (i >= 0 && i < CallSuffixAnzahl)
        c.setBytes(blockAt(CallSuffixeOffset + i * int(sizeof(TCallSuffix)), int(sizeof(TCallSuffix))));
    return c;
}

void TSetupMv::setCallSuffix(int i, const TCallSuffix& c)
{
    if (i >= 0 && i < CallSuffixAnzahl)
        setBlockAt(CallSuffixeOffset + i * int(sizeof(TCallSuffix)), int(sizeof(TCallSuffix)), c.bytes());
}

int TSetupMv::PaletteOffset(enumKartenFarben art, int nr)
{
    // Each family keeps its first four palettes in one block and the rest in a later one.
    struct Bloecke
    {
        int erster, zweiter, anzahl;
    };
    Bloecke b {};
    switch (art) {
    case eKartenFarbenPol:
        b = { 791, 3564, ToSetupKarten::AnzahlPol };
        break;
    case eKartenFarbenPhys:
        b = { 1111, 2114, ToSetupKarten::AnzahlPhys };
        break;
    case eKartenFarbenDL:
        b = { 1443, 3724, ToSetupKarten::AnzahlDL };
        break;
    default:
        return -1;
    }
    if (nr < 1 || nr > b.anzahl)
        return -1;
    return nr <= 4 ? b.erster + (nr - 1) * PaletteGroesse : b.zweiter + (nr - 5) * PaletteGroesse;
}

QByteArray TSetupMv::PaletteBytes(enumKartenFarben art, int nr) const
{
    const int off = PaletteOffset(art, nr);
    return off < 0 ? QByteArray() : blockAt(off, PaletteGroesse);
}

void TSetupMv::setPaletteBytes(enumKartenFarben art, int nr, const QByteArray& bytes)
{
    const int off = PaletteOffset(art, nr);
    if (off >= 0)
        setBlockAt(off, PaletteGroesse, bytes);
}
