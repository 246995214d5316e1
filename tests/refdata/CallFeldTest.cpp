// The tagged area of the call directory records: entries written, replaced and removed with
// the gap closed, a full area refused, and damaged areas read within their bounds.
#include "refdata/TCallDatenRec.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

QByteArray bereich(const TCallDatenRec& r, int n)
{
    return QByteArray(reinterpret_cast<const char*>(r.Bereich()), n);
}

// The area of a record must end in zeros behind its used length.
bool restIstNull(const TCallDatenRec& r)
{
    const int n = std::clamp<int32_t>(r.Laenge(), 0, TCallDatenRec::BereichGroesse);
    for (int i = n; i < TCallDatenRec::BereichGroesse; ++i)
        if (r.Bereich()[i] != 0)
            return false;
    return true;
}

TEST(CallFeld, EmptyRecordGetsItsFirstEntry)
{
    CallDat r;
    EXPECT_EQ(LeseCallFeld(26, r), QString());
    SchreibeCallFeld(26, QStringLiteral("Hamburg"), r);
    EXPECT_EQ(r.Laenge(), 9);
    EXPECT_EQ(bereich(r, 10), QByteArray("\x09\x1AHamburg\0", 10));
    EXPECT_EQ(LeseCallFeld(26, r), QStringLiteral("Hamburg"));
}

TEST(CallFeld, ReplaceKeepsThePlaceRemoveClosesTheGap)
{
    CallDat r;
    SchreibeCallFeld(5, QStringLiteral("Hans"), r);
    SchreibeCallFeld(10, QStringLiteral("JO62"), r);
    SchreibeCallFeld(99, QStringLiteral("fremd"), r); // a tag no table knows
    ASSERT_EQ(r.Laenge(), 6 + 6 + 7);

    SchreibeCallFeld(5, QStringLiteral("Hans-Joachim"), r);
    EXPECT_EQ(r.Laenge(), 14 + 6 + 7);
    EXPECT_EQ(bereich(r, 27),
        QByteArray("\x0E\x05Hans-Joachim\x06\x0AJO62\x07\x63"
                   "fremd"));
    EXPECT_TRUE(restIstNull(r));

    SchreibeCallFeld(10, QString(), r);
    EXPECT_EQ(r.Laenge(), 14 + 7);
    EXPECT_EQ(bereich(r, 21),
        QByteArray("\x0E\x05Hans-Joachim\x07\x63"
                   "fremd"));
    EXPECT_TRUE(restIstNull(r));
    EXPECT_EQ(LeseCallFeld(10, r), QString());
    EXPECT_EQ(LeseCallFeld(99, r), QStringLiteral("fremd"));

    const QByteArray vorher = r.bytes();
    SchreibeCallFeld(12, QString(), r); // absent and empty: nothing
    EXPECT_EQ(r.bytes(), vorher);
}

TEST(CallFeld, ValuesAreCleanedAndCut)
{
    struct Fall
    {
        QString wert, gelesen;
        int laenge;
    };
    const Fall faelle[] = {
        { QStringLiteral("  Nord;Süd \t"), QStringLiteral("Nord,Süd"), 10 },
        { QString(300, u'a'), QString(253, u'a'), 255 },
        { QStringLiteral(" \n "), QString(), 0 },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert.toStdString());
        CallDat r;
        SchreibeCallFeld(1, f.wert, r);
        EXPECT_EQ(r.Laenge(), f.laenge);
        EXPECT_EQ(LeseCallFeld(1, r), f.gelesen);
    }
}

TEST(CallFeld, FullAreaAcceptsReplacementsButNoNewField)
{
    CallDat r;
    // Seven entries of 255 bytes and one of 215: exactly 2000.
    for (uint8_t t = 1; t <= 7; ++t)
        SchreibeCallFeld(t, QString(253, QChar(u'A' + t)), r);
    SchreibeCallFeld(8, QString(213, u'z'), r);
    ASSERT_EQ(r.Laenge(), 2000);
    EXPECT_EQ(LeseCallFeld(8, r), QString(213, u'z'));

    const QByteArray voll = r.bytes();
    SchreibeCallFeld(9, QStringLiteral("x"), r);
    EXPECT_EQ(r.bytes(), voll) << "appending to a full area is refused";
    SchreibeCallFeld(8, QString(214, u'z'), r);
    EXPECT_EQ(r.bytes(), voll) << "a longer replacement would not fit";

    SchreibeCallFeld(8, QStringLiteral("kurz"), r);
    EXPECT_EQ(r.Laenge(), 2000 - 215 + 6);
    EXPECT_EQ(LeseCallFeld(8, r), QStringLiteral("kurz"));
    SchreibeCallFeld(8, QString(), r);
    EXPECT_EQ(r.Laenge(), 7 * 255);
    EXPECT_TRUE(restIstNull(r));
}

