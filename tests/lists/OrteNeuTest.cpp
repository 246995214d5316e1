// Adding a place by a click on the map and changing one from its list, with a fake map window:
// the clicked position into the dialog (latitude sign reversed, zoom rounded), the image edge,
// OK, a blank name, Esc and "Abbrechen", the list landing on the new record and the map's place
// layers rebuilt and redrawn after a change or an addition.
#include "ReferenzListe.h"

#include "lists/KartenFensterHooks.h"
#include "lists/TDatenOrteDLBrowCtrl.h"
#include "lists/TDatenOrteDLFkt.h"
#include "lists/TDatenOrteEingForm.h"
#include "lists/TDatenOrteWeltBrowCtrl.h"
#include "lists/TDatenOrteWeltFkt.h"
#include "ui/ToMessages.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

namespace {

class OrteNeuTest : public ReferenzListe
{
protected:
    OrteNeuTest()
        : hooks(fakeKarte())
    { }
    ~OrteNeuTest() override { dialogTimer.stop(); }

    TKartenFensterHooks fakeKarte()
    {
        TKartenFensterHooks h;
        h.KarteImageWidthHeight = [](int& b, int& hh) {
            b = 800;
            hh = 600;
            return true;
        };
        // Ten pixels a degree; the map answers south positive.
        h.xiyi2longlat = [](int x, int y, double& lon, double& lat) {
            if (x == 13)
                return false;
            lon = x / 10.0;
            lat = y / 10.0;
            return true;
        };
        h.AktZoom = [this] { return zoom; };
        h.InitMapOrte = [this] { ++neuAufgebaut; };
        h.zeichneallewj = [this] { ++neuGezeichnet; };
        return h;
    }

    void oeffne(enumOrte art)
    {
        this->art = art;
        tabelle = std::make_unique<TdbOrte>(art, eTreiberSQLite);
        neuesPanel();
        if (art == eOrteDL2)
            ctrl = std::make_unique<TDatenOrteDLBrowCtrl>(
                brow.get(), false, tabelle.get(), nullptr, ebrLayoutLang);
        else
            ctrl = std::make_unique<TDatenOrteWeltBrowCtrl>(
                brow.get(), false, tabelle.get(), nullptr, ebrLayoutLang);
        ctrl->UpdateBrow();
    }
    TDatenOrteFkt& fkt() const
    {
        return art == eOrteDL2 ? static_cast<TDatenOrteFkt&>(DatenOrteDLFkt()) : DatenOrteWeltFkt();
    }

    // Acts on the edit dialog as soon as it shows modally.
    void imDialog(std::function<void(TDatenOrteEingForm&)> aktion)
    {
        gezeigt = 0;
        dialogTimer.disconnect();
        dialogTimer.setInterval(5);
        QObject::connect(&dialogTimer, &QTimer::timeout, [this, aktion] {
            auto* f = qobject_cast<TDatenOrteEingForm*>(QApplication::activeModalWidget());
            if (!f || !f->isVisible())
                return;
            ++gezeigt;
            dialogTimer.stop();
            aktion(*f);
        });
        dialogTimer.start();
    }
    static void name(TDatenOrteEingForm& f, const QString& n)
    {
        f.eName->selectAll();
        QTest::keyClicks(f.eName, n);
    }
    int anzahl() const
    {
        TdbOrte db(art, eTreiberSQLite);
        return int(db.Zaehle(QString(), QString()));
    }

