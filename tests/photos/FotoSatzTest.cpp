// The picture records byte by byte and the field accessors kind by kind.
#include "FotoTestUmgebung.h"

#include "db/TdbTreiber.h"
#include "photos/TFotoADIF.h"
#include "photos/TFotoCIAMap.h"
#include "photos/TFotoFlagge.h"
#include "photos/TFotoQSL.h"
#include "photos/TFotoQSLGruppe.h"

#include <cstring>

namespace {

// Builds the number from single bytes, so neither the host's byte order nor the odd offsets, such
// as 9, matter. D2 04 00 00 gives 210 + 4 * 256 = 1234. The top byte is widened to unsigned before
// its shift, because values from 0x80 up would not fit an int.
int32_t le32(const uint8_t* p)
{
    return int32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24);
}

// Values go in through the setters and are checked in the raw bytes. The offsets are the stored
// format: moving a field would make existing records unreadable even if setter and getter still
// agreed with each other.
TEST(FotoSatz, FieldsSitAtTheirOffsets)
{
    auto* a = new TFotoADIF;
    a->setADIF(230);
    a->setNr(2);
    a->setBildLaenge(1234);
    a->setAutor(QStringLiteral("12X"));
    a->setTitel(QStringLiteral("Bergsee##2"));
    a->setBildNr(17);
    EXPECT_EQ(le32(a->data() + 4), 230);
    EXPECT_EQ(a->data()[8], 2);
    EXPECT_EQ(le32(a->data() + 9), 1234);
    // Text is a length byte followed by its characters: 3 at offset 13, then "12X" from 14; 10 at
    // offset 17, then the title from 18.
    EXPECT_EQ(a->data()[13], 3);
    EXPECT_EQ(std::memcmp(a->data() + 14, "12X", 3), 0);
    EXPECT_EQ(a->data()[17], 10);
    EXPECT_EQ(std::memcmp(a->data() + 18, "Bergsee##2", 10), 0);
    EXPECT_EQ(le32(a->data() + 68), 17);
    EXPECT_EQ(TFotoADIF::Kopf, 78);
    delete a;

    auto* q = new TFotoQSL;
    q->setADIF(281);
    q->setQSLNr(5);
    q->setNr(1);
    q->setBildLaenge(9);
    q->setTitel(QStringLiteral("DL1ABC"));
    q->setBemerkung(QStringLiteral("Gruß"));
    q->setRueckseiteNr(6);
    q->setIstEins(true);
    q->setVerzeichnis(true);
    EXPECT_EQ(le32(q->data() + 4), 281);
    EXPECT_EQ(le32(q->data() + 8), 5);
    EXPECT_EQ(q->data()[12], 1);
    EXPECT_EQ(le32(q->data() + 13), 9);
    EXPECT_EQ(q->data()[17], 6);
    EXPECT_EQ(q->data()[68], 4);
    // The remark's length is at 68 and its characters start at 69, so the fourth one, ß, is at 72.
    // In UTF-8 it would take two bytes and the length would be 5.
    EXPECT_EQ(q->data()[72], 0xDF) << "stored text is Windows-1252";
    EXPECT_EQ(le32(q->data() + 324), 6);
    // A true flag is stored as 0xFF, not as 1. Code that reads the raw record must compare
    // accordingly.
    EXPECT_EQ(q->data()[328], 0xFF);
    EXPECT_EQ(q->data()[329], 0xFF);
    EXPECT_EQ(TFotoQSL::Kopf, 429);
    delete q;

    auto* g = new TFotoQSLGruppe;
    g->setName(QStringLiteral("Urlaub"));
    g->setaQSLNr(100003);
    g->setVonDK(true);
    g->setBildLaenge(12);
    EXPECT_EQ(g->data()[8], 6);
    EXPECT_EQ(le32(g->data() + 39), 100003);
    EXPECT_EQ(g->data()[43], 0xFF);
    EXPECT_EQ(le32(g->data() + 53), 12);
    EXPECT_EQ(TFotoQSLGruppe::Kopf, 57);
    delete g;

    auto* f = new TFotoFlagge;
    f->setADIF(230);
    f->setBildLaenge(77);
    EXPECT_EQ(le32(f->data() + 4), 230);
    EXPECT_EQ(le32(f->data() + 8), 77);
    EXPECT_EQ(TFotoFlagge::MaxBild, 32000);
    delete f;

    // Here the length comes before the part number; in TFotoADIF the part number at 8 comes first
    // and the length follows at 9.
    auto* m = new TFotoCIAMap;
    m->setADIF(1);
    m->setBildLaenge(5);
    m->setNr(3);
    EXPECT_EQ(le32(m->data() + 8), 5);
    EXPECT_EQ(m->data()[12], 3);
    delete m;
}

class FotoAccessorTest : public FotoTest
{
};

