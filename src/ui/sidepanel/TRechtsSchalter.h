// A toggle switch: a rounded track with a thumb that sits left when off and right when on, with
// the state caption beside it ("Aus"/"Ein" unless set otherwise).
#pragma once

#include <QAbstractButton>

class TRechtsSchalter : public QAbstractButton
{
    Q_OBJECT
public:
    explicit TRechtsSchalter(QWidget* parent = nullptr);

    bool IstEin() const { return isChecked(); }
    void SetEin(bool b) { setChecked(b); }
    QString CaptionAus = QStringLiteral("Aus");
    QString CaptionEin = QStringLiteral("Ein");
    // The state caption stands left of the track instead of right.
    bool CaptionLinks = false;
    int ThumbBreite = 20;
    int SchalterBreite = 37;
    int SchalterHoehe = 20;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
};
