// The picture view's grid: where cards lie, what a click, a key and a scroll reach, what a new
// listing asks for before it paints, and the caption drawing with a laid-out text.
#include "photos/qsl/TQSLBildDelegate.h"
#include "photos/qsl/TQSLBildGitter.h"
#include "photos/qsl/TQSLVerwaltungFkt.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSet>
#include <QStaticText>
#include <QStringListModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A list of captions that notes which rows were asked for their picture or their caption.
class ZaehlModell : public QStringListModel
{
public:
    // Mutable because data() is const. Tests clear them just before the step they want to observe.
    mutable QSet<int> bilder, texte;
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DecorationRole)
            bilder.insert(index.row());
        if (role == Qt::DisplayRole)
            texte.insert(index.row());
        // A QStringListModel has nothing for DecorationRole, so the cards here never get a
        // picture; only the asking is noted.
        return QStringListModel::data(index, role);
    }
};

// Gives DL0, DL1 and so on; 0 gives an empty list and so an empty grid.
QStringList captions(int n)
{
    QStringList r;
    for (int i = 0; i < n; ++i)
        r << QStringLiteral("DL%1").arg(i);
    return r;
}

class QSLBildGitterTest : public ::testing::Test
{
protected:
    // Declared before the view, so the view is destroyed first and never outlives its model.
    ZaehlModell modell;
    TQSLBildGitter gitter;

    QSLBildGitterTest()
    {
        // Without a frame the viewport is as wide as the widget, as long as no scroll bar takes
        // room.
        gitter.setFrameShape(QFrame::NoFrame);
        // A view does not own its delegate; as a child of the grid it is deleted with it.
        gitter.setItemDelegate(new TQSLBildDelegate(QSize(150, 120), &gitter));
        gitter.setSelectionMode(QAbstractItemView::SingleSelection);
        gitter.setModel(&modell);
    }
    void zeige(int breite, int hoehe, int zeilen)
    {
        modell.setStringList(captions(zeilen));
        gitter.resize(breite, hoehe);
        gitter.show();
        // Lets the pending resize, show and layout events run, so that the rectangles asked for
        // afterwards are settled.
        QCoreApplication::processEvents();
    }
    int row(const QModelIndex& i) const { return i.isValid() ? i.row() : -1; }
};

TEST_F(QSLBildGitterTest, CardsLieInRowsWrappedAtTheWidth)
{
    // Fifty cards would otherwise bring up a scroll bar that narrows the viewport, and the
    // expected column counts would not hold.
    gitter.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zeige(400, 300, 1);
    const QSize z = gitter.zelle();
    EXPECT_EQ(z.width(), 150 + TQSLBildDelegate::Abstand);
    struct Fall
    {
        int breite, spalten;
    };
    // The edges of the column count: one pixel less than a cell still gives one column, exactly
    // two cells give two, and a remainder of 10 or 20 pixels adds none.
    for (const Fall& f : { Fall { z.width() - 1, 1 }, Fall { z.width(), 1 }, Fall { 2 * z.width(), 2 },
             Fall { 2 * z.width() + 10, 2 }, Fall { 6 * z.width() + 20, 6 } }) {
        modell.setStringList(captions(50));
        gitter.resize(f.breite, 300);
        QCoreApplication::processEvents();
        ASSERT_EQ(gitter.viewport()->width(), f.breite);
        EXPECT_EQ(gitter.spalten(), f.spalten) << f.breite;
        // The first cards, the end of the first row, the start of the second, and the last card.
        // With two columns card 49 lies in column 1 of row 24, counted from 0, even though that is
        // below the visible part.
        for (int r : { 0, 1, f.spalten - 1, f.spalten, 49 }) {
            const QRect k = gitter.visualRect(modell.index(r));
            EXPECT_EQ(k.topLeft(), QPoint((r % f.spalten) * z.width(), (r / f.spalten) * z.height())) << r;
            EXPECT_EQ(k.size(), z);
        }
    }
}

