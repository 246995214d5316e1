#include "db/TSqlZeilen.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>

void TSqlZeilen::clear()
{
    spalten.clear();
    index.clear();
    spaltenRoh.clear();
    spaltenAuslassen.clear();
    zelleVonSpalte.clear();
    breite = 0;
    leereZeilen();
}

void TSqlZeilen::leereZeilen()
{
    zeilen = 0;
    zellen.clear();
    daten.clear();
    nachgetragen.clear();
    // A large result's memory goes with it; a small one's stays for the next read.
    if (daten.capacity() > (size_t(8) << 20)) {
        std::vector<char>().swap(daten);
        std::vector<Zelle>().swap(zellen);
    }
}

qint64 TSqlZeilen::ablegen(const char* p, qsizetype n)
{
    const qint64 ab = qint64(daten.size());
    if (n > 0)
        daten.insert(daten.end(), p, p + n);
    return ab;
}

namespace {

const char* spaltenName(sqlite3_stmt* st, int n, int c, const std::vector<QByteArray>* namen)
{
    return namen && int(namen->size()) == n ? (*namen)[size_t(c)].constData() : sqlite3_column_name(st, c);
}

} // namespace

bool TSqlZeilen::gleicheSpalten(
    sqlite3_stmt* st, int n, const QStringList& auslassen, const std::vector<QByteArray>* namen) const
{
    if (n != int(spaltenRoh.size()) || auslassen != spaltenAuslassen)
        return false;
    for (int c = 0; c < n; ++c) {
        const char* name = ::spaltenName(st, n, c, namen);
        if (!name || std::strcmp(name, spaltenRoh[size_t(c)].constData()) != 0)
            return false;
    }
    return true;
}

int TSqlZeilen::lese(
    sqlite3_stmt* st, int maxRows, const QStringList& auslassen, const std::vector<QByteArray>* namen)
{
    // The first step comes before the column names: a statement prepared before a change of
    // the table's layout is prepared again by that step and only then names the new columns.
    int rc = maxRows == 0 ? SQLITE_DONE : sqlite3_step(st);
    const int n = sqlite3_column_count(st);
    std::vector<int> geholt; // the columns with a cell, in cell order
    if (gleicheSpalten(st, n, auslassen, namen)) {
        leereZeilen();
        for (int c = 0; c < n; ++c)
            if (zelleVonSpalte[size_t(c)] >= 0)
                geholt.push_back(c);
    } else {
        clear();
        zelleVonSpalte.assign(size_t(n), -1);
        spaltenRoh.reserve(size_t(n));
        for (int c = 0; c < n; ++c) {
            const char* roh = ::spaltenName(st, n, c, namen);
            spaltenRoh.emplace_back(roh ? roh : "");
            const QString name = QString::fromUtf8(roh);
            spalten << name;
            if (!index.contains(name))
                index.insert(name, c);
            if (!auslassen.contains(name)) {
                zelleVonSpalte[size_t(c)] = int(geholt.size());
                geholt.push_back(c);
            }
        }
        spaltenAuslassen = auslassen;
    }
    breite = int(geholt.size());
    for (bool erste = true; maxRows < 0 || zeilen < maxRows; erste = false) {
        if (!erste)
            rc = sqlite3_step(st);
        if (rc != SQLITE_ROW)
            break;
        for (int c : geholt) {
            Zelle z;
            z.typ = sqlite3_column_type(st, c);
            switch (z.typ) {
            case SQLITE_INTEGER:
                z.wert = sqlite3_column_int64(st, c);
                break;
            case SQLITE_FLOAT: {
                const double d = sqlite3_column_double(st, c);
                std::memcpy(&z.wert, &d, sizeof d);
                break;
            }
            case SQLITE_NULL:
                break;
            default: {
                const void* p
                    = z.typ == SQLITE_BLOB ? sqlite3_column_blob(st, c) : sqlite3_column_text(st, c);
                z.laenge = sqlite3_column_bytes(st, c);
                z.wert = ablegen(static_cast<const char*>(p), z.laenge);
            }
            }
            zellen.push_back(z);
        }
        ++zeilen;
    }
    return rc;
}

const TSqlZeilen::Zelle* TSqlZeilen::zelle(int z, int c) const
{
    if (z < 0 || z >= zeilen || c < 0 || c >= int(zelleVonSpalte.size()))
        return nullptr;
    const int k = zelleVonSpalte[size_t(c)];
    return k < 0 ? nullptr : &zellen[size_t(z) * size_t(breite) + size_t(k)];
}

bool TSqlZeilen::ausgelassenOhneZelle(int z, int c) const
{
    return z >= 0 && z < zeilen && c >= 0 && c < int(zelleVonSpalte.size())
        && !nachgetragen.contains(qint64(z) * spaltenAnzahl() + c);
}

