/*
 * Pins down the observable behaviour of TToSetups and its records: starting values, resets, setter
 * limits, derived lookups and the stored form of palettes, columns and call signs. The fixture
 * gives each of its tests a newly built object, so a test can change settings without preparing or
 * restoring them. Defaults are checked by tables whose rows pair a read function with the expected
 * value, and the other tests mostly follow the path change, reset or copy, then read back. Two
 * tests read the global object instead and therefore rely on its values being unchanged. The
 * registry test redirects the user store through an environment variable before anything is read
 * or written.
 */
#include "base/ToSetups.h"
#include "base/HslSchatten.h"
#include "platform/RegistryStore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <bit>
#include <functional>

namespace {

// A fresh settings object per test: the global one may have been changed by other tests.
class ToSetupsTest : public ::testing::Test
{
protected:
    TToSetups s;
};

// int64_t is wide enough for colours, enum values, counts and character codes alike, so these
// defaults share one table and one comparison.
struct ZahlFall
{
    const char* feld;
    // Called in the loop and not while the table is built, so a row reads the object that is
    // passed to it at that moment.
    std::function<int64_t(TToSetups&)> lies;
    int64_t erwartet;
};

// A separate row type keeps the comparison in QString. Expected text is decoded as UTF-8, and ""
// matches a null QString as well as an empty one, because Qt treats the two as equal.
struct TextFall
{
    const char* feld;
    std::function<QString(TToSetups&)> lies;
    const char* erwartet;
};

// Kept apart from the numbers so that a failure prints true or false and a getter's result is
// compared as a switch, not as a raw value.
struct SchalterFall
{
    const char* feld;
    std::function<bool(TToSetups&)> lies;
    bool erwartet;
};

// One row of a defaults table: the read expression on a settings object o, named by itself.
// clang-format off
#define ZAHL(ausdruck, wert) { #ausdruck, [](TToSetups& o) -> int64_t { return o.ausdruck; }, wert }
// The # operator keeps the spelling of the expression, so a failing TEXT(DirTemp(), "temp/") names
// itself as DirTemp(). The lambda captures nothing, and its explicit return type puts the
// conversion inside the row. An expression with a comma outside parentheses would be split into
// two macro arguments.
#define TEXT(ausdruck, wert) { #ausdruck, [](TToSetups& o) -> QString { return o.ausdruck; }, wert }
#define SCHALTER(ausdruck, wert) { #ausdruck, [](TToSetups& o) -> bool { return o.ausdruck; }, wert }
// clang-format on

} // namespace

// Colours are compared with their top byte intact, so 0x0220BCFF and 0x0020BCFF count as different
// defaults. The array rows also show where the defaults stop: QSLfarbe_gc(2) has a colour and
// QSLfarbe_gc(3) reads 0. EinCB(9) is dereferenced directly, which works because 9 is the last
// index that yields an entry.
TEST_F(ToSetupsTest, FreshObjectHoldsTheNumberAndColourDefaults)
{
    // clang-format off
    const ZahlFall faelle[] = {
        ZAHL(getLayout()->UeberschriftColorKlassisch_gc(), 0x0000FFFF),
        ZAHL(getLayout()->HGColorEingFenster_gc(), 0x02DEB9A2),
        ZAHL(getLayout()->HintergrundStd_gc(), 0x00FFFFFF),
        ZAHL(getLayout()->HintergrundWin10_gc(), 0),
        ZAHL(getLayout()->MenueColor_gc(), 0x00FF0000),
        ZAHL(getLayout()->EingCaptionPanelColor_gc(), 0x002BA540),
        ZAHL(getLayout()->EingPanelColor_gc(), 0x00FFFFFF),
        ZAHL(getLayout()->SchalterColor_gc(), 0x00AADFFF),
        ZAHL(getLayout()->ListenSchriftColor_gc(), 0),
        ZAHL(getLayout()->FontSize(), 9),
        ZAHL(getLayout()->HauptWinWidth(), 0),
        ZAHL(getLayout()->FarbschemaIntern(), eFarbschemaStd),
        ZAHL(getLayout()->ColorQSO(0), 0x0000BAF0),
        ZAHL(getLayout()->ColorQSO(2), 0x0000BAF0),
        ZAHL(getLayout()->ColorKarten(0), 0x00408000),
        ZAHL(getLayout()->ColorQSL(0), 0x000094F2),
        ZAHL(getLayout()->ColorWeitere(0), 0x008C8C8C),
        ZAHL(getLayout()->ColorWeitere(2), 0x00E0E0E0),
        ZAHL(getLayout()->SpaltenColor_(), 0),
        ZAHL(getExtern()->Callbook().EinCB(9)->HeuteWeb(), 0),
        ZAHL(getQSL()->QSLfarbe_gc(0), 0x0220BCFF),
        ZAHL(getQSL()->QSLfarbe_gc(2), 0x0220BCFF),
        ZAHL(getQSL()->QSLfarbe_gc(3), 0),
        ZAHL(getQSL()->QSLbestaetigt(1).unicode(), 'L'),
        ZAHL(getQSL()->QSLbestaetigt(3).unicode(), 0),
        ZAHL(getQSL()->QSLversenden(0).unicode(), 'J'),
        ZAHL(getQSL()->QSLversenden(1).unicode(), 0),
        ZAHL(getQSL()->QSLgesendet(0).unicode(), 'S'),
        ZAHL(getQSL()->QSLgesendet(2).unicode(), 'E'),
        ZAHL(getWeitere()->GrossKlein(), 4),
        ZAHL(getWeitere()->AnzNachkomma(), 4),
        ZAHL(getWeitere()->DatenschutzNr(), 0),
        ZAHL(getWeitere()->Upd().UpdLetztCall(), 0),
        ZAHL(getWeitere()->Upd().UpdExeNeuGroesse(), 0),
        ZAHL(getAnimation()->SortDatumVierteljahr(), 3),
        ZAHL(getKarten()->FarbenIndexPolBunt(), 1),
        ZAHL(getKarten()->FarbenIndexPolNacht(), 5),
        ZAHL(getKarten()->FarbenIndexPolKontrast(), 6),
        ZAHL(getKarten()->FarbenIndexPhysBunt(), 4),
        ZAHL(getKarten()->FarbenIndexPhysNacht(), 4),
        ZAHL(getKarten()->FarbenIndexPhysKontrast(), 4),
        ZAHL(getKarten()->FarbenIndexDLBunt(), 1),
        ZAHL(getKarten()->FarbenIndexDLNacht(), 1),
        ZAHL(getKarten()->FarbenIndexDLKontrast(), 1),
        ZAHL(getKarten()->FarbeLocBestaetigt_gc(), 0x000000FF),
        ZAHL(getKarten()->FarbeLocGearbeitet_gc(), 0x0000FF00),
        ZAHL(getKarten()->FarbeHintergrundGlobus_gc(), 0),
        ZAHL(getKarten()->FarbeNeutralLoc_Kontrast(), 0),
        ZAHL(getKarten()->Flaggen().DF_breite(), 0),
        ZAHL(getKarten()->StatKreiseGroesse(), 0),
        ZAHL(globBrowColordk5_gc(), 0x00E9E9E9),
        ZAHL(FarbeStatEmpfang_gc(), 0x00008000),
        ZAHL(FarbeStatBestaetigt_gc(), 0x000000FF),
        ZAHL(getSetupAllg().setupid(), 0),
    };
    // clang-format on
    for (const ZahlFall& f : faelle) {
        // Lasts for one pass of the loop and adds the row's expression to a failure message.
        // EXPECT, unlike ASSERT, lets the remaining rows run after a mismatch.
        SCOPED_TRACE(f.feld);
        EXPECT_EQ(f.lies(s), f.erwartet);
    }
    // Compares the bits, so a deviation of a single step fails. 0x3F666666 has exponent 126 and a
    // fraction near 0.8, which gives 1.8 times 0.5, the float closest to 0.9.
    EXPECT_EQ(std::bit_cast<uint32_t>(s.getKarten()->minAufloesung()), 0x3F666666u);
    // EXPECT_DOUBLE_EQ accepts a difference of up to four representable steps, so the literal need
    // not match bit for bit.
    EXPECT_DOUBLE_EQ(s.getEigDaten()->eigBreite(), 52.520833);
    EXPECT_DOUBLE_EQ(s.getEigDaten()->eigLaenge(), 13.0417);
}

