// The card viewer: one picture of a store fitted into the window, its title and remark below,
// the back side, previous and next (in the order of a number list when given) and a timed
// slideshow. It only moves the store's current record; the store and the list stay the caller's.
#pragma once

#include "ui/TpzForm.h"

#include <QImage>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class QWidget;
class TdbFoto;

class TshowQSLForm : public TpzForm
{
    Q_OBJECT
public:
    TshowQSLForm(QWidget* aowner, TdbFoto* dbf, const QStringList* ListeMitNummern, bool slideshow,
        bool vorzurueck, const QString& vonwo);

    void zeigebild(bool laden, bool rueckseite);
    void btnRueckseiteClick();
    void btnVorClick();
    void btnZurueckClick();
    void btnSlideshowClick();
    void timerSlideshowTimer() { btnVorClick(); }
    void trackslideshowChange();
    void btnpauseClick();
    void btnweiterClick();
    void btnstopClick();

    // Shows the viewer modally on the store's current picture (the picture store's viewer hook).
    static void ShowDBFoto(TdbFoto& dbf, uint8_t mitslideshow, const QStringList* ListeMitNummern,
        const QString& vonWo, bool modal);
    // Tests: called with each viewer that would be shown modally, instead of the modal loop.
    static std::function<void(TshowQSLForm&)>& ModalErsatz();

    QImage angezeigtesBild() const;
    QTimer* timer() const { return timerSlideshow; }
    QString vonwo;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
    bool schritt(bool vor);
    void setzeFarben(bool dunkel);

    bool inzeigebild = true;
    TdbFoto* _dbf;
    QStringList ListeMitNummern;
    bool mitListe = false;

    QWidget *panelimageeinbild, *paneloben, *panelImageAlt, *panelTitel, *paneluntenImage, *pimagemitte,
        *paneluntenSlideshow, *pslideshowmitte;
    QLabel *ImageAlt, *lTitel, *lBemerkung, *lGeschwindigkeit;
    QPushButton *btnRueckseite, *btnZurueck, *btnVor, *btnSlideshow, *btnweiter, *btnpause, *btnstop,
        *Button1;
    QCheckBox *checktitel, *checkbemerkung;
    QSlider* trackslideshow;
    QTimer* timerSlideshow;
};
