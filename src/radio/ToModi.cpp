/*
 * Turns mode text into a one-character code and derives position, group, display text, Cabrillo
 * mode and award class from that code. Text enters through GetModeCode; the Cabrillo and award
 * answers then go by the group that GetModeGruppe finds in the object's copy of the static mode
 * table. Two tables do separate jobs: kModi defines the modes and their groups, while kTexte,
 * together with the object's own texts, decides which words lead to which code. After
 * construction, the list of collected single modes is the only state a method here changes.
 */
#include "radio/ToModi.h"

#include "base/GlobaleHelfer.h"
#include "radio/RadioText.h"

namespace {

struct ModeDaten
{
    char code;
    const char* name;
    enumModeGruppe gruppe;
    std::initializer_list<const char*> namen;
    uint8_t gruppeAlt;
};

// The row order is the mode's position: row 0 is position 1. A new row also needs the 13 raised in
// the loops, the index checks and the array type in the header. The extra names do not steer
// GetModeCode: "JT65" stands under 'e' here, yet kTexte maps it to 'l'.
const ModeDaten kModi[13] = {
    { 'a', "CW", eModeGruppeCW, { "A1A", "A1" }, 1 },
    { 'b', "SSB", eModeGruppePhone, { "USB", "J3E", "LSB" }, 2 },
    { 'c', "AM", eModeGruppePhone, { "A3E", "A3" }, 2 },
    { 'd', "FM", eModeGruppeFM, { "F3E", "F3" }, 3 },
    { 'e', "RTTY", eModeGruppeDigi, { "MFSK", "FSK", "WSJT", "FSK441", "MT63", "RY", "OLIVIA", "JT65" }, 4 },
    { 'f', "AMTOR", eModeGruppeDigi, {}, 4 },
    { 'g', "PACTOR", eModeGruppeDigi, { "TOR" }, 0 },
    { 'h', "FAX", eModeGruppeDigi, { "HELL" }, 0 },
    { 'i', "ATV", eModeGruppeDigi, {}, 0 },
    { 'j', "SSTV", eModeGruppePhone, {}, 0 },
    { 'k', "sonstige", eModeGruppeSonst, {}, 5 },
    { 'l', "PSK", eModeGruppeDigi, { "PSK31", "PSK-31" }, 0 },
    { 'm', "PKT", eModeGruppeDigi, { "PACKET", "PR" }, 0 },
};

// The RTTY text as it stood in older settings: read as a whole it still means RTTY.
const char* const kModeRTTYStandard = "RTTY, HELL, MFSK, FSK, WSJT, FSK441, MT63, RY";

// Texts must be upper case, because GetModeCode compares them whole and exactly with input it has
// already upper-cased.
struct TextZuCode
{
    std::initializer_list<const char*> texte;
    char code;
};

// First matching row wins ("RY" and "WSPR" are RTTY-like, "AMTOR" lands in PSK here and is
// taken back by the object's AMTOR text afterwards).
const TextZuCode kTexte[] = {
    { { "CW", "A1A", "A1" }, 'a' },
    { { "SSB", "PHONE", "VOICE", "USB", "J3E", "LSB" }, 'b' },
    { { "AM", "A3E", "A3" }, 'c' },
    { { "FM", "F3E", "F3" }, 'd' },
    { { "RTTY", kModeRTTYStandard }, 'e' },
    { { "RY", "CLOVER", "G-TOR", "WINMOR", "ROS", "WSPR" }, 'e' },
    { { "TOR" }, 'g' },
    { { "SAT" }, 'k' },
    { { "PSK", "PSK31", "PSK-31", "PSK63", "PSK125", "BPSK31", "BPSK63", "BPSK125", "DSTAR", "DMR", "JT6M",
          "QPSK", "AGSM", "AMTOR", "APCO25", "C4FM", "DIGITALV", "DIGITALVOICE", "FREEDV", "D4C", "FSK31",
          "JT4", "JT65", "JT9", "MSK", "THROB" },
        'l' },
    { { "PACKET", "PKT", "PR" }, 'm' },
};

} // namespace

