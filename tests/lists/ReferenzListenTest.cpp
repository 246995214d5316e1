// The side lists of places, IOTA groups and lighthouses over the real list panel: how each
// opens the panel, its rows in every layout, header, footer, short heading, sort list and keys.
#include "ReferenzListe.h"

#include "browse/TpzBrowStringGridCtrl.h"
#include "browse/TpzMouseGrid.h"
#include "lists/TDatenIOTABrowCtrl.h"
#include "lists/TDatenLighthouseBrowCtrl.h"
#include "lists/TDatenOrteDLBrowCtrl.h"
#include "lists/TDatenOrteWeltBrowCtrl.h"

#include <QStringList>

namespace {

class OrteListeTest : public ReferenzListe
{
};

TEST_F(OrteListeTest, BothPlaceListsOpenByNameWithOneNameColumn)
{
    struct Fall
    {
        enumOrte art;
        int browID;
        const char* lowKey;
        enumThemaMusterID thema;
    };
    const Fall faelle[] = {
        { eOrteDL2, 24, "A", eThemaMusterIDOrteDL },
        { eOrteWelt2, 23, "", eThemaMusterIDOrteWelt },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.art));
        const int bonn = ort(f.art, QStringLiteral("Bonn"));
        tabelle = std::make_unique<TdbOrte>(f.art, eTreiberSQLite);
        neuesPanel();
        if (f.art == eOrteDL2)
            ctrl = std::make_unique<TDatenOrteDLBrowCtrl>(
                brow.get(), false, tabelle.get(), nullptr, ebrLayoutLang);
        else
            ctrl = std::make_unique<TDatenOrteWeltBrowCtrl>(
                brow.get(), false, tabelle.get(), nullptr, ebrLayoutLang);
        ctrl->UpdateBrow();

        EXPECT_EQ(brow->BrowID, f.browID);
        EXPECT_EQ(brow->GetCurrentKeyNr(), 2);
        EXPECT_EQ(lowKey(), QString::fromLatin1(f.lowKey));
        EXPECT_EQ(highKey(), QString());
        EXPECT_EQ(brow->ThemaMusterID, f.thema);
        EXPECT_TRUE(brow->OhneDrag);

        auto* k = dynamic_cast<TDatenOrteBrowCtrl*>(ctrl.get());
        const TKopfFuss kf = k->KopfFuss();
        EXPECT_EQ(kf.header, QStringLiteral(" Name") + QString(16, u' '));
        EXPECT_EQ(kf.footer, QStringLiteral(" Name"));
        EXPECT_EQ(kf.col2key, TCol2key {});
        EXPECT_TRUE(kf.felder.isEmpty());
        EXPECT_TRUE(kf.ueberschriftKurz.isEmpty());
        brow->brLayout = ebrLayoutKurz;
        ctrl->DoBrowSetHeaderFooter();
        EXPECT_EQ(brow->brLayoutUeberschriftKurz, QStringLiteral("Name"));
        brow->brLayout = ebrLayoutLang;

        for (enumbrLayoutInhalt l : { ebrLayoutLang, ebrLayoutKurz, ebrLayoutIcons })
            EXPECT_EQ(zeile(bonn, l), QStringLiteral(" Bonn"));
        ctrl.reset();
        brow.reset();
        tabelle.reset();
    }
}

TEST_F(OrteListeTest, GermanListStartsAtTheLetterA)
{
    ort(eOrteDL2, QStringLiteral("Bonn"));
    ort(eOrteDL2, QStringLiteral("1. Ort"));
    ort(eOrteDL2, QStringLiteral("Aachen"));
    tabelle = std::make_unique<TdbOrte>(eOrteDL2, eTreiberSQLite);
    neuesPanel();
    ctrl = std::make_unique<TDatenOrteDLBrowCtrl>(brow.get(), false, tabelle.get(), nullptr, ebrLayoutLang);
    ctrl->UpdateBrow();
    // The first record the list stands on is the first name from "A" on.
    brow->FirstPage();
    auto* db = static_cast<TdbOrte*>(tabelle.get());
    ASSERT_TRUE(db->reloadRef(brow->GetCurrentDatRef()));
    EXPECT_EQ(db->Name(), QStringLiteral("Aachen"));
}

