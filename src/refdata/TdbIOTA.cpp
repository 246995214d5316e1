/*
 * Writes IOTA records under the accessor's own write-through mode and repairs known bad rows. Add
 * and Change check that the table is open, switch the mode through a FlushWache and leave the work
 * to the base class. Korrektur finds its rows with FindeNr and writes them through these same
 * methods, so the repairs run under that mode too.
 */
#include "refdata/TdbIOTA.h"

#include "db/SqlText.h"

#include <array>

namespace {

struct Rechteck
{
    const char* nr;
    double x1, x2, y1, y2;
};

// Rectangles the delivered data lacks or has wrong; set in this order.
constexpr std::array<Rechteck, 27> Rechtecke = { {
    { "OC161", 97, 98.55, 1.45, -0.5 },
    { "AF118", -2.22, -6.25, 34.98, 35.93 },
    { "AF119", 56.13, 56.52, -6.87, -7.3 },
    { "AS200", 132, 134.87, 32.66, 34.58 },
    { "AS201", 26.17, 29.52, 40.3, 41.07 },
    { "AS202", 50.68, 50.85, 25.53, 25.78 },
    { "AS203", 159.66, 165.08, 59, 62.68 },
    { "EU190", 36.5, 37.17, 80.08, 80.2 },
    { "EU191", 29.75, 29.78, 45.15, 45.22 },
    { "NA247", -62.95, -63.17, 18, 18.07 },
    { "NA248", -105, -123.5, 74.33, 78.83 },
    { "OC296", 131, 132, 2.66, 3.17 },
    { "AN020", 179.99, 179.92, -67.25, -67.67 },
    { "AN016", -180, 180, -63, -90 },
    { "OC088", 108.75, 119.33, 7.08, -4.2 },
    { "AS013", 72.5, 74, 7.25, -0.7 },
    { "EU093", -1.63, 0.33, 37.38, 38.88 },
    { "SA099", -68.52, -69.25, 11.95, 12.47 },
    { "EU192", 24.11, 24.18, 65.68, 65.72 },
    { "OC297", -137.08, -137.18, -23.08, -23.25 },
    { "NA249", -65.15, -68, 17.8, 18.67 },
    { "NA250", -137.93, -141, 58.8, 60 },
    { "AS205", 168, 174.5, 57.33, 61.81 },
    { "AS204", 151.5, 156.63, 46.67, 51 },
    { "OC143", 95.07, 106.07, 5.4, -6 },
    { "OC146", 118.4, 125.18, 2, -6.45 },
    { "OC161", 97, 98.55, 1.45, -0.5 },
} };

// Puts the driver's write-through mode back however the write ends.
class FlushWache
{
public:
    // The old mode is read in the initialiser list, before the body sets the new one; the other
    // way round the destructor would restore the wrong mode.
    FlushWache(TdbBase& db, enumDBFlushMode neu)
        : db(db)
        , vorher(db.getFlushPrim())
    {
        db.setFlushPrim(nullptr, neu);
    }
    ~FlushWache() { db.setFlushPrim(nullptr, vorher); }

private:
    TdbBase& db;
    enumDBFlushMode vorher;
};

} // namespace

TdbIOTA::TdbIOTA(enumIOTA aTyp, enumTreiberTyp TreiberTyp, enumDBFlushMode f)
    : TdbIOTABase(aTyp, TreiberTyp)
    , flush(f)
{ }

bool TdbIOTA::Add()
{
    if (!getDB())
        return false;
    FlushWache w(*this, flush);
    return TdbIOTABase::Add();
}

bool TdbIOTA::Change(enumDBChangeTyp Fast)
{
    if (!getDB())
        return false;
    FlushWache w(*this, flush);
    return TdbIOTABase::Change(Fast);
}

bool TdbIOTA::FindeNr(const QString& s)
{
    return Finde_(s.toUpper(), 1, true);
}

bool TdbIOTA::SearchNr(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    return Search_(s.toUpper(), dbLimit, gleich, 1);
}

// Updates the rectangle if the reference exists and adds it otherwise. Clear empties the edit
// record first, so a new row takes nothing over from the record loaded before it.
void TdbIOTA::setzeRechteck(const QString& nr, double x1, double x2, double y1, double y2)
{
    const bool da = FindeNr(nr);
    if (!da) {
        Clear();
        SetNr(nr);
    }
    Setx1(x1);
    Setx2(x2);
    Sety1(y1);
    Sety2(y2);
    if (da)
        Change(eDBChangeFast);
    else
        Add();
}

void TdbIOTA::Korrektur()
{
    // The group table gets just the one name; the rectangle repairs below need the fields of the
    // other table.
    if (Typ == eIOTAStd) {
        if (FindeNr(QStringLiteral("OC018"))) {
            SetName(QStringLiteral("T33-BANABA"));
            Change(eDBChangeFast);
        }
        return;
    }
    setzeRechteck(QStringLiteral("OC161"), 97, 98.55, 1.45, -0.5);
    // The sign test makes this repeatable: a y1 of -5 becomes 5, and the next run no longer
    // matches. y2 is negated along with it, without a test of its own.
    if (FindeNr(QStringLiteral("AF065")) && y1() < 0) {
        Sety1(-y1());
        Sety2(-y2());
        Change(eDBChangeFast);
    }
    // Same principle for the western edge: an x1 of 12 becomes -12 and is then left alone.
    for (const char* nr : { "EU005", "EU120" })
        if (FindeNr(QLatin1String(nr)) && x1() > 0) {
            Setx1(-x1());
            Change(eDBChangeFast);
        }
    for (const Rechteck& r : Rechtecke)
        setzeRechteck(QLatin1String(r.nr), r.x1, r.x2, r.y1, r.y2);
    // ifnull replaces a null Nr by the literal, so one comparison deletes both the null rows and
    // those equal to it.
    LoescheSQL(QStringLiteral("ifnull (Nr,%1) = %1").arg(SqlText::literal(QString())));
}
