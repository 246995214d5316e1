// The logbook grid's columns: header and column-to-key map with and without the flag column
// and for an imported layout, the calculated columns of the DB grid, the QSO as a line of text,
// the row texts, list settings and the release of the controller's tables.
#include "LogbuchListe.h"

#include "browse/RowRec.h"
#include "browse/TBrowDBModel.h"
#include "browse/TBrowDBTabelle.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "lists/GetQSOZeile.h"
#include "lists/TDatenFkt.h"
#include "lists/TDxccAnzeige.h"
#include "logbook/TLLogbuch.h"
#include "logbook/TLogVorgabe.h"
#include "platform/Cp1252.h"

#include <QComboBox>

namespace {

// Drives a logbook browser and its controller on a small prepared log and compares headers, key
// maps and row texts with fixed expectations. A test that needs certain columns sets them with
// spalten, mostly before oeffne builds the list; settings changed later reach the header through
// DoBrowSetHeaderFooter. Column texts are read in two ways: by grid row through CalcFeld, or
// directly through DoBrowGetCalcField on a QSO that auf has found. Project, browser, controller
// and table are shared through the LogbuchListe base, so a step that bends one of them affects
// what later steps in the same test read.
class LogbuchSpaltenTest : public ::testing::Test, protected LogbuchListe
{
protected:
    // Fills the prefix table and the log but leaves the list closed, so that a test can still
    // choose columns, flags or further QSOs before it calls oeffne.
    void SetUp() override
    {
        prefixTabelle();
        standardLog();
    }
    // List columns of the log, 0 ending the list.
    void spalten(std::initializer_list<int> gs)
    {
        // The change is made on a local TLLogbuch and takes effect with the setLL at the end.
        // Slots count from 1.
        TLLogbuch LL = projekt->getLL_();
        int i = 1;
        for (int g : gs)
            LL.setZahl(TLLogbuch::F("LBSpaltenIndexe"), g, i++);
        // Clears the remaining slots up to 52, so a second call with fewer columns leaves nothing
        // of the first. After four entries and then three, slot 4 holds 0 again.
        for (; i <= 52; ++i)
            LL.setZahl(TLLogbuch::F("LBSpaltenIndexe"), 0, i);
        projekt->setLL(LL);
    }
    // Positions q on the QSO with this call.
    static bool auf(TdbQSO& q, const char* call)
    {
        // Walks the log from the first QSO and stops on the match, which leaves q standing there
        // for the caller. Without a match it returns false and q is no longer on a useful record,
        // hence the ASSERT_TRUE around the calls.
        for (bool ok = q.Erste(eKAll, eDBLimitAll, QString()); ok; ok = q.Naechste(false, true))
            if (q.LbGet(GlobCNr::Call) == QLatin1String(call))
                return true;
        return false;
    }
    QStringList header() const
    {
        // Each caption ends with a semicolon, so "A;B;" splits into "A", "B" and an empty rest.
        // Just that one rest is dropped; an empty caption in the middle still counts as a column.
        QStringList h = brow->lwHeader.split(u';');
        if (!h.isEmpty() && h.last().isEmpty())
            h.removeLast();
        return h;
    }
};

TEST_F(LogbuchSpaltenTest, HeaderAndKeyMapWithAndWithoutFlags)
{
    spalten({ GlobCNr::Datum, GlobCNr::Call, GlobCNr::Name, GlobCNr::QSLs });
    oeffne();
    const QStringList h = header();
    ASSERT_EQ(h.size(), 4);
    EXPECT_EQ(h[1], QStringLiteral("Call.       ")) << "adjusted, then padded to 12";
    EXPECT_EQ(h[3], QStringLiteral("Qs"));
    EXPECT_EQ(h[0].size(), 10);
    // The key map counts from 1 while header() counts from 0: slot 1 belongs to h[0], the date,
    // and slot 2 to h[1], the call.
    EXPECT_EQ(brow->brCol2Key[1], 6);
    EXPECT_EQ(brow->brCol2Key[2], 5);
    EXPECT_FALSE(brow->FDFelder.contains(QStringLiteral("Call.:"))) << "the call is calculated";
    EXPECT_TRUE(brow->FDFelder.contains(QStringLiteral(":")
        + projekt->GlobCNr2Feldname(GlobCNr::Name, true, { eProjectFeldSQL }, false, true)));

    // Switched on while the list is open, the flag column appears once the header is set up again.
    // It takes the first place, so each key moves one slot on: 6 from slot 1 to 2, 5 from slot 2
    // to 3.
    ToSetups.getAnimation()->setFlaggenlist(true);
    ctrl->DoBrowSetHeaderFooter();
    const QStringList f = header();
    ASSERT_EQ(f.size(), 5);
    EXPECT_EQ(f[0], QStringLiteral(".  "));
    EXPECT_EQ(brow->brCol2Key[1], 0) << "the flag column has no key";
    EXPECT_EQ(brow->brCol2Key[2], 6);
    EXPECT_EQ(brow->brCol2Key[3], 5);
    EXPECT_TRUE(brow->BrowDBGridCtrl->Model()->Felder().contains(QStringLiteral(".")));
}

TEST_F(LogbuchSpaltenTest, DxccWithCountryNameIsACalculatedColumn)
{
    spalten({ GlobCNr::Call, GlobCNr::DXCC });
    oeffne();
    TLogVorgabe* v = projekt->getLogVorgabeP();
    ASSERT_NE(v, nullptr);
    v->setSchalter(TLogVorgabe::F("dxcclandname"), true);
    // A stored width: the default one would cut the caption to five characters.
    TLLogbuch LL = projekt->getLL_();
    // The value comes before the slot: width 120 for column 2, the DXCC column.
    LL.setZahl(TLLogbuch::F("LBSpalten_"), 120, 2);
    projekt->setLL(LL);
    ctrl->DoBrowSetHeaderFooter();
    const QStringList h = header();
    ASSERT_EQ(h.size(), 2);
    EXPECT_EQ(h[1], QStringLiteral("DXCC / Land"));
    // A column read straight from the table has an entry in FDFelder; a calculated one is missing
    // there but still appears among the model's fields, as the next check shows.
    EXPECT_FALSE(brow->FDFelder.contains(QStringLiteral("DXCC/Land:"))) << brow->FDFelder.toStdString();
    EXPECT_TRUE(brow->BrowDBGridCtrl->Model()->Felder().contains(QStringLiteral("DXCC / Land")));
    // The row's reference puts tabelle on the same QSO that the grid shows in row 0, so the
    // calculated text can be compared with that QSO's stored key.
    const TBrowDBTabelle::Zeile* z = brow->BrowDBGridCtrl->GetDataSet()->GetZeile(0);
    ASSERT_NE(z, nullptr);
    ASSERT_TRUE(tabelle->reloadRef(z->ref));
    const QString dxcc = tabelle->LbGet(GlobCNr::DXCC);
    // Compares the beginning alone, because the country name follows the key in this column.
    EXPECT_TRUE(ctrl->CalcFeld(0, QStringLiteral("DXCC / Land")).startsWith(dxcc));
}

// The DXCC column names each QSO's entity as the statistics' bubbles and headings do: by the
// prefix of its caption, whatever form the logbook stored (an ADIF number, a deleted entity's
// "*229"); a key that names no entity stays as stored. In the DB grid as in the text rows.
TEST_F(LogbuchSpaltenTest, TheDxccColumnShowsTheEntityByItsCaptionNotTheStoredKey)
{
    {
        TdbPrefix db(ePrefix);
        prefix(db, "DM", "*229", "German Democratic Republic", 229);
    }
    qsos({ { "Y21AB", "03.03.1985", "10:00:00", "*229" }, { "DK1NR", "04.03.2020", "10:00:00", "230" },
        { "QQ1AB", "05.03.2020", "10:00:00", "QQ" } });
    spalten({ GlobCNr::Call, GlobCNr::DXCC });
    oeffne();
    struct Fall
    {
        const char* call;
        const char* spalte;
    };
    // Expected column text by call. DL1ABC, K1AA and NODATE1 are not among the QSOs added above
    // but belong to the log from SetUp; NODATE1 stands for a QSO whose cell stays empty.
    const Fall faelle[] = { { "Y21AB", "DM" }, { "DK1NR", "DL" }, { "DL1ABC", "DL" }, { "K1AA", "K" },
        { "QQ1AB", "QQ" }, { "NODATE1", "" } };
    TBrowDBTabelle* t = brow->BrowDBGridCtrl->GetDataSet();
    ASSERT_NE(t, nullptr);
    QString dxccFeld;
    // Field names in the model may carry the padding of the caption, so the search compares
    // trimmed names but keeps the name as it stands, which CalcFeld is then given.
    for (const QString& f : brow->BrowDBGridCtrl->Model()->Felder())
        if (f.trimmed() == QLatin1String("DXCC"))
            dxccFeld = f;
    ASSERT_FALSE(dxccFeld.isEmpty()) << brow->BrowDBGridCtrl->Model()->Felder().join(u'|').toStdString();
    // A calculated column: the table's stored key is not what the grid shows.
    EXPECT_FALSE(t->TabellenSpalten().contains(dxccFeld));
    auto q = log();
    TDxccAnzeige texte;
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.call);
        int zeile = -1;
        // Finds the grid row of the call by looking up each row's reference in a separate table
        // object. The loop runs on after a match, so with a repeated call the last row would win.
        for (int z = 0; z < t->RecordCount(); ++z)
            if (const TBrowDBTabelle::Zeile* r = t->GetZeile(z);
                r && q->FindByRef(r->ref) && q->LbGet(GlobCNr::Call) == QLatin1String(c.call))
                zeile = z;
        ASSERT_GE(zeile, 0);
        EXPECT_EQ(ctrl->CalcFeld(zeile, dxccFeld), QLatin1String(c.spalte));
        // The search above has moved q on to the last row's QSO; without positioning it again the
        // text row would describe the wrong one.
        ASSERT_TRUE(auf(*q, c.call));
        // The same entity has to come out as a text row, for example "Y21AB;DM;" and, with an
        // empty cell, "NODATE1;;".
        EXPECT_EQ(GetQSOZeile(*projekt, *q, eLbLog, QString(), ebrLayoutLang, &texte),
            QLatin1String(c.call) + u';' + QLatin1String(c.spalte) + u';');
    }
}

