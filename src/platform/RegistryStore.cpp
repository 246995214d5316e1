#include "platform/RegistryStore.h"

#include "platform/RegistryIni.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <sys/stat.h>

namespace {

// The key path as the files store it: "/" between levels, no empty level.
QString groupOf(const QString& keyPath)
{
    QString g;
    g.reserve(keyPath.size());
    for (const QChar c : keyPath) {
        const bool trenner = c == QLatin1Char('\\') || c == QLatin1Char('/');
        if (!trenner)
            g += c;
        else if (!g.isEmpty() && !g.endsWith(QLatin1Char('/')))
            g += QLatin1Char('/');
    }
    if (g.endsWith(QLatin1Char('/')))
        g.chop(1);
    return g;
}

// '/' in a value name would read as a level; the name keeps its text by escaping it.
QString valueKey(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('/'), QStringLiteral("%2F"));
    return n.isEmpty() ? QStringLiteral("@Default") : n;
}

QString nameOfKey(QString key)
{
    if (key == QLatin1String("@Default"))
        return QString();
    key.replace(QStringLiteral("%2F"), QStringLiteral("/"));
    return key;
}

QString vollerSchluessel(const QString& keyPath, const QString& name)
{
    const QString g = groupOf(keyPath);
    return g.isEmpty() ? valueKey(name) : g + QLatin1Char('/') + valueKey(name);
}

// What tells that a file was written since it was read. A save replaces the file (a new inode);
// a writer in place changes its size or its time of change.
struct Kennung
{
    bool vorhanden = false;
    dev_t geraet = 0;
    ino_t inode = 0;
    off_t groesse = 0;
    qint64 geaendertNs = 0;
    bool operator==(const Kennung&) const = default;
};

Kennung kennungAus(const struct stat& st)
{
    Kennung k;
    k.vorhanden = true;
    k.geraet = st.st_dev;
    k.inode = st.st_ino;
    k.groesse = st.st_size;
    k.geaendertNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return k;
}

Kennung kennungVon(const QString& pfad)
{
    struct stat st;
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return {};
    return kennungAus(st);
}

// One settings file as last read or written.
struct Datei
{
    bool geladen = false;
    Kennung kennung;
    RegistryIni::Werte werte;
    // An oversized file that could not be moved aside: it is never replaced, since a save
    // would keep nothing of it.
    bool gesperrt = false;
};

// The files read in this run and the damage waiting for the notice hook; each file's damage is
// reported once per run.
struct Zustand
{
    QMutex mutex;
    QHash<QString, Datei> dateien;
    QStringList offen;
    QSet<QString> gemeldet;
    QSet<QString> abgelehnt; // file and key of each write refused for the size, said once a run
    RegistryStore::SchadenMelder melder;
    qint64 lesungen = 0;
};

Zustand& zustand()
{
    static Zustand z;
    return z;
}

// A name beside pfad that no file has yet: "<pfad>.zu-gross", else with a number.
QString freierName(const QString& pfad)
{
    const QString basis = pfad + QStringLiteral(".zu-gross");
    if (!QFileInfo::exists(basis))
        return basis;
    for (int i = 2; i < 1000; ++i) {
        const QString name = basis + u'-' + QString::number(i);
        if (!QFileInfo::exists(name))
            return name;
    }
    return {};
}

// A file too large to be one the program wrote is not read; it is kept whole under a name of
// its own, so that the settings written from now on do not replace it (the lock is held).
void legeBeiseite(Zustand& z, const QString& pfad, Datei& d)
{
    const qint64 groesse = d.kennung.groesse;
    QString beiseite = freierName(pfad);
    // Only the file that was read goes aside, not one another program put there meanwhile.
    if (beiseite.isEmpty() || kennungVon(pfad) != d.kennung || !QFile::rename(pfad, beiseite)) {
        beiseite.clear();
        d.gesperrt = true;
    } else {
        d.kennung = Kennung {};
    }
    if (z.gemeldet.contains(pfad))
        return;
    z.gemeldet.insert(pfad);
    QString notiz = QStringLiteral("Die Einstellungsdatei %1 ist zu groß (%2 Byte, erlaubt sind höchstens %3 "
                                   "Byte) und wurde nicht gelesen. Es gelten die Vorgaben.")
                        .arg(pfad)
                        .arg(groesse)
                        .arg(RegistryIni::kHoechstGroesse);
    notiz += beiseite.isEmpty()
        ? QStringLiteral(
            "\nDie Datei bleibt unverändert; geänderte Einstellungen werden nicht in ihr gespeichert.")
        : QStringLiteral("\nDie Datei bleibt unverändert als %1 erhalten.").arg(beiseite);
    z.offen << notiz;
}