// Some settings are read twice, once through their record and once through a shortcut on the
// object, as with DirTemp() and EigLoc() against GetEigLoc(). Both rows must agree, so a shortcut
// that reads another source is noticed.
TEST_F(ToSetupsTest, FreshObjectHoldsTheTextAndFolderDefaults)
{
    // clang-format off
    const TextFall faelle[] = {
        TEXT(getLayout()->FontName(), "Segoe UI"),
        TEXT(getDirs()->DirTemp(), "temp/"),
        TEXT(getDirs()->DirUpdate(), "Update/"),
        TEXT(DirTemp(), "temp/"),
        TEXT(getDirs()->DirDaten(), ""),
        TEXT(DirDaten(), ""),
        TEXT(getDirs()->DirBildertauschOP(), ""),
        TEXT(getEigDaten()->EigLoc(), "JO62MM"),
        TEXT(GetEigLoc(), "JO62MM"),
        TEXT(getEigDaten()->VName(), ""),
        TEXT(getQSL()->QSLart(0), "Papier"),
        TEXT(getQSL()->QSLart(1), "LotW"),
        TEXT(getQSL()->QSLart(2), "EQSL"),
        TEXT(getQSL()->QSLart(3), ""),
        TEXT(getQSL()->BestaetigtZeichen(), "JjYyV"),
        TEXT(getQSL()->sQSLversendenDruck(), ""),
        TEXT(getWeitere()->DOK(), "DOK"),
        TEXT(getWeitere()->DOKLang(), "DOK/Gebiet1"),
        TEXT(getWeitere()->LDK(), "LDK"),
        TEXT(getWeitere()->LDKLang(), "LDK/Gebiet2"),
        TEXT(getExtern()->Programme().DraskelPfadProg(), ""),
        TEXT(getExtern()->Callbook().EinCB(0)->Pfad(), ""),
        TEXT(GlobDOKDXCC(), "DL"),
        TEXT(GlobCall_(), ""),
    };
    // clang-format on
    for (const TextFall& f : faelle) {
        SCOPED_TRACE(f.feld);
        EXPECT_EQ(f.lies(s), QString::fromUtf8(f.erwartet));
    }
}

// The expected values are mixed on purpose of coverage: an object that was merely zeroed would
// fail at rows such as optimierung() and StartPol(), while one with every switch on would fail at
// Blinde().
TEST_F(ToSetupsTest, FreshObjectHoldsTheSwitchDefaults)
{
    // clang-format off
    const SchalterFall faelle[] = {
        SCHALTER(getLayout()->Blinde(), false),
        SCHALTER(getLayout()->zeilenabstandGrossAllg(), true),
        SCHALTER(getLayout()->MitSpaltenColorLog(), false),
        SCHALTER(getLayout()->AllFontnameEig(), false),
        SCHALTER(getExtern()->Callbook().optimierung(), true),
        SCHALTER(getExtern()->Callbook().alteversion(), false),
        SCHALTER(getExtern()->Web().nwebauto1(), false),
        SCHALTER(getExtern()->Web().https_alle(), true),
        SCHALTER(getExtern()->Web().webabfragen(), false),
        SCHALTER(getExtern()->Web().asynchron(), true),
        SCHALTER(getExtern()->Web().Edge(), false),
        SCHALTER(getExtern()->Programme().NutzeQuellin(), false),
        SCHALTER(getWeitere()->FotoKomplettEinlesen(), false),
        SCHALTER(getWeitere()->Rechts_Expertenmodus(20), false),
        SCHALTER(getWeitere()->Upd().KeinNeustart(), false),
        SCHALTER(getAnimation()->AnimPos(), true),
        SCHALTER(getAnimation()->Flaggenlist(), true),
        SCHALTER(getAnimation()->MitSchatten(), true),
        SCHALTER(getKarten()->PenClear(), false),
        SCHALTER(getKarten()->KarteEuLoc(), false),
        SCHALTER(getKarten()->StartOrtealle(), true),
        SCHALTER(getKarten()->StartDL(), false),
        SCHALTER(getKarten()->StartPrefix(), true),
        SCHALTER(getKarten()->StartOrte(), true),
        SCHALTER(getKarten()->StartGrad(), false),
        SCHALTER(getKarten()->StartLoc(), false),
        SCHALTER(getKarten()->StartITU(), false),
        SCHALTER(getKarten()->StartCQ(), false),
        SCHALTER(getKarten()->StartLH(), false),
        SCHALTER(getKarten()->StartPol(), true),
        SCHALTER(getKarten()->StartPhys(), false),
        SCHALTER(getKarten()->Start3d(), true),
        SCHALTER(getKarten()->LocNurUmranden(), false),
        SCHALTER(getKarten()->PrefixInteraktiv(), true),
        SCHALTER(getKarten()->Navigationskarte(), true),
        SCHALTER(getKarten()->Locatorfett(), false),
        SCHALTER(getKarten()->KoordinatenAnzeigen(), false),
        SCHALTER(getKarten()->Flaggen().DF_animiert(), false),
        SCHALTER(getSetupAllg().initialisiert(), false),
    };
    // clang-format on
    for (const SchalterFall& f : faelle) {
        SCOPED_TRACE(f.feld);
        EXPECT_EQ(f.lies(s), f.erwartet);
    }
}

