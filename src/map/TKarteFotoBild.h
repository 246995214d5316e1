// One photo thumbnail laid over the map image, tagged with 300000 + its line in the thumbnail
// list; a thumbnail that stands for several pictures carries a small yellow square in its
// bottom-left corner.
#pragma once

#include <QLabel>

class TKarteFotoBild : public QLabel
{
    Q_OBJECT

public:
    TKarteFotoBild(QWidget* parent, int tag);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // The thumbnail picture, shown 20 pixels high at its own aspect.
    void setBild(const QImage& bild);
    const QImage& bild() const { return m_bild; }
    // Marks the thumbnail as standing for several pictures.
    void Markiere();
    bool markiert() const { return m_markiert; }

private:
    int m_tag;
    bool m_markiert = false;
    QImage m_bild;
};
