// Byte layouts of the settings record and the locator-display record: every named field is
// checked once against an image built here from the layout table, and unknown bytes survive.
#include "SetupTestBytes.h"

#include "db/TLocAnzeige.h"
#include "db/TSetupDk.h"
#include "db/TSetupDkZus.h"
#include "db/TSetupMv.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace {

enum class Art { I32, I16, U8, Bool };

struct SatzFeld
{
    int off;
    Art art;
    const char* name;
    std::function<int64_t(const TSetupMv&)> lies;
    std::function<void(TSetupMv&, int64_t)> schreib;
};

int satzFeldGroesse(Art a)
{
    switch (a) {
    case Art::I32:
        return 4;
    case Art::I16:
        return 2;
    default:
        return 1;
    }
}

void schreibeLE(QByteArray& b, int off, int groesse, int64_t v)
{
    for (int i = 0; i < groesse; ++i)
        b[off + i] = char(uint8_t(uint64_t(v) >> (8 * i)));
}

// A value per field that no other field shares; negative for some, to catch sign mistakes.
int64_t satzFeldWert(const SatzFeld& f)
{
    switch (f.art) {
    case Art::I32:
        return f.off % 3 == 0 ? -int64_t(f.off) * 1013 : int64_t(f.off) * 65537 + 7;
    case Art::I16:
        return f.off % 2 == 0 ? -f.off : f.off + 300;
    case Art::U8:
        return (f.off % 250) + 1;
    case Art::Bool:
        return 1;
    }
    return 0;
}