// Runs without the fixture and calls no reset first, so the values must already be there once the
// test starts. It also assumes that no earlier test in the same process has changed the font name
// or this prefix.
TEST(ToSetupsGlobal, GlobalObjectIsFilledBeforeUse)
{
    EXPECT_EQ(ToSetups.getLayout()->FontName(), QStringLiteral("Segoe UI"));
    EXPECT_EQ(ToSetups.GlobDOKDXCC(), QStringLiteral("DL"));
}

// The functions have to be static and usable in constant expressions. If one of them turned true
// or needed run-time data, the build would stop instead of the test failing.
TEST(ToSetupsSwitches, ConstantSwitchesAreFalseAtCompileTime)
{
    static_assert(!TToSetups::DK7Erlaubt());
    static_assert(!TToSetups::PreloadsErlaubt());
    static_assert(!TToSetups::PreloadsChecked());
    static_assert(!TToSetups::MitEdge());
    static_assert(!TToSetups::KeinFlackern());
    // Calls the same static function through an object, the form that ordinary callers may use.
    EXPECT_FALSE(ToSetups.DK7Erlaubt());
}

// Spoils a colour, a text and a switch first, because on a fresh object a reset that does nothing
// would pass too.
TEST_F(ToSetupsTest, ResetLayoutKeepsQsoBaseColourButShadesTheOtherAreas)
{
    // Index 1 holds a derived shade, so the reset must compute it again from the base colour and
    // not merely restore index 0.
    s.getLayout()->setColorKarten(1, 0x123456);
    s.getLayout()->setFontName(QStringLiteral("Liberation Sans"));
    s.getLayout()->setBlinde(true);
    s.ResetLayout();
    const ToSetupLayout* l = s.getLayout();
    // This area gets the same colour at its three indexes, unlike the areas below, whose indexes 1
    // and 2 are lighter shades of index 0.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(l->ColorQSO(i), 0x0000BAF0) << i;
    // 0x408000 has full saturation; lightness 0.251 scaled by 1.3 and 1.6.
    EXPECT_EQ(l->ColorKarten(0), 0x00408000);
    // At full saturation the channels scale along with the lightness: 0x40 is 64, times 1.3 is
    // 83.2, giving 0x53, and 0x80 is 128, times 1.3 is 166.4, giving 0xA6.
    EXPECT_EQ(l->ColorKarten(1), 0x0053A600);
    // With 1.6 the channels become 102.4 and 204.8, stored as 0x66 and 0xCD. The second one shows
    // rounding to the nearest value, since cutting off would give 0xCC.
    EXPECT_EQ(l->ColorKarten(2), 0x0066CD00);
    // The expected colour comes from the shading function itself, so this line checks the base
    // colour and the factor. The shading arithmetic has its own test with literal results.
    EXPECT_EQ(l->ColorQSL(1), HslSchatten::GetSchattenHSL(0x000094F2, 1.3));
    EXPECT_EQ(l->FontName(), QStringLiteral("Segoe UI"));
    EXPECT_FALSE(l->Blinde());
}

// Here the shades are listed values and not multiples of a base. The last area shows the
// difference: 0x8C8C8C stays the same three times, while the fresh defaults brighten it by 1.6 to
// 0xE0E0E0.
TEST_F(ToSetupsTest, NightSchemeUsesFixedThemeColours)
{
    s.getLayout()->setFarbschemaIntern(eFarbschemaNachtDK7);
    // Takes no argument, so the scheme has to be stored in the layout before this call.
    s.InitThemenFarben();
    const ToSetupLayout* l = s.getLayout();
    // The first index is the area in the order QSO, Karten, QSL, Weitere, and the second is the
    // index handed to the getter. The loop below depends on this order.
    const TColor erwartet[4][3] = {
        { 0x0000CCFF, 0x0048DEFD, 0x0073EDFD },
        { 0x0071C207, 0x008BD83A, 0x00A1EB57 },
        { 0x000088FF, 0x0041ACFD, 0x0075CDFC },
        { 0x008C8C8C, 0x008C8C8C, 0x008C8C8C },
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l->ColorQSO(i), erwartet[0][i]);
        EXPECT_EQ(l->ColorKarten(i), erwartet[1][i]);
        EXPECT_EQ(l->ColorQSL(i), erwartet[2][i]);
        EXPECT_EQ(l->ColorWeitere(i), erwartet[3][i]);
    }
}

// The comparison is exact, so rounding counts. Grey 0x80 has the lightness 128/255; half of that
// is 64/255, hence 0x40 in each channel. Factor 0 removes the lightness and ends at black whatever
// the hue.
TEST(HslSchatten, ShadesKeepHueAndScaleLightness)
{
    struct Fall
    {
        TColor farbe;
        double faktor;
        TColor erwartet;
    };
    const Fall faelle[] = {
        { 0x00408000, 1.0, 0x00408000 }, // factor 1 is the identity
        { 0x00408000, 1.3, 0x0053A600 }, { 0x00808080, 0.5, 0x00404040 }, // grey stays grey
        { 0x00FFFFFF, 1.6, 0x00FFFFFF }, // lightness beyond 1 ends at white
        { 0x000000FF, 0.0, 0x00000000 },
        { 0x020000FF, 1.0, 0x000000FF }, // the palette marker does not enter the result
    };
    for (const Fall& f : faelle) {
        // Shows the input in hexadecimal without leading zeros, so the last row appears as
        // 20000ff.
        SCOPED_TRACE(QString::number(f.farbe, 16).toStdString());
        EXPECT_EQ(HslSchatten::GetSchattenHSL(f.farbe, f.faktor), f.erwartet);
    }
}

// The getters return pointers into the object, while the set functions take over a whole record by
// value. A caller can thus edit in place, or work on a copy and hand it back in one step.
TEST_F(ToSetupsTest, RecordsAreHandedOutLiveAndCopiedWholeBySet)
{
    s.getDirs()->setDirDaten(QStringLiteral("/daten/"));
    // Read through the shortcut, which proves that the pointer from getDirs() leads to the
    // object's own record.
    EXPECT_EQ(s.DirDaten(), QStringLiteral("/daten/"));

    ToSetupWeitere kopie = *s.getWeitere();
    kopie.setDOK(QStringLiteral("Distrikt"));
    // Changes a record nested inside the copy, to check below that nested parts travel with it.
    kopie.Upd().setUpdLetztCall(1234);
    EXPECT_EQ(s.getWeitere()->DOK(), QStringLiteral("DOK")); // a copy does not reach the object
    s.setWeitere(kopie);
    // Changing the copy after it was handed over must have no effect, otherwise the object would
    // still share data with its caller.
    kopie.setDOK(QStringLiteral("danach"));
    EXPECT_EQ(s.getWeitere()->DOK(), QStringLiteral("Distrikt"));
    EXPECT_EQ(s.getWeitere()->Upd().UpdLetztCall(), 1234);

    ToSetupAnimation a = *s.getAnimation();
    a.setSortDatumVierteljahr(1);
    s.setAnimation(a);
    EXPECT_EQ(s.getAnimation()->SortDatumVierteljahr(), 1);
}

