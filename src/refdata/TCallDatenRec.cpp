#include "refdata/TCallDatenRec.h"

#include "base/ToStrings.h"

namespace {

constexpr int Max = TCallDatenRec::BereichGroesse;

// Position (1-based) of the first entry with the tag, 0 when there is none. The walk stops at a
// zero length byte and at the first entry that does not lie wholly inside the used length and
// the area. An entry shorter than two bytes has no tag of its own and is stepped over.
int findeEintrag(const uint8_t* a, int used, uint8_t tag)
{
    int p = 1;
    while (p <= Max) {
        const int L = a[p - 1];
        if (L == 0 || p + L - 1 > used || p + L - 1 > Max)
            break;
        if (L >= 2 && a[p] == tag)
            return p;
        p += L;
    }
    return 0;
}

} // namespace

QString LeseCallFeld(uint8_t tag, const TCallDatenRec& rec)
{
    const int used = rec.Laenge();
    if (used <= 0)
        return QString();
    const uint8_t* a = rec.Bereich();
    const int p = findeEintrag(a, used, tag);
    if (p == 0)
        return QString();
    const int L = a[p - 1];
    return ToStrings.trim(Cp1252::toUnicode(reinterpret_cast<const char*>(a + p + 1), L - 2));
}

void SchreibeCallFeld(uint8_t tag, const QString& text, TCallDatenRec& rec)
{
    QString v = ToStrings.trim(text);
    v.replace(u';', u',');
    const QByteArray wert = Cp1252::fromUnicode(v.left(TCallDatenRec::MaxText));
    const int n = int(wert.size());
    // A damaged length is bounded first, both ways: a negative one would put the new entry in
    // front of the area.
    const int used = std::clamp<int32_t>(rec.Laenge(), 0, Max);
    rec.setLaenge(used);
    uint8_t* a = rec.Bereich();
    const int alt = findeEintrag(a, used, tag);
    const int altL = alt > 0 ? a[alt - 1] : 0;
    int p = alt;
    if (alt == 0) {
        if (n == 0 || n + used + 2 > Max)
            return;
        p = used + 1;
    }
    const int neu = alt == 0 ? used + n + 2 : used - altL + (n > 0 ? n + 2 : 0);
    if (neu > Max)
        return;
    std::array<uint8_t, Max> neuBereich {};
    std::memcpy(neuBereich.data(), a, size_t(p - 1));
    int q = p;
    if (n > 0) {
        neuBereich[size_t(q - 1)] = uint8_t(n + 2);
        neuBereich[size_t(q)] = tag;
        std::memcpy(neuBereich.data() + q + 1, wert.constData(), size_t(n));
        q += n + 2;
    }
    if (alt > 0) {
        const int rest = used - (alt + altL - 1);
        std::memcpy(neuBereich.data() + q - 1, a + alt + altL - 1, size_t(rest));
    }
    std::memset(a, 0, Max);
    std::memcpy(a, neuBereich.data(), size_t(neu));
    rec.setLaenge(neu);
}
