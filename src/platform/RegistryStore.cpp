#include "platform/RegistryStore.h"

#include "platform/RegistryIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString groupOf(const QString& keyPath)
{
    QString g = keyPath;
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (g.startsWith(QLatin1Char('/')))
        g.remove(0, 1);
    while (g.endsWith(QLatin1Char('/')))
        g.chop(1);
    return g;
}

// QSettings treats '/' in a key as a group separator; a value name keeps its text by escaping it.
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

} // namespace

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

namespace {

// Damage found while reading, waiting for the notice hook; each file is reported once per run.
struct Schaeden
{
    QMutex mutex;
    QStringList offen;
    QSet<QString> gemeldet;
    RegistryStore::SchadenMelder melder;
};

Schaeden& schaeden()
{
    static Schaeden s;
    return s;
}

bool liesIni(QIODevice& geraet, QSettings::SettingsMap& map)
{
    // Read at most one byte past the limit: a larger file is damage, not a reason to allocate.
    const QByteArray text = geraet.read(RegistryIni::kHoechstGroesse + 1);
    RegistryIni::Werte werte;
    QStringList fehler;
    RegistryIni::Lies(text, werte, fehler);
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        map.insert(it.key(), it.value());
    if (!fehler.isEmpty()) {
        const auto* datei = qobject_cast<QFile*>(&geraet);
        const QString name = datei ? datei->fileName() : QString();
        Schaeden& s = schaeden();
        QMutexLocker lock(&s.mutex);
        if (!s.gemeldet.contains(name)) {
            s.gemeldet.insert(name);
            s.offen << QStringLiteral("Die Einstellungsdatei %1 ist beschädigt. Für das Folgende gelten "
                                      "die Vorgaben, die Datei wird beim nächsten Speichern bereinigt:")
                           .arg(name)
                    + u'\n' + fehler.mid(0, 10).join(u'\n');
        }
    }
    // Never a read error: QSettings would then refuse to write the repaired file.
    return true;
}

bool schreibeIni(QIODevice& geraet, const QSettings::SettingsMap& map)
{
    RegistryIni::Werte werte;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        werte.insert(it.key(), it.value().toString());
    const QByteArray text = RegistryIni::Schreibe(werte);
    return geraet.write(text) == text.size();
}

QSettings::Format iniFormat()
{
    static const QSettings::Format format
        = QSettings::registerFormat(QStringLiteral("ini"), liesIni, schreibeIni, Qt::CaseSensitive);
    return format;
}

// Hands waiting notices to the hook, outside any settings read.
void meldeSchaeden()
{
    QStringList texte;
    RegistryStore::SchadenMelder melder;
    {
        Schaeden& s = schaeden();
        QMutexLocker lock(&s.mutex);
        if (!s.melder || s.offen.isEmpty())
            return;
        texte.swap(s.offen);
        melder = s.melder;
    }
    for (const QString& t : texte)
        melder(t);
}

struct Store
{
    explicit Store(RegistryStore::Root root)
        : settings(RegistryStore::fileOf(root), iniFormat())
    {
        // The file is read here, so what it held of damage is known now.
        settings.contains(QStringLiteral("-"));
    }
    ~Store() { meldeSchaeden(); }
    QSettings settings;
};

bool writable(QSettings& s)
{
    QFileInfo fi(s.fileName());
    if (!fi.dir().exists() && !QDir().mkpath(fi.absolutePath()))
        return false;
    return s.isWritable();
}

} // namespace

bool RegistryStore::keyExists(Root root, const QString& keyPath)
{
    Store st(root);
    const QString g = groupOf(keyPath);
    if (g.isEmpty())
        return true;
    const QStringList all = st.settings.allKeys();
    const QString prefix = g + QLatin1Char('/');
    for (const QString& k : all)
        if (k.startsWith(prefix))
            return true;
    return false;
}

bool RegistryStore::valueExists(Root root, const QString& keyPath, const QString& name)
{
    Store st(root);
    return st.settings.contains(groupOf(keyPath) + QLatin1Char('/') + valueKey(name));
}

bool RegistryStore::readString(Root root, const QString& keyPath, const QString& name, QString& value)
{
    Store st(root);
    const QVariant v = st.settings.value(groupOf(keyPath) + QLatin1Char('/') + valueKey(name));
    if (!v.isValid())
        return false;
    value = v.toString();
    return true;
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
    Store st(root);
    if (!writable(st.settings))
        return false;
    st.settings.setValue(groupOf(keyPath) + QLatin1Char('/') + valueKey(name), value);
    st.settings.sync();
    return st.settings.status() == QSettings::NoError;
}

bool RegistryStore::writeInteger(Root root, const QString& keyPath, const QString& name, int value)
{
    return writeString(root, keyPath, name, QString::number(value));
}

bool RegistryStore::deleteValue(Root root, const QString& keyPath, const QString& name)
{
    Store st(root);
    const QString k = groupOf(keyPath) + QLatin1Char('/') + valueKey(name);
    if (!st.settings.contains(k))
        return false;
    if (!writable(st.settings))
        return false;
    st.settings.remove(k);
    st.settings.sync();
    return st.settings.status() == QSettings::NoError;
}

bool RegistryStore::deleteKey(Root root, const QString& keyPath)
{
    if (!keyExists(root, keyPath))
        return false;
    Store st(root);
    if (!writable(st.settings))
        return false;
    st.settings.remove(groupOf(keyPath));
    st.settings.sync();
    return st.settings.status() == QSettings::NoError;
}

QStringList RegistryStore::valueNames(Root root, const QString& keyPath)
{
    Store st(root);
    st.settings.beginGroup(groupOf(keyPath));
    QStringList out;
    for (const QString& k : st.settings.childKeys())
        out << nameOfKey(k);
    return out;
}

QStringList RegistryStore::subKeys(Root root, const QString& keyPath)
{
    Store st(root);
    st.settings.beginGroup(groupOf(keyPath));
    return st.settings.childGroups();
}

void RegistryStore::setSchadenMelder(SchadenMelder melder)
{
    {
        Schaeden& s = schaeden();
        QMutexLocker lock(&s.mutex);
        s.melder = std::move(melder);
    }
    meldeSchaeden();
}

void RegistryStore::vergissGemeldeteSchaeden()
{
    Schaeden& s = schaeden();
    QMutexLocker lock(&s.mutex);
    s.gemeldet.clear();
    s.offen.clear();
}
