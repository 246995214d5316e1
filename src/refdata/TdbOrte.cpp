/*
 * Gives the place tables their lookups, fills map labels from the loaded record and repairs known
 * bad rows. Each lookup first checks that the kind has the index it needs and returns false
 * otherwise. Korrektur picks a list of repair rows by kind, finds each place by name and,
 * depending on whether it was found, changes it or adds it. Only the lighthouse repair stands
 * apart, with a single record found by number.
 */
#include "refdata/TdbOrte.h"

#include "base/ToStrings.h"

#include <optional>
#include <vector>

namespace {

// What one repair row sets; unset fields stay as they are.
struct OrtAenderung
{
    // Optional rather than plain values, because 0 is a legitimate value to set: the Kosovo row
    // sets ADIF to 0, while a row without ADIF leaves the stored number alone.
    std::optional<QString> Name {};
    std::optional<int32_t> ADIF {};
    std::optional<double> Longitude {}, Latitude {};
    std::optional<int32_t> Zoom {}, posoffsetx {}, posoffsety {};
    std::optional<uint8_t> was {};
};

// Whether a row applies to a place that exists or to one that is missing.
enum class Wenn : uint8_t { Gefunden, Fehlt };

// suche is the name looked up, which may differ from the name the row sets. After a rename the old
// name is normally no longer found, so the row does nothing on the next run.
struct OrtReparatur
{
    QString suche;
    Wenn wenn;
    OrtAenderung a;
};

// The two world tables share these rows except the second, where liste selects the Aachen row for
// eOrteWelt2 and the Eraserburgh row for eOrteWelt.
std::vector<OrtReparatur> weltReparaturen(bool liste)
{
    std::vector<OrtReparatur> r = {
        { QStringLiteral("BOLANZO"), Wenn::Gefunden, { .Name = QStringLiteral("Bolzano") } },
        liste ? OrtReparatur { QStringLiteral("Aachen"), Wenn::Gefunden, { .ADIF = 230 } }
              : OrtReparatur { QStringLiteral("Eraserburgh"), Wenn::Gefunden,
                  { .Name = QStringLiteral("Fraserburgh") } },
        { QStringLiteral("Chesterfield-Is."), Wenn::Gefunden,
            { .Name = QStringLiteral("Chesterfield Is.") } },
        { QStringLiteral("Mingacevir"), Wenn::Gefunden, { .ADIF = 18 } },
        { QStringLiteral("Macedonia"), Wenn::Gefunden, { .Name = QStringLiteral("North Macedonia") } },
        { QStringLiteral("Yugoslavia"), Wenn::Gefunden,
            { .Name = QStringLiteral("Serbia and Montenegro"), .posoffsetx = -100, .posoffsety = -30 } },
        { QStringLiteral("Kosovo"), Wenn::Fehlt,
            { .Name = QStringLiteral("Kosovo"),
                .ADIF = 0,
                .Longitude = 19,
                .Latitude = 43,
                .Zoom = 129,
                .posoffsetx = -100,
                .posoffsety = 45,
                .was = 7 } },
        { QStringLiteral("Albania"), Wenn::Fehlt,
            { .Name = QStringLiteral("Albania"),
                .ADIF = 7,
                .Longitude = 20,
                .Latitude = 41,
                .Zoom = 129,
                .posoffsetx = -140,
                .posoffsety = -20,
                .was = 7 } },
    };
    return r;
}

// Weidenberg has a row for each case: if it exists the first corrects it and the second is
// skipped, if it is missing the first is skipped and the second adds it.
std::vector<OrtReparatur> dlReparaturen()
{
    return {
        { QStringLiteral("Weidenberg"), Wenn::Gefunden,
            { .Longitude = 11.708, .Latitude = 49.938, .Zoom = 8 } },
        { QStringLiteral("Weidenberg"), Wenn::Fehlt,
            { .Name = QStringLiteral("Weidenberg"), .Longitude = 11.708, .Latitude = 49.938, .Zoom = 8 } },
        { QStringLiteral("Brunsbüttel"), Wenn::Gefunden, { .Latitude = 53.92 } },
        { QStringLiteral("Marxwalde"), Wenn::Gefunden, { .Name = QStringLiteral("Neu Hardenberg") } },
    };
}

// Changes the edit buffer only; storing it is up to the caller. A field the kind does not have is
// ignored by its setter.
void setze(TdbOrteBase& db, const OrtAenderung& a)
{
    if (a.Name)
        db.setName(*a.Name);
    if (a.ADIF)
        db.setADIF(*a.ADIF);
    if (a.Longitude)
        db.setLongitude(*a.Longitude);
    if (a.Latitude)
        db.setLatitude(*a.Latitude);
    if (a.Zoom)
        db.setZoom(*a.Zoom);
    if (a.posoffsetx)
        db.setPosoffsetx(*a.posoffsetx);
    if (a.posoffsety)
        db.setPosoffsety(*a.posoffsety);
    if (a.was)
        db.setWas(*a.was);
}

// The label fields that both place layouts have.
template <class R> void ortLabel(const R& r, TOrtRec& T)
{
    T.caption = r.Name();
    T.tag = r.autore();
    T.zoom = r.Zoom();
    T.longitude = r.Longitude();
    T.latitude = r.Latitude();
    T.posoffsetx = r.posoffsetx();
    T.posoffsety = r.posoffsety();
    T.groesse = r.Einwohner();
    T.ADIF = r.ADIF();
}

} // namespace

