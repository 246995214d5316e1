#include "platform/RegistryStore.h"

#include "platform/DateiPruefung.h"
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
#include <cerrno>
#include <chrono>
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

struct Notiz
{
    QString text;
    RegistryStore::Anlass anlass;
};

// The files read in this run and the notices waiting for the notice hook; each file's damage is
// reported once per run.
struct Zustand
{
    QMutex mutex;
    QHash<QString, Datei> dateien;
    QList<Notiz> offen;
    QSet<QString> gemeldet;
    QSet<QString> abgelehnt; // the refused and failed writes already said this run
    // Files whose lock another program held past the wait: until a lock is had again, a write
    // tries once and does not wait, so a held lock costs one wait, not one per setting.
    QSet<QString> belegt;
    qint64 lesungen = 0;
    qint64 vergeblicheWartezeiten = 0;
};

Zustand& zustand()
{
    static Zustand z;
    return z;
}

// Set by the program at start and by tests through their guard, both on the main thread; read
// under the state's lock.
RegistryStore::DateiFehlerMelder& melderSlot()
{
    static RegistryStore::DateiFehlerMelder m;
    return m;
}

// A write that did not reach the file: which file, and why, in German.
struct Fehlschlag
{
    QString was; // the setting in the user's words; empty: none named
    QString datei;
    QString ursache;
};

// The saves open on this thread (RegistryStore::Speichern): their names, innermost last, and the
// writes that failed in them, said when the outermost ends.
struct Vorgang
{
    QStringList namen;
    QList<Fehlschlag> fehlschlaege;
};

thread_local Vorgang t_vorgang;

// "„A“", "„A“ und „B“", "„A“, „B“ und „C“".
QString aufzaehlung(const QStringList& namen)
{
    QStringList q;
    for (const QString& n : namen)
        q << u'"' + n + u'"';
    if (q.size() < 2)
        return q.value(0);
    const QString letzter = q.takeLast();
    return q.join(QStringLiteral(", ")) + QStringLiteral(" und ") + letzter;
}

// One sentence for the writes of one file and cause that did not reach it.
QString satz(const QStringList& namen, const QString& ursache)
{
    QString anfang;
    if (namen.isEmpty())
        anfang = QStringLiteral("Eine geänderte Einstellung wurde nicht gespeichert");
    else if (namen.size() == 1)
        anfang = QStringLiteral("Die Einstellung %1 wurde nicht gespeichert").arg(aufzaehlung(namen));
    else
        anfang = QStringLiteral("Die Einstellungen %1 wurden nicht gespeichert").arg(aufzaehlung(namen));
    return anfang + QStringLiteral(": ") + ursache + QStringLiteral(". Die Datei bleibt unverändert.");
}

// The notice for the failed writes of one save: one sentence for each file and cause.
QString notizFuer(const QList<Fehlschlag>& liste)
{
    QStringList saetze;
    QList<QPair<QString, QStringList>> gruppen; // ursache -> names
    for (const Fehlschlag& f : liste) {
        auto it = std::find_if(
            gruppen.begin(), gruppen.end(), [&](const auto& g) { return g.first == f.ursache; });
        if (it == gruppen.end()) {
            gruppen.append({ f.ursache, {} });
            it = std::prev(gruppen.end());
        }
        if (!f.was.isEmpty() && !it->second.contains(f.was))
            it->second << f.was;
    }
    for (const auto& [ursache, namen] : std::as_const(gruppen))
        saetze << satz(namen, ursache);
    return saetze.join(u'\n');
}

// Why a write to a file in ordner failed, from the system's error number.
QString schreibUrsache(int fehler, const QString& ordner)
{
    if (const QString d = DateiPruefung::DatentraegerUrsache(fehler); !d.isEmpty())
        return d;
    switch (fehler) {
    case EFBIG:
        return DateiPruefung::DatentraegerUrsache(ENOSPC);
    case EACCES:
    case EPERM:
        return QStringLiteral("der Ordner %1 oder die Datei ist schreibgeschützt").arg(ordner);
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("der Ordner %1 lässt sich nicht anlegen").arg(ordner);
    default:
        return QStringLiteral("Fehler beim Schreiben");
    }
}

// Notes a write that did not reach pfad (the lock is held): inside a save for its end, else for
// the hook at once. A refusal for the size (groesse) is said once a run for each key; a failed
// write outside a save once a run for each file and cause, however many settings meet it.
void notiere(Zustand& z, const QString& pfad, const QString& schluessel, const QString& ursache, bool groesse)
{
    const QString merk = groesse    ? pfad + u'\n' + schluessel
        : t_vorgang.namen.isEmpty() ? pfad + u'\n' + ursache
                                    : QString();
    if (!merk.isEmpty()) {
        if (z.abgelehnt.contains(merk))
            return;
        z.abgelehnt.insert(merk);
    }
    if (!t_vorgang.namen.isEmpty()) {
        const Fehlschlag f { t_vorgang.namen.last(), pfad, ursache };
        const bool schon = std::any_of(t_vorgang.fehlschlaege.cbegin(), t_vorgang.fehlschlaege.cend(),
            [&](const Fehlschlag& g) { return g.was == f.was && g.ursache == f.ursache; });
        if (!schon)
            t_vorgang.fehlschlaege.append(f);
        return;
    }
    z.offen.append({ satz({}, ursache), RegistryStore::Anlass::Speichern });
}

