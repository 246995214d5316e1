#include "logbook/TLbFeldKette.h"

#include <cstring>

bool TLbFeldKette::finde(const TLogbuchQn& r, int code, int& pos)
{
    pos = 0;
    const int n = r.LBLaengeSicher();
    for (int p = 1; p <= n;) {
        const int L = r.lb(p);
        if (L == 0 || p + L - 1 > n)
            return true;
        // An item reaching the last position of the area marks a damaged chain.
        if (p + L > TLogbuchQn::MaxLB)
            return false;
        if (L >= 2 && r.lb(p + 1) == code) {
            pos = p;
            return true;
        }
        p += L;
    }
    return true;
}

bool TLbFeldKette::lese(const TLogbuchQn& r, int code, QByteArray& text)
{
    text.clear();
    int p = 0;
    if (!finde(r, code, p) || p == 0)
        return false;
    const int L = r.lb(p);
    text = QByteArray(reinterpret_cast<const char*>(r.lbDaten() + p + 1), L - 2);
    return true;
}

bool TLbFeldKette::sicht(const TLogbuchQn& r, int code, QByteArrayView& text)
{
    text = QByteArrayView();
    int p = 0;
    if (!finde(r, code, p) || p == 0)
        return false;
    text = QByteArrayView(reinterpret_cast<const char*>(r.lbDaten() + p + 1), r.lb(p) - 2);
    return true;
}

void TLbFeldKette::sichten(const TLogbuchQn& r, const int* codes, int anzahl, QByteArrayView* texte)
{
    // The walk of finde, once for all codes: the first item of a code counts, and items behind a
    // damaged one are not reached.
    uint32_t offen = anzahl >= 32 ? ~0u : (1u << anzahl) - 1;
    const int n = r.LBLaengeSicher();
    for (int p = 1; p <= n && offen;) {
        const int L = r.lb(p);
        if (L == 0 || p + L - 1 > n || p + L > TLogbuchQn::MaxLB)
            return;
        if (L >= 2) {
            const int code = r.lb(p + 1);
            for (int i = 0; i < anzahl && i < 32; ++i)
                if ((offen >> i & 1u) && codes[i] == code) {
                    texte[i] = QByteArrayView(reinterpret_cast<const char*>(r.lbDaten() + p + 1), L - 2);
                    offen &= ~(1u << i);
                }
        }
        p += L;
    }
}

bool TLbFeldKette::schreibe(TLogbuchQn& r, int code, QByteArray text)
{
    if (code < 1 || code > 255)
        return false;
    if (text.size() > MaxText)
        text.truncate(MaxText);
    int p = 0;
    if (!finde(r, code, p))
        return false;
    const int alt = r.LBLaengeSicher();
    const int altL = p > 0 ? r.lb(p) : 0;
    const int neuL = text.isEmpty() ? 0 : int(text.size()) + 2;
    if (p == 0 && neuL == 0)
        return true;
    const int neu = alt - altL + neuL;
    // The reader ends the chain at an item touching position 8000, so nothing may reach it.
    if (neu >= TLogbuchQn::MaxLB)
        return false;
    if (p == 0)
        p = alt + 1;
    // In place: the items behind move, the bytes the chain gave up become 0.
    uint8_t* lb = r.lbDaten();
    const int hinten = alt - (p - 1 + altL);
    if (hinten > 0 && neuL != altL)
        std::memmove(lb + p - 1 + neuL, lb + p - 1 + altL, size_t(hinten));
    if (neuL > 0) {
        lb[p - 1] = uint8_t(neuL);
        lb[p] = uint8_t(code);
        std::memcpy(lb + p + 1, text.constData(), size_t(text.size()));
    }
    if (neu < alt)
        std::memset(lb + neu, 0, size_t(alt - neu));
    r.setLBLaenge(int32_t(neu));
    return true;
}
