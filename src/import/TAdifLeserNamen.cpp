// The ADIF reader's name table: the names of a tag text (whole, normalised, cut to 11) worked out
// once per reader and kept in lines of 64 bytes, with a seed per reader so that no file can make
// a look-up dear.
#include "import/TAdifLeser.h"

#include "import/AdifBytes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

using namespace AdifBytes;

// A name of 1 to 11 characters, not "1", whose normalised forms need neither trimming nor a cut.
// 1: letters, digits and "_" without a small letter, so the name is all three of its forms; 2:
// the same with a small letter; 3: other ASCII characters too (a "-", "." or an inner blank),
// which normalising turns into "_" one by one; 0: none of these (a blank at either end, a control
// or a byte from 0x80 on).
int einfacherName(QByteArrayView n)
{
    if (n.isEmpty() || n.size() > 11 || (n.size() == 1 && n[0] == '1') || n.front() == ' ' || n.back() == ' ')
        return 0;
    unsigned arten = 0;
    for (const char c : n)
        arten |= kNamenszeichen.art[static_cast<unsigned char>(c)];
    return arten & 4 ? 0 : arten & 2 ? 3 : arten & 1 ? 2 : 1;
}

// The upper-case and (with norm) the normalised form of a name of kind 2 or 3 above into the
// buffers, one table look-up a byte.
void schreibeNamen(QByteArrayView roh, QByteArray& gross, QByteArray* norm)
{
    const qsizetype n = roh.size();
    if (gross.size() != n || !gross.isDetached())
        gross.resize(n);
    char* g = gross.data();
    if (!norm) {
        for (qsizetype i = 0; i < n; ++i)
            g[i] = kNamenszeichen.gross[static_cast<unsigned char>(roh[i])];
        return;
    }
    if (norm->size() != n || !norm->isDetached())
        norm->resize(n);
    char* m = norm->data();
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(roh[i]);
        g[i] = kNamenszeichen.gross[c];
        m[i] = kNamenszeichen.norm[c];
    }
}

} // namespace

