#include "ui/TpzRasterListe.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QTimer>

TpzRasterListe::TpzRasterListe(QWidget* parent)
    : QListWidget(parent)
{
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    // Uniform sizes would give every item the size of the list's last one, so a short last mode
    // such as "SSB" cut "alle auswählen" to "all…": each item keeps its own size, and the grid
    // sets the columns.
    setUniformItemSizes(false);
    QAbstractItemModel* m = model();
    connect(m, &QAbstractItemModel::rowsInserted, this, &TpzRasterListe::planeRaster);
    connect(m, &QAbstractItemModel::rowsRemoved, this, &TpzRasterListe::planeRaster);
    connect(m, &QAbstractItemModel::modelReset, this, &TpzRasterListe::planeRaster);
    connect(m, &QAbstractItemModel::dataChanged, this, &TpzRasterListe::planeRaster);
}

TpzRasterListe::~TpzRasterListe()
{
    // The list's base removes its items after this part is gone: their signals must not reach it.
    disconnect(model(), nullptr, this, nullptr);
}

void TpzRasterListe::passeRasterAn()
{
    QSize raster;
    for (int i = 0; i < count(); ++i)
        raster = raster.expandedTo(sizeHintForIndex(model()->index(i, 0)));
    if (raster.isEmpty())
        return;
    raster += QSize(Abstand, 0);
    if (raster != gridSize())
        setGridSize(raster);
}

void TpzRasterListe::changeEvent(QEvent* e)
{
    QListWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        planeRaster();
}

void TpzRasterListe::planeRaster()
{
    // Filling a list inserts its items one by one: the columns are measured once after them.
    if (m_geplant)
        return;
    m_geplant = true;
    QTimer::singleShot(0, this, [this] {
        m_geplant = false;
        passeRasterAn();
    });
}
