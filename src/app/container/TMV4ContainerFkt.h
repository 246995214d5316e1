// The work of the map window that is not tied to one form: moving and turning the map, its mouse
// mode, positioning it on a locator, gathering what is known about a map point or a call sign,
// the information boxes beside a map point and the web-link templates. One global instance keeps
// the little state these share between calls (web values, box geometry). GUI thread only.
#pragma once

#include "app/container/TInfoBild.h"
#include "app/container/TTestBlase.h"
#include "logbook/QsoBedingung.h"
#include "logbook/TQsoMarken.h"
#include "platform/TColor.h"
#include "radio/TOhneLand.h"
#include "web/enumWebbrowclick.h"

#include <QCursor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QListWidget;
class QProgressBar;
class QTimer;
class QWidget;
class TKarteallInterface;
class TPrefix;
class TdbOrteBase;
class TdbIOTA;
class TdbPrefix;
class TQsoStandort;
class TdbProject;
class TdbQSO;
class TpzBrow;

// The lines of an information box between a gatherer and a box builder: country information
// of a prefix, call data of a call sign, and the lines of a QSO box.
using Tlip_Array = std::array<QString, 20>;
using Tlic_Array = std::array<QString, 20>;
using Tliq_Array = std::array<QString, 20>;

enum enumKarteStatFortschritt {
    eKarteStatFInit1,
    eKarteStatFProgress1,
    eKarteStatFEnd1,
    eKarteStatFInit2,
    eKarteStatFProgress2,
    eKarteStatFEnd2
};
// Progress of the map statistics run: mode, position, maximum, and a cancel request.
using PFortschrittKarteStat = std::function<void(enumKarteStatFortschritt, int, int, bool&)>;

// One web link of the map window: caption, template or address, shown or not.
struct TWebLinkAnzeige
{
    QString text;
    QString adresse;
    bool sichtbar = false;
};

class TMV4ContainerFkt
{
public:
    // --- map moves and mouse mode ---
    // Position marker off, shown position 0/0, normal drawing mode, empty prefix record; zoom,
    // offsets and projection stay.
    void resetKartePos(TKarteallInterface* Karte);
    // Move per projection: the rectangular map moves, the globe and the azimuthal map turn
    // (left and right swapped), the globe does not turn up or down.
    void MoveLeft(TKarteallInterface* Karte, bool start);
    void MoveRight(TKarteallInterface* Karte, bool start);
    void MoveTop(TKarteallInterface* Karte, bool start);
    void MoveBottom(TKarteallInterface* Karte, bool start);
    // Mouse mode 0 zoom rectangle, 1 zoom lens, 2 hand, 3 none; the map window's buttons follow.
    void SetZoomLinse(TKarteallInterface* Karte, uint8_t i);
    // The cursor of mouse mode 0 to 3 (none for other values).
    static std::optional<QCursor> ZoomCursor(uint8_t modus);

    // --- positioning on a locator ---
    // Hands the locator to the map and computes zoom and offsets; welt tells whether the world
    // map (true) or the Germany map is to show it. The map's Germany switch is unchanged.
    void InitKarte_fuer_Loc(TKarteallInterface* Karte, const QString& s, bool& welt);
    // The decision alone: the locator t (capitals) centred at lon/lat, asked from the Germany map
    // (vonDL) or the world map; true for the world map.
    static bool LocAufWeltkarte(bool vonDL, double lon, double lat, const QString& t);

    // --- country information, call data ---
    // The lines of the country information of a prefix-table record; false when the record
    // stands for a prefix that cannot be resolved today.
    bool GetPrefix_und_Landinfo(TKarteallInterface* Karte, int PrefixRef, Tlip_Array& li);
    // The QSOs of the current logbook whose field equals (or begins with) wert.
    int GetQSOVorhanden(int globc, bool gleichlike, const QString& wert);
    static QString AddAuswahlSQLZusatz(const QString& auswahlsqlzusatz, const QString& s);
    // Gathers the call data of a call (qrzcom false) or takes over a web lookup's QTH and
    // locator (qrzcom true).
    bool CallSuchePrimGetDaten(Tlic_Array& liC, const QString& call, bool qrzcom, const QString& qth,
        const QString& loc, TKarteallInterface* Karte_, bool& loc2visible);
    // The position of the German place whose postcode is nearest to a 5-digit postcode; the
    // lower postcode wins a tie. False for anything but 5 digits or when no place is near.
    static bool PLZPosition(const QString& plz, double& lon, double& lat);
    // The time line of the country box for a UTC offset in hours at a given UTC time.
    static QString ZeitZeile(const QString& utcs, int utc, const QDateTime& jetztUtc);

