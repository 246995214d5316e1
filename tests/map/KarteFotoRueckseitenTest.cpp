// The map's photo walk over the QSL scans: a card's back side is shown with its card, never as a
// photo of its own, whether it was stored now or by a version that marked it a card.
#include "map/TKarteFotoQuelleDB.h"
#include "photos/FotoTestUmgebung.h"

namespace {

class KarteFotoRueckseitenTest : public FotoTest
{
};

} // namespace

TEST_F(KarteFotoRueckseitenTest, RueckseitenSindKeineFotosDerKarte)
{
    TdbFoto db(eQSLFotoWj);
    db.fuerAddTitel = QStringLiteral("DL1ABC");
    db.fuerAddZwei = true;
    ASSERT_TRUE(db.Add(jpg(QStringLiteral("vorn.jpg")), 0, false, false));
    db.fuerAddVorderseiteNr = 1;
    ASSERT_TRUE(db.Add(jpg(QStringLiteral("hinten.jpg")), 0, false, false));
    db.fuerAddZwei = false;
    db.fuerAddVorderseiteNr = 0;
    // A card and its back as an earlier version stored them: both marked as cards.
    for (int32_t rueckseite : { 4, 3 }) {
        db.fuerAddTitel = QStringLiteral("F5XY");
        ASSERT_TRUE(db.Add(jpg(QStringLiteral("alt.jpg")), 0, false, false));
        db.setRueckseiteNr(rueckseite);
        db.setIstEins(true);
        ASSERT_TRUE(db.Change());
    }
    db.fuerAddTitel = QStringLiteral("G4ABC");
    ASSERT_TRUE(db.Add(jpg(QStringLiteral("einzeln.jpg")), 0, false, false));

    TdbFoto walk(eQSLFotoWj);
    TKarteFotoQuelleDB q(walk);
    QStringList gesehen;
    for (bool ok = q.Erste(); ok; ok = q.Naechste())
        gesehen << q.Eintrag();
    gesehen.sort();
    EXPECT_EQ(gesehen, (QStringList { QStringLiteral("Q:1"), QStringLiteral("Q:3"), QStringLiteral("Q:5") }))
        << fehler();
}

// The photo layer labels a card with its whole title and finds its place by it: a call with
// "/" stays one call.
TEST_F(KarteFotoRueckseitenTest, TitelBehaeltSeineSchraegstriche)
{
    const QStringList titel = { QStringLiteral("F5XYZ/P"), QStringLiteral("DL/F5XYZ"),
        QStringLiteral("VP2V/W1AW/P"), QStringLiteral("F5XYZ") };
    for (const QString& t : titel) {
        TdbFoto db(eQSLFotoWj);
        db.fuerAddTitel = t;
        db.fuerAddADIF = 230;
        ASSERT_TRUE(db.Add(jpg(QStringLiteral("k.jpg")), 0, false, false));
    }
    TdbFoto walk(eQSLFotoWj);
    TKarteFotoQuelleDB q(walk);
    QStringList gesehen;
    for (bool ok = q.Erste(); ok; ok = q.Naechste())
        gesehen << q.Titel();
    gesehen.sort();
    QStringList soll = titel;
    soll.sort();
    EXPECT_EQ(gesehen, soll) << fehler();
}