TSqlWert TSqlZeilen::wert(int z, int c) const
{
    TSqlWert w;
    if (const Zelle* k = zelle(z, c)) {
        w.typ = k->typ;
        if (k->typ == SQLITE_INTEGER)
            w.i = k->wert;
        else if (k->typ == SQLITE_FLOAT)
            std::memcpy(&w.d, &k->wert, sizeof w.d);
        else if (k->typ != SQLITE_NULL)
            w.b = QByteArray(daten.data() + k->wert, k->laenge);
    } else if (z >= 0 && z < zeilen && c >= 0 && c < spaltenAnzahl()) {
        const auto it = nachgetragen.constFind(qint64(z) * spaltenAnzahl() + c);
        if (it != nachgetragen.constEnd())
            return *it;
        w.typ = SQLITE_TEXT;
        w.ausgelassen = true;
    }
    return w;
}

int TSqlZeilen::typ(int z, int c) const
{
    if (const Zelle* k = zelle(z, c))
        return k->typ;
    return wert(z, c).typ;
}

qint64 TSqlZeilen::zahl(int z, int c) const
{
    if (const Zelle* k = zelle(z, c))
        return k->typ == SQLITE_INTEGER ? k->wert : 0;
    return wert(z, c).i;
}

QByteArrayView TSqlZeilen::bytes(int z, int c) const
{
    if (const Zelle* k = zelle(z, c))
        return k->typ == SQLITE_TEXT || k->typ == SQLITE_BLOB
            ? QByteArrayView(daten.data() + k->wert, k->laenge)
            : QByteArrayView();
    const auto it = nachgetragen.constFind(qint64(z) * spaltenAnzahl() + c);
    return it != nachgetragen.constEnd() ? QByteArrayView(it->b) : QByteArrayView();
}

QString TSqlZeilen::text(int z, int c) const
{
    const Zelle* k = zelle(z, c);
    if (!k)
        return wert(z, c).text();
    switch (k->typ) {
    case SQLITE_INTEGER:
        return QString::number(k->wert);
    case SQLITE_FLOAT: {
        double d = 0;
        std::memcpy(&d, &k->wert, sizeof d);
        return QString::number(d, 'g', 17);
    }
    case SQLITE_NULL:
        return QString();
    default:
        return QString::fromUtf8(daten.data() + k->wert, k->laenge);
    }
}

void TSqlZeilen::textIn(int z, int c, QString& ziel) const
{
    const Zelle* k = zelle(z, c);
    if (!k || k->typ != SQLITE_INTEGER) {
        ziel = text(z, c);
        return;
    }
    char ziffern[24];
    char* const ende = ziffern + sizeof ziffern;
    char* p = ende;
    quint64 u = k->wert < 0 ? 0 - quint64(k->wert) : quint64(k->wert);
    do {
        *--p = char('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (k->wert < 0)
        *--p = '-';
    const qsizetype n = ende - p;
    if (!ziel.isDetached() || ziel.capacity() < n) {
        ziel = QString::fromLatin1(p, n);
        return;
    }
    ziel.resize(n);
    QChar* d = ziel.data();
    for (qsizetype i = 0; i < n; ++i)
        d[i] = QLatin1Char(p[i]);
}

void TSqlZeilen::setze(int z, int c, const TSqlWert& w)
{
    if (z < 0 || z >= zeilen || c < 0 || c >= spaltenAnzahl())
        return;
    const int k0 = zelleVonSpalte[size_t(c)];
    if (k0 < 0) {
        TSqlWert neu = w;
        neu.ausgelassen = false;
        nachgetragen.insert(qint64(z) * spaltenAnzahl() + c, neu);
        return;
    }
    Zelle& k = zellen[size_t(z) * size_t(breite) + size_t(k0)];
    const bool bytesVorher = k.typ == SQLITE_TEXT || k.typ == SQLITE_BLOB;
    if (bytesVorher && (w.typ == SQLITE_TEXT || w.typ == SQLITE_BLOB) && w.b.size() <= k.laenge) {
        // Fits where the old bytes were: the block does not grow with every change of a row.
        if (!w.b.isEmpty())
            std::memcpy(daten.data() + k.wert, w.b.constData(), size_t(w.b.size()));
        k.typ = w.typ;
        k.laenge = qint32(w.b.size());
        return;
    }
    k.typ = w.typ;
    k.laenge = 0;
    k.wert = 0;
    if (w.typ == SQLITE_INTEGER)
        k.wert = w.i;
    else if (w.typ == SQLITE_FLOAT)
        std::memcpy(&k.wert, &w.d, sizeof w.d);
    else if (w.typ != SQLITE_NULL) {
        k.laenge = qint32(w.b.size());
        k.wert = ablegen(w.b.constData(), w.b.size());
    }
}

void TSqlZeilen::umdrehen()
{
    for (int a = 0, b = zeilen - 1; a < b; ++a, --b)
        std::swap_ranges(zellen.begin() + qsizetype(a) * breite, zellen.begin() + qsizetype(a + 1) * breite,
            zellen.begin() + qsizetype(b) * breite);
    if (nachgetragen.isEmpty())
        return;
    QHash<qint64, TSqlWert> neu;
    const int n = spaltenAnzahl();
    for (auto it = nachgetragen.cbegin(); it != nachgetragen.cend(); ++it)
        neu.insert(qint64(zeilen - 1 - it.key() / n) * n + it.key() % n, it.value());
    nachgetragen = std::move(neu);
}
