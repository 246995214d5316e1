#include "web/TdbWebbase.h"

#include "base/GlobaleHelfer.h"
#include "base/TProgrammFkt.h"
#include "base/ToStrings.h"
#include "platform/Cp1252.h"
#include "web/TAsync.h"
#include "web/TMultipartFormData.h"
#include "web/TWebDatei.h"
#include "web/TWebSS.h"
#include "web/TWebUrl.h"

#include <QNetworkAccessManager>
#include <exception>

namespace {

QString jn(bool b)
{
    return b ? QStringLiteral("ja") : QStringLiteral("nein");
}

} // namespace

TdbWebbase::TdbWebbase() = default;

TdbWebbase::~TdbWebbase()
{
    // The slots go before the client that carries their requests.
    for (auto& a : m_pool)
        a.reset();
    m_asyncAbfrage.reset();
}

bool TdbWebbase::AbfrageCallURL1(QString&, TMultipartFormData&, QStringList&, bool&, bool&, int&)
{
    return false;
}
bool TdbWebbase::AbfrageCallURL2(QString&, TMultipartFormData&, QStringList&, bool&, bool&, int&)
{
    return false;
}
bool TdbWebbase::AbfrageCallURL3(QString&, TMultipartFormData&, QStringList&, bool&, bool&, int&)
{
    return false;
}
void TdbWebbase::AbfrageCallParse() { }
void TdbWebbase::AbfrageCallReceiveData() { }
void TdbWebbase::WebBrowFkt(const TWebDBBrowRec&) { }
void TdbWebbase::BrowOnTimer(const TWebDBBrowRec&) { }
void TdbWebbase::AufrufLog(TdbProject*, TpzWebbrow*) { }
bool TdbWebbase::SendeQSOPrim(
    enumExternSenden, const QString&, const QString&, const QString&, const QString&, bool&, QString&)
{
    return false;
}

void TdbWebbase::ssProt(const QString& s, bool erzwingen)
{
    WebSS.ssProt(QStringLiteral("WebDB ") + s, erzwingen);
}

QNetworkAccessManager* TdbWebbase::NetClient()
{
    if (!m_netClient)
        m_netClient = std::make_unique<QNetworkAccessManager>();
    return m_netClient.get();
}

void TdbWebbase::meldeFertig(const TdbwebCall_AbfrageFertigProc& fertig)
{
    // Last thing of a lookup: the callback may start the next lookup on this object.
    if (fertig)
        fertig(ewebcalldb);
}

bool TdbWebbase::AbfrageCall(const QString& call, const TdbwebCall_AbfrageFertigProc& fertig)
{
    ProgrammFkt.SQLMonitor(QStringLiteral("TdbWebBase.AbfrageCall in (") + call + QStringLiteral(")"));
    if (m_asyncAbfrage && !m_asyncAbfrage->async_frei) {
        // The running lookup keeps its call and callback; this one ends at once as a miss, so the
        // caller is never left waiting and never handed another call's data.
        ssProt(QStringLiteral("Webbase_A1 ") + Kuerzel + QStringLiteral(" out (nicht frei)"),
            WebSS.webProtokoll());
        if (!abfrageCall_stopped) {
            LastResult = {};
            meldeFertig(fertig);
        }
        return true;
    }
    AbfrageCall_call = call;
    AbfrageCall_FertigProc = fertig;
    AbfrageCall_1();
    return true;
}

bool TdbWebbase::AbfrageCall(
    const QString& call, const QString& datum, const TdbwebCall_AbfrageFertigProc& fertig)
{
    AbfrageCall_datum = datum;
    return AbfrageCall(call, fertig);
}

bool TdbWebbase::EinzelAnfrage(
    const QUrl& adresse, QString& url, bool& post, bool& weiter, int& timeout) const
{
    post = false;
    weiter = false;
    timeout = kCallTimeout;
    if (!CallErlaubt(AbfrageCall_call) || !adresse.isValid())
        return false;
    url = adresse.toString(QUrl::FullyEncoded);
    return true;
}

void TdbWebbase::StopAbfrageCall()
{
    abfrageCall_stopped = true;
    AbfrageCall_FertigProc = nullptr;
}

void TdbWebbase::ResetAbfrageCall()
{
    abfrageCall_stopped = false;
}

void TdbWebbase::AbfrageCall_1()
{
    const bool prot = WebSS.webProtokoll();
    ssProt(QStringLiteral("Webbase_A1 ") + Kuerzel + QStringLiteral(" in"), prot);
    if (abfrageCall_stopped) {
        ssProt(QStringLiteral("Webbase_A1 ") + Kuerzel + QStringLiteral(" out (stopped)"), prot);
        return;
    }
    if (!m_asyncAbfrage)
        m_asyncAbfrage = std::make_unique<TAsync>(NetClient(), UseNetClient, MitInet);
    if (m_asyncAbfrage->async_Fehler)
        ssProt(QStringLiteral("Webbase_A1 ") + Kuerzel + QStringLiteral(" (Fehler)"), prot);
    responseAbfrageCall.clear();
    m_antwortDieserAbfrage = false;
    GetPost(1, true, 2);
}

