// The table layer's exits to the user and the trace: trace lines go to the program-wide trace
// call, errors and questions to the message service, protocol lines to the protocol log.
#pragma once

#include <QString>

namespace DbMeldung {

// One trace line of an SQL statement or operation.
void trace(const QString& line);
// Whether a trace monitor listens: callers skip building the line otherwise.
bool traceAn();
// A database error shown to the user (table name and error text).
void fehler(const QString& text);
// A notice to the user (nothing went wrong, but something changed that the user must know).
void hinweis(const QString& text);
// A yes/no question to the user, yes preselected.
bool frage(const QString& text);
// A line of the protocol log ("IC 1 ...", "SC").
void protokoll(const QString& line);

} // namespace DbMeldung