TEST_F(LogbuchSpaltenTest, ImportedLayoutTakesItsFieldNamesWithoutKeys)
{
    oeffne();
    TdbProject fremd(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    fremd.Clear();
    TLLogbuch LL = fremd.getLL_();
    LL.setDateiTyp(enumDateiTyp::Fest);
    LL.setImportDatei(ordner("logbuch") + QStringLiteral("fremd.dbf"));
    const char* namen[] = { "CALL", "QSO_DATE", "FREQ", "RST_SENT" };
    // Block fields count from 1, so CALL becomes field 1 and RST_SENT field 4.
    for (int i = 0; i < 4; ++i) {
        LL.DBBlockFeld(i + 1).sets(QString::fromLatin1(namen[i]));
    }
    // For this fixed layout the column index is the number of the block field and not a GlobCNr
    // value: column 1 shows field 1, and so on.
    for (int i = 1; i <= 4; ++i)
        LL.setZahl(TLLogbuch::F("LBSpaltenIndexe"), i, i);
    fremd.setLL(LL);
    // The controller now points to an object on this test's stack. The pointer is set back at the
    // end, before fremd is destroyed, and the checks in between are EXPECTs so that a failure
    // cannot skip that step.
    ctrl->dbProjectFest = &fremd;
    ctrl->DoBrowSetHeaderFooter();
    QStringList h = header();
    for (QString& s : h)
        s = s.trimmed();
    EXPECT_EQ(h,
        (QStringList { QStringLiteral("CALL"), QStringLiteral("QSO_DATE"), QStringLiteral("FREQ"),
            QStringLiteral("RST_SENT") }));
    // Imported fields have no sort keys, so the whole map equals a freshly made one.
    EXPECT_EQ(brow->brCol2Key, TCol2key {});
    EXPECT_EQ(brow->FDFelder, QStringLiteral("RST_SENT:RST_SENT;")) << "named columns the grid calculates";
    ctrl->dbProjectFest = projekt.get();
}

TEST_F(LogbuchSpaltenTest, ProjectWithoutLogbookFileKeepsTheHeader)
{
    oeffne();
    const QString vorher = brow->lwHeader;
    TLLogbuch LL = projekt->getLL_();
    LL.setImportDatei(QString());
    projekt->setLL(LL);
    // A marker text no header would produce: if DoBrowSetHeaderFooter wrote anything despite the
    // empty file name, the marker would be gone.
    brow->lwHeader = QStringLiteral("unverändert;");
    ctrl->DoBrowSetHeaderFooter();
    EXPECT_EQ(brow->lwHeader, QStringLiteral("unverändert;"));
    EXPECT_FALSE(vorher.isEmpty());
}

TEST_F(LogbuchSpaltenTest, LongLineEndsAtTheFirstEmptyColumn)
{
    auto q = log();
    ASSERT_TRUE(auf(*q, "DL1ABC"));
    // The 0 in slot 3 ends the line, so DXCC in slot 4 is not reached although it is set.
    spalten({ GlobCNr::Call, GlobCNr::Name, 0, GlobCNr::DXCC });
    EXPECT_EQ(GetQSOZeile(*projekt, *q, eLbLog, QString(), ebrLayoutLang), QStringLiteral("DL1ABC;Hans;"));
    spalten({ GlobCNr::Call, GlobCNr::LCZus, GlobCNr::Name });
    EXPECT_EQ(GetQSOZeile(*projekt, *q, eLbLog, QString(), ebrLayoutLang), QStringLiteral("DL1ABC;Hans;"))
        << "without its caption the log-check column leaves not even its separator";
    // Given a caption, the log-check column takes part again: call, check and name each end with a
    // semicolon, which makes three.
    EXPECT_EQ(GetQSOZeile(*projekt, *q, eLbLog, QStringLiteral("LC"), ebrLayoutLang).count(u';'), 3);

    // In the short layout a cell is its text, the width in brackets and a space, instead of a text
    // with a semicolon. GetQSOZeile gives the same line for the icon layout; the flag number in
    // front is added by DoBrowBuildRow.
    const QString kurz = GetQSOZeile(*projekt, *q, eLbLog, QString(), ebrLayoutKurz);
    EXPECT_TRUE(kurz.startsWith(QStringLiteral("DL1ABC[14] 03.04.2015[10] 10:00[5] "))) << kurz.toStdString();
    EXPECT_TRUE(kurz.endsWith(QStringLiteral("Hans[0] ")));
    EXPECT_EQ(GetQSOZeile(*projekt, *q, eLbLog, QString(), ebrLayoutIcons), kurz);
    EXPECT_TRUE(GetQSOZeile(*projekt, *q, eLbLog, QString(), ebrLayoutListe1).isEmpty());
    ASSERT_TRUE(auf(*q, "K1AA"));
    EXPECT_TRUE(
        GetQSOZeile(*projekt, *q, eLbLog, QString(), ebrLayoutKurz).endsWith(QStringLiteral("[0] [0] ")))
        << "no name: the line ends with the empty field's marker";
}

TEST_F(LogbuchSpaltenTest, GenerationsDecodeFrequenciesOthersUseTheFormatter)
{
    ToSetups.getWeitere()->setAnzNachkomma(3);
    auto q = log();
    ASSERT_TRUE(auf(*q, "DL1ABC"));
    spalten({ GlobCNr::Freq1 });
    // Two digits before the comma are padded with four spaces to six places; the comma and three
    // decimals bring the text to ten characters.
    EXPECT_EQ(GetQSOZeile(*projekt, *q, eLbLog, QString(), ebrLayoutLang), QStringLiteral("    14,025;"))
        << "six places before the comma, the configured decimals";
    // The name counts as a generation with its number; the bare name and an empty string do not.
    EXPECT_TRUE(QsoZeile::IstDraskelGeneration(QStringLiteral("DRASKEL5")));
    EXPECT_FALSE(QsoZeile::IstDraskelGeneration(QStringLiteral("DRASKEL")));
    EXPECT_FALSE(QsoZeile::IstDraskelGeneration(QString()));
}

TEST_F(LogbuchSpaltenTest, CalculatedColumns)
{
    qsos({ { "DL9MM/MM", "01.01.2020", "10:00:00", "DL" } });
    oeffne();
    ToSetups.getWeitere()->setAnzNachkomma(3);
    auto q = log();
    struct Case
    {
        const char* call;
        const char* feld;
        const char* wert;
    };
    // The suffixes /P, /AM and /MM give marks of their own in place of an entity number. DL9MM/MM,
    // stored above with the key DL, gives 230, while DL2XX/MM gives the maritime mark.
    const Case cases[] = {
        { "G4XYZ/P", "ADIF", "10000" },
        { "DL2XX/MM", "ADIF", "10002" },
        { "DL5AM/AM", "ADIF", "10001" },
        { "DL9MM/MM", "ADIF", "230" },
        { "K1AA", "ADIF", "291" },
        { "DL1ABC", "Freq1.", "    14,025" },
        { "DL1ABC", "Freq2.", "" },
        { "DL1ABC", "Nr.", "     1" },
        { "OLDTIMER", "Call.", "OLDTIMER" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.feld);
        ASSERT_TRUE(auf(*q, c.call));
        // A new prefix table object for each case, so no record position left by the previous case
        // can influence the result.
        TdbPrefix prefixe(ePrefix);
        EXPECT_EQ(ctrl->DoBrowGetCalcField(QString::fromLatin1(c.feld), q.get(), &prefixe, nullptr),
            QString::fromLatin1(c.wert));
    }
    ASSERT_TRUE(auf(*q, "DL1ABC"));
    {
        TdbPrefix prefixe(ePrefix);
        EXPECT_EQ(ctrl->DoBrowGetCalcField(QStringLiteral("DXCC / Land"), q.get(), &prefixe, nullptr),
            QStringLiteral("DL ") + ToPrefix.PrefixDeutsch(QStringLiteral("Germany")));
        ASSERT_TRUE(auf(*q, "JW5AB"));
        ASSERT_TRUE(prefixe.SearchDXCC(QStringLiteral("JW"), eDBLimit1, eDBSearchCheckedGleich));
        EXPECT_EQ(ctrl->DoBrowGetCalcField(QStringLiteral("DXCC / Land"), q.get(), &prefixe, nullptr),
            QStringLiteral("JW Svalbard / Bear Isl."));
    }
    // A time column looked up by its caption shows hh:mm only.
    ASSERT_TRUE(auf(*q, "DL1ABC"));
    const QString zeit = projekt->GlobCNr2Feldname(GlobCNr::UTC, false, { eProjectFeldSpalten }, true, true);
    ASSERT_FALSE(zeit.isEmpty());
    // Set directly and not through ChangebrLayout, since just the calculation is under test; it is
    // put back right after, so the frequency below is calculated in the long layout.
    brow->brLayout = ebrLayoutKurz;
    EXPECT_EQ(ctrl->DoBrowGetCalcField(zeit, q.get(), nullptr, nullptr), QStringLiteral("10:00"));
    brow->brLayout = ebrLayoutLang;
    // With one decimal the stored 14.025 becomes "14,0"; the padding in front is trimmed away
    // here.
    ToSetups.getWeitere()->setAnzNachkomma(1);
    ASSERT_TRUE(auf(*q, "DL1ABC"));
    EXPECT_EQ(ctrl->DoBrowGetCalcField(QStringLiteral("Freq1"), q.get(), nullptr, nullptr).trimmed(),
        QStringLiteral("14,0"));
}

// A logbook written by another program often has no DXCC column: the flag column then shows the
// entity the call resolves to on the QSO's date, as the statistics count it, in the grid and in
// the icon rows alike. A DXCC field the table knows still decides, the marks of portable and
// maritime calls stay, and a call of no entity leaves the cell bare.
TEST_F(LogbuchSpaltenTest, FlagColumnOfQsosWithoutAnEntityKeyFollowsTheirCall)
{
    // The first, fifth and sixth QSO leave the DXCC field out, K2BB stores it empty, and the other
    // two store a key that is unknown or contradicts the call.
    qsos({
        { "DL7QQ", "02.01.2024", "12:00:00" },
        { "K2BB", "03.01.2024", "12:00:00", "" },
        { "DL8AA", "04.01.2024", "12:00:00", "XX" },
        { "DL9BB", "05.01.2024", "12:00:00", "K" },
        { "G3CC/P", "06.01.2024", "12:00:00" },
        { "QQ9QQQ", "07.01.2024", "12:00:00" },
    });
    ToSetups.getAnimation()->setFlaggenlist(true);
    oeffne();
    struct Case
    {
        const char* call;
        const char* adif;
    };
    const Case cases[] = {
        { "DL7QQ", "230" },
        { "K2BB", "291" },
        { "DL8AA", "230" }, // a key the table does not know
        { "DL9BB", "291" }, // the field, not the call
        { "G3CC/P", "10000" },
        { "QQ9QQQ", "" },
    };
    auto q = log();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        ASSERT_TRUE(auf(*q, c.call));
        TdbPrefix prefixe(ePrefix);
        const QString adif
            = ctrl->DoBrowGetCalcField(QStringLiteral("ADIF"), q.get(), &prefixe, nullptr).trimmed();
        // An empty expectation means no entity; the calculated column may then say either nothing
        // or "0".
        if (*c.adif) {
            EXPECT_EQ(adif, QString::fromLatin1(c.adif));
        } else {
            EXPECT_TRUE(adif.isEmpty() || adif == QLatin1String("0")) << adif.toStdString();
        }
        brow->ChangebrLayout(ebrLayoutIcons, 0, 0, false);
        RowRec rr;
        // DoBrowBuildRow gets the QSO by this reference alone and writes the text to rr.Row in
        // code page 1252, which is why the check decodes it first.
        rr.Ref = int32_t(q->getWorkRefNr());
        ctrl->DoBrowBuildRow(rr);
        // For QQ9QQQ the expected beginning is "[0] QQ9QQQ": the flag cell keeps its width marker
        // but holds no number.
        EXPECT_TRUE(Cp1252::toUnicode(rr.Row).startsWith(
            QString::fromLatin1(c.adif) + QStringLiteral("[0] ") + QString::fromLatin1(c.call)))
            << Cp1252::toUnicode(rr.Row).toStdString();
        brow->ChangebrLayout(ebrLayoutLang, 0, 0, false);
    }
    // The grid's flag cell reads the same number.
    TBrowDBTabelle* t = brow->BrowDBGridCtrl->GetDataSet();
    ASSERT_NE(t, nullptr);
    // The loop passes over other calls, so without this flag the test would succeed even if DL7QQ
    // had no row in the grid.
    bool gesehen = false;
    for (int z = 0; z < t->RecordCount(); ++z) {
        const TBrowDBTabelle::Zeile* zeile = t->GetZeile(z);
        ASSERT_NE(zeile, nullptr);
        ASSERT_TRUE(tabelle->reloadRef(zeile->ref));
        if (tabelle->LbGet(GlobCNr::Call) != QLatin1String("DL7QQ"))
            continue;
        EXPECT_EQ(ctrl->CalcFeld(z, QStringLiteral(".")).trimmed(), QStringLiteral("230"));
        gesehen = true;
    }
    EXPECT_TRUE(gesehen);
}