    // The locator of a prefix's entity: the stored one, or, when the record stores none, the
    // six-character locator of its stored coordinates (none for 0/0). Prefix lists without
    // locators would otherwise leave a found entity without a place on the map.
    static QString PrefixLocator(const TPrefix& rec);

    // --- web links ---
    void ResetWebWerte();
    void VervollstaendigeWebWerte();
    // Captions, templates and visibility of the four links and the two extra links.
    void InitWebLinks(std::array<TWebLinkAnzeige, 6>& links);
    // The address for a template, or empty when the template's page cannot serve the call.
    QString parsewebbrowsertext(enumWebbrowclick& webbrowclick, const QString& ewebbrowsertext,
        const QString& karteloc, bool detailkarte);
    // The four built-in templates used when the web-link file is missing.
    static std::array<QString, 4> StandardVorlagen();
    // Reads "wjweb.txt" of the data folder (UTF-8 or Windows-1252, CR LF or LF, at most 64 KiB)
    // into web1 to web4, aqrzcom_user and aqrzcom_pw, one line each. Without the file the four
    // built-in links take web1 to web4. With fruehereBehalten a field whose line is missing keeps
    // what it had; without, web1 to web4 start empty (the login fields always keep theirs).
    void liesWebDatei(bool fruehereBehalten);
    // The page title at the end of an encyclopedia link: after the first ":" and the last "/".
    static QString SeitenTitel(const QString& link);

    // --- information boxes ---
    int ibSkal(int i, QWidget* f, bool schrift) const;
    // mindestBreite: a box width in pixels the box takes at least (the width its text needs).
    void infoinitBitmaps(TInfoBild& tb, TInfoBild& tbtext, QWidget* SkalForm, int tbwidth,
        int panelkarteuntergrundwidth, int fontsize, int mindestBreite = 0);
    // The box width that holds every text written into tbtext whole: tb's own width when they
    // fit, else wider, up to the map's width less 10 pixels either side (kartenBreite 0: no
    // bound). A text wider than that map is cut at its edge.
    static int InfoBreiteFuer(const TInfoBild& tb, const TInfoBild& tbtext, int kartenBreite);
    void infozeichneBitmap(TInfoBild& tb, TInfoBild& tbtext, const QString& acaption, double anz,
        QWidget* SkalForm, int panelkarteuntergrundwidth, TColor uebcolor);
    void ErstelleTextbitmapPrefix(
        TInfoBild& tbtext, const Tlip_Array& li, double& anz, int panelkartewidth, QWidget* SkalForm);
    void ErstelleTextbitmapCallSuchePrim(
        TInfoBild& tbtext, const Tlic_Array& liC, int& anz, int panelkartewidth, QWidget* SkalForm);
    void ErstelleTextBitmapOrteWelt(
        TInfoBild& tbtext, TdbOrteBase& dbOrt, double& anz, int panelkartewidth, QWidget* SkalForm);
    void ErstelleTextBitmapOrteDL(
        TInfoBild& tbtext, TdbOrteBase& dbOrt, double& anz, int panelkartewidth, QWidget* SkalForm);
    void ErstelleTextBitmapIOTA(
        TInfoBild& tbtext, TdbIOTA& dbIOTA, double& anz, int panelkartewidth, QWidget* SkalForm);
    void ErstelleTextBitmapLighthouse(
        TInfoBild& tbtext, TdbOrteBase& dbLighthouse, double& anz, int panelkartewidth, QWidget* SkalForm);
    void ErstelleTextBitmapLoc(
        TInfoBild& tbtext, const QString& s, double& anz, int panelkartewidth, QWidget* SkalForm);
    static QString GradString(double d, bool longlat);
    double GetZHeight(const TInfoBild& tbtext, int panelkarteuntergrundwidth, QWidget* SkalForm) const;
    void liTextout(TInfoBild& tc, float x, float y, const QString& s, TColor gc, QFont::Weight gewicht,
        bool unterstrichen = false);
    static float liTextWidth(const TInfoBild& tc, const QString& s);
    static float liBitmapWidth(const TInfoBild& tc) { return float(tc.bild.width()); }

