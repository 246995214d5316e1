// Packed bodies on every download path: a body is whole only when its packed bytes reach the
// announced length and its packed stream ends; a part is refused in German and the old file
// stays, in every form the transport asks for.
#include "WebTestHilfe.h"
#include "base/TEntpacker.h"
#include "web/TAsync.h"
#include "web/TInetSS.h"
#include "web/TWebRumpf.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

class GepacktTest : public webtest::WebTestBasis
{
protected:
    QNetworkAccessManager client;

    enum class Weg { InetDatei, InetSpeicher, SlotDatei, SlotSpeicher };

    struct Ergebnis
    {
        bool ok = false;
        QString fehler;
        QByteArray daten; // what the caller got: the file, or the memory
    };

    // One transfer of url to ziel (a file path) on the path weg.
    Ergebnis lade(Weg weg, const QString& url, const QString& ziel)
    {
        Ergebnis e;
        if (weg == Weg::InetDatei || weg == Weg::InetSpeicher) {
            if (weg == Weg::InetDatei) {
                e.ok = InetSS._GetInetFile(url, ziel, true, 0, nullptr, nullptr, 0);
                e.daten = lies(ziel);
            } else {
                QBuffer puffer(&e.daten);
                puffer.open(QIODevice::WriteOnly);
                e.ok = InetSS.GetInetMem(url, puffer, true, 0, nullptr, nullptr, 0);
            }
            e.fehler = TInetSS::LetzterFehler();
            return e;
        }
        int enden = 0;
        TAsync slot(&client, true, false);
        const bool datei = weg == Weg::SlotDatei;
        const auto ende = [&enden]() { ++enden; };
        EXPECT_TRUE(datei ? slot.Download(url, ziel, {}, ende, 60000) : slot.Get(url, {}, ende, 60000));
        EXPECT_TRUE(QTest::qWaitFor([&]() { return enden >= 1; }, 30000));
        QTest::qWait(20);
        EXPECT_EQ(enden, 1);
        e.ok = !slot.async_Fehler;
        e.fehler = slot.async_Fehlers;
        if (datei)
            e.daten = lies(ziel);
        else if (slot.ResponseStreamMem)
            e.daten = *slot.ResponseStreamMem;
        return e;
    }
};

TEST_F(GepacktTest, APackedBodyCutShortIsRefusedOnEveryPathAndTheOldFileStays)
{
    const QByteArray arten[] = { "gzip", "deflate", "br", "zstd" };
    const Weg wege[] = { Weg::InetDatei, Weg::InetSpeicher, Weg::SlotDatei, Weg::SlotSpeicher };
    const char* wegName[] = { "InetSS into a file", "InetSS into memory", "slot download", "slot get" };
    struct Fall
    {
        const char* name;
        int teil; // percent of the packed body sent, 0: all but its last byte
        bool ganzeLaenge; // announced: the whole packed body's length, else the part's
    };
    const Fall faelle[] = {
        { "whole", 100, true },
        { "half, under the whole length", 50, true },
        { "half, under the part's length", 50, false },
        { "all but the last byte, under the part's length", 0, false },
    };
    const QString host = QStringLiteral("127.0.0.1");
    const QRegularExpression kurz(QStringLiteral("^Die Verbindung zum Server 127\\.0\\.0\\.1 endete vor dem "
                                                 "Ende der Datei \\((\\d+) von (\\d+) Byte\\)\\.$"));
    for (const QByteArray& art : arten) {
        const QByteArray gepackt = webtest::packe(art, webtest::packText());
        ASSERT_GT(gepackt.size(), 1000);
        for (const Fall& f : faelle) {
            QUrlQuery q;
            q.addQueryItem(QStringLiteral("art"), QString::fromLatin1(art));
            q.addQueryItem(QStringLiteral("teil"), QString::number(f.teil));
            q.addQueryItem(QStringLiteral("fehlen"), QString::number(f.teil == 0 ? 1 : 0));
            q.addQueryItem(
                QStringLiteral("laenge"), f.ganzeLaenge ? QStringLiteral("ganz") : QStringLiteral("teil"));
            const QString url = server.url(QStringLiteral("/gepackt?") + q.query());
            const qint64 gesendet = f.teil == 0 ? gepackt.size() - 1 : gepackt.size() * f.teil / 100;
            for (int w = 0; w < 4; ++w) {
                SCOPED_TRACE(std::string(art.constData()) + ", " + f.name + ", " + wegName[w]);
                const QString ziel = pfad(QStringLiteral("ziel.txt"));
                schreibe(ziel, "alt");
                const Ergebnis e = lade(wege[w], url, ziel);
                EXPECT_EQ(e.ok, f.teil == 100);
                if (f.teil == 100) {
                    EXPECT_EQ(e.fehler.toStdString(), std::string());
                } else if (f.ganzeLaenge) {
                    // Cut short as a short plain body is: the packed bytes counted against the
                    // announced length (the transport may drop what it still held when the
                    // server closed, so the count is at most what was sent).
                    const QRegularExpressionMatch m = kurz.match(e.fehler);
                    ASSERT_TRUE(m.hasMatch()) << e.fehler.toStdString();
                    EXPECT_LE(m.captured(1).toLongLong(), gesendet);
                    EXPECT_EQ(m.captured(2).toLongLong(), gepackt.size());
                } else {
                    // Every announced byte came: only the packed stream's missing end tells.
                    EXPECT_EQ(e.fehler.toStdString(), TInetSS::KurzText(host, gesendet, 0).toStdString());
                }
                const bool datei = wege[w] == Weg::InetDatei || wege[w] == Weg::SlotDatei;
                if (f.teil == 100) {
                    EXPECT_TRUE(e.daten == webtest::packText()) << e.daten.size();
                } else if (datei) {
                    EXPECT_EQ(e.daten, QByteArray("alt"));
                } else if (wege[w] == Weg::SlotSpeicher) {
                    EXPECT_TRUE(e.daten.isEmpty());
                }
                EXPECT_TRUE(teilDateien().isEmpty());
            }
        }
    }
    // The transport asks for the forms it unpacks itself.
    const QByteArray angefragt = server.anfragen.last().kopf.value("accept-encoding");
    EXPECT_EQ(angefragt, TWebRumpf::AngefragteKodierungen());
}