TToModi::TToModi()
    : sModeRTTY(QString::fromLatin1(kModeRTTYStandard))
    , sModeAMTOR(QStringLiteral("AMTOR"))
    , sModePactor(QStringLiteral("PACTOR"))
    , sModeSSTV(QStringLiteral("SSTV"))
    , sModeATV(QStringLiteral("ATV"))
    , sModeFAX(QStringLiteral("FAX"))
{
    // Each mode has 30 name slots and the copy does not check the bound; the longest row, RTTY,
    // fills 8. Slots beyond a row's names stay empty strings.
    for (int i = 0; i < 13; ++i) {
        const ModeDaten& d = kModi[i];
        DK3Mode& m = m_modi[i];
        m.code = QLatin1Char(d.code);
        m.Name = QString::fromLatin1(d.name);
        m.Gruppe = d.gruppe;
        int slot = 0;
        for (const char* n : d.namen)
            m.wNamen[slot++] = QString::fromLatin1(n);
        m.Gruppe_ = d.gruppeAlt;
    }
}

// Positions count from 1, so 3 reads row 2 and gives 'c'; 0 and 14 give KeinMode.
QChar TToModi::Index2ModeCode(int i) const
{
    if (i < 1 || i > 13)
        return KeinMode;
    return QLatin1Char(kModi[i - 1].code);
}

// The reverse of Index2ModeCode. An unlisted code gives 0, which Index2ModeCode in turn answers
// with KeinMode.
int TToModi::ModeCode2Index(QChar mc) const
{
    for (int i = 0; i < 13; ++i)
        if (QLatin1Char(kModi[i].code) == mc)
            return i + 1;
    return 0;
}

QString TToModi::alleModi() const
{
    QString s;
    for (const ModeDaten& d : kModi)
        s += QLatin1Char(d.code);
    return s;
}

// Goes by the group in the table, so the result is "efghilm": ATV counts as digital, SSTV as
// phone.
QString TToModi::alleModiDigital() const
{
    QString s;
    for (const DK3Mode& m : m_modi)
        if (GetModeGruppe(m.code) == eModeGruppeDigi)
            s += m.code;
    return s;
}

// Only blank input gives KeinMode. "2xssb" becomes "2XSSB", loses its "2X" and matches "SSB",
// giving 'b'.
QChar TToModi::GetModeCode(const QString& Mode) const
{
    QString t = RadioText::fastUpper(RadioText::trim(Mode));
    if (t.isEmpty())
        return KeinMode;
    if (t.startsWith(QLatin1String("2X")))
        t.remove(0, 2);

    QChar code = KeinMode;
    for (const TextZuCode& zeile : kTexte) {
        for (const char* text : zeile.texte) {
            if (t == QLatin1String(text)) {
                code = QLatin1Char(zeile.code);
                break;
            }
        }
        // The inner break leaves only the row's texts; this one ends the table walk so that a
        // later row cannot replace the first match.
        if (code != KeinMode)
            break;
    }

    // The object's own texts have the last word, each one overriding what came before.
    if (t == sModeAMTOR)
        code = QLatin1Char('f');
    if (t == sModePactor)
        code = QLatin1Char('g');
    if (t == sModeFAX)
        code = QLatin1Char('h');
    if (t == sModeATV)
        code = QLatin1Char('i');
    if (t == sModeSSTV)
        code = QLatin1Char('j');

    // Anything else that names a mode (FT8, FT4, OLIVIA, ...) counts as digital.
    if (code == KeinMode)
        code = QLatin1Char('l');
    return code;
}

// Codes are compared case-sensitively, and KeinMode is in no row, so it gets eModeGruppeNotDef.
enumModeGruppe TToModi::GetModeGruppe(QChar c) const
{
    for (const DK3Mode& m : m_modi)
        if (m.code == c)
            return m.Gruppe;
    return eModeGruppeNotDef;
}