TEST_F(LogbuchSpaltenTest, CalculatedFieldsFilledByNameOnlyWhenChangedAndNeverWhileBlocked)
{
    spalten({ GlobCNr::Datum, GlobCNr::Call, GlobCNr::Name });
    ToSetups.getAnimation()->setFlaggenlist(true);
    oeffne();
    TBrowDBTabelle* t = brow->BrowDBGridCtrl->GetDataSet();
    ASSERT_NE(t, nullptr);
    ASSERT_GT(t->RecordCount(), 0);
    EXPECT_TRUE(brow->BrowDBGridCtrl->Model()->Felder().contains(QStringLiteral("Call.")));
    // Opening the list may already have filled calculated fields and opened the lookup tables.
    // Releasing them first lets the null check below prove that a blocked call opens nothing.
    ctrl->EntferneDBFelder(false);
    // The counter is compared with this starting value, not with 0, because opening the list may
    // have written texts already.
    const int vorher = ctrl->CalcSchreibungen();
    brow->sperrecalcfields = true;
    ctrl->DoBrowCalcFields(t, 0);
    EXPECT_EQ(ctrl->CalcSchreibungen(), vorher);
    EXPECT_EQ(ctrl->dbPrefixBuildrow, nullptr) << "nothing read while blocked";
    brow->sperrecalcfields = false;
    ctrl->DoBrowCalcFields(t, 0);
    const int einmal = ctrl->CalcSchreibungen();
    EXPECT_GT(einmal, vorher);
    EXPECT_NE(ctrl->dbPrefixBuildrow, nullptr);
    ctrl->DoBrowCalcFields(t, 0);
    EXPECT_EQ(ctrl->CalcSchreibungen(), einmal) << "the same texts are not written again";
    const TBrowDBTabelle::Zeile* z = t->GetZeile(0);
    ASSERT_NE(z, nullptr);
    ASSERT_TRUE(tabelle->reloadRef(z->ref));
    EXPECT_EQ(
        ctrl->CalcFeld(0, QStringLiteral("Call.")), ToStrings.DoStrichNull(tabelle->LbGet(GlobCNr::Call)));
    // Model columns count from 0: the flag is 0, the date 1 and the call 2.
    const QModelIndex zelle = brow->BrowDBGridCtrl->Model()->index(0, 2);
    EXPECT_EQ(
        brow->BrowDBGridCtrl->Model()->data(zelle).toString(), ctrl->CalcFeld(0, QStringLiteral("Call.")));
}

