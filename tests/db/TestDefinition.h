// A table definition and accessor in the pattern every table of the program follows, over the
// test record: used to run the table layer end to end (open, convert, navigate, close).
#pragma once

#include "TestTabelle.h"

#include "db/TdbBase.h"
#include "db/ToDatBase.h"

#include <QFile>

inline QByteArray testKey(const void* rec, uint16_t KeyNr)
{
    const auto* r = static_cast<const TestRec*>(rec);
    if (KeyNr == 2)
        return r->call.bytes();
    return QByteArray::number(r->autore).rightJustified(10, '0');
}

class ToDatTest : public ToDatBase
{
public:
    QString ordner;                       // folder of the table, trailing '/'
    enumDBKonvertTyp konvert = eTreiberKonvertStd;
    TdbTreiber* dbTreiberTest = nullptr;  // the ISAM side
    ~ToDatTest() override { delete dbTreiberTest; }

    bool Open(TdbTreiber*& TrLocal, enumTreiberTyp TreiberTyp, void* zusatz = nullptr)
    {
        ToKeys keys;
        keys.add(10, false, QStringLiteral("autore AUTOKEY"));
        keys.add(20, true, QStringLiteral("Call"));
        const QStringList felder = {QStringLiteral("autore:longint:KEY"), QStringLiteral("Call:string[20]:KEY"),
                                    QStringLiteral("Nr:longint:"), QStringLiteral("Rec:BLOB:")};
        const uint8_t r = initTreiber(TreiberTyp, dbTreiberTest, int(sizeof(TestRec)), int(sizeof(TestRec)),
                                      QStringLiteral("TESTTAB"), ordner + QStringLiteral("TESTTAB"), 2, &testKey, false,
                                      eTreiberTabUserDaten, konvert, felder, &testZuordnen, TrLocal, zusatz, keys);
        return r < 2;
    }
    void Close(TdbTreiber*& TrLocal, enumTreiberTyp TreiberTyp) { CloseTreiber(TreiberTyp, dbTreiberTest, false, TrLocal); }
    TdbTreiber* GetDB(enumTreiberTyp TreiberTyp, TdbTreiber* TrLocal)
    {
        TdbTreiber* h = TreiberTyp == eTreiberSQLite ? TrLocal : dbTreiberTest;
        return h && h->trCheckTreiberTyp(TreiberTyp) ? h : nullptr;
    }
};

class TdbTest : public TdbBase
{
public:
    TdbTest(ToDatTest& def, enumTreiberTyp TreiberTyp) : TdbBase(TreiberTyp), dat(def)
    {
        if (!getDB())
            mitopendb = dat.Open(TreiberLocal, TreiberTyp, this);
    }
    ~TdbTest() override
    {
        if (mitopendb)
            dat.Close(TreiberLocal, TreiberTyp);
    }
    TdbTreiber* getDB() override { return dat.GetDB(TreiberTyp, TreiberLocal); }
    void reload_(bool updateNeuRec, bool, bool erzwingen) override
    {
        if (auto* p = static_cast<TestRec*>(getPRec(erzwingen))) {
            iRecTest = *p;
            if (updateNeuRec)
                neuRecTest = iRecTest;
        }
    }
    bool Add()
    {
        ClearPrim();
        auto* p = static_cast<TestRec*>(getPRec(false));
        if (!p)
            return false;
        *p = neuRecTest;
        if (!AddPrim(eDBAddStd, 0))
            return false;
        neuRecTest.autore = int32_t(getWorkRefNr());
        iRecTest = neuRecTest;
        return true;
    }

    ToDatTest& dat;
    bool mitopendb = false;
    TestRec iRecTest, neuRecTest;
};

inline void schreibeAlteDatei(const QString& pfad, const QStringList& calls, int kaputteBytes = 0)
{
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    int n = 1;
    for (const QString& c : calls) {
        TestRec r;
        r.autore = n;
        r.call = c;
        r.nr = n * 10;
        ++n;
        f.write(reinterpret_cast<const char*>(&r), sizeof r);
    }
    f.write(QByteArray(kaputteBytes, 'x'));
}
