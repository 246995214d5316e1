// The map-data service: loads the layer data of the maps into memory once per run and hands
// it to the map engine through first/next iterators. Three point-list layers (physical map,
// world political map, Germany map) are byte caches mirrored in the files "dktemp1.dat" ...
// "dktemp6.dat", so later starts read six files instead of scanning the tables; places,
// lighthouses, CQ and ITU zones and the ADIF colours are plain arrays.
//
// Cache record, one per point list, in list-number order (little-endian, no gaps):
//
//   size   field
//   4      list number (int32)
//   4      ADIF number (int32), world political cache only
//   4 x 4  min x, max x, min y, max y (single)
//   4      point count n (int32), 0..8000
//   8 n    points (x single, y single)
//   1      colour number
//
// Index entry, one per cache record: min x, max x, min y, max y (single), position of the
// record in its cache (int32); 20 bytes. A cache file is that stream without any header.
//
//   file          content                      table
//   dktemp1.dat   cache of the physical map    "WJPP"
//   dktemp2.dat   its index
//   dktemp3.dat   cache of the world political "WJP"
//   dktemp4.dat   its index
//   dktemp5.dat   cache of the Germany map     "WJPD"
//   dktemp6.dat   its index
//
// Iterators (GUI thread; one pass per layer at a time, since the cursor lives here). Window
// parameters are scalar map coordinates (fractions of the full map's width and height, y from
// the top): swidth / sheight are the right / bottom edge of the visible window, nwidth /
// nheight its left / top edge, mAuflx / mAufly the smallest box width / height worth drawing.
// A list passes the window test when swidth > minx, maxx > nwidth, sheight > miny,
// maxy > nheight, maxy - miny >= mAufly and maxx - minx >= mAuflx (the last two alone are the
// size test). Point-list iterators fill the caller's TDLPunktRec and allocate nothing; array
// iterators return pointers into arrays owned here, valid until DeInit. Call FirstRec, then
// NextRec until false or nullptr.
#pragma once

#include "refdata/ProjektionsArt.h"
#include "refdata/TDLPunktRec.h"
#include "refdata/TKarteDBQuelle.h"
#include "refdata/TLighthouseRec.h"
#include "refdata/TMemStream.h"
#include "refdata/TOrtRec.h"
#include "refdata/TPrefPos.h"
#include "refdata/TPunkteZone.h"
#include "refdata/enumKarteLadeFortschritt.h"
#include "refdata/enumKarteZeichneModus.h"
#include "refdata/enumPunkte.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class QObject;

class TKarteDB
{
public:
    static constexpr int AnzCQ = 46;
    static constexpr int AnzITU = 88;
    // The place arrays' standard sizes. Record numbers only grow (a deleted place leaves its
    // number unused), so a table whose numbers run past them lengthens its array, up to
    // MaxOrteNummer, which only a damaged number reaches.
    static constexpr int MaxOrte = 20000;
    static constexpr int MaxOrteDL = 40000;
    static constexpr int MaxOrteNummer = 1 << 20;
    static constexpr int MaxLighthouse = 1500;
    static constexpr int AnzAdifFarben = 1000;

    using Tarraycq = std::array<TPunktecq, AnzCQ>;
    using Tarrayitu = std::array<TPunkteITU, AnzITU>;
    // Indexed by record number; entry 0 and unused numbers hold an empty caption.
    using TOrtearray = std::vector<TOrtRec>;
    using TOrtearrayDL = std::vector<TOrtRec>;
    using TLightHousearray = std::array<TLighthouseRec, MaxLighthouse + 1>;
    using TarrAdifFarbe = std::array<int32_t, AnzAdifFarben>;

    TKarteDB();
    ~TKarteDB();
    TKarteDB(const TKarteDB&) = delete;
    TKarteDB& operator=(const TKarteDB&) = delete;

    // With true everything, with false the point-list caches and ADIF colours only.
    void Init(bool vollstaendig);
    // Places, lighthouses and zones when they are not loaded yet.
    void InitRest();
    // Rebuilds both place arrays now.
    void InitMapOrte();
    void DeInit();

    // Where places, lighthouses and ADIF colours come from; none leaves those layers empty.
    void setQuelle(TKarteDBQuelle* q) { quelle = q; }
    // Owner of the progress window (the window that asked for the build).
    void setFensterOwner(QObject* w) { fensterOwner = w; }
    // The folder of the cache files (with trailing "/"): the temporary folder, else the data
    // folder.
    static QString CacheOrdner();
    static QString CacheDatei(int nr);
    // Deletes the cache files built from the table, so the next load rebuilds them from it.
    static void InvalidiereCache(enumPunkte was);
    static void InvalidiereCaches();
    // Whether the last point-list load showed the progress window (at least one rebuild).
    bool letzteLadungMitFenster() const { return mitFenster; }
    // Which caches the last load rebuilt (1 physical, 2 world political, 3 Germany).
    const std::array<bool, 3>& letzteNeubauten() const { return neugebaut; }

