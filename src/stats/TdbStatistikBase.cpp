/*
 * Holds two copies of a statistics row, iRecStatistik as last read or stored and neuRecStatistik
 * as edited, and moves them to and from the driver's record buffer. The setters touch only the
 * edited copy; Change and Add write it to the buffer, store it and then make it the read copy. The
 * table is reached through ToDatStatistik, which the constructor asks to open it when needed.
 */
#include "stats/TdbStatistikBase.h"

#include "base/ToStrings.h"
#include "platform/Cp1252.h"
#include "stats/TToDatStatistik.h"

TdbStatistikBase::TdbStatistikBase(TdbProject* project, enumStatistik typ, enumTreiberTyp TreiberTyp)
    : TdbBase(TreiberTyp)
    , Typ(typ)
    , dbProjectFest(project)
{
    // mitopendb records whether the opening happened here, so the destructor does not close a
    // table that was already open.
    if (!getDB())
        mitopendb = ToDatStatistik.Open(dbProjectFest, { Typ }, TreiberLocal, true, TreiberTyp);
}

TdbStatistikBase::~TdbStatistikBase()
{
    if (mitopendb)
        ToDatStatistik.Close(dbProjectFest, { Typ }, false, TreiberLocal, TreiberTyp);
}

TdbTreiber* TdbStatistikBase::getDB()
{
    return ToDatStatistik.GetDB(dbProjectFest, Typ, TreiberTyp, TreiberLocal, false);
}

QChar TdbStatistikBase::zeichen(uint8_t b) const
{
    return alt() ? QChar() : QChar(Cp1252::toUnicode(b));
}

uint8_t TdbStatistikBase::byte(QChar c)
{
    return Cp1252::fromUnicode(c);
}

void TdbStatistikBase::setMcs(QChar c)
{
    if (alt())
        return;
    neuRecStatistik.setmcs(TreiberTyp == eTreiberSQLite && c == QChar(1) ? uint8_t('1') : byte(c));
}

PStatistik TdbStatistikBase::GetDBRec(bool erzwingen)
{
    return alt() ? nullptr : static_cast<PStatistik>(getPRec(erzwingen));
}

void TdbStatistikBase::reload_(bool updateNeuRec, bool, bool erzwingen)
{
    if (alt())
        return;
    // Without a record both copies keep their former values.
    if (const void* p = getPRec(erzwingen)) {
        iRecStatistik.vonBytes(p);
        if (updateNeuRec)
            neuRecStatistik = iRecStatistik;
    }
}

bool TdbStatistikBase::Erste(uint8_t index, enumDBLimitTyp dbLimit, const QString& SQLZusatz)
{
    return TdbBase::Erste(index == 0 ? 1 : index, dbLimit, SQLZusatz);
}

bool TdbStatistikBase::Naechste(bool mitFindeIntern, bool mitFuelleRec)
{
    return TdbBase::Naechste(mitFindeIntern, mitFuelleRec);
}

bool TdbStatistikBase::Finde_(const QString& s, uint8_t index, bool updateNeuRec, const QString& SQLZusatz)
{
    return Finde(s, index, updateNeuRec, eDBLimit1, SQLZusatz);
}

QString TdbStatistikBase::getHauptKeyStr()
{
    return QString::number(iRecStatistik.autore());
}

bool TdbStatistikBase::Change(enumDBChangeTyp Fast)
{
    if (alt() || !getDB() || !FindeIntern(false))
        return false;
    void* p = getPRec(false);
    if (!p)
        return false;
    // The read copy follows only after the write succeeded; after a failure it still shows the row
    // as last read.
    neuRecStatistik.nachBytes(p);
    if (!ChangePrim(Fast, 0))
        return false;
    iRecStatistik = neuRecStatistik;
    return true;
}

bool TdbStatistikBase::Add(enumDBAddTyp Fast)
{
    ClearPrim();
    void* p = getPRec(false);
    if (alt() || !getDB() || !p)
        return false;
    neuRecStatistik.nachBytes(p);
    if (!AddPrim(Fast, 0))
        return false;
    // The key number is taken back from the buffer after the insert, so that both copies carry the
    // number of the stored row.
    if (const void* q = getPRec(false))
        neuRecStatistik.setautore(RecAus<TStatistik>(q).autore());
    iRecStatistik = neuRecStatistik;
    return true;
}

void TdbStatistikBase::Clear()
{
    ClearPrim();
    if (alt())
        return;
    iRecStatistik.clear();
    neuRecStatistik.clear();
}
