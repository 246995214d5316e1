// The column list: every caption has the room it needs however short the last one is, the
// columns follow a change of items and of font, and the items wrap into rows.
#include "ui/TpzRasterListe.h"

#include "common/ListenEintraegePassen.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

void fuelle(TpzRasterListe& l, const QStringList& texte)
{
    l.clear();
    for (const QString& s : texte) {
        auto* it = new QListWidgetItem(s, &l);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
}

} // namespace

TEST(TpzRasterListe, EveryCaptionWholeAndInColumns)
{
    struct Case
    {
        const char* name;
        QStringList texte;
    };
    // The last caption is the shortest: a list that sized its items by it cut the others.
    const Case faelle[] = {
        { "modes", { "alle auswählen", "alle abwählen", "CW", "FT8", "PSK31", "SSB" } },
        { "bands", { "alle auswählen", "alle abwählen", "   23 cm", " 20 m", " 40 m" } },
        { "one", { "PSK31" } },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        TpzRasterListe l;
        l.setObjectName(QString::fromLatin1(c.name));
        l.resize(330, 200);
        l.show();
        fuelle(l, c.texte);
        QTest::qWait(1); // the columns are measured once after the items
        EXPECT_TRUE(listen_passen::allePassen(&l));
        // Columns: every item starts at a multiple of the grid width.
        const int spalte = l.gridSize().width();
        ASSERT_GT(spalte, 0);
        for (int i = 0; i < l.count(); ++i)
            EXPECT_EQ(l.visualItemRect(l.item(i)).left() % spalte, 0) << i;
        if (l.count() > 3) { // three columns do not fit: the items wrap
            EXPECT_GT(l.visualItemRect(l.item(l.count() - 1)).top(), l.visualItemRect(l.item(0)).top());
        }
    }
}

TEST(TpzRasterListe, ColumnsFollowItemsAndFont)
{
    TpzRasterListe l;
    l.setObjectName(QStringLiteral("liste"));
    l.resize(500, 200);
    l.show();
    fuelle(l, { "CW", "SSB" });
    QTest::qWait(1);
    const int schmal = l.gridSize().width();
    // A longer caption widens the columns.
    auto* neu = new QListWidgetItem(QStringLiteral("alle auswählen"), &l);
    neu->setFlags(neu->flags() | Qt::ItemIsUserCheckable);
    neu->setCheckState(Qt::Checked);
    QTest::qWait(1);
    EXPECT_GT(l.gridSize().width(), schmal);
    EXPECT_TRUE(listen_passen::allePassen(&l));
    // A larger font set after the items widens them again.
    const int vorher = l.gridSize().width();
    QFont f = l.font();
    f.setPointSizeF(f.pointSizeF() * 2);
    l.setFont(f);
    QTest::qWait(1);
    EXPECT_GT(l.gridSize().width(), vorher);
    EXPECT_TRUE(listen_passen::allePassen(&l));
    // passeRasterAn measures at once.
    f.setPointSizeF(f.pointSizeF() / 2);
    l.setFont(f);
    l.passeRasterAn();
    EXPECT_EQ(l.gridSize().width(), vorher);
}
