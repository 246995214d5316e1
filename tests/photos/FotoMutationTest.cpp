// Damaged pictures and damaged picture records: no crash, no hang, a false result.
#include "FotoTestUmgebung.h"

#include "db/TSqLiteDriver.h"
#include "db/TdbTreiber.h"

#include <random>

namespace {

// The result is a changed copy; quelle stays as it was. It must hold at least 4 bytes, or the
// range 0 to size - 4 below is invalid. The generator comes by reference, so each call moves the
// same sequence on.
QByteArray mutiere(const QByteArray& quelle, std::mt19937& zufall)
{
    QByteArray b = quelle;
    std::uniform_int_distribution<int> art(0, 2);
    switch (art(zufall)) {
    case 0: { // a few bytes changed
        // The positions are drawn independently and may coincide, so fewer than four bytes can
        // change.
        std::uniform_int_distribution<qsizetype> pos(0, b.size() - 1);
        for (int i = 0; i < 4; ++i)
            b[pos(zufall)] = char(zufall() & 0xFF);
        break;
    }
    case 1: // cut short
        // The new length runs from 0 to size - 1: at least one byte goes, and an empty result is
        // possible.
        b.truncate(std::uniform_int_distribution<qsizetype>(0, b.size() - 1)(zufall));
        break;
    default: { // a size field of the header made huge
        // For 1000 bytes p is at most 40, so the last write hits byte 43. Four bytes 0x7F read as
        // a huge positive number in either byte order.
        const qsizetype p
            = std::uniform_int_distribution<qsizetype>(0, std::min<qsizetype>(b.size() - 4, 40))(zufall);
        for (int i = 0; i < 4; ++i)
            b[p + i] = char(0x7F);
        break;
    }
    }
    return b;
}

class FotoMutationTest : public FotoTest
{
};

TEST_F(FotoMutationTest, DamagedPictureBytesDecodeToNothingOrAPicture)
{
    // A fixed seed keeps a failure repeatable.
    std::mt19937 zufall(4711);
    for (const char* format : { "JPG", "BMP", "PNG", "GIF" }) {
        const QByteArray gut = bildBytes(40, 30, Qt::red, format);
        if (gut.isEmpty())
            continue;
        for (int i = 0; i < 150; ++i) {
            QImage bild;
            // Refusal is a valid answer; only an accepted picture has to meet the limits.
            if (TdbFoto::BytesInBild(mutiere(gut, zufall), nullptr, bild)) {
                EXPECT_FALSE(bild.isNull());
                EXPECT_LE(bild.width(), 16384);
            }
        }
    }
}

TEST_F(FotoMutationTest, DamagedRecordsAndBlobsOfStoredPhotos)
{
    {
        TdbFoto db(eADIFFoto);
        db.fuerAddADIF = 230;
        ASSERT_TRUE(db.Add(jpg(QStringLiteral("a.jpg")), 0, false, false));
        db.fuerAddBildNr = 2;
        ASSERT_TRUE(db.Add(jpg(QStringLiteral("b.jpg")), 0, false, true));
        ASSERT_TRUE(ausfuehren(eTreiberTabFotos, QStringLiteral("UPDATE WJB SET hatImage=0 WHERE BildNr=2")));
    }
    std::mt19937 zufall(815);
    const QStringList rec
        = zeilen(eTreiberTabFotos, QStringLiteral("SELECT hex(Rec) FROM WJB WHERE BildNr=2"));
    ASSERT_EQ(rec.size(), 1);
    const QByteArray gut = QByteArray::fromHex(rec.first().toLatin1()) + bildBytes(20, 20, Qt::blue);
    for (int i = 0; i < 120; ++i) {
        QByteArray b = mutiere(gut, zufall);
        // Bytes 9 to 12 hold the length, lowest byte first, so 0x80 in byte 12 sets its sign. The
        // size test is needed because mutiere may have cut the record shorter.
        if (i % 3 == 0 && b.size() > 13)
            b[12] = char(0x80); // BildLaenge negative or beyond the record
        // RecSize is right in round 0 and then claims 997 bytes more each round, up to 118643 too
        // many.
        ASSERT_TRUE(ausfuehren(eTreiberTabFotos,
            QStringLiteral("UPDATE WJB SET Rec=X'") + QString::fromLatin1(b.toHex())
                + QStringLiteral("', RecSize=") + QString::number(b.size() + i * 997)
                + QStringLiteral(" WHERE hrowID=2")));
        ASSERT_TRUE(ausfuehren(eTreiberTabFotos,
            QStringLiteral("UPDATE WJB SET Image=X'")
                + QString::fromLatin1(mutiere(bildBytes(20, 20, Qt::green), zufall).toHex())
                + QStringLiteral("' WHERE hrowID=1")));
        TdbFoto db(eADIFFoto);
        QImage bild;
        for (bool gef = db.Erste(0, QString(), false); gef; gef = db.Naechste(false, false, false)) {
            db.LadeInBMP(bild, true, 0, false);
            db.LadeInBMP(bild, false, 0, false);
            db.getTitel(false);
            db.Werte2CSVString();
            EXPECT_LE(db.BildBytes().size(), 64000);
        }
    }
}

} // namespace
