#include "radio/TPrefixIndex.h"

#include "db/TSqlConnection.h"
#include "platform/Cp1252.h"

#include <QElapsedTimer>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>
#include <type_traits>

namespace {

// The columns compare under NOCASE: only ASCII letters fold, to lower case, so "_" sorts after
// letters as it does in SQL.
inline char16_t falte(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// Two stored (folded) keys; code-unit order is SQLite's byte order for texts without surrogates.
int vergleicheGespeichert(const char16_t* a, qsizetype an, const char16_t* b, qsizetype bn)
{
    const qsizetype n = std::min(an, bn);
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return an < bn ? -1 : an > bn ? 1 : 0;
}

// A stored key against a search text as typed.
int vergleicheText(const char16_t* a, qsizetype an, QStringView text)
{
    const char16_t* b = text.utf16();
    const qsizetype bn = text.size();
    const qsizetype n = std::min(an, bn);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i], y = falte(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return an < bn ? -1 : an > bn ? 1 : 0;
}

// A text column folded into t. The stored UTF-8 is taken as it is where it is ASCII (nearly
// always); anything else goes through SQLite's own UTF-16 conversion, as the SQL search sees it.
// False for a text with surrogates, which the code-unit order would misplace.
bool leseSpalte(sqlite3_stmt* st, int c, QVarLengthArray<char16_t, 16>& t)
{
    const auto* p = sqlite3_column_text(st, c);
    const int n = sqlite3_column_bytes(st, c);
    t.clear();
    if (!p)
        return true;
    if (std::all_of(p, p + n, [](unsigned char b) { return b < 0x80; })) {
        t.resize(n);
        for (int i = 0; i < n; ++i)
            t[i] = falte(char16_t(p[i]));
        return true;
    }
    const auto* w = static_cast<const char16_t*>(sqlite3_column_text16(st, c));
    const int wn = w ? sqlite3_column_bytes16(st, c) / 2 : 0;
    t.resize(wn);
    for (int i = 0; i < wn; ++i) {
        if (w[i] >= 0xD800 && w[i] <= 0xDFFF)
            return false;
        t[i] = falte(w[i]);
    }
    return true;
}

uint64_t streue(const TPrefix& k)
{
    // Word by word with a multiply-rotate mix: the bodies of one entity differ in a few bytes.
    const uint8_t* p = k.data();
    uint64_t h = 0x9E3779B97F4A7C15ULL;
    int i = 0;
    for (; i + 8 <= TPrefix::Groesse; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDULL;
        h ^= h >> 29;
    }
    for (; i < TPrefix::Groesse; ++i)
        h = (h ^ p[i]) * 0xC4CEB9FE1A85EC53ULL;
    return h ^ (h >> 32);
}

} // namespace

TPrefixIndex& TPrefixIndex::Global()
{
    static TPrefixIndex index;
    return index;
}

void TPrefixIndex::Verwerfen()
{
    Global().gueltig = false;
    Global().verbindungNr = -1;
}

void TPrefixIndex::Freigeben()
{
    Global() = TPrefixIndex();
}

bool TPrefixIndex::Bereit(TSqlConnection& verbindung)
{
    if (verbindungNr == verbindung.nummer() && verbindungNr >= 0)
        return gueltig;
    verbindungNr = verbindung.nummer();
    gueltig = baue(verbindung);
    return gueltig;
}

TPrefixIndex::Ansicht TPrefixIndex::menueVon(const Stelle& s) const
{
    const char16_t* p = schluesselTexte.data() + s.schluessel;
    return { p + 1, qsizetype(p[0]) };
}

TPrefixIndex::Ansicht TPrefixIndex::dxccVon(const Stelle& s) const
{
    const char16_t* p = schluesselTexte.data() + s.schluessel;
    p += 1 + p[0];
    return { p + 1, qsizetype(p[0]) };
}

TPrefixIndex::Ansicht TPrefixIndex::prefixVon(const Stelle& s) const
{
    if (s.n != 255)
        return { s.z, qsizetype(s.n) };
    const char16_t* p = schluesselTexte.data() + s.schluessel;
    p += 1 + p[0];
    p += 1 + p[0];
    // A long prefix's length takes two units.
    return { p + 2, qsizetype(uint32_t(p[0]) | uint32_t(p[1]) << 16) };
}

bool TPrefixIndex::baue(TSqlConnection& verbindung)
{
    QElapsedTimer uhr;
    uhr.start();
    // The places are reserved at the row count, so a build moves none of them and touches no
    // pages beyond those it fills. A build for a table of about the same size reuses the last
    // one's memory (its pages are in); a much smaller one gives it back (assigning {} would keep
    // the capacity).
    QString fehler;
    size_t anzahl = 0;
    if (sqlite3_stmt* z = verbindung.prepare(QStringLiteral("SELECT count(*) FROM WJPREFIX;"), &fehler)) {
        if (sqlite3_step(z) == SQLITE_ROW)
            anzahl = size_t(std::max<sqlite3_int64>(sqlite3_column_int64(z, 0), 0));
        sqlite3_reset(z);
    }
    auto leere = [](auto& v, size_t n) {
        if (v.capacity() > 2 * n + 64)
            std::decay_t<decltype(v)>().swap(v);
        else
            v.clear();
    };
    // Keys of about four characters and two lengths a row.
    const size_t schluesselSchaetzung = anzahl * 8;
    leere(stellen, anzahl);
    leere(koerperListe, anzahl);
    leere(schluesselTexte, schluesselSchaetzung);
    leere(nachPrefixMenue, anzahl);
    leere(nachDXCCPrefix, anzahl);
    stelleEins.clear();
    stelleZwei.clear();
    stellen.reserve(anzahl);
    schluesselTexte.reserve(schluesselSchaetzung);
    sqlite3_stmt* st = verbindung.prepare(
        QStringLiteral("SELECT rowid, Prefix, Menue, DXCC, Rec FROM WJPREFIX ORDER BY rowid;"), &fehler);
    if (!st)
        return false;
    // The distinct bodies by their hash: open addressing, the body's number plus one in a slot.
    std::vector<uint32_t> tafel(1024, 0);
    std::vector<uint32_t> koerperHash;
    auto findeKoerper = [&](const TPrefix& k) -> uint32_t {
        const uint64_t h = streue(k);
        const size_t maske = tafel.size() - 1;
        for (size_t i = size_t(h) & maske;; i = (i + 1) & maske) {
            const uint32_t e = tafel[i];
            if (e == 0) {
                koerperListe.push_back(k);
                koerperHash.push_back(uint32_t(h));
                tafel[i] = uint32_t(koerperListe.size());
                break;
            }
            if (koerperHash[e - 1] == uint32_t(h) && koerperListe[e - 1] == k)
                return e - 1;
        }
        const auto neu = uint32_t(koerperListe.size() - 1);
        if (2 * koerperListe.size() > tafel.size()) {
            tafel.assign(2 * tafel.size(), 0);
            const size_t m = tafel.size() - 1;
            for (uint32_t b = 0; b < koerperListe.size(); ++b) {
                size_t i = koerperHash[b] & m;
                while (tafel[i] != 0)
                    i = (i + 1) & m;
                tafel[i] = b + 1;
            }
        }
        return neu;
    };
    auto haenge = [&](const QVarLengthArray<char16_t, 16>& t) {
        schluesselTexte.push_back(char16_t(t.size()));
        schluesselTexte.insert(schluesselTexte.end(), t.begin(), t.end());
    };
    QVarLengthArray<char16_t, 16> prefix, menue, dxcc;
    int rc = SQLITE_ROW;
    bool brauchbar = true;
    int64_t letzteZeile = INT64_MIN;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        Stelle s {};
        const sqlite3_int64 rowid = sqlite3_column_int64(st, 0);
        // Equal prefixes keep row order by the row number as int32; a table beyond that range
        // is left to SQL.
        if (rowid <= letzteZeile || rowid < INT32_MIN || rowid > INT32_MAX) {
            brauchbar = false;
            break;
        }
        letzteZeile = rowid;
        s.zeile = int32_t(rowid);
        if (!leseSpalte(st, 1, prefix) || !leseSpalte(st, 2, menue) || !leseSpalte(st, 3, dxcc)
            || menue.size() > 0xFFFF || dxcc.size() > 0xFFFF || prefix.size() > INT32_MAX) {
            brauchbar = false;
            break;
        }
        // The accessor's buffer: the BLOB's bytes, zero behind a short one, the row as autore.
        TPrefix k;
        k.clear();
        const void* roh = sqlite3_column_blob(st, 4);
        const int n = std::min(sqlite3_column_bytes(st, 4), int(TPrefix::Groesse));
        if (n > 0)
            std::memcpy(k.data(), roh, size_t(n));
        std::memcpy(s.prefixRoh, k.data() + 4, sizeof s.prefixRoh);
        std::memset(k.data() + 4, 0, sizeof s.prefixRoh);
        k.setAutore(0);
        s.koerper = findeKoerper(k);
        s.schluessel = uint32_t(schluesselTexte.size());
        haenge(menue);
        haenge(dxcc);
        if (prefix.size() <= qsizetype(std::size(s.z))) {
            s.n = uint8_t(prefix.size());
            std::copy(prefix.begin(), prefix.end(), s.z);
        } else {
            s.n = 255;
            schluesselTexte.push_back(char16_t(uint32_t(prefix.size()) & 0xFFFF));
            schluesselTexte.push_back(char16_t(uint32_t(prefix.size()) >> 16));
            schluesselTexte.insert(schluesselTexte.end(), prefix.begin(), prefix.end());
        }
        if (schluesselTexte.size() > UINT32_MAX) {
            brauchbar = false;
            break;
        }
        stellen.push_back(s);
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE || !brauchbar) {
        stellen.clear();
        koerperListe.clear();
        schluesselTexte.clear();
        return false;
    }
    // The rows in prefix order, equal prefixes in row order as the table's index has them: the
    // resolution's search ends on the place it may take, and the keys it compares lie in one
    // small array.
    std::sort(stellen.begin(), stellen.end(), [&](const Stelle& a, const Stelle& b) {
        int c;
        if (a.n != 255 && b.n != 255) {
            c = vergleicheGespeichert(a.z, a.n, b.z, b.n);
        } else {
            const Ansicht x = prefixVon(a), y = prefixVon(b);
            c = vergleicheGespeichert(x.z, x.n, y.z, y.n);
        }
        return c != 0 ? c < 0 : a.zeile < b.zeile;
    });
    stelleEins.assign(size_t(ZeichenAnzahl), 0);
    stelleZwei.assign(size_t(ZeichenAnzahl * ZeichenAnzahl), 0);
    for (int a = 0; a < ZeichenAnzahl; ++a) {
        const char16_t eins[] = { char16_t(ZeichenVon + a) };
        stelleEins[size_t(a)] = uint32_t(abPrefixStelle(eins, 1, 0, stellen.size()));
        for (int b = 0; b < ZeichenAnzahl; ++b) {
            const char16_t zwei[] = { char16_t(ZeichenVon + a), char16_t(ZeichenVon + b) };
            stelleZwei[size_t(a * ZeichenAnzahl + b)] = uint32_t(abPrefixStelle(zwei, 2, 0, stellen.size()));
        }
    }
    geordnet = false;
    bauMs = double(uhr.nsecsElapsed()) / 1e6;
    return true;
}

