#include "base/ToSetupKarten.h"

#include <QtEndian>

namespace {

// clang-format off
// Built-in palettes of the political map, one row of 20 colours per palette.
const std::array<TFarbPalette, 6> StandardPol = {{
    {{ // 1
        0x0299D8ED, 0x02A2D002, 0x0299ED99, 0x02B4B9FE, 0x02ECECEC,
        0x0299EDBD, 0x02C9ABBD, 0x0299EDEC, 0x02939393, 0x02E6CCB7,
        0x020146D3, 0x02494949, 0x025E9FE1, 0x02C080FF, 0x020000FF,
        0x02FF0000, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
    }},
    {{ // 2
        0x02A8E8FF, 0x02B0A1FF, 0x02FF9EB6, 0x02A8FFBD, 0x02CFFF88,
        0x02FFC68C, 0x02FF93DA, 0x0200FEE8, 0x02808080, 0x02EDE3B3,
        0x020146D3, 0x02494949, 0x025E9FE1, 0x02C080FF, 0x020000FF,
        0x02FF0000, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
    }},
    {{ // 3
        0x020199FE, 0x025ACB07, 0x02829503, 0x0239B9C4, 0x02AEAEFF,
        0x0202A27B, 0x02FC7CD8, 0x0200ECEC, 0x02000090, 0x02EDE3B3,
        0x020146D3, 0x02000000, 0x025E9FE1, 0x02C080FF, 0x020000FF,
        0x02FF0000, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
    }},
    {{ // 4
        0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
        0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
        0x020000FF, 0x02000000, 0x02808080, 0x02808080, 0x020000FF,
        0x02FF0000, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
    }},
    {{ // 5
        0x027A9B9C, 0x027A9B70, 0x0293D3FF, 0x02294FF5, 0x02DDD6CC,
        0x02656D4E, 0x02525940, 0x024F97FF, 0x02C0C0C0, 0x026D3E22,
        0x020146D3, 0x02FFFFFF, 0x02FFFFFF, 0x02FFFF80, 0x0200FFFF,
        0x0200FFFF, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
    }},
    {{ // 6
        0x027A9B9C, 0x027A9B70, 0x0293D3FF, 0x02294FF5, 0x02FFFFFF,
        0x02656D4E, 0x02525940, 0x024F97FF, 0x02C0C0C0, 0x02281C1C,
        0x020146D3, 0x02000000, 0x02FFFFFF, 0x0200FFFF, 0x02D7971B,
        0x02D7971B, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
    }},
}};

// Physical map.
const std::array<TFarbPalette, 10> StandardPhys = {{
    {{ // 1
        0x029C6B4A, 0x029C5A42, 0x02945239, 0x02844A31, 0x027B4229,
        0x026B3929, 0x02D0B790, 0x027A9C68, 0x0280A06F, 0x026FA080,
        0x027BA97C, 0x0290BCBF, 0x02A0D7D0, 0x02B0E7EF, 0x028FC7E0,
        0x0270B8D0, 0x0262AFCC, 0x02FFFFFF, 0x020000FF, 0x02000000,
    }},
    {{ // 2
        0x02E3D6C0, 0x02DEBF88, 0x02D9AE6B, 0x02DAAB55, 0x02D7A233,
        0x02D69D2A, 0x02D0B790, 0x02AEA051, 0x0296B9A1, 0x0289A294,
        0x0292AB9D, 0x029FB8AA, 0x02A9ACB1, 0x02A1B3BA, 0x02BEC5CE,
        0x029999A0, 0x0268727C, 0x02D3D3D3, 0x020000FF, 0x02000000,
    }},
    {{ // 3
        0x02820000, 0x02780000, 0x026E0000, 0x02640000, 0x025A0000,
        0x02500000, 0x024E0000, 0x02006400, 0x02346513, 0x02356C13,
        0x022F8810, 0x0231AE12, 0x0242BD2D, 0x0231C071, 0x02A3D7DC,
        0x02769FB6, 0x0249608D, 0x02E8ECCC, 0x020000FF, 0x02000000,
    }},
    {{ // 4
        0x02E3D6C0, 0x02D0BA95, 0x02C6AB7D, 0x02C0A370, 0x02B59155,
        0x02B18C4E, 0x02D0B790, 0x027A9C68, 0x0280A06F, 0x026FA080,
        0x027BA97C, 0x0290BCBF, 0x02A0D7D0, 0x02B0E7EF, 0x028FC7E0,
        0x0270B8D0, 0x0262AFCC, 0x02FFFFFF, 0x020000FF, 0x02000000,
    }},
    {{ // 5
        0x02D0D0C5, 0x02E6CA96, 0x02CFB27E, 0x02BDA069, 0x02B6A076,
        0x02846E40, 0x02FFE4A6, 0x02FFE4A6, 0x024B6F2F, 0x0244632A,
        0x025D8542, 0x028BAD93, 0x029FC8C4, 0x029FB3C4, 0x02A8B1B8,
        0x02CECEC5, 0x02B4B4A5, 0x02E3E3D5, 0x020000FF, 0x02000000,
    }},
    {{ // 6
        0x02CDC4B9, 0x02D8C6AA, 0x02CDB38B, 0x02D3A767, 0x02C68955,
        0x028F6D3A, 0x02FFE4A6, 0x02FFE4A6, 0x0243B0B2, 0x022EA192,
        0x0239AFA6, 0x0267C4D5, 0x02569DDA, 0x023B78D9, 0x022F68C4,
        0x021A396E, 0x02173261, 0x02D9D5B0, 0x020000FF, 0x02000000,
    }},
    {{ // 7
        0x02CFC6BA, 0x02C4BBB0, 0x02BBAA9A, 0x02AE9B86, 0x02A98A74,
        0x02947A66, 0x02FFE4A6, 0x02FFE4A6, 0x02638B6F, 0x02638B6F,
        0x026E9582, 0x0289B0B2, 0x0281A6A8, 0x0299C1C8, 0x0278AAC0,
        0x025B8AA2, 0x02496E81, 0x02AE9B86, 0x020000FF, 0x02000000,
    }},
    {{ // 8
        0x02C6A989, 0x02C59641, 0x02E15510, 0x02D4010D, 0x02A3010A,
        0x02910109, 0x02FFE4A6, 0x02FFE4A6, 0x0208BC30, 0x0208BC30,
        0x021AC98B, 0x0230D5CE, 0x02ACA2DA, 0x025FCFD5, 0x024658E0,
        0x02333EA4, 0x0227347B, 0x02FFFFFF, 0x020000FF, 0x02000000,
    }},
    {{ // 9
        0x02854B29, 0x027E4825, 0x02794526, 0x02754324, 0x026D3E22,
        0x02683C20, 0x008B5239, 0x00644E14, 0x004E561F, 0x00466633,
        0x004E7238, 0x006B889B, 0x007FA2B6, 0x00A4D4E6, 0x004D9FD3,
        0x003280C8, 0x0000194F, 0x02DDD6CC, 0x020000FF, 0x02FFFFFF,
    }},
    {{ // 10
        0x02F0E77F, 0x02FFB760, 0x02EFC86F, 0x02EFD78F, 0x02F0EFBF,
        0x02FFE7AF, 0x02FFC080, 0x02FFC080, 0x0270A770, 0x026F9F7F,
        0x027F9F6F, 0x028FB7BF, 0x029FD7CF, 0x02AFE7EF, 0x028FC7DF,
        0x026FB7CF, 0x025FA8C0, 0x02FFFFFF, 0x020000FF, 0x02000000,
    }},
}};

// Germany map.
const std::array<TFarbPalette, 6> StandardDL = {{
    {{ // 1
        0x0288A981, 0x026FA080, 0x0288A981, 0x0290B291, 0x029CB8B1,
        0x02A7D2CD, 0x02B0E7EF, 0x028FC7E0, 0x0270B8D0, 0x02529FBC,
        0x02A69559, 0x02D0B790, 0x026F83D9, 0x020000FF, 0x02393939,
        0x02000000, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
    }},
    {{ // 2
        0x025A8B5C, 0x023F6441, 0x0262A584, 0x0277BEA4, 0x0294C8B4,
        0x02A5DAD9, 0x0289BED6, 0x0262A9C8, 0x025571CE, 0x02525BC1,
        0x02956640, 0x02B6A57B, 0x025C60C6, 0x020000FF, 0x02191919,
        0x02000000, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
    }},
    {{ // 3
        0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
        0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
        0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
        0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
    }},
    {{ // 4
        0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
        0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
        0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
        0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
    }},
    {{ // 5
        0x02438046, 0x02275029, 0x02449D75, 0x0255B695, 0x027ABFA4,
        0x0288D0CE, 0x0268B1D3, 0x023D9CC2, 0x024867C9, 0x024B54C0,
        0x027F4A16, 0x02A7904F, 0x025257C0, 0x000000FF, 0x00191919,
        0x00000000, 0x026D3E22, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
    }},
    {{ // 6
        0x00008000, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
        0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
        0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
        0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0,
    }},
}};
// clang-format on

bool imBereich(int nr, int anzahl)
{
    return nr >= 1 && nr <= anzahl;
}

} // namespace