// --- IOTA ---------------------------------------------------------------------------------------

class IotaListeTest : public ReferenzListe
{
protected:
    void oeffne(bool nebenKarte, const QString& altiota = QString())
    {
        tabelle = std::make_unique<TdbIOTA>(eIOTAStd, eTreiberSQLite, eDBFlushNein);
        neuesPanel();
        ctrl = std::make_unique<TDatenIOTABrowCtrl>(
            brow.get(), false, nebenKarte, tabelle.get(), altiota, nullptr, ebrLayoutLang);
        ctrl->UpdateBrow();
    }
    TDatenIOTABrowCtrl* iotaCtrl() const { return static_cast<TDatenIOTABrowCtrl*>(ctrl.get()); }
};

TEST_F(IotaListeTest, RowsCarryTheMapMarkAndTheEntityByLayoutAndKey)
{
    prefix("XX", "XX", "Xland", 7, 'H');
    const int nord = iota(eIOTAStd, QStringLiteral("OC-999"), QStringLiteral("XX - Nordinseln"));
    const int ohne = iota(eIOTAStd, QStringLiteral("EU-001"), QStringLiteral("Suedinseln"));
    iota(eIOTAKoord, QStringLiteral("OC-999"), QString());

    struct Fall
    {
        bool nebenKarte;
        int key;
        enumbrLayoutInhalt layout;
        int ref;
        const char* row;
    };
    const int n = nord;
    const Fall faelle[] = {
        { true, 1, ebrLayoutLang, n, "*OC-999;XX - Nordinseln" },
        { true, 1, ebrLayoutKurz, n, "*OC-999[8] XX - Nordinseln[40]" },
        { true, 1, ebrLayoutIcons, n, "*OC-999[8] XX - Nordinseln[40]  7[0]" },
        { true, 2, ebrLayoutLang, n, "OC-999;XX - Nordinseln" },
        { true, 2, ebrLayoutKurz, n, "OC-999[8] XX - Nordinseln[40]" },
        { true, 2, ebrLayoutIcons, n, "OC-999[8] XX - Nordinseln[40]  7[0]" },
        { false, 1, ebrLayoutLang, n, "OC-999;XX - Nordinseln" },
        { true, 1, ebrLayoutLang, ohne, "EU-001;Suedinseln" },
        { true, 1, ebrLayoutIcons, ohne, "EU-001[8] Suedinseln[40]0[0]" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.row);
        oeffne(f.nebenKarte);
        EXPECT_EQ(brow->BrowID, 4);
        brow->SetKeyNr(uint16_t(f.key));
        EXPECT_EQ(zeile(f.ref, f.layout), QString::fromLatin1(f.row));
        ctrl.reset();
    }
}

TEST_F(IotaListeTest, EntityPartOfAGroupName)
{
    struct Fall
    {
        const char* nr;
        const char* name;
        const char* teil;
    };
    const Fall faelle[] = {
        { "OC-999", "XX - Nordinseln", "XX " },
        { "EU-001", "Suedinseln", "" },
        { "LH-001", "Leuchtfeuer (XX9XX)", "XX9XX" },
        { "LH-002", "Leuchtfeuer (XX9XX", "" },
        { "LH-003", "Leuchtfeuer XX9XX)", "Leuchtfeuer XX9XX" },
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TDatenIOTABrowCtrl::EntitaetsTeil(QString::fromLatin1(f.nr), QString::fromLatin1(f.name)),
            QString::fromLatin1(f.teil))
            << f.name;
}

