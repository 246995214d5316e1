// A small HTTP server for the web tests, on 127.0.0.1 only, answering on the GUI thread: fixed
// bodies with 200, 404 and 500, an answer that never comes, a body cut off before its announced
// length, a body under any announced length, a body in slow pieces, a gzip body that unpacks to
// 1 GiB and one that is no gzip, a packed text in every form the transport asks for, whole, cut
// short or followed by other bytes, and every request kept for inspection.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <brotli/encode.h>
#include <memory>
#include <zlib.h>
#include <zstd.h>

namespace webtest {

// A gzip body of ungepackt zero bytes (a multiple of 1 MiB), built from one compressed MiB
// repeated: after a full flush the compressor keeps no history, so every MiB packs the same.
inline QByteArray gzipNullen(qint64 ungepackt)
{
    constexpr int kMiB = 1024 * 1024;
    const QByteArray nullen(kMiB, '\0');
    z_stream z {};
    deflateInit2(&z, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    auto packe = [&]() {
        QByteArray aus(kMiB, '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(nullen.constData()));
        z.avail_in = kMiB;
        z.next_out = reinterpret_cast<Bytef*>(aus.data());
        z.avail_out = kMiB;
        deflate(&z, Z_FULL_FLUSH);
        aus.truncate(kMiB - z.avail_out);
        return aus;
    };
    QByteArray gz = packe(); // with the gzip header
    const QByteArray stueck = packe();
    deflateEnd(&z);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(nullen.constData()), kMiB);
    const uLong crcMiB = crc;
    for (qint64 i = 1; i < ungepackt / kMiB; ++i) {
        gz += stueck;
        crc = crc32_combine(crc, crcMiB, kMiB);
    }
    gz += QByteArray("\x03\x00", 2); // an empty last block
    for (const quint32 wert : { quint32(crc), quint32(ungepackt) })
        for (int b = 0; b < 4; ++b)
            gz += char((wert >> (8 * b)) & 0xFF);
    return gz;
}

// 4,000,000 bytes of numbered lines, the text the packed answers carry.
inline const QByteArray& packText()
{
    static const QByteArray text = [] {
        QByteArray t;
        t.reserve(4000000);
        for (int i = 0; t.size() < 4000000; ++i)
            t += "Zeile " + QByteArray::number(i) + " DL" + QByteArray::number(qint64(i) * 7919 % 10000) + " "
                + QByteArray::number(qint64(i) * 104729 % 1000003) + '\n';
        t.truncate(4000000);
        return t;
    }();
    return text;
}

// daten packed in the form a "Content-Encoding" value names (gzip, deflate, br, zstd).
inline QByteArray packe(const QByteArray& art, const QByteArray& daten)
{
    if (art == "br") {
        size_t n = BrotliEncoderMaxCompressedSize(size_t(daten.size()));
        QByteArray aus(qsizetype(n), Qt::Uninitialized);
        BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, size_t(daten.size()),
            reinterpret_cast<const uint8_t*>(daten.constData()), &n, reinterpret_cast<uint8_t*>(aus.data()));
        aus.truncate(qsizetype(n));
        return aus;
    }
    if (art == "zstd") {
        QByteArray aus(qsizetype(ZSTD_compressBound(size_t(daten.size()))), Qt::Uninitialized);
        const size_t n
            = ZSTD_compress(aus.data(), size_t(aus.size()), daten.constData(), size_t(daten.size()), 3);
        aus.truncate(qsizetype(n));
        return aus;
    }
    z_stream z {};
    deflateInit2(&z, 6, Z_DEFLATED, art == "gzip" ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
    QByteArray aus(qsizetype(deflateBound(&z, uLong(daten.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(daten.constData()));
    z.avail_in = uInt(daten.size());
    z.next_out = reinterpret_cast<Bytef*>(aus.data());
    z.avail_out = uInt(aus.size());
    deflate(&z, Z_FINISH);
    aus.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return aus;
}

class WebTestServer : public QObject
{
public:
    struct Anfrage
    {
        QByteArray methode;
        QByteArray ziel; // path and query as sent
        QMap<QByteArray, QByteArray> kopf; // header names in lower case
        QByteArray body;
        QByteArray pfad() const { return ziel.split('?').value(0); }
        // A query value, decoded.
        QString wert(const QString& key) const
        {
            return QUrlQuery(QString::fromLatin1(ziel.mid(ziel.indexOf('?') + 1)))
                .queryItemValue(key, QUrl::FullyDecoded);
        }
    };

    // Takes one whole request off the front of the received bytes; false while it is incomplete.
    static bool zerlege(QByteArray& puffer, Anfrage& a)
    {
        const qsizetype ende = puffer.indexOf("\r\n\r\n");
        if (ende < 0)
            return false;
        const QList<QByteArray> zeilen = puffer.left(ende).split('\n');
        const QList<QByteArray> start = zeilen.value(0).trimmed().split(' ');
        a.methode = start.value(0);
        a.ziel = start.value(1);
        for (int i = 1; i < zeilen.size(); ++i) {
            const qsizetype dp = zeilen[i].indexOf(':');
            if (dp > 0)
                a.kopf[zeilen[i].left(dp).trimmed().toLower()] = zeilen[i].mid(dp + 1).trimmed();
        }
        const qint64 laenge = a.kopf.value("content-length", "0").toLongLong();
        if (puffer.size() < ende + 4 + laenge)
            return false;
        a.body = puffer.mid(ende + 4, laenge);
        puffer.clear();
        return true;
    }

    // Bodies served with 200, by path.
    QMap<QByteArray, QByteArray> inhalte;
    QList<Anfrage> anfragen;

    WebTestServer()
    {
        inhalte["/ok"] = "Hallo Welt";
        connect(&m_server, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                s->setParent(this);
                auto puffer = std::make_shared<QByteArray>();
                connect(s, &QTcpSocket::readyRead, this, [this, s, puffer]() {
                    puffer->append(s->readAll());
                    bearbeite(s, *puffer);
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    bool laeuft() const { return m_server.isListening(); }
    QString url(const QString& pfad) const
    {
        return QStringLiteral("http://127.0.0.1:") + QString::number(m_server.serverPort()) + pfad;
    }
    int anzahl(const QByteArray& pfad) const
    {
        int n = 0;
        for (const Anfrage& a : anfragen)
            n += a.pfad() == pfad ? 1 : 0;
        return n;
    }

private:
    static void antworte(
        QTcpSocket* s, int status, const QByteArray& text, const QByteArray& body, qint64 laenge = -1)
    {
        QByteArray kopf = "HTTP/1.1 " + QByteArray::number(status) + ' ' + text + "\r\n";
        kopf += "Content-Type: text/plain; charset=utf-8\r\nConnection: close\r\n";
        if (laenge != -2)
            kopf += "Content-Length: " + QByteArray::number(laenge >= 0 ? laenge : body.size()) + "\r\n";
        s->write(kopf + "\r\n" + body);
    }

    void bearbeite(QTcpSocket* s, QByteArray& puffer)
    {
        Anfrage a;
        if (!zerlege(puffer, a))
            return;
        anfragen.append(a);

        const QByteArray pfad = a.pfad();
        if (pfad == "/404") {
            antworte(s, 404, "Not Found", "nicht da");
        } else if (pfad == "/500") {
            antworte(s, 500, "Internal Server Error", "kaputt");
        } else if (pfad == "/langsam") {
            // Headers and nothing more: only the time-out ends this transfer.
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n");
        } else if (pfad == "/kurz") {
            antworte(s, 200, "OK", QByteArray(100, 'k'), 1000);
            s->disconnectFromHost();
            return;
        } else if (pfad == "/laenge") {
            // "Hallo Welt" under whatever length the query names, sent as it stands.
            s->write("HTTP/1.1 200 OK\r\nContent-Length: "
                + QUrl::fromPercentEncoding(a.ziel.mid(a.ziel.indexOf('=') + 1)).toLatin1()
                + "\r\nConnection: close\r\n\r\nHallo Welt");
        } else if (pfad == "/gzipbombe" || pfad == "/gzipkaputt") {
            // 1 MiB on the wire that unpacks to 1 GiB, or a body that is no gzip at all.
            static const QByteArray bombe = gzipNullen(qint64(1) << 30);
            const QByteArray body = pfad == "/gzipbombe" ? bombe : QByteArray(4096, 'g');
            s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Encoding: gzip\r\n"
                     "Content-Length: "
                + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        } else if (pfad == "/gepackt") {
            // packText packed as "art" names and followed by the bytes "anhang" names; "teil"
            // percent of it sent (or all but the last "fehlen" bytes), under the length of the
            // whole packed body ("laenge=ganz") or of the part sent ("laenge=teil"), then closed.
            const QByteArray art = a.wert(QStringLiteral("art")).toLatin1();
            static QMap<QByteArray, QByteArray> gepackt; // packed once for every request
            if (!gepackt.contains(art))
                gepackt.insert(art, packe(art, packText()));
            const QByteArray ganz = gepackt.value(art) + a.wert(QStringLiteral("anhang")).toLatin1();
            const int teil = a.wert(QStringLiteral("teil")).toInt();
            const int fehlen = a.wert(QStringLiteral("fehlen")).toInt();
            const QByteArray gesendet
                = ganz.left(fehlen > 0 ? ganz.size() - fehlen : ganz.size() * teil / 100);
            const qsizetype laenge
                = a.wert(QStringLiteral("laenge")) == QLatin1String("teil") ? gesendet.size() : ganz.size();
            s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Encoding: " + art
                + "\r\nContent-Length: " + QByteArray::number(laenge) + "\r\nConnection: close\r\n\r\n"
                + gesendet);
        } else if (pfad == "/post") {
            antworte(s, 200, "OK", "erhalten:" + a.body);
        } else if (pfad == "/stueckweise" || pfad == "/zaeh") {
            // Pieces of 1000 bytes without an announced length: five a few milliseconds apart, or
            // ten spaced wider than the transport's grouping of progress reports.
            const bool zaeh = pfad == "/zaeh";
            s->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            auto* t = new QTimer(s);
            auto teile = std::make_shared<int>(0);
            connect(t, &QTimer::timeout, s, [s, t, teile, zaeh]() {
                s->write(QByteArray(1000, char('a' + *teile)));
                if (++*teile == (zaeh ? 10 : 5)) {
                    t->stop();
                    s->disconnectFromHost();
                }
            });
            t->start(zaeh ? 150 : 10);
            return;
        } else if (inhalte.contains(pfad)) {
            antworte(s, 200, "OK", inhalte.value(pfad));
        } else {
            antworte(s, 404, "Not Found", "unbekannt");
        }
        s->disconnectFromHost();
    }

    QTcpServer m_server;
};

} // namespace webtest
