// The DXCC list over the real list panel and a prefix table: titles and footer per key with
// flags on and off and in developer mode, sort lists and key ranges, the search key, the
// calculated columns (also a row that fails) and the flag column painted into an image.
#include "ReferenzListe.h"

#include "browse/TBrowDBModel.h"
#include "browse/TBrowDBTabelle.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "lists/IFlaggenBilder.h"
#include "lists/TDatenPrefixBrowCtrl.h"
#include "platform/TColor.h"
#include "radio/TToPrefix.h"
#include "radio/ToLocator.h"
#include "ui/ToLayoutThemen.h"
#include "ui/TpzEdit.h"

#include <QImage>
#include <QPainter>
#include <stdexcept>

namespace {

// Fails on the record of one entity; counts the columns asked.
class PrefixCtrlMitFehler : public TDatenPrefixBrowCtrl
{
public:
    using TDatenPrefixBrowCtrl::TDatenPrefixBrowCtrl;
    QString DoBrowGetCalcField(const QString& Fieldname, TdbPrefix* dbPrefix) override
    {
        gefragt << Fieldname;
        if (dbPrefix && dbPrefix->DXCC().trimmed() == fehlerDXCC && Fieldname == QLatin1String("Loc"))
            throw std::runtime_error("Lesefehler");
        return TDatenPrefixBrowCtrl::DoBrowGetCalcField(Fieldname, dbPrefix);
    }
    QString fehlerDXCC;
    QStringList gefragt;
};

class PrefixListeTest : public ReferenzListe
{
protected:
    void SetUp() override
    {
        prefix("DL", "DL", "Germany", 230, 'H', "JO31", "14", "28", "EU");
        prefix("DA", "DL", "Germany", 230, 0, "JO31", "14", "28", "EU");
        prefix("JW", "JW", "Svalbard", 259, 'H', "", "40", "18", "EU");
        prefix("1A", "1A", "Sov. Mil. Order of Malta", 246, 'H', "JN61", "15", "28", "EU");
        prefix("ZZ", "ZZ", "", 999, 'H', "", "", "", "");
        prefix("XD", "XD", "Deleted land", 998, 'D', "", "", "", "");
    }
    void oeffne(uint8_t key = 14, bool mitFehler = false)
    {
        tabelle = std::make_unique<TdbPrefix>(ePrefix, eTreiberSQLite);
        neuesPanel();
        if (mitFehler)
            ctrl = std::make_unique<PrefixCtrlMitFehler>(
                brow.get(), false, QString(), key, true, tabelle.get(), nullptr, ebrLayoutLang);
        else
            ctrl = std::make_unique<TDatenPrefixBrowCtrl>(
                brow.get(), false, QString(), key, true, tabelle.get(), nullptr, ebrLayoutLang);
        ctrl->UpdateBrow();
    }
    TDatenPrefixBrowCtrl* pc() const { return static_cast<TDatenPrefixBrowCtrl*>(ctrl.get()); }
    // The titles of a header without their padding.
    static QStringList titel(const QString& header)
    {
        QStringList r;
        for (const QString& t : header.split(u';'))
            r << t.trimmed();
        return r;
    }
    static QStringList L(std::initializer_list<const char*> l)
    {
        QStringList r;
        for (const char* s : l)
            r << QString::fromUtf8(s);
        return r;
    }
};

TEST_F(PrefixListeTest, OpensTheMainRecordsByDxccAndKeepsNoSettings)
{
    oeffne();
    EXPECT_EQ(brow->GetCurrentKeyNr(), 14);
    EXPECT_EQ(lowKey(), QStringLiteral("H||1"));
    EXPECT_EQ(highKey(), QString());
    EXPECT_EQ(brow->BrowID, 0);
    EXPECT_TRUE(brow->OhneDrag);
    EXPECT_EQ(brow->ThemaMusterID, eThemaMusterIDNone) << "the map window's list keeps its theme";
    EXPECT_TRUE(brow->GetFDFilter().isEmpty());
    // Main records from DXCC "1" on: the deleted entity and the second prefix of DL are not
    // listed, "1A" is.
    TBrowDBTabelle* t = brow->BrowDBGridCtrl->GetDataSet();
    ASSERT_TRUE(t);
    QStringList dxcc;
    for (int i = 0; i < t->RecordCount(); ++i)
        dxcc << t->FeldText(i, QStringLiteral("DXCC")).trimmed();
    EXPECT_EQ(dxcc, L({ "1A", "DL", "JW", "ZZ" }));
}

TEST_F(PrefixListeTest, TitlesAndFooterPerKeyWithFlagsAndDeveloperMode)
{
    oeffne();
    struct Fall
    {
        int key;
        bool entwickler;
        QStringList titel;
        const char* footer;
    };
    const Fall faelle[] = {
        { 1, false, L({ "Prefix", "DXCC", "QSL-Büro", "CQ", "IT", "Co", "Loc", "", "Land", "Land, deutsch" }),
            "Prefix" },
        { 14, false,
            L({ "DXCC", "Land", "Land, deutsch", "CQ", "IT", "Co", "Loc", "Richtung", "Entfernung" }),
            "DXCC" },
        { 2, false, L({ "DXCC", "Land", "Land, deutsch", "CQ", "IT", "Co", "Loc", "Richtung", "Entfernung" }),
            "DXCC" },
        { 2, true,
            L({ "DXCC", "Prefix", "QSL-Büro", "Land", "Land, deutsch", "CQ", "IT", "Co", "Loc", "", "ADIF",
                "Richtung", "Entfernung" }),
            "DXCC" },
        { 14, true,
            L({ "DXCC", "Land", "Land, deutsch", "CQ", "IT", "Co", "Loc", "", "Richtung", "Entfernung" }),
            "DXCC" },
        { 3, false, L({ "Prefix", "", "DXCC", "Land", "Land, deutsch", "CQ", "IT", "Co" }),
            "Auswahl Region" },
        { 4, false, L({ "CQ", "Prefix", "DXCC", "IT", "Co", "Loc", "", "Land", "Land, deutsch" }), "WAZ" },
        { 5, false, L({ "IT", "Prefix", "DXCC", "CQ", "Co", "Loc", "", "Land", "Land, deutsch" }), "ITU" },
        { 6, false, L({ "Co", "Land", "Land, deutsch", "Prefix", "DXCC", "CQ", "IT", "Loc", "" }),
            "Kontinent" },
        { 7, false, L({ "Land", "Land, deutsch", "DXCC", "CQ", "IT", "Co", "Loc", "Richtung", "Entfernung" }),
            "Land" },
        { 7, true,
            L({ "Land", "Land, deutsch", "Prefix", "DXCC", "QSL-Büro", "CQ", "IT", "Co", "Loc", "",
                "Richtung", "Entfernung" }),
            "Land" },
        { 9, true, L({ "WAE", "Prefix", "DXCC", "CQ", "IT", "Co", "", "Land", "Land, deutsch" }), "WAE" },
    };
    for (bool flaggen : { false, true }) {
        ToSetups.getAnimation()->setFlaggenlist(flaggen);
        for (const Fall& f : faelle) {
            SCOPED_TRACE(
                testing::Message() << "key " << f.key << " dev " << f.entwickler << " flags " << flaggen);
            ToSetups.setGlobCall_(f.entwickler ? QStringLiteral("VK8JWT") : QStringLiteral("DL1ABC"));
            brow->SetKeyNr(uint16_t(f.key));
            const TKopfFuss k = pc()->KopfFuss();
            QStringList erwartet = f.titel;
            if (flaggen)
                erwartet.prepend(QStringLiteral("."));
            EXPECT_EQ(titel(k.header), erwartet);
            EXPECT_EQ(k.footer, QString::fromUtf8(f.footer));
            EXPECT_EQ(k.col2key, TCol2key {});
            EXPECT_EQ(k.format, TbrFormat {});
            EXPECT_EQ(k.felder,
                QStringLiteral(".:ADIFNr;CQ:WAZ;IT:ITU;Co:Continent;Land:Country;QSL-Büro:QSLBureau;"));
        }
    }
}

TEST_F(PrefixListeTest, TitlesArePaddedToTheirWidths)
{
    struct Fall
    {
        const char* titel;
        int breite;
    };
    const Fall faelle[] = { { "Prefix", 6 }, { "DXCC", 4 }, { "QSL-Büro", 8 }, { "CQ", 3 }, { "IT", 3 },
        { "Co", 3 }, { "Loc", 7 }, { " ", 1 }, { "Land", 21 }, { "Land, deutsch", 20 }, { "WAE", 7 },
        { "ADIF", 4 }, { "Richtung", 8 }, { "Entfernung", 10 }, { " .", 2 } };
    for (const Fall& f : faelle) {
        const QString t = TDatenPrefixBrowCtrl::Titel(QString::fromUtf8(f.titel));
        EXPECT_EQ(t.size(), f.breite) << f.titel;
        EXPECT_TRUE(t.startsWith(QString::fromUtf8(f.titel))) << f.titel;
    }
}

TEST_F(PrefixListeTest, SortListsAndKeyRangesByModeAndCall)
{
    oeffne();
    struct Fall
    {
        const char* call;
        QStringList eintraege;
        // Per entry: key, low key, high key.
        std::vector<std::tuple<int, const char*, const char*>> keys;
    };
    const Fall faelle[] = {
        { "DL1ABC", L({ "DXCC", "Land", "Präfix" }),
            { { 14, "H||1", "" }, { 7, "A", "" }, { 3, "", "" }, { 3, "", "" } } },
        { "VK8JWT", L({ "Prefix", "DXCC", "Menü", "CQZ", "ITU", "Kontinent", "Land", "WAE" }),
            { { 1, "", "" }, { 2, "", "" }, { 3, "", "" }, { 4, "", "" }, { 5, "", "" }, { 6, "", "" },
                { 7, "", "" }, { 9, "", "" } } },
        { "ZS9QUV", L({ "Prefix", "DXCC", "Menü", "CQZ", "ITU", "Kontinent", "Land", "WAE" }),
            { { 1, "", "" }, { 2, "", "" }, { 14, "D||-", "D||ZZZZ" }, { 4, "", "" }, { 9, "", "" } } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.call);
        ToSetups.setGlobCall_(QString::fromLatin1(f.call));
        ctrl->DoBrowInitSortList();
        EXPECT_EQ(sortList(), f.eintraege);
        for (size_t i = 0; i < f.keys.size(); ++i) {
            auto [key, low, high] = f.keys[i];
            int eintrag = int(i);
            // The short lists of the last call skip entries 3 to 6: their entry is the key - 1.
            if (QLatin1String(f.call) == QLatin1String("ZS9QUV") && i >= 3)
                eintrag = key == 9 ? 7 : key - 1;
            TKeyStr l, h;
            EXPECT_EQ(ctrl->DoBrowSortList2Key(eintrag, l, h), key) << eintrag;
            EXPECT_EQ(keyText(l), QString::fromLatin1(low)) << eintrag;
            EXPECT_EQ(keyText(h), QString::fromLatin1(high)) << eintrag;
        }
    }
}

TEST_F(PrefixListeTest, DeveloperModeFollowsTheSetting)
{
    oeffne();
    // The default holds the two calls; the setting can name others or none.
    ToSetups.setGlobCall_(QStringLiteral("VK8JWT"));
    EXPECT_TRUE(pc()->IstEntwicklerCall());
    ToSetups.setEntwicklerCalls({ QStringLiteral("DL9DEV") });
    EXPECT_FALSE(pc()->IstEntwicklerCall());
    ctrl->DoBrowInitSortList();
    EXPECT_EQ(sortList().size(), 3);
    ToSetups.setGlobCall_(QStringLiteral("DL9DEV"));
    EXPECT_TRUE(pc()->IstEntwicklerCall());
    ctrl->DoBrowInitSortList();
    EXPECT_EQ(sortList().size(), 8);
    // The "D" records stay the third entry of that one call only.
    TKeyStr l, h;
    EXPECT_EQ(ctrl->DoBrowSortList2Key(2, l, h), 3);
    ToSetups.setEntwicklerCalls({ QStringLiteral("ZS9QUV") });
    ToSetups.setGlobCall_(QStringLiteral("ZS9QUV"));
    EXPECT_EQ(ctrl->DoBrowSortList2Key(2, l, h), 14);
    // Not a developer: the call alone unlocks nothing.
    ToSetups.setEntwicklerCalls({});
    l = h = TKeyStr {};
    EXPECT_EQ(ctrl->DoBrowSortList2Key(2, l, h), 3);
    EXPECT_EQ(l.laenge, 0);
}

TEST_F(PrefixListeTest, SearchKeyRunsOverTheMainRecordsOnKey14)
{
    oeffne();
    ASSERT_TRUE(brow->eSuchFeld);
    brow->eSuchFeld->setText(QStringLiteral("dl"));
    brow->SetKeyNr(14);
    EXPECT_EQ(keyText(ctrl->DoBrowSuchFeld2KeyStr()), QStringLiteral("H||DL"));
    brow->SetKeyNr(7);
    EXPECT_EQ(keyText(ctrl->DoBrowSuchFeld2KeyStr()), QStringLiteral("DL"));
}

TEST_F(PrefixListeTest, CalculatedColumnValues)
{
    oeffne();
    ToSetups.getEigDaten()->setEigLoc(QStringLiteral("JN58"));
    TdbPrefix db(ePrefix);
    ASSERT_TRUE(db.Finde(QStringLiteral("DL"), 1, true, eDBLimit1, QString()));
    EXPECT_EQ(pc()->DoBrowGetCalcField(QStringLiteral("Land, deutsch"), &db),
        ToPrefix.PrefixDeutsch(QStringLiteral("Germany")));
    EXPECT_EQ(pc()->DoBrowGetCalcField(QStringLiteral("Loc"), &db).trimmed(), QStringLiteral("JO31"));
    double entf = 0, beam = 0;
    ASSERT_TRUE(ToLocator.LocLoc2Entf(QStringLiteral("JN58"), QStringLiteral("JO31"), entf, beam));
    const QString richtung = pc()->DoBrowGetCalcField(QStringLiteral("Richtung"), &db);
    const QString entfernung = pc()->DoBrowGetCalcField(QStringLiteral("Entfernung"), &db);
    EXPECT_EQ(richtung, ToStrings.Str(beam, 3, 1, u','));
    EXPECT_EQ(entfernung, ToStrings.Str(entf, 5, 0, u','));
    EXPECT_TRUE(richtung.contains(u',')) << richtung.toStdString();
    EXPECT_EQ(entfernung.size(), 5) << entfernung.toStdString();
    // The formats of the example: 45.27 degrees and 812.6 km.
    EXPECT_EQ(ToStrings.Str(45.27, 3, 1, u','), QStringLiteral(" 45,3"));
    EXPECT_EQ(ToStrings.Str(812.6, 5, 0, u','), QStringLiteral("  813"));

    ToSetups.setGlobCall_(QStringLiteral("VK8JWT"));
    EXPECT_EQ(pc()->DoBrowGetCalcField(QStringLiteral("Land, deutsch"), &db),
        ToPrefix.PrefixDeutsch(QStringLiteral("Germany")) + QStringLiteral(" #ADIF:230"));

    // Without a locator: all three empty. An own locator that is none: heading and distance 0.
    ASSERT_TRUE(db.Finde(QStringLiteral("JW"), 1, true, eDBLimit1, QString()));
    for (const char* f : { "Loc", "Richtung", "Entfernung" })
        EXPECT_TRUE(pc()->DoBrowGetCalcField(QString::fromLatin1(f), &db).trimmed().isEmpty()) << f;
    ASSERT_TRUE(db.Finde(QStringLiteral("DL"), 1, true, eDBLimit1, QString()));
    ToSetups.getEigDaten()->setEigLoc(QStringLiteral("??"));
    EXPECT_EQ(pc()->DoBrowGetCalcField(QStringLiteral("Richtung"), &db).trimmed(), QStringLiteral("0,0"));
    EXPECT_EQ(pc()->DoBrowGetCalcField(QStringLiteral("Entfernung"), &db).trimmed(), QStringLiteral("0"));
}

TEST_F(PrefixListeTest, GridFillsCalculatedColumnsAndGoesOnAfterAFailedRow)
{
    ToSetups.getEigDaten()->setEigLoc(QStringLiteral("JN58"));
    oeffne(14, true);
    auto* c = static_cast<PrefixCtrlMitFehler*>(ctrl.get());
    c->fehlerDXCC = QStringLiteral("1A");
    TBrowDBTabelle* t = brow->BrowDBGridCtrl->GetDataSet();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->RecordCount(), 4);
    const QStringList felder = brow->BrowDBGridCtrl->Model()->Felder();
    EXPECT_TRUE(felder.contains(QStringLiteral("Land, deutsch")));
    EXPECT_TRUE(felder.contains(QStringLiteral("Richtung")));