bool TdbOrte::FindeName(const QString& s)
{
    if (Typ != eOrteDL && Typ != eOrteDL2 && Typ != eOrteWelt && Typ != eOrteWelt2)
        return false;
    // For the ISAM driver the name is upper-cased and brought to 20 characters to match the key;
    // other drivers get it as typed.
    const QString key = TreiberTyp == eTreiberIsam ? ToStrings.PadCutUpcase(s, 20, true) : s;
    return Finde(key, 2, true, eDBLimit1, QString());
}

bool TdbOrte::FindeNr(int32_t i)
{
    if (Typ != eOrteDL2)
        return false;
    return Finde(ToStrings.link2KeyStr(i, TreiberTyp == eTreiberIsam), 1, true, eDBLimit1, QString());
}

bool TdbOrte::FindeNr(const QString& s)
{
    if (Typ != eLighthouse)
        return false;
    // The legacy index holds the number padded to its six characters.
    return Finde(ToStrings.PadCut(s, 6, TreiberTyp == eTreiberIsam), 2, true, eDBLimit1, QString());
}

bool TdbOrte::SearchTyp(const QString& s, enumDBLimitTyp dbLimit)
{
    if (Typ != eITUCQ)
        return false;
    return Search(s, 2, dbLimit, eDBSearchCheckedGleich, QString());
}

void TdbOrte::Rec2OrteRec(TOrtRec& T) const
{
    ortLabel(neuRecOrte, T);
    T.was = neuRecOrte.was();
}

void TdbOrte::Rec2Orte2Rec(TOrtRec& T) const
{
    ortLabel(neuRecOrte2, T);
    // The eOrteDL2 layout has no such field, so the accessor's getter is used, which gives 0 for
    // that kind.
    T.was = was();
}

void TdbOrte::Rec2LighthouseRec(TLighthouseRec& T) const
{
    const TLightHouse& r = neuRecLighthouse;
    T.caption = r.Nummer() + u' ' + r.Name() + u' ' + r.DXCC() + u' ' + r.IOTAnr();
    T.tag = r.autore();
    T.longitude = r.Longitude();
    T.latitude = r.Latitude();
}

void TdbOrte::Korrektur()
{
    std::vector<OrtReparatur> reihen;
    switch (Typ) {
    case eOrteWelt:
        reihen = weltReparaturen(false);
        break;
    case eOrteWelt2:
        reihen = weltReparaturen(true);
        break;
    case eOrteDL2:
        reihen = dlReparaturen();
        break;
    case eLighthouse:
        if (FindeNr(QStringLiteral("0396"))) {
            // Compared after the setters have rounded to float, so a record repaired earlier comes
            // out equal and is not written again.
            const TLightHouse vorher = neuRecLighthouse;
            setLongitude(8.084328);
            setLatitude(53.852468);
            if (!(neuRecLighthouse == vorher))
                Change();
        }
        return;
    default:
        return;
    }
    const bool sqlite = TreiberTyp == eTreiberSQLite;
    // The rows run between StartCache and EndCache on SQLite only; the lighthouse branch has
    // already returned, so each start here meets its end below.
    if (sqlite)
        StartCache(true);
    for (const OrtReparatur& z : reihen) {
        // Looked up anew for each row, since an earlier row may have renamed or added the place.
        const bool gefunden = FindeName(z.suche);
        if (z.wenn == Wenn::Gefunden && gefunden) {
            // The raw bytes before and after are compared, so whichever fields the row sets, an
            // unchanged record costs no write.
            const QByteArray vorher = Typ == eOrteDL2 ? neuRecOrte2.bytes() : neuRecOrte.bytes();
            setze(*this, z.a);
            if ((Typ == eOrteDL2 ? neuRecOrte2.bytes() : neuRecOrte.bytes()) != vorher)
                Change();
        } else if (z.wenn == Wenn::Fehlt && !gefunden) {
            // Without this the new place would inherit fields the row does not set from a record
            // loaded by an earlier row.
            Clear();
            setze(*this, z.a);
            Add();
        }
    }
    if (sqlite)
        EndCache(true);
}
