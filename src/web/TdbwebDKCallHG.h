// The maker's call server as a lookup source: one GET with the call sign, answered by seven
// plain-text lines (call, locator, name, QTH, IOTA, DOK, date of the entry).
#pragma once

#include "web/TdbWebbase.h"

class TdbwebDKCallHG : public TdbWebbase
{
public:
    // Started with the QSO date: AbfrageCall(call, datum, FertigProc) of the base.
    using TdbWebbase::AbfrageCall;

    TdbwebDKCallHG();

    bool AbfrageCallURL1(QString& url, TMultipartFormData& data, QStringList& tsdata, bool& post,
        bool& weiter, int& timeout) override;
    void AbfrageCallParse() override;

    void Parse(const QString& call, const QByteArray& sdata);

    QUrl AnfrageUrl() const;
};
