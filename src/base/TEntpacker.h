// Unpacks a packed stream (gzip, deflate, brotli, zstd) piece by piece as its bytes arrive, and
// says whether the stream came to its proper end. A stream cut short unpacks to a part of the
// file that looks whole (up to the last complete line, say); it must be refused. The web's
// packed bodies (TWebRumpf) and the starter data unpack here.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class TEntpacker
{
public:
    enum class Art { Keine, Gzip, Deflate, Brotli, Zstd, Unbekannt };

    explicit TEntpacker(Art art);
    ~TEntpacker();
    TEntpacker(const TEntpacker&) = delete;
    TEntpacker& operator=(const TEntpacker&) = delete;

    // Hands over the next packed bytes; the unpacked bytes are then taken with naechstes until
    // it returns nothing. Bytes handed over before are used up by then.
    void gib(const QByteArray& gepackt);
    // The next unpacked piece of at most hoechstens bytes: a packed stream may unpack to many
    // times its size, and the caller checks its limit before the next piece is made. Empty when
    // the bytes handed over are used up, at the end of the stream, or after damage.
    QByteArray naechstes(qsizetype hoechstens);
    // Whether the packed stream came to its proper end (with its check sums, where it has any)
    // and every byte handed over belongs to it.
    bool amEnde() const;
    // Why the packed data cannot be unpacked, in German; empty while they can.
    QString fehler() const;

private:
    struct Zustand;
    std::unique_ptr<Zustand> z;
};
