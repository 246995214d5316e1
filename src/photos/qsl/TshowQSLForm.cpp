#include "photos/qsl/TshowQSLForm.h"

#include "base/ToSetups.h"
#include "photos/TdbFoto.h"
#include "photos/qsl/QSLRegeln.h"
#include "platform/TColor.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

std::function<void(TshowQSLForm&)>& TshowQSLForm::ModalErsatz()
{
    static std::function<void(TshowQSLForm&)> f;
    return f;
}

namespace {

QWidget* vPanel(QWidget* parent, const char* name)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setAutoFillBackground(true);
    return w;
}

template <class T> T* vBenannt(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

void farbe(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

void textFarbe(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

} // namespace

TshowQSLForm::TshowQSLForm(QWidget* aowner, TdbFoto* dbf, const QStringList* liste, bool slideshow,
    bool vorzurueck, const QString& avonwo)
    : TpzForm(aowner)
    , vonwo(avonwo)
    , _dbf(dbf)
{
    setObjectName(QStringLiteral("showQSLForm"));
    if (liste) {
        ListeMitNummern = *liste;
        mitListe = true;
    } else if (_dbf && _dbf->getTyp() == eFotoListe) {
        // A working list is stepped by its own entries, so an entry whose picture is gone is
        // passed over instead of ending the walk.
        for (int32_t i = 0; i < _dbf->ListeCount(); ++i)
            ListeMitNummern << QString::number(i);
        mitListe = true;
    }
    if (_dbf && _dbf->getTyp() == eQSLGruppedb)
        gruppe = _dbf->Name();
    // Opened on a back side (a stale list entry): the card is shown from its front.
    if (_dbf && _dbf->IstRueckseite())
        _dbf->FindeRueckseite();
    setWindowTitle(QStringLiteral("Morvath"));
    resize(800, 640);

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    panelimageeinbild = vPanel(this, "panelimageeinbild");
    auto* bildLayout = new QVBoxLayout(panelimageeinbild);
    bildLayout->setContentsMargins(0, 0, 0, 0);
    bildLayout->setSpacing(0);
    paneloben = vPanel(panelimageeinbild, "paneloben");
    paneloben->setFixedHeight(4);
    panelImageAlt = vPanel(panelimageeinbild, "panelImageAlt");
    ImageAlt = vBenannt(new QLabel(panelImageAlt), "ImageAlt");
    ImageAlt->setScaledContents(true);
    panelTitel = vPanel(panelimageeinbild, "panelTitel");
    auto* titelLayout = new QVBoxLayout(panelTitel);
    titelLayout->setContentsMargins(0, 0, 0, 0);
    lTitel = vBenannt(new QLabel(panelTitel), "lTitel");
    lTitel->setAlignment(Qt::AlignHCenter);
    lBemerkung = vBenannt(new QLabel(panelTitel), "lBemerkung");
    lBemerkung->setAlignment(Qt::AlignHCenter);
    lBemerkung->setWordWrap(true);
    titelLayout->addWidget(lTitel);
    titelLayout->addWidget(lBemerkung);
    bildLayout->addWidget(paneloben);
    bildLayout->addWidget(panelImageAlt, 1);
    bildLayout->addWidget(panelTitel);
    haupt->addWidget(panelimageeinbild, 1);

    paneluntenImage = vPanel(this, "paneluntenImage");
    auto* unten = new QHBoxLayout(paneluntenImage);
    btnRueckseite = vBenannt(new QPushButton(QStringLiteral("Rückseite"), paneluntenImage), "btnRueckseite");
    // A card without a back side hides the button but keeps its room: the centred buttons
    // stand at the same place for every card, so repeated clicks keep hitting them.
    {
        QSizePolicy p = btnRueckseite->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        btnRueckseite->setSizePolicy(p);
    }
    unten->addWidget(btnRueckseite);
    unten->addStretch(1);
    pimagemitte = vPanel(paneluntenImage, "pimagemitte");
    auto* mitte = new QHBoxLayout(pimagemitte);
    checktitel = vBenannt(new QCheckBox(QStringLiteral("Titel anzeigen"), pimagemitte), "checktitel");
    checktitel->setChecked(true);
    checkbemerkung = vBenannt(new QCheckBox(QStringLiteral("Bemerkung"), pimagemitte), "checkbemerkung");
    btnZurueck = vBenannt(new QPushButton(QStringLiteral("<"), pimagemitte), "btnZurueck");
    btnVor = vBenannt(new QPushButton(QStringLiteral(">"), pimagemitte), "btnVor");
    btnSlideshow = vBenannt(new QPushButton(QStringLiteral("Slideshow"), pimagemitte), "btnSlideshow");
    for (QWidget* w :
        std::initializer_list<QWidget*> { checktitel, checkbemerkung, btnZurueck, btnVor, btnSlideshow })
        mitte->addWidget(w);
    unten->addWidget(pimagemitte);
    unten->addStretch(1);
    haupt->addWidget(paneluntenImage);

    paneluntenSlideshow = vPanel(this, "paneluntenSlideshow");
    farbe(paneluntenSlideshow, Qt::black);
    auto* sl = new QHBoxLayout(paneluntenSlideshow);
    sl->addStretch(1);
    pslideshowmitte = vPanel(paneluntenSlideshow, "pslideshowmitte");
    farbe(pslideshowmitte, Qt::black);
    auto* slm = new QHBoxLayout(pslideshowmitte);
    lGeschwindigkeit = new QLabel(QStringLiteral("Geschwindigkeit in Sek. (1..20):"), pslideshowmitte);
    textFarbe(lGeschwindigkeit, Qt::white);
    trackslideshow = vBenannt(new QSlider(Qt::Horizontal, pslideshowmitte), "trackslideshow");
    trackslideshow->setRange(1, 20);
    trackslideshow->setValue(5);
    trackslideshow->setToolTip(QStringLiteral("Einstellen der Verzögerung zwischen 1..20 Sekunden"));
    btnweiter = vBenannt(new QPushButton(QStringLiteral(">"), pslideshowmitte), "btnweiter");
    btnweiter->setToolTip(QStringLiteral("Pause"));
    btnweiter->hide();
    btnpause = vBenannt(new QPushButton(QStringLiteral("||"), pslideshowmitte), "btnpause");
    btnpause->setToolTip(QStringLiteral("Pause"));
    btnpause->setEnabled(false);
    btnstop = vBenannt(new QPushButton(QStringLiteral("Stop"), pslideshowmitte), "btnstop");
    btnstop->setToolTip(QStringLiteral("Stop"));
    for (QWidget* w :
        std::initializer_list<QWidget*> { lGeschwindigkeit, trackslideshow, btnweiter, btnpause, btnstop })
        slm->addWidget(w);
    sl->addWidget(pslideshowmitte);
    sl->addStretch(1);
    paneluntenSlideshow->hide();
    haupt->addWidget(paneluntenSlideshow);

    // A default button with no action: Enter outside a button does nothing.
    Button1 = vBenannt(new QPushButton(this), "Button1");
    Button1->setDefault(true);
    Button1->setGeometry(-100, -100, 1, 1);

    timerSlideshow = new QTimer(this);
    timerSlideshow->setObjectName(QStringLiteral("timerSlideshow"));
    timerSlideshow->setInterval(5000);

    for (QWidget* w : std::initializer_list<QWidget*> {
             btnVor, btnZurueck, btnSlideshow, lGeschwindigkeit, trackslideshow })
        w->setVisible(vorzurueck);
    btnRueckseite->hide();
    if (_dbf)
        btnRueckseite->setEnabled(_dbf->HatRueckseite());
    else
        btnRueckseite->setEnabled(false);
    // The panels start white whatever the slideshow flag; only the labels keep its colour.
    setzeFarben(false);
    if (slideshow) {
        textFarbe(lTitel, Qt::white);
        textFarbe(lBemerkung, Qt::white);
    }
    panelTitel->hide();

    connect(btnRueckseite, &QPushButton::clicked, this, &TshowQSLForm::btnRueckseiteClick);
    connect(btnVor, &QPushButton::clicked, this, &TshowQSLForm::btnVorClick);
    connect(btnZurueck, &QPushButton::clicked, this, &TshowQSLForm::btnZurueckClick);
    connect(btnSlideshow, &QPushButton::clicked, this, &TshowQSLForm::btnSlideshowClick);
    connect(btnpause, &QPushButton::clicked, this, &TshowQSLForm::btnpauseClick);
    connect(btnweiter, &QPushButton::clicked, this, &TshowQSLForm::btnweiterClick);
    connect(btnstop, &QPushButton::clicked, this, &TshowQSLForm::btnstopClick);
    connect(trackslideshow, &QSlider::valueChanged, this, &TshowQSLForm::trackslideshowChange);
    connect(timerSlideshow, &QTimer::timeout, this, &TshowQSLForm::timerSlideshowTimer);
    connect(checktitel, &QCheckBox::clicked, this, [this] { zeigebild(false, false); });
    connect(checkbemerkung, &QCheckBox::clicked, this, [this] { zeigebild(false, false); });
}

void TshowQSLForm::setzeFarben(bool dunkel)
{
    const QColor p = dunkel ? QColor(Qt::black) : QColor(Qt::white);
    for (QWidget* w : { panelImageAlt, panelTitel, paneloben })
        farbe(w, p);
    const QColor t = dunkel ? QColor(Qt::white) : QColor(Qt::black);
    textFarbe(lTitel, t);
    textFarbe(lBemerkung, t);
}

bool TshowQSLForm::event(QEvent* e)
{
    // Accelerator characters are not dispatched to the viewer's controls.
    if (e->type() == QEvent::Shortcut)
        return true;
    return TpzForm::event(e);
}

void TshowQSLForm::showEvent(QShowEvent* e)
{
    TpzForm::showEvent(e);
    zeigebild(true, false);
    UnterdrueckeFlackern(false);
}

void TshowQSLForm::resizeEvent(QResizeEvent* e)
{
    TpzForm::resizeEvent(e);
    if (!inzeigebild)
        zeigebild(false, false);
}

void TshowQSLForm::zeigebild(bool, bool rueckseite)
{
    inzeigebild = true;
    lTitel->hide();
    lBemerkung->hide();
    panelTitel->hide();
    if (!_dbf)
        return;
    if (!rueckseite) {
        const bool hat = _dbf->HatRueckseite();
        btnRueckseite->setVisible(hat);
        btnRueckseite->setEnabled(hat);
        lTitel->setText(_dbf->getTitel(false));
        lBemerkung->setText(_dbf->getBemerkungAutor(false));
    }
    if (!lTitel->text().isEmpty() && checktitel->isChecked()) {
        panelTitel->show();
        lTitel->show();
    }
    if (!lBemerkung->text().isEmpty() && checkbemerkung->isChecked()) {
        panelTitel->show();
        lBemerkung->show();
    }
    // The picture is fitted into the room the titles leave: their rows are settled first.
    panelimageeinbild->layout()->activate();
    _dbf->LadeImageAufPanel(ImageAlt, panelImageAlt, 0, true, rueckseite);
    inzeigebild = false;
}

QImage TshowQSLForm::angezeigtesBild() const
{
    return ImageAlt->pixmap().toImage();
}

bool TshowQSLForm::schritt(bool vor)
{
    if (!_dbf)
        return false;
    // The card, not its back side, has a place in the order: back to the front first.
    const bool gedreht = rueckseiteOben && _dbf->FindeRueckseite();
    if (gedreht)
        rueckseiteOben = false;
    const bool ok = mitListe ? listenSchritt(vor) : storeSchritt(vor);
    if (ok) {
        btnRueckseite->setEnabled(_dbf->HatRueckseite());
        zeigebild(true, false);
    } else if (gedreht) {
        zeigebild(true, false);
    }
    return ok;
}

bool TshowQSLForm::listenSchritt(bool vor)
{
    const int n = int(ListeMitNummern.size());
    if (n == 0)
        return false;
    const int32_t vorher = _dbf->getBildNr();
    const QString jetzt = QString::number(vorher);
    int i = listenPos;
    if (i < 0 || i >= n || ListeMitNummern.at(i) != jetzt)
        i = int(ListeMitNummern.indexOf(jetzt));
    // Round the list from the card shown; a card gone from the store is passed over. A card
    // not in the list steps to the first (next) or last (previous) entry.
    for (int k = 1; k <= n; ++k) {
        const int j = i < 0 ? (vor ? k - 1 : n - k) : ((i + (vor ? k : -k)) % n + n) % n;
        if (j == i)
            break;
        bool zahl = false;
        const int32_t nr = ListeMitNummern.at(j).toInt(&zahl);
        // A find stands at or after the number: only that number itself counts.
        if (zahl && _dbf->FindeMitNr(nr, 0) && _dbf->getBildNr() == nr) {
            listenPos = j;
            return true;
        }
    }
    _dbf->FindeMitNr(vorher, 0);
    return false;
}

bool TshowQSLForm::naechsteKarte(bool vor)
{
    bool ok = vor ? _dbf->Naechste(false, false, false) : _dbf->Vorige();
    // A back side is shown with its card, not as the next one.
    while (ok && _dbf->IstRueckseite())
        ok = vor ? _dbf->Naechste(false, false, false) : _dbf->Vorige();
    return ok;
}

bool TshowQSLForm::zumAnfang()
{
    const bool ok
        = _dbf->getTyp() == eQSLGruppedb ? _dbf->Erste(1, gruppe, false) : _dbf->Erste(0, QString(), false);
    return ok && (!_dbf->IstRueckseite() || naechsteKarte(true));
}

bool TshowQSLForm::zumEnde()
{
    // Walks without an end of their own are counted from the start and walked again.
    constexpr int Grenze = 1000000;
    if (!zumAnfang())
        return false;
    int k = 0;
    while (k < Grenze && naechsteKarte(true))
        ++k;
    if (!zumAnfang())
        return false;
    for (int j = 0; j < k; ++j)
        if (!naechsteKarte(true))
            return false;
    return true;
}

bool TshowQSLForm::storeSchritt(bool vor)
{
    // A group steps back from its first member onto that member again: no step either.
    auto stelle = [this] {
        return QString::number(_dbf->getBildNr()) + u'|' + _dbf->getVonWo() + u'|'
            + _dbf->getBemerkungAutor(false);
    };
    const QString vorher = stelle();
    if (naechsteKarte(vor) && stelle() != vorher)
        return true;
    // Past the last card the walk starts again at the first, before the first at the last.
    return vor ? zumAnfang() : zumEnde();
}

void TshowQSLForm::btnVorClick()
{
    schritt(true);
}

void TshowQSLForm::btnZurueckClick()
{
    schritt(false);
}

void TshowQSLForm::btnRueckseiteClick()
{
    if (_dbf && _dbf->FindeRueckseite()) {
        rueckseiteOben = !rueckseiteOben;
        zeigebild(true, true);
    }
}

void TshowQSLForm::btnSlideshowClick()
{
    btnpause->setEnabled(true);
    timerSlideshow->start();
    btnRueckseite->setEnabled(false);
    setzeFarben(true);
    paneluntenImage->hide();
    paneluntenSlideshow->show();
}

void TshowQSLForm::trackslideshowChange()
{
    timerSlideshow->setInterval(trackslideshow->value() * 1000);
}

void TshowQSLForm::btnpauseClick()
{
    timerSlideshow->stop();
    btnpause->setEnabled(false);
    btnweiter->show();
}

void TshowQSLForm::btnweiterClick()
{
    btnweiter->hide();
    timerSlideshow->start();
    btnpause->setEnabled(true);
}

void TshowQSLForm::btnstopClick()
{
    timerSlideshow->stop();
    // Back from the show, the card shown can be turned again when it has a back side.
    btnRueckseite->setEnabled(_dbf && (rueckseiteOben || _dbf->HatRueckseite()));
    btnpause->setEnabled(false);
    btnweiter->hide();
    paneluntenSlideshow->hide();
    paneluntenImage->show();
    farbe(paneluntenImage, TColors::toQColor(ToSetups.getLayout()->HGColorEingFenster_gc()));
    setzeFarben(false);
}

void TshowQSLForm::ShowDBFoto(
    TdbFoto& dbf, uint8_t mitslideshow, const QStringList* ListeMitNummern, const QString& vonWo, bool modal)
{
    auto* f = new TshowQSLForm(nullptr, &dbf, ListeMitNummern, mitslideshow == 2, mitslideshow > 0, vonWo);
    if (!modal) {
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setWindowFlag(Qt::WindowStaysOnTopHint);
        f->show();
        return;
    }
    std::unique_ptr<TshowQSLForm> halter(f);
    try {
        if (ModalErsatz())
            ModalErsatz()(*f);
        else
            f->ShowTransparentModal(nullptr);
    } catch (const std::exception&) {
        // An error while the viewer is up closes it; the caller's store stays as it is.
    }
}
