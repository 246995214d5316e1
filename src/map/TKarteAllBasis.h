// The map engine: one object per map. It keeps the layer switches, the view (projection, zoom,
// offsets, globe centre), the palettes of the current frame and the frame surfaces; it draws a
// frame in two passes (quick pass from the data in memory, full pass after the rest has been
// loaded), converts between geographic positions, map fractions and pixels, zooms, pans and
// rotates, and answers hit tests on the QSO marks it drew. A map without owner draws only into
// its transfer picture.
//
// The operations of one concern live in one file each: conversions (KarteallProjektion.cpp),
// navigation (KarteallZoom.cpp), the frame (KarteallRahmen.cpp), feature filling
// (KarteallFlaeche.cpp), the world maps (KarteallWelt.cpp) and the QSO marks (KarteallQSO.cpp).
// Each further layer has its own file (Germany map, smoothing, degree grid, locator grid,
// distance rings, zones, scale bar, places, display regions); the frame draws the layers from
// one table in KarteallRahmen.cpp.
#pragma once

#include "map/IKarteQSOQuelle.h"
#include "map/TColorArray.h"
#include "map/TEllipsenMarke.h"
#include "map/TGrayLineRec.h"
#include "map/TIRect.h"
#include "map/TKarteAnsicht.h"
#include "map/TKarteFlachProjektion.h"
#include "map/TKarteFotoBelegung.h"
#include "map/TKarteGrundbild.h"
#include "map/TKarteQSO.h"
#include "map/TKarteStatMarken.h"
#include "map/TTrefferBild.h"
#include "map/enumKarteLandabgrenzung.h"
#include "radio/SetupsPersistenzHooks.h"
#include "radio/TPrefix.h"
#include "refdata/TPrefPos.h"
#include "refdata/enumKarteZeichneModus.h"
#include "ui/enumPaintPanelMuster.h"

#include "base/ToSetupKarten.h"

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;
class QMenu;
class QSlider;
class QTimer;
class IKarteFotoQuelle;
class TKarteFotoBild;
class TKartePinsel;
class TdbPrefix;
class TdbProject;
class TpzInteraktivImage;
struct TDLPunktRec;
struct TOrtRec;

class TKarteDXCCKreis;

class TKarteAllBasis
{
public:
    // A map with neither owner nor panel has no controls and no timers and keeps its border
    // widths at 0; it draws only when it has a transfer picture.
    TKarteAllBasis(QWidget* AOwner, QWidget* APanel, int randlinks, int randoben, int randrechts,
        int randunten, bool mousedown, bool mitTransferBitmap, int TransferWidth, int TransferHeight);
    virtual ~TKarteAllBasis();
    TKarteAllBasis(const TKarteAllBasis&) = delete;
    TKarteAllBasis& operator=(const TKarteAllBasis&) = delete;

    // The panel if one was given, else the owner form; every control is parented to it.
    QWidget* GetOwner() const;
    // Layer switches and the project whose QSOs are drawn, for the next frame.
    void initZeichnung_(const SetupsPersistenzHooks::Ebenen& ebenen, enumProjektionsArt darstellungsart,
        TdbProject* dbProjectZeichneQSOs);
    // Brings the map window's layer check boxes and move buttons into line with the projection,
    // the zoom and the locator statistics; any of them may be nullptr.
    void checkbuttons_mv4(QAbstractButton* btnPhysis, QAbstractButton* btnDL, QAbstractButton* btnGradnetz,
        QAbstractButton* btnOrte, QAbstractButton* btnPrefix, QAbstractButton* btnLocator,
        QAbstractButton* btncq, QAbstractButton* btnitu, QAbstractButton* btnlighthouse,
        QAbstractButton* btnpolitisch, QAbstractButton* btnFlaggend, bool kartegross, bool LEgross,
        enumProjektionsArt darstellungsart, QAbstractButton* btnMoveLeft, QAbstractButton* btnMoveRight,
        QAbstractButton* btnMoveTop, QAbstractButton* btnMoveBottom);
    // Enables the move and zoom buttons for the current view.
    void resetMoveButtons_mv4(QAbstractButton* btnMoveleft, QAbstractButton* btnMoveright,
        QAbstractButton* btnmovetop, QAbstractButton* btnmovebottom, QAbstractButton* btnZoomPlus,
        QAbstractButton* btnZoomMinus, QAbstractButton* btnZoomRect, QAbstractButton* btnZoomAll,
        QAbstractButton* btnZoomHand);
    void SetDarstellungsart(enumProjektionsArt art);
    enumProjektionsArt rectglobaz() const { return a.rectglobaz; }
    const TKarteAnsicht& ansicht() const { return a; }
    void SetStandort(double laenge, double breite);