TEST_F(LogbuchSpaltenTest, RowTextsOfTheIconLayoutCarryTheFlag)
{
    oeffne();
    brow->ChangebrLayout(ebrLayoutIcons, 0, 0, false);
    auto q = log();
    ASSERT_TRUE(auf(*q, "G4XYZ/P"));
    RowRec rr;
    rr.Ref = int32_t(q->getWorkRefNr());
    ctrl->DoBrowBuildRow(rr);
    EXPECT_TRUE(Cp1252::toUnicode(rr.Row).startsWith(QStringLiteral("10000[0] G4XYZ/P[14] ")));
    ASSERT_TRUE(auf(*q, "DL1ABC"));
    // The same record is used again with a new reference, so the row text has to be replaced, not
    // appended to, for the check on its beginning to hold.
    rr.Ref = int32_t(q->getWorkRefNr());
    ctrl->DoBrowBuildRow(rr);
    EXPECT_TRUE(Cp1252::toUnicode(rr.Row).startsWith(QStringLiteral("230[0] DL1ABC[14] ")));
    EXPECT_TRUE(brow->brLayoutUeberschriftKurz.isEmpty()) << "the icon layout has no heading";
    brow->ChangebrLayout(ebrLayoutKurz, 0, 0, false);
    // rr still refers to DL1ABC: the same QSO now starts with its call, without the flag number of
    // the icon layout.
    ctrl->DoBrowBuildRow(rr);
    EXPECT_TRUE(Cp1252::toUnicode(rr.Row).startsWith(QStringLiteral("DL1ABC[14] ")));
    // The short layout's heading names its cells with their widths, like its rows.
    EXPECT_EQ(brow->brLayoutUeberschriftKurz, QStringLiteral("Call[14] / Datum[10] / UTC"));
    // The panel drops the width markers of the 40 characters it was handed.
    EXPECT_TRUE(brow->lwHeader.startsWith(QStringLiteral("Call / Datum / UTC  ")));
    // The heading has 26 characters and is padded to 40; dropping "[14]" and "[10]", four
    // characters each, leaves 32.
    EXPECT_EQ(brow->lwHeader.size(), 32);
}