void TPrefixIndex::ordne() const
{
    if (geordnet)
        return;
    geordnet = true;
    const size_t n = stellen.size();
    // The other two orders from the prefix order, where equal prefixes stand in row order: by
    // prefix and menu, the runs of one prefix sorted by their menu; by entity and prefix, sorted
    // by entity alone. Equal keys stay in place order, hence in row order, either way.
    nachPrefixMenue.resize(n);
    nachDXCCPrefix.resize(n);
    for (size_t i = 0; i < n; ++i)
        nachPrefixMenue[i] = nachDXCCPrefix[i] = int32_t(i);
    auto gleichePrefixe = [&](const Stelle& a, const Stelle& b) {
        const Ansicht x = prefixVon(a), y = prefixVon(b);
        return vergleicheGespeichert(x.z, x.n, y.z, y.n) == 0;
    };
    for (size_t von = 0; von < n;) {
        size_t bis = von + 1;
        while (bis < n && gleichePrefixe(stellen[bis], stellen[von]))
            ++bis;
        if (bis - von > 1)
            std::sort(nachPrefixMenue.begin() + qsizetype(von), nachPrefixMenue.begin() + qsizetype(bis),
                [&](int32_t a, int32_t b) {
                    const Ansicht x = menueVon(stellen[size_t(a)]), y = menueVon(stellen[size_t(b)]);
                    const int c = vergleicheGespeichert(x.z, x.n, y.z, y.n);
                    return c != 0 ? c < 0 : a < b;
                });
        von = bis;
    }
    // Entity keys compared by their first four characters as one number (zero behind a shorter
    // key, which then sorts first as it should), the rest only where those are equal.
    std::vector<uint64_t> vorn(n);
    for (size_t i = 0; i < n; ++i) {
        const Ansicht d = dxccVon(stellen[i]);
        uint64_t k = 0;
        for (qsizetype j = 0; j < 4; ++j)
            k = k << 16 | (j < d.n ? d.z[j] : 0);
        vorn[i] = k;
    }
    std::sort(nachDXCCPrefix.begin(), nachDXCCPrefix.end(), [&](int32_t a, int32_t b) {
        if (vorn[size_t(a)] != vorn[size_t(b)])
            return vorn[size_t(a)] < vorn[size_t(b)];
        const Ansicht x = dxccVon(stellen[size_t(a)]), y = dxccVon(stellen[size_t(b)]);
        const int c = vergleicheGespeichert(x.z, x.n, y.z, y.n);
        return c != 0 ? c < 0 : a < b;
    });
}