#define I32(o, N)                                                                                            \
    SatzFeld                                                                                                 \
    {                                                                                                        \
        o, Art::I32, #N, [](const TSetupMv& r) { return int64_t(r.N()); },                                   \
            [](TSetupMv& r, int64_t v) { r.set##N(int32_t(v)); }                                             \
    }
#define I16(o, N)                                                                                            \
    SatzFeld                                                                                                 \
    {                                                                                                        \
        o, Art::I16, #N, [](const TSetupMv& r) { return int64_t(r.N()); },                                   \
            [](TSetupMv& r, int64_t v) { r.set##N(int16_t(v)); }                                             \
    }
#define U8(o, N)                                                                                             \
    SatzFeld                                                                                                 \
    {                                                                                                        \
        o, Art::U8, #N, [](const TSetupMv& r) { return int64_t(r.N()); },                                    \
            [](TSetupMv& r, int64_t v) { r.set##N(uint8_t(v)); }                                             \
    }
#define BO(o, N)                                                                                             \
    SatzFeld                                                                                                 \
    {                                                                                                        \
        o, Art::Bool, #N, [](const TSetupMv& r) { return int64_t(r.N()); },                                  \
            [](TSetupMv& r, int64_t v) { r.set##N(v != 0); }                                                 \
    }

// The layout of the settings record, offsets as stored.
const std::vector<SatzFeld>& setupMvFelder()
{
    static const std::vector<SatzFeld> felder = {
        I32(0, dele),
        I32(4, autore),
        I32(703, HGColor),
        I32(707, SchriftColor),
        I32(711, UeberschriftColor),
        I32(715, ListenColor),
        I32(719, ListenSchriftColor),
        U8(790, GrossKlein),
        I32(1431, farbenindexpolbunt),
        I32(1435, farbenindexphysbunt),
        I32(1439, farbenindexdlbunt),
        I32(1763, wjpgroesse),
        I32(1767, wjppgroesse),
        I32(1771, wjpdgroesse),
        BO(1775, nflaggenindxccliste),
        BO(1783, nMitSchatten),
        BO(1784, startdl),
        BO(1785, startprefix),
        BO(1786, startorte),
        BO(1787, startgrad),
        BO(1788, startloc),
        BO(1789, startitu),
        BO(1790, startcq),
        BO(1791, startlh),
        BO(1792, startphys),
        BO(1793, startpol),
        BO(1794, startstart),
        I32(1795, UTCDiff),
        BO(1799, startklflaggen),
        BO(2056, nstartortealle),
        I32(2057, FarbeLocBestaetigt),
        I32(2061, FarbeLocGearbeitet),
        BO(2065, LocNurUmranden),
        I32(2066, FarbeHintergrundGlobus),
        U8(2070, FarbeHintergrundGlobusDa),
        BO(2071, DF_animiert),
        U8(2072, DF_Typ),
        I32(2073, DF_Farbe),
        I32(2077, DF_RandFarbe),
        I32(2081, DF_Schriftfarbe),
        I16(2106, DF_Schriftgroesse),
        I16(2108, DF_breite),
        I16(2110, DF_hoehe),
        BO(2112, DF_anpassen),
        BO(2113, DF_schattiert),
        I32(2954, websplitter2),
        I32(2958, websplitter3),
        I32(2962, websplitter4),
        BO(2966, nwebauto1),
        BO(2967, nwebauto2),
        BO(2968, nwebauto3),
        BO(2969, nwebauto4),
        BO(2970, nPrefixInteraktiv),
        I32(2971, UpdLetztUpd_),
        I32(2975, UpdLetztUpdBeta),
        I32(2979, UpdLetztCall),
        I32(2983, UpdLetztPrefix),
        I32(2987, UpdLetztHilfe),
        I32(2991, UpdLetztBildertausch),
        I32(2995, UpdLetztIOTA),
        I16(2999, HauptWinTopNormal),
        I16(3001, HauptWinLeftNormal),
        I16(3003, HauptWinState),
        I16(3005, HauptWinWidth),
        I16(3007, HauptWinHeight),
        BO(3053, FotoKomplettEinlesen),
        BO(3521, nhttps_alle),
        BO(3522, updatebereitinfo),
        I16(3523, DatenschutzNr),
        BO(3525, Webabfragen),
        BO(3526, nNavigationskarte),
        I32(3527, FStatBestaetigt),
        I32(3531, FStatgearbeitet),
        BO(3539, Karte_FarbenNeutral_Wassertransparent),
        BO(3552, Karte_FarbenNeutral_Umrisse),
        BO(3553, Karte_FarbenPhysis_Wassertransparent),
        BO(3554, Karte_FarbenPolitisch_Wassertransparent),
        BO(3555, Karte_FarbenDL_Wassertransparent),
        BO(3556, Karte_Locatorfett),
        U8(3557, Karte_Schriftgroesse),
        U8(3558, farbenindexpolNacht),
        U8(3559, farbenindexphysNacht),
        U8(3560, farbenindexdlNacht),
        U8(3561, farbenindexpolKontrast),
        U8(3562, farbenindexphysKontrast),
        U8(3563, farbenindexdlKontrast),
        I32(3884, FarbeNeutralFestland_bunt),
        I32(3888, FarbeNeutralFestland_Nacht),
        I32(3892, FarbeNeutralFestland_Kontrast),
        I32(3896, FarbeNeutralWasser_bunt),
        I32(3900, FarbeNeutralWasser_Nacht),
        I32(3904, FarbeNeutralWasser_Kontrast),
        I32(3908, FarbeNeutralStadt_bunt),
        I32(3912, FarbeNeutralStadt_Nacht),
        I32(3916, FarbeNeutralStadt_Kontrast),
        I32(3920, FarbeNeutralOrtsnamen_bunt),
        I32(3924, FarbeNeutralOrtsnamen_Nacht),
        I32(3928, FarbeNeutralOrtsnamen_Kontrast),
        I32(3932, FarbeNeutralLoc_bunt),
        I32(3936, FarbeNeutralLoc_Nacht),
        I32(3940, FarbeNeutralLoc_Kontrast),
        BO(3944, Update_KeinNeustart),
        BO(3945, Update_GleichUebersicht),
        BO(3946, Update_ReleaseInfoGross),
        BO(3947, Update_KeineCalldaten),
        BO(3948, Update_KeineDXCCFotos),
        I16(3949, HauptWinTopMax),
        I16(3951, HauptWinLeftMax),
        BO(3953, Karte_KleineKreise),
        BO(3954, Rechts_ExpertenmodusLogs),
        BO(3955, Rechts_ExpertenmodusUpdate),
        BO(3956, Rechts_ExpertenmodusKarte),
        BO(3957, Rechts_ExpertenmodusHaupt),
        BO(3958, Rechts_ExpertenmodusQSLBibo),
        BO(3959, Rechts_ExpertenmodusSonst),
        BO(3960, Edge),
        BO(3961, nKarte_ZoomSchalterAnzeigen),
        BO(3962, nKarte_DetailSchalterAnzeigen),
        BO(3963, nKarte_KoordinatenAnzeigen),
        BO(3964, Karte_StatKreiseVoll),
        U8(3965, Karte_StatKreiseGroesse),
        U8(3966, Rechts_MinMax),
        I32(3967, Update_Exeneugroesse),
    };
    return felder;
}

#undef I32
#undef I16
#undef U8
#undef BO

struct TextFeld
{
    int off;
    int cap;
    const char* name;
    std::function<QString(const TSetupMv&)> lies;
    std::function<void(TSetupMv&, const QString&)> schreib;
};

#define TX(o, c, N)                                                                                          \
    TextFeld                                                                                                 \
    {                                                                                                        \
        o, c, #N, [](const TSetupMv& r) { return r.N(); },                                                   \
            [](TSetupMv& r, const QString& s) { r.set##N(s); }                                               \
    }
const std::vector<TextFeld>& setupMvTexte()
{
    static const std::vector<TextFeld> felder = {
        TX(1776, 6, eiglocator),
        TX(1800, 255, callbookpfad),
        TX(2085, 20, DF_Schriftname),
        TX(2698, 255, PfadDK),
        TX(3033, 19, UpdLetztCallAendDatum),
    };
    return felder;
}
#undef TX

TEST(SetupMvSatz, GoldenImageReadsEveryFieldAtItsOffset)
{
    QByteArray bild(5265, '\0');
    for (const SatzFeld& f : setupMvFelder()) {
        // Switches read any non-zero byte as true; 255 is what a write gives.
        const int64_t v = f.art == Art::Bool ? (f.off % 2 ? 1 : 255) : satzFeldWert(f);
        schreibeLE(bild, f.off, satzFeldGroesse(f.art), v);
    }
    for (const TextFeld& t : setupMvTexte()) {
        bild[t.off] = char(3);
        bild[t.off + 1] = 'D';
        bild[t.off + 2] = char(0xFC); // ü in Windows-1252
        bild[t.off + 3] = 'x';
    }
    TSetupMv r;
    r.setBytes(bild);
    for (const SatzFeld& f : setupMvFelder()) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.lies(r), f.art == Art::Bool ? 1 : satzFeldWert(f));
    }
    for (const TextFeld& t : setupMvTexte()) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.lies(r), QStringLiteral("Düx"));
    }
    EXPECT_EQ(r.bytes(), bild);
}

TEST(SetupMvSatz, WritingEveryFieldGivesTheGoldenImageAndNothingElse)
{
    QByteArray bild(5265, '\0');
    TSetupMv r;
    for (const SatzFeld& f : setupMvFelder()) {
        const int64_t v = f.art == Art::Bool ? 255 : satzFeldWert(f);
        schreibeLE(bild, f.off, satzFeldGroesse(f.art), v);
        f.schreib(r, f.art == Art::Bool ? 1 : v);
    }
    for (const TextFeld& t : setupMvTexte()) {
        const QString lang(t.cap + 5, u'ä');
        bild[t.off] = char(t.cap); // cut to the field's length
        for (int i = 1; i <= t.cap; ++i)
            bild[t.off + i] = char(0xE4);
        t.schreib(r, lang);
    }
    const QByteArray ist = r.bytes();
    for (int i = 0; i < bild.size(); ++i)
        if (ist[i] != bild[i])
            ADD_FAILURE() << "byte " << i << ": " << int(uint8_t(ist[i])) << " instead of "
                          << int(uint8_t(bild[i]));
}

TEST(SetupMvSatz, UnknownBytesSurviveWritingEveryNamedField)
{
    // Every named field written again with what it read leaves every byte as it was, except
    // switches, which come out as 0 or 255.
    const QByteArray bild = setupZufallsBytes(5265, 4711);
    TSetupMv kopie;
    kopie.setBytes(bild);
    TSetupMv r;
    r.setBytes(bild);
    QByteArray erwartet = bild;
    for (const SatzFeld& f : setupMvFelder()) {
        f.schreib(r, f.lies(kopie));
        if (f.art == Art::Bool)
            erwartet[f.off] = bild[f.off] ? char(255) : char(0);
    }
    for (const TextFeld& t : setupMvTexte()) {
        t.schreib(r, t.lies(kopie));
        // A stored length beyond the field was read as the field's length.
        erwartet[t.off] = char(std::min<int>(uint8_t(bild[t.off]), t.cap));
    }
    // A rule is copied as its seven bytes.
    for (int i = 0; i < TSetupMv::CallSuffixAnzahl; ++i)
        r.setCallSuffix(i, kopie.CallSuffix(i));
    for (enumKartenFarben art : { eKartenFarbenPol, eKartenFarbenPhys, eKartenFarbenDL })
        for (int nr = 1; nr <= ToSetupKarten::PaletteAnzahl(art); ++nr)
            r.setPaletteBytes(art, nr, kopie.PaletteBytes(art, nr));
    r.setLogSpalten(kopie.LogSpalten());
    const QByteArray ist = r.bytes();
    for (int i = 0; i < erwartet.size(); ++i)
        if (ist[i] != erwartet[i])
            ADD_FAILURE() << "byte " << i << ": " << int(uint8_t(ist[i])) << " instead of "
                          << int(uint8_t(erwartet[i]));
}

TEST(SetupMvSatz, CallSuffixRulesSitInNineSevenByteSlots)
{
    TSetupMv r;
    for (int i = 0; i < TSetupMv::CallSuffixAnzahl; ++i) {
        TCallSuffix c;
        c.setC(QStringLiteral("P%1X").arg(i));
        c.setD(uint8_t(10 + i));
        r.setCallSuffix(i, c);
    }
    for (int i = 0; i < TSetupMv::CallSuffixAnzahl; ++i) {
        SCOPED_TRACE(i);
        const int off = 723 + 7 * i;
        EXPECT_EQ(r.data()[off], 3);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(r.data()) + off + 1, 3),
            QByteArray("P") + QByteArray::number(i) + 'X');
        EXPECT_EQ(r.data()[off + 4], 10 + i);
        EXPECT_EQ(r.CallSuffix(i).D(), 10 + i);
    }
    EXPECT_EQ(r.data()[786], 0); // ProjectNr untouched
    EXPECT_EQ(r.data()[722], 0);
    EXPECT_TRUE(r.CallSuffix(9).C().isEmpty());
    TCallSuffix aussen;
    aussen.setC(QStringLiteral("Q"));
    const QByteArray vorher = r.bytes();
    r.setCallSuffix(9, aussen);
    r.setCallSuffix(-1, aussen);
    EXPECT_EQ(r.bytes(), vorher);
}

