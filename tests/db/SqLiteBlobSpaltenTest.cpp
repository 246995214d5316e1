// Picture columns beside the record: reading them with the rows or on request, writing one
// named column of the current row, and changes of the record that leave them alone.
#include "TestTabelle.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

TSqliteFelder blobTestFelder()
{
    TSqliteFelder F;
    F.add(QStringLiteral("autore"), QStringLiteral("INTEGER"), QStringLiteral("KEY"));
    F.add(QStringLiteral("Call"), QStringLiteral("VARCHAR(20) COLLATE NOCASE"), QStringLiteral("KEY"));
    F.add(QStringLiteral("Nr"), QStringLiteral("INTEGER"), QString());
    F.add(QStringLiteral("Image"), QStringLiteral("BLOB"), QString());
    F.add(QStringLiteral("hatImage"), QStringLiteral("INTEGER"), QString());
    F.add(QStringLiteral("Rec"), QStringLiteral("BLOB"), QString());
    return F;
}

class SqLiteBlobSpaltenTest : public ::testing::Test
{
protected:
    Meldungen meldungen;
    std::shared_ptr<TSqlConnection> conn = memVerbindung();
    std::unique_ptr<TSqLiteDriver> d;

    void SetUp() override
    {
        d = std::make_unique<TSqLiteDriver>(int(sizeof(TestRec)), conn, QStringLiteral("BILDER"),
            blobTestFelder(), &testZuordnen, false, nullptr);
        d->addSortKey(QStringLiteral("autore AUTOKEY"));
        d->addSortKey(QStringLiteral("Call"));
        d->InitKeys();
        ASSERT_TRUE(d->InitTable(true));
        for (const char* c : { "DL1AA", "DL2BB", "DL3CC" })
            ASSERT_TRUE(fuegeEin(*d, QString::fromLatin1(c), 1));
    }
    static TSqlWert blob(const QByteArray& b)
    {
        TSqlWert w;
        w.typ = SQLITE_BLOB;
        w.b = b;
        return w;
    }
    static TSqlWert zahl(qint64 i)
    {
        TSqlWert w;
        w.typ = SQLITE_INTEGER;
        w.i = i;
        return w;
    }
};

TEST_F(SqLiteBlobSpaltenTest, NamedColumnOfTheCurrentRowIsWrittenAndReadBack)
{
    const QByteArray bild("\xFF\xD8 bytes \x00 with a zero", 22);
    ASSERT_TRUE(d->Finde(2, QStringLiteral("DL2BB"), true, false));
    ASSERT_TRUE(d->SchreibeFeld(QStringLiteral("Image"), blob(bild)));
    ASSERT_TRUE(d->SchreibeFeld(QStringLiteral("hatImage"), zahl(1)));
    TSqlWert w;
    ASSERT_TRUE(d->LeseFeld(QStringLiteral("Image"), w));
    EXPECT_EQ(w.b, bild) << "the row read shows the new value";

    ASSERT_TRUE(d->Finde(2, QStringLiteral("DL2BB"), true, false));
    ASSERT_TRUE(d->LeseFeld(QStringLiteral("Image"), w));
    EXPECT_EQ(w.b, bild);
    ASSERT_TRUE(d->LeseFeld(QStringLiteral("hatImage"), w));
    EXPECT_EQ(w.i, 1);
    ASSERT_TRUE(d->Finde(2, QStringLiteral("DL1AA"), true, false));
    ASSERT_TRUE(d->LeseFeld(QStringLiteral("Image"), w));
    EXPECT_TRUE(w.isNull()) << "only the current row was written";

    EXPECT_FALSE(d->LeseFeld(QStringLiteral("GibtEsNicht"), w));
    EXPECT_FALSE(d->SchreibeFeld(QStringLiteral("GibtEsNicht"), zahl(1)));
    d->Clear();
    EXPECT_FALSE(d->SchreibeFeld(QStringLiteral("Image"), blob(bild))) << "no current row";
    EXPECT_TRUE(meldungen.fehler.isEmpty()) << meldungen.fehler.join(u'\n').toStdString();
}

