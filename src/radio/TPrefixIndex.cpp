#include "radio/TPrefixIndex.h"

#include "db/TSqlConnection.h"

#include <QElapsedTimer>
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

QString gefaltet(QString s)
{
    for (QChar& c : s)
        c = QChar(falte(c.unicode()));
    return s;
}

// A stored (folded) key against a search text as typed; code-unit order is SQLite's byte order
// for texts without surrogates.
int vergleiche(const QString& gespeichert, const QString& text)
{
    const qsizetype n = std::min(gespeichert.size(), text.size());
    const char16_t* a = reinterpret_cast<const char16_t*>(gespeichert.constData());
    const char16_t* b = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i], y = falte(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return gespeichert.size() < text.size() ? -1 : gespeichert.size() > text.size() ? 1 : 0;
}

bool mitSurrogat(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isSurrogate(); });
}

QString spaltenText(sqlite3_stmt* st, int c)
{
    const auto* p = static_cast<const char16_t*>(sqlite3_column_text16(st, c));
    return p ? QString::fromUtf16(p, sqlite3_column_bytes16(st, c) / 2) : QString();
}

qint64 textBytes(const QString& s)
{
    // Qt's array header plus the characters; an empty text holds nothing of its own.
    return s.isEmpty() ? 0 : qint64(sizeof(QArrayData)) + 2 * (qint64(s.capacity()) + 1);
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

bool TPrefixIndex::baue(TSqlConnection& verbindung)
{
    QElapsedTimer uhr;
    uhr.start();
    // The records are reserved at their count, so a build moves none of them and touches no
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
    auto leere = [anzahl](auto& v) {
        if (v.capacity() > 2 * anzahl)
            std::decay_t<decltype(v)>().swap(v);
        else
            v.clear();
    };
    leere(saetze);
    leere(nachPrefixMenue);
    leere(nachDXCCPrefix);
    leere(kurzNachPrefix);
    leere(textNachPrefix);
    stelleEins.clear();
    stelleZwei.clear();
    saetze.reserve(anzahl);
    sqlite3_stmt* st = verbindung.prepare(
        QStringLiteral("SELECT rowid, Prefix, Menue, DXCC, Rec FROM WJPREFIX ORDER BY rowid;"), &fehler);
    if (!st)
        return false;
    int rc = SQLITE_ROW;
    bool brauchbar = true;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        Eintrag e;
        // The accessor's buffer: the BLOB's bytes, zero behind a short one, the row as autore.
        const int n = std::min(sqlite3_column_bytes(st, 4), int(TPrefix::Groesse));
        if (n > 0)
            std::memcpy(e.rec.data(), sqlite3_column_blob(st, 4), size_t(n));
        e.rec.setAutore(int32_t(sqlite3_column_int64(st, 0)));
        e.prefix = gefaltet(spaltenText(st, 1));
        e.menue = gefaltet(spaltenText(st, 2));
        e.dxcc = gefaltet(spaltenText(st, 3));
        e.prefixText = e.rec.Prefix();
        if (mitSurrogat(e.prefix) || mitSurrogat(e.menue) || mitSurrogat(e.dxcc))
            brauchbar = false;
        saetze.push_back(std::move(e));
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE || !brauchbar) {
        saetze.clear();
        return false;
    }
    auto kurz = [](Kurz& k, const QString& p) {
        k.n = p.size() <= qsizetype(std::size(k.z)) ? uint8_t(p.size()) : uint8_t(255);
        std::fill(std::begin(k.z), std::end(k.z), u'\0');
        if (k.n != 255)
            std::copy(p.utf16(), p.utf16() + p.size(), k.z);
    };
    // The records in prefix order, equal prefixes in row order as the table's index has them
    // (a stable sort of the rows): the resolution's search ends on the record it may take
    // without a hop through an order, and the keys it compares lie in one small array. The
    // keys are compared from their short copies where they fit.
    const size_t n = saetze.size();
    kurzNachPrefix.resize(n);
    for (size_t i = 0; i < n; ++i)
        kurz(kurzNachPrefix[i], saetze[i].prefix);
    std::vector<int32_t> ordnung(n);
    for (size_t i = 0; i < n; ++i)
        ordnung[i] = int32_t(i);
    std::stable_sort(ordnung.begin(), ordnung.end(), [&](int32_t a, int32_t b) {
        const Kurz& x = kurzNachPrefix[size_t(a)];
        const Kurz& y = kurzNachPrefix[size_t(b)];
        if (x.n == 255 || y.n == 255)
            return saetze[size_t(a)].prefix < saetze[size_t(b)].prefix;
        const int m = std::min(x.n, y.n);
        for (int j = 0; j < m; ++j)
            if (x.z[j] != y.z[j])
                return x.z[j] < y.z[j];
        return x.n < y.n;
    });
    // Moved into that order in place, cycle by cycle (ordnung[i]: the row that goes to place i),
    // so a build allocates no second copy of the records.
    for (size_t i = 0; i < n; ++i) {
        if (size_t(ordnung[i]) == i)
            continue;
        Eintrag e = std::move(saetze[i]);
        const Kurz k = kurzNachPrefix[i];
        size_t j = i;
        for (;;) {
            const auto von = size_t(ordnung[j]);
            ordnung[j] = int32_t(j);
            if (von == i) {
                saetze[j] = std::move(e);
                kurzNachPrefix[j] = k;
                break;
            }
            saetze[j] = std::move(saetze[von]);
            kurzNachPrefix[j] = kurzNachPrefix[von];
            j = von;
        }
    }
    textNachPrefix.resize(n);
    for (size_t i = 0; i < n; ++i)
        kurz(textNachPrefix[i], saetze[i].prefixText);
    stelleEins.assign(size_t(ZeichenAnzahl), 0);
    stelleZwei.assign(size_t(ZeichenAnzahl * ZeichenAnzahl), 0);
    for (int a = 0; a < ZeichenAnzahl; ++a) {
        const char16_t eins[] = { char16_t(ZeichenVon + a) };
        stelleEins[size_t(a)] = uint32_t(abPrefixStelle(eins, 1, 0, kurzNachPrefix.size()));
        for (int b = 0; b < ZeichenAnzahl; ++b) {
            const char16_t zwei[] = { char16_t(ZeichenVon + a), char16_t(ZeichenVon + b) };
            stelleZwei[size_t(a * ZeichenAnzahl + b)]
                = uint32_t(abPrefixStelle(zwei, 2, 0, kurzNachPrefix.size()));
        }
    }
    // The other two orders from the prefix order, where equal prefixes stand in row order: by
    // prefix and menu, the runs of one prefix sorted by their menu; by entity and prefix, a
    // stable sort by entity alone. Equal keys stay in row order either way.
    nachPrefixMenue.resize(n);
    nachDXCCPrefix.resize(n);
    for (size_t i = 0; i < n; ++i)
        nachPrefixMenue[i] = nachDXCCPrefix[i] = int32_t(i);
    for (size_t von = 0; von < n;) {
        size_t bis = von + 1;
        while (bis < n && saetze[bis].prefix == saetze[von].prefix)
            ++bis;
        if (bis - von > 1)
            std::stable_sort(nachPrefixMenue.begin() + qsizetype(von),
                nachPrefixMenue.begin() + qsizetype(bis),
                [&](int32_t a, int32_t b) { return saetze[size_t(a)].menue < saetze[size_t(b)].menue; });
        von = bis;
    }
    std::stable_sort(nachDXCCPrefix.begin(), nachDXCCPrefix.end(),
        [&](int32_t a, int32_t b) { return saetze[size_t(a)].dxcc < saetze[size_t(b)].dxcc; });
    bauMs = double(uhr.nsecsElapsed()) / 1e6;
    return true;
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
    const Kurz& k = kurzNachPrefix[stelle];
    if (k.n == 255)
        return vergleiche(saetze[stelle].prefix, QString::fromRawData(reinterpret_cast<const QChar*>(t), tn))
            < 0;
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

const TPrefixIndex::Eintrag* TPrefixIndex::AbPrefix(const QString& text) const
{
    return AnStelle(AbPrefixStelle(text));
}

QStringView TPrefixIndex::PrefixTextAn(size_t stelle) const
{
    if (stelle >= textNachPrefix.size())
        return {};
    const Kurz& k = textNachPrefix[stelle];
    if (k.n == 255)
        return saetze[stelle].prefixText;
    return QStringView(k.z, k.n);
}

size_t TPrefixIndex::AbPrefixStelle(QStringView text, size_t grenze) const
{
    const char16_t* t = text.utf16();
    const qsizetype tn = text.size();
    size_t lo = 0, hi = kurzNachPrefix.size();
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

const TPrefixIndex::Eintrag* TPrefixIndex::AbPrefixMenue(const QString& text) const
{
    const auto it = std::partition_point(nachPrefixMenue.begin(), nachPrefixMenue.end(),
        [&](int32_t i) { return vergleiche(saetze[size_t(i)].prefix, text) < 0; });
    return it == nachPrefixMenue.end() ? nullptr : &saetze[size_t(*it)];
}

const TPrefixIndex::Eintrag* TPrefixIndex::PrefixMenue(const QString& prefix, const QString& menue) const
{
    const auto it = std::partition_point(nachPrefixMenue.begin(), nachPrefixMenue.end(), [&](int32_t i) {
        const Eintrag& e = saetze[size_t(i)];
        const int c = vergleiche(e.prefix, prefix);
        return c != 0 ? c < 0 : !menue.isEmpty() && vergleiche(e.menue, menue) < 0;
    });
    if (it == nachPrefixMenue.end())
        return nullptr;
    const Eintrag& e = saetze[size_t(*it)];
    if (vergleiche(e.prefix, prefix) != 0 || (!menue.isEmpty() && vergleiche(e.menue, menue) != 0))
        return nullptr;
    return &e;
}

const TPrefixIndex::Eintrag* TPrefixIndex::DXCCPrefix(const QString& dxcc, const QString& prefix) const
{
    const auto it = std::partition_point(nachDXCCPrefix.begin(), nachDXCCPrefix.end(), [&](int32_t i) {
        const Eintrag& e = saetze[size_t(i)];
        const int c = vergleiche(e.dxcc, dxcc);
        return c != 0 ? c < 0 : vergleiche(e.prefix, prefix) < 0;
    });
    if (it == nachDXCCPrefix.end())
        return nullptr;
    const Eintrag& e = saetze[size_t(*it)];
    if (vergleiche(e.dxcc, dxcc) != 0 || vergleiche(e.prefix, prefix) != 0)
        return nullptr;
    return &e;
}

const TPrefixIndex::Eintrag* TPrefixIndex::AbDXCC(const QString& dxcc) const
{
    const auto it = std::partition_point(nachDXCCPrefix.begin(), nachDXCCPrefix.end(),
        [&](int32_t i) { return vergleiche(saetze[size_t(i)].dxcc, dxcc) < 0; });
    return it == nachDXCCPrefix.end() ? nullptr : &saetze[size_t(*it)];
}

qint64 TPrefixIndex::Speicher() const
{
    qint64 n = qint64(sizeof(*this)) + qint64(saetze.capacity() * sizeof(Eintrag));
    for (const Eintrag& e : saetze)
        n += textBytes(e.prefix) + textBytes(e.menue) + textBytes(e.dxcc) + textBytes(e.prefixText);
    for (const auto* v : { &nachPrefixMenue, &nachDXCCPrefix })
        n += qint64(v->capacity() * sizeof(int32_t));
    n += qint64((kurzNachPrefix.capacity() + textNachPrefix.capacity()) * sizeof(Kurz));
    n += qint64((stelleEins.capacity() + stelleZwei.capacity()) * sizeof(uint32_t));
    return n;
}