TEST(CallFeld, DamagedAreasAreReadWithinTheirBounds)
{
    CallDat r;
    SchreibeCallFeld(5, QStringLiteral("Hans"), r);
    SchreibeCallFeld(26, QStringLiteral("Kiel"), r);

    CallDat kurz = r;
    kurz.setLaenge(8); // the second entry reaches past the used length
    EXPECT_EQ(LeseCallFeld(5, kurz), QStringLiteral("Hans"));
    EXPECT_EQ(LeseCallFeld(26, kurz), QString());

    CallDat lang = r;
    lang.setLaenge(1000000);
    EXPECT_EQ(LeseCallFeld(26, lang), QStringLiteral("Kiel"));
    SchreibeCallFeld(1, QStringLiteral("C01"), lang);
    EXPECT_EQ(lang.Laenge(), 2000) << "the length is bounded before the write, which does not fit";
    SchreibeCallFeld(5, QString(), lang);
    EXPECT_EQ(lang.Laenge(), 1994);
    EXPECT_EQ(LeseCallFeld(26, lang), QStringLiteral("Kiel"));

    // A negative length reads as empty, and a write starts the area afresh instead of writing
    // in front of it.
    CallDat negativ = r;
    negativ.setLaenge(-40);
    EXPECT_EQ(LeseCallFeld(5, negativ), QString());
    SchreibeCallFeld(1, QStringLiteral("X"), negativ);
    EXPECT_EQ(negativ.Laenge(), 3);
    EXPECT_EQ(LeseCallFeld(1, negativ), QStringLiteral("X"));
    EXPECT_TRUE(restIstNull(negativ));
    EXPECT_EQ(negativ.Call(), r.Call());

    // A length byte of 1 holds no tag; it is stepped over.
    CallDat eins;
    SchreibeCallFeld(7, QStringLiteral("B01"), eins);
    QByteArray b = eins.bytes();
    b.insert(TCallDatenRec::FixTeil, '\x01');
    b.chop(1);
    eins.setBytes(b.constData(), int(b.size()));
    eins.setLaenge(6);
    EXPECT_EQ(LeseCallFeld(5, eins), QString());
    EXPECT_EQ(LeseCallFeld(7, eins), QStringLiteral("B01"));
}

// Stored bytes are untrusted: mutated and cut records go through reading and writing without a
// read or write outside the record, and every write leaves a bounded, zero-padded area.
TEST(CallFeld, MutatedRecordsStayWithinBounds)
{
    std::vector<CallDat> vorlagen(3);
    SchreibeCallFeld(5, QStringLiteral("Hans"), vorlagen[1]);
    SchreibeCallFeld(26, QStringLiteral("Hamburg"), vorlagen[1]);
    SchreibeCallFeld(99, QStringLiteral("fremd"), vorlagen[1]);
    for (uint8_t t = 1; t <= 8; ++t)
        SchreibeCallFeld(t, QString(t == 8 ? 213 : 253, QChar(u'a' + t)), vorlagen[2]);
    for (CallDat& v : vorlagen)
        v.setCall(QStringLiteral("DL1ABC"));

    QRandomGenerator zufall(19);
    for (int runde = 0; runde < 600; ++runde) {
        const CallDat& vorlage = vorlagen[size_t(runde) % vorlagen.size()];
        QByteArray b = vorlage.bytes();
        const int art = runde % 4;
        if (art == 3) {
            b.truncate(int(zufall.bounded(TCallDatenRec::Groesse)));
        } else {
            const int anzahl = 1 + int(zufall.bounded(8));
            for (int k = 0; k < anzahl; ++k)
                b[int(TCallDatenRec::FixTeil + zufall.bounded(40))] = char(zufall.bounded(256));
            if (art == 1) {
                const int32_t laengen[] = { -1, -2000000000, 1, 2001, 65535, 2000000000 };
                const int32_t l = laengen[zufall.bounded(6)];
                std::memcpy(b.data() + 19, &l, 4);
            }
        }
        CallDat r;
        r.setBytes(b.constData(), int(b.size()));
        for (int t = 0; t < 256; ++t)
            ASSERT_LE(LeseCallFeld(uint8_t(t), r).size(), TCallDatenRec::MaxText);

        const auto tag = uint8_t(zufall.bounded(256));
        const QString wert = zufall.bounded(4) == 0 ? QString() : QString(int(zufall.bounded(300)), u'w');
        const QString callVorher = r.Call();
        const QByteArray bereichVorher = bereich(r, TCallDatenRec::BereichGroesse);
        SchreibeCallFeld(tag, wert, r);
        ASSERT_GE(r.Laenge(), 0);
        ASSERT_LE(r.Laenge(), TCallDatenRec::BereichGroesse);
        // A write that changed the area rebuilt it; one that was refused left it as it was.
        if (bereich(r, TCallDatenRec::BereichGroesse) != bereichVorher) {
            ASSERT_TRUE(restIstNull(r)) << "round " << runde;
        }
        ASSERT_EQ(r.Call(), callVorher);
    }
}

} // namespace
