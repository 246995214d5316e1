// A small grid window painted by the grid delegate and header, rendered off screen; a few pixels
// that carry meaning are checked: alternating rows, the highlight strip, the lines, the header.
#include "base/BaseHooks.h"
#include "base/ToSetups.h"
#include "ui/GridFarben.h"
#include "ui/ToGrafik.h"
#include "ui/TpzGridDelegate.h"
#include "ui/TpzGridHeader.h"

#include <QDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

using namespace TColors;

namespace {

std::string hex(QRgb c)
{
    return QString::asprintf("%06X", c & 0xFFFFFF).toStdString();
}
QRgb q(TColor c)
{
    return toQColor(c).rgb();
}

class GridFenster : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ToSetups.ResetLayout();
        model.setColumnCount(2);
        model.setHorizontalHeaderLabels({ QStringLiteral("Call"), QStringLiteral("Locator") });
        const char* daten[][2] = { { "DL1ABC", "JO62MM" }, { "F5XYZ", "JN18" }, { "G4AAA", "IO91" },
            { "", "" }, { "OK1ZZ", "JO70" }, { "SP9X", "KN09" } };
        for (auto& d : daten)
            model.appendRow({ new QStandardItem(QString::fromLatin1(d[0])),
                new QStandardItem(QString::fromLatin1(d[1])) });
        model.setData(model.index(4, 0), 1, TpzGridDelegate::MarkRole);
        model.setData(model.index(4, 1), 1, TpzGridDelegate::MarkRole);

        view.resize(240, 200);
        view.setModel(&model);
        delegate = new TpzGridDelegate(&view);
        view.setItemDelegate(delegate);
        view.setHorizontalHeader(new TpzGridHeader(&delegate->Streifen(), &view));
        view.verticalHeader()->hide();
        view.setShowGrid(false);
        view.verticalHeader()->setDefaultSectionSize(20);
        view.setColumnWidth(0, 110);
        view.setColumnWidth(1, 110);
        view.setCurrentIndex(model.index(2, 0));
        view.show();
    }

    // The pixel at (x, y) inside the cell (row, col), in view coordinates.
    QRgb zellPixel(const QImage& img, int row, int col, int x, int y)
    {
        const QRect r = view.visualRect(model.index(row, col));
        const QPoint p = view.viewport()->mapTo(&view, r.topLeft() + QPoint(x, y));
        return img.pixel(p);
    }

    QStandardItemModel model;
    QTableView view;
    TpzGridDelegate* delegate = nullptr;
    // The classic highlight colour for each test, put back after it.
    BaseHooks::ScopedWert<TColor> m_highlight { GridHighlightFarbe, RGB(0x00, 0x00, 0x80) };
};

} // namespace

TEST_F(GridFenster, RendersAlternatingRowsAndHighlight)
{
    const QImage img = view.grab().toImage();
    const QString ablage = QDir::temp().filePath(QStringLiteral("morvath_grid.png"));
    img.save(ablage);

    // Plain rows alternate, starting with #FFFFEF; text away from the pixel.
    EXPECT_EQ(hex(zellPixel(img, 0, 1, 100, 8)), hex(q(GridZeilenFarbe)));
    EXPECT_EQ(hex(zellPixel(img, 1, 1, 100, 8)), hex(q(GridZeilenFarbe2)));
    EXPECT_EQ(hex(zellPixel(img, 5, 1, 100, 8)), hex(q(GridZeilenFarbe2)));
    // Left line in the highlight colour, bottom line of plain rows 40 % lighter.
    EXPECT_EQ(hex(zellPixel(img, 0, 1, 0, 8)), hex(q(GridHighlightFarbe)));
    EXPECT_EQ(hex(zellPixel(img, 0, 1, 50, 19)), hex(q(grafik().GetColorProzent_gc(GridHighlightFarbe, 40))));

    // Current row: the strip runs from the highlight lightened by 50 % at the top to the highlight.
    const QRgb oben = zellPixel(img, 2, 1, 100, 1);
    const QRgb unten = zellPixel(img, 2, 1, 100, 18);
    EXPECT_GT(qBlue(oben), qRed(oben));
    EXPECT_GT(qRed(oben), qRed(unten)); // darker towards the bottom
    EXPECT_LE(qRed(unten), 8);
    EXPECT_NEAR(qRed(oben), qRed(q(grafik().GetColorProzent_gc(GridHighlightFarbe, 50))), 8);
    // Marked row gets the same strip.
    EXPECT_EQ(hex(zellPixel(img, 4, 1, 100, 18)), hex(unten));
    // The empty row keeps its plain colour (row 4 in grid numbering is even).
    EXPECT_EQ(hex(zellPixel(img, 3, 1, 100, 8)), hex(q(GridZeilenFarbe2)));

    // Header: light gradient of the input-window colour, not a row colour.
    const QRect kopf = view.horizontalHeader()->geometry();
    const QRgb kopfPixel = img.pixel(kopf.left() + 200, kopf.top() + 2);
    EXPECT_GE(qRed(kopfPixel), 0xF4);
    EXPECT_EQ(view.horizontalHeader()->height(), 24);
}