// Reads the file anew (the lock is held): a missing file holds nothing.
void lade(Zustand& z, const QString& pfad, Datei& d)
{
    // A file that was never there (the machine-wide one, mostly) is looked for, not read, and
    // does not count; a file read before and gone now counts as read empty.
    const bool warDa = d.kennung.vorhanden;
    d = Datei {};
    d.geladen = true;
    QFile f(pfad);
    const bool offen = f.open(QIODevice::ReadOnly);
    if (offen || warDa)
        ++z.lesungen;
    if (!offen)
        return;
    // The identity of what is read, from the open file itself: a save that replaces the file
    // meanwhile shows as a change at the next access.
    struct stat st;
    if (::fstat(f.handle(), &st) == 0)
        d.kennung = kennungAus(st);
    // At most one byte past the limit: a larger file is damage, not a reason to allocate.
    const QByteArray text = f.read(RegistryIni::kHoechstGroesse + 1);
    if (text.size() > RegistryIni::kHoechstGroesse) {
        f.close();
        legeBeiseite(z, pfad, d);
        return;
    }
    QStringList fehler;
    const qsizetype anzahl = RegistryIni::Lies(text, d.werte, fehler);
    if (anzahl == 0 || z.gemeldet.contains(pfad))
        return;
    z.gemeldet.insert(pfad);
    QString notiz = QStringLiteral("Die Einstellungsdatei %1 ist beschädigt. Für das Folgende gelten "
                                   "die Vorgaben, die Datei wird beim nächsten Speichern bereinigt:")
                        .arg(pfad)
        + u'\n' + fehler.join(u'\n');
    if (anzahl > fehler.size())
        notiz += QStringLiteral("\nund %1 weitere beschädigte Zeilen").arg(anzahl - fehler.size());
    z.offen << notiz;
}

// The file's values, read only when it changed since the last access (the lock is held).
Datei& aktuell(Zustand& z, const QString& pfad)
{
    Datei& d = z.dateien[pfad];
    if (!d.geladen || kennungVon(pfad) != d.kennung)
        lade(z, pfad, d);
    return d;
}

// Hands waiting notices to the hook, outside the lock: the hook may read settings itself.
void meldeSchaeden()
{
    QStringList texte;
    RegistryStore::SchadenMelder melder;
    {
        Zustand& z = zustand();
        QMutexLocker lock(&z.mutex);
        if (!z.melder || z.offen.isEmpty())
            return;
        texte.swap(z.offen);
        melder = z.melder;
    }
    for (const QString& t : texte)
        melder(t);
}

// Every public call ends by handing over what damage it found.
struct MeldeDanach
{
    ~MeldeDanach() { meldeSchaeden(); }
};

// A read of the file of root under the lock.
template <typename F> auto lies(RegistryStore::Root root, F&& f)
{
    const MeldeDanach melde;
    Zustand& z = zustand();
    QMutexLocker lock(&z.mutex);
    return f(std::as_const(aktuell(z, RegistryStore::fileOf(root)).werte));
}

// Changes the file of root: aendere edits the values, names the key it changes and says whether
// it changed any. The file is read again first when another program wrote it, and is replaced
// whole, under the same lock file a second copy of the program takes, so neither loses the
// other's values.
template <typename F> bool aendere(RegistryStore::Root root, F&& aenderung)
{
    const MeldeDanach melde;
    const QString pfad = RegistryStore::fileOf(root);
    const QFileInfo fi(pfad);
    if (!fi.dir().exists() && !QDir().mkpath(fi.absolutePath()))
        return false;
    QLockFile sperre(pfad + QStringLiteral(".lock"));
    if (!sperre.tryLock(10000))
        return false;
    Zustand& z = zustand();
    QMutexLocker lock(&z.mutex);
    Datei& d = aktuell(z, pfad);
    if (d.gesperrt)
        return false;
    const RegistryIni::Werte vorher = d.werte; // shared until the change copies it
    QString schluessel;
    if (!aenderung(d.werte, schluessel))
        return true;
    const QByteArray text = RegistryIni::Schreibe(d.werte);
    if (text.size() > RegistryIni::kHoechstGroesse) {
        // A file the reader would refuse at the next start, and set aside with every setting in
        // it: the one change is refused instead, and the file stays as it was.
        d.werte = vorher;
        const QString merk = pfad + u'\n' + schluessel;
        if (!z.abgelehnt.contains(merk)) {
            z.abgelehnt.insert(merk);
            z.offen << QStringLiteral(
                "Die Einstellung \"%1\" wurde nicht gespeichert: die Einstellungsdatei %2 "
                "würde damit %3 Byte groß, erlaubt sind höchstens %4 Byte. Die Datei "
                "bleibt unverändert.")
                           .arg(schluessel, pfad)
                           .arg(text.size())
                           .arg(RegistryIni::kHoechstGroesse);
        }
        return false;
    }
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(text) != text.size() || !datei.commit()) {
        // The change did not reach the file: the next access reads what the file holds.
        d.geladen = false;
        return false;
    }
    d.kennung = kennungVon(pfad);
    return true;
}

