// The per-user and per-machine key/value store that stands in for the Windows registry.
// Two INI files: the user layer $XDG_CONFIG_HOME/Zorbin/registry.ini and the machine layer
// <first of $XDG_CONFIG_DIRS, else /etc/xdg>/Zorbin/registry.ini. Key paths keep their
// Windows form ("Software\Zorbin\Morvath\6"); the 32-bit twin is just another key path.
// Every call reports success instead of throwing; a missing key or value is a false result.
// A write that would make the file larger than the reader takes is refused and said through the
// notice hook; the file stays as it was.
// Values are plain text (RegistryIni): a damaged file gives what it still holds, the rest are the
// callers' defaults, and the damage is reported once through the notice hook.
// A file is parsed once and then served from memory until it changes: every access compares the
// file's device, inode, size and time of change with those it was read at, and a write through
// the store keeps the memory copy current.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class RegistryStore
{
public:
    enum Root { CurrentUser, LocalMachine };

    static QString fileOf(Root root);

    static bool keyExists(Root root, const QString& keyPath);
    static bool valueExists(Root root, const QString& keyPath, const QString& name);
    static bool readString(Root root, const QString& keyPath, const QString& name, QString& value);
    static bool readInteger(Root root, const QString& keyPath, const QString& name, int& value);
    static bool writeString(Root root, const QString& keyPath, const QString& name, const QString& value);
    static bool writeInteger(Root root, const QString& keyPath, const QString& name, int value);
    static bool deleteValue(Root root, const QString& keyPath, const QString& name);
    static bool deleteKey(Root root, const QString& keyPath);
    static QStringList valueNames(Root root, const QString& keyPath);
    static QStringList subKeys(Root root, const QString& keyPath);

    // A value of a settings file that was set aside for its size ("registry.ini.zu-gross", a
    // numbered one beside it): the newest such file that holds it gives it, datei names that
    // file. The file is searched line by line, never read whole; false when none holds it.
    static bool readStringBeiseite(
        Root root, const QString& keyPath, const QString& name, QString& value, QString* datei = nullptr);

    // Receives the text of a notice about a damaged settings file (set by the program at start;
    // damage found before is handed over when it is set). Each file is reported once per run.
    using SchadenMelder = std::function<void(const QString& text)>;
    static void setSchadenMelder(SchadenMelder melder);
    // Tests only: read every file anew and report its damage again.
    static void vergissGemeldeteSchaeden();
    // How often a settings file was read from disk in this run (a file looked for that was never
    // there is not counted); for tests and the benchmark.
    static qint64 dateiLesungen();
};
