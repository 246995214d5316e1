// The logbook choice through the facade: no list for none or one logbook, the chosen number on
// take-over, -1 and the old current logbook on cancel.
#include "base/BaseHooks.h"
#include "db/TSqLiteDriver.h"
#include "db/TSqlConnection.h"
#include "logbook/ProjektTestOrdner.h"
#include "logbook/TdbProject.h"
#include "stats/tools/TLogbuchAuswahlListeCtrl.h"
#include "stats/tools/TLogbuchAuswahlListeForm.h"
#include "stats/tools/TToolsFkt.h"
#include "ui/TpzBitBtn.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What the shown list does, for one scope.
using Zeigen = BaseHooks::ScopedSeam<&TLogbuchAuswahlListeCtrl::testBeimZeigen>;

struct Zeile
{
    int nr;
    QString name;
    QString datei;
};

class LogbuchAuswahlTest : public ::testing::Test, protected ProjektTestOrdner
{
protected:
    LogbuchAuswahlTest() { EXPECT_TRUE(geoeffnet); }
    // The project table lives in the sibling product's file, which the program opens read-only:
    // it is written here on a connection of the test's own, before the program first reads it.
    void legeAn(const std::vector<Zeile>& zeilen)
    {
        const TToDatProject::TProjectTabelle t = TToDatProject::Tabelle(eProjectProject);
        const QString datei
            = ordner("logbuch") + ToSQLiteDriverListe().GetDateiName(eTreiberTabUserLogbuchExtern1);
        QFile neu(datei);
        ASSERT_TRUE(neu.open(QIODevice::WriteOnly));
        neu.close();
        auto c = std::make_shared<TSqlConnection>(datei, false);
        ASSERT_TRUE(c->open(nullptr));
        {
            TSqLiteDriver d(t.sizeRec, c, QStringLiteral("dk6pro"), ToDatBase::Felder(t.felder, true),
                t.zuordnen, true, nullptr);
            for (int k = 1; k <= t.keys.getLen(); ++k)
                d.addSortKey(t.keys.get(uint8_t(k)).sql);
            d.InitKeys();
            ASSERT_TRUE(d.InitTable(true));
            for (const Zeile& z : zeilen) {
                d.Clear();
                auto* r = static_cast<TRecProject*>(d.getPRec(false));
                r->setName(z.name);
                r->LL.setImportDatei(z.datei);
                ASSERT_TRUE(d.Add(0, false));
            }
        }
        c->close();
    }
};

} // namespace

TEST_F(LogbuchAuswahlTest, NoneOrOneLogbookShowsANoticeAndNoList)
{
    Zeigen zeigen([](TLogbuchAuswahlListeForm&) { ADD_FAILURE() << "list shown"; });
    legeAn({});
    EXPECT_EQ(ToolsFkt.AuswahlLogbuch(true, {}), 0);
    ASSERT_EQ(dienst.shown.size(), 1u);
    EXPECT_EQ(dienst.shown[0].ueberschrift, QStringLiteral("Kein Logbuch gefunden."));
    EXPECT_EQ(dienst.shown[0].text, QStringLiteral("Die Liste der Logbücher ist leer."));
}

TEST_F(LogbuchAuswahlTest, OneLogbookIsTakenWithANotice)
{
    Zeigen zeigen([](TLogbuchAuswahlListeForm&) { ADD_FAILURE() << "list shown"; });
    legeAn({ { 1, QStringLiteral("Haupt"), QStringLiteral("haupt.db") } });
    EXPECT_EQ(ToolsFkt.AuswahlLogbuch(false, {}), 1);
    ASSERT_EQ(dienst.shown.size(), 1u);
    EXPECT_EQ(dienst.shown[0].caption, QStringLiteral("Logbuchauswahl"));
    EXPECT_EQ(dienst.shown[0].ueberschrift, QStringLiteral("Logbuch übernommen."));
    EXPECT_TRUE(dienst.shown[0].text.startsWith(QStringLiteral("Logbuch:\n")));
}

TEST_F(LogbuchAuswahlTest, ChoiceTakeOverCancelAndCaption)
{
    legeAn({ { 1, QStringLiteral("Zulu"), QStringLiteral("zulu.db") },
        { 2, QStringLiteral("Alpha"), QStringLiteral("alpha.db") },
        { 3, QStringLiteral("Mike"), QStringLiteral("mike.db") } });
    const int a = 1, b = 2, c = 3;
    ASSERT_TRUE(ToProjecte().setAktProject(a, false));

    Zeigen uebernehmen([&](TLogbuchAuswahlListeForm& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Logbuch wählen"));
        EXPECT_EQ(f.lAnweisung->text(), QStringLiteral("Logbuch für den Import wählen:"));
        ASSERT_EQ(f.ListBox1->count(), 3);
        EXPECT_EQ(f.ListBox1->currentItem()->text(), QStringLiteral("Zulu  (zulu.db)"));
        QTest::mouseClick(f.btnName, Qt::LeftButton);
        EXPECT_EQ(f.ListBox1->item(0)->text(), QStringLiteral("Alpha  (alpha.db)"));
        EXPECT_EQ(f.ListBox1->currentItem()->text(), QStringLiteral("Zulu  (zulu.db)"));
        f.ListBox1->setCurrentRow(1); // Mike
        QTest::mouseClick(f.btnuebernahme, Qt::LeftButton);
    });
    EXPECT_EQ(ToolsFkt.AuswahlLogbuch(true, QStringLiteral("Logbuch für den Import wählen:")), c);
    EXPECT_EQ(ToProjecte().getAktProject()->autore(), c);

    // Cancelled with "make current": the logbook current before stays current.
    Zeigen abbrechen([&](TLogbuchAuswahlListeForm& f) {
        EXPECT_EQ(f.lAnweisung->text(), QStringLiteral("Wählen Sie ein Logbuch als aktuelles Logbuch aus:"));
        f.ListBox1->setCurrentRow(0);
        QTest::mouseClick(f.btnAbbrechen, Qt::LeftButton);
    });
    EXPECT_EQ(ToolsFkt.AuswahlLogbuch(true, {}), -1);
    EXPECT_EQ(ToProjecte().getAktProject()->autore(), c);

    // Without "make current" the choice changes nothing but the result.
    Zeigen doppelklick([&](TLogbuchAuswahlListeForm& f) {
        QTest::mouseClick(f.btnName, Qt::LeftButton);
        f.ListBox1->setCurrentRow(0);
        emit f.ListBox1->itemDoubleClicked(f.ListBox1->item(0));
    });
    EXPECT_EQ(ToolsFkt.AuswahlLogbuch(false, {}), b);
    EXPECT_EQ(ToProjecte().getAktProject()->autore(), c);
}
