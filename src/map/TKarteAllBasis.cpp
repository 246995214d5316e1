#include "map/TKarteAllBasis.h"

#include "base/TProgrammFkt.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "map/TKartePinsel.h"
#include "map/TpzInteraktivImage.h"
#include "platform/DelphiMath.h"

#include <QLabel>
#include <QSlider>
#include <QTimer>

TKarteAllBasis::TKarteAllBasis(QWidget* AOwner, QWidget* APanel, int randlinks, int randoben, int randrechts,
    int randunten, bool /*mousedown*/, bool mitTransfer, int transferWidth, int transferHeight)
{
    OwnerForm_alt = AOwner;
    SetStandort(ToSetups.getEigDaten()->eigLaenge(), ToSetups.getEigDaten()->eigBreite());
    mitTransferBitmap = mitTransfer;
    TransferWidth = transferWidth;
    TransferHeight = transferHeight;
    setKarteRect(0, 0, TransferWidth, TransferHeight, false);
    OwnerPanel = APanel;
    if (QWidget* o = GetOwner()) {
        _karterandA = new TpzInteraktivImage(o);
        _karterandA->setObjectName(QStringLiteral("_karterandA"));
        _karterandA->show();
        _karteimageA = new TpzInteraktivImage(o);
        _karteimageA->setObjectName(QStringLiteral("_karteimageA"));
        _karteimageA->hide();
        timerresize = std::make_unique<QTimer>();
        timerresize->setSingleShot(true);
        timerresize->setInterval(500);
        QObject::connect(timerresize.get(), &QTimer::timeout, [this] {
            // The tick redraws at full quality once moving or resizing has stopped.
            moving = false;
            protokoll(QStringLiteral("TKarteAllBasis.timerresizeTimer in"));
            zeichnealle();
            protokoll(QStringLiteral("TKarteAllBasis.timerresizeTimer out"));
        });
    }
    resetzoomfaktor();
    if (GetOwner()) {
        positiontimer = std::make_unique<QTimer>();
        positiontimer->setInterval(200);
        MitPositionPicture = false;
        graylinetimer = std::make_unique<QTimer>();
        graylinetimer->setInterval(10000);
        SetKarteRand(randlinks, randoben, randrechts, randunten);
    }
}

TKarteAllBasis::~TKarteAllBasis()
{
    timerresize.reset();
    graylinetimer.reset();
    positiontimer.reset();
    pinsel.reset();
    delete _karteimageA.data();
    delete _karterandA.data();
}

QWidget* TKarteAllBasis::GetOwner() const
{
    return OwnerPanel ? OwnerPanel : OwnerForm_alt;
}

void TKarteAllBasis::SetStandort(double laenge, double breite)
{
    a.EigLaenge = laenge;
    a.EigBreite = breite;
}

void TKarteAllBasis::initZeichnung_(
    const SetupsPersistenzHooks::Ebenen& e, enumProjektionsArt art, TdbProject* projekt)
{
    dbProjectZeichneQSOs = projekt;
    czeichnePhysis = e.phys;
    a.czeichneDL = e.dl;
    czeichneGradnetz = e.grad;
    czeichneOrte = e.orte;
    czeichnePrefix = e.prefix;
    czeichneLocator = e.loc;
    czeichneCQ = e.cq;
    czeichneITU = e.itu;
    czeichneLighthouse = e.lh;
    czeichnePolitisch = e.pol;
    czeichneFlaggend = e.klflaggen;
    if (e.phys && e.pol)
        czeichnePolitisch = false;
    if (!czeichneLocStat && !czeichneLocEinfach_NurGroesstFelder
        && !czeichneLocEinfach_GroesstFelderMitGrossfeldGitter && !czeichneLocEinfach_NurGrossFelderFett
        && !czeichneLocEinfach_NurGrossFelderDuenn && (a.czeichneDL || a.d_zoomfaktor >= 0.25))
        czeichneOrte = true;
    if (art != enumProjektionsArt::Rechteck) {
        a.czeichneDL = false;
        czeichneITU = false;
        czeichneCQ = false;
        if (art == enumProjektionsArt::Azimutal)
            czeichneOrte = false;
    }
}