    KartenFensterHooks::Scoped hooks;
    QTimer dialogTimer;
    enumOrte art = eOrteDL2;
    double zoom = 6.6;
    int neuAufgebaut = 0;
    int neuGezeichnet = 0;
    int gezeigt = 0;
};

TEST_F(OrteNeuTest, ClickAddsAPlaceAtThePositionAndTheListLandsOnIt)
{
    for (enumOrte a : { eOrteDL2, eOrteWelt2 }) {
        SCOPED_TRACE(int(a));
        ort(a, QStringLiteral("Bonn"));
        ort(a, QStringLiteral("Zwickau"));
        oeffne(a);
        neuAufgebaut = neuGezeichnet = 0;
        QString zoomText, lonText, latText, posx, posy, einw, art;
        bool zoomAn = true;
        imDialog([&](TDatenOrteEingForm& f) {
            EXPECT_EQ(f.windowTitle(),
                a == eOrteDL2 ? QStringLiteral("Eingabe Ort DL") : QStringLiteral("Eingabe Ort Welt"));
            EXPECT_TRUE(f.eName->text().isEmpty());
            posx = f.eposx->text();
            posy = f.eposy->text();
            zoomText = f.eZoom->text();
            zoomAn = f.eZoom->isEnabled();
            lonText = f.eLong->text();
            latText = f.eLat->text();
            einw = f.eEinwohner->text();
            EXPECT_EQ(f.combowas != nullptr, a == eOrteWelt2);
            if (f.combowas)
                art = f.combowas->currentText();
            name(f, QStringLiteral("Neuort"));
            QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        });
        EXPECT_TRUE(fkt().Neu(nullptr, ctrl.get(), 125, 503));
        EXPECT_EQ(gezeigt, 1);
        EXPECT_EQ(posx, QStringLiteral("0"));
        EXPECT_EQ(posy, QStringLiteral("0"));
        EXPECT_EQ(zoomText, QStringLiteral("7"));
        EXPECT_FALSE(zoomAn);
        EXPECT_EQ(lonText, QStringLiteral("12,500"));
        EXPECT_EQ(latText, QStringLiteral("-50,300"));
        EXPECT_DOUBLE_EQ(QString(einw).replace(u',', u'.').toDouble(), 0);
        if (a == eOrteWelt2) {
            EXPECT_EQ(art, QStringLiteral("Ort"));
        }

        TdbOrte db(a, eTreiberSQLite);
        ASSERT_TRUE(db.reloadRef(brow->GetCurrentDatRef())) << "the list stands on the new place";
        EXPECT_EQ(db.Name(), QStringLiteral("Neuort"));
        EXPECT_FLOAT_EQ(float(db.Longitude()), 12.5f);
        EXPECT_FLOAT_EQ(float(db.Latitude()), -50.3f);
        EXPECT_EQ(db.Zoom(), 7);
        EXPECT_EQ(db.posoffsetx(), 0);
        EXPECT_EQ(db.Einwohner(), 0);
        EXPECT_EQ(neuAufgebaut, 1);
        EXPECT_EQ(neuGezeichnet, 1);
        ctrl.reset();
        brow.reset();
        tabelle.reset();
    }
}

TEST_F(OrteNeuTest, ClicksOutsideTheImageOrWithoutPositionAskNothing)
{
    oeffne(eOrteWelt2);
    struct Fall
    {
        int x, y;
        bool dialog;
    };
    // The image is 800 × 600; its right and bottom edge count as inside; pixel x 13 has no
    // position in the fake map.
    const Fall faelle[]
        = { { 800, 10, true }, { 10, 600, true }, { 801, 10, false }, { 10, 601, false }, { 13, 10, false } };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.x << ',' << f.y);
        imDialog([](TDatenOrteEingForm& d) { QTest::mouseClick(d.BitBtn2, Qt::LeftButton); });
        int ref = -7;
        EXPECT_FALSE(fkt().Neu(ref, nullptr, f.x, f.y));
        EXPECT_EQ(gezeigt, f.dialog ? 1 : 0);
        EXPECT_EQ(ref, -7);
        dialogTimer.stop();
    }
    EXPECT_EQ(anzahl(), 0);
    EXPECT_EQ(neuAufgebaut, 0) << "a cancelled addition leaves the map alone";

    // No map window at all.
    KartenFensterHooks::Scoped ohne { TKartenFensterHooks {} };
    int ref = 0;
    EXPECT_FALSE(fkt().Neu(ref, nullptr, 1, 1));
}

TEST_F(OrteNeuTest, BlankNameKeepsTheDialogOpenAndEscCancels)
{
    ort(eOrteDL2, QStringLiteral("Bonn"));
    oeffne(eOrteDL2);
    const qint64 vorher = brow->GetCurrentDatRef();
    bool nochOffen = false;
    imDialog([&](TDatenOrteEingForm& f) {
        name(f, QStringLiteral("   "));
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QTest::keyClick(f.eName, Qt::Key_Return);
        nochOffen = f.isVisible();
        QTest::keyClick(f.eName, Qt::Key_Escape);
    });
    EXPECT_FALSE(fkt().Neu(nullptr, ctrl.get(), 10, 10));
    EXPECT_TRUE(nochOffen);
    EXPECT_EQ(anzahl(), 1);
    EXPECT_EQ(brow->GetCurrentDatRef(), vorher);
    EXPECT_EQ(neuAufgebaut, 0);

    // Enter with a name is OK.
    imDialog([&](TDatenOrteEingForm& f) {
        name(f, QStringLiteral("Ahlen"));
        QTest::keyClick(f.eName, Qt::Key_Return);
    });
    EXPECT_TRUE(fkt().Neu(nullptr, ctrl.get(), 10, 10));
    EXPECT_EQ(anzahl(), 2);
}

