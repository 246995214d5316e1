// The logbook grid over the real list panel and an SQLite log: binding, header and key maps,
// calculated columns, the year list with its default period, the quick search and the list
// settings.
#include "LogbuchListe.h"

#include "browse/TBrowDBModel.h"
#include "browse/TBrowDBTabelle.h"
#include "browse/TKBrowser.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "logbook/TLLogbuch.h"
#include "logbook/TLogVorgabe.h"
#include "ui/TpzEdit.h"

#include <QComboBox>
#include <QTest>

namespace {

QString text(const TKeyStr& k)
{
    return ToStrings.KeyStr2Str(k);
}

class LogbuchGridTest : public ::testing::Test, protected LogbuchListe
{
protected:
    void SetUp() override
    {
        prefixTabelle();
        standardLog();
    }
    TBrowDBTabelle* daten() const { return brow->BrowDBGridCtrl->GetDataSet(); }
    // The calls of the rows the grid shows, in its order.
    QStringList calls()
    {
        QStringList r;
        TBrowDBTabelle* t = daten();
        for (int i = 0; t && i < t->RecordCount(); ++i) {
            const TBrowDBTabelle::Zeile* z = t->GetZeile(i);
            if (z && tabelle->reloadRef(z->ref))
                r << tabelle->LbGet(GlobCNr::Call);
        }
        return r;
    }
    QString aktCall()
    {
        const qint64 ref = brow->GetCurrentDatRef();
        return ref > 0 && tabelle->reloadRef(ref) ? tabelle->LbGet(GlobCNr::Call) : QString();
    }
    void key(int k) { brow->SetKeyNr(uint16_t(k)); }
    QStringList jahresliste() const
    {
        QStringList r;
        for (int i = 0; i < brow->comboboxSuchfeldJahr->count(); ++i)
            r << brow->comboboxSuchfeldJahr->itemText(i);
        return r;
    }
    int sortIndexVonKey(int k)
    {
        for (int i = 0; i < brow->SortListItemsCount(); ++i) {
            TKeyStr l, h;
            brow->SortList2KeyOhneAction = true;
            const int n = brow->SortList2Key(i, l, h);
            brow->SortList2KeyOhneAction = false;
            if (n == k)
                return i;
        }
        return -1;
    }
};

TEST_F(LogbuchGridTest, KeysOfTheFixtureLog)
{
    oeffne();
    EXPECT_EQ(anzahl, QStringLiteral("10"));
    EXPECT_EQ(brow->GetCurrentKeyNr(), 5);
    EXPECT_EQ(tabelle->Schluessel2key(eKCall), 5);
    EXPECT_EQ(tabelle->Schluessel2key(eKDatum), 6);
    EXPECT_EQ(tabelle->Schluessel2key(eKDatumESC), 36);
    EXPECT_EQ(brow->BrowID, 54);
    EXPECT_EQ(brow->dbFeld, tabelle.get());
    EXPECT_EQ(brow->getBrowTyp(), eBrowTypDBGrid);
    EXPECT_EQ(calls().size(), 10);
}

TEST_F(LogbuchGridTest, QuickSearchCases)
{
    oeffne();
    struct Case
    {
        int key;
        const char* text;
        bool antwort;
        const char* low;
        const char* high;
        const char* call; // current QSO afterwards, "" when not checked
    };
    const Case cases[] = {
        { 6, "2019", true, "20190101", "20191231", "DL4ZZ" },
        { 36, "2019-", true, "798087687641", "798098990000", "DL4ZZ" },
        { 36, "798094830000", true, "798094820001", "798094830000", "JW5AB" },
        { 5, "798094830000", true, "798094800000", "798094899999", "" },
        { 6, "Vierteljahr", true, "20240215", "20250515", "" },
        { 36, "Vierteljahr-", true, "", "797597850000", "" },
        { 6, "30 Tage", true, "20240415", "20250515", "" },
        { 36, "30 TAGE-", true, "", "797595850000", "" },
        { 6, "7 Tage", true, "20240508", "20250515", "" },
        { 6, "letzte 100 QSO", true, "", "", "" },
        { 36, "letzte 100 QSO-", true, "", "", "" },
        { 36, "alle-", true, "", "", "NODATE1" },
        { 6, "ALLE", true, "", "", "" },
        { 5, "QSOCALL:G4XYZ/P;G4XYZ", true, "G4XYZ", "G4XYZzzzzzzz", "G4XYZ/P" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        key(c.key);
        brow->SetLowHighKey(
            ToStrings.Str2KeyStr(QStringLiteral("x")), ToStrings.Str2KeyStr(QStringLiteral("y")));
        EXPECT_EQ(ctrl->DoOnSuchfeldchange(QString::fromLatin1(c.text)), c.antwort);
        EXPECT_EQ(text(brow->PBrowser->LowKey_), QString::fromLatin1(c.low));
        EXPECT_EQ(text(brow->PBrowser->HighKey_), QString::fromLatin1(c.high));
        if (*c.call) {
            EXPECT_EQ(aktCall(), QString::fromLatin1(c.call));
        }
    }
}

TEST_F(LogbuchGridTest, CallFormWalksToTheTypedCallAmongItsHomeCall)
{
    qsos({ { "DL1ABC/P", "05.05.2015", "10:00:00", "DL" } });
    oeffne(5);
    TKeyStr r = ToStrings.Str2KeyStr(QString());
    ctrl->SuchText2KeyStr(r, QStringLiteral("dl1abc/p"));
    ASSERT_EQ(text(r), QStringLiteral("QSOCALL:DL1ABC/P;DL1ABC"));
    EXPECT_TRUE(ctrl->DoOnSuchfeldchange(text(r)));
    EXPECT_EQ(aktCall(), QStringLiteral("DL1ABC/P")) << "the walk passes DL1ABC, first in key order";
    EXPECT_EQ(calls().size(), 2) << "the range holds every QSO of the home call";
}

TEST_F(LogbuchGridTest, QuickSearchLeavesOtherTextsToThePanel)
{
    oeffne();
    for (const auto& [k, t] :
        { std::pair { 6, "20190517" }, { 6, "1950" }, { 36, "1950-" }, { 5, "DL1ABC" } }) {
        SCOPED_TRACE(t);
        key(k);
        brow->SetLowHighKey(
            ToStrings.Str2KeyStr(QStringLiteral("x")), ToStrings.Str2KeyStr(QStringLiteral("y")));
        EXPECT_FALSE(ctrl->DoOnSuchfeldchange(QString::fromLatin1(t)));
        EXPECT_EQ(text(brow->PBrowser->LowKey_), QStringLiteral("x")) << "nothing set";
    }
}

TEST_F(LogbuchGridTest, TypedDayOnTheDescendingKeyShowsExactlyThatDay)
{
    oeffne(36);
    ASSERT_EQ(brow->GetCurrentKeyNr(), 36);
    brow->SuchfeldChangePrim(text([&] {
        TKeyStr r = ToStrings.Str2KeyStr(QString());
        ctrl->SuchText2KeyStr(r, QStringLiteral("17.05.2019"));
        return r;
    }()));
    EXPECT_EQ(calls(), (QStringList { QStringLiteral("JW5AB"), QStringLiteral("DL3YY") }))
        << "00:00 of the day in, 23:59 before and 00:00 after out";
    EXPECT_EQ(aktCall(), QStringLiteral("JW5AB"));
}

TEST_F(LogbuchGridTest, SearchTextConversion)
{
    oeffne();
    struct Case
    {
        int key;
        const char* text;
        const char* key_; // "*" for the preset left as it is
    };
    const Case cases[] = {
        { 6, "2019", "2019" },
        { 6, "17.05.2019", "20190517" },
        { 36, "2019", "2019-" },
        { 36, "17.05.2019", "798094830000" },
        { 6, "DL1ABC", "*" },
        { 6, "", "*" },
        { 5, "g4xyz/p", "QSOCALL:G4XYZ/P;G4XYZ" },
        { 5, "dl1abc", "DL1ABC" },
        { 7, "dok", "DOK" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        key(c.key);
        TKeyStr r = ToStrings.Str2KeyStr(QStringLiteral("*"));
        ctrl->SuchText2KeyStr(r, QString::fromLatin1(c.text));
        EXPECT_EQ(text(r), QString::fromLatin1(c.key_));
    }
}

TEST_F(LogbuchGridTest, SearchTextReachesSqlOnlyAsBoundValues)
{
    oeffne();
    dienst.shown.clear();
    key(5);
    auto where = [&](const QString& s) {
        brow->SuchfeldChangePrim(s);
        return brow->BrowDBGridCtrl->lastdataquery_swhere;
    };
    const QString normal = where(QStringLiteral("DL"));
    const QString boese = QStringLiteral("O'B%_X;");
    EXPECT_EQ(where(boese), normal);
    bool gebunden = false;
    for (const auto& [n, w] : brow->BrowDBGridCtrl->lastdataquery_params)
        gebunden = gebunden || w == boese;
    EXPECT_TRUE(gebunden);
    EXPECT_TRUE(calls().isEmpty());
    // The call form with a wildcard searches nothing and still answers.
    EXPECT_TRUE(ctrl->DoOnSuchfeldchange(QStringLiteral("QSOCALL:DL%/P;DL%")));
    EXPECT_EQ(where(QStringLiteral("QSOCALL:DL%/P;DL%")), normal);
    EXPECT_TRUE(ToMessages::instance().testAnzeigen.empty());
    for (const auto& m : dienst.shown)
        ADD_FAILURE() << m.text.toStdString();
}

TEST_F(LogbuchGridTest, YearListPerDirection)
{
    oeffne();
    const int i6 = sortIndexVonKey(6);
    const int i36 = sortIndexVonKey(36);
    ASSERT_GE(i6, 0);
    ASSERT_GE(i36, 0);
    brow->SetSortlistItemIndex(i6);
    brow->SortListChangePrim(brow->comboboxSortList, true, true, true, 0);
    EXPECT_EQ(brow->GetCurrentKeyNr(), 6);
    EXPECT_TRUE(brow->cSuchfeldJahrVisible);
    const QStringList erwartet { QStringLiteral("Vierteljahr"), QStringLiteral("2024"),
        QStringLiteral("2019"), QStringLiteral("2016"), QStringLiteral("2015"), QStringLiteral("1950"),
        QStringLiteral("alle"), QStringLiteral("letzte 100 QSO") };
    EXPECT_EQ(jahresliste(), erwartet);
    EXPECT_EQ(brow->comboboxSuchfeldJahr->currentText(), QStringLiteral("letzte 100 QSO"))
        << "fewer than 50 QSOs in the last three months";
    EXPECT_EQ(calls().size(), 10) << "fewer than 100 QSOs: the whole log";

    brow->SetSortlistItemIndex(i36);
    brow->SortListChangePrim(brow->comboboxSortList, true, true, true, 0);
    QStringList ab;
    for (const QString& s : erwartet)
        ab << s + u'-';
    EXPECT_EQ(jahresliste(), ab);

    // An entry of the list narrows the grid.
    brow->comboboxSuchfeldJahr->setCurrentIndex(2);
    brow->cSuchfeldJahrOnChange();
    EXPECT_EQ(calls(),
        (QStringList { QStringLiteral("DL4ZZ"), QStringLiteral("JW5AB"), QStringLiteral("DL3YY"),
            QStringLiteral("DL2XX/MM") }));

    // Another key hides it.
    brow->SetSortlistItemIndex(sortIndexVonKey(5));
    brow->SortListChangePrim(brow->comboboxSortList, true, true, true, 0);
    EXPECT_FALSE(brow->cSuchfeldJahrVisible);
}

TEST_F(LogbuchGridTest, YearListSwitchedOff)
{
    ToSetups.getAnimation()->setSortDatumVierteljahr(3);
    oeffne();
    brow->SetSortlistItemIndex(sortIndexVonKey(6));
    brow->SortListChangePrim(brow->comboboxSortList, true, true, true, 0);
    EXPECT_EQ(brow->GetCurrentKeyNr(), 6);
    EXPECT_FALSE(brow->cSuchfeldJahrVisible);
}

class LogbuchGridVollTest : public LogbuchGridTest
{
protected:
    void SetUp() override
    {
        LogbuchGridTest::SetUp();
        std::vector<FixQso> neu;
        for (int i = 0; i < 50; ++i)
            qsos({ { "DL7NEU", "20.04.2024", "10:00:00" } });
    }
};

TEST_F(LogbuchGridVollTest, FiftyRecentQsosChooseTheQuarter)
{
    oeffne(6);
    EXPECT_EQ(brow->GetCurrentKeyNr(), 6);
    EXPECT_EQ(brow->comboboxSuchfeldJahr->currentText(), QStringLiteral("Vierteljahr"));
    EXPECT_EQ(text(brow->PBrowser->LowKey_), QStringLiteral("20240215"));
    EXPECT_EQ(calls().size(), 50);
}

} // namespace

namespace {

// 120 QSOs, one a day from 1 January 2024 at 12:00: the 100th newest is from 21 January.
class HundertQsoTest : public ::testing::Test, protected LogbuchListe
{
protected:
    void SetUp() override
    {
        auto q = log();
        for (int i = 0; i < 120; ++i) {
            const int32_t tag = ToDates.IncDate(ToDates.DMYtoDate(1, 1, 2024), i, 0, 0);
            ASSERT_TRUE(neu(*q,
                { { GlobCNr::Call, QStringLiteral("DL%1AA").arg(i % 10) },
                    { GlobCNr::Datum, ToDates.DateToDateString(tag, QStringLiteral("dd.mm.yyyy")) },
                    { GlobCNr::UTC, QStringLiteral("12:00:00") } }));
        }
    }
};

TEST_F(HundertQsoTest, LastHundredStartsAtTheDayOfTheHundredthNewestAndRestoresThePaging)
{
    oeffne();
    brow->SetKeyNr(6);
    ASSERT_TRUE(ctrl->DoOnSuchfeldchange(QStringLiteral("letzte 100 QSO")));
    EXPECT_EQ(ToStrings.KeyStr2Str(brow->PBrowser->LowKey_), QStringLiteral("20240121"));
    EXPECT_EQ(ToStrings.KeyStr2Str(brow->PBrowser->HighKey_), QStringLiteral("20250515"));
    brow->SetKeyNr(36);
    ASSERT_TRUE(ctrl->DoOnSuchfeldchange(QStringLiteral("letzte 100 QSO-")));
    EXPECT_EQ(ToStrings.KeyStr2Str(brow->PBrowser->LowKey_), QStringLiteral("1"));
    EXPECT_EQ(ToStrings.KeyStr2Str(brow->PBrowser->HighKey_), QStringLiteral("797598790000"));
    // Pages of the shared driver start at the first record again.
    ASSERT_TRUE(
        tabelle->TdbBase::Erste(uint8_t(tabelle->Schluessel2key(eKDatumESC)), eDBLimitCache, QString()));
    EXPECT_EQ(tabelle->LbGet(GlobCNr::Datum), QStringLiteral("29.04.2024"));
}

TEST_F(HundertQsoTest, StartKeyOfReinit)
{
    // rkey 0: the date key (within the logbook's key count); rkey 5: the call key.
    for (const auto& [rkey, key] : { std::pair { 0, 6 }, std::pair { 5, 5 } }) {
        SCOPED_TRACE(rkey);
        ctrl.reset();
        brow.reset();
        tabelle.reset();
        oeffne(uint8_t(rkey));
        EXPECT_EQ(brow->GetCurrentKeyNr(), key);
        EXPECT_EQ(anzahl, QStringLiteral("120"));
    }
}

TEST_F(HundertQsoTest, TypingADayInTheSearchFieldNarrowsTheDescendingList)
{
    oeffne(36);
    brow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(brow.get()));
    brow->eSuchFeld->setFocus();
    QTest::keyClicks(brow->eSuchFeld, QStringLiteral("3.2.2024"));
    QTRY_COMPARE(ToStrings.KeyStr2Str(brow->PBrowser->HighKey_), QStringLiteral("797597970000"));
    EXPECT_EQ(ToStrings.KeyStr2Str(brow->PBrowser->LowKey_), QStringLiteral("797597960001"));
    EXPECT_EQ(brow->BrowDBGridCtrl->GetDataSet()->RecordCount(), 1);
}

} // namespace