// The range of keys below group g ("" for the top level), and each key's part below g.
template <typename F> void unter(const RegistryIni::Werte& werte, const QString& g, F&& f)
{
    const QString praefix = g.isEmpty() ? QString() : g + QLatin1Char('/');
    for (auto it = werte.lowerBound(praefix); it != werte.cend() && it.key().startsWith(praefix); ++it)
        f(QStringView(it.key()).mid(praefix.size()));
}

// The files set aside beside pfad, newest first: "<pfad>.zu-gross-N" by falling N, then
// "<pfad>.zu-gross" (freierName gives each the first free name).
QStringList beiseiteGelegte(const QString& pfad)
{
    const QFileInfo fi(pfad);
    const QString basis = fi.fileName() + QStringLiteral(".zu-gross");
    QList<QPair<int, QString>> gefunden;
    QDirIterator it(fi.absolutePath(), { basis, basis + QStringLiteral("-*") }, QDir::Files);
    while (it.hasNext()) {
        const QString datei = it.next();
        const QString rest = QFileInfo(datei).fileName().mid(basis.size());
        bool ok = rest.isEmpty();
        const int nr = ok ? 1 : rest.mid(1).toInt(&ok);
        if (ok)
            gefunden.append({ nr, datei });
    }
    std::sort(
        gefunden.begin(), gefunden.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList aus;
    for (const auto& g : gefunden)
        aus << g.second;
    return aus;
}

// The value of key k in a set-aside file, read line by line: only the lines that hold the
// value's name are parsed, each under the section heading before it, so a file of any size
// costs no more memory than its longest line taken (longer ones are passed over).
bool sucheInDatei(const QString& datei, const QString& k, const QByteArray& name, QString& wert)
{
    constexpr qint64 kHoechstZeile = 64 * 1024;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray abschnitt;
    bool gefunden = false;
    while (!f.atEnd()) {
        QByteArray zeile = f.readLine(kHoechstZeile);
        if (zeile.isEmpty())
            break;
        if (!zeile.endsWith('\n') && !f.atEnd()) {
            // Longer than any line the search takes: the rest of it is passed over.
            while (!f.atEnd() && !f.readLine(kHoechstZeile).endsWith('\n')) { }
            continue;
        }
        const QByteArray t = zeile.trimmed();
        if (t.startsWith('[')) {
            abschnitt = t;
            continue;
        }
        if (!t.contains(name))
            continue;
        RegistryIni::Werte werte;
        QStringList schaeden;
        RegistryIni::Lies(abschnitt + '\n' + t + '\n', werte, schaeden);
        const auto w = werte.constFind(k);
        if (w != werte.cend()) {
            wert = *w; // a later line wins, as in a whole read
            gefunden = true;
        }
    }
    return gefunden;
}

} // namespace

bool RegistryStore::readStringBeiseite(
    Root root, const QString& keyPath, const QString& name, QString& value, QString* datei)
{
    const QString k = vollerSchluessel(keyPath, name);
    const QByteArray gesucht = RegistryIni::SchreibeSchluessel(valueKey(name));
    const QString pfad = fileOf(root);
    QStringList kandidaten = beiseiteGelegte(pfad);
    // An oversized file that could not be moved aside stays where it is, unread.
    if (QFileInfo(pfad).size() > RegistryIni::kHoechstGroesse)
        kandidaten.prepend(pfad);
    for (const QString& kandidat : std::as_const(kandidaten)) {
        if (sucheInDatei(kandidat, k, gesucht, value)) {
            if (datei)
                *datei = kandidat;
            return true;
        }
    }
    return false;
}

QString RegistryStore::fileOf(Root root)
{
    if (root == CurrentUser) {
        QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (base.isEmpty())
            base = QDir::homePath() + QStringLiteral("/.config");
        return base + QStringLiteral("/Zorbin/registry.ini");
    }
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    QString first = dirs.section(QLatin1Char(':'), 0, 0);
    if (first.isEmpty())
        first = QStringLiteral("/etc/xdg");
    return first + QStringLiteral("/Zorbin/registry.ini");
}