// Each step changes values in the area to be reset and in a neighbouring one, then checks that the
// first is back at its default and the second is untouched.
TEST_F(ToSetupsTest, ResetsClearTheirOwnAreaOnly)
{
    s.getExtern()->Callbook().EinCB(3)->setName(QStringLiteral("CD"));
    s.getExtern()->Callbook().setoptimierung(false);
    s.getExtern()->Web().sethttps_alle(false);
    s.ResetAllgExternCallbook();
    EXPECT_TRUE(s.getExtern()->Callbook().EinCB(3)->Name().isEmpty());
    EXPECT_TRUE(s.getExtern()->Callbook().optimierung());
    EXPECT_FALSE(s.getExtern()->Web().https_alle()); // not part of the callbook block

    s.getDirs()->setDirLogbuch(QStringLiteral("/log/"));
    s.getEigDaten()->setEigLoc(QStringLiteral("JN58"));
    s.ResetAllgDirs();
    EXPECT_TRUE(s.getDirs()->DirLogbuch().isEmpty());
    // The folder reset does more than clear: folders that have a default get it again, while
    // DirLogbuch ends up empty.
    EXPECT_EQ(s.getDirs()->DirTemp(), QStringLiteral("temp/"));
    EXPECT_EQ(s.getEigDaten()->EigLoc(), QStringLiteral("JN58"));

    s.setGlobCall_(QStringLiteral("DL1ABC"));
    // The general reset covers the personal data and the web switches that the two smaller resets
    // left alone.
    s.ResetSetupAllg();
    EXPECT_EQ(s.getEigDaten()->EigLoc(), QStringLiteral("JO62MM"));
    EXPECT_TRUE(s.getExtern()->Web().https_alle());
    EXPECT_EQ(s.GlobCall_(), QStringLiteral("DL1ABC")); // loose values are no area
}

// The limits belong to the single fields, and longer input is cut silently: 6 characters for the
// locator, 20 for the flag font, 19 for the update time and 255 for a callbook path.
TEST_F(ToSetupsTest, SettersCutTextsToTheStoredFieldLength)
{
    const QString lang(300, u'x');
    s.getEigDaten()->setEigLoc(QStringLiteral("JO62MM45"));
    EXPECT_EQ(s.getEigDaten()->EigLoc(), QStringLiteral("JO62MM"));
    s.getKarten()->Flaggen().setDF_Schriftname(QStringLiteral("Liberation Sans Narrow Bold"));
    // The first 20 characters include both spaces, so the cut falls inside the third word.
    EXPECT_EQ(s.getKarten()->Flaggen().DF_Schriftname(), QStringLiteral("Liberation Sans Narr"));
    // The 19 characters kept reach exactly to the seconds, so the fraction with its dot drops off.
    s.getWeitere()->Upd().setUpdLetztCallAendDatum(QStringLiteral("2026-12-14 08:30:00.123"));
    EXPECT_EQ(s.getWeitere()->Upd().UpdLetztCallAendDatum(), QStringLiteral("2026-12-14 08:30:00"));
    s.getExtern()->Callbook().EinCB(0)->setPfad(lang);
    EXPECT_EQ(s.getExtern()->Callbook().EinCB(0)->Pfad().size(), 255);
    // Folders without a stored field keep every character, also outside code page 1252.
    const QString ordner = QStringLiteral("/home/łukasz/") + lang + u'/';
    // The text has 314 characters and already ends with a slash, so neither a length limit nor the
    // added separator may change it.
    s.getDirs()->setDirDaten(ordner);
    EXPECT_EQ(s.getDirs()->DirDaten(), ordner);
}

// Writing gives 0 or 255, but reading accepts other values as true as well. Code that compares the
// byte with 255 would therefore misread a switch stored as 1.
TEST_F(ToSetupsTest, SwitchesAreOneByteWrittenAs255AndTrueWhenNotZero)
{
    ToSetupExternWeb& web = s.getExtern()->Web();
    web.setnwebauto2(true);
    EXPECT_EQ(web.nwebauto2_Byte(), 255);
    web.setnwebauto2(false);
    EXPECT_EQ(web.nwebauto2_Byte(), 0);
    web.setnwebauto2_Byte(1); // written by another program as 1
    EXPECT_TRUE(web.nwebauto2());
    // A default of true is stored in the same form as a value written by the setter.
    EXPECT_EQ(s.getKarten()->StartOrtealle_Byte(), 255);
}

// Getters answer a bad index with an empty text, 0, false or a null pointer, and setters drop the
// value. Nothing reports the mistake, so a caller who needs to know must check the range.
TEST_F(ToSetupsTest, ArrayFieldsIgnoreIndexesOutsideTheirRange)
{
    ToSetupQSL* q = s.getQSL();
    q->setQSLart(5, QStringLiteral("zu weit"));
    q->setQSLfarbe_gc(-1, 0x123456);
    EXPECT_TRUE(q->QSLart(5).isEmpty());
    EXPECT_EQ(q->QSLfarbe_gc(-1), 0);
    // A neighbouring valid entry has to survive the rejected writes.
    EXPECT_EQ(q->QSLart(2), QStringLiteral("EQSL"));
    // The entries run from 0 to 9. Unlike the other getters this one returns a pointer, so an
    // index that is not known to be valid needs a null check before use.
    EXPECT_EQ(s.getExtern()->Callbook().EinCB(10), nullptr);
    EXPECT_EQ(s.getExtern()->Callbook().EinCB(-1), nullptr);
    s.getWeitere()->setRechts_Expertenmodus(21, true);
    EXPECT_FALSE(s.getWeitere()->Rechts_Expertenmodus(21));
    // The counterpart with a valid index, without which a setter that ignores everything would
    // pass.
    s.getWeitere()->setRechts_Expertenmodus(11, true);
    EXPECT_TRUE(s.getWeitere()->Rechts_Expertenmodus(11));
}

// The column block is exchanged as raw bytes, so its size must not change through padding or a new
// field. Input is fitted to 104 bytes: a longer array is cut and a shorter one is filled up with
// zeros.
TEST(ToSetupLayoutSpalten, ColumnBlockIs104BytesCopiedWhole)
{
    static_assert(sizeof(ToSetupLayoutSpalten::Block) == 104);
    ToSetupLayoutSpalten sp;
    EXPECT_EQ(sp.LogSpaltenBytes(), QByteArray(104, '\0'));
    QByteArray b(110, '\x07');
    // A first byte unlike the rest reveals a copy that starts at the wrong offset, which 110 equal
    // bytes would hide.
    b[0] = 1;
    sp.setLogSpaltenBytes(b);
    EXPECT_EQ(sp.LogSpaltenBytes(), b.left(104)); // bytes past the block are not taken
    sp.setLogSpaltenBytes(QByteArray(3, '\x09'));
    // The 101 bytes after the new ones must be zero and not the 0x07 left from the previous call,
    // so a short input replaces the whole block.
    EXPECT_EQ(sp.LogSpaltenBytes(), QByteArray(3, '\x09') + QByteArray(101, '\0'));

    TToSetups s;
    // The block belongs to the layout by value, so copying the layout takes the columns along.
    s.getLayout()->spalten().setLogSpaltenBytes(b);
    ToSetupLayout kopie = *s.getLayout();
    EXPECT_EQ(kopie.spalten().LogSpaltenBytes(), b.left(104));
}

