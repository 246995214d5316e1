// The reference side lists as the map window's container sets them up: a temporary data folder
// with the place, lighthouse, IOTA and prefix tables, the real list panel with the container's
// event wiring, and one grid controller. The registry store lies in a temporary folder; own
// call, own locator, flags in lists and the developer call signs are put back at the end.
#pragma once

#include "logbook/ProjektTestOrdner.h"

#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "browse/RowRec.h"
#include "browse/TKBrowser.h"
#include "browse/TpzBrow.h"
#include "lists/TDatenBrowCtrl.h"
#include "radio/TdbPrefix.h"
#include "refdata/TdbIOTA.h"
#include "refdata/TdbOrte.h"
#include "ui/ToMessages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

inline QString keyText(const TKeyStr& k)
{
    return ToStrings.KeyStr2Str(k);
}

class ReferenzListe : public ::testing::Test, protected ProjektTestOrdner
{
protected:
    ReferenzListe()
    {
        altConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", regDir.path().toUtf8());
        ToMessages::instance().setTestModus(true);
        ToMessages::instance().testAnzeigen.clear();
        altAnimation = *ToSetups.getAnimation();
        altEigDaten = *ToSetups.getEigDaten();
        altCall = ToSetups.GlobCall_();
        altEntwickler = ToSetups.EntwicklerCalls();
        ToSetups.getAnimation()->setFlaggenlist(false);
        ToSetups.setGlobCall_(QStringLiteral("DL1ABC"));
    }
    ~ReferenzListe() override
    {
        ctrl.reset();
        brow.reset();
        tabelle.reset();
        ToSetups.setAnimation(altAnimation);
        *ToSetups.getEigDaten() = altEigDaten;
        ToSetups.setGlobCall_(altCall);
        ToSetups.setEntwicklerCalls(altEntwickler);
        ToMessages::instance().setTestModus(false);
        qputenv("XDG_CONFIG_HOME", altConfig);
    }

    // --- fixture records ------------------------------------------------------------------------
    static int ort(enumOrte art, const QString& name, int posx = 0, int posy = 0, double lon = 0,
        double lat = 0, int zoom = 0, uint8_t was = 0)
    {
        TdbOrte db(art, eTreiberSQLite);
        db.Clear();
        db.setName(name);
        db.setPosoffsetx(posx);
        db.setPosoffsety(posy);
        db.setLongitude(lon);
        db.setLatitude(lat);
        db.setZoom(zoom);
        db.setWas(was);
        EXPECT_TRUE(db.Add());
        return int(db.getWorkRefNr());
    }
    static int leuchtturm(const QString& nummer, const QString& name, double lat, double lon)
    {
        TdbOrte db(eLighthouse, eTreiberSQLite);
        db.Clear();
        db.setNummer(nummer);
        db.setName(name);
        db.setLatitude(lat);
        db.setLongitude(lon);
        EXPECT_TRUE(db.Add());
        return int(db.getWorkRefNr());
    }
    static int iota(enumIOTA art, const QString& nr, const QString& name)
    {
        TdbIOTA db(art, eTreiberSQLite, eDBFlushNein);
        db.Clear();
        db.SetNr(nr);
        db.SetName(name);
        EXPECT_TRUE(db.Add());
        return int(db.getWorkRefNr());
    }
    static void prefix(const char* pref, const char* dxcc, const char* land, int adif, char sel,
        const char* loc = "", const char* waz = "", const char* itu = "", const char* kont = "")
    {
        TdbPrefix db(ePrefix);
        db.Clear();
        db.SetPrefix(QString::fromLatin1(pref));
        db.SetDXCC(QString::fromLatin1(dxcc));
        db.SetCountry(QString::fromLatin1(land));
        db.SetADIFNr(adif);
        db.SetMenue(QString());
        if (sel)
            db.SetSel(QChar::fromLatin1(sel));
        db.SetLoc(QString::fromLatin1(loc));
        db.SetWAZ(QString::fromLatin1(waz));
        db.SetITU(QString::fromLatin1(itu));
        db.SetContinent(QString::fromLatin1(kont));
        EXPECT_TRUE(db.Add());
    }

    // --- panel --------------------------------------------------------------------------------
    // A panel wired as the container wires its side lists.
    void neuesPanel()
    {
        brow = std::make_unique<TpzBrow>();
        brow->resize(700, 400);
        TpzBrow* b = brow.get();
        b->OnSetHeaderFooter = [this] {
            if (ctrl)
                ctrl->DoBrowSetHeaderFooter();
        };
        b->OnInitSortList = [this] {
            if (ctrl)
                ctrl->DoBrowInitSortList();
        };
        b->OnSortList2Key = [this](int i, TKeyStr& l, TKeyStr& h) {
            if (i < 0)
                return 0;
            return ctrl ? ctrl->DoBrowSortList2Key(i, l, h) : 1;
        };
        b->OnSuchFeld2KeyStr = [this] {
            TKeyStr r = ToStrings.Str2KeyStr(QString());
            if (ctrl)
                r = ctrl->DoBrowSuchFeld2KeyStr();
            return r;
        };
        b->OnBuildRow = [this](RowRec& RR) {
            if (ctrl)
                ctrl->DoBrowBuildRow(RR);
        };
    }
    // The row text the controller builds for a record in a layout.
    QString zeile(int ref, enumbrLayoutInhalt layout)
    {
        const enumbrLayoutInhalt alt = brow->brLayout;
        brow->brLayout = layout;
        RowRec RR;
        RR.Ref = ref;
        ctrl->DoBrowBuildRow(RR);
        brow->brLayout = alt;
        return QString::fromLatin1(RR.Row);
    }
    QString lowKey() const { return brow->PBrowser ? keyText(brow->PBrowser->LowKey_) : QStringLiteral("?"); }
    QString highKey() const
    {
        return brow->PBrowser ? keyText(brow->PBrowser->HighKey_) : QStringLiteral("?");
    }
    QStringList sortList() const
    {
        QStringList r;
        for (int i = 0; i < brow->SortListItemsCount(); ++i)
            r << brow->SortListItems(i);
        return r;
    }

    QTemporaryDir regDir;
    QByteArray altConfig;
    ToSetupAnimation altAnimation;
    ToSetupEigDaten altEigDaten;
    QString altCall;
    QStringList altEntwickler;
    std::unique_ptr<TdbBase> tabelle;
    std::unique_ptr<TpzBrow> brow;
    std::unique_ptr<TDatenBrowCtrl> ctrl;
};