    // --- frame ---
    void zeichnealle(bool druck = false, bool verzoegert = false, bool nurT = false);
    bool inZeichnung() const { return inzeichnealle; }
    // The map picture as the screen shows it: the layers that live as controls over the
    // picture (user flags, prefix labels, photos, entity circles) painted onto a copy of it, in
    // its border with the degree grid's values where the border shows.
    QImage BildMitAuflagen() const;
    // How many drawings reached full quality (the second pass, neither moving nor without
    // interpolation): a window can tell whether its map is complete without asking the timers.
    int VolleZeichnungen() const { return m_volleZeichnungen; }
    uint8_t aktivStatus() const { return baktiv; }

    // --- conversions (lat north positive in, south positive out of xiyi2longlat) ---
    void longlat2xiyi(float lon, float lat, int& xi, int& yi) const;
    void longlat2xsys(float lon, float lat, float& xs, float& ys) const;
    bool xiyi2longlat(int xi, int yi, double& lon, double& lat) const;
    void skalar2xiyi(float xd, float yd, int& xi, int& yi, float awidthaktzoom_, float aheightaktzoom_) const;
    void skalar2xsys(
        float xd, float yd, float& xs, float& ys, float awidthaktzoom_, float aheightaktzoom_) const;
    float xi2skalarx(int xi) const;
    float yi2skalary(int yi) const;
    void GetWidthHeightAktzoom(float& awidthaktzoom, float& aheightaktzoom) const;
    int GetKarteWidth100() const { return a.GetKarteWidth100(); }
    int GetKarteHeight100() const { return a.GetKarteHeight100(); }
    static bool PosSichtbar(int xi, int yi, int awidth, int aheight, double lon = 0, double lat = 0);
    static bool PosSichtbarF(float xs, float ys, int awidth, int aheight);
    bool LocSichtbar(const QString& aloc) const;
    void GetLongLatMitte(double& lon, double& lat) const;

    // --- zoom, pan, rotation ---
    void resetzoomfaktor();
    void Zoom100();
    float getMinZoomFaktor() const;
    bool CheckZoomOffset();
    double _fAktZoom() const;
    float GetZoomfaktor(bool fuerinczoom = false) const;
    void setPosDaten(float neuzoomfaktor, int neuzoomoffsetx, int neuzoomoffsety);
    void getPosDaten(float& zoomfaktor, int& zoomoffsetx, int& zoomoffsety) const;
    int GetZoomOffset(bool xy) const { return xy ? a.i_zoomoffsetx : a.i_zoomoffsety; }
    void VerschiebeZoomOffset(int deltax, int deltay);
    void setPositionZoomOffset(float zoom, int mousex, int mousey);
    void ZoomPlusMinus(bool plus, int x, int y);
    // One wheel notch in or out: the zoom grows by RadSchritt or shrinks by the same factor, so
    // notches in and out in equal number come back to the same view. The place under the pointer
    // at (x, y) of the picture stays under the pointer both ways, though the picture changes its
    // size and place in the panel. Near the map's edge the map may then leave the window's edge free.
    void ZoomMausrad(bool plus, int x, int y);
    static constexpr double RadSchritt = 1.15;
    // Where a picture of w × h pixels lies from the image rectangle's corner: centred when
    // smaller, then moved by the wheel's shift.
    void BildVerschiebung(int w, int h, int& dx, int& dy) const;
    void incZoomFaktor(float prozent, int mousex, int mousey, uint8_t mittimer);
    void MoveLeft(bool startstop);
    void MoveRight(bool startstop);
    void MoveTop(bool startstop);
    void MoveBottom(bool startstop);
    void DrehLeft(bool startstop);
    void DrehRight(bool startstop);
    void DrehTop(bool startstop);
    void DrehBottom(bool startstop);
    void SetKarteZoomlabel(QLabel* l);
    void SetKarteZoomTrackbar(QSlider* t);
    void EnableTimerResize(bool b);
    bool TimerResizeEnabled() const;
    void EnableGraylineTimer(bool enable, bool zeichne);
    void _EnablePositionTimer(bool enable);
    void setaktiv(bool b);
    // The shown position (degrees, north positive; 0/0 none).
    double d_zeigePositionLatitude = 0;
    double d_zeigePositionLongitude = 0;

