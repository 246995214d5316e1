// Watches the speed of one transfer: a sender that keeps a connection alive with a few bytes
// now and then passes the time-out without progress, and a large limit gives it an overall
// deadline of an hour. The watch stops a transfer that brings fewer than kMindestTempo bytes
// per second over any window of kFenster ms.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class TTempoWache : public QObject
{
public:
    static constexpr int kFenster = 60 * 1000;
    static constexpr qint64 kMindestTempo = 1024;
    // The window is checked in this many steps, so a slow stretch is seen within a step of its end.
    static constexpr int kSchritte = 6;

    // gelesen: the bytes received so far; zuLangsam: called once when the speed stays too low.
    TTempoWache(std::function<qint64()> gelesen, std::function<void()> zuLangsam, QObject* parent = nullptr);

    // Starts the window now; stop() ends the watch.
    void start();
    void stop();

    // The window and the least speed in force (the seam's values while a test sets them).
    static int Fenster();
    static qint64 MindestTempo();
    // Tests only: a window of fensterMs and a least speed of bytesProSekunde; 0 restores the rule.
    static void setPruefung(int fensterMs, qint64 bytesProSekunde);

    // Why a transfer was stopped by the watch, in words for the user.
    static QString Text();

private:
    void pruefe();

    std::function<qint64()> m_gelesen;
    std::function<void()> m_zuLangsam;
    QTimer m_uhr;
    int m_fenster = kFenster;
    qint64 m_tempo = kMindestTempo;
    // The received total at each of the last kSchritte + 1 steps, the oldest first.
    QList<qint64> m_stand;
};