TEST(SetupMvSatz, PalettesLieInTheirBlocks)
{
    struct Fall
    {
        enumKartenFarben art;
        int nr;
        int off;
    };
    const Fall faelle[] = {
        { eKartenFarbenPol, 1, 791 },
        { eKartenFarbenPol, 4, 1031 },
        { eKartenFarbenPol, 5, 3564 },
        { eKartenFarbenPol, 6, 3644 },
        { eKartenFarbenPhys, 1, 1111 },
        { eKartenFarbenPhys, 4, 1351 },
        { eKartenFarbenPhys, 5, 2114 },
        { eKartenFarbenPhys, 10, 2514 },
        { eKartenFarbenDL, 1, 1443 },
        { eKartenFarbenDL, 4, 1683 },
        { eKartenFarbenDL, 5, 3724 },
        { eKartenFarbenDL, 6, 3804 },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << int(f.art) << "/" << f.nr);
        TSetupMv r;
        QByteArray p(80, '\0');
        for (int i = 0; i < 80; ++i)
            p[i] = char(i + 1);
        r.setPaletteBytes(f.art, f.nr, p);
        QByteArray erwartet(5265, '\0');
        erwartet.replace(f.off, 80, p);
        EXPECT_EQ(r.bytes(), erwartet);
        EXPECT_EQ(r.PaletteBytes(f.art, f.nr), p);
    }
    TSetupMv r;
    r.setPaletteBytes(eKartenFarbenPol, 7, QByteArray(80, 'x'));
    r.setPaletteBytes(eKartenFarbenPhys, 0, QByteArray(80, 'x'));
    EXPECT_EQ(r.bytes(), QByteArray(5265, '\0'));
    EXPECT_TRUE(r.PaletteBytes(eKartenFarbenDL, 7).isEmpty());
}

