#include "refdata/TKarteDB.h"

#include "base/BaseHooks.h"
#include "base/TErsetztBericht.h"
#include "base/TProgrammFkt.h"
#include "base/ToSetups.h"
#include "db/TSQLiteDriverListe.h"
#include "platform/FileLookup.h"
#include "refdata/TOrteTextDatei.h"
#include "refdata/TdbOrte.h"
#include "refdata/TdbPunkte.h"
#include "refdata/Tmemrec.h"
#include "refdata/ToDatPunkte.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

static_assert(std::endian::native == std::endian::little, "cache points are copied as stored");

struct TKarteDB::CacheArt
{
    enumPunkte tab;
    int datei; // number of the cache file; the index file is the next one
    const char* legacy; // the legacy file whose size guards the cache
    uint8_t zeile; // progress row of the cache; the index has the next one
    int32_t (ToSetupKarten::*guard)() const;
    void (ToSetupKarten::*setGuard)(int32_t);
};

namespace {

const std::array<TKarteDB::CacheArt, 3>& cacheArten();

bool groesseTest(const Tmemrec& e, float mAuflx, float mAufly)
{
    return e.maxy - e.miny >= mAufly && e.maxx - e.minx >= mAuflx;
}

bool fensterTest(const Tmemrec& e, float swidth, float sheight, float nwidth, float nheight, bool mitGroesse,
    float mAuflx, float mAufly)
{
    return swidth > e.minx && e.maxx > nwidth && sheight > e.miny && e.maxy > nheight
        && (!mitGroesse || groesseTest(e, mAuflx, mAufly));
}

// The end mark, a negative position or a box beyond the ranges ends a point-list index.
bool eintragUngueltig(const Tmemrec& e, float minGrenze, float maxGrenze)
{
    return e.istEndmarke() || e.apos < 0 || e.minx < minGrenze || e.miny < minGrenze || e.maxx > maxGrenze
        || e.maxy > maxGrenze;
}

// The list at apos into punkt; kopf is the offset of the point count (20, or 24 with ADIF).
// False when any part of it lies outside the cache or its count is no count.
bool leseListe(const TMemStream& cache, int64_t apos, int kopf, TDLPunktRec& punkt)
{
    const int64_t groesse = cache.Size();
    if (apos < 0 || apos + kopf + 4 > groesse)
        return false;
    const uint8_t* p = cache.Memory() + apos;
    const int32_t n = LeBytes::i32(p + kopf);
    if (n < 0 || n > TDLPunktRec::MaxPunkte || apos + kopf + 4 + int64_t(8) * n + 1 > groesse)
        return false;
    punkt._nummer = LeBytes::i32(p);
    punkt.punkti = n;
    punkt.gespeichert = p + kopf + 4;
    punkt.punkteDa = false;
    if (!punkt.nurVerweis)
        punkt.punkteHolen();
    punkt.farbe_tc = p[kopf + 4 + 8 * n];
    return true;
}

void setzeBox(TDLPunktRec& punkt, const Tmemrec& e)
{
    punkt.minx = e.minx;
    punkt.maxx = e.maxx;
    punkt.miny = e.miny;
    punkt.maxy = e.maxy;
}

void trace(const QString& s)
{
    ProgrammFkt.SQLMonitor(s);
}

// Reads a user place file and says which of its names the place records could not hold whole:
// the count in a notice, the first lines in it and in the protocol.
// The file's places follow the table's records up to the array's standard size; where the table
// already reaches past it, they get as many entries again after its last record.
void leseOrteText(
    const QString& datei, std::vector<TOrtRec>& array, int32_t standard, int32_t& laufindex, int32_t zoom)
{
    const int32_t limit
        = laufindex < standard ? standard : std::min(laufindex + standard, TKarteDB::MaxOrteNummer);
    const size_t vorher = array.size();
    array.resize(std::max(vorher, size_t(limit) + 1));
    TErsetztBericht bericht;
    TOrteTextDatei::Lese(datei, array.data(), limit, laufindex, zoom, &bericht);
    array.resize(std::max(vorher, size_t(std::max(laufindex, 0)) + 1));
    if (bericht.anzahl() == 0)
        return;
    const QStringList zeilen = bericht.zeilen();
    for (const QString& z : zeilen)
        trace(QStringLiteral("TKarteDB %1 %2").arg(datei, z));
    BaseHooks::messages().pzHinweis(QStringLiteral("Orte"), QStringLiteral("Nicht alle Zeichen übernommen"),
        datei + QStringLiteral(": ") + bericht.satz() + u'\n' + zeilen.join(u'\n'), false);
}

// Switches the trace monitor's display off for table reads that should leave no lines and
// puts it back as it was.
class MonitorStill
{
public:
    MonitorStill()
        : vorher(ProgrammFkt.SQLMonitorGetSetAnzeige(false))
    { }
    ~MonitorStill() { ProgrammFkt.SQLMonitorGetSetAnzeige(vorher); }

private:
    bool vorher;
};

const std::array<TKarteDB::CacheArt, 3>& cacheArten()
{
    static const std::array<TKarteDB::CacheArt, 3> arten = { {
        { ePunktePhysis, 1, "wjpp.dat", 1, &ToSetupKarten::wjppgroesse, &ToSetupKarten::setwjppgroesse },
        { ePunkte, 3, "wjp.dat", 3, &ToSetupKarten::wjpgroesse, &ToSetupKarten::setwjpgroesse },
        { ePunkteDL, 5, "wjpd.dat", 5, &ToSetupKarten::wjpdgroesse, &ToSetupKarten::setwjpdgroesse },
    } };
    return arten;
}

int64_t legacyGroesse(const char* name)
{
    const QString pfad = FileLookup::findCaseInsensitive(ToSetups.DirDaten(), QLatin1String(name));
    return pfad.isEmpty() ? 0 : QFileInfo(pfad).size();
}

// Resetting a table's connection opens the table first; without the data database there is
// nothing to commit, and opening would create the file (in the current folder when no data
// folder is set).
bool datenDateiDa()
{
    return !ToSetups.DirDaten().isEmpty()
        && QFileInfo::exists(ToSetups.DirDaten() + ToSQLiteDriverListe().GetDateiName(eTreiberTabDaten));
}

} // namespace

