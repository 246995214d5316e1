#include "radio/TPrefixIndex.h"

#include "db/TSqlConnection.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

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
    saetze.clear();
    nachPrefix.clear();
    nachPrefixMenue.clear();
    nachDXCCPrefix.clear();
    kurzNachPrefix.clear();
    textNachPrefix.clear();
    stelleEins.clear();
    stelleZwei.clear();
    QString fehler;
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
    const auto n = int32_t(saetze.size());
    for (auto* v : { &nachPrefix, &nachPrefixMenue, &nachDXCCPrefix }) {
        v->resize(size_t(n));
        for (int32_t i = 0; i < n; ++i)
            (*v)[size_t(i)] = i;
    }
    // Rows were read in row order, so a stable sort keeps equal keys in row order as the
    // table's indexes do.
    auto nach = [&](std::vector<int32_t>& v, auto kleiner) {
        std::stable_sort(v.begin(), v.end(),
            [&](int32_t a, int32_t b) { return kleiner(saetze[size_t(a)], saetze[size_t(b)]); });
    };
    nach(nachPrefix, [](const Eintrag& a, const Eintrag& b) { return a.prefix < b.prefix; });
    auto kurz = [](Kurz& k, const QString& p) {
        k.n = p.size() <= qsizetype(std::size(k.z)) ? uint8_t(p.size()) : uint8_t(255);
        std::fill(std::begin(k.z), std::end(k.z), u'\0');
        if (k.n != 255)
            std::copy(p.utf16(), p.utf16() + p.size(), k.z);
    };
    kurzNachPrefix.resize(nachPrefix.size());
    textNachPrefix.resize(nachPrefix.size());
    for (size_t i = 0; i < nachPrefix.size(); ++i) {
        kurz(kurzNachPrefix[i], saetze[size_t(nachPrefix[i])].prefix);
        kurz(textNachPrefix[i], saetze[size_t(nachPrefix[i])].prefixText);
    }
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
    nach(nachPrefixMenue, [](const Eintrag& a, const Eintrag& b) {
        const int c = a.prefix.compare(b.prefix);
        return c != 0 ? c < 0 : a.menue < b.menue;
    });
    nach(nachDXCCPrefix, [](const Eintrag& a, const Eintrag& b) {
        const int c = a.dxcc.compare(b.dxcc);
        return c != 0 ? c < 0 : a.prefix < b.prefix;
    });
    bauMs = double(uhr.nsecsElapsed()) / 1e6;
    return true;
}

bool TPrefixIndex::Tauglich(const QString& s)
{
    if (s.isEmpty() || s == QLatin1String("["))
        return false;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u <= u' ' || u == u'%' || u == u'|' || c.isSurrogate())
            return false;
    }
    return true;
}

size_t TPrefixIndex::abPrefixStelle(const char16_t* t, qsizetype tn, size_t lo, size_t hi) const
{
    auto kleiner = [&](size_t i) {
        const Kurz& k = kurzNachPrefix[i];
        if (k.n == 255)
            return vergleiche(saetze[size_t(nachPrefix[i])].prefix,
                       QString::fromRawData(reinterpret_cast<const QChar*>(t), tn))
                < 0;
        const qsizetype n = std::min<qsizetype>(k.n, tn);
        for (qsizetype j = 0; j < n; ++j) {
            const char16_t y = falte(t[j]);
            if (k.z[j] != y)
                return k.z[j] < y;
        }
        return k.n < tn;
    };
    size_t n = hi - lo;
    while (n > 0) {
        const size_t h = n / 2;
        if (kleiner(lo + h)) {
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
        return saetze[size_t(nachPrefix[stelle])].prefixText;
    return QStringView(k.z, k.n);
}

size_t TPrefixIndex::AbPrefixStelle(QStringView text) const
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
    return abPrefixStelle(t, tn, lo, hi);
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
    for (const auto* v : { &nachPrefix, &nachPrefixMenue, &nachDXCCPrefix })
        n += qint64(v->capacity() * sizeof(int32_t));
    n += qint64((kurzNachPrefix.capacity() + textNachPrefix.capacity()) * sizeof(Kurz));
    n += qint64((stelleEins.capacity() + stelleZwei.capacity()) * sizeof(uint32_t));
    return n;
}
