// The fixture of the call-sign lookup tests: a local server stands in for the maker's site and
// the web callbook, the settings the lookups read are set per test and restored after it.
#pragma once

#include "CallTestServer.h"
#include "WebTestHilfe.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "web/TQrzcomLogin.h"
#include "web/TdbwebQRZcom.h"

namespace calltest {

class CallTestBasis : public webtest::WebTestBasis
{
protected:
    void SetUp() override
    {
        webtest::WebTestBasis::SetUp();
        m_altExtern = *ToSetups.getExtern();
        m_altHost = TdbwebQRZcom::WebHost();
        setzeHttps(false);
        ToSetups.getExtern()->Callbook().setoptimierung(true);
        ToSetups.getExtern()->Callbook().setalteversion(false);
    }
    void TearDown() override
    {
        ToSetups.setExtern(m_altExtern);
        ToSetups.setDomains(TToSetups::StandardDomainSicher(), TToSetups::StandardDomainOffen());
        TdbwebQRZcom::WebHost() = m_altHost;
        TQrzcomLogin::setQuelle({});
        ToDates.setClock({});
        webtest::WebTestBasis::TearDown();
    }
    // Points the maker's site and the web callbook at srv.
    static void zeigeAuf(const CallTestServer& srv)
    {
        ToSetups.setDomains(srv.basis(), srv.basis());
        TdbwebQRZcom::WebHost() = srv.hostPort();
    }
    static void setzeHttps(bool an) { ToSetups.getExtern()->Web().sethttps_alle(an); }
    static void setzeLogin(const QString& user, const QString& pw)
    {
        TQrzcomLogin::setQuelle([user, pw]() { return TQrzcomLogin { user, pw }; });
    }
    // Today is 15 June 2026, noon local time.
    static void festeUhr()
    {
        ToDates.setClock([]() { return QDateTime(QDate(2026, 6, 15), QTime(12, 0)); });
    }
    static QString tagText(int32_t tag) { return ToDates.DateToDateString(tag, DatePictureYYYY); }

private:
    ToSetupExtern m_altExtern;
    QString m_altHost;
};

} // namespace calltest
