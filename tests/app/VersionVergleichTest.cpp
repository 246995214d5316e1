/*
 * Checks how dotted version numbers are compared and how the line of the update information that
 * begins with the program's key decides whether a newer version is on offer. Both tables run
 * through TVersionVergleich row by row, with the input as trace text so that a failure names it.
 * The last test pins the own version, against which the rows of the second are measured, so a new
 * release number means going through those rows as well.
 */
#include "app/TVersionVergleich.h"

#include <gtest/gtest.h>

namespace {

struct VersionFall
{
    const char* angeboten;
    const char* eigene;
    bool neuer;
};

TEST(VersionVergleich, ComparesPartsAsNumbers)
{
    const VersionFall faelle[] = {
        { "6.85.0", "6.85.0", false },
        { "6.86.0", "6.85.0", true },
        { "6.9.0", "6.85.0", false }, // text order would call this newer
        { "6.85.0 ", "6.85.0", false }, // a trailing blank is no new version
        { " 6.85.1", "6.85.0", true },
        { "6.85", "6.85.0", false }, // missing parts count as 0
        { "6.85.0.1", "6.85.0", true },
        { "7.0.0", "6.85.0", true },
        { "6.100.0", "6.85.0", true },
        { "", "6.85.0", false },
    };
    for (const VersionFall& f : faelle) {
        SCOPED_TRACE(f.angeboten);
        EXPECT_EQ(TVersionVergleich::IstNeuer(QString::fromUtf8(f.angeboten), QString::fromUtf8(f.eigene)),
            f.neuer);
    }
}

TEST(VersionVergleich, ReadsTheProgramLineOfTheUpdateInformation)
{
    struct Fall
    {
        QStringList zeilen;
        bool neuer;
    };
    const QString key = TVersionVergleich::ProgrammKey();
    // The foreign line offers 9.0.0 but has another key, so it must not count. 86 beats 85 even
    // without a third part.
    const Fall faelle[] = {
        { { key + QStringLiteral(";01.02.2026;12000;6.86.0") }, true },
        { { key + QStringLiteral(";01.02.2026;12000;6.85.0") }, false },
        { { key + QStringLiteral(";01.02.2026;12000") }, false }, // three fields
        { { QStringLiteral("MV6HILFE;01.02.2026;12000;9.0.0"), key + QStringLiteral(";01.02.2026;1;6.85.0") },
            false },
        { { QStringLiteral("MV6HILFE;01.02.2026;12000;9.0.0"), key + QStringLiteral(";x;1;6.86") }, true },
        { {}, false },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeilen.join(u'|').toStdString());
        EXPECT_EQ(TVersionVergleich::NeuereVersionInInfo(f.zeilen, key, TVersionVergleich::EigeneVersion()),
            f.neuer);
    }
}

TEST(VersionVergleich, OwnVersionComesFromTheReleaseText)
{
    EXPECT_EQ(TVersionVergleich::ReleaseNummer(), QStringLiteral("85.0"));
    EXPECT_EQ(TVersionVergleich::EigeneVersion(), QStringLiteral("6.85.0"));
}

} // namespace