TKarteDB& KarteDB()
{
    static TKarteDB db;
    return db;
}

TKarteDB::TKarteDB() = default;

TKarteDB::~TKarteDB()
{
    DeInit();
}

QString TKarteDB::CacheOrdner()
{
    const QString temp = ToSetups.DirTemp();
    return temp.isEmpty() ? ToSetups.DirDaten() : temp;
}

QString TKarteDB::CacheDatei(int nr)
{
    return CacheOrdner() + QStringLiteral("dktemp%1.dat").arg(nr);
}

void TKarteDB::InvalidiereCache(enumPunkte was)
{
    for (const CacheArt& a : cacheArten())
        if (a.tab == was) {
            QFile::remove(CacheDatei(a.datei));
            QFile::remove(CacheDatei(a.datei + 1));
        }
}

void TKarteDB::InvalidiereCaches()
{
    for (const CacheArt& a : cacheArten())
        InvalidiereCache(a.tab);
}

void TKarteDB::Init(bool vollstaendig)
{
    trace(QStringLiteral("TKarteDB.Init in"));
    InitMapprocessor(vollstaendig ? 0 : 1);
    trace(QStringLiteral("TKarteDB.Init out"));
}

void TKarteDB::InitRest()
{
    trace(QStringLiteral("TKarteDB.InitRest in"));
    if (!restGeladen)
        InitMapprocessor(2);
    trace(QStringLiteral("TKarteDB.InitRest out"));
}

void TKarteDB::InitMapOrte()
{
    orteOffen = false;
    try {
        InitMapOrteAni();
    } catch (const std::exception& e) {
        trace(QStringLiteral("TKarteDB.InitMapOrte %1").arg(QString::fromUtf8(e.what())));
    }
}

void TKarteDB::DeInit()
{
    ++datenstand;
    restGeladen = false;
    orteOffen = false;
    zonenOffen = false;
    vcache1.reset();
    vcache2.reset();
    vcache3.reset();
    aMem1.reset();
    aMem2.reset();
    aMem3.reset();
    Mem1position = 0;
    p_arraycq.reset();
    p_arrayitu.reset();
    p_Ortearray.reset();
    p_OrtearrayDL.reset();
    p_LightHouseArray.reset();
    p_arrAdifFarbe.reset();
    PrefPosArr.clear();
}

