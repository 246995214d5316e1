// The body of an HTTP answer on its own, without a network: its headers and raw blocks in, the
// unpacked pieces or the reason to stop out, as both transports take them.
#include "WebTestServer.h"
#include "web/TInetSS.h"
#include "web/TWebRumpf.h"

#include <gtest/gtest.h>

namespace {

TEST(WebRumpfTest, EachRuleOfTheBodyIsAnsweredOnce)
{
    using S = TWebRumpf::Stopp;
    const QString server = QStringLiteral("dl0abc.example");
    const QByteArray text = webtest::packText().left(100000);
    const QByteArray gz = webtest::packe("gzip", text);
    ASSERT_LT(gz.size(), 50000);
    QByteArray kaputt = gz;
    for (qsizetype i = kaputt.size() / 3; i < kaputt.size() / 3 + 64; ++i)
        kaputt[i] = char(kaputt[i] ^ 0x5A);
    const QByteArray gzLaenge = QByteArray::number(gz.size());
    const auto entpackFehler
        = [&](const char* grund) { return TInetSS::EntpackFehlerText(server, QString::fromUtf8(grund)); };
    constexpr qint64 kArt = 1 << 20; // the kind's limit where the case names none
    struct Fall
    {
        const char* name;
        QByteArray laenge; // "Content-Length" as sent, empty: none
        QByteArray kodierung; // "Content-Encoding"
        qint64 hoechstens;
        QByteArray body; // as it came over the network
        bool kopf; // the body may be taken
        S stopp;
        QString text; // why it stopped
        QString schluss; // why it is no whole body at the end
        qint64 entpackt; // unpacked bytes given, -1: the start of the text up to a limit
    };
    const Fall faelle[] = {
        { "plain, no length", "", "", kArt, text, true, S::Keiner, {}, {}, text.size() },
        { "plain under its length", "100000", "", kArt, text, true, S::Keiner, {}, {}, text.size() },
        { "identity is plain", "100000", " Identity ", kArt, text, true, S::Keiner, {}, {}, text.size() },
        { "an unreadable length", "1e5", "", kArt, text, false, S::Laenge, TInetSS::LaengeFehlerText("1e5"),
            TInetSS::LaengeFehlerText("1e5"), 0 },
        { "more announced than the kind may have", "2000000", "", kArt, text, false, S::ZuGross,
            TInetSS::ZuGrossText(kArt), TInetSS::ZuGrossText(kArt), 0 },
        { "plain, more sent than announced", "50000", "", kArt, text, true, S::ZuGross,
            TInetSS::ZuGrossText(50000), TInetSS::ZuGrossText(50000), -1 },
        { "plain without length past the kind's limit", "", "", 60000, text, true, S::ZuGross,
            TInetSS::ZuGrossText(60000), TInetSS::ZuGrossText(60000), -1 },
        // A packed body's length counts its packed bytes; unpacked it may be larger.
        { "gzip under its packed length", gzLaenge, "gzip", kArt, gz, true, S::Keiner, {}, {}, text.size() },
        { "x-gzip under no length", "", "x-gzip", kArt, gz, true, S::Keiner, {}, {}, text.size() },
        { "gzip past the kind's limit unpacked", gzLaenge, "gzip", 60000, gz, true, S::ZuGross,
            TInetSS::EntpacktZuGrossText(60000), TInetSS::EntpacktZuGrossText(60000), -1 },
        { "gzip, more sent than announced", QByteArray::number(gz.size() - 10), "gzip", kArt, gz, true,
            S::ZuGross, TInetSS::ZuGrossText(gz.size() - 10), TInetSS::ZuGrossText(gz.size() - 10), -1 },
        { "gzip cut short under the part's length", QByteArray::number(gz.size() - 5), "gzip", kArt,
            gz.left(gz.size() - 5), true, S::Keiner, {}, TInetSS::KurzText(server, gz.size() - 5, 0), -1 },
        { "gzip without a single byte", "0", "gzip", kArt, {}, true, S::Keiner, {},
            TInetSS::KurzText(server, 0, 0), 0 },
        { "gzip damaged", "", "gzip", kArt, kaputt, true, S::Entpacken,
            entpackFehler("die gepackten Daten sind beschädigt"),
            entpackFehler("die gepackten Daten sind beschädigt"), -1 },
        { "gzip followed by other bytes", "", "gzip", kArt, gz + "xyz", true, S::Entpacken,
            entpackFehler("nach dem Ende der gepackten Daten folgen weitere Bytes"),
            entpackFehler("nach dem Ende der gepackten Daten folgen weitere Bytes"), text.size() },
        { "a packing not asked for", "", "compress", kArt, "abc", true, S::Entpacken,
            entpackFehler("die Art der Packung ist unbekannt"),
            entpackFehler("die Art der Packung ist unbekannt"), 0 },
        { "a packing not asked for, without a byte", "", "compress", kArt, {}, true, S::Keiner, {},
            entpackFehler("die Art der Packung ist unbekannt"), 0 },
    };
    constexpr qsizetype kStueck = 1000;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TWebRumpf rumpf(f.hoechstens, kStueck);
        EXPECT_EQ(rumpf.kopf(server, f.laenge, f.kodierung), f.kopf);
        QByteArray aus;
        for (qsizetype i = 0; i < f.body.size(); i += 777) {
            // The headers may be handed over again before each block: nothing changes by it.
            EXPECT_EQ(rumpf.kopf(server, f.laenge, f.kodierung), f.kopf);
            if (!rumpf.gib(f.body.mid(i, 777)))
                break;
            for (QByteArray s; !(s = rumpf.naechstes()).isEmpty();) {
                EXPECT_LE(s.size(), kStueck);
                aus += s;
            }
            if (rumpf.stopp() != S::Keiner)
                break;
        }
        EXPECT_EQ(rumpf.stopp(), f.stopp);
        EXPECT_EQ(rumpf.text().toStdString(), f.text.toStdString());
        EXPECT_EQ(rumpf.schluss().toStdString(), f.schluss.toStdString());
        EXPECT_EQ(rumpf.gepackt(), !f.kodierung.isEmpty() && f.kodierung.trimmed().toLower() != "identity");
        // What was given is counted as given, and it is the start of the body's text.
        EXPECT_EQ(rumpf.entpackt(), aus.size());
        if (f.entpackt >= 0) {
            EXPECT_EQ(aus.size(), f.entpackt);
        }
        // Damage is seen only where the unpacking fails: what came before may differ.
        if (f.body != kaputt) {
            EXPECT_TRUE(text.startsWith(aus));
        }
        // Never a byte past a limit: the raw ones within the announced length, the unpacked
        // ones within the kind's.
        EXPECT_LE(rumpf.roh(), f.body.size());
        if (f.kopf && !f.laenge.isEmpty()) {
            EXPECT_LE(rumpf.roh(), f.laenge.toLongLong());
        }
        EXPECT_LE(aus.size(), f.hoechstens);
        // Stopped, it takes nothing more.
        if (f.stopp != S::Keiner) {
            EXPECT_FALSE(rumpf.gib("mehr"));
            EXPECT_TRUE(rumpf.naechstes().isEmpty());
            EXPECT_FALSE(rumpf.kopf(server, f.laenge, f.kodierung));
        }
    }
}

} // namespace