TEST_F(IotaListeTest, HeadersSortListAndStartRecord)
{
    iota(eIOTAStd, QStringLiteral("AF-001"), QStringLiteral("Erste"));
    const int zweite = iota(eIOTAStd, QStringLiteral("OC-999"), QStringLiteral("Zweite"));
    oeffne(true, QStringLiteral("OC-999"));
    EXPECT_EQ(brow->GetCurrentDatRef(), zweite) << "the list starts on the group it was given";
    EXPECT_EQ(brow->ThemaMusterID, eThemaMusterIDIOTA);
    EXPECT_EQ(brow->GetCurrentKeyNr(), 1);

    struct Fall
    {
        enumbrLayoutInhalt layout;
        QString header;
    };
    const Fall faelle[] = {
        { ebrLayoutLang,
            QStringLiteral(" Nr") + QString(8, u' ') + u';' + QStringLiteral("Name") + QString(46, u' ') },
        { ebrLayoutKurz, QStringLiteral("Nr[8] / Name") },
        { ebrLayoutIcons, QStringLiteral("Nr / Name") + QString(21, u' ') },
    };
    for (const Fall& f : faelle) {
        brow->brLayout = f.layout;
        const TKopfFuss k = iotaCtrl()->KopfFuss();
        EXPECT_EQ(k.header, f.header);
        EXPECT_TRUE(k.footer.isEmpty());
        EXPECT_EQ(k.col2key[1], 1);
        EXPECT_EQ(k.col2key[2], 2);
        EXPECT_EQ(k.col2key[3], 0);
        EXPECT_EQ(k.ueberschriftKurz, f.layout == ebrLayoutKurz ? QStringLiteral("Nr[8] / Name") : QString());
    }
    brow->brLayout = ebrLayoutLang;
    EXPECT_EQ(sortList(), (QStringList { QStringLiteral("Nr"), QStringLiteral("Name") }));
    for (int i : { 0, 1 }) {
        TKeyStr l, h;
        EXPECT_EQ(ctrl->DoBrowSortList2Key(i, l, h), i + 1);
        EXPECT_EQ(l.laenge, 0);
        EXPECT_EQ(h.laenge, 0);
    }
}

TEST_F(IotaListeTest, ShortLayoutRowsReachTheStringGrid)
{
    iota(eIOTAStd, QStringLiteral("OC-999"), QStringLiteral("XX - Nordinseln"));
    iota(eIOTAKoord, QStringLiteral("OC-999"), QString());
    oeffne(true);
    brow->ChangebrLayout(ebrLayoutKurz, 0, 0, false);
    ASSERT_EQ(brow->getBrowTyp(), eBrowTypStringgrid);
    EXPECT_EQ(brow->brLayoutUeberschriftKurz, QStringLiteral("Nr[8] / Name"));
    TpzMouseGrid* g = brow->BrowStringGridCtrl->DBControl;
    ASSERT_TRUE(g);
    QStringList zellen;
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < g->columnCount(); ++c)
            zellen << g->Zelle(c, r);
    EXPECT_TRUE(zellen.join(u'|').contains(QStringLiteral("*OC-999"))) << zellen.join(u'|').toStdString();
}

// --- lighthouses ---------------------------------------------------------------------------------

class LighthouseListeTest : public ReferenzListe
{
protected:
    void oeffne()
    {
        tabelle = std::make_unique<TdbOrte>(eLighthouse, eTreiberSQLite);
        neuesPanel();
        ctrl = std::make_unique<TDatenLighthouseBrowCtrl>(
            brow.get(), false, tabelle.get(), nullptr, ebrLayoutLang);
        ctrl->UpdateBrow();
    }
    TDatenLighthouseBrowCtrl* lhCtrl() const { return static_cast<TDatenLighthouseBrowCtrl*>(ctrl.get()); }
};

