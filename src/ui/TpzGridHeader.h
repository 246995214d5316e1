// The header row of the program's grids: a light two-part gradient per column in the input-window
// colour, the caption 3 pixels in and 5 down, and the column of the sort key drawn pressed.
#pragma once

#include <QHeaderView>

class TpzVerlaufStreifen;

class TpzGridHeader : public QHeaderView
{
    Q_OBJECT
public:
    // strip: the gradient strip shared with the grid's rows, or none to paint directly.
    explicit TpzGridHeader(TpzVerlaufStreifen* strip, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    TpzVerlaufStreifen* m_streifen;
};
