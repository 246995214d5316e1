// A check list whose items stand in columns as wide as its widest caption, so that every caption
// shows whole: the items flow left to right and wrap. The columns follow the items, the font and
// the style.
#pragma once

#include <QListWidget>

class TpzRasterListe : public QListWidget
{
    Q_OBJECT
public:
    explicit TpzRasterListe(QWidget* parent = nullptr);
    ~TpzRasterListe() override;

    // The gap between two columns.
    static constexpr int Abstand = 8;

    // Sets the columns from the items' own sizes at once; the list does it by itself a moment
    // after its items, font or style changed.
    void passeRasterAn();

protected:
    void changeEvent(QEvent* e) override;

private:
    void planeRaster();
    bool m_geplant = false;
};
