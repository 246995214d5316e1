// A table definition and accessor in the pattern every table of the program follows, over the
// test record: used to run the table layer end to end (open, convert, navigate, close).
#pragma once

#include "TestTabelle.h"

#include "db/TdbBase.h"
#include "db/ToDatBase.h"
#include "isam/IsamEngine.h"

#include "base/IsamKeyStr.h"

#include <QFile>
#include <gtest/gtest.h>

inline QByteArray testKey(const void* rec, uint16_t KeyNr)
{
    const auto* r = static_cast<const TestRec*>(rec);
    if (KeyNr == 2)
        return r->call.bytes();
    return IFDIntToKeyBytes(r->autore);
}

class ToDatTest : public ToDatBase
{
public:
    QString ordner; // folder of the table, trailing '/'
    enumDBKonvertTyp konvert = eTreiberKonvertStd;
    TdbTreiber* dbTreiberTest = nullptr; // the ISAM side
    ~ToDatTest() override { delete dbTreiberTest; }

    bool Open(TdbTreiber*& TrLocal, enumTreiberTyp TreiberTyp, void* zusatz = nullptr)
    {
        ToKeys keys;
        keys.add(10, false, QStringLiteral("autore AUTOKEY"));
        keys.add(20, true, QStringLiteral("Call"));
        const QStringList felder
            = { QStringLiteral("autore:longint:KEY"), QStringLiteral("Call:string[20]:KEY"),
                  QStringLiteral("Nr:longint:"), QStringLiteral("Rec:BLOB:") };
        const uint8_t r = initTreiber(TreiberTyp, dbTreiberTest, int(sizeof(TestRec)), int(sizeof(TestRec)),
            QStringLiteral("TESTTAB"), ordner + QStringLiteral("TESTTAB"), 2, &testKey, false,
            eTreiberTabUserDaten, konvert, felder, &testZuordnen, TrLocal, zusatz, keys);
        if (r == 0 && TreiberTyp == eTreiberIsam)
            SetAutoKey_(
                dbTreiberTest, 1, &static_cast<TestRec*>(dbTreiberTest->IsamRec)->autore, eTreiberIsam);
        return r < 2;
    }
    void Close(TdbTreiber*& TrLocal, enumTreiberTyp TreiberTyp)
    {
        CloseTreiber(TreiberTyp, dbTreiberTest, false, TrLocal);
    }
    TdbTreiber* GetDB(enumTreiberTyp TreiberTyp, TdbTreiber* TrLocal)
    {
        TdbTreiber* h = TreiberTyp == eTreiberSQLite ? TrLocal : dbTreiberTest;
        return h && h->trCheckTreiberTyp(TreiberTyp) ? h : nullptr;
    }
};

class TdbTest : public TdbBase
{
public:
    TdbTest(ToDatTest& def, enumTreiberTyp TreiberTyp)
        : TdbBase(TreiberTyp)
        , dat(def)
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

// A legacy table as earlier versions left it: data and index file built by the engine, one
// record per call with autore 1, 2, ... and nr 10, 20, ...
inline void schreibeAlteDatei(const QString& ordner, const QStringList& calls)
{
    IsamEngine& e = isamEngine();
    const std::string name = (ordner + QStringLiteral("TESTTAB")).toStdString();
    ASSERT_TRUE(e.IsamCreateFileBlock(name, int32_t(sizeof(TestRec)), 2, { { 10, false }, { 20, true } }));
    IsamFileBlock* fb = nullptr;
    ASSERT_TRUE(e.IsamOpenFileBlock(fb, name, false));
    int n = 1;
    for (const QString& c : calls) {
        TestRec r;
        r.autore = n;
        r.call = c;
        r.nr = n * 10;
        ++n;
        int32_t ref = 0;
        ASSERT_TRUE(e.IsamAddRec(fb, ref, &r));
        ASSERT_TRUE(e.IsamAddKey(fb, 1, ref, testKey(&r, 1)));
        ASSERT_TRUE(e.IsamAddKey(fb, 2, ref, testKey(&r, 2)));
    }
    ASSERT_TRUE(e.IsamCloseFileBlock(fb));
}