    // --- box on the map ---
    // The edge of a box (x, y, w, h) its arrow to point p starts from.
    enum class PfeilKante { Oben, Unten, Links, Rechts };
    static PfeilKante PfeilKanteFuer(QPoint p, QRect box);
    // The two base points of the arrow on that edge, s the half base width.
    static std::array<QPoint, 2> PfeilBasis(PfeilKante k, QRect box, int s);
    // The rectangles of a box growing from start to end in steps of about stepwidth pixels.
    static std::vector<QRect> AnimationsSchritte(QRect start, QRect ende, double stepwidth);
    // Grows the box out of its map point to EndPosLeftTop on a panel with shadow and draws the
    // arrow to the point on the map picture; the panel is made on first use.
    void infoAnimationundPfeil(const QImage& titemp, QLabel* tiinfo, QPoint EndPosLeftTop, bool anim,
        TKarteallInterface* Karte_, QPointer<QWidget>& tpLandinfo, QWidget* panelKarteUntergrund,
        QWidget* SkalForm, QWidget* f, TColor uebcolor);
    // Grows Dest from start to ende showing Src scaled, one step every 10 ms on a timer; fertig
    // runs once the end is reached (not when Dest goes away first). A new growth stops the
    // running one.
    void animateImage32(const QImage& Src, QLabel* Dest, QRect start, QRect ende, double stepwidth,
        std::function<void()> fertig = {});
    // Whether a growth is under way.
    bool animiert() const { return !m_animation.isNull(); }
    // Stops a growth under way: the box it grows shows no more.
    void StoppeInfoAnimation();
    // The arrow of the box lies in the map picture. EntfernePfeil puts back the picture as it was
    // before the arrow; false when the picture changed since (only a new drawing takes it out
    // then). ZeichnePfeilNeu draws it into a new picture of the same view; VergissPfeil forgets
    // it once a new picture has none.
    bool EntfernePfeil(TKarteallInterface* Karte_);
    void ZeichnePfeilNeu(TKarteallInterface* Karte_);
    void VergissPfeil();
    // The link of a box under a point of the box picture: 0 or 1, -1 for none.
    static int LinkBei(const TInfoBild& tb, QPoint p);

    // --- map statistics (ContainerStatistik.cpp) ---
    // A band as the band lists hold it: blanks on the left to 5 characters, 8 for "cm" bands.
    static QString BandAuffuellen(const QString& band);
    // Fills the band and mode check lists from the logbook (grouped where the store groups, QSO
    // by QSO elsewhere): "alle auswählen", "alle abwählen", then the sorted entries. Lists filled
    // from the same logbook, unchanged since, stay as they are, with the user's ticks.
    void InitLogBandMode(TdbQSO* dbQSOLog, QListWidget* checklistband, QListWidget* checklistmode,
        int& anzqso, QProgressBar* progressstat);
    // The same with the way of reading chosen: gruppieren false walks every QSO.
    void InitLogBandModePrim(TdbQSO* dbQSOLog, QListWidget* checklistband, QListWidget* checklistmode,
        int& anzqso, QProgressBar* progressstat, bool gruppieren);
    // Which of the three kinds a run counts.
    enum class StatArt { Station, DXCC, Locator };
    // The condition of a run (bands, modes, confirmation, Germany, dates) on the project's
    // logbook; bestaetigung: 0 none, 1 confirmed, 2 not confirmed. heute is used for a missing
    // end date.
    static QsoBedingung StatistikBedingung(TdbProject& projekt, const QStringList& baender,
        const QStringList& modi, const QString& eqslr, int bestaetigung, StatArt art, bool dl,
        const QString& dvon, const QString& dbis, const QString& heute);
    // What the statistics' logbook list holds after a run over these choices (confirmed only
    // where the kind counts confirmed QSOs alone), without counting: browbedingung_ and, naming
    // it, browtitel_.
    void StatistikListe(TdbProject& projekt, const QStringList& baender, const QStringList& modi,
        const QString& eqslr, bool nurBestaetigte, StatArt art, bool dl, const QString& dvon,
        const QString& dbis, const QString& heute);
    // The heading over that list: what narrows it, in the user's words; empty when it holds the
    // whole logbook.
    static QString StatistikListenTitel(const QStringList& baender, const QStringList& modi,
        bool nurBestaetigte, bool nurDL, const QString& dvon, const QString& dbis);
    // The ticked entries of a band or mode check list.
    static QStringList AngekreuzteItems(QListWidget* liste);
    // The logbook list (over db) shows the QSOs of b, on every engine: its SQL filter, and the
    // rows the store decides where the engine ignores SQL. Without a table it drops the rows' filter.
    static void ZeigeInListe(TdbQSO* db, TpzBrow* brow, const QsoBedingung& b);
    // The map statistics run. listeVorbereiten readies the panel's logbook list on dbQSOBrow
    // before the passes (may be empty).
    void StatistikStart(TKarteallInterface* karte_, QListWidget* checklistband, QListWidget* checklistmode,
        const QString& eqslr_text, bool cstatbestaetigt_checked, TdbQSO* dbQSOBrow,
        const PFortschrittKarteStat& OnFortschritt, int anzqso, bool rstatStation_checked,
        bool rstatDXCC_checked, bool rstatLoc_checked, bool nurdl, QWidget* SkalForm, const QString& dvon,
        const QString& dbis, const std::function<void()>& listeVorbereiten = {});
    // Puts e into a sorted list (case ignored) unless it is there already.
    static void SortiertEinfuegen(QStringList& liste, const QString& e);