TEST_F(SqLiteBlobSpaltenTest, ChangingTheRecordKeepsPictureAndFlag)
{
    ASSERT_TRUE(d->Finde(2, QStringLiteral("DL3CC"), true, false));
    ASSERT_TRUE(d->SchreibeFeld(QStringLiteral("Image"), blob("bild")));
    ASSERT_TRUE(d->SchreibeFeld(QStringLiteral("hatImage"), zahl(1)));
    auto* r = static_cast<TestRec*>(d->getPRec(false));
    r->nr = 77;
    ASSERT_TRUE(d->Change(0, false));

    d->FetchBlobs(false);
    ASSERT_TRUE(d->Finde(2, QStringLiteral("DL3CC"), true, false));
    EXPECT_EQ(aktuell(*d).nr, 77);
    r = static_cast<TestRec*>(d->getPRec(false));
    r->nr = 78;
    ASSERT_TRUE(d->Change(0, false)) << "a change read without its pictures";
    d->FetchBlobs(true);

    ASSERT_TRUE(d->Finde(2, QStringLiteral("DL3CC"), true, false));
    TSqlWert w;
    ASSERT_TRUE(d->LeseFeld(QStringLiteral("Image"), w));
    EXPECT_EQ(w.b, QByteArray("bild"));
    ASSERT_TRUE(d->LeseFeld(QStringLiteral("hatImage"), w));
    EXPECT_EQ(w.text(), QStringLiteral("1"));
    EXPECT_EQ(aktuell(*d).nr, 78);
}

TEST_F(SqLiteBlobSpaltenTest, WithoutBlobFetchingPicturesAreReadOnRequest)
{
    ASSERT_TRUE(d->Finde(2, QStringLiteral("DL1AA"), true, false));
    ASSERT_TRUE(d->SchreibeFeld(QStringLiteral("Image"), blob("eins")));
    ASSERT_TRUE(d->Finde(2, QStringLiteral("DL2BB"), true, false));
    ASSERT_TRUE(d->SchreibeFeld(QStringLiteral("Image"), blob("zwei")));

    d->FetchBlobs(false);
    EXPECT_FALSE(d->getFetchBlobs());
    ASSERT_TRUE(d->Erste(2, false, false));
    EXPECT_TRUE(d->FeldVorhanden(QStringLiteral("Image"))) << "the column stays part of the result";
    const QByteArray soll[] = { "eins", "zwei", "" };
    for (const QByteArray& s : soll) {
        SCOPED_TRACE(s.constData());
        TSqlWert w;
        ASSERT_TRUE(d->LeseFeld(QStringLiteral("Image"), w));
        EXPECT_EQ(w.b, s);
        EXPECT_EQ(w.isNull(), s.isEmpty());
        d->Naechste(2);
    }
    EXPECT_EQ(aktuell(*d).call.str(), QString()) << "walked past the last row";
    EXPECT_TRUE(meldungen.fehler.isEmpty()) << meldungen.fehler.join(u'\n').toStdString();
}

TEST_F(SqLiteBlobSpaltenTest, ResultNamesTheColumnsOfAChangedLayout)
{
    ASSERT_TRUE(d->Erste(2, false, false));
    EXPECT_FALSE(d->FeldVorhanden(QStringLiteral("Neu")));
    ASSERT_TRUE(conn->exec(QStringLiteral("ALTER TABLE BILDER ADD COLUMN Neu INTEGER;"), nullptr));
    d->Clear();
    ASSERT_TRUE(d->Erste(2, false, false)) << "the same statement text, prepared before the change";
    EXPECT_TRUE(d->FeldVorhanden(QStringLiteral("Neu")));
}

} // namespace