    // --- accessors ---
    TpzInteraktivImage* _GetKarteImage() const;
    TpzInteraktivImage* _GetKarteRand() const;
    int GetKarteImageBmpWidth() const;
    int GetKarteImageBmpHeight() const;
    int GetKarteRandBmpWidth() const;
    int GetKarteRandBmpHeight() const;
    TIRect GetKarteImageRect() const { return a.KarteImageRect; }
    TIRect GetKarteRandRect() const { return KarteRandRect; }
    void setKarteRect(int aleft, int atop, int awidth, int aheight, bool showscrollbar);
    void GetKarteRectWidthHeight(int& width, int& height) const;
    void GetKarteImageWidthHeight(int& awidth, int& aheight) const;
    void SetKarteRand(int links, int oben, int rechts, int unten);
    static bool MV3erlaubt() { return true; }
    static int SkalEinfach(int i, bool schrift);
    void protokoll(const QString& s) const;
    QString AbbruchText() const;
    QString LaufzeitText() const;
    TColor GetUntergrundfarbe(bool phys, bool pol, bool dl) const;

    // --- features ---
    void ZeichneFlaeche(const QPoint* punkte, int anzahl, bool alsLinie, uint8_t code, bool schatten,
        uint8_t modus, uint8_t hervorheben, int pixelgroesse, double stiftbreite, bool nurUmriss);
    TColor FlaechenFarbe(uint8_t code) const;
    // The same for a closed area or drop shadow given by map points of the flat world map as
    // the map cache stores them, projected where it is painted: the points must stay where
    // they are until the recording is drawn. False (nothing done) for features that need their
    // pixels at once (open lines, the test mark).
    bool ZeichneFlaecheFlach(const uint8_t* gespeichert, int n, const TKarteFlachProjektion& f, uint8_t code,
        bool schatten, uint8_t hervorheben, bool nurUmriss);
    void ZeichneWelt(bool nurUmrisse);
    void ZeichnePhysis();
    // The base map of a pass (physical or political world): copied from the last pass when
    // nothing it depends on has changed, else drawn and kept.
    void ZeichneGrundkarte();

    // --- QSO marks ---
    // A source of QSOs that takes the place of the project's (not owned; nullptr: the project's
    // source from KarteHooks).
    void setQSOQuelle(IKarteQSOQuelle* q) { qsoQuelle = q; }
    void zeichneQSO(bool druck);
    // Reference of the topmost QSO mark at an image pixel; -1 for none, outside or before any
    // QSO drawing.
    int64_t GetTestQSO(int x, int y) const;
    // The drawn mark at an image pixel, nullptr for none.
    const TKarteQSO* GetTestQSOEintrag(int x, int y) const;
    // The marks of the last QSO drawing in drawing order; the hit-test picture holds index + 1.
    const std::vector<TKarteQSO>& gezeichneteQSOs() const { return testqsoliste; }
    const std::optional<TTrefferBild>& testqsobmp() const { return m_testqsobmp; }

