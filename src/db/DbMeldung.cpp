#include "db/DbMeldung.h"

#include <QDebug>

namespace DbMeldung {

namespace {
std::function<void(const QString&)>& traceFn()
{
    static std::function<void(const QString&)> f;
    return f;
}
std::function<void(const QString&)>& fehlerFn()
{
    static std::function<void(const QString&)> f;
    return f;
}
std::function<bool(const QString&)>& frageFn()
{
    static std::function<bool(const QString&)> f;
    return f;
}
std::function<void(const QString&)>& protokollFn()
{
    static std::function<void(const QString&)> f;
    return f;
}
} // namespace

void trace(const QString& line)
{
    // One test while nothing listens: the trace sits on every statement.
    if (auto& f = traceFn())
        f(line);
}

bool traceAn() { return bool(traceFn()); }

void fehler(const QString& text)
{
    if (auto& f = fehlerFn())
        f(text);
    else
        qWarning().noquote() << text;
}

bool frage(const QString& text)
{
    // Without an answering window nobody can say yes: the engine gives up the call.
    auto& f = frageFn();
    return f ? f(text) : false;
}

void protokoll(const QString& line)
{
    if (auto& f = protokollFn())
        f(line);
}

void setTrace(std::function<void(const QString&)> f) { traceFn() = std::move(f); }
void setFehler(std::function<void(const QString&)> f) { fehlerFn() = std::move(f); }
void setFrage(std::function<bool(const QString&)> f) { frageFn() = std::move(f); }
void setProtokoll(std::function<void(const QString&)> f) { protokollFn() = std::move(f); }

} // namespace DbMeldung