void TKarteAllBasis::SetDarstellungsart(enumProjektionsArt art)
{
    a.rectglobaz = art;
    if (!a.rechteckig())
        a.czeichneDL = false;
    // The globe turns to the own station and the azimuthal map is centred on it.
    SetMitteStandort();
}

TpzInteraktivImage* TKarteAllBasis::_GetKarteImage() const
{
    return _karteimageA.data();
}

TpzInteraktivImage* TKarteAllBasis::_GetKarteRand() const
{
    return _karterandA.data();
}

int TKarteAllBasis::GetKarteImageBmpWidth() const
{
    return _karteimageA ? _karteimageA->bild().width() : 0;
}

int TKarteAllBasis::GetKarteImageBmpHeight() const
{
    return _karteimageA ? _karteimageA->bild().height() : 0;
}

int TKarteAllBasis::GetKarteRandBmpWidth() const
{
    return _karterandA ? _karterandA->bild().width() : 0;
}

int TKarteAllBasis::GetKarteRandBmpHeight() const
{
    return _karterandA ? _karterandA->bild().height() : 0;
}

void TKarteAllBasis::setKarteRect(int aleft, int atop, int awidth, int aheight, bool /*showscrollbar*/)
{
    _KarteAllRect = { aleft, atop, awidth, aheight };
    KarteRandRect = _KarteAllRect;
    a.KarteImageRect = { aleft + KarteRandLinks, atop + KarteRandOben,
        awidth - KarteRandLinks - KarteRandRechts, aheight - KarteRandOben - KarteRandUnten };
}

void TKarteAllBasis::GetKarteRectWidthHeight(int& width, int& height) const
{
    width = _KarteAllRect.Width;
    height = _KarteAllRect.Height;
}

void TKarteAllBasis::GetKarteImageWidthHeight(int& awidth, int& aheight) const
{
    awidth = a.KarteImageRect.Width;
    aheight = a.KarteImageRect.Height;
    const double z = a.d_zoomfaktor;
    if (a.czeichneDL) {
        if (awidth > 7447 * z)
            awidth = int(DelphiMath::Trunc(7447 * z));
        if (aheight > 10200 * z)
            aheight = int(DelphiMath::Trunc(10200 * z));
    } else if (a.rechteckig()) {
        if (aheight > 13000 * z)
            aheight = int(DelphiMath::Trunc(13000 * z));
    }
}

void TKarteAllBasis::SetKarteRand(int links, int oben, int rechts, int unten)
{
    KarteRandLinks = links;
    KarteRandOben = oben;
    KarteRandRechts = rechts;
    KarteRandUnten = unten;
}

int TKarteAllBasis::SkalEinfach(int i, bool /*schrift*/)
{
    // Logical pixels: the screen factor is 1 at run time.
    return i;
}

void TKarteAllBasis::protokoll(const QString& s) const
{
    ProgrammFkt.SQLMonitor(s);
}

QString TKarteAllBasis::AbbruchText() const
{
    return AbbruchZeichnen ? QStringLiteral("Abbruch") : QString();
}

QString TKarteAllBasis::LaufzeitText() const
{
    return QString::number(ToDates.DiffTimeMS(startzeith, startzeitm, startzeits, startzeitu));
}

TColor TKarteAllBasis::GetUntergrundfarbe(bool phys, bool /*pol*/, bool dl) const
{
    if (UntergrundMuster == ePaintPSeiten)
        return ToSetups.HintergrundColor_gc(eFarbschemaStd);
    const ToSetupKarten& k = *ToSetups.getKarten();
    TColor c = 0;
    if (dl) {
        c = PalettenFarbe(globfarbendl_tca, globfarbenindexdl, 16);
        if (globfarbenindexdl < 1 || c == 0)
            c = k.FarbenDL_tca(k.FarbenIndexDLBunt(), 16);
    } else if (phys) {
        c = PalettenFarbe(globfarbenphys_tca, globfarbenindexphys, 4);
        if (globfarbenindexphys < 1 || c == 0)
            c = k.FarbenPhys_tca(k.FarbenIndexPhysBunt(), 4);
    } else {
        c = PalettenFarbe(globfarbenPOL_tca, globfarbenindexPOL, 9);
        if (globfarbenindexPOL < 1 || c == 0)
            c = k.FarbenPol_tca(k.FarbenIndexPolBunt(), 9);
    }
    return c;
}
