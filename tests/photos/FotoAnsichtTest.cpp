// Pictures in widgets: fitting the current picture into a panel, the framed previews and the
// short picture lists of working lists.
#include "FotoTestUmgebung.h"

#include <QLabel>
#include <QListWidget>
#include <QPixmap>

namespace {

class FotoAnsichtTest : public FotoTest
{
protected:
    // A working list over picture files of the given sizes and colours, named by their titles.
    struct Datei
    {
        const char* titel;
        int w, h;
        QColor farbe;
    };
    void liste(TdbFoto& l, std::initializer_list<Datei> dateien) const
    {
        for (const Datei& d : dateien)
            l.AddListe(QStringLiteral("V:")
                + jpg(QString::fromLatin1(d.titel) + QStringLiteral(".jpg"), d.w, d.h, d.farbe));
    }
    static bool nah(QColor a, QColor b)
    {
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40
            && std::abs(a.blue() - b.blue()) < 40;
    }
};

TEST(FotoAnsicht, ControlSizeInAPanel)
{
    struct Fall
    {
        QSize bild, panel, soll;
    };
    const Fall faelle[] = {
        { { 400, 200 }, { 100, 100 }, { 100, 50 } }, // square panel: landscape by the width
        { { 200, 400 }, { 100, 100 }, { 50, 100 } }, // square panel: portrait by the height
        { { 300, 300 }, { 100, 100 }, { 100, 100 } },
        { { 400, 100 }, { 200, 100 }, { 200, 50 } }, // wider than the panel
        { { 100, 400 }, { 200, 100 }, { 25, 100 } }, // higher than the panel
        { { 50, 40 }, { 200, 100 }, { 50, 40 } }, // smaller both ways: natural size
        { { 400, 200 }, { 137, 95 }, { 137, 68 } }, // 68.5 truncated, not rounded
        { { 0, 10 }, { 200, 100 }, {} },
    };
    for (const Fall& c : faelle)
        EXPECT_EQ(TdbFoto::PanelEinpassen(c.bild, c.panel), c.soll)
            << c.bild.width() << 'x' << c.bild.height() << " in " << c.panel.width() << 'x'
            << c.panel.height();
}

// The preview frames the picture; across it is centred, down only in icon view.
TEST(FotoAnsicht, PreviewFramesThePictureCentredDownOnlyInIconView)
{
    QPixmap rot(8, 8);
    rot.fill(Qt::red);
    const QColor grund(Qt::white);
    struct Fall
    {
        QSize control;
        bool mittig;
        QRect rahmen; // the framed rectangle in a 128 x 128 preview
    };
    const Fall faelle[] = {
        { { 64, 32 }, true, { 0, 32, 128, 64 } }, { { 64, 32 }, false, { 0, 0, 128, 64 } },
        { { 32, 64 }, true, { 32, 0, 64, 128 } },
        { { 16, 16 }, true, { 0, 0, 128, 128 } }, // a small picture is enlarged
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(testing::Message() << c.control.width() << 'x' << c.control.height() << ' ' << c.mittig);
        const QImage v = TdbFoto::Vorschau(rot, c.control, QSize(128, 128), c.mittig, grund);
        ASSERT_EQ(v.size(), QSize(128, 128));
        const QRect r = c.rahmen;
        for (QPoint ecke : { r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight() })
            EXPECT_EQ(QColor(v.pixel(ecke)), QColor(Qt::black)) << ecke.x() << ',' << ecke.y();
        EXPECT_EQ(QColor(v.pixel(r.center())), QColor(Qt::red));
        EXPECT_EQ(QColor(v.pixel(r.left() + 1, r.top() + 1)), QColor(Qt::red));
        if (r.top() > 0) {
            EXPECT_EQ(QColor(v.pixel(r.center().x(), r.top() - 1)), grund);
        }
        if (r.bottom() < 127) {
            EXPECT_EQ(QColor(v.pixel(r.center().x(), r.bottom() + 1)), grund);
        }
        if (r.left() > 0) {
            EXPECT_EQ(QColor(v.pixel(r.left() - 1, r.center().y())), grund);
        }
    }
    // Nothing loaded: the frame alone around the control's area.
    const QImage leer = TdbFoto::Vorschau(QPixmap(), QSize(128, 128), QSize(128, 128), true, grund);
    EXPECT_EQ(QColor(leer.pixel(0, 0)), QColor(Qt::black));
    EXPECT_EQ(QColor(leer.pixel(127, 127)), QColor(Qt::black));
    EXPECT_EQ(QColor(leer.pixel(64, 64)), grund);
}

TEST_F(FotoAnsichtTest, PictureIsFittedAndCentredInItsPanel)
{
    struct Fall
    {
        int w, h;
        QSize panel;
        QRect soll;
    };
    const Fall faelle[] = {
        { 400, 100, { 200, 100 }, { 0, 25, 200, 50 } },
        { 100, 400, { 200, 100 }, { 87, 0, 25, 100 } },
        { 50, 40, { 200, 100 }, { 75, 30, 50, 40 } },
        { 400, 200, { 100, 100 }, { 0, 25, 100, 50 } },
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(testing::Message() << c.w << 'x' << c.h);
        TdbFoto l(eFotoListe);
        liste(l, { { "Karte", c.w, c.h, Qt::red } });
        ASSERT_TRUE(l.Erste(0, QString(), false));
        QWidget panel;
        panel.resize(c.panel);
        auto* image = new QLabel(&panel);
        image->hide();
        ASSERT_TRUE(l.LadeImageAufPanel(image, &panel, 0, true, false));
        EXPECT_EQ(image->geometry(), c.soll);
        EXPECT_EQ(image->pixmap().size(), QSize(c.w, c.h));
        EXPECT_TRUE(image->isVisibleTo(&panel));
    }
}

TEST_F(FotoAnsichtTest, NoPictureLeavesTheControlAsItWas)
{
    TdbFoto l(eFotoListe);
    l.AddListe(QStringLiteral("V:") + bilder + QStringLiteral("fehlt.jpg"));
    l.FindeMitNr(0, -1);
    QWidget panel;
    panel.resize(200, 100);
    auto* image = new QLabel(&panel);
    image->setGeometry(1, 2, 3, 4);
    image->hide();
    EXPECT_FALSE(l.LadeImageAufPanel(image, &panel, 0, true, false));
    EXPECT_EQ(image->geometry(), QRect(1, 2, 3, 4));
    EXPECT_FALSE(image->isVisibleTo(&panel));
    EXPECT_TRUE(image->pixmap().isNull());
}

TEST_F(FotoAnsichtTest, ListViewShowsTheWalkWithCaptionsDataAndPreviews)
{
    TdbFoto l(eFotoListe);
    liste(l, { { "DL1ABC", 80, 40, Qt::red }, { "F5XY", 30, 60, Qt::blue }, { "K1ZZ", 60, 60, Qt::green } });
    QListWidget lv;
    lv.setViewMode(QListView::IconMode);
    lv.hide();
    QStringList nummern { QStringLiteral("alt") };
    l.ErstelleListView(&lv, QSize(150, 120), QSize(120, 85), true, QString(), true, true, &nummern);
    ASSERT_EQ(lv.count(), 3);
    EXPECT_FALSE(lv.isHidden());
    EXPECT_TRUE(lv.isEnabled());
    EXPECT_EQ(nummern,
        (QStringList {
            QStringLiteral("alt"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2") }))
        << "numbers are appended in item order";
    EXPECT_EQ(lv.iconSize(), QSize(150, 120));
    EXPECT_EQ(lv.gridSize(), QSize(180, 150));
    EXPECT_EQ(lv.item(0)->text(), QStringLiteral("DL1ABC [") + bilder + QStringLiteral("DL1ABC.jpg]"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lv.item(i)->data(TdbFoto::RolleBildNr).toInt(), i);
        l.FindeMitNr(i, -1);
        EXPECT_EQ(lv.item(i)->data(TdbFoto::RolleBemerkungAutor).toString(), l.getBemerkungAutor(false));
    }
    // 80 x 40 keeps its size in the 150 x 120 panel and is drawn 150 x 75, centred down.
    const QImage v = lv.item(0)->icon().pixmap(QSize(150, 120)).toImage();
    ASSERT_EQ(v.size(), QSize(150, 120));
    EXPECT_EQ(QColor(v.pixel(75, 22)), QColor(Qt::black));
    EXPECT_EQ(QColor(v.pixel(0, 60)), QColor(Qt::black));
    EXPECT_TRUE(nah(QColor(v.pixel(75, 60)), Qt::red));
    EXPECT_EQ(QColor(v.pixel(75, 10)), lv.palette().color(QPalette::Base));

    // The other views take the small size and draw from the top.
    QListWidget kurz;
    kurz.setViewMode(QListView::ListMode);
    l.ErstelleListView(&kurz, QSize(150, 120), QSize(120, 85), true, QString(), false, false, nullptr);
    ASSERT_EQ(kurz.count(), 3);
    EXPECT_EQ(kurz.item(0)->text(), QString()) << "no captions asked";
    EXPECT_EQ(kurz.iconSize(), QSize(120, 85));
    const QImage k = kurz.item(0)->icon().pixmap(QSize(120, 85)).toImage();
    EXPECT_EQ(QColor(k.pixel(60, 0)), QColor(Qt::black));
    EXPECT_TRUE(nah(QColor(k.pixel(60, 20)), Qt::red));
}

// A working list whose entries are partly gone is listed whole, one item per entry: the gone
// ones as an empty frame without texts, never with the texts or picture of the entry before.
TEST_F(FotoAnsichtTest, ListViewKeepsEveryEntryOfAWorkingList)
{
    TdbFoto qsl(eQSLFotoWj);
    qsl.fuerAddTitel = QStringLiteral("DL1ABC");
    ASSERT_TRUE(qsl.Add(jpg(QStringLiteral("scan.jpg"), 60, 40, Qt::red), 0, false, false));
    const int32_t nr = qsl.getBildNr();
    TdbFoto l(eFotoListe);
    l.AddListe(QStringLiteral("V:") + bilder + QStringLiteral("fehlt.jpg"));
    l.AddListe(QStringLiteral("Q:") + QString::number(nr));
    l.AddListe(QStringLiteral("Q:") + QString::number(nr + 100));
    liste(l, { { "K1ZZ", 60, 40, Qt::blue } });
    QListWidget lv;
    lv.setViewMode(QListView::IconMode);
    QStringList nummern;
    l.ErstelleListView(&lv, QSize(60, 40), QSize(30, 20), true, QString(), true, false, &nummern);
    ASSERT_EQ(lv.count(), 4);
    EXPECT_EQ(nummern,
        (QStringList { QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") }));
    const QString titel[] = { QString(), QStringLiteral("DL1ABC"), QString(), QStringLiteral("K1ZZ") };
    const QColor mitte[]
        = { lv.palette().color(QPalette::Base), Qt::red, lv.palette().color(QPalette::Base), Qt::blue };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lv.item(i)->text(), titel[i]);
        EXPECT_EQ(lv.item(i)->data(TdbFoto::RolleBildNr).toInt(), i);
        const QImage v = lv.item(i)->icon().pixmap(QSize(60, 40)).toImage();
        EXPECT_EQ(QColor(v.pixel(0, 0)), QColor(Qt::black)) << "every item has its frame";
        EXPECT_TRUE(nah(QColor(v.pixel(30, 20)), mitte[i]));
    }
    EXPECT_TRUE(lv.item(2)->data(TdbFoto::RolleBemerkungAutor).toString().isEmpty());

    // From the current entry on, a gone one included.
    l.FindeMitNr(2, -1);
    QListWidget rest;
    l.ErstelleListView(&rest, QSize(60, 40), QSize(30, 20), false, QString(), true, false);
    ASSERT_EQ(rest.count(), 2);
    EXPECT_EQ(rest.item(1)->text(), QStringLiteral("K1ZZ"));
    // A search skips the gone entries: they have no texts to match.
    QListWidget gesucht;
    l.ErstelleListView(&gesucht, QSize(60, 40), QSize(30, 20), true, QStringLiteral("K1ZZ"), true, false);
    ASSERT_EQ(gesucht.count(), 1);
    EXPECT_EQ(gesucht.item(0)->data(TdbFoto::RolleBildNr).toInt(), 3);
}

TEST_F(FotoAnsichtTest, ListViewSearchAndStart)
{
    TdbFoto l(eFotoListe);
    liste(l, { { "DL1ABC", 40, 40, Qt::red }, { "F5XY", 40, 40, Qt::blue }, { "DL2XY", 40, 40, Qt::green } });
    struct Fall
    {
        const char* suche;
        bool miterste;
        QStringList titel;
    };
    const Fall faelle[] = {
        { "", true, { "DL1ABC", "F5XY", "DL2XY" } }, { "DL", true, { "DL1ABC", "DL2XY" } },
        { "XY", true, { "F5XY", "DL2XY" } },
        { "dl", true, {} }, // callers pass upper case; the text is taken as given
        { "", false, { "F5XY", "DL2XY" } }, // from the current picture on
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(testing::Message() << c.suche << ' ' << c.miterste);
        l.FindeMitNr(1, -1);
        QListWidget lv;
        l.ErstelleListView(
            &lv, QSize(40, 40), QSize(40, 40), c.miterste, QString::fromLatin1(c.suche), true, false);
        QStringList t;
        for (int i = 0; i < lv.count(); ++i)
            t << lv.item(i)->text();
        EXPECT_EQ(t, c.titel);
    }
    // An empty list leaves an empty view that can be used.
    TdbFoto leer(eFotoListe);
    QListWidget lv;
    lv.setEnabled(false);
    lv.addItem(QStringLiteral("alt"));
    leer.ErstelleListView(&lv, QSize(40, 40), QSize(40, 40), true, QString(), true, false);
    EXPECT_EQ(lv.count(), 0);
    EXPECT_TRUE(lv.isEnabled());
    EXPECT_FALSE(lv.isHidden());
}

} // namespace