TEST_F(GridFenster, HoverAndStripCache)
{
    view.grab();
    // One paint: the strip is built once for the header and once for the highlighted rows,
    // whatever the number of highlighted cells.
    EXPECT_EQ(delegate->Streifen().Neuaufbauten(), 2);

    delegate->SetMausZeile(0);
    const QImage img = view.grab().toImage();
    // Hover with the start value #000080: the highlight lightened by 90 % (#E5E5F2) at the bottom.
    const QRgb unten = zellPixel(img, 0, 1, 100, 18);
    EXPECT_NEAR(qRed(unten), 0xE5, 2);
    EXPECT_NEAR(qBlue(unten), 0xF2, 2);
}

TEST_F(GridFenster, DataGridRowsAlternateByScreenPosition)
{
    auto* db = new TpzGridDelegate(&view, TpzGridDelegate::eDBGrid);
    view.setItemDelegate(db);
    view.resize(240, 90); // three rows show, so the view can scroll
    view.setCurrentIndex(QModelIndex());
    view.clearSelection();
    const auto farbeAnPosition = [&](int row) {
        const QImage img = view.grab().toImage();
        return zellPixel(img, row, 1, 100, 8);
    };
    // Rows of 20 pixels: the row at top 20 is row number 1 (#FFFFEF), the row at top 40 white.
    EXPECT_EQ(hex(farbeAnPosition(1)), hex(q(GridZeilenFarbe)));
    EXPECT_EQ(hex(farbeAnPosition(2)), hex(q(GridZeilenFarbe2)));
    // Scrolled by one row, the same records swap their colours.
    view.verticalScrollBar()->setValue(1);
    EXPECT_EQ(hex(farbeAnPosition(2)), hex(q(GridZeilenFarbe)));
    EXPECT_EQ(hex(farbeAnPosition(1)), hex(q(GridZeilenFarbe2)));

    // A selected row: framed lighter fill of the highlight.
    view.selectRow(2);
    const QImage img = view.grab().toImage();
    EXPECT_EQ(hex(zellPixel(img, 2, 1, 100, 8)), hex(q(grafik().GetColorProzent_gc(GridHighlightFarbe, 15))));
    EXPECT_EQ(hex(zellPixel(img, 2, 1, 100, 0)), hex(q(grafik().GetColorProzent_gc(GridHighlightFarbe, -5))));
}

TEST(GridSegmente, SegmentPositions)
{
    const QFontMetrics fm(QFont(QStringLiteral("DejaVu Sans"), 9));
    auto seg = TpzGridDelegate::SegmentPositionen(QStringLiteral("AB[12]CD[8]"), fm);
    ASSERT_EQ(seg.size(), 2);
    EXPECT_EQ(seg[0], qMakePair(0, QStringLiteral("AB")));
    EXPECT_EQ(seg[1].first, fm.horizontalAdvance(QString(12, QLatin1Char('8'))) + 1);

    // Width 0 takes no room and draws nothing; the next starts 1 pixel further right.
    seg = TpzGridDelegate::SegmentPositionen(QStringLiteral("X[0]Y[3]rest"), fm);
    ASSERT_EQ(seg.size(), 2);
    EXPECT_EQ(seg[0], qMakePair(1, QStringLiteral("Y")));
    EXPECT_EQ(seg[1].second, QStringLiteral("rest"));
}