void TKarteDB::InitMapprocessor(uint8_t mode)
{
    trace(QStringLiteral("TKarteDB.InitMapprocessor in"));
    if (mode == 0 || mode == 1)
        InitPunktCaches();
    if (mode == 0 || mode == 2) {
        p_Ortearray.reset();
        p_OrtearrayDL.reset();
        orteOffen = true;
        {
            MonitorStill still;
            InitLighthouseArray();
        }
        p_arraycq.reset();
        p_arrayitu.reset();
        zonenOffen = true;
        restGeladen = true;
    }
    if (mode == 0 || mode == 1) {
        MonitorStill still;
        InitPrefixADIFFarbe();
    }
    // A load commits and reopens the German-place table's connection, as after the point lists.
    if ((mode == 0 || mode == 2) && datenDateiDa())
        TdbOrte(eOrteDL, eTreiberSQLite).ResetDatenbank();
    meldeUebersprungen();
    trace(QStringLiteral("TKarteDB.InitMapprocessor out"));
}

bool TKarteDB::CacheGueltig(const TMemStream& vcache, const TMemStream& amem, bool mitAdif, QString* grund)
{
    auto fehler = [&](const QString& s) {
        if (grund)
            *grund = s;
        return false;
    };
    if (amem.Size() % Tmemrec::Groesse != 0)
        return fehler(QStringLiteral("Index endet in einem Eintrag"));
    const int kopf = mitAdif ? 24 : 20;
    const int64_t groesse = vcache.Size();
    int64_t erwartet = 0;
    for (int64_t i = 0; i < amem.Size(); i += Tmemrec::Groesse) {
        const uint8_t* e = amem.Memory() + i;
        if (LeBytes::i32(e + 16) != erwartet)
            return fehler(
                QStringLiteral("Eintrag %1 zeigt nicht auf den nächsten Satz").arg(i / Tmemrec::Groesse));
        if (erwartet + kopf + 4 > groesse)
            return fehler(QStringLiteral("Satz %1 endet hinter dem Cache").arg(i / Tmemrec::Groesse));
        const uint8_t* s = vcache.Memory() + erwartet;
        const int32_t n = LeBytes::i32(s + kopf);
        if (n < 0 || n > TDLPunktRec::MaxPunkte)
            return fehler(QStringLiteral("Satz %1 mit %2 Punkten").arg(i / Tmemrec::Groesse).arg(n));
        const int64_t ende = erwartet + kopf + 4 + int64_t(8) * n + 1;
        if (ende > groesse)
            return fehler(QStringLiteral("Satz %1 endet hinter dem Cache").arg(i / Tmemrec::Groesse));
        if (std::memcmp(e, s + kopf - 16, 16) != 0)
            return fehler(
                QStringLiteral("Satz %1 mit anderem Rechteck als sein Eintrag").arg(i / Tmemrec::Groesse));
        erwartet = ende;
    }
    if (erwartet != groesse)
        return fehler(QStringLiteral("Cache länger als sein Index"));
    return true;
}

bool TKarteDB::ladeCache(const CacheArt& a, TMemStream& vcache, TMemStream& amem)
{
    const QString d1 = CacheDatei(a.datei), d2 = CacheDatei(a.datei + 1);
    if (!QFile::exists(d1) || !QFile::exists(d2))
        return false;
    QString grund;
    if (!vcache.LoadFromFile(d1, &grund) || !amem.LoadFromFile(d2, &grund)) {
        trace(QStringLiteral("TKarteDB %1 nicht lesbar: %2").arg(d1, grund));
        return false;
    }
    if (!CacheGueltig(vcache, amem, a.tab == ePunkte, &grund)) {
        trace(QStringLiteral("TKarteDB %1 beschädigt: %2").arg(d1, grund));
        return false;
    }
    // A table changed behind the cache's back (another list count) makes it stale.
    TdbPunkte db(a.tab, eTreiberSQLite);
    if (db.ZaehleKeys(1, QString(), QString()) != amem.Size() / Tmemrec::Groesse) {
        trace(QStringLiteral("TKarteDB %1 passt nicht zur Tabelle").arg(d1));
        return false;
    }
    return true;
}