TEST_F(OrteNeuTest, ChangeKeepsOffsetsAndKindAndAlwaysRebuildsTheMap)
{
    ort(eOrteWelt2, QStringLiteral("Anfang"));
    const int ref = ort(eOrteWelt2, QStringLiteral("Seeort"), 12, -4, 8.25, 47.5, 5, 3);
    oeffne(eOrteWelt2);
    brow->SetAndUpdateBrowser(ref, eBrowRefExakt, true);
    ASSERT_EQ(brow->GetCurrentDatRef(), ref);

    // Cancelled: nothing stored, the map rebuilt all the same.
    imDialog([](TDatenOrteEingForm& f) { QTest::keyClick(f.eName, Qt::Key_Escape); });
    EXPECT_FALSE(fkt().Aendern(nullptr, ctrl.get(), -1));
    EXPECT_EQ(neuAufgebaut, 1);
    EXPECT_EQ(neuGezeichnet, 1);

    QString x, y, kind;
    imDialog([&](TDatenOrteEingForm& f) {
        x = f.eposx->text();
        y = f.eposy->text();
        kind = f.combowas->currentText();
        name(f, QStringLiteral("Seeort Neu"));
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    });
    EXPECT_TRUE(fkt().Aendern(nullptr, ctrl.get(), 5));
    EXPECT_EQ(x, QStringLiteral("12"));
    EXPECT_EQ(y, QStringLiteral("-4"));
    EXPECT_EQ(kind, QStringLiteral("See"));
    EXPECT_EQ(neuAufgebaut, 2);
    EXPECT_EQ(brow->GetCurrentDatRef(), ref);
    TdbOrte db(eOrteWelt2, eTreiberSQLite);
    ASSERT_TRUE(db.reloadRef(ref));
    EXPECT_EQ(db.Name(), QStringLiteral("Seeort Neu"));
    EXPECT_EQ(db.posoffsetx(), 12);
    EXPECT_EQ(db.posoffsety(), -4);
    EXPECT_EQ(db.was(), 3);
    EXPECT_EQ(db.Zoom(), 5);
    EXPECT_FLOAT_EQ(float(db.Longitude()), 8.25f);
    EXPECT_FLOAT_EQ(float(db.Latitude()), 47.5f);
    EXPECT_EQ(anzahl(), 2);
}

// A German user types decimal commas; a text that is no number is named and keeps the dialog
// open instead of being stored as 0.
TEST_F(OrteNeuTest, DecimalCommasAreReadAndATextThatIsNoNumberIsNamed)
{
    const int ref = ort(eOrteWelt2, QStringLiteral("Seeort"), 12, -4, 8.25, 47.5, 5, 3);
    oeffne(eOrteWelt2);
    brow->SetAndUpdateBrowser(ref, eBrowRefExakt, true);
    ASSERT_EQ(brow->GetCurrentDatRef(), ref);
    auto tippe = [](TpzEdit* e, const QString& t) {
        e->selectAll();
        QTest::keyClicks(e, t);
    };
    std::vector<ToMessages::Anzeige> meldungen;
    bool nachAbcOffen = false, nachPosOffen = false;
    imDialog([&](TDatenOrteEingForm& f) {
        tippe(f.eLong, QStringLiteral("7,5"));
        tippe(f.eLat, QStringLiteral("abc"));
        tippe(f.eEinwohner, QStringLiteral("1.234,25"));
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        nachAbcOffen = f.isVisible();
        tippe(f.eLat, QStringLiteral("-50,25"));
        tippe(f.eposx, QStringLiteral("1,5"));
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        nachPosOffen = f.isVisible();
        meldungen = ToMessages::instance().testAnzeigen;
        tippe(f.eposx, QStringLiteral(" 3"));
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    });
    ToMessages::instance().testAnzeigen.clear();
    EXPECT_TRUE(fkt().Aendern(nullptr, ctrl.get(), 5));
    EXPECT_TRUE(nachAbcOffen);
    EXPECT_TRUE(nachPosOffen);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_TRUE(meldungen[0].text.contains(QStringLiteral("\"Lat\""))) << meldungen[0].text.toStdString();
    EXPECT_TRUE(meldungen[0].text.contains(QStringLiteral("abc")));
    EXPECT_TRUE(meldungen[1].text.contains(QStringLiteral("\"Posx\""))) << meldungen[1].text.toStdString();
    TdbOrte db(eOrteWelt2, eTreiberSQLite);
    ASSERT_TRUE(db.reloadRef(ref));
    EXPECT_FLOAT_EQ(float(db.Longitude()), 7.5f);
    EXPECT_FLOAT_EQ(float(db.Latitude()), -50.25f);
    EXPECT_FLOAT_EQ(float(db.Einwohner()), 1234.25f) << "dots before a decimal comma group thousands";
    EXPECT_EQ(db.posoffsetx(), 3);
    EXPECT_EQ(db.posoffsety(), -4);
}