// Trimming happens in both modes, and only the second mode replaces characters. In the third row
// the leading tab is trimmed away and not turned into an underscore, while the slash, the
// backslash and the colon each become one.
TEST_F(ToSetupsTest, GlobCallIsTrimmedAndOptionallyMadeSafeForFileNames)
{
    struct Fall
    {
        const char* gespeichert;
        // Selects the replacement of characters that cannot stand in a file name, such as the
        // slash in DL1ABC/P.
        bool unterstrich;
        const char* erwartet;
    };
    const Fall faelle[] = {
        { "  DL1ABC/P  ", false, "DL1ABC/P" },
        { "  DL1ABC/P  ", true, "DL1ABC_P" },
        { "\tOE/DL1ABC\\x:", true, "OE_DL1ABC_x_" },
        { "DL1ABC", false, "DL1ABC" },
        { "   ", false, "" },
        { "", true, "" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gespeichert);
        s.setGlobCall_(QString::fromUtf8(f.gespeichert));
        EXPECT_EQ(s.GetGlobCall(false, f.unterstrich), QString::fromUtf8(f.erwartet));
    }
    EXPECT_EQ(s.GlobCall_(), QString()); // the stored value itself stays untouched
}

// The comparison allows no tolerance: another case, a trailing space or a null string is not a
// match. Callers have to pass the call sign already trimmed and in the stored spelling.
TEST_F(ToSetupsTest, DeveloperCallSignsAreASettingComparedExactly)
{
    EXPECT_EQ(TToSetups::StandardEntwicklerCalls(), QStringList({ "ZS9QUV", "VK8JWT" }));
    EXPECT_TRUE(s.IstEntwicklerCall(QStringLiteral("ZS9QUV")));
    EXPECT_TRUE(s.IstEntwicklerCall(QStringLiteral("VK8JWT")));
    EXPECT_FALSE(s.IstEntwicklerCall(QStringLiteral("vk8jwt")));
    EXPECT_FALSE(s.IstEntwicklerCall(QStringLiteral("VK8JWT ")));
    EXPECT_FALSE(s.IstEntwicklerCall(QString()));
    // An empty list is a valid setting that matches nothing; it does not fall back to the standard
    // list.
    s.setEntwicklerCalls({});
    EXPECT_FALSE(s.IstEntwicklerCall(QStringLiteral("ZS9QUV")));
    // The list lies outside the areas that the general reset restores, just like the global call
    // sign.
    s.ResetSetupAllg();
    EXPECT_TRUE(s.EntwicklerCalls().isEmpty()); // no reset brings them back
}

// The secure address needs both the caller's request and the https_alle switch. If either one is
// false, the plain address is returned, as the last three rows show.
TEST_F(ToSetupsTest, DomainIsHttpsOnlyWhenAskedAndAllowed)
{
    // The first address ends with a slash and its expected result does not, so the result can be
    // joined with a path that brings its own.
    s.setDomains(QStringLiteral("https://sicher.example/"), QStringLiteral("http://offen.example"));
    struct Fall
    {
        bool https;
        bool httpsAlle;
        const char* erwartet;
    };
    const Fall faelle[] = {
        { true, true, "https://sicher.example" },
        { true, false, "http://offen.example" },
        { false, true, "http://offen.example" },
        { false, false, "http://offen.example" },
    };
    for (const Fall& f : faelle) {
        // Message prints the two switches as words without a gap, so the second row appears as
        // truefalse.
        SCOPED_TRACE(testing::Message() << f.https << f.httpsAlle);
        s.getExtern()->Web().sethttps_alle(f.httpsAlle);
        EXPECT_EQ(s.DomainHTTPS(f.https), QString::fromUtf8(f.erwartet));
    }
    EXPECT_FALSE(TToSetups::StandardDomainSicher().endsWith(u'/'));
    EXPECT_TRUE(TToSetups::StandardDomainSicher().startsWith(QStringLiteral("https://")));
}

// A stored colour of 0 counts as not set and reads as white, which means that black cannot be used
// as a background through this getter. Reading uses the standard field, while writing chooses one
// of three fields by the stored scheme.
TEST_F(ToSetupsTest, BackgroundColourFallsBackToWhiteAndIsSetPerScheme)
{
    EXPECT_EQ(s.HintergrundColor_gc(), 0x00FFFFFF);
    s.getLayout()->setHintergrundStd_gc(0);
    EXPECT_EQ(s.HintergrundColor_gc(), 0x00FFFFFF);
    s.getLayout()->setHintergrundStd_gc(0x00E0E0E0);
    EXPECT_EQ(s.HintergrundColor_gc(eFarbschemaNachtDK7), 0x00E0E0E0); // the scheme does not matter

    struct Fall
    {
        enumFarbschema schema;
        // A pointer to the getter lets each row name the field in which the colour must arrive.
        TColor (ToSetupLayout::*feld)() const;
    };
    const Fall faelle[] = {
        { eFarbschemaStd, &ToSetupLayout::HintergrundStd_gc },
        { eFarbschemaBuntDK7, &ToSetupLayout::HintergrundStd_gc },
        { eFarbschemaKontrastDK5, &ToSetupLayout::HintergrundWin10_gc },
        { eFarbschemaKontrastDK7, &ToSetupLayout::HintergrundWin10_gc },
        { eFarbschemaNachtDK5, &ToSetupLayout::HintergrundNacht_gc },
        { eFarbschemaNachtDK7, &ToSetupLayout::HintergrundNacht_gc },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.schema));
        // Two neighbouring rows share a field, so without the reset the second would still find
        // the colour written by the first. The scheme has to be set afterwards, because the reset
        // rewrites the layout.
        s.ResetLayout();
        s.getLayout()->setFarbschemaIntern(f.schema);
        s.SetHintergrundColor_gc(0x00123456);
        // The outer parentheses are needed, since a call binds more tightly than the ->* operator.
        EXPECT_EQ((s.getLayout()->*f.feld)(), 0x00123456);
    }
}

namespace {

// The id is what tells the test which of the two controls was chosen.
struct FakeControl
{
    int id;
};

// Stands in for a window class. ControlweicheFuerDK7 accepts this local type, so it depends on the
// member names GetDBControl and eSuchFeld and not on a common base class.
struct FakeBrow
{
    FakeControl daten { 1 };
    // Owned by this struct and released in its destructor. The test passes its single instance by
    // pointer and so makes no copy.
    FakeControl* eSuchFeld = new FakeControl { 2 };
    FakeControl* GetDBControl() { return &daten; }
    ~FakeBrow() { delete eSuchFeld; }
};

} // namespace

