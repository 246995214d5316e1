// One photo thumbnail laid over the map image, tagged with 300000 + its line in the thumbnail
// list; a thumbnail that stands for several pictures carries a small yellow square in its
// bottom-left corner. Under the mouse it grows to twice its size around its centre and shows its
// first picture; a press goes to the map window's photo hook.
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
    // The list item of the first picture ("A:12", "Q:7", "O:3", "V:path"), loaded on hover.
    void setErsterEintrag(const QString& e) { m_ersterEintrag = e; }
    const QString& ersterEintrag() const { return m_ersterEintrag; }
    // Loads the picture a list item names; false when there is none.
    static bool LadeEintrag(const QString& eintrag, QImage& bild);

    // Enlarges (true) or restores (false) the thumbnail, as the mouse does.
    void Vergroessere(bool an);
    bool vergroessert() const { return m_vergroessert; }

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    int m_tag;
    bool m_markiert = false;
    bool m_vergroessert = false;
    QImage m_bild;
    QString m_ersterEintrag;
    QRect m_origRahmen;
};
