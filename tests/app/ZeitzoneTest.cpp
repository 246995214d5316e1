#include "base/ToDates.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <time.h>

namespace {

// Sets the process time zone for one scope.
class ZeitzoneGesetzt
{
public:
    explicit ZeitzoneGesetzt(const char* tz)
        : m_alt(qgetenv("TZ"))
    {
        qputenv("TZ", tz);
        tzset();
    }
    ~ZeitzoneGesetzt()
    {
        qputenv("TZ", m_alt);
        tzset();
    }

private:
    QByteArray m_alt;
};

TEST(Zeitzone, HoursAreTheOffsetTruncatedTowardZero)
{
    struct Fall
    {
        const char* tz;
        int winterMinuten; // the offset as stored: minutes to add to local time for UTC
        int sommerMinuten;
        int winterStunden;
        int sommerStunden;
    };
    const Fall faelle[] = {
        { "UTC", 0, 0, 0, 0 },
        { "Europe/Berlin", -60, -120, -1, -2 },
        { "Asia/Kolkata", -330, -330, -5, -5 }, // half hour ahead of UTC
        { "America/St_Johns", 210, 150, 3, 2 }, // half hour behind UTC: 3, not 4
        { "America/New_York", 300, 240, 5, 4 },
    };
    const int alt = ToDates.UTCVersatzMinuten();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tz);
        ZeitzoneGesetzt zone(f.tz);
        ToDates.setUTCVersatzMinuten(ToDates.getZeitZoneVersatz());
        const bool sommer = QTimeZone::systemTimeZone().isDaylightTime(QDateTime::currentDateTime());
        EXPECT_EQ(ToDates.UTCVersatzMinuten(), sommer ? f.sommerMinuten : f.winterMinuten);
        EXPECT_EQ(ToDates.UTCVersatz(), sommer ? f.sommerStunden : f.winterStunden);
    }
    ToDates.setUTCVersatzMinuten(alt);
}

} // namespace
