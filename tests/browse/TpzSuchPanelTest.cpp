// The search bar: its condition builders run against a small places table with umlauts, quotes,
// "%" and "_" in the names and hostile terms and field names; the earlier searches round trip
// through the registry store, commas included; Enter searches at once with the term upper-cased.
#include "browse/TpzSuchPanel.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "browse/TpzBrow.h"
#include "db/TSqlConnection.h"
#include "ui/TpzEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace {

const char* const suchOrte[] = { "MÜNCHEN", "MUENCHEN", "MÜHLHEIM", "MAINZ", "MAGDEBURG", "NÜRNBERG",
    "O'HIGGINS", "100%", "100X", "A_B", "AXB", "GROßENHAIN", "GROSSENHAIN", "M\\N", "" };

class TpzSuchPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        conn = std::make_shared<TSqlConnection>(QStringLiteral(":memory:"), false);
        ASSERT_TRUE(conn->open(nullptr));
        QString f;
        sqlite3_stmt* st = conn->prepare(QStringLiteral("CREATE TABLE ORTE (Name TEXT, PLZ TEXT)"), &f);
        ASSERT_NE(st, nullptr) << f.toStdString();
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        st = conn->prepare(QStringLiteral("INSERT INTO ORTE (Name, PLZ) VALUES (?, '1')"), &f);
        for (const char* o : suchOrte) {
            TSqlConnection::bindText(st, 1, QString::fromUtf8(o));
            ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_reset(st);
        }
        bar.IstSpalte
            = [](const QString& n) { return n == QLatin1String("Name") || n == QLatin1String("PLZ"); };
    }

    // The names the condition selects, in name order; "FEHLER" when it does not compile.
    QStringList orte(const QString& bedingung, const TpzSuchPanel::Params& params)
    {
        QString f;
        sqlite3_stmt* st = conn->prepare(
            QStringLiteral("SELECT Name FROM ORTE WHERE ") + bedingung + QStringLiteral(" "), &f);
        if (!st)
            return { QStringLiteral("FEHLER ") + f };
        for (const auto& [name, wert] : params) {
            const int idx = sqlite3_bind_parameter_index(st, name.toUtf8().constData());
            EXPECT_GT(idx, 0) << name.toStdString();
            TSqlConnection::bindText(st, idx, wert);
        }
        QStringList r;
        while (sqlite3_step(st) == SQLITE_ROW)
            r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        r.sort();
        return r;
    }

    std::shared_ptr<TSqlConnection> conn;
    TpzSuchPanel bar;
};

TEST_F(TpzSuchPanelTest, BuildersFindUmlautsAndTreatHostileTermsAsText)
{
    enum Art { Beginnt, Enthaelt, Gleich };
    struct Case
    {
        Art art;
        const char* term;
        QStringList erwartet;
    };
    const Case faelle[] = {
        // Keys whose next character sorts above "z" stay inside the range.
        { Beginnt, "M", { "M\\N", "MAGDEBURG", "MAINZ", "MUENCHEN", "MÜHLHEIM", "MÜNCHEN" } },
        { Beginnt, "mü", { "MUENCHEN", "MÜHLHEIM", "MÜNCHEN" } },
        { Beginnt, "MÜN", { "MUENCHEN", "MÜNCHEN" } },
        { Beginnt, "gROß", { "GROSSENHAIN", "GROßENHAIN" } },
        { Beginnt, "100%", { "100%" } },
        { Enthaelt, "%", { "100%" } },
        { Enthaelt, "_", { "A_B" } },
        { Enthaelt, "\\", { "M\\N" } },
        { Enthaelt, "ü", { "MUENCHEN", "MÜHLHEIM", "MÜNCHEN", "NÜRNBERG" } },
        { Enthaelt, "'", { "O'HIGGINS" } },
        { Gleich, "o'higgins", { "O'HIGGINS" } },
        { Gleich, "x' OR '1'='1", {} },
        { Gleich, "100_", {} },
        { Beginnt, "'; DROP TABLE ORTE; --", {} },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.term);
        TpzSuchPanel::Params p;
        const QString t = QString::fromUtf8(c.term);
        const QString b = c.art == Beginnt ? bar.SQL_BeginntMit(QStringLiteral("Name"), t, p)
            : c.art == Enthaelt            ? bar.SQL_Enthaelt(QStringLiteral("Name"), t, p)
                                           : bar.SQL_Gleich(QStringLiteral("Name"), t, p);
        QStringList erwartet = c.erwartet;
        erwartet.sort();
        EXPECT_EQ(orte(b, p), erwartet) << b.toStdString();
    }
    EXPECT_EQ(orte(bar.SQL_NichtLeer(QStringLiteral("Name")), {}).size(), qsizetype(std::size(suchOrte) - 1));
}

