// The style that draws a form's popup menu through its side panel's popup handlers, in the
// panel's area colours. Every other widget part is drawn by the platform style.
#pragma once

#include <QPointer>
#include <QProxyStyle>

class TRechtsCtrlBasis;

class TRechtsPopupStil : public QProxyStyle
{
    Q_OBJECT
public:
    explicit TRechtsPopupStil(TRechtsCtrlBasis* panel);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
        const QWidget* widget = nullptr) const override;

private:
    QPointer<TRechtsCtrlBasis> m_panel;
};
