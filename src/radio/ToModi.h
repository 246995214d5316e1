// The mode table: the 13 modes QSOs are counted and filtered by, with the one-character mode code
// that keys, statistics, filters and imports store ("a" CW, "b" SSB, "d" FM, "e" RTTY, "l" PSK and
// every other digital mode ...), the mapping of any mode text to a code, and a code's group,
// display text, Cabrillo mode and award class.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <initializer_list>

enum enumModeGruppe : uint8_t {
    eModeGruppeCW,
    eModeGruppeFM,
    eModeGruppePhone,
    eModeGruppeDigi,
    eModeGruppeFT8FT4,
    eModeGruppeSonst,
    eModeGruppeNotDef, // the answer for an unlisted code
};

// A set of mode groups, for asking about several groups at once.
class enumsetModeGruppe
{
public:
    enumsetModeGruppe() = default;
    enumsetModeGruppe(std::initializer_list<enumModeGruppe> gruppen)
    {
        for (enumModeGruppe g : gruppen)
            insert(g);
    }
    void insert(enumModeGruppe g) { m_bits |= uint8_t(1u << g); }
    void remove(enumModeGruppe g) { m_bits &= uint8_t(~(1u << g)); }
    bool contains(enumModeGruppe g) const { return (m_bits >> g) & 1u; }
    bool isEmpty() const { return m_bits == 0; }
    bool operator==(const enumsetModeGruppe&) const = default;

private:
    uint8_t m_bits = 0;
};

// Award class of a mode; stored as one character (DXAwMode2Char).
enum enumDXAwMode : uint8_t {
    eDXAWModeCW,
    eDXAWModePhone,
    eDXAWModeMixed,
    eDXAWModeAndere,
    eDXAwModeKeiner,
    eDXawModeDigital,
};

// One mode of the table.
struct DK3Mode
{
    QChar code;
    QString Name;
    enumModeGruppe Gruppe = eModeGruppeNotDef;
    std::array<QString, 30> wNamen; // further names; informational, no lookup reads them
    uint8_t Gruppe_ = 0; // group number of an older numbering; informational
};

using TarrDK3Mode = std::array<DK3Mode, 13>;

class TToModi
{
public:
    TToModi();

    static constexpr QChar KeinMode { u' ' };

    // The object's texts for six mode groups; they keep their defaults for the whole run.
    QString sModeRTTY;
    QString sModeAMTOR;
    QString sModePactor;
    QString sModeSSTV;
    QString sModeATV;
    QString sModeFAX;

    int MinIndex() const { return 1; }
    int MaxIndex() const { return 13; }
    QChar Index2ModeCode(int i) const;
    int ModeCode2Index(QChar mc) const;
    QString alleModi() const;
    QString alleModiDigital() const;

    QChar GetModeCode(const QString& Mode) const;
    enumModeGruppe GetModeGruppe(QChar c) const;
    QString GetModeCode2string(QChar mode, const QString& sfreq = QString()) const;
    QString GetModeCode2Cab(QChar c) const;
    enumDXAwMode GetModeCodeAward(const QString& mode, bool DXCC_DLD) const;
    static QChar DXAwMode2Char(enumDXAwMode e);

    // Single mode names the statistics collect; exact duplicates are kept out.
    void AddEinzelModiAlt(const QString& s);
    const QStringList& tsEinzelModi() const { return m_einzelModi; }

    // Positions 1 to 13 live at index 0 to 12.
    const TarrDK3Mode& arrModi() const { return m_modi; }

private:
    QStringList m_einzelModi;
    TarrDK3Mode m_modi;
};

// The program's one mode table.
extern TToModi ToModi;