// A data kind whose dialog is a script: it records the reference it was asked for.
class TestFkt : public TDatenFkt
{
public:
    bool Aendern(int aref, QWidget*) override
    {
        gefragt << aref;
        return antwort;
    }
    using TDatenFkt::Aendern;
    QList<int> gefragt;
    // What the pretended dialog returns: true stands for a change that was made.
    bool antwort = true;
};

TEST_F(LogbuchSpaltenTest, ChangeFlowTakesTheCurrentRowAndUpdateBrowKeepsTheSortEntry)
{
    oeffne();
    const qint64 aktuell = brow->GetCurrentDatRef();
    ASSERT_GT(aktuell, 0);
    TestFkt fkt;
    // With a controller the list's current row decides and the 5 passed in is ignored; without
    // one, as below, the 5 itself is asked for.
    EXPECT_TRUE(fkt.Aendern(nullptr, ctrl.get(), 5));
    EXPECT_EQ(fkt.gefragt, QList<int> { int(aktuell) });
    EXPECT_EQ(brow->GetCurrentDatRef(), aktuell);
    EXPECT_TRUE(fkt.Aendern(nullptr, nullptr, 5));
    EXPECT_EQ(fkt.gefragt.last(), 5);

    // Entry 2 is the third in the sort list, so at least three must exist before it is selected.
    ASSERT_GE(brow->SortListItemsCount(), 3);
    brow->SetSortlistItemIndex(2);
    brow->SortListChangePrim(brow->comboboxSortList, true, true, true, 0);
    // Read after the sort change, so that UpdateBrow is measured against the key belonging to
    // entry 2 and not the one the list opened with.
    const int k = brow->GetCurrentKeyNr();
    ctrl->UpdateBrow();
    EXPECT_EQ(brow->SortlistItemIndex(), 2);
    EXPECT_EQ(brow->GetCurrentKeyNr(), k);
}