bool RegistryStore::keyExists(Root root, const QString& keyPath)
{
    const QString g = groupOf(keyPath);
    return lies(root, [&](const RegistryIni::Werte& werte) {
        if (g.isEmpty())
            return true;
        const QString praefix = g + QLatin1Char('/');
        const auto it = werte.lowerBound(praefix);
        return it != werte.cend() && it.key().startsWith(praefix);
    });
}

bool RegistryStore::valueExists(Root root, const QString& keyPath, const QString& name)
{
    const QString k = vollerSchluessel(keyPath, name);
    return lies(root, [&](const RegistryIni::Werte& werte) { return werte.contains(k); });
}

bool RegistryStore::readString(Root root, const QString& keyPath, const QString& name, QString& value)
{
    const QString k = vollerSchluessel(keyPath, name);
    return lies(root, [&](const RegistryIni::Werte& werte) {
        const auto it = werte.constFind(k);
        if (it == werte.cend())
            return false;
        value = it.value();
        return true;
    });
}

bool RegistryStore::readInteger(Root root, const QString& keyPath, const QString& name, int& value)
{
    QString s;
    if (!readString(root, keyPath, name, s))
        return false;
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    if (!ok)
        return false;
    value = v;
    return true;
}

bool RegistryStore::writeString(Root root, const QString& keyPath, const QString& name, const QString& value)
{
    const QString k = vollerSchluessel(keyPath, name);
    return aendere(root, [&](RegistryIni::Werte& werte, QString& schluessel) {
        schluessel = k;
        auto it = werte.find(k);
        if (it != werte.end() && *it == value)
            return false;
        werte.insert(k, value);
        return true;
    });
}

bool RegistryStore::writeInteger(Root root, const QString& keyPath, const QString& name, int value)
{
    return writeString(root, keyPath, name, QString::number(value));
}

bool RegistryStore::deleteValue(Root root, const QString& keyPath, const QString& name)
{
    const QString k = vollerSchluessel(keyPath, name);
    if (!valueExists(root, keyPath, name))
        return false;
    bool entfernt = false;
    const bool ok = aendere(root, [&](RegistryIni::Werte& werte, QString& schluessel) {
        schluessel = k;
        entfernt = werte.remove(k) > 0;
        return entfernt;
    });
    return ok && entfernt;
}

bool RegistryStore::deleteKey(Root root, const QString& keyPath)
{
    const QString g = groupOf(keyPath);
    if (g.isEmpty() || !keyExists(root, keyPath))
        return false;
    bool entfernt = false;
    const bool ok = aendere(root, [&](RegistryIni::Werte& werte, QString& schluessel) {
        schluessel = g;
        const QString praefix = g + QLatin1Char('/');
        auto it = werte.lowerBound(praefix);
        while (it != werte.end() && it.key().startsWith(praefix)) {
            it = werte.erase(it);
            entfernt = true;
        }
        return entfernt;
    });
    return ok && entfernt;
}

QStringList RegistryStore::valueNames(Root root, const QString& keyPath)
{
    const QString g = groupOf(keyPath);
    QStringList out;
    lies(root, [&](const RegistryIni::Werte& werte) {
        unter(werte, g, [&](QStringView rest) {
            if (!rest.isEmpty() && !rest.contains(u'/'))
                out << nameOfKey(rest.toString());
        });
        return true;
    });
    return out;
}

QStringList RegistryStore::subKeys(Root root, const QString& keyPath)
{
    const QString g = groupOf(keyPath);
    QStringList out;
    lies(root, [&](const RegistryIni::Werte& werte) {
        unter(werte, g, [&](QStringView rest) {
            const qsizetype schraeg = rest.indexOf(u'/');
            // A level's keys lie together in the sorted map: the last name found is the only
            // one that can repeat.
            if (schraeg > 0 && (out.isEmpty() || out.last() != rest.left(schraeg)))
                out << rest.left(schraeg).toString();
        });
        return true;
    });
    std::sort(out.begin(), out.end());
    return out;
}

void RegistryStore::setSchadenMelder(SchadenMelder melder)
{
    {
        Zustand& z = zustand();
        QMutexLocker lock(&z.mutex);
        z.melder = std::move(melder);
    }
    meldeSchaeden();
}

void RegistryStore::vergissGemeldeteSchaeden()
{
    Zustand& z = zustand();
    QMutexLocker lock(&z.mutex);
    z.gemeldet.clear();
    z.offen.clear();
    // Read every file anew, so that its damage is found again.
    z.dateien.clear();
}

qint64 RegistryStore::dateiLesungen()
{
    Zustand& z = zustand();
    QMutexLocker lock(&z.mutex);
    return z.lesungen;
}
