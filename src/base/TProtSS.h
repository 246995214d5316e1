// The protocol object and the protocol log "mvprotokoll.txt": the log is on for exactly the run
// in which the marker "mvprotokoll.dat" lay in the current folder at the first protocol call
// after the settings object exists; the marker is then deleted.
#pragma once

#include "base/Tssobject.h"

class TProtSS : public Tssobject
{
public:
    void ProtFile(const QString& s, bool erzwingen) { ssProt(s, erzwingen); }

    // 0 undecided, 1 on, 2 off.
    static int protokollZustand();
    // Forgets the decision, as at the start of a run (tests start several runs in one process).
    static void neuerLauf();

    static QString markerName() { return QStringLiteral("mvprotokoll.dat"); }
    static QString protokollName() { return QStringLiteral("mvprotokoll.txt"); }
    static QString protokollZeile(const QDateTime& jetzt, const QString& text);
};

extern TProtSS ProtSS;

// Appends one protocol line when the protocol log is on.
void Protokoll(const QString& text);

// The module trace hook: does nothing.
inline void ModulProt(const QString& /*modul*/, const QString& /*text*/) { }
