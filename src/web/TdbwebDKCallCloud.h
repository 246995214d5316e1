// The maker's call cloud as a lookup source: one GET with the call sign, the QSO date and the
// origin label, answered by up to 15 plain-text lines; an entry counts only when its date fits the
// QSO date.
#pragma once

#include "web/TdbWebbase.h"

class TdbwebDKCallCloud : public TdbWebbase
{
public:
    // Started with the QSO date: AbfrageCall(call, datum, FertigProc) of the base.
    using TdbWebbase::AbfrageCall;

    // The system uses the web-callbook variant, eWebCallDBQRZDK.
    explicit TdbwebDKCallCloud(enumWebCallextern eWebCallDB);

    bool AbfrageCallURL1(QString& url, TMultipartFormData& data, QStringList& tsdata, bool& post,
        bool& weiter, int& timeout) override;
    void AbfrageCallParse() override;

    // Fills LastResult from the answer text; found or not, as the date rule decides.
    void ParseDKCloud(
        const QString& call, QString qsodatum, const QByteArray& sdata, enumWebCallextern eWebCallDB);

    // Whether an entry of day eintrag fits a QSO of day qso, today being heute (day numbers; an
    // unreadable entry date is -1). A QSO of today wants an entry of the last 60 days; a QSO more
    // than 60 days back wants an entry from the QSO day on; in between any entry fits.
    static bool DatumPasst(int32_t qso, int32_t eintrag, int32_t heute);

    // The address of one request, without the check of the call sign.
    QUrl AnfrageUrl() const;

    QString AbfrageCall_vonwo;
};
