// The sliding container of the side panel: it lies at the right edge of its form and, when
// opened with animation, grows from nothing to its opened width towards the left.
#pragma once

#include <QWidget>

class QPropertyAnimation;

class TRechtsSplitView : public QWidget
{
    Q_OBJECT
public:
    explicit TRechtsSplitView(QWidget* parent = nullptr);

    bool Opened() const { return m_opened; }
    void Open();
    void Close();
    int OpenedWidth = 0;
    bool UseAnimation = false;

private:
    bool m_opened = false;
    QPropertyAnimation* m_animation;
};