TEST_F(OrteNeuTest, ChangeOnAnEmptyListOpensNothing)
{
    oeffne(eOrteDL2);
    imDialog([](TDatenOrteEingForm& f) { f.reject(); });
    EXPECT_FALSE(fkt().Aendern(nullptr, ctrl.get(), -1));
    EXPECT_EQ(gezeigt, 0);
    EXPECT_EQ(neuAufgebaut, 0);
}

TEST_F(OrteNeuTest, DialogTemplateNamesAndMasks)
{
    for (bool welt : { false, true }) {
        TDatenOrteEingForm f(nullptr, nullptr, welt);
        EXPECT_EQ(f.objectName(),
            welt ? QStringLiteral("TDatenOrteWeltEingForm") : QStringLiteral("TDatenOrteDLEingForm"));
        for (const char* n :
            { "eName", "eposx", "eposy", "eZoom", "eLong", "eLat", "eEinwohner", "BitBtn1", "BitBtn2" })
            EXPECT_TRUE(f.findChild<QWidget*>(QLatin1String(n))) << n;
        EXPECT_EQ(f.eName->maxLength(), 30);
        EXPECT_EQ(f.eposx->PictureMask(), QStringLiteral("##########"));
        EXPECT_EQ(f.eLong->PictureMask(), QStringLiteral("####,###"));
        EXPECT_EQ(f.eZoom->PictureMask(), welt ? QStringLiteral("###") : QStringLiteral("##"));
        EXPECT_EQ(f.eEinwohner->PictureMask(),
            welt ? QStringLiteral("##########,#####") : QStringLiteral("##########,######"));
        EXPECT_FALSE(f.eZoom->isEnabled());
        EXPECT_TRUE(f.BitBtn1->isDefault());
        if (welt) {
            ASSERT_TRUE(f.combowas);
            EXPECT_EQ(f.combowas->count(), 8);
            EXPECT_EQ(f.combowas->itemText(1), QStringLiteral("Flu\u00df"));
            EXPECT_EQ(f.combowas->itemText(7), QStringLiteral("Politisch"));
        }
        // A record goes into the fields and back unchanged.
        TDatenOrteEingRec r;
        r.eName_text = QStringLiteral("Köln");
        r.ePosX_i = -12;
        r.ePosY_i = 30;
        r.eZoom_i = 9;
        r.eLong_si = 6.958f;
        r.eLat_si = -50.941f;
        r.eEinwohner_si = 1.5f;
        r.combowas_itemindex = welt ? 4 : 0;
        f.DatenInForm(r);
        // The user reads the decimal comma.
        EXPECT_EQ(f.eLong->text(), QStringLiteral("6,958"));
        EXPECT_EQ(f.eLat->text(), QStringLiteral("-50,941"));
        EXPECT_EQ(f.eEinwohner->text(), welt ? QStringLiteral("1,50000") : QStringLiteral("1,500000"));
        TDatenOrteEingRec z;
        f.DatenAusForm(z);
        EXPECT_EQ(z.eName_text, r.eName_text);
        EXPECT_EQ(z.ePosX_i, -12);
        EXPECT_EQ(z.ePosY_i, 30);
        EXPECT_EQ(z.eZoom_i, 9);
        EXPECT_FLOAT_EQ(z.eLong_si, 6.958f);
        EXPECT_FLOAT_EQ(z.eLat_si, -50.941f);
        EXPECT_FLOAT_EQ(z.eEinwohner_si, 1.5f);
        EXPECT_EQ(z.combowas_itemindex, r.combowas_itemindex);
    }
}

TEST_F(OrteNeuTest, ChangeTheTableRefusesIsNotReportedAsDone)
{
    const int ref = ort(eOrteDL2, QStringLiteral("Weg"));
    oeffne(eOrteDL2);
    {
        TdbOrte db(eOrteDL2, eTreiberSQLite);
        ASSERT_TRUE(db.reloadRef(ref));
        ASSERT_TRUE(db.Loesche());
    }
    // The record went away while its list still showed it: OK cannot store the change.
    imDialog([](TDatenOrteEingForm& f) {
        name(f, QStringLiteral("Neu"));
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    });
    EXPECT_FALSE(DatenOrteDLFkt().Aendern(ref, nullptr));
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(anzahl(), 0) << "nothing was added in its place";
    ToMessages::instance().testAnzeigen.clear();
}

} // namespace
