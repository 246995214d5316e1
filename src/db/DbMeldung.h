// Where the table layer's trace lines and error texts go. Until the program-wide trace monitor
// and message service hooks exist, these two functions are the only exits; they are re-pointed
// there once. Tests install recorders.
#pragma once

#include <QString>
#include <functional>

namespace DbMeldung {

// One trace line of an SQL statement or operation.
void trace(const QString& line);
// Whether anything listens to the trace: callers skip building the line otherwise.
bool traceAn();
// A database error shown to the user (table name and error text).
void fehler(const QString& text);
// A yes/no question to the user (default answer yes); false when nobody can answer.
bool frage(const QString& text);
// A line of the protocol log ("IC 1 ...", "SC").
void protokoll(const QString& line);

// Test recorders; an empty function restores the default (trace and protocol dropped,
// errors written to the debug output).
void setTrace(std::function<void(const QString&)> f);
void setFehler(std::function<void(const QString&)> f);
void setFrage(std::function<bool(const QString&)> f);
void setProtokoll(std::function<void(const QString&)> f);

} // namespace DbMeldung