// The same window gives the search field with id 2 by default and the data control with id 1 once
// Blinde is set, so the choice is made at the time of the call.
TEST_F(ToSetupsTest, FocusGoesToSearchFieldUnlessScreenReaderLayout)
{
    FakeBrow brow;
    EXPECT_EQ(s.ControlweicheFuerDK7(&brow)->id, 2);
    s.getLayout()->setBlinde(true);
    EXPECT_EQ(s.ControlweicheFuerDK7(&brow)->id, 1);
}

// The mode number has no effect on the text: 4 is the default of GrossKlein(), and even 99 returns
// the input. The second check goes through the object and includes a letter outside ASCII.
TEST_F(ToSetupsTest, FuncGrossKleinLeavesTextAsTyped)
{
    for (int wie : { 0, 1, 4, 99 })
        EXPECT_EQ(TToSetups::FuncGrossKleinPrim(QStringLiteral("dl1Abc"), wie), QStringLiteral("dl1Abc"));
    EXPECT_EQ(s.FuncGrossKlein(QStringLiteral("Müller")), QStringLiteral("Müller"));
}

// ---- map settings and palettes

TEST(ToSetupKarten, PaletteIs80BytesAndFamiliesHaveTheirCounts)
{
    // Twenty colours of four bytes each, which is also the length that PaletteBytes and
    // setPaletteBytes work with.
    static_assert(sizeof(TFarbPalette) == 80);
    // The three counts add up to the 22 rows of the following table and set the upper limit for
    // palette numbers, which start at 1.
    EXPECT_EQ(ToSetupKarten::PaletteAnzahl(eKartenFarbenPol), 6);
    EXPECT_EQ(ToSetupKarten::PaletteAnzahl(eKartenFarbenPhys), 10);
    EXPECT_EQ(ToSetupKarten::PaletteAnzahl(eKartenFarbenDL), 6);
}

// Four literal colours per palette guard against exchanged or shifted tables. They are compared
// with both the object's copy and the built-in one, since comparing those two alone would miss an
// error they share.
TEST_F(ToSetupsTest, AllTwentyTwoBuiltInPalettesAreLoaded)
{
    struct Fall
    {
        enumKartenFarben art;
        int nr;
        TColor farben[4]; // index 0, 7, 13, 19
    };
    const Fall faelle[] = {
        { eKartenFarbenPol, 1, { 0x0299D8ED, 0x0299EDEC, 0x02C080FF, 0x02C0C0C0 } },
        { eKartenFarbenPol, 2, { 0x02A8E8FF, 0x0200FEE8, 0x02C080FF, 0x02C0C0C0 } },
        { eKartenFarbenPol, 3, { 0x020199FE, 0x0200ECEC, 0x02C080FF, 0x02C0C0C0 } },
        { eKartenFarbenPol, 4, { 0x02C0C0C0, 0x02C0C0C0, 0x02808080, 0x02C0C0C0 } },
        { eKartenFarbenPol, 5, { 0x027A9B9C, 0x024F97FF, 0x02FFFF80, 0x02C0C0C0 } },
        { eKartenFarbenPol, 6, { 0x027A9B9C, 0x024F97FF, 0x0200FFFF, 0x02C0C0C0 } },
        { eKartenFarbenPhys, 1, { 0x029C6B4A, 0x027A9C68, 0x02B0E7EF, 0x02000000 } },
        { eKartenFarbenPhys, 2, { 0x02E3D6C0, 0x02AEA051, 0x02A1B3BA, 0x02000000 } },
        { eKartenFarbenPhys, 3, { 0x02820000, 0x02006400, 0x0231C071, 0x02000000 } },
        { eKartenFarbenPhys, 4, { 0x02E3D6C0, 0x027A9C68, 0x02B0E7EF, 0x02000000 } },
        { eKartenFarbenPhys, 5, { 0x02D0D0C5, 0x02FFE4A6, 0x029FB3C4, 0x02000000 } },
        { eKartenFarbenPhys, 6, { 0x02CDC4B9, 0x02FFE4A6, 0x023B78D9, 0x02000000 } },
        { eKartenFarbenPhys, 7, { 0x02CFC6BA, 0x02FFE4A6, 0x0299C1C8, 0x02000000 } },
        { eKartenFarbenPhys, 8, { 0x02C6A989, 0x02FFE4A6, 0x025FCFD5, 0x02000000 } },
        { eKartenFarbenPhys, 9, { 0x02854B29, 0x00644E14, 0x00A4D4E6, 0x02FFFFFF } },
        { eKartenFarbenPhys, 10, { 0x02F0E77F, 0x02FFC080, 0x02AFE7EF, 0x02000000 } },
        { eKartenFarbenDL, 1, { 0x0288A981, 0x028FC7E0, 0x020000FF, 0x02C0C0C0 } },
        { eKartenFarbenDL, 2, { 0x025A8B5C, 0x0262A9C8, 0x020000FF, 0x02C0C0C0 } },
        { eKartenFarbenDL, 3, { 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0 } },
        { eKartenFarbenDL, 4, { 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0 } },
        { eKartenFarbenDL, 5, { 0x02438046, 0x023D9CC2, 0x000000FF, 0x02C0C0C0 } },
        { eKartenFarbenDL, 6, { 0x00008000, 0x02C0C0C0, 0x02C0C0C0, 0x02C0C0C0 } },
    };
    // Stops the test if a row was lost, because the loop would otherwise pass with a palette
    // unchecked.
    ASSERT_EQ(std::size(faelle), 22u);
    // Must keep the order of the farben columns, as both are read with the same i.
    const int index[4] = { 0, 7, 13, 19 };
    const ToSetupKarten* k = s.getKarten();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "Familie " << int(f.art) << " Palette " << f.nr);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(k->Farbe(f.art, f.nr, index[i]), f.farben[i]) << "Index " << index[i];
            EXPECT_EQ(ToSetupKarten::StandardPalette(f.art, f.nr)->at(size_t(index[i])), f.farben[i]);
        }
        // Covers the sixteen colours that the four samples leave out.
        EXPECT_EQ(*k->Palette(f.art, f.nr), *ToSetupKarten::StandardPalette(f.art, f.nr));
    }
}