void TKarteDB::InitPunktCaches()
{
    ++datenstand;
    vcache1 = std::make_unique<TMemStream>();
    vcache2 = std::make_unique<TMemStream>();
    vcache3 = std::make_unique<TMemStream>();
    aMem1 = std::make_unique<TMemStream>();
    aMem2 = std::make_unique<TMemStream>();
    aMem3 = std::make_unique<TMemStream>();
    Mem1position = 0;
    const std::array<TMemStream*, 3> caches = { vcache1.get(), vcache2.get(), vcache3.get() };
    const std::array<TMemStream*, 3> indexe = { aMem1.get(), aMem2.get(), aMem3.get() };

    std::array<bool, 3> geladen {};
    for (size_t k = 0; k < 3; ++k) {
        const CacheArt& a = cacheArten()[k];
        const int32_t d = int32_t(legacyGroesse(a.legacy)) - (ToSetups.getKarten()->*a.guard)();
        geladen[k] = d == 0 && ladeCache(a, *caches[k], *indexe[k]);
        if (!geladen[k]) {
            caches[k]->Clear();
            indexe[k]->Clear();
        }
        neugebaut[k] = !geladen[k];
    }
    mitFenster = !(geladen[0] && geladen[1] && geladen[2]);

    // The window comes from the progress factory the window layer installs; without one, and
    // when every cache was read from its file, the reports go nowhere.
    std::unique_ptr<IProgressWindow> fortschritt;
    if (mitFenster) {
        std::array<int64_t, 3> cacheMax {}, indexMax {};
        for (size_t k = 0; k < 3; ++k) {
            if (geladen[k]) {
                cacheMax[k] = caches[k]->Size();
                indexMax[k] = indexe[k]->Size();
                continue;
            }
            TdbPunkte db(cacheArten()[k].tab, eTreiberSQLite);
            cacheMax[k] = db.getAnzCacheBytes();
            indexMax[k] = int64_t(Tmemrec::Groesse) * db.ZaehleKeys(1, QString(), QString());
            caches[k]->Reserve(cacheMax[k]);
            indexe[k]->Reserve(indexMax[k]);
        }
        ProgressRequest anfrage;
        anfrage.owner = fensterOwner;
        anfrage.art = ProgressRequest::Art::KartenCaches;
        fortschritt = BaseHooks::createProgress(anfrage);
        fortschritt->Execute();
        for (size_t k = 0; k < 3; ++k) {
            const uint8_t z = cacheArten()[k].zeile;
            fortschritt->BalkenMaximum(z, int32_t(std::min<int64_t>(cacheMax[k], INT32_MAX)));
            fortschritt->BalkenMaximum(z + 1, int32_t(std::min<int64_t>(indexMax[k], INT32_MAX)));
        }
    }
    const PFortschrittKarteLade melde
        = [&fortschritt](enumKarteLadeFortschritt m, uint8_t w, int32_t anz, int32_t max) {
              if (!fortschritt)
                  return;
              if (m == eKarteLadeFInit)
                  fortschritt->BalkenMaximum(w, max);
              else if (m == eKarteLadeFProgress)
                  fortschritt->BalkenPosition(w, anz);
          };
    for (size_t k = 0; k < 3; ++k) {
        if (geladen[k])
            continue;
        const CacheArt& a = cacheArten()[k];
        {
            TdbPunkte db(a.tab, eTreiberSQLite);
            db.StartCache(false);
            db.FillCache(*caches[k], *indexe[k], a.zeile, melde);
            db.EndCache(false);
        }
        QString fehler;
        if (!caches[k]->SaveToFile(CacheDatei(a.datei), &fehler)
            || !indexe[k]->SaveToFile(CacheDatei(a.datei + 1), &fehler)) {
            trace(QStringLiteral("TKarteDB %1 nicht geschrieben: %2").arg(CacheDatei(a.datei), fehler));
            QFile::remove(CacheDatei(a.datei));
            QFile::remove(CacheDatei(a.datei + 1));
            continue;
        }
        ToSetupKarten karten = *ToSetups.getKarten();
        (karten.*a.setGuard)(int32_t(legacyGroesse(a.legacy)));
        ToSetups.setKarten(karten);
    }
    if (datenDateiDa())
        TdbPunkte(ePunktePhysis, eTreiberSQLite).ResetDatenbank();
}