TEST_F(TpzSuchPanelTest, FieldNamesMustBeColumnsAndTermsCombine)
{
    // A name that is not a column selects nothing and reaches the statement only as "(1 = 0)".
    for (const char* feld : { "Name; DROP TABLE ORTE", "Nope", "", "\"Name\"" }) {
        SCOPED_TRACE(feld);
        TpzSuchPanel::Params p;
        const QString f = QString::fromUtf8(feld);
        for (const QString& b :
            { bar.SQL_BeginntMit(f, QStringLiteral("M"), p), bar.SQL_Enthaelt(f, QStringLiteral("M"), p),
                bar.SQL_Gleich(f, QStringLiteral("M"), p), bar.SQL_NichtLeer(f) }) {
            EXPECT_EQ(b, QStringLiteral("(1 = 0)"));
            EXPECT_TRUE(orte(b, {}).isEmpty());
        }
    }
    EXPECT_EQ(orte(QStringLiteral("1"), {}).size(), qsizetype(std::size(suchOrte)));

    // Several conditions in one parameter list, as owners combine them; suchbegriff is the
    // term unless a part term is given for one call.
    bar.suchbegriff = QStringLiteral("ma");
    TpzSuchPanel::Params p;
    const QString b = bar.SQL_BeginntMit(QStringLiteral("Name"), QString(), p) + QStringLiteral(" or ")
        + bar.SQL_Gleich(QStringLiteral("Name"), QStringLiteral("Nürnberg"), p) + QStringLiteral(" and ")
        + bar.SQL_Gleich(QStringLiteral("PLZ"), QStringLiteral("1"), p);
    EXPECT_EQ(orte(b, p), QStringList({ "MAGDEBURG", "MAINZ", "NÜRNBERG" })) << b.toStdString();
    // A term without umlauts gives one condition only.
    TpzSuchPanel::Params q;
    EXPECT_FALSE(
        bar.SQL_Gleich(QStringLiteral("Name"), QStringLiteral("Mainz"), q).contains(QLatin1String(" OR ")));
    EXPECT_EQ(q.size(), 1u);
}

// A bar over a list panel takes the panel's table columns.
TEST(TpzSuchPanelSpalten, WithoutAListNoFieldIsAccepted)
{
    TpzSuchPanel bar;
    TpzSuchPanel::Params p;
    EXPECT_EQ(bar.SQL_Gleich(QStringLiteral("Name"), QStringLiteral("x"), p), QStringLiteral("(1 = 0)"));
    EXPECT_TRUE(p.empty());
}

class TpzSuchPanelRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        alt = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        merkSpeichern = ToSetups.getWeitere()->letzteSuchbegriffe_speichern();
        ToSetups.getWeitere()->setletzteSuchbegriffe_speichern(true);
    }
    void TearDown() override
    {
        ToSetups.getWeitere()->setletzteSuchbegriffe_speichern(merkSpeichern);
        qputenv("XDG_CONFIG_HOME", alt);
    }
    static void suche(TpzSuchPanel& bar, const QString& s)
    {
        bar.SetEingabe(s);
        QTest::keyClick(bar.esuche, Qt::Key_Return);
    }
    QTemporaryDir dir;
    QByteArray alt;
    bool merkSpeichern = false;
};