TEST_F(LogbuchSpaltenTest, SettingsRoundTripAndReleaseOfTheTables)
{
    // Opens the list with key 6, the number expected at the start of the stored text and again in
    // the second browser.
    oeffne(6);
    ctrl->SchreibeSpalten();
    QString wert;
    ASSERT_TRUE(ToStrings.LeseRegistryString(TpzBrow::RegistryKey, QStringLiteral("Liste54"), wert));
    EXPECT_TRUE(wert.startsWith(QStringLiteral("6-0-"))) << wert.toStdString();
    TpzBrow zweites;
    // The number is part of the entry's name, "Liste54", so it has to be set before the settings
    // are read.
    zweites.BrowID = 54;
    zweites.lese_aus_registry();
    EXPECT_EQ(zweites.RegArr.aktKey, 6);

    // Fills a row so that both lookup tables exist when the controller is destroyed.
    ctrl->DoBrowCalcFields(brow->BrowDBGridCtrl->GetDataSet(), 0);
    EXPECT_NE(ctrl->dbQSOBuildrow, nullptr);
    EXPECT_NE(ctrl->dbPrefixBuildrow, nullptr);
    // The browser outlives its controller here, so the controller must take back the table pointer
    // and the handler it left there; otherwise they would dangle.
    ctrl.reset();
    EXPECT_EQ(brow->dbFeld, nullptr);
    EXPECT_FALSE(brow->OnSuchFeldChange);
}