TEST(SetupMvSatz, LogColumnsAreCopiedWhole)
{
    TSetupMv r;
    QByteArray spalten(104, '\0');
    for (int i = 0; i < 104; ++i)
        spalten[i] = char(200 - i);
    r.setLogSpalten(spalten);
    EXPECT_EQ(r.bytes().mid(2594, 104), spalten);
    EXPECT_EQ(r.bytes()[2593], 0);
    EXPECT_EQ(r.bytes()[2698], 0);
    r.setLogSpalten(QByteArray("ab"));
    EXPECT_EQ(r.LogSpalten(), QByteArray("ab") + QByteArray(102, '\0'));
}

TEST(SetupMvSatz, StoredTextLengthAboveTheFieldReadsCut)
{
    TSetupMv r;
    QByteArray b(5265, 'A');
    b[1776] = char(200); // eiglocator claims 200 characters
    r.setBytes(b);
    EXPECT_EQ(r.eiglocator(), QStringLiteral("AAAAAA"));
}

TEST(SiblingSetupSaetze, SizesAndNumberFields)
{
    TSetupDk dk;
    dk.setautore(0x01020304);
    dk.setdele(-1);
    EXPECT_EQ(dk.bytes().left(8), QByteArray("\xFF\xFF\xFF\xFF\x04\x03\x02\x01", 8));
    TSetupDkZus zus;
    zus.setautore(77);
    EXPECT_EQ(zus.bytes().size(), 50408);
    EXPECT_EQ(zus.data()[4], 77);
}

