// How hooks are written, in every folder:
// - Up-calls the program installs at start. A lower folder's calls into the windows above it are
//   one struct of std::function per folder, T<Name>Hooks, reached through <Name>Hooks::hooks()
//   (base/BaseSettingsHooks.h, ui/UiHooks.h, db/DbHooks.h, map/KarteHooks.h,
//   lists/KartenFensterHooks.h, app/container/ContainerHooks.h, photos/FotoHooks.h,
//   web/WebHooks.h, radio/SetupsPersistenzHooks.h). A service that is a window
//   with state of its own (message service, progress window, trace monitor, main window, file
//   dialogs, the DXCC chooser) is an interface object the window implements, installed through a
//   set and a get function as in this file. Each is installed in one place, an installiereHooks()
//   (or install()) of the window that serves it, and the hook's header names that window, so a
//   grep for a hook's name leads to its installer.
// - Seams only tests set: a static accessor that returns a std::function&, named after what it
//   replaces or observes (InfoModal::ModalErsatz(), TLogbuchSchreiber::schrittHook()). Unset, or
//   left at its default, the program does what it always does; nothing in src/ assigns it.
// - Tests install both kinds for a scope with ScopedHook (ScopedSeam for a seam), which puts the
//   previous one back; a static knob that is a plain variable gets ScopedWert, one behind a get
//   and a set function ScopedEinstellung.
//
// The upward calls of the lower layers: message service, progress window, trace monitor, main
// window, file dialogs and the web opener belong to higher layers, which install them at start.
// Until a hook is installed the base layer behaves as if the window were absent: no dialog ever
// opens from here, questions take their preselected answer, the trace costs one pointer test.
#pragma once

#include <QRect>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class QObject;
class QWidget;
class QProgressBar;
class QLabel;

// The modal dialogs of the message service.
class IMessageService
{
public:
    virtual ~IMessageService() = default;
    // The error dialog with one text; returns when the user closed it.
    virtual void pzFehler(const QString& fehler) = 0;
    // The notice dialog; check shows "Meldung nicht mehr anzeigen". Returns the check box state.
    virtual bool pzHinweis(
        const QString& caption, const QString& ueberschrift, const QString& hinweis, bool check)
        = 0;
    // The yes/no window; vorgabe is the preselected answer. Returns true for "yes".
    virtual bool pzJaNeinFrage(
        const QString& caption, const QString& ueberschrift, const QString& frage, bool vorgabe)
        = 0;
    // The notice dialog with a continue button. Returns the check box state.
    virtual bool pzWeiter(
        const QString& caption, const QString& ueberschrift, const QString& hinweis, bool check)
        = 0;
};

// What a long operation asks of the progress window when it opens one.
struct ProgressRequest
{
    QObject* owner = nullptr;
    QString caption;
    QString zeile;
    int32_t progressMax = 0;
    bool mitAbbruch = false;
    bool modal = false;
    bool mitGrafik = false;
    // Which window: the one-line window, or the map-cache window with one bar per cache stream
    // (rows 1 to 6) that reports through BalkenMaximum and BalkenPosition.
    enum class Art { Zeile, KartenCaches };
    Art art = Art::Zeile;
};

// One open progress window; freeing it closes the window.
class IProgressWindow
{
public:
    virtual ~IProgressWindow() = default;
    virtual bool Execute() = 0;
    // Shows the position; a non-empty zeile replaces the line text, a non-zero neuProgressMax the
    // maximum. abbruch receives a cancel request of the user.
    virtual void UpdateAnzeige(
        const QString& zeile, int32_t progressPos, bool& abbruch, int32_t neuProgressMax)
        = 0;
    // The rows of a window with one bar per row (1-based); the one-line window ignores them.
    virtual void BalkenMaximum(int /*zeile*/, int32_t /*max*/) { }
    virtual void BalkenPosition(int /*zeile*/, int32_t /*pos*/) { }
};

using ProgressFactory = std::function<std::unique_ptr<IProgressWindow>(const ProgressRequest&)>;

// The trace monitor window; exists only after the user opened it.
class ITraceMonitor
{
public:
    virtual ~ITraceMonitor() = default;
    // Shows or collects one line according to the window's check boxes; never fails.
    virtual void prot(const QString& text) = 0;
    // The "Anzeigen" check box.
    virtual bool anzeigen() const = 0;
    virtual void setAnzeigen(bool on) = 0;
};

// The parts of the main window the facade hands out, and its messages.
class IMainWindow
{
public:
    enum class ImageCollection { Rechts, Karte };

    virtual ~IMainWindow() = default;
    // The main window itself as the reference form for scaling.
    virtual QWidget* skalForm() = 0;
    virtual QObject* imageCollection(ImageCollection which) = 0;
    // The side-panel icons as an image list of 32, 20, 16, 15, 12 or 8 pixels; nullptr otherwise.
    virtual QObject* virtualImageListRechts(int pixelSize) = 0;
    virtual QWidget* splitViewRechts() = 0;
    // Bounds of the main menu bar and of the title bar; empty when the bar does not exist.
    virtual std::optional<QRect> hauptmenueBounds() = 0;
    virtual std::optional<QRect> titleBarBounds() = 0;
    virtual QProgressBar* fortschritt() = 0;
    virtual QLabel* fortschrittLabel() = 0;
    virtual void postMessage(int msg, qintptr wp, qintptr lp) = 0;
    virtual qintptr sendMessage(int msg, qintptr wp, qintptr lp) = 0;
    // Clears the side panel's notice and extra control and closes it; nothing without a side panel.
    virtual void schliesseRechtsCtrl() = 0;
};

