// The marks of the map statistics: one per square, or per entity and locator, letter case
// ignored; a confirmed mark replaces a worked one and never the other way; a pass's marks at once
// leave the list as the same marks one by one.
#include "common/StatMarkenText.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// "JO62;N" and "230;J;JO50" as marks, the way statMarkenText writes them.
TKarteLocMarke locMarke(const QString& text)
{
    return { text.section(u';', 0, 0), text.section(u';', 1, 1) == u"J" };
}

TKarteDXCCMarke dxccMarke(const QString& text)
{
    return { text.section(u';', 0, 0).toInt(), text.section(u';', 2, 2), text.section(u';', 1, 1) == u"J" };
}

template <class M, class Lies> TKarteStatMarken<M> liste(const QStringList& texte, Lies lies)
{
    TKarteStatMarken<M> r;
    for (const QString& t : texte) {
        const M m = lies(t);
        r.markiere(m, m.bestaetigt);
    }
    return r;
}

template <class M> TKarteStatMarken<M> einzeln(TKarteStatMarken<M> l, const std::vector<M>& m, bool b)
{
    for (const M& k : m)
        l.markiere(k, b);
    return l;
}

template <class M> TKarteStatMarken<M> zusammen(TKarteStatMarken<M> l, const std::vector<M>& m, bool b)
{
    l.markiereAlle(m, b);
    return l;
}

TEST(KarteStatMarken, ConfirmedMarksWin)
{
    TKarteStatMarken<TKarteLocMarke> l;
    l.markiere({ QStringLiteral("JO62") }, false);
    l.markiere({ QStringLiteral("JN18") }, true);
    l.markiere({ QStringLiteral("JO62") }, true);
    l.markiere({ QStringLiteral("JN18") }, false);
    l.markiere({ QStringLiteral("JO62") }, false);
    EXPECT_EQ(statMarkenText(l), (QStringList { "JN18;J", "JO62;J" }));
    // The map finds a square whatever the letter case.
    ASSERT_TRUE(l.finde({ QStringLiteral("jo62") }));
    EXPECT_TRUE(l.finde({ QStringLiteral("jo62") })->bestaetigt);
    EXPECT_FALSE(l.finde({ QStringLiteral("JO63") }));
}

TEST(KarteStatMarken, MarksOfAPassAtOnceAsOneByOne)
{
    struct LocFall
    {
        const char* name;
        QStringList vorher;
        QStringList marken;
        bool bestaetigt;
        QStringList erwartet;
    };
    const LocFall quadrate[] = {
        { "worked into an empty list, first case stays", {}, { "jo62", "JN18", "JO62" }, false,
            { "JN18;N", "jo62;N" } },
        { "confirmed replaces worked, in its own case", { "JN18;N", "JO62;N" }, { "jo62", "JO62" }, true,
            { "JN18;N", "jo62;J" } },
        { "worked leaves confirmed", { "JO62;J" }, { "JO62", "jo62", "JO50" }, false,
            { "JO50;N", "JO62;J" } },
        { "square and whole locator side by side", { "JO50AA;N" }, { "JO50", "jo50aa" }, true,
            { "JO50;J", "jo50aa;J" } },
        { "nothing", { "JO50;N" }, {}, true, { "JO50;N" } },
    };
    for (const LocFall& f : quadrate) {
        SCOPED_TRACE(f.name);
        const auto vorher = liste<TKarteLocMarke>(f.vorher, locMarke);
        std::vector<TKarteLocMarke> m;
        for (const QString& t : f.marken)
            m.push_back({ t });
        EXPECT_EQ(statMarkenText(zusammen(vorher, m, f.bestaetigt)), f.erwartet);
        EXPECT_EQ(statMarkenText(einzeln(vorher, m, f.bestaetigt)), f.erwartet);
    }
    {
        SCOPED_TRACE("entity with two positions, one confirmed");
        const auto vorher = liste<TKarteDXCCMarke>({ "230;N;JO50", "230;N;JO62" }, dxccMarke);
        const std::vector<TKarteDXCCMarke> m { { 230, QStringLiteral("JO62") },
            { 227, QStringLiteral("JN18") } };
        const QStringList erwartet { "227;J;JN18", "230;J;JO62", "230;N;JO50" };
        EXPECT_EQ(statMarkenText(zusammen(vorher, m, true)), erwartet);
        EXPECT_EQ(statMarkenText(einzeln(vorher, m, true)), erwartet);
    }
    // Random passes over a few squares and entities in mixed case, against the marks one by one.
    std::mt19937 zufall(4711);
    const auto wahl = [&](int n) { return int(zufall() % unsigned(n)); };
    const auto loc = [&] {
        QString l = QStringLiteral("JO%1").arg(50 + wahl(6));
        if (wahl(3) == 0)
            l += QStringLiteral("aa");
        return wahl(2) == 0 ? l.toLower() : l;
    };
    for (int runde = 0; runde < 200; ++runde) {
        SCOPED_TRACE(runde);
        TKarteStatMarken<TKarteLocMarke> l;
        TKarteStatMarken<TKarteDXCCMarke> d;
        for (int durchgang = 0; durchgang < 3; ++durchgang) {
            std::vector<TKarteLocMarke> m;
            std::vector<TKarteDXCCMarke> e;
            for (int k = wahl(40); k > 0; --k) {
                m.push_back({ loc() });
                e.push_back({ 227 + 3 * wahl(2), loc() });
            }
            const bool b = wahl(2) == 0;
            const QStringList erwartet = statMarkenText(einzeln(l, m, b));
            const QStringList erwartetD = statMarkenText(einzeln(d, e, b));
            l = zusammen(l, m, b);
            d = zusammen(d, e, b);
            ASSERT_EQ(statMarkenText(l), erwartet);
            ASSERT_EQ(statMarkenText(d), erwartetD);
        }
    }
}

} // namespace
