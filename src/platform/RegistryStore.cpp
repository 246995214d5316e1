#include "platform/RegistryStore.h"

#include <QDir>
#include <QFileInfo>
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

struct Store
{
    explicit Store(RegistryStore::Root root)
        : settings(RegistryStore::fileOf(root), QSettings::IniFormat)
    {
    }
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