// Has no SetUp of its own, so the log stays without the standard QSOs and the list opens empty.
class LeeresLogTest : public ::testing::Test, protected LogbuchListe
{
};

TEST_F(LeeresLogTest, DestructionBeforeReinitAndChangeOnAnEmptyList)
{
    tabelle = log();
    brow = std::make_unique<TpzBrow>();
    brow->dbFeld = tabelle.get();
    // Built by hand instead of through oeffne, to look at the controller in the state its
    // constructor leaves and to destroy it from there.
    ctrl = std::make_unique<TDatenQSOBrowCtrl>(54, brow.get(), false, projekt.get(), nullptr, nullptr);
    EXPECT_EQ(ctrl->dbQSOBuildrow, nullptr);
    EXPECT_TRUE(ctrl->Aufraeumenohnespalten);
    EXPECT_TRUE(brow->OhneDrag);
    // The controller holds a plain pointer to the browser and therefore goes first; the browser
    // follows below, before oeffne sets up the list again.
    ctrl.reset();
    EXPECT_EQ(brow->dbFeld, nullptr);

    brow.reset();
    oeffne();
    EXPECT_EQ(anzahl, QStringLiteral("0"));
    TestFkt fkt;
    // With no current row and -1 as the reference there is nothing to edit: the call returns false
    // without asking the dialog and without showing a message.
    EXPECT_FALSE(fkt.Aendern(nullptr, ctrl.get(), -1));
    EXPECT_TRUE(fkt.gefragt.isEmpty()) << "no dialog on an empty list";
    EXPECT_TRUE(ToMessages::instance().testAnzeigen.empty());
}

} // namespace