TEST_F(TpzSuchPanelRegistryTest, EarlierSearchesRoundTripWithCommas)
{
    struct Case
    {
        QStringList liste;
    };
    const Case faelle[] = {
        { { "abc", "def" } },
        { { "a,b", "c" } },
        { { "ende\\", "\\,", ",,," } },
        { {} },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.liste.join(u'|').toStdString());
        EXPECT_EQ(TpzSuchPanel::FrueherAusText(TpzSuchPanel::FrueherAlsText(c.liste)), c.liste);
    }
    // What an older value holds still reads as it did.
    EXPECT_EQ(TpzSuchPanel::FrueherAusText(QStringLiteral("DL1,,C:\\x,")), QStringList({ "DL1", "C:\\x" }));

    QStringList gesucht;
    {
        TpzSuchPanel bar;
        bar.InitSuche(
            QStringLiteral("Suche"), nullptr, 0, [&](QObject*) { gesucht << bar.suchbegriff; }, 3, 51, true,
            nullptr);
        suche(bar, QStringLiteral("abc"));
        suche(bar, QStringLiteral("x,y"));
        suche(bar, QStringLiteral("Abc"));
        suche(bar, QStringLiteral("abc"));
        EXPECT_EQ(gesucht, QStringList({ "ABC", "X,Y", "ABC", "ABC" }));
        EXPECT_EQ(bar.Frueher(), QStringList({ "abc", "Abc", "x,y" }));
        EXPECT_EQ(bar.lfrueher[0]->text(), QStringLiteral("Letzte Suche:  "));
        suche(bar, QStringLiteral("neu"));
        EXPECT_EQ(bar.Frueher(), QStringList({ "neu", "abc", "Abc" }));
        // An empty explicit search calls the owner and keeps the list.
        suche(bar, QString());
        EXPECT_EQ(gesucht.last(), QString());
        EXPECT_EQ(bar.Frueher(), QStringList({ "neu", "abc", "Abc" }));
    }
    QString text;
    ASSERT_TRUE(ToStrings.LeseRegistryString(TpzBrow::RegistryKey, QStringLiteral("Suche51"), text));
    {
        TpzSuchPanel bar;
        bar.InitSuche(QString(), nullptr, 0, nullptr, 3, 51, true, nullptr);
        EXPECT_EQ(bar.Frueher(), QStringList({ "neu", "abc", "Abc" }));
        suche(bar, QStringLiteral("1,5"));
        EXPECT_EQ(bar.Frueher(), QStringList({ "1,5", "neu", "abc" }));
    }
    {
        TpzSuchPanel bar;
        bar.InitSuche(QString(), nullptr, 0, nullptr, 3, 51, true, nullptr);
        EXPECT_EQ(bar.Frueher(), QStringList({ "1,5", "neu", "abc" }));
    }
    // Not kept between openings: the stored list is emptied.
    ToSetups.getWeitere()->setletzteSuchbegriffe_speichern(false);
    TpzSuchPanel bar;
    bar.InitSuche(QString(), nullptr, 0, nullptr, 3, 51, true, nullptr);
    EXPECT_TRUE(bar.Frueher().isEmpty());
}

TEST_F(TpzSuchPanelRegistryTest, TypingSearchesOnceAfterThePauseAndClearSearchesEmpty)
{
    TpzSuchPanel bar;
    int aufrufe = 0;
    QObject* letzterSender = nullptr;
    bar.InitSuche(
        QString(), nullptr, 0,
        [&](QObject* s) {
            ++aufrufe;
            letzterSender = s;
        },
        0, 0, false, nullptr);
    ASSERT_NE(bar.timersuche, nullptr);
    EXPECT_EQ(bar.timersuche->interval(), 100);
    bar.esuche->setText(QStringLiteral("dl1ab"));
    EXPECT_EQ(aufrufe, 0);
    EXPECT_EQ(bar.suchbegriff, QStringLiteral("dl1ab"));
    QTRY_COMPARE(aufrufe, 1);
    EXPECT_EQ(letzterSender, bar.timersuche);
    bar.btnreset->click();
    EXPECT_EQ(aufrufe, 2);
    EXPECT_EQ(letzterSender, &bar);
    EXPECT_TRUE(bar.suchbegriff.isEmpty());
    // The check box searches again only when there is text.
    bar.SetCheckboxNurCaption(QStringLiteral("Call"));
    bar.timersuche->stop();
    const int vorher = aufrufe;
    bar.CheckBoxNur->click();
    EXPECT_EQ(aufrufe, vorher);
    EXPECT_EQ(bar.esuche->placeholderText(), QStringLiteral("Suchbegriff   (Call)"));
    EXPECT_TRUE(bar.Checkboxnur_checked());
    bar.esuche->setText(QStringLiteral("x"));
    bar.timersuche->stop();
    bar.CheckBoxNur->click();
    EXPECT_EQ(aufrufe, vorher + 1);
    EXPECT_EQ(letzterSender, bar.CheckBoxNur);
}

