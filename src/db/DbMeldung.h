// The table layer's exits to the user and the trace: trace lines go to the program-wide trace
// call, errors and questions to the message service, protocol lines to the protocol log.
#pragma once

#include <QString>

namespace DbMeldung {

// One trace line of an SQL statement or operation.
void trace(const QString& line);
// Whether a trace monitor listens: callers skip building the line otherwise.
bool traceAn();
// A database error shown to the user (table name and error text). A full disk is said once:
// every later disk-full error of the run is only counted. A write that failed because the folder
// cannot be written turns the rest of the run read-only (TSchreibschutz): it is said as that
// refusal, once for the user's action, and at the close every error goes to the trace only.
void fehler(const QString& text);
// Whether a text is a disk-full message, and whether one is still to be said. False means it
// was already said (or is being collected): the caller shows nothing and it is counted.
bool vollZeigen(const QString& text);
// The program's close: from beginneEnde on, disk-full errors are collected; endeGesammelt says
// them in one notice (how many changes could not be written) and returns their number, and says
// once that the run's changes were not saved when the folder turned read-only during the run.
void beginneEnde();
int endeGesammelt();
// Tests: forgets what was said and counted.
void setzeVollZurueck();
// A notice to the user (nothing went wrong, but something changed that the user must know).
void hinweis(const QString& text);
// A yes/no question to the user, yes preselected.
bool frage(const QString& text);
// A line of the protocol log ("IC 1 ...", "SC").
void protokoll(const QString& line);

} // namespace DbMeldung
