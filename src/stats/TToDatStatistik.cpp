/*
 * Defines the statistics table of a project, with its columns, keys and the mapping between table
 * fields and the record buffer, and keeps a driver entry per project in the fixed array
 * DatStatistik. Open finds the project's entry or claims a free one and passes its driver to
 * initTreiber together with the table definition; Close releases the entry once its driver is
 * gone. A free entry is recognised by project number -1.
 */
#include "stats/TToDatStatistik.h"

#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "db/TSqliteFelder.h"
#include "db/TdbTreiber.h"
#include "logbook/TdbProject.h"
#include "platform/Cp1252.h"
#include "stats/TStatistik.h"

TToDatStatistik ToDatStatistik;

namespace {

// Zero becomes an empty text, and ersterByte turns an empty text back into zero, so an unset code
// survives writing and reading.
QString zeichenText(uint8_t c)
{
    return c == 0 ? QString() : QString(QChar(Cp1252::toUnicode(c)));
}

uint8_t ersterByte(const QString& s)
{
    return s.isEmpty() ? 0 : Cp1252::fromUnicode(s.at(0));
}

// Empty or non-numeric text gives 0.
int32_t zahl(const QString& s)
{
    return int32_t(s.toLongLong());
}

} // namespace

TToDatStatistik::~TToDatStatistik()
{
    Zuruecksetzen();
}

// Entries are reset after the delete because the destructor comes through here too and must not
// delete a driver twice.
void TToDatStatistik::Zuruecksetzen()
{
    for (StatDriverItem& e : DatStatistik) {
        delete e.Treiber;
        e = StatDriverItem {};
    }
}

QString TToDatStatistik::TabellenName(int32_t projectNr)
{
    return QStringLiteral("DKST") + ToStrings.NullStr(projectNr, 4);
}

// The names must agree with those used in StatistikFelderZuordnen, which reaches the columns by
// text.
QStringList TToDatStatistik::Spalten()
{
    return { QStringLiteral("autore:longint:KEY"), QStringLiteral("STyp:ansichar:KEY"),
        QStringLiteral("SName:string:KEY"), QStringLiteral("Modecode:ansichar:KEY"),
        QStringLiteral("Bandcode:ansichar:KEY"), QStringLiteral("ModeS:string:KEY"),
        QStringLiteral("amcs:ansichar:KEY"), QStringLiteral("DXCC:string:KEY"),
        QStringLiteral("ModecodeModeS:string:KEY"), QStringLiteral("worked:longint"),
        QStringLiteral("confirmed:longint"), QStringLiteral("confirms:string"),
        QStringLiteral("EUWorked:longint"), QStringLiteral("EUconfirm:longint") };
}

ToKeys TToDatStatistik::Keys()
{
    ToKeys k;
    k.add(18, true, QStringLiteral("STyp,SName,Modecode,Bandcode"));
    k.add(18, true, QStringLiteral("STyp,SName,Bandcode,ModeCode"));
    k.add(18, true, QStringLiteral("STyp,Modecode,Bandcode,SName"));
    // ModecodeModeS lets this one key serve both row types: it holds the mode name on rows with
    // amcs set and the mode code letter on the others.
    k.add(36, true, QStringLiteral("STyp,DXCC,SName,amcs,ModecodeModeS,Bandcode"));
    k.add(25, true, QStringLiteral("STyp,DXCC,SName,amcs,Bandcode,Modecode"));
    k.add(24, true, QStringLiteral("STyp,DXCC,Modecode,Bandcode,SName"));
    k.add(5, true, QStringLiteral("autore AUTOKEY"));
    return k;
}

// With InBuffer the table fields go into the record, otherwise the record goes into the fields. r
// is a copy of the buffer, so reading must end with nachBytes or the buffer would keep its old
// row; bytes without a field, such as dele, pass through unchanged.
void TToDatStatistik::StatistikFelderZuordnen(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    TStatistik r = RecAus<TStatistik>(buf);
    if (InBuffer) {
        r.setautore(zahl(F.getWert(QStringLiteral("autore"))));
        r.setSTyp(ersterByte(F.getWert(QStringLiteral("STyp"))));
        r.setModeCode(ersterByte(F.getWert(QStringLiteral("Modecode"))));
        r.setBandCode(ersterByte(F.getWert(QStringLiteral("Bandcode"))));
        r.setSName(F.getWert(QStringLiteral("SName")));
        r.setDXCC(F.getWert(QStringLiteral("DXCC")));
        r.setModeS(F.getWert(QStringLiteral("ModeS")));
        r.setworked(zahl(F.getWert(QStringLiteral("worked"))));
        r.setEuWorked(zahl(F.getWert(QStringLiteral("EUWorked"))));
        r.setconfirm(zahl(F.getWert(QStringLiteral("confirmed"))));
        r.setEuConfirm(zahl(F.getWert(QStringLiteral("EUconfirm"))));
        r.setconfirms(F.getWert(QStringLiteral("confirms")));
        // The mode flag is not a column of its own: a row read back would otherwise keep the flag
        // of whatever row the buffer held before.
        const QString amcs = F.getWert(QStringLiteral("amcs"));
        // The writing side spells a zero flag as "0". It has to be caught here, because ersterByte
        // would turn that character into 48 and make the row look like a mode-name row.
        r.setmcs(amcs.isEmpty() || amcs == u"0" ? 0 : ersterByte(amcs));
        r.nachBytes(buf);
        return;
    }
    F.SetWert(QStringLiteral("autore"), QString::number(r.autore()));
    F.SetWert(QStringLiteral("STyp"), zeichenText(r.STyp()));
    F.SetWert(QStringLiteral("Modecode"), zeichenText(r.ModeCode()));
    F.SetWert(QStringLiteral("Bandcode"), zeichenText(r.BandCode()));
    F.SetWert(QStringLiteral("SName"), r.SName());
    F.SetWert(QStringLiteral("DXCC"), r.DXCC());
    F.SetWert(QStringLiteral("ModeS"), r.ModeS());
    F.SetWert(QStringLiteral("amcs"), r.mcs() == 0 ? QStringLiteral("0") : zeichenText(r.mcs()));
    F.SetWert(QStringLiteral("worked"), QString::number(r.worked()));
    F.SetWert(QStringLiteral("confirmed"), QString::number(r.confirm()));
    F.SetWert(QStringLiteral("EUWorked"), QString::number(r.EuWorked()));
    F.SetWert(QStringLiteral("EUconfirm"), QString::number(r.EuConfirm()));
    F.SetWert(QStringLiteral("confirms"), r.confirms());
    // Derived from the other fields at each write and therefore not read back above.
    F.SetWert(QStringLiteral("ModecodeModeS"), r.mcs() != 0 ? r.ModeS() : zeichenText(r.ModeCode()));
}