TAdifLeser::NamenSicht TAdifLeser::namenVon(
    QByteArrayView tagText, QByteArrayView nameRoh, QByteArrayView nameT, uint32_t schluessel)
{
    constexpr size_t plaetze = 8192; // a power of two, twice the entries kept at most
    constexpr size_t maxNamen = plaetze / 2;
    constexpr qsizetype maxLaenge = 64; // longer tag texts are no real tags: not kept
    // A name is looked for on at most this many places from its home; one that finds none free
    // there is worked out anew each time. Names picked to share home places then cost what a
    // name never seen costs, not a walk over the table.
    constexpr size_t maxSuche = 16;
    static_assert(maxLaenge < 0x100, "lengths are kept in a byte");
    // Line numbers + 1 fit the 16 bits below the hash bits.
    static_assert(maxNamen * ((sizeof(NamenKopf) + 4 * maxLaenge) / sizeof(Zeile) + 1) < 0x10000);
    const auto sicht = [](const char* e) {
        NamenKopf k;
        std::memcpy(&k, e, sizeof k);
        const char* t = e + sizeof k + k.textLaenge;
        NamenSicht v;
        v.nameGanz = QByteArrayView(t, k.ganzLaenge);
        v.name = QByteArrayView(t + k.ganzLaenge, k.nameLaenge);
        v.nameVoll = QByteArrayView(t + k.ganzLaenge + k.nameLaenge, k.vollLaenge);
        v.nameSchluessel = k.nameSchluessel;
        v.ausgelassen = k.ausgelassen;
        return v;
    };
    // A name of letters, digits and "_" of at most 11 characters, upper-cased, is all three of
    // its names: working that out costs less than a look-up, and a flood of ever new such names
    // costs little more than names seen before. A short ASCII name with other characters ("APP-X")
    // differs from its normalised forms only character by character: it is worked out as well,
    // so rotating such names costs no look-up either. Other names (longer, with a blank at an
    // end, or with bytes beyond ASCII) are normalised through the table.
    if (const int art = einfacherName(nameRoh); art != 0) {
        QByteArrayView n = nameRoh;
        if (art >= 2) {
            schreibeNamen(nameRoh, einzelnGanz, art == 3 ? &einzelnName : nullptr);
            n = einzelnGanz;
        }
        NamenSicht v;
        v.nameGanz = n;
        v.name = art == 3 ? QByteArrayView(einzelnName) : n;
        v.nameVoll = v.name;
        v.nameSchluessel = schluessel != 0 ? schluessel : schluesselVon(nameRoh);
        v.ausgelassen = beginntGross(n, "ADIF_VERS") || beginntGross(n, "PROGRAMID");
        return v;
    }
    size_t platz = 0;
    bool frei = false;
    uint32_t hashBits = 0;
    const bool behalten = tagText.size() <= maxLaenge;
    if (behalten) {
        // From the reader's own seed: where a name lands cannot be chosen in the file.
        const uint64_t h = streuwert(tagText, hashSaat);
        hashBits = uint32_t(h >> 32) & 0xFFFF0000U;
        if (namenPlatz.empty())
            namenPlatz.assign(plaetze, 0);
        platz = size_t(h) & (plaetze - 1);
        for (size_t schritt = 0; schritt < maxSuche; ++schritt, platz = (platz + 1) & (plaetze - 1)) {
            const uint32_t p = namenPlatz[platz];
            if (p == 0) {
                frei = true;
                break;
            }
            if ((p & 0xFFFF0000U) != hashBits)
                continue;
            const char* e = zeilen[size_t(p & 0xFFFFU) - 1].b;
            NamenKopf k;
            std::memcpy(&k, e, sizeof k);
            if (k.textLaenge == size_t(tagText.size())
                && gleicheBytes(e + sizeof k, tagText.data(), tagText.size()))
                return sicht(e);
        }
    }
    NamenSicht v;
    v.ausgelassen = beginntGross(nameT, "ADIF_VERS") || beginntGross(nameT, "PROGRAMID")
        || beginntGross(nameT, "PROGRAMVERSION");
    // Into the reader's own buffers: a name the table does not keep costs no allocation.
    kopiereInPlatz(einzelnGanz, nameT);
    for (char& c : einzelnGanz)
        c = gross(c);
    normalisiereInPlatz(einzelnName, nameRoh, 11);
    if (nameRoh.trimmed().size() <= 11)
        kopiereInPlatz(einzelnVoll, einzelnName);
    else
        normalisiereInPlatz(einzelnVoll, nameRoh, nameRoh.size());
    v.nameSchluessel = schluessel != 0 ? schluessel : schluesselVon(nameRoh);
    v.nameGanz = einzelnGanz;
    v.name = einzelnName;
    v.nameVoll = einzelnVoll;
    if (!behalten || !frei || namenAnzahl >= maxNamen)
        return v;
    // Every name is cut from the tag text: none is longer than maxLaenge.
    NamenKopf k;
    k.nameSchluessel = v.nameSchluessel;
    k.textLaenge = uint8_t(tagText.size());
    k.ganzLaenge = uint8_t(v.nameGanz.size());
    k.nameLaenge = uint8_t(v.name.size());
    k.vollLaenge = uint8_t(v.nameVoll.size());
    k.ausgelassen = v.ausgelassen;
    const size_t bytes
        = sizeof k + size_t(tagText.size() + v.nameGanz.size() + v.name.size() + v.nameVoll.size());
    const size_t erste = zeilen.size();
    zeilen.resize(erste + (bytes + sizeof(Zeile) - 1) / sizeof(Zeile));
    char* e = zeilen[erste].b;
    std::memcpy(e, &k, sizeof k);
    char* z = e + sizeof k;
    for (const QByteArrayView t : { tagText, v.nameGanz, v.name, v.nameVoll }) {
        if (!t.isEmpty())
            std::memcpy(z, t.data(), size_t(t.size()));
        z += t.size();
    }
    ++namenAnzahl;
    namenPlatz[platz] = hashBits | uint32_t(erste + 1);
    return sicht(e);
}

QByteArray TAdifLeser::normalisiereName(QByteArrayView roh, qsizetype laenge)
{
    QByteArray n;
    normalisiereInPlatz(n, roh, laenge);
    return n;
}

void TAdifLeser::normalisiereInPlatz(QByteArray& n, QByteArrayView roh, qsizetype laenge)
{
    const QByteArrayView t = roh.trimmed();
    kopiereInPlatz(n, t.first(std::min<qsizetype>(t.size(), laenge)).trimmed());
    // ";" becomes "," and then "_" as every other character outside A-Z, 0-9, "_" and blank.
    for (char& c : n) {
        c = gross(c);
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ' '))
            c = '_';
    }
    if (n.size() == 1 && n[0] == '1')
        n.append('_');
}