    ToMessages::instance().testAnzeigen.clear();
    // Row 0 is 1A: "Land, deutsch" is set before the failing "Loc", the rest stays empty.
    EXPECT_EQ(pc()->CalcFeld(0, QStringLiteral("Land, deutsch")),
        ToPrefix.PrefixDeutsch(QStringLiteral("Sov. Mil. Order of Malta")));
    EXPECT_TRUE(pc()->CalcFeld(0, QStringLiteral("Richtung")).isEmpty());
    ASSERT_EQ(ToMessages::instance().testAnzeigen.size(), 1u);
    const auto& a = ToMessages::instance().testAnzeigen.front();
    EXPECT_EQ(a.caption, QStringLiteral("Datenbankfehler"));
    EXPECT_EQ(a.ueberschrift, QStringLiteral("Feldzugriff fehlgeschlagen"));
    EXPECT_EQ(a.text, t->TabelleName() + QStringLiteral(" Lesefehler"));
    EXPECT_FALSE(a.checkSichtbar);
    // The next row is filled as usual.
    EXPECT_EQ(pc()->CalcFeld(1, QStringLiteral("Loc")).trimmed(), QStringLiteral("JO31"));
    EXPECT_FALSE(pc()->CalcFeld(1, QStringLiteral("Richtung")).isEmpty());
    EXPECT_EQ(ToMessages::instance().testAnzeigen.size(), 1u);