    // --- base and overlay layers (one file each; the frame draws them from its layer table) ---
    // Germany map with its shadow (KarteallDL.cpp).
    void ZeichneDL();
    // Colour-band smoothing of the base map (KarteallInterpolation.cpp).
    void ZeichneInterpolation();
    // Degree grid; captions go onto the border picture when there is one (KarteallGrad.cpp).
    void ZeichneGrad(QImage* rand);
    // Caption of parallel (breite) or meridian number nummer of the grid of divisor t.
    static QString GradText(bool dl, bool breite, int t, int nummer);
    // The border picture of the running pass, nullptr outside a pass.
    QImage* RandBitmap() { return randbitmap.isNull() ? nullptr : &randbitmap; }
    // Locator grid, captions and worked/confirmed squares; the distance rings on the azimuthal
    // map (KarteallLoc.cpp, KarteallEntfernung.cpp).
    void ZeichneLoc(bool zweiterDurchgang);
    // Highlights the cells of one locator on the picture shown (KarteallLoc.cpp).
    void ZeichneLocFeld(const QString& aloc, bool voll, TColor LocFarbe_tc);
    // The text of one locator cell and how it is written.
    struct LocBeschriftung
    {
        QString text;
        QString schrift; // empty: the map's default font
        int groesse = 8;
        bool zentriert = false; // large grey field letters in the middle of the cell
    };
    static LocBeschriftung LocZellenText(
        const QString& loc, double n, double z, double u, double e, bool dl, bool locStat);
    // Colour of a worked or confirmed square of the locator display.
    TColor LocAnzeigeFarbe(bool bestaetigt) const;
    // Centre and scale of the distance rings: a distance D km lies D * s / equator pixels
    // around (mx, my).
    struct EntfernungsGeometrie
    {
        double s = 0, mx = 0, my = 0;
    };
    EntfernungsGeometrie Entfernungsgeometrie() const;
    // CQ and ITU zone lines and numbers (KarteallZonen.cpp).
    void ZeichneCQ();
    void ZeichneITU();
    // Point size of the zone numbers at a zoom.
    static int ZonenSchrift(double z, float fontSkal);
    // Scale bar of the map window's map (KarteallMassstab.cpp).
    void ZeichneMassstab();
    // Place names and lighthouses (KarteallOrte.cpp).
    void ZeichneOrteWelt();
    void ZeichneOrteDL();
    void ZeichneLighthouse();
    bool PunktAufKugel(int x, int y) const;
    // Worked and confirmed squares of the locator statistics display.
    TKarteStatMarken<TKarteLocMarke> tsLocAnzeige;
    bool locfett = false;

    // --- DXCC statistic circles (KarteallDXCC.cpp) ---
    // The statistics panel's entities, each at the locator the statistics placed it (none
    // without one).
    TKarteStatMarken<TKarteDXCCMarke> tsdxcc;
    // Circles over the map image (druck: painted into the picture instead).
    void zeichneDXCC(bool druck);
    // Removes the circles of the previous frame.
    void LoescheDXCCKreise();
    // The ring nearest to a point of the map picture, at most toleranz pixels from its edge; a
    // small ring is hard to hit, and a click just beside it means it, not the map under it.
    TKarteDXCCKreis* DXCCKreisBei(int x, int y, int toleranz) const;
    // Diameter in pixels at a zoom for the size setting (0 normal, 1 larger, 2 double, 3 fourfold).
    static int DXCCKreisDurchmesser(double zoom, double maxZoom, int groesse);
    // Moves the centre (x, y) of a ring of diameter d in a w × h picture inward at each picture
    // edge that is also the map's edge, so the ring is whole there.
    void DXCCKreisImBild(int& x, int& y, int d, int w, int h) const;

    // --- prefix labels (KarteallPrefix.cpp) ---
    // Writes every valid entity's prefix at its label position (world maps).
    void ZeichnePrefix();
    // Removes the interactive prefix labels and the photo thumbnails of the previous frame.
    void LoescheKartenControls();
    // Shows the geographic web page of loc (the image centre's locator when empty) in the
    // browser panel wb, through the map window's hook.
    void ZeigeInWebbrow(QWidget* wb, const QString& loc);
    // Where and how large one cached label is written in the current view.
    struct PrefixPlatz
    {
        int x = 0, y = 0;
        int n = 0; // natural size
        int schrift = 0; // point size written
        bool zeichnen = false;
    };
    PrefixPlatz PrefixPlatzFuer(const TPrefPos& e) const;

    // --- user flags (KarteallFlaggen.cpp) ---
    // One marker per stored flag of the map shown (Germany map flags only there).
    void ZeichneFlaggen();
    // Removes the layer's markers of the previous frame.
    void LoescheFlaggenMarker();
    // The flag chosen by the last right click on a marker.
    void SetFlaggeNummer(int32_t n) { li_aktflagge = n; }
    int32_t aktFlagge() const { return li_aktflagge; }
    void setFlaggemenue(QMenu* menue);
    // Edits the chosen flag in the properties dialog; redraws after a change.
    void EingabeFlagge(bool neu);
    // Deletes the chosen flag without asking and redraws.
    void LoescheFlagge();
    bool stopflaggen = false;