// Numbers run from 1 to the count of the family, so 0 is as invalid as count plus one. Each access
// reports this in its own way: a null pointer, the colour 0 or false.
TEST_F(ToSetupsTest, PaletteNumbersOutsideTheirRangeAddressNothing)
{
    struct Fall
    {
        enumKartenFarben art;
        int nr;
    };
    const Fall faelle[] = {
        { eKartenFarbenPol, 0 },
        { eKartenFarbenPol, 7 },
        { eKartenFarbenPhys, 0 },
        { eKartenFarbenPhys, 11 },
        { eKartenFarbenDL, -1 },
        { eKartenFarbenDL, 7 },
    };
    ToSetupKarten* k = s.getKarten();
    // A copy by value taken before the attempts, so that it can show afterwards whether a rejected
    // write hit another palette.
    const ToSetupKarten vorher = *k;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << int(f.art) << "/" << f.nr);
        EXPECT_EQ(k->Palette(f.art, f.nr), nullptr);
        EXPECT_EQ(ToSetupKarten::StandardPalette(f.art, f.nr), nullptr);
        EXPECT_EQ(k->Farbe(f.art, f.nr, 0), 0);
        EXPECT_FALSE(k->setFarbe(f.art, f.nr, 0, 0x123456));
        EXPECT_FALSE(k->ResetPalette(f.art, f.nr));
    }
    // These resets return nothing, so a bad number has no visible effect; the loop below confirms
    // it for the family with ten palettes.
    s.ResetAllgKartenPalettePol(7);
    s.ResetAllgKartenPalettePhys(11);
    s.ResetAllgKartenPaletteDL(0);
    for (int nr = 1; nr <= 10; ++nr)
        EXPECT_EQ(*k->Palette(eKartenFarbenPhys, nr), *vorher.Palette(eKartenFarbenPhys, nr));
    // Colour indexes outside 0 to 19.
    EXPECT_EQ(k->FarbenPol_tca(1, 20), 0);
    EXPECT_EQ(k->FarbenPol_tca(1, -1), 0);
    EXPECT_FALSE(k->setFarbenPol_tca(1, 20, 1));
}

// Each colour is a fixed index in the palette currently chosen for the colourful map. With the
// defaults Phys 4 and Pol 1, Festland is index 10 of the first and Wasser is index 9 of the
// second.
TEST_F(ToSetupsTest, NeutralColoursComeFromTheColourfulPalettes)
{
    struct Fall
    {
        const char* name;
        // The getters share one signature, so a row can hold the function to call.
        TColor (TToSetups::*lies)() const;
        TColor erwartet;
    };
    const Fall faelle[] = {
        { "Festland", &TToSetups::GetKarteFarbeNeutral_Festland, 0x027BA97C },
        { "Wasser", &TToSetups::GetKarteFarbeNeutral_Wasser, 0x02E6CCB7 },
        { "Stadt", &TToSetups::GetKarteFarbeNeutral_Stadt, 0x020146D3 },
        { "Ortsnamen", &TToSetups::GetKarteFarbeNeutral_Ortsnamen, 0x02494949 },
        { "Loc", &TToSetups::GetKarteFarbeNeutral_Loc, 0x02C080FF },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ((s.*f.lies)(), f.erwartet);
    }
    // Reads the same two values directly from the palettes, which ties the getters to a palette
    // number and an index.
    EXPECT_EQ(s.getKarten()->FarbenPhys_tca(4, 10), 0x027BA97C);
    EXPECT_EQ(s.getKarten()->FarbenPol_tca(1, 9), 0x02E6CCB7);

    // Changing the chosen number is enough: the colour is looked up again at each call and no
    // refresh is needed.
    s.getKarten()->setFarbenIndexPolBunt(3);
    EXPECT_EQ(s.GetKarteFarbeNeutral_Ortsnamen(), 0x02000000);
    s.getKarten()->setFarbenIndexPhysBunt(9);
    EXPECT_EQ(s.GetKarteFarbeNeutral_Festland(), 0x004E7238);
    // The night and contrast choices and the stored neutral colours do not enter.
    s.getKarten()->setFarbenIndexPolNacht(2);
    s.getKarten()->setFarbeNeutralWasser_bunt(0x00ABCDEF);
    // Palette 3 is still the active choice from above, so this is its index 9 and neither palette
    // 2 nor the stored 0x00ABCDEF.
    EXPECT_EQ(s.GetKarteFarbeNeutral_Wasser(), 0x02EDE3B3);
    // Changed palettes are read, not the built-in ones.
    s.getKarten()->setFarbenPol_tca(3, 13, 0x00010203);
    EXPECT_EQ(s.GetKarteFarbeNeutral_Loc(), 0x00010203);
}

// A palette number from damaged settings must still lead to usable colours. The lookup then uses
// Pol 1 and Phys 4, so the results equal those of a fresh object.
TEST_F(ToSetupsTest, NeutralColoursFallBackToTheDefaultPaletteForADamagedChoice)
{
    for (int nr : { 0, -3, 7, 1000 }) {
        SCOPED_TRACE(nr);
        s.getKarten()->setFarbenIndexPolBunt(nr);
        // 7 is out of range for Pol but valid for Phys, which has ten palettes, so 11 takes its
        // place to keep both choices invalid.
        s.getKarten()->setFarbenIndexPhysBunt(nr == 7 ? 11 : nr);
        EXPECT_EQ(s.GetKarteFarbeNeutral_Wasser(), 0x02E6CCB7);
        EXPECT_EQ(s.GetKarteFarbeNeutral_Festland(), 0x027BA97C);
    }
}

TEST_F(ToSetupsTest, PaletteResetRestoresOnlyThatPalette)
{
    ToSetupKarten* k = s.getKarten();
    // Each palette is filled with its own number, 0x00100003 for palette 3 for example, so a reset
    // that hits the wrong one can be told apart.
    for (int nr = 1; nr <= 6; ++nr)
        for (int i = 0; i < 20; ++i)
            k->setFarbenPol_tca(nr, i, 0x00100000 + nr);
    s.ResetAllgKartenPalettePol(2);
    EXPECT_EQ(*k->Palette(eKartenFarbenPol, 2), *ToSetupKarten::StandardPalette(eKartenFarbenPol, 2));
    for (int nr : { 1, 3, 4, 5, 6 })
        EXPECT_EQ(k->FarbenPol_tca(nr, 19), 0x00100000 + nr) << nr;

    // 10 and 6 are the highest numbers of their families, so this also checks the upper end of the
    // valid range.
    k->setFarbenPhys_tca(10, 5, 1);
    k->setFarbenDL_tca(6, 0, 1);
    s.ResetAllgKartenPalettePhys(10);
    s.ResetAllgKartenPaletteDL(6);
    EXPECT_EQ(k->FarbenPhys_tca(10, 5), 0x02FFE7AF);
    EXPECT_EQ(k->FarbenDL_tca(6, 0), 0x00008000);
}

