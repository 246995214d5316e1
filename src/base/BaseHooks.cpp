#include "base/BaseHooks.h"

#include <QDebug>

namespace {

// Stands in until the message service is installed: nothing may block on a dialog then.
class SilentMessageService final : public IMessageService
{
public:
    void pzFehler(const QString& fehler) override { qWarning().noquote() << "Fehler:" << fehler; }
    bool pzHinweis(const QString&, const QString& ueberschrift, const QString& hinweis, bool) override
    {
        qInfo().noquote() << ueberschrift << hinweis;
        return false;
    }
    bool pzJaNeinFrage(const QString&, const QString&, const QString&, bool vorgabe) override
    {
        return vorgabe;
    }
    bool pzWeiter(const QString&, const QString& ueberschrift, const QString& hinweis, bool) override
    {
        qInfo().noquote() << ueberschrift << hinweis;
        return false;
    }
};

class SilentProgressWindow final : public IProgressWindow
{
public:
    bool Execute() override { return true; }
    // Leaves abbruch untouched, so a caller's flag keeps the value it came in with.
    void UpdateAnzeige(const QString&, int32_t, bool&, int32_t) override { }
};

SilentMessageService g_silentMessages;
IMessageService* g_messages = nullptr;
ProgressFactory g_progressFactory;
IMainWindow* g_mainWindow = nullptr;
IFileDialogs* g_fileDialogs = nullptr;
BaseHooks::UrlOpener g_urlOpener;

} // namespace

namespace BaseHooks {

void setMessageService(IMessageService* service)
{
    g_messages = service;
}

IMessageService* installedMessageService()
{
    return g_messages;
}

IMessageService& messages()
{
    return g_messages ? *g_messages : g_silentMessages;
}

void setProgressFactory(ProgressFactory factory)
{
    g_progressFactory = std::move(factory);
}

ProgressFactory& progressFactory()
{
    return g_progressFactory;
}

std::unique_ptr<IProgressWindow> createProgress(const ProgressRequest& request)
{
    if (g_progressFactory) {
        if (auto window = g_progressFactory(request))
            return window;
    }
    return std::make_unique<SilentProgressWindow>();
}

void setMainWindow(IMainWindow* window)
{
    g_mainWindow = window;
}

IMainWindow* mainWindow()
{
    return g_mainWindow;
}

void setFileDialogs(IFileDialogs* dialogs)
{
    g_fileDialogs = dialogs;
}

IFileDialogs* fileDialogs()
{
    return g_fileDialogs;
}

void setUrlOpener(UrlOpener opener)
{
    g_urlOpener = std::move(opener);
}

UrlOpener& urlOpener()
{
    return g_urlOpener;
}

bool go2Internet(const QString& target)
{
    // Calling an empty std::function throws, hence the test first.
    return g_urlOpener && g_urlOpener(target);
}

} // namespace BaseHooks