// Writes text as the file pfad, replacing it whole: 0, or the system's error number of the step
// that failed (-1 when it left none).
int speichere(const QString& pfad, const QByteArray& text)
{
    QSaveFile datei(pfad);
    errno = 0;
    if (!datei.open(QIODevice::WriteOnly))
        return errno != 0 ? errno : -1;
    errno = 0;
    if (datei.write(text) != text.size()) {
        const int e = errno;
        return e != 0 ? e : -1;
    }
    errno = 0;
    if (!datei.commit())
        return errno != 0 ? errno : -1;
    return 0;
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
    z.offen.append({ notiz, RegistryStore::Anlass::Lesen });
}

// Reads the file anew (the lock is held): a missing file holds nothing.
void lade(Zustand& z, const QString& pfad, Datei& d)
{
    // A file that was never there (the machine-wide one, mostly) is looked for, not read, and
    // does not count; a file read before and gone now counts as read empty.
    const bool warDa = d.kennung.vorhanden;
    d = Datei {};
    d.geladen = true;
    if (const DateiPruefung::Art art = DateiPruefung::ArtVon(pfad);
        art != DateiPruefung::Art::Datei && art != DateiPruefung::Art::Fehlt) {
        // Never opened: a named pipe would hold the start at its open until some writer came,
        // a device would never end. It is not replaced either, since it is not ours.
        d.kennung = kennungVon(pfad);
        d.gesperrt = true;
        if (z.gemeldet.contains(pfad))
            return;
        z.gemeldet.insert(pfad);
        z.offen.append({ DateiPruefung::KeineDatei(QStringLiteral("Die Einstellungsdatei ") + pfad, art)
                + QStringLiteral(", und wurde nicht gelesen. Es gelten die Vorgaben.\nSie bleibt "
                                 "unverändert; geänderte Einstellungen werden nicht in ihr gespeichert."),
            RegistryStore::Anlass::Lesen });
        return;
    }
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
    z.offen.append({ notiz, RegistryStore::Anlass::Lesen });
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
    QList<Notiz> notizen;
    RegistryStore::DateiFehlerMelder melder;
    {
        Zustand& z = zustand();
        QMutexLocker lock(&z.mutex);
        if (!melderSlot() || z.offen.isEmpty())
            return;
        notizen.swap(z.offen);
        melder = melderSlot();
    }
    for (const Notiz& n : std::as_const(notizen))
        melder(n.text, n.anlass);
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

// How long a write waits for the lock another program holds (RegistryStore::sperrFrist).
std::chrono::milliseconds& sperrFristSlot()
{
    static std::chrono::milliseconds frist { 2000 };
    return frist;
}

// Changes the file of root: aendere edits the values, names the key it changes and says whether
// it changed any. A change that changes nothing writes nothing and takes no lock. The file is
// read again first when another program wrote it, and is replaced whole, under the same lock
// file a second copy of the program takes, so neither loses the other's values.
template <typename F> bool aendere(RegistryStore::Root root, F&& aenderung)
{
    const MeldeDanach melde;
    const QString pfad = RegistryStore::fileOf(root);
    {
        Zustand& z = zustand();
        QMutexLocker lock(&z.mutex);
        const Datei& d = aktuell(z, pfad);
        if (d.gesperrt)
            return false;
        RegistryIni::Werte probe = d.werte;
        QString schluessel;
        if (!aenderung(probe, schluessel))
            return true;
    }
    const QFileInfo fi(pfad);
    const QString ordner = fi.absolutePath();
    if (!fi.dir().exists() && !QDir().mkpath(ordner)) {
        const int e = errno;
        Zustand& z = zustand();
        QMutexLocker lock(&z.mutex);
        notiere(z, pfad, QString(),
            QStringLiteral("die Einstellungsdatei %1 kann nicht angelegt werden, %2")
                .arg(pfad, schreibUrsache(e, ordner)),
            false);
        return false;
    }
    const QString sperrPfad = pfad + QStringLiteral(".lock");
    if (const DateiPruefung::Art art = DateiPruefung::ArtVon(sperrPfad);
        art != DateiPruefung::Art::Datei && art != DateiPruefung::Art::Fehlt) {
        // The lock's own check would open it and, on a pipe, wait there for good.
        Zustand& z = zustand();
        QMutexLocker lock(&z.mutex);
        notiere(z, pfad, QString(),
            DateiPruefung::KeineDatei(QStringLiteral("ihre Sperrdatei ") + sperrPfad, art), false);
        return false;
    }
    bool warten = true;
    {
        Zustand& z = zustand();
        QMutexLocker lock(&z.mutex);
        warten = !z.belegt.contains(pfad);
    }
    QLockFile sperre(sperrPfad);
    errno = 0;
    // One short wait, in the thread that shows the window: a lock held longer belongs to a
    // program that hangs or to a lock file left on a shared home, not to a write in progress.
    if (!sperre.tryLock(warten ? int(sperrFristSlot().count()) : 0)) {
        const int e = errno;
        Zustand& z = zustand();
        QMutexLocker lock(&z.mutex);
        const bool gehalten = sperre.error() == QLockFile::LockFailedError;
        if (gehalten) {
            z.belegt.insert(pfad);
            if (warten)
                ++z.vergeblicheWartezeiten;
        }
        notiere(z, pfad, QString(),
            gehalten ? QStringLiteral(
                "die Einstellungsdatei %1 wird von einem anderen Programm gerade geschrieben")
                           .arg(pfad)
                     : QStringLiteral("die Einstellungsdatei %1 kann nicht geschrieben werden, %2")
                           .arg(pfad, schreibUrsache(e, ordner)),
            false);
        return false;
    }
    Zustand& z = zustand();
    QMutexLocker lock(&z.mutex);
    z.belegt.remove(pfad);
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
        notiere(z, pfad, schluessel,
            QStringLiteral(
                "die Einstellungsdatei %1 würde damit %2 Byte groß, erlaubt sind höchstens %3 Byte")
                .arg(pfad)
                .arg(text.size())
                .arg(RegistryIni::kHoechstGroesse),
            true);
        return false;
    }
    if (const int e = speichere(pfad, text); e != 0) {
        // The change did not reach the file: the next access reads what the file holds.
        d.geladen = false;
        notiere(z, pfad, schluessel,
            QStringLiteral("die Einstellungsdatei %1 kann nicht geschrieben werden, %2")
                .arg(pfad, schreibUrsache(e, ordner)),
            false);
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
    if (!DateiPruefung::Oeffne(f, QIODevice::ReadOnly))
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
        // Looked up without detaching: a value as it stands costs no copy of the file's values.
        const auto it = std::as_const(werte).find(k);
        if (it != werte.cend() && *it == value)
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
        entfernt = false; // the change is tried on a copy first, then on the file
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

bool RegistryStore::erreichbar(Root root)
{
    const QFileInfo fi(fileOf(root));
    return fi.dir().exists() || QDir().mkpath(fi.absolutePath());
}

RegistryStore::Speichern::Speichern(QString was)
{
    t_vorgang.namen.append(std::move(was));
}

RegistryStore::Speichern::~Speichern()
{
    t_vorgang.namen.removeLast();
    if (!t_vorgang.namen.isEmpty() || t_vorgang.fehlschlaege.isEmpty())
        return;
    QList<Fehlschlag> neu;
    neu.swap(t_vorgang.fehlschlaege);
    {
        Zustand& z = zustand();
        QMutexLocker lock(&z.mutex);
        // What was said this run is not said again: the setting, its file and the cause.
        neu.removeIf([&](const Fehlschlag& f) {
            const QString merk = f.datei + u'\n' + f.ursache + u'\n' + f.was;
            if (z.abgelehnt.contains(merk))
                return true;
            z.abgelehnt.insert(merk);
            // A write outside any save that fails later for the same file and cause says
            // nothing new either.
            z.abgelehnt.insert(f.datei + u'\n' + f.ursache);
            return false;
        });
        if (neu.isEmpty())
            return;
        z.offen.append({ notizFuer(neu), Anlass::Speichern });
    }
    meldeSchaeden();
}

void RegistryStore::setDateiFehlerMelder(DateiFehlerMelder melder)
{
    {
        Zustand& z = zustand();
        QMutexLocker lock(&z.mutex);
        melderSlot() = std::move(melder);
    }
    meldeSchaeden();
}

RegistryStore::DateiFehlerMelder& RegistryStore::dateiFehlerMelder()
{
    return melderSlot();
}

void RegistryStore::vergissGemeldeteSchaeden()
{
    Zustand& z = zustand();
    QMutexLocker lock(&z.mutex);
    z.gemeldet.clear();
    z.abgelehnt.clear();
    z.belegt.clear();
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

qint64 RegistryStore::vergeblicheWartezeiten()
{
    Zustand& z = zustand();
    QMutexLocker lock(&z.mutex);
    return z.vergeblicheWartezeiten;
}

std::chrono::milliseconds& RegistryStore::sperrFrist()
{
    return sperrFristSlot();
}
