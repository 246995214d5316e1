// The blocking HTTP transport: a GET whose body goes to a local file and a GET whose body goes
// to memory. A call runs to its end on the calling thread; on the GUI thread it keeps the user
// interface alive meanwhile. A transfer succeeds only when the server answered 2xx and the whole
// body arrived; a file then takes its name complete, and a failed transfer leaves any earlier
// file of that name as it was.
#pragma once

#include "base/Tssobject.h"

#include <QString>
#include <functional>

class QIODevice;
class QLabel;
class QNetworkReply;
class QProgressBar;
class QUrl;

class TInetSS : public Tssobject
{
public:
    static constexpr int kStandardTimeout = 60000;
    static constexpr int kQrzTimeout = 50000;
    static constexpr int kLeseBlock = 1024;
    static constexpr qint64 kStandardErwartet = 10 * 1000;
    // The most a transfer takes when the caller names no maximum for its kind of file: a body
    // that goes on past it (or announces more) is stopped, never held or written whole.
    static constexpr qint64 kHoechstDatei = qint64(256) * 1024 * 1024;
    static constexpr qint64 kHoechstSpeicher = qint64(16) * 1024 * 1024;
    // The most of a body that waits unread: the network is not read further until it is taken,
    // so memory stays near this however fast the sender is, and every limit is seen in time.
    static constexpr qint64 kLesePuffer = 256 * 1024;
    // The overall deadline of a transfer, beside its time-out without progress (which a sender
    // of one byte now and then never reaches): time for the most bytes the transfer may take at
    // kMindestRate bytes per second, at least kMindestFrist and at most kHoechstFrist ms.
    static constexpr int kMindestFrist = 2 * 60 * 1000;
    static constexpr int kHoechstFrist = 60 * 60 * 1000;
    static constexpr qint64 kMindestRate = 64 * 1024;

    // Received bytes and expected size after each block.
    using StatusCallback = std::function<void(qint64 gelesen, qint64 erwartet)>;

    // weboeffnen: always load anew (every caller). mittimeout in ms, 0 or less for the default;
    // asize the expected size in thousands of bytes (0: unknown). Label and bar may be nullptr.
    // hoechstens: the most bytes the caller takes of this kind of file (0: kHoechstDatei or
    // kHoechstSpeicher); a "Content-Length" the server announces lowers it further.
    bool _GetInetFile(const QString& fileURL, const QString& FileName, bool weboeffnen, int mittimeout,
        QLabel* lFortschritt, QProgressBar* Fortschritt, int asize, const StatusCallback& callback = {},
        qint64 hoechstens = 0);
    // The same, each block written to TMem at its current position.
    bool GetInetMem(const QString& fileURL, QIODevice& TMem, bool weboeffnen, int mittimeout,
        QLabel* lFortschritt, QProgressBar* Fortschritt, int asize, const StatusCallback& callback = {},
        qint64 hoechstens = 0);
    // GetInetMem for a caller that has cleared the address already (a worker thread cannot ask
    // the user); it touches no label or bar.
    bool GetInetMemFreigegeben(const QUrl& url, QIODevice& TMem, int mittimeout);

    // The reply's "Content-Length"; 0 when missing, -1 when it is no whole number of bytes that
    // fits 64 bits (a server that sends such a header is not trusted with the transfer).
    static qint64 GetContentLength(const QNetworkReply& reply);
    // A header value as a length: the whole number, -1 for anything else (signs, blanks inside,
    // several values, more digits than 64 bits hold).
    static qint64 LiesLaenge(const QByteArray& wert);
    // The body length the server announced, 0 when none was given, -1 when the header cannot
    // be read. A packed body announces its packed bytes: they are what is measured against it.
    static qint64 AngekuendigteLaenge(const QNetworkReply& reply);
    // The message of a transfer refused for an unreadable "Content-Length".
    static QString LaengeFehlerText(const QByteArray& wert);
    // A progress bar's position for wert of erwartet bytes: the bytes themselves while they fit
    // the bar's int range, else scaled down so that erwartet itself still fits.
    static int BalkenWert(qint64 wert, qint64 erwartet);
    // The message of a transfer stopped at its limit of grenze bytes.
    static QString ZuGrossText(qint64 grenze);
    // The same for a packed body ("Content-Encoding"), whose unpacked bytes count.
    static QString EntpacktZuGrossText(qint64 grenze);
    // The time-out of a transfer: the default for 0 or less; QRZ pages always get their own.
    static int ZeitLimit(const QString& url, int mittimeout);
    // The overall deadline in ms of a transfer that takes at most hoechstens bytes.
    static int GesamtFrist(qint64 hoechstens);
    // Tests only: every transfer's overall deadline in ms from now on; 0 restores the rule.
    static void setGesamtFrist(int ms);

    // Why a transfer was stopped, in words for the user (a transfer that stays too slow says
    // TTempoWache::Text).
    static QString FristText(int ms);
    static QString StillstandText(int ms);
    static QString AbbruchText();

    // Stops the transfers running on the GUI thread now, as the cancel button of their progress
    // window asks: each fails with AbbruchText.
    static void BrichAb();

    // Why a finished reply is no success (network or TLS error, a status other than 2xx, fewer
    // bytes than announced), in German and naming the server; empty for a success.
    static QString AntwortFehler(const QNetworkReply& reply, qint64 gelesen);
    // A body that ended before its announced length (laenge 0: none announced).
    static QString KurzText(const QString& server, qint64 gelesen, qint64 laenge);
    // A packed body that cannot be unpacked, grund in German.
    static QString EntpackFehlerText(const QString& server, const QString& grund);
    // Why an address was not fetched at all: not one the transport takes, or plain http the
    // user did not allow.
    static QString FreigabeText(const QUrl& url);

    // Why the last transfer on this thread failed; empty after a success.
    static QString LetzterFehler();
    // Whether it was stopped for passing its announced size or its kind's maximum.
    static bool LetzterFehlerZuGross();
    // Whether the transport or the user stopped it (size, deadline, no progress, cancel), rather
    // than the server or the network: its text then says why in words for the user.
    static bool LetzterFehlerGestoppt();

private:
    bool lade(const QUrl& url, QIODevice& ziel, int timeout, QLabel* label, QProgressBar* bar,
        qint64 erwartet, const StatusCallback& callback, qint64 hoechstens);
};

extern TInetSS InetSS;