TEST(LocAnzeigeSatz, GoldenImage)
{
    QByteArray bild(32, '\0');
    schreibeLE(bild, 0, 4, -2);
    bild[4] = char(6);
    bild.replace(5, 6, "JO31AB");
    bild[11] = char(255);
    bild[12] = char(1);
    schreibeLE(bild, 13, 4, 0x00123456);
    for (int i = 17; i < 32; ++i)
        bild[i] = char(0xA0 + i); // reserved bytes are carried
    TLocAnzeige r;
    r.setBytes(bild);
    EXPECT_EQ(r.dele(), -2);
    EXPECT_EQ(r.Loc(), QStringLiteral("JO31AB"));
    EXPECT_TRUE(r.bestaetigt());
    EXPECT_TRUE(r.dl());
    EXPECT_EQ(r.farbe(), 0x00123456);

    TLocAnzeige w;
    w.setBytes(bild);
    w.setdele(-2);
    w.setLoc(QStringLiteral("JO31ABXY")); // cut to six
    w.setbestaetigt(true);
    w.setdl(true);
    w.setfarbe(0x00123456);
    bild[12] = char(255); // a switch is written as 255
    EXPECT_EQ(w.bytes(), bild);
    w.setbestaetigt(false);
    EXPECT_EQ(w.data()[11], 0);
}

} // namespace