TEST_F(QSLBildGitterTest, PointsFindTheirCardAndNothingBesideTheCards)
{
    zeige(3 * 180 + 50, 400, 20);
    const int n = gitter.spalten();
    // The last checks need a second column, where a short last row leaves a gap.
    ASSERT_GE(n, 2);
    for (int r = 0; r < 20; ++r) {
        const QRect k = gitter.visualRect(modell.index(r));
        // Cards cut off at the lower edge are skipped, as their centre or corner may lie outside
        // the viewport.
        if (k.bottom() >= gitter.viewport()->height())
            continue;
        EXPECT_EQ(row(gitter.indexAt(k.center())), r);
        EXPECT_EQ(row(gitter.indexAt(k.topLeft())), r);
        // bottomRight() is the last pixel inside the rectangle, so it must still belong to this
        // card and not to its neighbour.
        EXPECT_EQ(row(gitter.indexAt(k.bottomRight())), r);
    }
    const QSize z = gitter.zelle();
    // Right of the last column, left of or above the view, and below the last card.
    EXPECT_EQ(row(gitter.indexAt(QPoint(n * z.width() + 5, 5))), -1);
    EXPECT_EQ(row(gitter.indexAt(QPoint(-1, 5))), -1);
    // One card more than a full row: card n stands alone in the second row. The cell right of it
    // is empty and gives -1, the first cell gives n.
    modell.setStringList(captions(n + 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(row(gitter.indexAt(QPoint(z.width() + 5, z.height() + 5))), -1);
    EXPECT_EQ(row(gitter.indexAt(QPoint(5, z.height() + 5))), n);
}

TEST_F(QSLBildGitterTest, ScrollingReachesTheLastCardAndANewListingStartsAtTheTop)
{
    zeige(400, 300, 100);
    const int n = gitter.spalten();
    const QSize z = gitter.zelle();
    QScrollBar* sb = gitter.verticalScrollBar();
    // Rows are rounded up: with 3 columns (100 + 2) / 3 = 34 rows, the last holding one card.
    const int hoehe = ((100 + n - 1) / n) * z.height();
    EXPECT_EQ(sb->maximum(), hoehe - gitter.viewport()->height());
    EXPECT_EQ(sb->pageStep(), gitter.viewport()->height());

    gitter.scrollTo(modell.index(99));
    // Read after scrolling, since visualRect is relative to the viewport and moves with the scroll
    // position.
    const QRect letzte = gitter.visualRect(modell.index(99));
    EXPECT_GE(letzte.top(), 0);
    EXPECT_LE(letzte.bottom(), gitter.viewport()->height() - 1);
    EXPECT_EQ(row(gitter.indexAt(letzte.center())), 99);
    gitter.scrollTo(modell.index(0), QAbstractItemView::PositionAtTop);
    EXPECT_EQ(sb->value(), 0);

    // Moved to the bottom first, so that the 0 below can only come from the new listing. It must
    // hold at once, before any event is processed.
    sb->setValue(sb->maximum());
    modell.setStringList(captions(100));
    EXPECT_EQ(sb->value(), 0);
    // A shorter listing has a shorter range.
    modell.setStringList(captions(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(sb->maximum(), 0);
}

TEST_F(QSLBildGitterTest, KeysAndClicksMoveTheCurrentCard)
{
    zeige(3 * 180 + 50, 400, 20);
    const int n = gitter.spalten();
    gitter.setFocus();
    // The click goes to the viewport, whose coordinates visualRect uses; the keys below go to the
    // grid itself.
    QTest::mouseClick(gitter.viewport(), Qt::LeftButton, {}, gitter.visualRect(modell.index(1)).center());
    EXPECT_EQ(row(gitter.currentIndex()), 1);
    EXPECT_TRUE(gitter.selectionModel()->isSelected(modell.index(1)));
    struct Fall
    {
        Qt::Key taste;
        int row;
    };
    // Each case starts from the card the one before reached, so their order matters. With 3
    // columns the path is 1, 2, 5, 4, 1, 1, 19, 19, 0, 0: Up in the top row, Down on the last card
    // and Left on the first stay where they are.
    for (const Fall& f :
        { Fall { Qt::Key_Right, 2 }, Fall { Qt::Key_Down, 2 + n }, Fall { Qt::Key_Left, 1 + n },
            Fall { Qt::Key_Up, 1 }, Fall { Qt::Key_Up, 1 }, Fall { Qt::Key_End, 19 },
            Fall { Qt::Key_Down, 19 }, Fall { Qt::Key_Home, 0 }, Fall { Qt::Key_Left, 0 } }) {
        QTest::keyClick(&gitter, f.taste);
        EXPECT_EQ(row(gitter.currentIndex()), f.row) << f.taste;
    }
    // Selection follows, one card at a time.
    EXPECT_EQ(gitter.selectionModel()->selectedIndexes().size(), 1);
    EXPECT_TRUE(gitter.selectionModel()->isSelected(modell.index(0)));
}

TEST_F(QSLBildGitterTest, ANewListingAsksForTheShownPicturesBeforeItPaints)
{
    // Starts empty, so the viewport has its size but no picture has been asked for.
    zeige(400, 300, 0);
    const int n = gitter.spalten();
    // Upper bound of the visible cards, with the rows rounded up so that a partly shown one
    // counts. In a viewport 300 high, cells 140 high would give (300 + 139) / 140 = 3 rows.
    const int sichtbar
        = n * ((gitter.viewport()->height() + gitter.zelle().height() - 1) / gitter.zelle().height());
    modell.bilder.clear();
    modell.texte.clear();
    modell.setStringList(captions(1000));
    // No events have run since the new listing, so the asking happens within the change itself.
    // Without this check the loop below would pass on an empty set.
    EXPECT_FALSE(modell.bilder.isEmpty());
    for (int r : std::as_const(modell.bilder))
        EXPECT_LT(r, sichtbar) << r;

    // Painting reads the shown cards only.
    gitter.viewport()->grab();
    // grab() paints directly, so the captions have been read by now without the event loop.
    EXPECT_FALSE(modell.texte.isEmpty());
    for (int r : std::as_const(modell.texte))
        EXPECT_LT(r, sichtbar) << r;

    // A hidden view asks for nothing.
    gitter.hide();
    modell.bilder.clear();
    modell.setStringList(captions(1000));
    EXPECT_TRUE(modell.bilder.isEmpty());
}

// A list of captions whose pictures arrive when the test says so, as the loader's do.
class SpaetBildModell : public QStringListModel
{
public:
    // The rows whose picture has arrived. The others return an empty value, which tells the view
    // that the picture is still missing.
    QSet<int> da;
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DecorationRole) {
            if (!da.contains(index.row()))
                return {};
            QPixmap p(8, 8);
            p.fill(Qt::red);
            return p;
        }
        return QStringListModel::data(index, role);
    }
    // The row is entered before the signal, because a view may ask for the picture while it
    // handles dataChanged.
    void kommt(int row)
    {
        da.insert(row);
        emit dataChanged(index(row), index(row), { Qt::DecorationRole });
    }
};

// Counts the paints of a widget.
class MalZaehler : public QObject
{
public:
    int malungen = 0;
    // Returns false so that the event still reaches the widget; the counter must not stop the
    // painting it counts.
    bool eventFilter(QObject*, QEvent* e) override
    {
        malungen += e->type() == QEvent::Paint;
        return false;
    }
};

// A new listing is painted once its first pictures are there, not once with empty boxes before;
// a listing whose pictures do not come, or one the user scrolls, is painted without them.
TEST(QSLBildGitterWarten, ANewListingIsPaintedWithItsFirstPictures)
{
    // What ends the wait in each case: arriving pictures, nothing but the time limit, a scroll, no
    // wait at all, or a second listing that has its pictures.
    enum class Ende { Bilder, Nichts, Scrollen, Schon, NeueMitBildern };
    struct Fall
    {
        const char* name;
        Ende ende;
    };
    for (const Fall& f : { Fall { "pictures arrive", Ende::Bilder }, Fall { "nothing arrives", Ende::Nichts },
             Fall { "user scrolls", Ende::Scrollen }, Fall { "pictures at hand", Ende::Schon },
             Fall { "a listing with its pictures follows", Ende::NeueMitBildern } }) {
        SCOPED_TRACE(f.name);
        SpaetBildModell modell;
        TQSLBildGitter gitter;
        gitter.setItemDelegate(new TQSLBildDelegate(QSize(150, 120), &gitter));
        gitter.setModel(&modell);
        gitter.resize(400, 300);
        gitter.show();
        // The window is exposed before the counter is installed, so the paints of its first
        // showing are kept out of the count.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&gitter));
        MalZaehler zaehler;
        gitter.viewport()->installEventFilter(&zaehler);
        // Entered before the listing is set, so the grid finds each picture at its first request.
        if (f.ende == Ende::Schon)
            for (int r = 0; r < 100; ++r)
                modell.da.insert(r);
        modell.setStringList(captions(100));
        // What the loop does at once, without waiting: enough for a paint of pictures at hand.
        auto sofort = [] {
            // Several rounds, because handling one event can post the next, such as a layout that
            // asks for a paint. It never sleeps, so the time limit of the wait is not sat out
            // here.
            for (int i = 0; i < 5; ++i) {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
        };
        sofort();
        if (f.ende == Ende::Schon) {
            EXPECT_FALSE(gitter.wartetAufBilder());
            EXPECT_EQ(zaehler.malungen, 1);
            continue;
        }
        // For the remaining cases the grid is still holding back after all pending events: it is
        // waiting and has not painted once.
        EXPECT_TRUE(gitter.wartetAufBilder());
        EXPECT_EQ(zaehler.malungen, 0);
        switch (f.ende) {
        case Ende::Bilder:
            // A batch of arrivals, one dataChanged per card, is painted together and at once.
            for (int r = 0; r < 6; ++r)
                modell.kommt(r);
            sofort();
            break;
        case Ende::NeueMitBildern:
            // Filled without a signal, so the grid learns of these pictures only through the
            // listing set next.
            for (int r = 0; r < 100; ++r)
                modell.da.insert(r);
            modell.setStringList(captions(100));
            EXPECT_FALSE(gitter.wartetAufBilder());
            sofort();
            break;
        case Ende::Scrollen:
            // One row of cards further down. The wait must end within this call, before any event
            // runs.
            gitter.verticalScrollBar()->setValue(gitter.zelle().height());
            EXPECT_FALSE(gitter.wartetAufBilder());
            sofort();
            break;
        default: {
            // Nothing arrives, so only the grid's own time limit can bring the paint. The deadline
            // here is far longer and merely keeps the test from hanging on a slow machine.
            const QDeadlineTimer frist(10 * TQSLBildGitter::WarteAufBilderMs + 5000);
            while (zaehler.malungen == 0 && !frist.hasExpired())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            // Runs what is left over, so that a surplus second paint would be counted too.
            sofort();
        }
        }
        // The replacing listing may be painted again by its own layout; the others once.
        if (f.ende == Ende::NeueMitBildern) {
            EXPECT_GE(zaehler.malungen, 1);
        } else {
            EXPECT_EQ(zaehler.malungen, 1);
        }
        EXPECT_FALSE(gitter.wartetAufBilder());
        // However the wait ended, updates must be on again, since a widget with updates disabled
        // does not paint.
        EXPECT_TRUE(gitter.viewport()->updatesEnabled());
    }
}

// A caption drawn from its laid-out text stays in its box as the plain drawing does.
TEST(QSLBeschriftung, LaidOutCaptionsStayInTheirBox)
{
    // The box covers x 0 to 99 and y 20 to 39 of a 300 x 60 image. The rest is room in which a
    // caption that runs over, such as the sixty W, would leave marks.
    const QRect tRect(0, 20, 100, 20);
    for (const QString& caption : { QStringLiteral("DL1ABC"), QString(60, u'W'), QStringLiteral("A\nB") }) {
        for (bool gesetzt : { false, true }) {
            QImage bild(300, 60, QImage::Format_RGB32);
            bild.fill(Qt::white);
            QPainter p(&bild);
            // The laid-out text has a space where the caption has a line break, so it stays on one
            // line.
            QStaticText t(caption == QStringLiteral("A\nB") ? QStringLiteral("A B") : caption);
            // Otherwise Qt might take a caption with markup characters for rich text.
            t.setTextFormat(Qt::PlainText);
            // Laid out with the painter's own font, so the prepared layout fits the drawing.
            t.prepare(QTransform(), p.font());
            // The pixmap is empty, so the marks on the white image come from the caption. A null
            // last argument selects the plain drawing.
            QSLVerwaltungFkt().DatenAufCanvas(
                p, QPixmap(), caption, QRect(0, 0, 100, 20), tRect, false, 0, gesetzt ? &t : nullptr);
            p.end();
            // Any pixel that is not pure white counts, including the pale edges of smoothed
            // letters.
            bool innen = false, aussen = false;
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x)
                    if (bild.pixel(x, y) != qRgb(255, 255, 255))
                        (tRect.contains(x, y) ? innen : aussen) = true;
            EXPECT_TRUE(innen) << caption.toStdString() << gesetzt;
            EXPECT_FALSE(aussen) << caption.toStdString() << gesetzt;
        }
    }
}

} // namespace