    // Key 3 shows no heading or distance: they are not computed.
    c->gefragt.clear();
    pc()->reinit(3);
    brow->Wechsle_Sortierung(true);
    t = brow->BrowDBGridCtrl->GetDataSet();
    ASSERT_TRUE(t && t->RecordCount() > 0);
    pc()->CalcFeld(0, QStringLiteral("Land, deutsch"));
    EXPECT_FALSE(c->gefragt.isEmpty());
    EXPECT_FALSE(c->gefragt.contains(QStringLiteral("Richtung")));
    EXPECT_FALSE(c->gefragt.contains(QStringLiteral("Entfernung")));
}

class FlaggenProtokoll : public IFlaggenBilder
{
public:
    int InImageListeTemp(const QString&, int) override { return -1; }
    int32_t AktADIF() override { return 0; }
    bool FindeMitADIF(const QString&) override { return false; }
    void AddImageListTemp(int, int, bool, double, int) override { }
    void ZeichneInCanvas(QPainter& p, const QRect& r, bool, bool, int, const QString& adif, int) override
    {
        gezeichnet << adif;
        p.fillRect(r.adjusted(4, 4, -4, -4), Qt::blue);
    }
    QStringList gezeichnet;
};

TEST_F(PrefixListeTest, FlagColumnDrawsCrossFlagOrBareCell)
{
    oeffne();
    auto* flaggen = new FlaggenProtokoll;
    pc()->dbfKFlaggeBuildrow.reset(flaggen);
    const QColor zelle = TColors::toQColor(
        layoutThemen().ColorSwitch_gc(TColors::clWhite, QStringLiteral("Grid"), QStringLiteral("Zelle")));
    const QRect r(0, 0, 30, 20);
    auto male = [&](int spalte, const QString& text, bool& selbst) {
        QImage bild(30, 20, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::green);
        QPainter p(&bild);
        selbst = pc()->PrefixBrowOnDrawColumnCell(p, r, spalte, text, false);
        return bild;
    };
    bool selbst = false;

    // Flags off: the panel draws every cell.
    ToSetups.getAnimation()->setFlaggenlist(false);
    male(0, QStringLiteral("230"), selbst);
    EXPECT_FALSE(selbst);
    ToSetups.getAnimation()->setFlaggenlist(true);
    male(1, QStringLiteral("230"), selbst);
    EXPECT_FALSE(selbst) << "only column 0 is the flag column";

    QImage leer = male(0, QString(), selbst);
    EXPECT_TRUE(selbst);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(leer.pixelColor(x, y), zelle) << x << ',' << y;

    QImage kreuz = male(0, QStringLiteral("-1"), selbst);
    // Two lines from (left + 2, top + 2) and (left + 2, bottom - 2), each without its end point.
    EXPECT_EQ(kreuz.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(kreuz.pixelColor(2, 18), QColor(Qt::red));
    EXPECT_EQ(kreuz.pixelColor(28, 18), zelle);
    EXPECT_EQ(kreuz.pixelColor(1, 1), zelle);
    EXPECT_EQ(kreuz.pixelColor(15, 1), zelle);
    int rot = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            rot += kreuz.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_GE(rot, 50);
    EXPECT_TRUE(flaggen->gezeichnet.isEmpty());

    QImage flagge = male(0, QStringLiteral("230"), selbst);
    EXPECT_EQ(flaggen->gezeichnet, QStringList { QStringLiteral("230") });
    EXPECT_EQ(flagge.pixelColor(15, 10), QColor(Qt::blue));
    EXPECT_EQ(flagge.pixelColor(1, 1), zelle);
}

TEST_F(PrefixListeTest, GridPaintsItsFlagColumnThroughTheController)
{
    ToSetups.getAnimation()->setFlaggenlist(true);
    oeffne();
    auto* flaggen = new FlaggenProtokoll;
    pc()->dbfKFlaggeBuildrow.reset(flaggen);
    QWidget* grid = brow->GetDBControl();
    ASSERT_TRUE(grid);
    grid->grab();
    EXPECT_TRUE(flaggen->gezeichnet.contains(QStringLiteral("230")))
        << flaggen->gezeichnet.join(u' ').toStdString();
    // Without the controller the grid paints the column itself.
    ctrl.reset();
    flaggen = nullptr;
    grid->grab();
}

} // namespace