    // --- photos on the map ---
    // Occupancy and picture lists of the photo thumbnails; kept between frames so the map
    // window can look up the thumbnails still shown.
    TKarteFotoBelegung fotoBelegung;
    QString GetFotoListe(int imagetag) const { return fotoBelegung.GetFotoListe(imagetag); }
    // One source of the walk: its store, whether its thumbnails show while they are placed
    // (else when the source is done), and after how many new thumbnails the panel is updated.
    struct FotoQuelle
    {
        IKarteFotoQuelle* store = nullptr;
        bool sichtbar = false;
        int updateJe = 1;
    };
    // Rebuilds occupancy and list and places the thumbnails of every source in order. Pictures
    // whose thumbnail could not be built are reported once, after the walk.
    void ZeichnealleFotosAufKarte(const std::vector<FotoQuelle>& quellen);
    // Places the store's current picture: merged into a thumbnail on the same spot, or as a new
    // thumbnail (true). The prefix table is opened on first need.
    bool ZeichneFoto(IKarteFotoQuelle& foto, std::unique_ptr<TdbPrefix>& prefix, bool sichtbar);
    // The 30 x 20 thumbnail of the current picture with its raised frame, bent to the sphere on
    // the globe and the azimuthal map; false when the picture cannot be loaded or the thumbnail
    // does not fit on the globe.
    bool ErstelleFotoBild(IKarteFotoQuelle& foto, TKarteFotoBild& image, int left, int top);
    // Removes the thumbnails of the previous frame.
    void LoescheFotoBilder();
    // Pictures whose thumbnail failed in the last walk.
    int fotoFehler() const { return m_fotoFehler; }

    // --- grayline (KarteallGrayline.cpp) ---
    // Shades the night side of the last finished frame onto the map image (world map and globe,
    // zoom up to 0.25); with mitpause the pass lets the application work between columns.
    void zeichneGrayline(bool mitpause);
    // The same pass for a given day of the year and UTC second of the day.
    void zeichneGraylineZu(int tag, int sekunde, bool mitpause);
    void getGrayLineRec(TGrayLineRec& gcrec) const;
    // Shading factor of a pixel (1: unchanged) for UTC second t and the pixel's rise r and set s
    // in seconds; nacht tells the side.
    static double GraylineFaktor(bool globus, int t, int r, int s, double a, bool& nacht);
    // The picture the last pass produced (null before any or after a stop by a new frame).
    const QImage& graylineBild() const { return graylineBildA; }
    bool InGrayline = false;
    bool abbruchgrayline = false;
    bool tempbitmapneu = false;

    // --- mouse texts (KarteallMaus.cpp) ---
    // Longitude, latitude, distance, heading, sun times and locator of an image pixel; without a
    // position the five position texts keep their values and the sun text is for 0/0.
    void BerechneKoordinaten(int x, int y, QString& llong, QString& llat, QString& lentf, QString& lbeam,
        QString& lsonne, QString& lloc) const;
    // A lighthouse symbol under (x, y) of the map image: shows the symbol picture there and the
    // lighthouse's name beside it. Looks at the frame as drawn, so a grayline shade on the
    // picture shown does not hide the symbol's colours.
    bool TestLeuchtturm(int x, int y, QWidget* leuchtturmimage2);
    // The caption of the last lighthouse hit.
    QString leuchtturmText() const { return m_leuchtturmText; }
    // The map's lighthouse label, made on first use below owner; none without an owner.
    QLabel* LeuchtturmLabel(QWidget* owner);
    // "hh:mm - hh:mm" (rise - set, UTC), or whole-day dark/light; lat north positive.
    static QString SonnenText(double lon, double lat, int tag);

