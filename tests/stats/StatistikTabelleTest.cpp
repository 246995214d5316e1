// The statistics table of a project: its name and file, the entry table of 100 projects, the
// row mapper and the accessor's Add and read-back.
#include "StatistikTestLog.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(StatistikTabelle, OneTablePerProjectInTheStatisticsFile)
{
    StatistikTestLog t;
    auto st = t.statistik();
    ASSERT_NE(st->getDB(), nullptr);
    EXPECT_EQ(st->getDB()->SqLiteTreiber->getTabelleName(), QStringLiteral("DKST0007"));
    EXPECT_TRUE(QFileInfo::exists(t.ordner("statistik") + QStringLiteral("userstatistik.db")));

    // A second project gets the next entry and its own table in the same file; the same project
    // opened again keeps its entry.
    TdbProject zwoelf(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    zwoelf.Clear();
    zwoelf.neuRecProject().setautore(12);
    TdbStatistik st12(eStatistikDK, &zwoelf, eDBFlushNein, eTreiberSQLite);
    auto nochmal = t.statistik();
    ASSERT_NE(st12.getDB(), nullptr);
    EXPECT_EQ(st12.getDB()->SqLiteTreiber->getTabelleName(), QStringLiteral("DKST0012"));
    EXPECT_EQ(st12.getDB()->SqLiteTreiber->getConnection(), st->getDB()->SqLiteTreiber->getConnection());
    EXPECT_EQ(ToDatStatistik.Eintrag(1).ProjectNr, 7);
    EXPECT_EQ(ToDatStatistik.Eintrag(2).ProjectNr, 12);
    EXPECT_EQ(ToDatStatistik.Eintrag(3).ProjectNr, -1);
}

TEST(StatistikTabelle, TheHundredFirstProjectGetsNoTable)
{
    StatistikTestLog t;
    std::vector<std::unique_ptr<TdbProject>> projekte;
    for (int i = 1; i <= 101; ++i) {
        projekte.push_back(std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite));
        projekte.back()->Clear();
        projekte.back()->neuRecProject().setautore(100 + i);
    }
    for (int i = 0; i < 100; ++i) {
        TdbStatistik st(eStatistikDK, projekte[size_t(i)].get(), eDBFlushNein, eTreiberSQLite);
        ASSERT_TRUE(st.mitopendb) << i;
        // A hundred tables are made here; the file need not reach the disk after each.
        if (i == 0) {
            ASSERT_TRUE(st.getDB()->SqLiteTreiber->getConnection()->exec(
                QStringLiteral("PRAGMA synchronous=OFF;"), nullptr));
        }
    }
    TdbStatistik zuviel(eStatistikDK, projekte[100].get(), eDBFlushNein, eTreiberSQLite);
    EXPECT_FALSE(zuviel.mitopendb);
    EXPECT_EQ(zuviel.getDB(), nullptr);
    zuviel.setWorked(3);
    EXPECT_EQ(zuviel.worked(), 3); // the setters still work on the edited row
    EXPECT_FALSE(zuviel.Add(eDBAddFastChecked));
    for (int i = 1; i <= TToDatStatistik::AnzahlEintraege; ++i)
        EXPECT_NE(ToDatStatistik.Eintrag(i).ProjectNr, 201) << i;
}

TEST(StatistikTabelle, ModeFlagColumnsAreDerivedOnWriteAndRead)
{
    StatistikTestLog t;
    auto st = t.statistik();
    st->Clear();
    st->setSTyp(u'X');
    st->setSName(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    st->setConfirms(QStringLiteral("JjYyVx"));
    st->setModeCode(u'C');
    st->setBandCode(u'e');
    st->setWorked(1);
    ASSERT_TRUE(st->Add(eDBAddFastChecked));
    const int32_t erste = st->iRec().autore();
    EXPECT_GT(erste, 0);
    EXPECT_EQ(st->neuRec().autore(), erste);
    EXPECT_EQ(st->SName(), QStringLiteral("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(st->Confirms(), QStringLiteral("JjYyV"));

    st->Clear();
    st->setSTyp(u'X');
    st->setSName(QStringLiteral("DL"));
    st->setModeS(QStringLiteral("FT8"));
    st->setBandCode(u'e');
    st->setMcs(QChar(1));
    EXPECT_EQ(st->mcs(), QChar(u'1'));
    st->setWorked(1);
    ASSERT_TRUE(st->Add(eDBAddFastChecked));
    EXPECT_GT(st->iRec().autore(), erste);

    const auto z = StatistikTestLog::zeilen(*st);
    EXPECT_EQ(z.count(QStringLiteral("X||ABCDEFGHIJKLMNO|C|e|0|C|")), 1u);
    EXPECT_EQ(z.count(QStringLiteral("X||DL||e|1|FT8|FT8")), 1u);

    // Reading the code row into a buffer that held the mode-name row gives the code row's flag.
    ASSERT_TRUE(st->Erste(0, eDBLimitAll));
    EXPECT_EQ(st->SName(), QStringLiteral("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(st->mcs(), QChar(0));
    EXPECT_EQ(st->ModeCode(), QChar(u'C'));
    ASSERT_TRUE(st->Naechste(false, true));
    EXPECT_EQ(st->mcs(), QChar(u'1'));
    EXPECT_EQ(st->ModeS(), QStringLiteral("FT8"));
    EXPECT_EQ(st->ModeCode(), QChar(0));
}

TEST(StatistikTabelle, AnAccessorOfNoTableStoresNothing)
{
    StatistikTestLog t;
    TdbStatistik st(eStatistikAlt, t.projekt.get(), eDBFlushNein, eTreiberSQLite);
    EXPECT_EQ(st.getDB(), nullptr);
    st.setWorked(5);
    st.setSName(QStringLiteral("DL"));
    st.setSTyp(u'X');
    EXPECT_EQ(st.worked(), 0);
    EXPECT_EQ(st.SName(), QString());
    EXPECT_TRUE(st.STyp().isNull());
    EXPECT_FALSE(st.Add(eDBAddFastChecked));
    EXPECT_FALSE(st.Change(eDBChangeFast));
    EXPECT_EQ(ToDatStatistik.Eintrag(1).ProjectNr, -1);
}