void TKarteDB::InitMapOrteAni()
{
    trace(QStringLiteral("TKarteDB.InitMapOrteAni in"));
    p_Ortearray = std::make_unique<TOrtearray>(size_t(MaxOrte) + 1);
    p_OrtearrayDL = std::make_unique<TOrtearrayDL>(size_t(MaxOrteDL) + 1);
    TOrtearray& welt = *p_Ortearray;
    TOrtearrayDL& dl = *p_OrtearrayDL;
    int32_t lauf = 0;
    auto ablegen = [this, &lauf](std::vector<TOrtRec>& arr, const TOrtRec& r, const char* tabelle) {
        lauf = r.tag;
        if (r.tag < 0 || r.tag > MaxOrteNummer) {
            uebersprungen << (QStringLiteral(
                "TKarteDB.InitMapOrteAni %1 Satz %2 außerhalb 0..%3 übersprungen")
                                  .arg(QLatin1String(tabelle))
                                  .arg(r.tag)
                                  .arg(MaxOrteNummer));
            return;
        }
        // A place added after the table had filled the standard size is drawn too.
        if (size_t(r.tag) >= arr.size())
            arr.resize(size_t(r.tag) + 1);
        arr[size_t(r.tag)] = r;
    };
    if (quelle) {
        MonitorStill still;
        quelle->Orte(eKarteOrteWelt, [&](const TOrtRec& r) { ablegen(welt, r, "WJO"); });
    }
    trace(QStringLiteral("TKarteDB.InitMapOrteAni 1"));

    dl[1].tag = -1;
    lauf = 0;
    bool ok = true;
    if (quelle) {
        MonitorStill still;
        ok = quelle->Orte(eKarteOrteDL2, [&](const TOrtRec& r) { ablegen(dl, r, "WJOD2"); });
    }
    if (!ok)
        BaseHooks::messages().pzHinweis(
            QString(), QString(), QStringLiteral("Fehler bei Erstellung der DL-Orte-Datei"), false);
    const QString dlText = FileLookup::findCaseInsensitive(ToSetups.DirDaten(), QStringLiteral("DLORTE.TXT"));
    if (dl[1].tag != -1 && !dlText.isEmpty())
        leseOrteText(dlText, dl, MaxOrteDL, lauf, 8);

    welt.assign(size_t(MaxOrte) + 1, TOrtRec {});
    ok = true;
    if (quelle) {
        MonitorStill still;
        ok = quelle->Orte(eKarteOrteWelt2, [&](const TOrtRec& r) { ablegen(welt, r, "WJO2"); });
    }
    if (!ok)
        BaseHooks::messages().pzHinweis(
            QString(), QString(), QStringLiteral("Fehler bei Erstellung der Welt-Orte-Datei"), false);
    const QString weltText = FileLookup::findCaseInsensitive(ToSetups.DirDaten(), QStringLiteral("ORTE.TXT"));
    if (!weltText.isEmpty())
        leseOrteText(weltText, welt, MaxOrte, lauf, 129);

    if (dl[1].tag == -1 && quelle) {
        MonitorStill still;
        quelle->Orte(eKarteOrteDL, [&](const TOrtRec& r) { ablegen(dl, r, "WJOD"); });
    }
    if (dl[1].tag == -1)
        dl[1].tag = 0;
    meldeUebersprungen();
    trace(QStringLiteral("TKarteDB.InitMapOrteAni 5"));
    trace(QStringLiteral("TKarteDB.InitMapOrteAni out"));
}

void TKarteDB::orteBeiBedarf()
{
    if (!orteOffen)
        return;
    InitMapOrte();
    // The older German table may have been repaired while it was read: commit it as a load does.
    if (datenDateiDa())
        TdbOrte(eOrteDL, eTreiberSQLite).ResetDatenbank();
}

void TKarteDB::zonenBeiBedarf()
{
    if (!zonenOffen)
        return;
    zonenOffen = false;
    MonitorStill still;
    InitPunkteZonen();
}

void TKarteDB::meldeUebersprungen()
{
    for (const QString& s : std::exchange(uebersprungen, {}))
        trace(s);
}

void TKarteDB::InitLighthouseArray()
{
    trace(QStringLiteral("TKarteDB.InitLighthouseArray in"));
    p_LightHouseArray = std::make_unique<TLightHousearray>();
    if (quelle)
        quelle->Leuchttuerme([this](const TLighthouseRec& r) {
            if (r.tag < 0 || r.tag > MaxLighthouse) {
                uebersprungen << (QStringLiteral(
                    "TKarteDB.InitLighthouseArray Satz %1 außerhalb 0..%2 übersprungen")
                                      .arg(r.tag)
                                      .arg(MaxLighthouse));
                return;
            }
            (*p_LightHouseArray)[size_t(r.tag)] = r;
        });
    trace(QStringLiteral("TKarteDB.InitLighthouseArray out"));
}

