#include "web/TWebRumpf.h"

#include "web/TInetSS.h"

#include <QNetworkReply>
#include <QUrl>
#include <limits>

QByteArray TWebRumpf::AngefragteKodierungen()
{
    return QByteArrayLiteral("zstd, br, gzip, deflate");
}

TEntpacker::Art TWebRumpf::ArtVon(const QByteArray& kodierung)
{
    using Art = TEntpacker::Art;
    const QByteArray k = kodierung.trimmed().toLower();
    if (k.isEmpty() || k == "identity")
        return Art::Keine;
    if (k == "gzip" || k == "x-gzip")
        return Art::Gzip;
    if (k == "deflate")
        return Art::Deflate;
    if (k == "br")
        return Art::Brotli;
    if (k == "zstd")
        return Art::Zstd;
    return Art::Unbekannt;
}

TWebRumpf::TWebRumpf(qint64 hoechstens, qint64 stueck)
    : m_hoechstens(hoechstens)
    , m_stueck(stueck)
    , m_rohGrenze(std::numeric_limits<qint64>::max())
    , m_grenze(hoechstens)
{ }

TWebRumpf::~TWebRumpf() = default;

bool TWebRumpf::stoppe(Stopp grund, qint64 grenze, bool entpackt)
{
    if (m_stopp == Stopp::Keiner) {
        m_stopp = grund;
        m_stoppGrenze = grenze;
        m_stoppEntpackt = entpackt;
    }
    return false;
}

TEntpacker& TWebRumpf::entpacker()
{
    if (!m_entpacker)
        m_entpacker = std::make_unique<TEntpacker>(ArtVon(m_kodierung));
    return *m_entpacker;
}

bool TWebRumpf::kopf(const QNetworkReply& reply)
{
    return kopf(reply.url().host(), reply.rawHeader("Content-Length"), reply.rawHeader("Content-Encoding"));
}

bool TWebRumpf::kopf(const QString& server, const QByteArray& laenge, const QByteArray& kodierung)
{
    if (m_stopp != Stopp::Keiner)
        return false;
    m_server = server;
    m_kodierung = kodierung;
    m_gepackt = ArtVon(kodierung) != TEntpacker::Art::Keine;
    const qint64 angekuendigt = laenge.trimmed().isEmpty() ? 0 : TInetSS::LiesLaenge(laenge);
    if (angekuendigt < 0) {
        // No length the body could be measured against.
        m_laengeWert = laenge;
        return stoppe(Stopp::Laenge);
    }
    // More announced than this kind of file may have: not one byte of it is taken.
    if (angekuendigt > m_hoechstens)
        return stoppe(Stopp::ZuGross, m_hoechstens);
    // A packed body's announced length is that of its packed bytes; its unpacked ones keep the
    // kind's limit. A plain body's announced length is the limit of both.
    m_rohGrenze = angekuendigt > 0 ? angekuendigt : std::numeric_limits<qint64>::max();
    m_grenze = angekuendigt > 0 && !m_gepackt ? angekuendigt : m_hoechstens;
    return true;
}

bool TWebRumpf::gib(const QByteArray& block)
{
    if (m_stopp != Stopp::Keiner)
        return false;
    if (m_roh + block.size() > m_rohGrenze)
        return stoppe(Stopp::ZuGross, m_rohGrenze);
    m_roh += block.size();
    entpacker().gib(block);
    return true;
}

QByteArray TWebRumpf::naechstes()
{
    if (m_stopp != Stopp::Keiner || !m_entpacker)
        return {};
    const QByteArray stueck = m_entpacker->naechstes(m_stueck);
    if (stueck.isEmpty()) {
        if (!m_entpacker->fehler().isEmpty())
            stoppe(Stopp::Entpacken);
        return {};
    }
    // A body that goes on past its limit is dropped, not held or written to its end.
    if (m_entpackt + stueck.size() > m_grenze) {
        stoppe(Stopp::ZuGross, m_grenze, m_gepackt);
        return {};
    }
    m_entpackt += stueck.size();
    return stueck;
}

QString TWebRumpf::text() const
{
    switch (m_stopp) {
    case Stopp::Keiner:
        break;
    case Stopp::Laenge:
        return TInetSS::LaengeFehlerText(m_laengeWert);
    case Stopp::ZuGross:
        return m_stoppEntpackt ? TInetSS::EntpacktZuGrossText(m_stoppGrenze)
                               : TInetSS::ZuGrossText(m_stoppGrenze);
    case Stopp::Entpacken:
        return TInetSS::EntpackFehlerText(m_server, m_entpacker->fehler());
    }
    return QString();
}

QString TWebRumpf::schluss()
{
    if (m_stopp != Stopp::Keiner)
        return text();
    if (!m_gepackt)
        return QString();
    // One without a single byte never began.
    TEntpacker& e = entpacker();
    if (!e.fehler().isEmpty())
        return TInetSS::EntpackFehlerText(m_server, e.fehler());
    // All its announced bytes came, but the packed stream stops before its end: the server sent
    // a part under the part's length. Unpacked, it would pass for the whole file.
    if (!e.amEnde())
        return TInetSS::KurzText(m_server, m_roh, 0);
    return QString();
}
