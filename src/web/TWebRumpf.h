// The body of one HTTP answer as it comes over the network, for both transports (TInetSS and
// TAsync), as TWebDatei is the file side of both: it takes each raw block, unpacks a packed body
// itself (TEntpacker) and gives the unpacked pieces, or the reason to stop. Its rules: the raw
// bytes are measured against the announced "Content-Length", the unpacked ones against the
// limit of the kind of file (a plain body's announced length lowers it), and a packed stream is
// whole only when it came to its end. The transport asks for the packed forms itself, so that
// the network layer hands the body over as it came.
#pragma once

#include "base/TEntpacker.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QNetworkReply;

class TWebRumpf
{
public:
    enum class Stopp {
        Keiner,
        Laenge, // the announced length cannot be read: not one byte is taken
        ZuGross, // more announced or sent than allowed: nothing past the limit is given
        Entpacken, // the packed bytes cannot be unpacked
    };

    // The value of the request header "Accept-Encoding": the forms a body unpacks.
    static QByteArray AngefragteKodierungen();
    // The form of a "Content-Encoding" value ("identity" and none: Keine; several or one not
    // asked for: Unbekannt).
    static TEntpacker::Art ArtVon(const QByteArray& kodierung);

    // hoechstens: the most unpacked bytes this kind of file may have; stueck: the most bytes of
    // one piece naechstes gives.
    TWebRumpf(qint64 hoechstens, qint64 stueck);
    ~TWebRumpf();
    TWebRumpf(const TWebRumpf&) = delete;
    TWebRumpf& operator=(const TWebRumpf&) = delete;

    // The answer's server (for the messages) and its headers, as often as they may have come or
    // changed; false when the body must not be taken (stopp() says why).
    bool kopf(const QString& server, const QByteArray& laenge, const QByteArray& kodierung);
    bool kopf(const QNetworkReply& reply);
    // The next block as it came over the network; false when it goes past the announced length
    // or the body has stopped.
    bool gib(const QByteArray& block);
    // The next unpacked piece of what was given, counted against the limit: a packed body may
    // unpack to many times its size, so the limit is checked before the next piece is made.
    // Empty when the blocks given are used up, and when the body must stop.
    QByteArray naechstes();

    Stopp stopp() const { return m_stopp; }
    // Why the body stopped, in German; empty while it goes on.
    QString text() const;
    // After a transfer that ended with all its announced bytes: why the body is still not
    // whole (a packed stream damaged, followed by other bytes or stopping before its end); the
    // reason it stopped, if it did; empty when it is whole.
    QString schluss();

    bool gepackt() const { return m_gepackt; }
    // Bytes as they came over the network, and unpacked bytes given out.
    qint64 roh() const { return m_roh; }
    qint64 entpackt() const { return m_entpackt; }

private:
    bool stoppe(Stopp grund, qint64 grenze = 0, bool entpackt = false);
    TEntpacker& entpacker();

    const qint64 m_hoechstens;
    const qint64 m_stueck;
    QString m_server;
    QByteArray m_kodierung;
    bool m_gepackt = false;
    qint64 m_rohGrenze; // the announced length, for the raw bytes
    qint64 m_grenze; // the limit of the unpacked bytes
    qint64 m_roh = 0;
    qint64 m_entpackt = 0;
    std::unique_ptr<TEntpacker> m_entpacker; // made with the first block, its form known then
    Stopp m_stopp = Stopp::Keiner;
    qint64 m_stoppGrenze = 0; // the limit that stopped it
    bool m_stoppEntpackt = false; // that limit counted unpacked bytes of a packed body
    QByteArray m_laengeWert; // an unreadable "Content-Length", for the message
};