namespace {

template <int N, size_t M> void leseZonen(enumPunkte tab, std::array<TPunkteZone<N>, M>& arr)
{
    TdbPunkte db(tab, eTreiberSQLite);
    size_t i = 0;
    for (bool ok = db.Erste(1, eDBLimitAll); ok && i < M; ok = db.Naechste(false, true), ++i) {
        const TPunkte& r = db.iRec();
        TPunkteZone<N>& z = arr[i];
        // A negative count is a damaged record: no points.
        z.li_AnzPunkte = std::clamp<int32_t>(r.li_AnzPunkte(), 0, N);
        for (int k = 0; k < z.li_AnzPunkte; ++k)
            z.arr_TP[size_t(k)] = r.punkt(k);
        z.sg_maxx = r.sg_maxx();
        z.sg_maxy = r.sg_maxy();
        z.sg_minx = r.sg_minx();
        z.sg_miny = r.sg_miny();
    }
}

} // namespace

void TKarteDB::InitPunkteZonen()
{
    trace(QStringLiteral("TKarteDB.InitPunkteCQ in"));
    p_arraycq = std::make_unique<Tarraycq>();
    leseZonen(ePunkteCQ, *p_arraycq);
    trace(QStringLiteral("TKarteDB.InitPunkteCQ out"));
    trace(QStringLiteral("TKarteDB.InitPunkteITU in"));
    p_arrayitu = std::make_unique<Tarrayitu>();
    leseZonen(ePunkteITU, *p_arrayitu);
    trace(QStringLiteral("TKarteDB.InitPunkteITU out"));
}

void TKarteDB::InitPrefixADIFFarbe()
{
    trace(QStringLiteral("TKarteDB.InitPrefixADIFFarbe in"));
    ++datenstand;
    p_arrAdifFarbe = std::make_unique<TarrAdifFarbe>();
    TarrAdifFarbe& f = *p_arrAdifFarbe;
    if (quelle)
        quelle->AdifFarben([&f](int32_t adif, int32_t farbe) {
            if (adif >= 1 && adif <= AnzAdifFarben)
                f[size_t(adif - 1)] = farbe & 0xFF;
        });
    // Entity 206 is drawn in the colour of entity 227.
    f[205] = f[226];
    trace(QStringLiteral("TKarteDB.InitPrefixADIFFarbe out"));
}

// --- Germany map ---------------------------------------------------------------------------

bool TKarteDB::DLPunkteFirstRec(
    float swidth, float sheight, float nwidth, float nheight, float mAuflx, float mAufly, TDLPunktRec& punkt)
{
    if (!vcache3 || !aMem3)
        return false;
    aMem3->Seek(0);
    return DLPunkteNextRec(swidth, sheight, nwidth, nheight, mAuflx, mAufly, punkt);
}

bool TKarteDB::DLPunkteNextRec(
    float swidth, float sheight, float nwidth, float nheight, float mAuflx, float mAufly, TDLPunktRec& punkt)
{
    if (!vcache3 || !aMem3)
        return false;
    // Every entry up to the end of the index counts, the last ones included.
    while (aMem3->Position() + Tmemrec::Groesse <= aMem3->Size()) {
        const Tmemrec e = Tmemrec::aus(aMem3->Memory() + aMem3->Position());
        aMem3->Seek(aMem3->Position() + Tmemrec::Groesse);
        if (eintragUngueltig(e, -1000.0f, 1.0e9f))
            return false;
        setzeBox(punkt, e);
        if (!fensterTest(e, swidth, sheight, nwidth, nheight, true, mAuflx, mAufly))
            continue;
        return leseListe(*vcache3, e.apos, 20, punkt);
    }
    return false;
}

// --- World political map -------------------------------------------------------------------

bool TKarteDB::WeltPunkteFirstRec(float swidth, float sheight, float nwidth, float nheight, float mAuflx,
    float mAufly, uint8_t durchgang, enumKarteZeichneModus zeichenmodus, enumProjektionsArt projektion,
    double d_GlobusXMitte, TDLPunktRec& punkt)
{
    if (!vcache2 || !aMem2)
        return false;
    aMem2->Seek(0);
    return WeltPunkteNextRec(swidth, sheight, nwidth, nheight, mAuflx, mAufly, durchgang, zeichenmodus,
        projektion, d_GlobusXMitte, punkt);
}