TEST_F(GepacktTest, BytesAfterThePackedStreamAreRefusedOnEveryPathAndNamedAsSuch)
{
    const Weg wege[] = { Weg::InetDatei, Weg::InetSpeicher, Weg::SlotDatei, Weg::SlotSpeicher };
    const char* wegName[] = { "InetSS into a file", "InetSS into memory", "slot download", "slot get" };
    struct Fall
    {
        const char* art;
        const char* anhang; // sent after the whole packed stream, under the length of both
    };
    // Every form whose stream has an end, with a few bytes and with a single line feed after it.
    const Fall faelle[] = {
        { "gzip", "xyz" },
        { "gzip", "\n" },
        { "deflate", "xyz" },
        { "deflate", "\n" },
        { "br", "xyz" },
        { "br", "\n" },
        { "zstd", "xyz" },
        { "zstd", "\n" },
    };
    const QString erwartet = TInetSS::EntpackFehlerText(QStringLiteral("127.0.0.1"),
        QStringLiteral("nach dem Ende der gepackten Daten folgen weitere Bytes"));
    for (const Fall& f : faelle) {
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("art"), QString::fromLatin1(f.art));
        q.addQueryItem(QStringLiteral("teil"), QStringLiteral("100"));
        q.addQueryItem(QStringLiteral("laenge"), QStringLiteral("ganz"));
        q.addQueryItem(QStringLiteral("anhang"), QString::fromLatin1(QUrl::toPercentEncoding(f.anhang)));
        const QString url = server.url(QStringLiteral("/gepackt?") + q.query(QUrl::FullyEncoded));
        for (int w = 0; w < 4; ++w) {
            SCOPED_TRACE(std::string(f.art) + " + " + QByteArray(f.anhang).toPercentEncoding().toStdString()
                + ", " + wegName[w]);
            const QString ziel = pfad(QStringLiteral("ziel.txt"));
            schreibe(ziel, "alt");
            const Ergebnis e = lade(wege[w], url, ziel);
            EXPECT_FALSE(e.ok);
            EXPECT_EQ(e.fehler.toStdString(), erwartet.toStdString());
            if (wege[w] == Weg::InetDatei || wege[w] == Weg::SlotDatei) {
                EXPECT_EQ(e.daten, QByteArray("alt"));
            } else if (wege[w] == Weg::SlotSpeicher) {
                EXPECT_TRUE(e.daten.isEmpty());
            }
            EXPECT_TRUE(teilDateien().isEmpty());
        }
    }
    const webtest::WebTestServer::Anfrage& letzte = server.anfragen.last();
    EXPECT_EQ(letzte.wert(QStringLiteral("anhang")), QStringLiteral("\n"));
}

