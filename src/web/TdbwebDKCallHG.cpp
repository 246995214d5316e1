#include "web/TdbwebDKCallHG.h"

#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "web/TWebSS.h"
#include "web/TWebUrl.h"

TdbwebDKCallHG::TdbwebDKCallHG()
{
    ewebcalldb = eWebCallDBDKCallHG;
    Kuerzel = QStringLiteral("DKCallHG");
    Name = QStringLiteral("RU-Vaduv [HG]");
    UseNetClient = true;
    MitInet = true;
}

QUrl TdbwebDKCallHG::AnfrageUrl() const
{
    // https whenever the user asked for it, as every other request of the program.
    return TWebUrl::Baue(ToSetups.DomainHTTPS(true),
        { QStringLiteral("mylog"), QStringLiteral("getCallHG.htm") },
        { { QStringLiteral("Call"), AbfrageCall_call } });
}

bool TdbwebDKCallHG::AbfrageCallURL1(
    QString& url, TMultipartFormData&, QStringList&, bool& post, bool& weiter, int& timeout)
{
    return EinzelAnfrage(AnfrageUrl(), url, post, weiter, timeout);
}

void TdbwebDKCallHG::AbfrageCallParse()
{
    Parse(AbfrageCall_call, responseAbfrageCall);
}

void TdbwebDKCallHG::Parse(const QString& call, const QByteArray& sdata)
{
    const bool prot = WebSS.webProtokoll();
    ssProt(QStringLiteral("Web") + Kuerzel + QStringLiteral("_P in"), prot);
    LastResult = {};
    const QStringList zeilen = AntwortZeilen(sdata);
    if (ToStrings.AnsiUpperCase(zeilen.value(0)) == ToStrings.AnsiUpperCase(call)) {
        LastResult[26] = QStringLiteral("1");
        LastResult[0] = ToStrings.AnsiUpperCase(call);
        LastResult[25] = zeilen.value(1);
        LastResult[2] = zeilen.value(2);
        LastResult[1] = zeilen.value(3);
        LastResult[7] = zeilen.value(4);
        LastResult[29] = zeilen.value(5);
        LastResult[30] = zeilen.value(6);
        LastResult[8] = Name;
    }
    ssProt(QStringLiteral("Web") + Kuerzel + QStringLiteral("_P out (") + LastResult[26] + u')', prot);
}