TEST_F(LighthouseListeTest, RowsMarkKnownPositionsInEveryLayout)
{
    struct Fall
    {
        enumbrLayoutInhalt layout;
        const char* nummer;
        const char* name;
        double lat, lon;
        QString row;
    };
    const Fall faelle[] = {
        { ebrLayoutLang, "LH-12", "Kap", 0, 0, QStringLiteral(" LH-12    ;Kap") + QString(27, u' ') },
        { ebrLayoutLang, "LH-12", "Kap", 0, 7.5, QStringLiteral(".LH-12    ;Kap") + QString(27, u' ') },
        { ebrLayoutLang, "LH-12", "Kap", -3, 0, QStringLiteral(".LH-12    ;Kap") + QString(27, u' ') },
        { ebrLayoutLang, "ABCDEFGHIJK", "A name that is much longer than thirty", 0, 0,
            QStringLiteral(" ABCDEFGHI;A name that is much longer tha") },
        { ebrLayoutKurz, "LH-12", "Kap", 0, 0, QStringLiteral(" [1]LH-12[8] Kap[40]") },
        { ebrLayoutKurz, "LH-12", "Kap", 1, 1, QStringLiteral(".[1]LH-12[8] Kap[40]") },
        { ebrLayoutIcons, "LH-12", "Kap", 1, 0, QStringLiteral(".[1]LH-12[8] Kap[40]") },
    };
    for (const Fall& f : faelle) {
        const QString r = TDatenLighthouseBrowCtrl::Zeile(
            f.layout, QString::fromLatin1(f.nummer), QString::fromLatin1(f.name), f.lat, f.lon);
        EXPECT_EQ(r, f.row) << f.nummer << ' ' << f.lat << '/' << f.lon;
        if (f.layout == ebrLayoutLang) {
            EXPECT_EQ(r.size(), 41);
            EXPECT_EQ(r.indexOf(u';'), 10) << "the semicolon stands at position 11";
        }
    }

    // The same through the panel from the table.
    const int ref = leuchtturm(QStringLiteral("LH-7"), QStringLiteral("Turm"), 0, 9.25);
    oeffne();
    EXPECT_EQ(zeile(ref, ebrLayoutLang), QStringLiteral(".LH-7     ;Turm") + QString(26, u' '));
    EXPECT_EQ(zeile(ref, ebrLayoutKurz), QStringLiteral(".[1]LH-7[8] Turm[40]"));
}

TEST_F(LighthouseListeTest, HeaderFooterAndKeysFollowTheSortEntry)
{
    leuchtturm(QStringLiteral("LH-1"), QStringLiteral("Turm"), 0, 0);
    oeffne();
    EXPECT_EQ(brow->BrowID, 22);
    EXPECT_EQ(brow->GetCurrentKeyNr(), 2);
    EXPECT_EQ(brow->ThemaMusterID, eThemaMusterIDLighthouse);
    EXPECT_EQ(sortList(), (QStringList { QStringLiteral("Nr"), QStringLiteral("Name") }));

    TKopfFuss k = lhCtrl()->KopfFuss();
    EXPECT_EQ(k.header, QStringLiteral(" Nr    ;Name") + QString(26, u' '));
    EXPECT_EQ(k.header.size(), 38);
    EXPECT_EQ(k.footer, QStringLiteral(" Nr"));
    EXPECT_EQ(k.felder, QStringLiteral("Nr:Nummer"));
    EXPECT_EQ(k.col2key[1], 2);
    EXPECT_EQ(k.col2key[2], 3);
    EXPECT_EQ(k.col2key[3], 0);
    // The title of column 1 belongs to the sort entry "Nr" and is the sorting one.
    ctrl->DoBrowSetHeaderFooter();
    EXPECT_EQ(brow->GetCol2KeyVis(0), 0);
    EXPECT_EQ(brow->GetCol2KeyVis(1), 1);
    EXPECT_TRUE(brow->GetCol2CurKeyVis(0));
    EXPECT_FALSE(brow->GetCol2CurKeyVis(1));

    for (int i : { 0, 1 }) {
        TKeyStr l, h;
        EXPECT_EQ(ctrl->DoBrowSortList2Key(i, l, h), i + 2);
        EXPECT_EQ(l.laenge + h.laenge, 0);
    }
    brow->SetKeyNr(3);
    EXPECT_EQ(lhCtrl()->KopfFuss().footer, QStringLiteral(" Name"));
    brow->brLayout = ebrLayoutKurz;
    ctrl->DoBrowSetHeaderFooter();
    EXPECT_EQ(brow->brLayoutUeberschriftKurz, QStringLiteral("Nr[9] / Name"));
}

} // namespace