int ToSetupKarten::PaletteAnzahl(enumKartenFarben art)
{
    switch (art) {
    case eKartenFarbenPol:
        return AnzahlPol;
    case eKartenFarbenPhys:
        return AnzahlPhys;
    case eKartenFarbenDL:
        return AnzahlDL;
    }
    return 0;
}

const TFarbPalette* ToSetupKarten::StandardPalette(enumKartenFarben art, int nr)
{
    if (!imBereich(nr, PaletteAnzahl(art)))
        return nullptr;
    const auto i = size_t(nr - 1);
    switch (art) {
    case eKartenFarbenPol:
        return &StandardPol[i];
    case eKartenFarbenPhys:
        return &StandardPhys[i];
    case eKartenFarbenDL:
        return &StandardDL[i];
    }
    return nullptr;
}

TFarbPalette* ToSetupKarten::paletteRef(enumKartenFarben art, int nr)
{
    if (!imBereich(nr, PaletteAnzahl(art)))
        return nullptr;
    const auto i = size_t(nr - 1);
    switch (art) {
    case eKartenFarbenPol:
        return &m_FarbenPol_tca[i];
    case eKartenFarbenPhys:
        return &m_FarbenPhys_tca[i];
    case eKartenFarbenDL:
        return &m_FarbenDL_tca[i];
    }
    return nullptr;
}

