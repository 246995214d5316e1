#include "web/TdbwebDKCallCloud.h"

#include "base/GlobaleHelfer.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "web/TWebSS.h"
#include "web/TWebUrl.h"
#include "web/TdbwebQRZcom.h"

TdbwebDKCallCloud::TdbwebDKCallCloud(enumWebCallextern eWebCallDB)
{
    ewebcalldb = eWebCallDB;
    Kuerzel = QStringLiteral("DKQRZ");
    Name = Uebersetze(QStringLiteral("DK und ")) + TdbwebQRZcom::Domain();
    AbfrageCall_vonwo = TdbwebQRZcom::Domain();
    UseNetClient = true;
    MitInet = true;
}

QUrl TdbwebDKCallCloud::AnfrageUrl() const
{
    return TWebUrl::Baue(ToSetups.DomainHTTPS(true),
        { QStringLiteral("mylog"), QStringLiteral("getCallCloud.htm") },
        { { QStringLiteral("Call"), AbfrageCall_call },
            { QStringLiteral("Datum"), ToDates.DatumDeutsch(AbfrageCall_datum) },
            { QStringLiteral("VonWo"), AbfrageCall_vonwo + u':' } });
}

bool TdbwebDKCallCloud::AbfrageCallURL1(
    QString& url, TMultipartFormData&, QStringList&, bool& post, bool& weiter, int& timeout)
{
    if (AbfrageCall_datum.isEmpty())
        AbfrageCall_datum = ToDates.TodayStringUTC(DatePictureYYYY);
    return EinzelAnfrage(AnfrageUrl(), url, post, weiter, timeout);
}

void TdbwebDKCallCloud::AbfrageCallParse()
{
    ParseDKCloud(AbfrageCall_call, AbfrageCall_datum, responseAbfrageCall, ewebcalldb);
}

bool TdbwebDKCallCloud::DatumPasst(int32_t qso, int32_t eintrag, int32_t heute)
{
    if (qso > eintrag + 60 && qso == heute)
        return false;
    if (eintrag < qso && qso < heute - 60)
        return false;
    return true;
}

void TdbwebDKCallCloud::ParseDKCloud(
    const QString& call, QString qsodatum, const QByteArray& sdata, enumWebCallextern)
{
    const bool prot = WebSS.webProtokoll();
    ssProt(QStringLiteral("WebDKC_P in \"") + AntwortText(sdata) + u'"', prot);
    int32_t q = 0;
    if (qsodatum.isEmpty()) {
        q = ToDates.TodayUTC();
        qsodatum = ToDates.TodayStringUTC(DatePictureYYYY);
    } else {
        q = ToDates.DateStringToDate(qsodatum, DatePictureYYYY);
    }
    LastResult = {};
    const QStringList zeilen = AntwortZeilen(sdata);
    auto zeile = [&zeilen](int i) { return zeilen.value(i); };

    bool gefunden = ToStrings.AnsiUpperCase(zeile(0)) == ToStrings.AnsiUpperCase(call);
    if (gefunden) {
        const int32_t e = ToDates.DateStringToDate(zeile(1), DatePictureYYYY);
        gefunden = DatumPasst(q, e, ToDates.TodayUTC());
    }
    if (gefunden) {
        LastResult[0] = ToStrings.AnsiUpperCase(call);
        LastResult[25] = zeile(4);
        LastResult[5] = ErstesGross(zeile(5));
        LastResult[12] = ErstesGross(zeile(6));
        LastResult[1] = ErstesGross(zeile(8));
        LastResult[17] = QSLInfoErsetze(ToStrings.AnsiUpperCase(zeile(9)));
        LastResult[7] = zeile(10);
        LastResult[15] = zeile(11);
        LastResult[31] = zeile(12);
        LastResult[32] = zeile(13);
        LastResult[33] = zeile(14);
        LastResult[8] = Name;
        LastResult[26] = QStringLiteral("1");
    }
    ssProt(QStringLiteral("WebDKC_P out (") + LastResult[26] + u')', prot);
}