bool TPrefixIndex::Tauglich(QStringView s)
{
    if (s.isEmpty() || (s.size() == 1 && s.front() == u'['))
        return false;
    for (const char16_t *z = s.utf16(), *ende = z + s.size(); z != ende; ++z) {
        const char16_t u = *z;
        if (u <= u' ' || u == u'%' || u == u'|' || (u >= 0xD800 && u <= 0xDFFF))
            return false;
    }
    return true;
}

bool TPrefixIndex::vorText(size_t stelle, const char16_t* t, qsizetype tn) const
{
    const Stelle& k = stellen[stelle];
    if (k.n == 255) {
        const Ansicht p = prefixVon(k);
        return vergleicheText(p.z, p.n, QStringView(t, tn)) < 0;
    }
    const qsizetype n = std::min<qsizetype>(k.n, tn);
    for (qsizetype j = 0; j < n; ++j) {
        const char16_t y = falte(t[j]);
        if (k.z[j] != y)
            return k.z[j] < y;
    }
    return k.n < tn;
}

size_t TPrefixIndex::abPrefixStelle(const char16_t* t, qsizetype tn, size_t lo, size_t hi) const
{
    size_t n = hi - lo;
    while (n > 0) {
        const size_t h = n / 2;
        if (vorText(lo + h, t, tn)) {
            lo += h + 1;
            n -= h + 1;
        } else {
            n = h;
        }
    }
    return lo;
}