bool TKarteDB::WeltPunkteNextRec(float swidth, float sheight, float nwidth, float nheight, float mAuflx,
    float mAufly, uint8_t durchgang, enumKarteZeichneModus zeichenmodus, enumProjektionsArt projektion,
    double, TDLPunktRec& punkt)
{
    if (!vcache2 || !aMem2)
        return false;
    while (aMem2->Position() + Tmemrec::Groesse <= aMem2->Size()) {
        const Tmemrec e = Tmemrec::aus(aMem2->Memory() + aMem2->Position());
        aMem2->Seek(aMem2->Position() + Tmemrec::Groesse);
        if (eintragUngueltig(e, -1000.0f, 1.0e9f))
            return false;
        bool gewaehlt;
        switch (projektion) {
        case enumProjektionsArt::Globus:
            gewaehlt = true;
            break;
        case enumProjektionsArt::Azimutal:
            gewaehlt = groesseTest(e, mAuflx, mAufly);
            break;
        case enumProjektionsArt::Rechteck:
        default: {
            const bool mitGroesse = durchgang == 1 || durchgang == 2 || durchgang == 4
                || zeichenmodus != eKarteZeichneModusPhysischAktADIF;
            gewaehlt = fensterTest(e, swidth, sheight, nwidth, nheight, mitGroesse, mAuflx, mAufly);
        }
        }
        if (!gewaehlt)
            continue;
        punkt.farbe_tc = 0;
        if (e.apos + 8 > vcache2->Size())
            return false;
        punkt.adif = LeBytes::i32(vcache2->Memory() + e.apos + 4);
        setzeBox(punkt, e);
        return leseListe(*vcache2, e.apos, 24, punkt);
    }
    return false;
}

// --- Physical map --------------------------------------------------------------------------

bool TKarteDB::WeltPhysisPunkteFirstRec(float swidth, float sheight, float nwidth, float nheight,
    float mAuflx, float mAufly, enumProjektionsArt projektion, double d_GlobusXMitte, TDLPunktRec& punkt)
{
    if (!vcache1 || !aMem1)
        return false;
    Mem1position = 0;
    aMem1->Seek(0);
    return WeltPhysisPunkteNextRec(
        swidth, sheight, nwidth, nheight, mAuflx, mAufly, projektion, d_GlobusXMitte, punkt);
}

bool TKarteDB::WeltPhysisPunkteNextRec(float swidth, float sheight, float nwidth, float nheight, float mAuflx,
    float mAufly, enumProjektionsArt projektion, double d_GlobusXMitte, TDLPunktRec& punkt)
{
    if (!vcache1 || !aMem1)
        return false;
    const double G = d_GlobusXMitte;
    // The densest layer: read in place from the loaded bytes, no stream calls.
    const uint8_t* index = aMem1->Memory();
    while (Mem1position + Tmemrec::Groesse <= aMem1->Size()) {
        const Tmemrec e = Tmemrec::aus(index + Mem1position);
        if (eintragUngueltig(e, -1.0f, 2.0f)) {
            Mem1position += Tmemrec::Groesse;
            return false;
        }
        bool gewaehlt;
        if (projektion == enumProjektionsArt::Globus) {
            const double minx = e.minx, maxx = e.maxx;
            bool laenge;
            if (G >= 0.25 && G <= 0.75)
                laenge = minx < G + 0.25 && maxx > G - 0.25;
            else if (G < 0.25)
                laenge = minx > G + 0.75 || maxx < G + 0.25 || maxx > G + 0.75;
            else
                laenge = (minx > G - 0.25 || maxx < G - 0.75 || (G - 0.25 < maxx && maxx < G + 0.25))
                    && minx >= 0 && maxx <= 1 && maxx > minx;
            gewaehlt = laenge && groesseTest(e, mAuflx, mAufly) && sheight > 180.0f * e.miny - 90.0f
                && 180.0f * e.maxy - 90.0f > nheight;
        } else if (projektion == enumProjektionsArt::Azimutal) {
            gewaehlt = groesseTest(e, mAuflx, mAufly);
        } else {
            gewaehlt = fensterTest(e, swidth, sheight, nwidth, nheight, true, mAuflx, mAufly);
        }
        if (!gewaehlt) {
            Mem1position += Tmemrec::Groesse;
            continue;
        }
        if (!leseListe(*vcache1, e.apos, 20, punkt))
            return false;
        setzeBox(punkt, e);
        Mem1position += Tmemrec::Groesse;
        return true;
    }
    return false;
}