    // --- mouse tools (KarteallMaus.cpp) ---
    // The map window's mouse tool: 0 zoom rectangle, 1 zoom lens, 2 and 3 the hand tool.
    uint8_t b_zoomlinse = 0;
    // Set by a press; ends a gliding map.
    bool stopmousemove = false;
    int mousemovelastx = 0, mousemovelasty = 0, mousemovelastx2 = 0, mousemovelasty2 = 0;
    struct TMouseMoveKoord
    {
        int mousemovelastx = 0, mousemovelasty = 0, mousemovex = 0, mousemovey = 0, mousemovexlast = 0,
            mousemoveylast = 0;
    };
    TMouseMoveKoord mousemoveRecInteraktiv;
    // The own-position picture; its mouse events count as events on the map.
    QPointer<QWidget> positionPictureA;
    // Mouse move over the map image: grows the zoom rectangle (shapezoom, a control of the map
    // window in the image's parent), drags the map with the hand tool, or fills the texts.
    void karteMouseMoveIntern(QObject* Sender, Qt::MouseButtons buttons, int X, int Y, QString& llong,
        QString& llat, QString& lentf, QString& lbeam, QString& lsonne, QString& lloc, QWidget* shapezoom);
    // Mouse release: zooms to the drawn rectangle, or lets the map glide on after a fast drag.
    void ExecuteShapeZoom(int x, int y, QWidget* ShapeZoom);
    // Records a press; a press also stops a gliding map.
    void KarteMouseDownInteraktiv(
        QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // --- display regions and centring (KarteallRegion.cpp) ---
    void SetStandortLoc(const QString& Loc, double Laenge, double Breite);
    void SetMitteStandort();
    void SetPosition(float lon, float lat, bool zeige, bool neuzoom, bool positionieren);
    void ResetPosition();
    void SetLandabgrenzungPrim(float x, float y, float w, float h, bool maximum);
    void SetLandabgrenzung(enumKarteLandabgrenzung e, bool mitLocNetz, const QString& EigLoc);
    enumKarteLandabgrenzung GetLandabgrenzungEingestellt() const { return LandabgrenzungEingestellt; }
    void ResetLandabgrenzungEingestellt()
    {
        LandabgrenzungEingestellt = eKarteLandabgrenzungNichtEingestellt;
    }
    void setLandZoomOffset(float maxzoomfaktor, bool maximum);
    bool SetLandabgrenzungDXCC();
    // The rectangle of an IOTA group from its corners in degrees.
    bool SetLandabgrenzungIOTA(const QString& gruppe, double x1, double y1, double x2, double y2);
    void setIOTAZoomOffset(float maxzoomfaktor);
    void setLocZoomOffset(float maxzoomfaktor);
    bool PositionInZoomOffset() const;
    // Shows a locator, an entity or an IOTA group; the IOTA group comes with its corners
    // (none: not found).
    void _SetPositionLocDXCCIOTA(const QString& aloc, const QString& adxcc, const QString& aiota,
        bool nichtgrossdxcc, float maxzoomfaktor, const std::optional<TIOTAEcken>& iotaEcken = std::nullopt);
    int ZeichneLandabgrenzung();
    void ZeichnePosition(uint8_t art);
    MinMaxRec LandAbgrenzung;
    QString _s6_zeigelocators;

    // --- palettes of the current frame ---
    TColorArray globfarbenphys_tca {};
    int globfarbenindexphys = 0;
    TColorArray globfarbendl_tca {};
    int globfarbenindexdl = 0;
    TColorArray globfarbenPOL_tca {};
    int globfarbenindexPOL = 0;
    ToSetupKarten aKarten;

    // --- public switches and state ---
    bool czeichnePhysis = false, czeichnePolitisch = false, czeichneGradnetz = false, czeichnePrefix = false,
         czeichneLighthouse = false, czeichneLocator = false, czeichneOrte = false;
    bool czeichneCQ = false, czeichneITU = false, czeichneFlaggend = false;
    bool czeichneLocStat = false;
    bool czeichneLocEinfach_NurGroesstFelder = false,
         czeichneLocEinfach_GroesstFelderMitGrossfeldGitter = false,
         czeichneLocEinfach_NurGrossFelderFett = false, czeichneLocEinfach_NurGrossFelderDuenn = false;
    bool AbbruchZeichnen = false;
    bool moving = false;
    bool keineInterpolation = false;
    // Shadows under filled areas as their rims only (TKarteFlachProjektion::saum); off for the
    // tests that compare with the whole shadows.
    bool schattenSaum = true;
    bool stopzeichnen = true;
    bool stopgrayline = false;
    bool zeichneQSOs = false;
    bool zeichneDXCCs = false;
    // A view draws the prefixes painted only, for its own time, whatever the user's setting
    // "DXCC-Buchstaben anklickbar" says (the statistics: a click there belongs to their marks).
    // The setting itself stays the user's.
    bool prefixNurGemalt = false;
    bool zeigeposition = false;
    bool sattransparent = false;
    // Whether the base map is kept between passes and frames; false draws it in every pass.
    bool grundkarteMerken = true;
    // When set, the QSOs to draw are these (the statistics' station marks) instead of the
    // project's; an empty list draws none.
    std::optional<std::vector<TKarteQSO>> tsqso;
    TPrefix KartePrefix;
    enumKarteZeichneModus eZeichenmodus = eKarteZeichneModusNormal;
    enumPaintPanelMuster UntergrundMuster = ePaintPNone;
    TColor karterandcolor_tc = 12803865;
    bool czeichneDL() const { return a.czeichneDL; }
    void setCzeichneDL(bool b) { a.czeichneDL = b; }
    // Copy of the last finished frame, and for maps with a transfer picture its copy.
    QImage tempbitmapA32;
    QImage transferbitmap;
    QWidget* OwnerForm_alt = nullptr;
    QWidget* OwnerPanel = nullptr;

protected:
    // The frame picture during a pass.
    QImage* allbitmap() { return allbitmapa.isNull() ? nullptr : &allbitmapa; }

private:
    void frame(bool druck);
    void ZeichnePrim(int pass, bool druck);
    bool InitBitmaps(QString& t);
    void Reinit(QString& t);
    bool ownerBereit() const;
    void warte(double ms);
    // The zoom factor one step in or out leads to, capped and floored as the steps are.
    double zoomSchritt(bool plus) const;
    // A step of ZoomPlusMinus to zoom z: in keeps the point under (x, y) there, out moves it to
    // the centre; (0, 0) keeps the centre.
    void zoomStufe(bool plus, double z, int x, int y);
    // Shifts the offsets so that a position (latitude positive to the south) lands on pixel (x, y).
    void legePunktAuf(double lon, double latSued, int x, int y);
    // Pen and brush of a feature; false when it is not drawn. offen: drawn as an open line.
    bool FlaecheVorbereiten(uint8_t& code, bool alsLinie, bool schatten, uint8_t modus, uint8_t hervorheben,
        int pixelgroesse, double stiftbreite, bool nurUmriss, bool& offen);
    void FlaecheAusgeben(const QPoint* punkte, int anzahl, uint8_t code, bool offen);
    // The flat map's projection of the current view, for shapes projected where painted.
    TKarteFlachProjektion flachProjektion(float aw, float ah) const;
    // Turns a stored point list into distinct consecutive pixels.
    int punkteZuPixel(const TDLPunktRec& p, float aw, float ah, std::vector<QPoint>& ziel) const;
    // Pixels of a closed point list on the globe, cut at the rim; distinct consecutive pixels.
    void globusPixel(int n, const std::function<void(int, double&, double&)>& punkt, float aw, float ah,
        std::vector<QPoint>& ziel) const;
    // The visible window in map fractions (right, bottom, left, top), as the caches take it.
    void sichtbereich(float ah, float& sw, float& sh, float& nw, float& nh) const;
    bool globusBoxSichtbar(float minx, float maxx, float miny, float maxy) const;
    TKarteGrundbild::Schluessel grundSchluessel() const;
    void haltBewegung(bool horizontal, int richtung, bool& stop);
    void haltDrehung(int richtung, bool& stop);
    void zeigeZoom();
    void ZeichneZone(bool cq);
    // Locator layer pieces (KarteallLoc.cpp).
    void LocGroesse(int& ow, int& oh) const;
    void LocLinien(double n, int breite);
    void LocText(double n, double u, double e);
    void LocAnzeige(double n);
    void rechteckRahmen(int l, int t, int r, int b);
    // Distance rings (KarteallEntfernung.cpp).
    void ZeichneEntfernungslinien(int dichte, QString& t);
    void ZeichneOrt(const TOrtRec& ort, int w, int h, double zf);

    TKarteAnsicht a;
    uint8_t baktiv = 0;
    bool inzeichnealle = false;
    bool mitTransferBitmap = false;
    int TransferWidth = 0, TransferHeight = 0;
    TIRect _KarteAllRect, KarteRandRect;
    int KarteRandLinks = 0, KarteRandOben = 0, KarteRandRechts = 0, KarteRandUnten = 0;
    bool moverightstop = false, moveleftstop = false, movetopstop = false, movebottomstop = false,
         drehrightstop = false, drehleftstop = false;
    bool MitPositionPicture = false;
    bool temp32 = false; // the 32-bit working surface of the world maps is in use
    int startzeith = 0, startzeitm = 0, startzeits = 0, startzeitu = 0;
    float FontSkal = 1;
    QString DefFontName = QStringLiteral("Arial");
    TdbProject* dbProjectZeichneQSOs = nullptr;
    IKarteQSOQuelle* qsoQuelle = nullptr;

    QImage allbitmapa;
    QImage graylineBildA;
    QPointer<QLabel> leuchtturmlabel;
    QPointer<QMenu> flaggemenue;
    int32_t li_aktflagge = 0;
    int m_fotoFehler = 0;
    QString m_leuchtturmText;
    QImage randbitmap;
    enumKarteLandabgrenzung LandabgrenzungEingestellt = eKarteLandabgrenzungNichtEingestellt;
    std::unique_ptr<TKartePinsel> pinsel;
    TKarteGrundbild grundbild;
    // Set while the frame picture holds exactly the kept base map, nothing drawn over it yet.
    bool grundbildFrisch = false;
    // Colours of the picture's background and of the area around the globe of this pass.
    TColor m_untergrund = 0, m_rundum = 0;
    // The colour-band smoothing's source and its row and column results, kept from frame to
    // frame: picture-sized, they would be taken from the system and touched afresh each time.
    QImage glaettQuelle, glaettZeilen, glaettSpalten;
    std::optional<TTrefferBild> m_testqsobmp;
    std::vector<TKarteQSO> testqsoliste;
    // Positions of the locators the QSO marks were drawn at (a pure function of the text).
    struct LocatorGrad
    {
        double lon = 0, lat = 0;
        bool gueltig = false;
    };
    static constexpr qsizetype MaxLocatorGrad = 1000000;
    QHash<QString, LocatorGrad> m_locatorGrad;
    // Longitude and latitude of a QSO's locator; false when it gives no position.
    bool locatorGrad(const QString& locator, double& lon, double& lat);
    // The marks of a frame: where and how each is drawn, kept from frame to frame.
    struct MarkenOrt
    {
        float lon = 0, lat = 0;
        bool bestaetigt = false;
        int32_t wert = 0; // its hit-test value, 0 for none

        bool operator==(const MarkenOrt&) const = default;
    };
    std::vector<MarkenOrt> m_markenOrte;
    // The source's stand (IKarteQSOQuelle::stand) testqsoliste and m_markenOrte were made from
    // by a complete walk; 0 when they were not.
    uint64_t m_qsoStand = 0;
    std::vector<TEllipsenMarke> m_marken;
    // Everything but the marks' places the last frame's marks and hit test were drawn from. A
    // frame whose marks changed draws them straight into the picture: a layer would only be
    // cleared and laid over. A frame with the same places and inputs as the last draws them on a
    // clear layer of the picture's size, which frames after it lay over the picture, keeping the
    // hit-test picture: a million marks cost no more to show again than the covered pixels.
    struct MarkenStil
    {
        TKarteAnsicht ansicht;
        int breite = 0, hoehe = 0, radius = 0, stift = 0;
        bool voll = false;
        TColor gearbeitet = 0, bestaetigt = 0;

        bool operator==(const MarkenStil&) const = default;
    };
    MarkenStil m_markenStil;
    // The hit-test picture and m_marken hold the marks of m_markenStil and m_markenOrte.
    bool m_markenGueltig = false;
    // The layer holds them too.
    bool m_markenEbeneGueltig = false;
    QImage m_markenEbene;
    // The layer's rows that hold marks: von .. bis - 1.
    int m_markenVon = 0, m_markenBis = 0;

    // The wheel's notches at one pointer place: the place they keep and the zoom they started
    // from, counted in notches. A notch continues the run only when the view is still the one the
    // last notch left; a run that is continued keeps the same place under the pointer and returns
    // to its starting zoom exactly, where rounding each notch afresh would drift by a pixel a notch.
    struct RadLauf
    {
        bool gueltig = false;
        int zeigerX = 0, zeigerY = 0;
        double lon = 0, latSued = 0;
        double zStart = 0;
        int kerben = 0;
        TKarteAnsicht nachher;
    };
    RadLauf m_radLauf;
    int m_volleZeichnungen = 0;

    QPointer<TpzInteraktivImage> _karteimageA;
    QPointer<TpzInteraktivImage> _karterandA;
    std::unique_ptr<QTimer> timerresize, graylinetimer, positiontimer;
    QPointer<QLabel> lzoomlabel;
    QPointer<QSlider> zoomtrackbar;
};
