// A flag marker over the map image: a small pennant in the flag's colours with its text. Each
// marker knows the flag record it shows, so a right click chooses exactly that flag before the
// flag menu opens.
#pragma once

#include "platform/TColor.h"

#include <QPointer>
#include <QWidget>

class QMenu;
class TKarteAllBasis;
struct TDFlaggen;

class TFlagge : public QWidget
{
    Q_OBJECT

public:
    // typ: the marker's kind (the user-flag layer makes typ 1); every marker is removed at the
    // start of the next frame.
    TFlagge(QWidget* owner, TKarteAllBasis* karte, uint8_t typ, QMenu* flaggemenue);
    // Shows the record with the marker's top-left corner at (x, y) of the owner.
    void loadvaluesKleineFlaggen(const TDFlaggen& f, int x, int y);
    uint8_t Typ() const { return m_typ; }
    int32_t nummer() const { return m_nummer; }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    TKarteAllBasis* m_karte;
    uint8_t m_typ;
    QPointer<QMenu> m_menue;
    int32_t m_nummer = 0;
    QString m_text;
    TColor m_farbe = 0x0000FF, m_rand = 0;
};