QString TToModi::GetModeCode2string(QChar mode, const QString& /*sfreq*/) const
{
    switch (mode.unicode()) {
    case 'a':
        return QStringLiteral("CW");
    case 'b':
        return QStringLiteral("SSB");
    case 'c':
        return QStringLiteral("AM");
    case 'd':
        return QStringLiteral("FM");
    case 'e':
        // The default text is a list; only a single name can stand for the mode.
        return sModeRTTY.contains(QLatin1Char(',')) ? QStringLiteral("RTTY") : sModeRTTY;
    case 'f':
        return sModeAMTOR;
    case 'g':
        return sModePactor;
    case 'h':
        return sModeFAX;
    case 'i':
        return sModeATV;
    case 'j':
        return sModeSSTV;
    case 'k':
        // Translated, so for display only: GetModeCode would read "sonstige" back as 'l', not 'k'.
        return Uebersetze(QStringLiteral("sonstige"));
    case 'l':
        return QStringLiteral("PSK");
    case 'm':
        return QStringLiteral("PKT");
    default:
        return QString();
    }
}

// Works by group, so SSTV gives "PH" and PSK gives "RY". Code 'k' and unlisted codes give an empty
// string.
QString TToModi::GetModeCode2Cab(QChar c) const
{
    switch (GetModeGruppe(c)) {
    case eModeGruppeCW:
        return QStringLiteral("CW");
    case eModeGruppeFM:
        return QStringLiteral("FM");
    case eModeGruppePhone:
        return QStringLiteral("PH");
    case eModeGruppeDigi:
        return QStringLiteral("RY");
    default:
        return QString();
    }
}

// DXCC_DLD makes FM count as phone instead of eDXAWModeAndere and turns on the spelling tests
// below. Empty text has no group and ends as eDXAWModeAndere.
enumDXAwMode TToModi::GetModeCodeAward(const QString& mode, bool DXCC_DLD) const
{
    enumDXAwMode klasse;
    switch (GetModeGruppe(GetModeCode(mode))) {
    case eModeGruppeCW:
        klasse = eDXAWModeCW;
        break;
    case eModeGruppePhone:
        klasse = eDXAWModePhone;
        break;
    case eModeGruppeFM:
        klasse = DXCC_DLD ? eDXAWModePhone : eDXAWModeAndere;
        break;
    case eModeGruppeDigi:
        klasse = eDXawModeDigital;
        break;
    default:
        klasse = eDXAWModeAndere;
        break;
    }

    if (DXCC_DLD) {
        // Case-sensitive on purpose: these are the spellings the award rules list.
        static const char* const gleich[] = { "HELL", "MFSK", "FSK", "WSJT", "FSK441", "MT63", "THROB",
            "RTTYM", "OLIVIA", "CONTESTIA", "ISCAT" };
        // Prefixes cover whole families, such as "PSK125" through "PSK". Both loops can only move
        // the class to digital; without a match the class from the group stands.
        static const char* const anfang[]
            = { "VARA", "FT4", "FT8", "PSK", "BPSK", "QPSK", "FSK", "MFSK", "JT" };
        const QString getrimmt = RadioText::trim(mode);
        for (const char* g : gleich)
            if (getrimmt == QLatin1String(g))
                klasse = eDXawModeDigital;
        for (const char* a : anfang)
            if (mode.startsWith(QLatin1String(a)))
                klasse = eDXawModeDigital;
    }
    return klasse;
}

// The digits do not follow the enum's order, so they cannot be computed from its value. Mixed and
// eDXAwModeKeiner share '0'.
QChar TToModi::DXAwMode2Char(enumDXAwMode e)
{
    switch (e) {
    case eDXAWModeCW:
        return QLatin1Char('2');
    case eDXAWModePhone:
        return QLatin1Char('1');
    case eDXAWModeAndere:
        return QLatin1Char('9');
    case eDXawModeDigital:
        return QLatin1Char('3');
    default:
        return QLatin1Char('0');
    }
}

// Keeps the order of first arrival; "FT8" and "ft8" are two entries.
void TToModi::AddEinzelModiAlt(const QString& s)
{
    if (!m_einzelModi.contains(s, Qt::CaseSensitive))
        m_einzelModi.append(s);
}

// Stands in the same file as kModi and below it, so the table is ready when the constructor copies
// it. Constructors of global objects in other files cannot rely on this object being built yet.
TToModi ToModi;