    // --- worked tests and their bubble (ContainerGearbeitet.cpp) ---
    enum class TestArt { QSO, Loc, DXCC };
    // The QSOs of a QSO mark's call (its home call, field equal) under the list's standing
    // condition; a call holding a list separator adds nothing, so it is never split.
    static QsoBedingung CallBedingung(const QString& call, TdbProject* projekt, const QsoBedingung& stehend);
    // The QSOs the DXCC statistics counted for an entity under the standing condition: those
    // TQsoStandort::entitaet gives that ADIF number, as the run placed them.
    static QList<qint64> EntitaetQSOs(TdbQSO& db, int adif, const QsoBedingung& stehend,
        QStringList* baender = nullptr, QStringList* modi = nullptr);
    // The tested locator as the heading and the list show it: 6 characters on the Germany map,
    // 4 otherwise, cut or padded with blanks.
    static QString LocGepolstert(const QString& loc, bool dl);
    bool TestQSO(int x, int y, const QString& loc, TKarteallInterface* Karte_, TdbQSO* dbQSOBrow,
        TdbProject* dbProjectFestZeichneQSOs, TpzBrow* BrowLogbuch, QWidget* SkalForm,
        QLabel* lstatqsoueberschrift);
    bool TestLoc(int x, int y, const QString& aloc, TKarteallInterface* karte_, TdbQSO* dbQSOBrow,
        TdbProject* dbProjectFestZeichneQSOs, QListWidget* checklistband, QListWidget* checklistmode,
        TpzBrow* BrowLogbuch, QWidget* SkalForm, QLabel* lstatqsoueberschrift);
    // x and y are relative to the marker (Sender); adif is its tag. The bubble and the list hold
    // exactly the QSOs the statistics counted for the entity (EntitaetQSOs).
    void TestDXCC(QWidget* Sender, int adif, int x, int y, TKarteallInterface* Karte_, TdbQSO* dbQSOBrow,
        TdbProject* dbProjectFestZeichneQSOs, TpzBrow* BrowLogbuch, QWidget* SkalForm,
        QLabel* lstatqsoueberschrift);
    // Shows the bubble beside map pixel (x, y): title, bands and modes; anim grows it in ten
    // steps of 10 ms. randfarbe is the outline.
    void BlaseCall(int x, int y, const QString& Call, const QStringList& tsband, const QStringList& tsmode,
        bool anim, TKarteallInterface* karte_, QWidget* SkalForm, TColor randfarbe = 0x00804000);
    // Hides the bubble and forgets the last tested QSO and locator.
    void HideBlaseCall();
    // The bubble of the worked tests.
    TTestBlase blase;

