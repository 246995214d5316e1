// An interactive prefix label over the map: the entity's prefix as a small picture (flat map)
// or as plain text (globe, azimuthal map), tagged with 200000 + its label position record. A press
// goes to the map window's prefix hook.
#pragma once

#include <QLabel>

class TKartePrefixLabel : public QLabel
{
    Q_OBJECT

public:
    TKartePrefixLabel(QWidget* parent, int tag, bool klickbar);
    int tag() const { return m_tag; }
    bool klickbar() const { return m_klickbar; }

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    int m_tag;
    bool m_klickbar;
};