// Positions count from 1 so that 0 can mean "not found"; callers subtract 1 to index the array.
int TToDatStatistik::FindeItem(int32_t projectNr) const
{
    for (int i = 1; i <= AnzahlEintraege; ++i)
        if (DatStatistik[size_t(i - 1)].ProjectNr == projectNr)
            return i;
    return 0;
}

int TToDatStatistik::FreiesItem() const
{
    return FindeItem(-1);
}

// A set without eStatistikDK leaves nothing to open and counts as success, while a null project is
// a failure.
bool TToDatStatistik::Open(TdbProject* dbProjectFest, enumsetStatistik was, TdbTreiber*& TreiberLocal, bool,
    enumTreiberTyp TreiberTyp)
{
    if (!was.contains(eStatistikDK))
        return true;
    return dbProjectFest && OpenPrim(dbProjectFest, TreiberLocal, TreiberTyp);
}

bool TToDatStatistik::OpenPrim(
    TdbProject* dbProjectFest, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    const int32_t nr = dbProjectFest->autore();
    int i = FindeItem(nr);
    if (i == 0)
        i = FreiesItem();
    // Entries stay with their project for the run; a 101st project gets no table.
    if (i == 0)
        return false;
    StatDriverItem& e = DatStatistik[size_t(i - 1)];
    // The entry is claimed before the table is opened and stays claimed when initTreiber fails, so
    // a later Open for this project finds the same entry.
    e.ProjectNr = nr;
    if (!e.Treiber)
        e.Treiber = new TdbTreiber;
    const QString name = TabellenName(nr);
    const uint8_t r = initTreiber(TreiberTyp, e.Treiber, int(sizeof(TStatistik)), int(sizeof(TStatistik)),
        name, ToSetups.getDirs()->DirStatistik() + name, 7, nullptr, true, eTreiberTabUserStatistik,
        eTreiberKonvertNo, Spalten(), &StatistikFelderZuordnen, TreiberLocal, nullptr, Keys());
    // Results 0 and 1 both count as opened.
    return r < 2;
}

void TToDatStatistik::Close(TdbProject* dbProjectFest, enumsetStatistik was, bool closekomplett,
    TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    if (!ToDatBase::DBIstInitialisiert(TreiberTyp) || !was.contains(eStatistikDK) || !dbProjectFest)
        return;
    if (closekomplett && FindeItem(dbProjectFest->autore()) == 0)
        return;
    ClosePrim(dbProjectFest, closekomplett, TreiberLocal, TreiberTyp);
}

void TToDatStatistik::ClosePrim(
    TdbProject* dbProjectFest, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp)
{
    const int i = FindeItem(dbProjectFest->autore());
    if (i == 0)
        return;
    StatDriverItem& e = DatStatistik[size_t(i - 1)];
    if (e.Treiber)
        CloseTreiber(TreiberTyp, e.Treiber, closekomplett, TreiberLocal);
    // The entry becomes free for another project only when no driver is left in it. While a driver
    // remains, the entry stays bound to its project, so that a reopened table gets the same driver
    // and no other project can take it over.
    if (!e.Treiber)
        e.ProjectNr = -1;
}

// Answers with the caller's own driver, and only for SQLite; the entries in DatStatistik are not
// consulted, so the project plays no part in the result. A null or unsuitable TreiberLocal gives
// nullptr.
TdbTreiber* TToDatStatistik::GetDB(
    TdbProject*, enumStatistik was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal, bool)
{
    if (was != eStatistikDK || TreiberTyp != eTreiberSQLite)
        return nullptr;
    return TreiberLocal && TreiberLocal->trCheckTreiberTyp(TreiberTyp) ? TreiberLocal : nullptr;
}
