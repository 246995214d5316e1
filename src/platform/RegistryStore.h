// The per-user and per-machine key/value store that stands in for the Windows registry.
// Two INI files: the user layer $XDG_CONFIG_HOME/Zorbin/registry.ini and the machine layer
// <first of $XDG_CONFIG_DIRS, else /etc/xdg>/Zorbin/registry.ini. Key paths keep their
// Windows form ("Software\Zorbin\Morvath\6"); the 32-bit twin is just another key path.
// Every call reports success instead of throwing; a missing key or value is a false result.
// A write that would make the file larger than the reader takes is refused, and a write that fails
// (a full disk, a folder that cannot be written) is lost; both are said through the notice hook,
// naming the setting in the user's words (Speichern), and the file stays as it was.
// A write of a value the file already holds writes nothing; a write waits a short while for the
// lock another program holds (once, not once per setting) and is then said as not saved.
// Values are plain text (RegistryIni): a damaged file gives what it still holds, the rest are the
// callers' defaults, and the damage is reported once through the notice hook. A settings file
// that is no regular file (a named pipe, a device, a folder) is never opened: the defaults hold,
// it is named once and never replaced.
// A file is parsed once and then served from memory until it changes: every access compares the
// file's device, inode, size and time of change with those it was read at, and a write through
// the store keeps the memory copy current.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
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

    // Whether the layer's folder is there or can be made: a write to a layer that is reachable
    // and fails (a full disk) is said, and not put into another layer instead.
    static bool erreichbar(Root root);

    // A save of settings the user changed, named in the user's words ("IOTA-Liste mit statischem
    // Cursor"): the key path means nothing to the user. Every write inside the scope that fails
    // or is refused for the file's size is said when the outermost save ends, in one notice that
    // names what was not saved, the file and the cause; an inner save names the writes inside it.
    // Each setting, file and cause is said once a run. A write outside any save is said at once,
    // once a run for each file and cause, naming no setting. Saves belong to the thread that
    // opens them.
    class Speichern
    {
    public:
        explicit Speichern(QString was);
        ~Speichern();
        Speichern(const Speichern&) = delete;
        Speichern& operator=(const Speichern&) = delete;
    };

    // When a notice about the settings file arises: while a setting is read (the file is
    // damaged, or too large and not read), or while settings are saved (a write refused for the
    // file's size, or failed). A reader's notice waits for the program's event loop; a save's
    // may be the program's last act and is said at once.
    enum class Anlass { Lesen, Speichern };
    // Receives the notices about the settings files: damage, a file too large to be read, a
    // write refused for its size, a save that failed. Installed by each program at start (base
    // EinstellungsHinweis); notices found before are handed over when it is set. Each damaged
    // file is reported once per run.
    using DateiFehlerMelder = std::function<void(const QString& text, Anlass anlass)>;
    static void setDateiFehlerMelder(DateiFehlerMelder melder);
    // The installed reporter, for the scoped guard (EinstellungsHinweis::ScopedDateiFehlerMelder).
    static DateiFehlerMelder& dateiFehlerMelder();
    // Tests only: read every file anew and report its damage, and every refused or failed write,
    // again.
    static void vergissGemeldeteSchaeden();
    // How often a settings file was read from disk in this run (a file looked for that was never
    // there is not counted); for tests and the benchmark.
    static qint64 dateiLesungen();
    // How often a write waited for the lock of a settings file and gave up because another
    // program held it. After such a wait, writes to that file try the lock once without waiting
    // until it is had again: a save of many settings waits once. For tests.
    static qint64 vergeblicheWartezeiten();
    // Tests only: how long a write waits for the lock another program holds (2 s).
    static std::chrono::milliseconds& sperrFrist();
};