// --- Extents of the world lists ------------------------------------------------------------

bool TKarteDB::WeltPunkteMinFirstRec(
    int32_t& Nummer, int32_t& ADIF, float& minx, float& miny, float& maxx, float& maxy)
{
    if (!vcache2)
        return false;
    vcache2->Seek(0);
    return WeltPunkteMinNextRec(Nummer, ADIF, minx, miny, maxx, maxy);
}

bool TKarteDB::WeltPunkteMinNextRec(
    int32_t& Nummer, int32_t& ADIF, float& minx, float& miny, float& maxx, float& maxy)
{
    if (!vcache2)
        return false;
    const int64_t pos = vcache2->Position();
    if (pos + 28 > vcache2->Size())
        return false;
    const uint8_t* p = vcache2->Memory() + pos;
    const int32_t n = LeBytes::i32(p + 24);
    const int64_t ende = pos + 28 + int64_t(8) * n + 1;
    if (n < 0 || n > TDLPunktRec::MaxPunkte || ende > vcache2->Size())
        return false;
    Nummer = LeBytes::i32(p);
    ADIF = LeBytes::i32(p + 4);
    minx = LeBytes::f32(p + 8);
    maxx = LeBytes::f32(p + 12);
    miny = LeBytes::f32(p + 16);
    maxy = LeBytes::f32(p + 20);
    if (minx < 0.1f && maxx > 0.9f)
        std::swap(minx, maxx);
    if (miny < 0.1f && maxy > 0.9f)
        std::swap(miny, maxy);
    vcache2->Seek(ende);
    return true;
}

// --- Arrays --------------------------------------------------------------------------------

const TLighthouseRec* TKarteDB::LightHouseFirstRec()
{
    LighthouseIndex = 0;
    return p_LightHouseArray ? &(*p_LightHouseArray)[0] : nullptr;
}

const TLighthouseRec* TKarteDB::LightHouseNextRec()
{
    if (!p_LightHouseArray || LighthouseIndex >= MaxLighthouse)
        return nullptr;
    return &(*p_LightHouseArray)[size_t(++LighthouseIndex)];
}

const TOrtRec* TKarteDB::OrteFirstRec()
{
    orteBeiBedarf();
    OrteIndex = 0;
    return p_Ortearray ? &(*p_Ortearray)[0] : nullptr;
}

const TOrtRec* TKarteDB::OrteNextRec()
{
    if (!p_Ortearray || size_t(OrteIndex) + 1 >= p_Ortearray->size())
        return nullptr;
    return &(*p_Ortearray)[size_t(++OrteIndex)];
}

const TOrtRec* TKarteDB::OrteDLFirstRec()
{
    orteBeiBedarf();
    OrteDLIndex = 0;
    return p_OrtearrayDL ? &(*p_OrtearrayDL)[0] : nullptr;
}

const TOrtRec* TKarteDB::OrteDLNextRec()
{
    if (!p_OrtearrayDL || size_t(OrteDLIndex) + 1 >= p_OrtearrayDL->size())
        return nullptr;
    return &(*p_OrtearrayDL)[size_t(++OrteDLIndex)];
}

const TPunktecq* TKarteDB::CQFirstRec()
{
    zonenBeiBedarf();
    if (!p_arraycq)
        return nullptr;
    CQIndex = 1;
    return &(*p_arraycq)[0];
}

const TPunktecq* TKarteDB::CQNextRec()
{
    if (!p_arraycq || CQIndex >= AnzCQ)
        return nullptr;
    return &(*p_arraycq)[size_t(CQIndex++)];
}

const TPunkteITU* TKarteDB::ITUFirstRec()
{
    zonenBeiBedarf();
    if (!p_arrayitu)
        return nullptr;
    ITUIndex = 1;
    return &(*p_arrayitu)[0];
}

const TPunkteITU* TKarteDB::ITUNextRec()
{
    if (!p_arrayitu || ITUIndex >= AnzITU)
        return nullptr;
    return &(*p_arrayitu)[size_t(ITUIndex++)];
}

uint8_t TKarteDB::GetADIFFarbe(int32_t ADIF) const
{
    if (!p_arrAdifFarbe || ADIF < 1 || ADIF > AnzAdifFarben)
        return 0;
    return uint8_t((*p_arrAdifFarbe)[size_t(ADIF - 1)]);
}