void TdbWebbase::AbfrageCall_Folge(int nr)
{
    const bool prot = WebSS.webProtokoll();
    const QString kopf = QStringLiteral("Webbase_A") + QString::number(nr) + u' ' + Kuerzel;
    if (abfrageCall_stopped) {
        ssProt(kopf + QStringLiteral(" out (stopped)"), prot);
        return;
    }
    if (m_asyncAbfrage->async_Fehler)
        ssProt(kopf + QStringLiteral(" (Fehler)"), prot);
    // Step 3 is the last: its "weiter" has no effect.
    GetPost(nr, nr < 3, nr + 1);
}

bool TdbWebbase::rufeSchritt(int schritt, QString& url, TMultipartFormData& data, QStringList& tsdata,
    bool& post, bool& weiter, int& timeout)
{
    switch (schritt) {
    case 1:
        return AbfrageCallURL1(url, data, tsdata, post, weiter, timeout);
    case 2:
        return AbfrageCallURL2(url, data, tsdata, post, weiter, timeout);
    default:
        return AbfrageCallURL3(url, data, tsdata, post, weiter, timeout);
    }
}

bool TdbWebbase::GetPost(int schritt, bool hatFolger, int folger)
{
    const bool prot = WebSS.webProtokoll();
    ssProt(QStringLiteral("Webbase_GP ") + Kuerzel + QStringLiteral(" in"), prot);
    TMultipartFormData data;
    QStringList tsdata;
    QString url;
    bool post = false;
    bool weiter = false;
    int timeout = kAbfrageTimeout;
    bool go = false;
    try {
        go = rufeSchritt(schritt, url, data, tsdata, post, weiter, timeout);
        if (go) {
            const bool mitFolger = weiter && hatFolger;
            TAsync* async = m_asyncAbfrage.get();
            auto ende = [this, async, mitFolger, folger]() {
                // Only the latest transfer counts: a failed later step leaves no answer to parse.
                m_antwortDieserAbfrage = !async->async_Fehler && async->ResponseStreamMem != nullptr;
                if (mitFolger)
                    AbfrageCall_Folge(folger);
                else
                    AbfrageCall_Fertig();
            };
            auto empfang = [this]() { AbfrageCallReceiveData(); };
            go = post ? async->Post(url, data, tsdata, empfang, ende, true, timeout)
                      : async->Get(url, empfang, ende, timeout);
        }
    } catch (const std::exception&) {
        go = false;
    }
    ssProt(QStringLiteral("Webbase_GP ") + Kuerzel + QStringLiteral(" :") + jn(go) + u' ' + jn(weiter) + u' '
            + jn(hatFolger),
        prot);
    if (!go) {
        ssProt(QStringLiteral("Webbase_GP ") + Kuerzel + QStringLiteral(" ->A_F"), prot);
        AbfrageCall_Fertig();
    }
    return go;
}

void TdbWebbase::AbfrageCall_Fertig()
{
    const bool prot = WebSS.webProtokoll();
    ssProt(QStringLiteral("Webbase_A_F ") + Kuerzel + QStringLiteral(" in"), prot);
    if (abfrageCall_stopped) {
        ssProt(QStringLiteral("Webbase_A_F ") + Kuerzel + QStringLiteral(" out (stopped)"), prot);
        return;
    }
    const TdbwebCall_AbfrageFertigProc fertig = AbfrageCall_FertigProc;
    // Only a hit is kept for the call: a miss or a refused login is asked again next time.
    if (IstTreffer(LastResult) && !LastResult[0].isEmpty()
        && ToStrings.AnsiUpperCase(LastResult[0]) == ToStrings.AnsiUpperCase(AbfrageCall_call)) {
        ssProt(QStringLiteral("Webbase_A_F ") + Kuerzel + QStringLiteral(" (Calldaten liegen bereits vor)"),
            prot);
        meldeFertig(fertig);
        return;
    }
    TAsync* async = m_asyncAbfrage.get();
    responseAbfrageCall.clear();
    LastResult = {};
    if (!m_antwortDieserAbfrage) {
        // Nothing was sent or nothing came back: a miss, never the previous answer parsed again.
        ssProt(QStringLiteral("Webbase_A_F ") + Kuerzel + QStringLiteral(" (keine Antwort)"), prot);
        meldeFertig(fertig);
        return;
    }
    if (async && async->ResponseStreamMem)
        responseAbfrageCall = *async->ResponseStreamMem;
    // The answer may hold someone's name and address: readable by this user alone.
    const QString ordner = TWebDatei::PrivatTempOrdner();
    if (!ordner.isEmpty())
        TWebDatei::SchreibePrivat(ordner + RespDateiName(), responseAbfrageCall);
    AbfrageCallParse();
    ssProt(QStringLiteral("Webbase_A_F ") + Kuerzel + QStringLiteral(" out"), prot);
    meldeFertig(fertig);
}

