// Base of the service objects (screen, file system, file, protocol, web, print, callbook): a
// debug-line writer, a wait that keeps the user interface alive, and a message to all forms.
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

class Tssobject
{
public:
    Tssobject() = default;
    virtual ~Tssobject() = default;

    bool sstest = false;
    quint8 commerror = 0;

    // Appends one line to the debug log "rs232Protokoll.TXT" in the temporary folder, but only
    // when erzwingen is set, the debug log is switched on or the program file's path holds
    // "prot.exe". Failures lose the line.
    virtual void ssProt(const QString& s, bool erzwingen);

    // The program-wide debug-log switch: off at every start, set for the rest of the run by the
    // program options ("Protokoll für Hotline"); never stored.
    static bool debugLog();
    static void setDebugLog(bool an);

    // Waits while the application keeps handling its events; returns early when it quits.
    // 0 or a negative time returns at once. Under a ZeichenSperre it only sleeps.
    static void waitms(int milliseconds);

    // Held by drawing code for its duration: a wait inside it must not handle events, or a
    // repaint would re-enter the drawing that is still running.
    class ZeichenSperre
    {
    public:
        ZeichenSperre();
        ~ZeichenSperre();
        ZeichenSperre(const ZeichenSperre&) = delete;
        ZeichenSperre& operator=(const ZeichenSperre&) = delete;
        static bool aktiv();
    };

    // Posts a private window message to every form; the event owns the text.
    static void ssMeldunganAlle(int meldung, qintptr wp, qintptr lp, const QString& s);

    // The memory part of a debug line: peak working set in GiB (2 decimals, comma, 11 wide),
    // current working set and its growth since the previous line, in bytes.
    static QString speicherText(quint64 peakBytes, quint64 currentBytes, quint64 previousBytes);
    // One whole debug line for the given moment.
    static QString debugZeile(const QDateTime& jetzt, const QString& speicher, const QString& s);

    // Name of the debug log file.
    static QString debugDateiName() { return QStringLiteral("rs232Protokoll.TXT"); }
};