TEST(TpzSuchPanelVorschlaege, SuggestionsFromTheSortedPlaceThenTheRestThatContainTheText)
{
    TpzSuchPanel bar;
    for (const char* b : { "Wien", "dl1ab", "DL1AB", "Hamburg", "dl2xy", "München", "Bad DL-Haus", "dk0ab" })
        bar.AddBegriff(QString::fromUtf8(b));
    EXPECT_EQ(bar.AlleBegriffe(),
        (QStringList { QStringLiteral("Bad DL-Haus"), QStringLiteral("dk0ab"), QStringLiteral("dl1ab"),
            QStringLiteral("dl2xy"), QStringLiteral("Hamburg"), QString::fromUtf8("München"),
            QStringLiteral("Wien") }));
    struct Case
    {
        const char* text;
        QStringList erwartet;
    };
    const Case faelle[] = {
        { "DL", { QStringLiteral("dl1ab"), QStringLiteral("dl2xy"), QStringLiteral("Bad DL-Haus") } },
        { "ü", { QString::fromUtf8("München") } },
        { "AB", { QStringLiteral("dk0ab"), QStringLiteral("dl1ab") } },
        { "BAD", { QStringLiteral("Bad DL-Haus") } },
        { "zz", {} },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TpzSuchPanel::Vorschlaege(bar.AlleBegriffe(), QString::fromUtf8(c.text)), c.erwartet);
    }
    QStringList viele;
    for (int i = 0; i < 30; ++i)
        viele << QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(TpzSuchPanel::Vorschlaege(viele, QStringLiteral("K")).size(), 20);
}

TEST(TpzSuchPanelVorschlaege, TheListOpensBelowTheInputAndAChoiceSearches)
{
    QWidget haupt;
    haupt.resize(400, 300);
    TpzSuchPanel bar(&haupt);
    bar.setGeometry(0, 0, 400, 60);
    int aufrufe = 0;
    bar.InitSuche(
        QString(), &haupt, 20, [&](QObject*) { ++aufrufe; }, 0, 0, true, nullptr);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    ASSERT_NE(bar.ListBoxSuche, nullptr);
    bar.esuche->setText(QStringLiteral("dl"));
    EXPECT_FALSE(bar.ListBoxSuche->isVisible()); // no terms, no list
    bar.AddBegriff(QStringLiteral("DL1AB"));
    bar.AddBegriff(QStringLiteral("DL2XY"));
    bar.esuche->setText(QStringLiteral("dl2"));
    ASSERT_TRUE(bar.ListBoxSuche->isVisible());
    EXPECT_EQ(bar.ListBoxSuche->count(), 1);
    EXPECT_GE(bar.ListBoxSuche->y(), bar.paneleingabe->mapTo(&haupt, QPoint(0, 0)).y());
    bar.esuche->setFocus();
    QTest::keyClick(bar.esuche, Qt::Key_Down);
    EXPECT_EQ(bar.suchbegriff, QStringLiteral("DL2XY"));
    QTest::keyClick(bar.ListBoxSuche, Qt::Key_Return);
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(bar.GetEingabe(), QStringLiteral("DL2XY"));
    EXPECT_FALSE(bar.ListBoxSuche->isVisible());
    bar.esuche->setText(QStringLiteral("dl"));
    EXPECT_TRUE(bar.ListBoxSuche->isVisible());
    EXPECT_TRUE(bar.CloseSuche());
    EXPECT_FALSE(bar.ListBoxSuche->isVisible());
}

} // namespace