TEST_F(FotoAccessorTest, KindsWithoutAFieldReadNeutralAndIgnoreWrites)
{
    prefixe({ { "DL", "Deutschland", 230 } });
    // One row holds what a kind must give back after all setters have been called on it. Zero,
    // false or an empty text stands for a field the kind does not have.
    struct Case
    {
        enumFoto art;
        int32_t bildNr, qslNr;
        bool verzeichnis, vonDK;
        QString name, bemerkung, autor, loc;
    };
    const Case faelle[] = {
        { eADIFFoto, 7, 0, false, false, {}, {}, QStringLiteral("12"), QStringLiteral("JO62") },
        { eQSLFotoWj, 0, 7, true, false, {}, QStringLiteral("Gruß"), {}, QStringLiteral("JO62") },
        { eQSLGruppedb, 0, 7, false, true, QStringLiteral("Gruppe mit dreißig Zeichen und mehr"), {}, {},
            {} },
        { eFlagge, 0, 0, false, false, {}, {}, {}, {} },
        { eCIAMaps, 0, 0, false, false, {}, {}, {}, {} },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(int(c.art));
        TdbFoto db(c.art);
        ASSERT_TRUE(db.getDB());
        db.getDB()->trClear();
        // Each kind gets the same writes, so a setter that wrote into a foreign field's bytes
        // would show up in one of the values read below.
        db.setBildNr(7);
        db.setQSLNr(7);
        db.setVerzeichnis(true);
        db.setIstVonDK(true);
        db.setName(QStringLiteral("Gruppe mit dreißig Zeichen und mehr"));
        db.setBemerkung(QStringLiteral("Gruß"));
        db.setAutor(QStringLiteral("12"));
        db.setLoc(QStringLiteral("JO62"));
        EXPECT_EQ(db.BildNr(), c.bildNr);
        EXPECT_EQ(db.QSLNr(), c.qslNr);
        EXPECT_EQ(db.istVerzeichnis(), c.verzeichnis);
        EXPECT_EQ(db.istVonDK(), c.vonDK);
        // The name has 35 characters and is cut to 30. With its length at offset 8 it fills bytes
        // 9 to 38, right up to the number at 39.
        EXPECT_EQ(db.Name(), c.name.left(30));
        EXPECT_EQ(db.Bemerkung(), c.bemerkung);
        EXPECT_EQ(db.Autor(), c.autor);
        EXPECT_EQ(db.Loc(), c.loc);
    }
    TdbFoto liste(eFotoListe);
    EXPECT_EQ(liste.ADIF(), 0);
    EXPECT_EQ(liste.Titel(false), QString());
}

TEST_F(FotoAccessorTest, TitleVersionAndCountryName)
{
    prefixe({ { "DL", "Deutschland", 230 }, { "F", "Frankreich", 227 } });
    TdbFoto db(eADIFFoto);
    // gespeichert is the raw title, kurz the answer of Titel(false), komplett that of Titel(true),
    // and version what follows "##".
    struct Case
    {
        const char* gespeichert;
        int32_t adif;
        const char* kurz;
        const char* komplett;
        const char* version;
    };
    // "---" cuts the short title only and leaves the blank before it, hence "Ort ". A title that
    // is just a number, or empty, gives way to the country name; 999 has no country here, so "3"
    // stays.
    const Case faelle[] = {
        { "Insel##2", 0, "Insel", "Insel", "2" },
        { "Ort --- Zusatz", 0, "Ort ", "Ort --- Zusatz", "" },
        { "Berg -- Tal", 0, "Berg -- Tal", "Berg -- Tal", "" }, // "--" alone is no cut
        { "3", 230, "Deutschland", "Deutschland", "" },
        { "3", 999, "3", "3", "" },
        { "", 227, "Frankreich", "Frankreich", "" },
        { "O'Brien's Insel##1.5", 0, "O'Brien's Insel", "O'Brien's Insel", "1.5" },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.gespeichert);
        db.getDB()->trClear();
        db.setADIF(c.adif);
        db.setTitel(QString::fromUtf8(c.gespeichert));
        EXPECT_EQ(db.Titel(false), QString::fromUtf8(c.kurz));
        EXPECT_EQ(db.Titel(true), QString::fromUtf8(c.komplett));
        EXPECT_EQ(db.Version(), QString::fromUtf8(c.version));
    }
    db.getDB()->trClear();
    db.setTitel(QStringLiteral("Insel##2"));
    // A new title without "##" replaces only the text before the mark, so version 2 survives. An
    // empty version removes it.
    db.setTitel(QStringLiteral("Berg"));
    EXPECT_EQ(db.Titel(true), QStringLiteral("Berg"));
    EXPECT_EQ(db.Version(), QStringLiteral("2"));
    db.setVersion(QStringLiteral("3"));
    EXPECT_EQ(db.Version(), QStringLiteral("3"));
    db.setVersion(QString());
    EXPECT_EQ(db.Version(), QString());

    TdbFoto qsl(eQSLFotoWj);
    qsl.getDB()->trClear();
    EXPECT_EQ(qsl.Titel(false), QString()) << "no entity, no country";

    db.getDB()->trClear();
    // The locator is written straight into the record: six bytes from offset 72 with no length
    // byte, zeros filling up a short one. "JN58TD" uses all six, so reading must stop there
    // without a closing zero.
    uint8_t* p = static_cast<uint8_t*>(db.getPRec(false));
    std::memcpy(p + 72, "JO62\0\0", 6);
    EXPECT_EQ(db.Loc(), QStringLiteral("JO62"));
    db.setLoc(QStringLiteral("JN58TD"));
    EXPECT_EQ(db.Loc(), QStringLiteral("JN58TD"));
}

// Only the index that Erste selects is checked, not whether it finds a record. The number differs
// by kind: 3 for DXCC photos, 2 for cards, 1 for flags.
TEST_F(FotoAccessorTest, FirstRecordUsesTheKindsKey)
{
    TdbFoto a(eADIFFoto);
    a.Erste(0, QString(), false);
    EXPECT_EQ(a.aktSortindex, 3);
    TdbFoto q(eQSLFotoWj);
    q.Erste(0, QString(), false);
    EXPECT_EQ(q.aktSortindex, 2);
    TdbFoto f(eFlagge);
    f.Erste(5, QString(), false);
    EXPECT_EQ(f.aktSortindex, 1);
}

} // namespace