    // A cache pair as this service writes it: every record where its index entry says, inside
    // the stream, with a valid count and the same box, records back to back to the end.
    static bool CacheGueltig(const TMemStream& vcache, const TMemStream& amem, bool mitAdif, QString* grund);

    bool DLPunkteFirstRec(float swidth, float sheight, float nwidth, float nheight, float mAuflx,
        float mAufly, TDLPunktRec& punkt);
    bool DLPunkteNextRec(float swidth, float sheight, float nwidth, float nheight, float mAuflx, float mAufly,
        TDLPunktRec& punkt);
    // durchgang: 1 shadow, 2 areas, 3 borders; projektion: on the globe every list (the engine
    // culls the far side), on the azimuthal map the size test only; d_GlobusXMitte: the globe
    // centre's longitude as a fraction of the map width.
    bool WeltPunkteFirstRec(float swidth, float sheight, float nwidth, float nheight, float mAuflx,
        float mAufly, uint8_t durchgang, enumKarteZeichneModus zeichenmodus, enumProjektionsArt projektion,
        double d_GlobusXMitte, TDLPunktRec& punkt);
    bool WeltPunkteNextRec(float swidth, float sheight, float nwidth, float nheight, float mAuflx,
        float mAufly, uint8_t durchgang, enumKarteZeichneModus zeichenmodus, enumProjektionsArt projektion,
        double d_GlobusXMitte, TDLPunktRec& punkt);
    bool WeltPhysisPunkteFirstRec(float swidth, float sheight, float nwidth, float nheight, float mAuflx,
        float mAufly, enumProjektionsArt projektion, double d_GlobusXMitte, TDLPunktRec& punkt);
    bool WeltPhysisPunkteNextRec(float swidth, float sheight, float nwidth, float nheight, float mAuflx,
        float mAufly, enumProjektionsArt projektion, double d_GlobusXMitte, TDLPunktRec& punkt);
    // Every world political list with its box; a list across the map's left and right edge
    // comes back with minx > maxx (and likewise for y). Shares its cursor with the world
    // iterator: do not interleave the two.
    bool WeltPunkteMinFirstRec(
        int32_t& Nummer, int32_t& ADIF, float& minx, float& miny, float& maxx, float& maxy);
    bool WeltPunkteMinNextRec(
        int32_t& Nummer, int32_t& ADIF, float& minx, float& miny, float& maxx, float& maxy);

    // Every entry, used or not (an empty caption marks an unused one).
    const TLighthouseRec* LightHouseFirstRec();
    const TLighthouseRec* LightHouseNextRec();
    const TOrtRec* OrteFirstRec();
    const TOrtRec* OrteNextRec();
    const TOrtRec* OrteDLFirstRec();
    const TOrtRec* OrteDLNextRec();
    const TPunktecq* CQFirstRec();
    const TPunktecq* CQNextRec();
    const TPunkteITU* ITUFirstRec();
    const TPunkteITU* ITUNextRec();
    // Colour number of the entity, 0 when none or out of 1..1000.
    uint8_t GetADIFFarbe(int32_t ADIF) const;
    // Counts every load and release of the point lists and ADIF colours, so a picture drawn
    // from them can tell whether it is still current.
    uint64_t Datenstand() const { return datenstand; }

    // One point-list cache: its table, files, progress rows and guard.
    struct CacheArt;

    // Filled and read by the map engine; emptied by DeInit.
    std::vector<TPrefPos> PrefPosArr;

private:
    void InitMapprocessor(uint8_t mode);
    void InitPunktCaches();
    void InitMapOrteAni();
    void InitLighthouseArray();
    void InitPunkteZonen();
    void InitPrefixADIFFarbe();
    // A load leaves the places and the zones for their first reader: a start whose first
    // picture draws none of them does not wait for their tables.
    void orteBeiBedarf();
    void zonenBeiBedarf();
    bool ladeCache(const CacheArt& a, TMemStream& vcache, TMemStream& amem);

    // Records skipped while the trace display is off; traced once it is back on.
    void meldeUebersprungen();
    QStringList uebersprungen;
    TKarteDBQuelle* quelle = nullptr;
    QObject* fensterOwner = nullptr;
    bool mitFenster = false;
    bool restGeladen = false;
    bool orteOffen = false;
    bool zonenOffen = false;
    std::array<bool, 3> neugebaut {};
    uint64_t datenstand = 0;

    std::unique_ptr<TMemStream> vcache1, vcache2, vcache3;
    std::unique_ptr<TMemStream> aMem1, aMem2, aMem3;
    int64_t Mem1position = 0;
    std::unique_ptr<Tarraycq> p_arraycq;
    std::unique_ptr<Tarrayitu> p_arrayitu;
    std::unique_ptr<TOrtearray> p_Ortearray;
    std::unique_ptr<TOrtearrayDL> p_OrtearrayDL;
    std::unique_ptr<TLightHousearray> p_LightHouseArray;
    std::unique_ptr<TarrAdifFarbe> p_arrAdifFarbe;
    int32_t LighthouseIndex = 0, CQIndex = 0, ITUIndex = 0, OrteIndex = 0, OrteDLIndex = 0;
};

// The program's one map-data service.
TKarteDB& KarteDB();
