// A page of the browser panel: it asks before each navigation, hands new windows to the panel and
// never opens a script dialog (alerts, confirmations and prompts are answered "no").
#pragma once

#include <QWebEnginePage>
#include <functional>

class TWebbrowPage : public QWebEnginePage
{
    Q_OBJECT
public:
    TWebbrowPage(QWebEngineProfile* profile, QObject* parent);

    // Asked before the page navigates; setting *cancel keeps it where it is.
    std::function<void(const QUrl& url, bool* cancel)> VorNavigation;
    // Gives the page that receives a new window; none refuses the window.
    std::function<QWebEnginePage*()> NeuesFenster;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
        QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
        const QString& sourceID) override;
};
