// A prefix table in a temporary data folder for the prefix tests: the folder becomes the data
// folder, "daten.db" is created there on first use and closed again at the end; records are
// added through the prefix accessor. Today is fixed to 15 June 2024, 12:00.
#pragma once

#include "RadioTestSupport.h"

#include "base/RecordingHooks.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TStartdaten.h"
#include "radio/DxccAuswahl.h"
#include "radio/TToPrefix.h"
#include "radio/TdbPrefix.h"
#include "ui/TPrefAuswahl.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

inline int32_t tag(int d, int m, int y)
{
    return ToDates.DMYtoDate(d, m, y);
}

// One prefix record as the fixtures write it.
struct PrefixZeile
{
    const char* prefix;
    const char* dxcc;
    const char* menue = "";
    const char* waz = "";
    const char* itu = "";
    const char* kont = "";
    const char* land = "";
    int32_t seit = 0;
    int32_t bis = 0;
    const char* dxcc2 = "";
    int32_t dxcc2bis = 0;
    const char* dxcc3 = "";
    int32_t dxcc3bis = 0;
    char von = 0;
    const char* wie = "";
    int adif = 0;
    char sel = 0;
    const char* bemerk = "";
    char istPref = 0;
};

class PrefixTabelle : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString altDaten;
    RecordingMessageService meldungen;
    BaseHooks::ScopedMessageService meldungenHook { &meldungen };
    // The program's chooser, so that the resolver's questions reach the dialog as at run time.
    DxccAuswahlHook::Scoped auswahlHook { &TPrefAuswahl::auswahl() };

    PrefixTabelle()
    {
        ToSQLiteDriverListe().SchliesseConnections(false);
        altDaten = ToSetups.getDirs()->DirDaten();
        ToSetups.getDirs()->setDirDaten(dir.path());
        ToDates.setClock([] { return QDateTime(QDate(2024, 6, 15), QTime(12, 0)); });
        ToPrefix.setGlobPrefixMenue(true);
    }
    ~PrefixTabelle() override
    {
        ToSQLiteDriverListe().SchliesseConnections(false);
        ToSetups.getDirs()->setDirDaten(altDaten);
        ToDates.setClock({});
        ToPrefix.setGlobPrefixMenue(true);
    }

    static void fuelle(TdbPrefix& db, const PrefixZeile& z)
    {
        db.Clear();
        db.SetPrefix(QString::fromUtf8(z.prefix));
        db.SetDXCC(QString::fromUtf8(z.dxcc));
        db.SetMenue(QString::fromUtf8(z.menue));
        db.SetWAZ(QString::fromUtf8(z.waz));
        db.SetITU(QString::fromUtf8(z.itu));
        db.SetContinent(QString::fromUtf8(z.kont));
        db.SetCountry(QString::fromUtf8(z.land));
        db.SetSeit(z.seit);
        db.SetBis(z.bis);
        db.SetDXCC2(QString::fromUtf8(z.dxcc2));
        db.SetDXCC2Bis(z.dxcc2bis);
        db.SetDXCC3(QString::fromUtf8(z.dxcc3));
        db.SetDXCC3Bis(z.dxcc3bis);
        db.SetVonChar(QChar(z.von));
        db.SetwiePref(QString::fromUtf8(z.wie));
        db.SetADIFNr(z.adif);
        db.SetSel(QChar(z.sel));
        db.SetBemerk(QString::fromUtf8(z.bemerk));
        db.SetIstPref(QChar(z.istPref));
    }

    void schreibe(std::initializer_list<PrefixZeile> zeilen)
    {
        TdbPrefix db(ePrefix);
        ASSERT_TRUE(db.StartCache(true));
        for (const PrefixZeile& z : zeilen) {
            fuelle(db, z);
            ASSERT_TRUE(db.Add()) << z.prefix;
        }
        ASSERT_TRUE(db.EndCache(true));
    }
};

// The prefix table the program ships: the starter data installed into the temporary data folder,
// read with the menu question off as the statistics read it.
class StartdatenPrefixTabelle : public PrefixTabelle
{
protected:
    void SetUp() override
    {
        QString fehler;
        ASSERT_EQ(TStartdaten::Installiere(dir.path(), &fehler), TStartdaten::Ergebnis::Installiert)
            << fehler.toStdString();
        ToPrefix.VergissListen();
        ToPrefix.setGlobPrefixMenue(false);
    }
    void TearDown() override { ToPrefix.VergissListen(); }
};
