// The navigation strip: caption cleaning, groups with locked entries, the current entry after a
// click and a tree change, explicit node-to-entry matching and the width rule.
#include "ui/TpzForm.h"
#include "ui/TpzLinksMenue.h"
#include "ui/TpzPaintTreeview.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace TColors;

TEST(TpzLinksMenue, AddCleansCaptions)
{
    const struct
    {
        const char* roh;
        const char* gespeichert;
    } cases[] = {
        { "Einstellungen:", "Einstellungen" },
        { "Karten <b>Optionen</b> allgemein", "Optionen" },
        { "Import && Export", "Import & Export" },
        { "A:b:c", "Abc" },
        { "<b>Fett: &&</b>", "Fett &" },
    };
    TpzLinksMenue m;
    for (const auto& c : cases) {
        m.Add(1, true, QString::fromUtf8(c.roh), false, {}, false);
        EXPECT_EQ(m.arr.back().caption, QString::fromUtf8(c.gespeichert)) << c.roh;
    }
}

TEST(TpzLinksMenue, WidthRule)
{
    const auto id = [](int v) { return v; };
    const struct
    {
        bool klein;
        int haupt, skal, breite;
    } cases[] = {
        { false, 1920, 1600, 320 }, // min(378, max(320, 300))
        { false, 1920, 2500, 378 },
        { false, 1000, 2500, 270 },
        { false, 1000, 1000, 270 }, // max(200, 300) = 300, then min with 270
        { false, 1101, 1000, 300 },
        { true, 1920, 1600, 230 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TpzLinksMenue::BerechneBreite(c.klein, c.haupt, c.skal, id), c.breite)
            << c.klein << " " << c.haupt << " " << c.skal;
    EXPECT_EQ(TpzLinksMenue::BerechneBreite(false, 2400, 4000, [](int v) { return 2 * v; }), 756);
    EXPECT_EQ(TpzLinksMenue::BerechneBreite(false, 1920, 1600, [](int v) { return 2 * v; }), 540);

    TpzForm f;
    f.resize(1600, 900);
    auto* m = new TpzLinksMenue(&f);
    m->HauptfensterGroesse = [] { return QSize(1920, 1080); };
    m->DoResize();
    EXPECT_EQ(m->width(), 320);
}

TEST(TpzLinksMenue, SymbolNamesByContrast)
{
    EXPECT_EQ(TpzLinksMenue::SymbolName(QStringLiteral("karte"), clBlack), QStringLiteral("karte_weiss"));
    EXPECT_EQ(TpzLinksMenue::SymbolName(QStringLiteral("karte"), clWhite), QStringLiteral("karte_dgrau"));
    EXPECT_EQ(TpzLinksMenue::SymbolName(QStringLiteral("pfeil_nav_links"), clBlack),
        QStringLiteral("pfeil_nav_links-weiss"));
    EXPECT_EQ(TpzLinksMenue::SymbolName(QStringLiteral("pfeil_nav_unten"), clWhite),
        QStringLiteral("pfeil_nav_unten_dgrau"));
}

namespace {

struct Strip
{
    TpzForm f;
    TpzLinksMenue* m = nullptr;
    std::vector<QObject*> gewaehlt;
    Strip()
    {
        f.resize(600, 800);
        m = new TpzLinksMenue(&f);
        m->HauptfensterGroesse = [] { return QSize(1000, 700); };
    }
    void init(bool hgTransparent = false)
    {
        m->InitLayout(
            nullptr, eFarbNrNone, hgTransparent, false, [this](QObject* s) { gewaehlt.push_back(s); });
        m->setGeometry(0, 0, 270, 800);
        f.show();
        QCoreApplication::processEvents();
    }
    bool offen(int i) const { return m->arr[size_t(i)].p && m->arr[size_t(i)].p->isVisibleTo(m); }
};

} // namespace

TEST(TpzLinksMenue, BottomGroupsOpenAndCloseKeepingLockedEntriesHidden)
{
    Strip s;
    s.m->Add(10, true, QStringLiteral("Gruppe"), true, QStringLiteral("karte"), true);
    s.m->Add(11, false, QStringLiteral("Eins"), false, {}, true);
    s.m->Add(12, false, QStringLiteral("Gesperrt"), false, {}, true);
    s.m->Add(20, true, QStringLiteral("Leer"), true, {}, true);
    s.m->Add(21, false, QStringLiteral("Nur gesperrt"), false, {}, true);
    s.m->arr[2].gesperrt = true;
    s.m->arr[4].gesperrt = true;
    s.init();

    // Groups start closed; a group with nothing but locked entries shows no arrow.
    EXPECT_FALSE(s.offen(1));
    EXPECT_FALSE(s.offen(2));
    ASSERT_TRUE(s.m->arr[0].imgpfeil);
    EXPECT_TRUE(s.m->arr[0].imgpfeil->isVisibleTo(s.m));
    EXPECT_FALSE(s.m->arr[3].imgpfeil->isVisibleTo(s.m));

    QTest::mouseClick(s.m->arr[0].imgpfeil, Qt::LeftButton);
    EXPECT_TRUE(s.offen(1));
    EXPECT_FALSE(s.offen(2)); // locked stays hidden
    EXPECT_TRUE(s.m->arr[0].pfeilname.startsWith(QLatin1String("pfeil_nav_oben")));
    EXPECT_TRUE(s.gewaehlt.empty()); // the arrow chooses nothing

    // Closing hides all the group's entries and makes the head current.
    QTest::mouseClick(s.m->arr[0].imgpfeil, Qt::LeftButton);
    EXPECT_FALSE(s.offen(1));
    EXPECT_TRUE(s.m->arr[0].aktuell);
    EXPECT_TRUE(s.m->arr[0].pfeilname.startsWith(QLatin1String("pfeil_nav_unten")));
}

TEST(TpzLinksMenue, ClickOnBottomEntryMakesItCurrent)
{
    Strip s;
    s.m->Add(7, true, QStringLiteral("Oben"), false, {}, false);
    s.m->Add(10, true, QStringLiteral("Karten"), false, QStringLiteral("karte"), true);
    s.m->Add(30, true, QStringLiteral("Hilfe"), false, {}, true);
    s.init();

    QTest::mouseClick(s.m->arr[2].l, Qt::LeftButton);
    EXPECT_EQ(s.m->AuswahlNr_, 30);
    EXPECT_TRUE(s.m->arr[2].aktuell);
    EXPECT_FALSE(s.m->arr[1].aktuell);
    EXPECT_TRUE(s.m->arr[2].l->font().bold());
    EXPECT_EQ(s.m->arr[2].p->Color(), s.m->ZeilenFarbeAktuell());
    ASSERT_EQ(s.gewaehlt.size(), 1u);
    EXPECT_EQ(s.gewaehlt[0], s.m->arr[2].l.data());

    QTest::mouseClick(s.m->arr[1].imglinks, Qt::LeftButton);
    EXPECT_EQ(s.m->AuswahlNr_, 10);
    EXPECT_FALSE(s.m->arr[2].l->font().bold());
    EXPECT_EQ(s.gewaehlt.size(), 2u);

    // The strip's free margin is not an entry.
    QTest::mouseClick(s.m, Qt::LeftButton, {}, QPoint(2, s.m->height() - 2));
    EXPECT_EQ(s.gewaehlt.size(), 2u);
    EXPECT_EQ(s.m->AuswahlNr_, 10);

    EXPECT_EQ(s.m->GetPanel_(30), s.m->arr[2].p.data());
    EXPECT_EQ(s.m->GetPanel_(99), nullptr);
}

TEST(TpzLinksMenue, TreeChangeFollowsExplicitEntryIndexes)
{
    Strip s;
    // A bottom entry before the tree entries: node positions and entry positions differ.
    s.m->Add(99, true, QStringLiteral("Unten zuerst"), false, {}, true);
    s.m->Add(1, true, QStringLiteral("Allgemein"), true, {}, false);
    s.m->Add(2, false, QStringLiteral("Farben"), false, {}, false);
    s.m->Add(3, false, QStringLiteral("Versteckt"), false, {}, false);
    s.m->Add(4, true, QStringLiteral("Web"), false, {}, false);
    s.m->arr[3].gesperrt = true;
    s.init();

    TpzPaintTreeview* tv = s.m->tv;
    ASSERT_EQ(tv->topLevelItemCount(), 2);
    EXPECT_EQ(tv->topLevelItem(0)->text(0), QStringLiteral("Allgemein"));
    EXPECT_EQ(tv->topLevelItem(0)->childCount(), 2);
    EXPECT_TRUE(tv->topLevelItem(0)->child(1)->isHidden());
    EXPECT_EQ(tv->height(), 2 * 50); // groups closed

    s.m->setAktuell_(2);
    EXPECT_EQ(tv->currentItem(), tv->topLevelItem(0)->child(0));
    EXPECT_EQ(s.m->AuswahlNr_, 2);
    EXPECT_TRUE(s.m->arr[2].aktuell);
    ASSERT_EQ(s.gewaehlt.size(), 1u);
    EXPECT_EQ(s.gewaehlt[0], tv);
    EXPECT_EQ(tv->height(), 3 * 50); // the group opened, its locked entry takes no row

    s.m->setAktuell_(4);
    EXPECT_EQ(tv->currentItem(), tv->topLevelItem(1));
    EXPECT_EQ(s.m->AuswahlNr_, 4);

    s.m->SetCaption_(4, QStringLiteral("Internet"), {});
    EXPECT_EQ(tv->topLevelItem(1)->text(0), QStringLiteral("Internet"));
    EXPECT_EQ(s.m->FindeCaption_(QStringLiteral("Internet")), 4);
    EXPECT_EQ(s.m->FindeCaption_(QStringLiteral("gibt es nicht")), 0);
    EXPECT_EQ(s.m->GetCaption_(4, true), QStringLiteral("Internet"));
    s.m->SetCaption_(4, QStringLiteral("Internet"), QStringLiteral("Web-Seiten"));
    EXPECT_EQ(s.m->GetCaption_(4, true), QStringLiteral("Web-Seiten"));
    EXPECT_EQ(s.m->GetCaption_(4, false), QStringLiteral("Internet"));

    // A click on a row chooses it.
    const QRect r = tv->visualItemRect(tv->topLevelItem(0));
    QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, r.center() - QPoint(r.width() / 4, 0));
    EXPECT_EQ(s.m->AuswahlNr_, 1);
    (void)tv->grab(); // rows paint without fault
}