    // --- state kept between calls ---
    TColor alttestqso = 0;
    QString alttestloc;
    int Landinfowidth = 0;
    int landinfoheight = 0;
    QPointF landinfoLefttop;
    QPointer<QLabel> tilandinfoschattenrechts_;
    QPointer<QLabel> tilandinfoschattenunten_;
    bool landinfoohneschatten = false;
    // The map point the box belongs to (longitude, latitude), set by the map window.
    QPointF landinfopLefttop;
    // The condition of the statistics pass being counted, and the logbook list's standing
    // condition: the QSOs the last run counted.
    QsoBedingung auswahlbedingung_;
    QsoBedingung browbedingung_;
    // The heading that names browbedingung_ (empty: the whole logbook).
    QString browtitel_;
    // The QSOs of the last entity run whose call names no entity on their date: the heading says
    // how many.
    TOhneLand statistikOhneLand_;
    // Web values of what the user chose last.
    float weblongitude = 0;
    float weblatitude = 0;
    QString webcall;
    QString webloc;
    QString webland;
    QString webzusatz1;
    QString webzusatz2;
    QString webprefix;
    // The web callbook's login from the web-link file; never traced or shown.
    QString aqrzcom_user;
    QString aqrzcom_pw;
    QString web1, web2, web3, web4;
    bool InfoAbbruch = false;
    bool instatistik = false;
    bool ininitlogbandmode = false;
    bool statistikabbruch = false;

private:
    // What the band and mode lists were filled from last, and what they were given.
    struct BandModeQuelle
    {
        TdbProject* projekt = nullptr;
        QString datei;
        TQsoMarken::Stand stand;
        QPointer<QListWidget> band, mode;
        QStringList baender, modi;
    };
    BandModeQuelle m_bandModeQuelle;
    QPointer<QTimer> m_animation;
    // The arrow drawn last: its point, its base on the box and its colour, and the map picture
    // without and with it (by cache key).
    struct Pfeil
    {
        bool da = false;
        // The picture control it was drawn on: another map's picture holds no arrow of it.
        QPointer<QWidget> bild;
        QPoint punkt;
        std::array<QPoint, 2> basis {};
        TColor farbe = 0;
        QImage ohne;
        qint64 mit = 0;
    };
    Pfeil m_pfeil;
    void pfeilMalen(TKarteallInterface* Karte_);
    // The common ending of a test: heading, list narrowed to the QSOs of liste, list repainted.
    void testEnde(TestArt art, const QString& wert, bool dl, TdbQSO* db, TpzBrow* brow, QLabel* ueberschrift,
        const QsoBedingung& liste);
    // A second click on the shown test: bubble hidden, list given back its standing condition,
    // heading gone.
    void testZurueck(TdbQSO* db, TpzBrow* brow, QLabel* ueberschrift);
    // One pass of the run; bestaetigt marks "J".
    void statistikDurchgang(TKarteallInterface* karte_, TdbQSO& db, TQsoStandort& standort,
        TdbProject* projekt, StatArt art, bool bestaetigt, bool nurBestaetigte, const QString& eqslr,
        const PFortschrittKarteStat& OnFortschritt);

private:
    // Steps of the box placement after the growth: panel, shadow, see-through parts, arrow.
    void platziereKasten(const QImage& titemp, QLabel* tiinfo, QPoint P, QPoint E, TKarteallInterface* Karte_,
        QPointer<QWidget>& tpLandinfo, QWidget* panelKarteUntergrund, QWidget* SkalForm, TColor uebcolor);
    void distanzBeam(const QString& loc, Tlic_Array& liC) const;
    void distanzZeilen(TInfoBild& tbtext, double lon, double lat, double& anz, double a);
    void koordinatenZeilen(TInfoBild& tbtext, double lon, double lat, double& anz, double a);
    void orteText(TInfoBild& tbtext, TdbOrteBase& dbOrt, double& anz, int panelkartewidth, QWidget* SkalForm,
        bool welt);
    // Writes t in up to two lines, the first as long as fits; returns the rectangle written.
    QRect zweiZeilen(
        TInfoBild& tbtext, const QString& t, int k, double& n, double a, TColor farbe, bool unterstrichen);
};

// The one container functions object of the program.
extern TMV4ContainerFkt MV4ContainerFkt;
