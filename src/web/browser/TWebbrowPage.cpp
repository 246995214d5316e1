#include "web/browser/TWebbrowPage.h"

TWebbrowPage::TWebbrowPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{ }

bool TWebbrowPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame)
{
    // Frames inside a page are the page's own business.
    if (!isMainFrame || !VorNavigation)
        return true;
    bool cancel = false;
    VorNavigation(url, &cancel);
    return !cancel;
}

QWebEnginePage* TWebbrowPage::createWindow(WebWindowType)
{
    return NeuesFenster ? NeuesFenster() : nullptr;
}

void TWebbrowPage::javaScriptAlert(const QUrl&, const QString&) { }

bool TWebbrowPage::javaScriptConfirm(const QUrl&, const QString&)
{
    return false;
}

bool TWebbrowPage::javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*)
{
    return false;
}

// Pages' console output is of no use to the user and would flood the terminal.
void TWebbrowPage::javaScriptConsoleMessage(
    JavaScriptConsoleMessageLevel, const QString&, int, const QString&)
{ }
