// Unpacks a body that the server sent packed ("Content-Encoding"), piece by piece as it arrives.
// The transport asks for the packed forms itself and unpacks them here, not in the network
// layer: only so are the packed bytes counted against the announced length, and only so is it
// known whether the packed stream came to its proper end. A stream cut short unpacks to a part
// of the file that looks whole (up to the last complete line, say); it must be refused.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class TEntpacker
{
public:
    enum class Art { Keine, Gzip, Deflate, Brotli, Zstd, Unbekannt };

    // The value of the request header "Accept-Encoding": the forms this class unpacks.
    static QByteArray AngefragteKodierungen();
    // The form of a "Content-Encoding" value ("identity" and none: Keine; several or one
    // not asked for: Unbekannt).
    static Art ArtVon(const QByteArray& kodierung);

    explicit TEntpacker(Art art);
    ~TEntpacker();
    TEntpacker(const TEntpacker&) = delete;
    TEntpacker& operator=(const TEntpacker&) = delete;

    // Hands over the next packed bytes; the unpacked bytes are then taken with naechstes until
    // it returns nothing. Bytes handed over before are used up by then.
    void gib(const QByteArray& gepackt);
    // The next unpacked piece of at most hoechstens bytes: a packed body may unpack to many
    // times its size, and the caller checks its limit before the next piece is made. Empty when
    // the bytes handed over are used up, at the end of the stream, or after damage.
    QByteArray naechstes(qsizetype hoechstens);
    // Whether the packed stream came to its proper end (with its check sums, where it has any).
    bool amEnde() const;
    // Why the packed data cannot be unpacked, in German; empty while they can.
    QString fehler() const;

private:
    struct Zustand;
    std::unique_ptr<Zustand> z;
};
