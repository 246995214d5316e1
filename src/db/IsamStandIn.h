// In-process stand-in for the ISAM engine until the engine library installs itself: the file
// manager starts, and a driver reads a legacy ".DAT" file as fixed-length records laid end to
// end (a trailing short record counts but cannot be read, as a damaged file would). Records are
// kept in memory; navigation follows the table's key builder.
#pragma once

#include "db/IsamSchnittstelle.h"

#include <QList>
#include <map>
#include <vector>

class IsamStandIn : public IIsamEngine
{
public:
    int IsamStatus() const override { return status; }
    void setIsamStatus(int s) override { status = s; }
    void InitFileManager(int mode, int pageBuffers, int driverSlots) override;
    QString ExitFileManager() override;
    void setReportOpenDrivers(bool an) override { berichten = an; }
    bool IsInitialised() const override { return laeuft; }
    IFDriver* FindOpenDriver(const QString& name) override;
    std::unique_ptr<IFDriver> neuerDriver() override;
    void SetDefaultUserAnswer(std::function<bool(const QString&, IFDUserMsgType)> f) override { antwort = std::move(f); }
    void SetErrorFileName(const QString& name) override { fehlerDatei = name; }

    QString fehlerDatei;
    std::function<bool(const QString&, IFDUserMsgType)> antwort;
    QList<IFDriver*> offen; // drivers after a successful InitEMS, until destroyed

private:
    int status = 0;
    bool laeuft = false;
    bool berichten = false;
};
