// The card viewer: one picture of a store fitted into the window, its title and remark below,
// the back side, previous and next (in the order of a number list when given, round from the
// last card to the first) and a timed slideshow. It only moves the store's current record; the
// store and the list stay the caller's.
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
    bool listenSchritt(bool vor);
    bool storeSchritt(bool vor);
    bool naechsteKarte(bool vor);
    bool zumAnfang();
    bool zumEnde();
    void setzeFarben(bool dunkel);

    bool inzeigebild = true;
    TdbFoto* _dbf;
    QStringList ListeMitNummern;
    bool mitListe = false;
    // The place in ListeMitNummern of the card shown (-1 unknown), whichever side is up.
    int listenPos = -1;
    bool rueckseiteOben = false;
    // The group a group store shows: the walk starts there again after its last member.
    QString gruppe;

    QWidget *panelimageeinbild, *paneloben, *panelImageAlt, *panelTitel, *paneluntenImage, *pimagemitte,
        *paneluntenSlideshow, *pslideshowmitte;
    QLabel *ImageAlt, *lTitel, *lBemerkung, *lGeschwindigkeit;
    QPushButton *btnRueckseite, *btnZurueck, *btnVor, *btnSlideshow, *btnweiter, *btnpause, *btnstop,
        *Button1;
    QCheckBox *checktitel, *checkbemerkung;
    QSlider* trackslideshow;
    QTimer* timerSlideshow;
};