// Fields with a default get it back, and fields without one, such as wjpgroesse and the flag font,
// return to zero or empty. The palettes are part of this reset as well.
TEST_F(ToSetupsTest, KartenResetClearsTheRecordThenWritesDefaults)
{
    ToSetupKarten* k = s.getKarten();
    k->setminAufloesung(2.5f);
    k->setStartDL(true);
    k->setwjpgroesse(4711);
    k->Flaggen().setDF_Schriftname(QStringLiteral("Arial"));
    k->setFarbenDL_tca(3, 3, 0);
    s.ResetAllgKarten();
    EXPECT_EQ(std::bit_cast<uint32_t>(k->minAufloesung()), 0x3F666666u);
    // The float becomes about 0.89999998 when widened, so comparing the setting with the double
    // literal 0.9 would fail.
    EXPECT_NE(double(k->minAufloesung()), 0.9); // single precision, not the double 0.9
    EXPECT_FALSE(k->StartDL());
    EXPECT_EQ(k->wjpgroesse(), 0);
    EXPECT_TRUE(k->Flaggen().DF_Schriftname().isEmpty());
    EXPECT_EQ(k->FarbenDL_tca(3, 3), 0x02C0C0C0);
}

// The byte form is a plain sequence without a header, so it carries neither family nor number.
// Whoever reads it back must say where it belongs.
TEST_F(ToSetupsTest, PaletteBytesAreTwentyLittleEndianColours)
{
    ToSetupKarten* k = s.getKarten();
    const QByteArray b = k->PaletteBytes(eKartenFarbenPol, 1);
    ASSERT_EQ(b.size(), 80);
    // 0x0299D8ED, lowest byte first.
    EXPECT_EQ(b.left(4), QByteArray::fromHex("edd89902"));
    // Index 19 begins at byte 19 times 4, which is 76, and its four bytes end exactly at 80.
    EXPECT_EQ(b.mid(76, 4), QByteArray::fromHex("c0c0c002"));
    EXPECT_TRUE(k->PaletteBytes(eKartenFarbenPol, 7).isEmpty());

    // Bytes from one family can be loaded into another, because only the target and the length are
    // checked here. ASSERT is used since the next comparison makes sense only after a successful
    // load.
    ASSERT_TRUE(k->setPaletteBytes(eKartenFarbenDL, 6, b));
    EXPECT_EQ(*k->Palette(eKartenFarbenDL, 6), *k->Palette(eKartenFarbenPol, 1));
    EXPECT_FALSE(k->setPaletteBytes(eKartenFarbenDL, 5, b.left(79))); // too short: nothing read
    EXPECT_EQ(*k->Palette(eKartenFarbenDL, 5), *ToSetupKarten::StandardPalette(eKartenFarbenDL, 5));
    EXPECT_FALSE(k->setPaletteBytes(eKartenFarbenPhys, 11, b));
}

// A missing separator is added, so callers can append a file name directly. An empty folder stays
// empty, because a lone slash would point to the root directory, and a closing backslash already
// counts as a separator.
TEST_F(ToSetupsTest, FolderSettersKeepTheTrailingSeparator)
{
    struct Fall
    {
        const char* gesetzt;
        const char* erwartet;
    };
    const Fall faelle[] = {
        { "/home/op/Morvath", "/home/op/Morvath/" }, { "/home/op/Morvath/", "/home/op/Morvath/" },
        { "temp", "temp/" }, { "", "" },
        { "C:\\Draskel\\", "C:\\Draskel\\" }, // Windows-made, kept as written
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gesetzt);
        s.getDirs()->setDirLogbuch(QString::fromUtf8(f.gesetzt));
        EXPECT_EQ(s.getDirs()->DirLogbuch(), QString::fromUtf8(f.erwartet));
        // The same rule holds for a folder in another record, so the rows run through both
        // setters.
        s.getExtern()->Programme().setDraskelPfadDaten(QString::fromUtf8(f.gesetzt));
        EXPECT_EQ(s.getExtern()->Programme().DraskelPfadDaten(), QString::fromUtf8(f.erwartet));
    }
    // A folder cut to its stored length still ends with the separator.
    s.getExtern()->Programme().setDraskelPfadProg(QString(300, u'a'));
    // Of the 300 letters 254 remain and the separator takes the last place. Cutting after adding
    // the separator would lose it.
    EXPECT_EQ(s.getExtern()->Programme().DraskelPfadProg().size(), 255);
    EXPECT_TRUE(s.getExtern()->Programme().DraskelPfadProg().endsWith(u'/'));
}

namespace {

// Points the registry store at a temporary folder for one test.
class ToSetupsRegistryTest : public ToSetupsTest
{
protected:
    void SetUp() override
    {
        // Saved before the change, since the environment belongs to the whole process and TearDown
        // has to put the old value back.
        altHome = qgetenv("XDG_CONFIG_HOME");
        // Must happen before the first access to the store in a test, otherwise the settings of
        // the real user would be read or overwritten.
        qputenv("XDG_CONFIG_HOME", (dir.path() + "/user").toUtf8());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", altHome); }
    // Created anew with each fixture object and deleted with it, so a test begins with an empty
    // store.
    QTemporaryDir dir;
    QByteArray altHome;
};

} // namespace

TEST_F(ToSetupsRegistryTest, DeveloperCallSignsAreReadFromAndWrittenToTheUserStore)
{
    // False means that no value exists and leaves the current list alone. A stored empty text is
    // different: it returns true and empties the list.
    EXPECT_FALSE(s.LeseEntwicklerCalls()); // nothing stored: the defaults stay
    EXPECT_EQ(s.EntwicklerCalls(), TToSetups::StandardEntwicklerCalls());

    s.setEntwicklerCalls({ QStringLiteral("DL1ABC") });
    ASSERT_TRUE(s.SchreibeEntwicklerCalls());
    // A second object still holds the standard list, so the call sign it reports after reading can
    // only have come from the store.
    TToSetups neu;
    ASSERT_TRUE(neu.LeseEntwicklerCalls());
    EXPECT_EQ(neu.EntwicklerCalls(), QStringList({ "DL1ABC" }));

    struct Fall
    {
        const char* gespeichert;
        QStringList erwartet;
    };
    // The text is split at semicolons, each part is trimmed and empty parts are dropped. The
    // second row therefore gives two call signs although it contains three semicolons.
    const Fall faelle[] = {
        { "ZS9QUV;VK8JWT", { "ZS9QUV", "VK8JWT" } }, { " DL1ABC ; ;OE2XYZ;", { "DL1ABC", "OE2XYZ" } },
        { "", {} }, // switched off on purpose
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gespeichert);
        // Writes past SchreibeEntwicklerCalls so that untidy text can be stored. The key and the
        // value name must be those that LeseEntwicklerCalls uses, or the row would not be found.
        ASSERT_TRUE(
            RegistryStore::writeString(RegistryStore::CurrentUser, TToSetups::EntwicklerCallsSchluessel(),
                QStringLiteral("Entwicklercalls"), QString::fromUtf8(f.gespeichert)));
        // The same object is used for each row, so a read has to replace the list; appending would
        // fail from the second row on.
        ASSERT_TRUE(neu.LeseEntwicklerCalls());
        EXPECT_EQ(neu.EntwicklerCalls(), f.erwartet);
    }
}