TEST_F(GepacktTest, TheUnpackerTellsAStreamCutShortDamageAndBytesAfterTheEnd)
{
    const QByteArray text = webtest::packText().left(200000);
    for (const QByteArray& art :
        { QByteArray("gzip"), QByteArray("deflate"), QByteArray("br"), QByteArray("zstd") }) {
        SCOPED_TRACE(art.constData());
        const QByteArray gepackt = webtest::packe(art, text);
        struct Fall
        {
            const char* name;
            QByteArray eingabe;
            bool ende;
            QString fehler; // empty: none
            QByteArray text; // what it unpacks to when whole
        };
        QByteArray kaputt = gepackt;
        for (qsizetype i = kaputt.size() / 3; i < kaputt.size() / 3 + 64; ++i)
            kaputt[i] = char(kaputt[i] ^ 0x5A);
        const QString beschaedigt = QStringLiteral("die gepackten Daten sind beschädigt");
        const QString danach = QStringLiteral("nach dem Ende der gepackten Daten folgen weitere Bytes");
        // gzip members and zstd frames may follow one another; the other forms end with their
        // one stream.
        const bool folgen = art == "gzip" || art == "zstd";
        const Fall faelle[] = {
            { "whole", gepackt, true, QString(), text },
            { "cut short", gepackt.left(gepackt.size() - 5), false, QString(), QByteArray() },
            { "damaged", kaputt, false, beschaedigt, QByteArray() },
            { "bytes after the end", gepackt + "xyz", false, danach, QByteArray() },
            { "one zero byte after the end", gepackt + QByteArray(1, '\0'), false, danach, QByteArray() },
            { "a second stream after the end", gepackt + gepackt, folgen, folgen ? QString() : danach,
                text + text },
            // The first byte of another member or frame may be the start of one cut short.
            { "the first byte of a second stream after the end", gepackt + gepackt.left(1), false,
                folgen ? QString() : danach, QByteArray() },
        };
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.name);
            TEntpacker e(TWebRumpf::ArtVon(art));
            QByteArray aus;
            // In small pieces: a stream is unpacked as it comes, never needing all of it at once.
            for (qsizetype i = 0; i < f.eingabe.size(); i += 777) {
                e.gib(f.eingabe.mid(i, 777));
                for (QByteArray s; !(s = e.naechstes(1000)).isEmpty();) {
                    EXPECT_LE(s.size(), 1000);
                    aus += s;
                }
            }
            EXPECT_EQ(e.amEnde(), f.ende);
            EXPECT_EQ(e.fehler().toStdString(), f.fehler.toStdString());
            if (f.ende) {
                EXPECT_TRUE(aus == f.text);
            } else if (f.fehler.isEmpty()) {
                EXPECT_TRUE(text.startsWith(aus));
            }
        }
    }
    // A zstd frame that asks for a window past what HTTP allows this form is refused before any
    // memory is taken for it.
    {
        TEntpacker e(TEntpacker::Art::Zstd);
        const QByteArray daten(12 * 1024 * 1024, 'z');
        ZSTD_CCtx* packer = ZSTD_createCCtx();
        ZSTD_CCtx_setParameter(packer, ZSTD_c_windowLog, 25);
        QByteArray gepackt(qsizetype(ZSTD_compressBound(size_t(daten.size()))), Qt::Uninitialized);
        gepackt.truncate(qsizetype(ZSTD_compress2(
            packer, gepackt.data(), size_t(gepackt.size()), daten.constData(), size_t(daten.size()))));
        ZSTD_freeCCtx(packer);
        e.gib(gepackt);
        EXPECT_TRUE(e.naechstes(1000).isEmpty());
        EXPECT_EQ(
            e.fehler(), QStringLiteral("die gepackten Daten verlangen mehr Arbeitsspeicher als erlaubt"));
    }
    EXPECT_EQ(TWebRumpf::ArtVon(" GZIP "), TEntpacker::Art::Gzip);
    EXPECT_EQ(TWebRumpf::ArtVon("identity"), TEntpacker::Art::Keine);
    EXPECT_EQ(TWebRumpf::ArtVon("compress"), TEntpacker::Art::Unbekannt);
    EXPECT_EQ(TWebRumpf::ArtVon("gzip, br"), TEntpacker::Art::Unbekannt);
}

} // namespace