// The file and folder dialogs. Without an installed hook every dialog counts as cancelled.
class IFileDialogs
{
public:
    virtual ~IFileDialogs() = default;
    // filter: "description|pattern|description|pattern". dest is preset and receives the choice.
    virtual bool openSaveFileDialog(QWidget* parent, const QString& defExt, const QString& filter,
        const QString& initialDir, const QString& title, QString& dest, bool isOpenDialog)
        = 0;
    // directory is preset and receives the chosen folder.
    virtual bool selectDirectory(const QString& caption, QString& directory) = 0;
};

namespace BaseHooks {

namespace detail {
// Read inline by the trace call, so that a missing monitor costs one test.
inline ITraceMonitor* traceMonitor = nullptr;
}

// nullptr restores the silent default (errors go to the Qt warning log, questions take their
// preselected answer, check boxes stay clear).
void setMessageService(IMessageService* service);
IMessageService& messages();

// An empty factory restores the default: a progress window that shows nothing and never cancels.
void setProgressFactory(ProgressFactory factory);
// The installed factory, for ScopedProgressFactory.
ProgressFactory& progressFactory();
std::unique_ptr<IProgressWindow> createProgress(const ProgressRequest& request);

inline void setTraceMonitor(ITraceMonitor* monitor)
{
    detail::traceMonitor = monitor;
}
inline ITraceMonitor* traceMonitor()
{
    return detail::traceMonitor;
}

void setMainWindow(IMainWindow* window);
IMainWindow* mainWindow();

void setFileDialogs(IFileDialogs* dialogs);
IFileDialogs* fileDialogs();

// Opens a web address, a mail address or a file with the desktop's default action. Nothing is
// shown on failure; the result says whether the desktop took the target (false without a hook),
// for the few callers that tell the user.
using UrlOpener = std::function<bool(const QString&)>;
void setUrlOpener(UrlOpener opener);
// The installed opener, for ScopedUrlOpener.
UrlOpener& urlOpener();
bool go2Internet(const QString& target);

// Installs a hook for one scope and puts the previous one back; for tests and temporary windows.
// One guard for both kinds of hook: ScopedHook<T, &set, &get> takes an interface object through
// its set and get functions, ScopedHook<T, &slot> a value (a struct of calls, or one call) through
// the accessor that returns a reference to the installed one.
template <typename T, auto... Zugriff> class ScopedHook;

template <typename T, void (*Set)(T*), T* (*Get)()> class ScopedHook<T, Set, Get>
{
public:
    explicit ScopedHook(T* hook)
        : m_previous(Get())
    {
        Set(hook);
    }
    ~ScopedHook() { Set(m_previous); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

private:
    T* m_previous;
};

template <typename T, T& (*Slot)()> class ScopedHook<T, Slot>
{
public:
    explicit ScopedHook(T hook)
        : m_previous(std::move(Slot()))
    {
        Slot() = std::move(hook);
    }
    ~ScopedHook() { Slot() = std::move(m_previous); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

private:
    T m_previous;
};

// The guard of a test seam, its type taken from the seam's accessor:
// BaseHooks::ScopedSeam<&TLogbuchSchreiber::schrittHook> s([](auto) { ... });
template <auto Slot> using ScopedSeam = ScopedHook<std::remove_reference_t<decltype(Slot())>, Slot>;

// The guard of a static knob a test turns that is a plain variable (a global, a class's static
// member) rather than a seam's accessor: it sets the knob for one scope, or only keeps its value
// while the test turns it, and puts the value before back also when the test stops early.
// BaseHooks::ScopedWert start(GlobStartVerzeichnis, ordner);
template <typename T> class ScopedWert
{
public:
    ScopedWert(T& knopf, std::type_identity_t<T> wert)
        : m_knopf(knopf)
        , m_previous(std::exchange(knopf, std::move(wert)))
    { }
    explicit ScopedWert(T& knopf)
        : m_knopf(knopf)
        , m_previous(knopf)
    { }
    ~ScopedWert() { m_knopf = std::move(m_previous); }
    ScopedWert(const ScopedWert&) = delete;
    ScopedWert& operator=(const ScopedWert&) = delete;

private:
    T& m_knopf;
    T m_previous;
};

// The same for a knob behind a get and a set function:
// BaseHooks::ScopedEinstellung<&KarteHooks::MaxZoomFaktor, &KarteHooks::setMaxZoomFaktor> z(10);
template <auto Get, auto Set> class ScopedEinstellung
{
public:
    using T = std::remove_cvref_t<decltype(Get())>;
    explicit ScopedEinstellung(T wert)
        : m_previous(Get())
    {
        Set(std::move(wert));
    }
    ScopedEinstellung()
        : m_previous(Get())
    { }
    ~ScopedEinstellung() { Set(std::move(m_previous)); }
    ScopedEinstellung(const ScopedEinstellung&) = delete;
    ScopedEinstellung& operator=(const ScopedEinstellung&) = delete;

private:
    T m_previous;
};

IMessageService* installedMessageService();
using ScopedMessageService = ScopedHook<IMessageService, &setMessageService, &installedMessageService>;
using ScopedTraceMonitor = ScopedHook<ITraceMonitor, &setTraceMonitor, &traceMonitor>;
using ScopedMainWindow = ScopedHook<IMainWindow, &setMainWindow, &mainWindow>;
using ScopedFileDialogs = ScopedHook<IFileDialogs, &setFileDialogs, &fileDialogs>;
using ScopedProgressFactory = ScopedHook<ProgressFactory, &progressFactory>;
using ScopedUrlOpener = ScopedHook<UrlOpener, &urlOpener>;

} // namespace BaseHooks