int TdbWebbase::PoolSlot(enumAsyncNr AsyncNr)
{
    switch (AsyncNr) {
    case eAsyncNrLotWMember:
    case eAsyncNrUpdateInfo:
    case eAsyncNrFotos:
    case eAsyncNrSatCelestrak:
        return 2;
    case eAsyncNrFreq:
        return 3;
    case eAsyncNrSatInfos:
        return 4;
    case eAsyncNrDKVersion:
        return 5;
    default:
        return 1;
    }
}

TAsync* TdbWebbase::PoolAsync(int slot)
{
    if (slot < 1 || slot > kPoolGroesse)
        return nullptr;
    // File transfers never take the worker-thread path.
    if (!m_pool[slot])
        m_pool[slot] = std::make_unique<TAsync>(NetClient(), UseNetClient, false);
    return m_pool[slot].get();
}

bool TdbWebbase::GetDateiAsynchron(const QString& FileOnNet, const QString& Localfilename,
    const TdbWeb_FertigProc& FertigProc, enumAsyncNr AsyncNr, int timeout)
{
    ProgrammFkt.SQLMonitor(QStringLiteral("TdbWebBase.GetDateiAsynchron in (")
        + TWebUrl::Anzeige(QUrl(FileOnNet)) + QStringLiteral(")"));
    const bool prot = WebSS.webProtokoll();
    ssProt(QStringLiteral("Webbase_GetDateiAsynchron in ") + TWebUrl::Anzeige(QUrl(FileOnNet)) + u'/'
            + Localfilename,
        prot);
    TAsync* async = PoolAsync(PoolSlot(AsyncNr));
    if (!async->async_frei) {
        ssProt(QStringLiteral("Webbase_GetDateiAsynchron out (nicht frei) nein 2"), prot);
        return false;
    }
    const bool ok = async->Download(FileOnNet, Localfilename, nullptr, FertigProc, timeout);
    ssProt(QStringLiteral("Webbase_GetDateiAsynchron out ") + jn(ok) + QStringLiteral(" 0"), prot);
    return ok;
}

bool TdbWebbase::CallErlaubt(const QString& call)
{
    if (call.isEmpty())
        return false;
    for (const QChar c : call) {
        const char16_t u = c.unicode();
        if (!((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'/'))
            return false;
    }
    return true;
}

QString TdbWebbase::AntwortText(const QByteArray& antwort)
{
    return Cp1252::utf8OderAnsi(antwort);
}

QStringList TdbWebbase::AntwortZeilen(const QByteArray& antwort)
{
    QStringList zeilen = AntwortText(antwort).split(u'\n');
    for (QString& z : zeilen)
        if (z.endsWith(u'\r'))
            z.chop(1);
    return zeilen;
}

bool TdbWebbase::IstTreffer(const TCallDataArr& r)
{
    return r[26] == u"1" && (!r[1].trimmed().isEmpty() || !r[2].trimmed().isEmpty());
}

QString TdbWebbase::ErstesGross(const QString& s)
{
    if (s.isEmpty() || !s.at(0).isLetter())
        return s;
    return s.at(0).toUpper() + s.mid(1);
}

QString& TdbWebbase::DomainEQSL()
{
    static QString d = QStringLiteral("EQSL.CC");
    return d;
}
QString& TdbWebbase::DomainQRZ()
{
    static QString d = QStringLiteral("QRZ.COM");
    return d;
}
QString& TdbWebbase::DomainHRD()
{
    static QString d = QStringLiteral("HRDLOG.NET");
    return d;
}

QString TdbWebbase::QSLInfoErsetze(const QString& s)
{
    const QString buero = Uebersetze(QStringLiteral("Büro"));
    const QString direkt = Uebersetze(QStringLiteral("Direkt"));
    const QList<QPair<QString, QString>> schritte = {
        { DomainEQSL(), QStringLiteral("eQSL") },
        { DomainQRZ(), QStringLiteral("Qrz") },
        { QStringLiteral("EQSL"), QStringLiteral("eQSL") },
        { QStringLiteral("LOTW"), QStringLiteral("LotW") },
        { QStringLiteral("DIRECT"), direkt },
        { QStringLiteral(" OR"), QStringLiteral(",") },
        { QStringLiteral(" AND"), QStringLiteral(",") },
        { QStringLiteral(",NO "), QStringLiteral(",kein ") },
        { QStringLiteral("VIA"), QStringLiteral("via") },
        { QStringLiteral("BUREAU"), buero },
        { QStringLiteral("BURO"), buero },
        { QStringLiteral("BüRO"), buero },
        { QStringLiteral("B?RO"), buero },
        { QStringLiteral("E-QSL"), QStringLiteral("eQSL") },
        { QStringLiteral(" /"), QStringLiteral(",") },
        { QStringLiteral("CLUBLOG"), QStringLiteral("ClubLog") },
        { QStringLiteral("CLUB LOG"), QStringLiteral("ClubLog") },
        { DomainHRD(), QStringLiteral("HRD") },
        { QStringLiteral("HRDLOG"), QStringLiteral("HRD") },
    };
    QString t = s;
    for (const auto& [was, durch] : schritte)
        if (!was.isEmpty())
            t = ToStrings.strErsetze(t, was, durch);
    return t;
}