bool TPrefixIndex::Lade(size_t stelle, TPrefix& ziel) const
{
    if (stelle >= stellen.size())
        return false;
    const Stelle& s = stellen[stelle];
    ziel = koerperListe[s.koerper];
    std::memcpy(ziel.data() + 4, s.prefixRoh, sizeof s.prefixRoh);
    ziel.setAutore(s.zeile);
    return true;
}

uint8_t TPrefixIndex::VonCharAn(size_t stelle) const
{
    return stelle < stellen.size() ? koerperListe[stellen[stelle].koerper].VonChar() : 0;
}

void TPrefixIndex::codeSeite(Text& t, const uint8_t* roh)
{
    for (int i = 0; i < t.n; ++i)
        t.z[i] = Cp1252::toUnicode(roh[1 + i]);
}

size_t TPrefixIndex::AbPrefixStelle(QStringView text, size_t grenze) const
{
    const char16_t* t = text.utf16();
    const qsizetype tn = text.size();
    size_t lo = 0, hi = stellen.size();
    auto druckbar = [](char16_t c) { return c >= ZeichenVon && c <= ZeichenBis; };
    if (!stelleEins.empty() && tn >= 1 && druckbar(falte(t[0]))) {
        const int a = falte(t[0]) - ZeichenVon;
        if (tn >= 2 && druckbar(falte(t[1]))) {
            // Every text beginning with these two characters lies between them and their successor.
            const int b = falte(t[1]) - ZeichenVon;
            lo = stelleZwei[size_t(a * ZeichenAnzahl + b)];
            hi = b + 1 < ZeichenAnzahl ? stelleZwei[size_t(a * ZeichenAnzahl + b + 1)]
                                       : (a + 1 < ZeichenAnzahl ? stelleEins[size_t(a + 1)] : hi);
        } else if (tn == 1) {
            lo = hi = stelleEins[size_t(a)];
        }
    }
    if (grenze >= hi || grenze < lo)
        return abPrefixStelle(t, tn, lo, hi);
    // The answer lies in [lo, grenze]: probe 1, 2, 4 … places below the bound until a key sorts
    // before the text, then halve the last step.
    size_t oben = grenze;
    for (size_t schritt = 1; oben > lo; schritt *= 2) {
        const size_t i = oben - std::min(schritt, oben - lo);
        if (vorText(i, t, tn))
            return abPrefixStelle(t, tn, i + 1, oben);
        oben = i;
    }
    return lo;
}