const TFarbPalette* ToSetupKarten::Palette(enumKartenFarben art, int nr) const
{
    return const_cast<ToSetupKarten*>(this)->paletteRef(art, nr);
}

bool ToSetupKarten::setPalette(enumKartenFarben art, int nr, const TFarbPalette& p)
{
    TFarbPalette* ziel = paletteRef(art, nr);
    if (!ziel)
        return false;
    *ziel = p;
    return true;
}

TColor ToSetupKarten::Farbe(enumKartenFarben art, int nr, int index) const
{
    const TFarbPalette* p = Palette(art, nr);
    if (!p || index < 0 || index >= int(p->size()))
        return 0;
    return (*p)[size_t(index)];
}

bool ToSetupKarten::setFarbe(enumKartenFarben art, int nr, int index, TColor c)
{
    TFarbPalette* p = paletteRef(art, nr);
    if (!p || index < 0 || index >= int(p->size()))
        return false;
    (*p)[size_t(index)] = c;
    return true;
}

QByteArray ToSetupKarten::PaletteBytes(enumKartenFarben art, int nr) const
{
    const TFarbPalette* p = Palette(art, nr);
    if (!p)
        return {};
    QByteArray out(PaletteGroesse, '\0');
    for (size_t i = 0; i < p->size(); ++i)
        qToLittleEndian<int32_t>((*p)[i], out.data() + 4 * i);
    return out;
}

bool ToSetupKarten::setPaletteBytes(enumKartenFarben art, int nr, const QByteArray& bytes)
{
    TFarbPalette* p = paletteRef(art, nr);
    if (!p || bytes.size() < PaletteGroesse)
        return false;
    for (size_t i = 0; i < p->size(); ++i)
        (*p)[i] = qFromLittleEndian<int32_t>(bytes.constData() + 4 * i);
    return true;
}

bool ToSetupKarten::ResetPalette(enumKartenFarben art, int nr)
{
    const TFarbPalette* quelle = StandardPalette(art, nr);
    return quelle && setPalette(art, nr, *quelle);
}

void ToSetupKarten::ResetPaletten()
{
    m_FarbenPhys_tca = StandardPhys;
    m_FarbenPol_tca = StandardPol;
    m_FarbenDL_tca = StandardDL;
}

TColor ToSetupKarten::neutralPol(int index) const
{
    const int nr = imBereich(m_FarbenIndexPolBunt, AnzahlPol) ? m_FarbenIndexPolBunt : StandardIndexPolBunt;
    return FarbenPol_tca(nr, index);
}

TColor ToSetupKarten::KarteFarbeNeutral_Festland() const
{
    const int nr
        = imBereich(m_FarbenIndexPhysBunt, AnzahlPhys) ? m_FarbenIndexPhysBunt : StandardIndexPhysBunt;
    return FarbenPhys_tca(nr, 10);
}

TColor ToSetupKarten::KarteFarbeNeutral_Wasser() const
{
    return neutralPol(9);
}
TColor ToSetupKarten::KarteFarbeNeutral_Stadt() const
{
    return neutralPol(10);
}
TColor ToSetupKarten::KarteFarbeNeutral_Ortsnamen() const
{
    return neutralPol(11);
}
TColor ToSetupKarten::KarteFarbeNeutral_Loc() const
{
    return neutralPol(13);
}