size_t TPrefixIndex::AbPrefixMenue(QStringView text) const
{
    ordne();
    const auto it = std::partition_point(nachPrefixMenue.begin(), nachPrefixMenue.end(), [&](int32_t i) {
        const Ansicht p = prefixVon(stellen[size_t(i)]);
        return vergleicheText(p.z, p.n, text) < 0;
    });
    return it == nachPrefixMenue.end() ? stellen.size() : size_t(*it);
}

size_t TPrefixIndex::PrefixMenue(QStringView prefix, QStringView menue) const
{
    ordne();
    const auto it = std::partition_point(nachPrefixMenue.begin(), nachPrefixMenue.end(), [&](int32_t i) {
        const Stelle& s = stellen[size_t(i)];
        const Ansicht p = prefixVon(s);
        const int c = vergleicheText(p.z, p.n, prefix);
        if (c != 0 || menue.isEmpty())
            return c < 0;
        const Ansicht m = menueVon(s);
        return vergleicheText(m.z, m.n, menue) < 0;
    });
    if (it == nachPrefixMenue.end())
        return stellen.size();
    const Stelle& s = stellen[size_t(*it)];
    const Ansicht p = prefixVon(s), m = menueVon(s);
    if (vergleicheText(p.z, p.n, prefix) != 0 || (!menue.isEmpty() && vergleicheText(m.z, m.n, menue) != 0))
        return stellen.size();
    return size_t(*it);
}

size_t TPrefixIndex::DXCCPrefix(QStringView dxcc, QStringView prefix) const
{
    ordne();
    const auto it = std::partition_point(nachDXCCPrefix.begin(), nachDXCCPrefix.end(), [&](int32_t i) {
        const Stelle& s = stellen[size_t(i)];
        const Ansicht d = dxccVon(s);
        const int c = vergleicheText(d.z, d.n, dxcc);
        if (c != 0)
            return c < 0;
        const Ansicht p = prefixVon(s);
        return vergleicheText(p.z, p.n, prefix) < 0;
    });
    if (it == nachDXCCPrefix.end())
        return stellen.size();
    const Stelle& s = stellen[size_t(*it)];
    const Ansicht d = dxccVon(s), p = prefixVon(s);
    if (vergleicheText(d.z, d.n, dxcc) != 0 || vergleicheText(p.z, p.n, prefix) != 0)
        return stellen.size();
    return size_t(*it);
}

size_t TPrefixIndex::AbDXCC(QStringView dxcc) const
{
    ordne();
    const auto it = std::partition_point(nachDXCCPrefix.begin(), nachDXCCPrefix.end(), [&](int32_t i) {
        const Ansicht d = dxccVon(stellen[size_t(i)]);
        return vergleicheText(d.z, d.n, dxcc) < 0;
    });
    return it == nachDXCCPrefix.end() ? stellen.size() : size_t(*it);
}

qint64 TPrefixIndex::Speicher() const
{
    return qint64(sizeof(*this)) + qint64(stellen.capacity() * sizeof(Stelle))
        + qint64(koerperListe.capacity() * sizeof(TPrefix))
        + qint64(schluesselTexte.capacity() * sizeof(char16_t))
        + qint64((nachPrefixMenue.capacity() + nachDXCCPrefix.capacity()) * sizeof(int32_t))
        + qint64((stelleEins.capacity() + stelleZwei.capacity()) * sizeof(uint32_t));
}
