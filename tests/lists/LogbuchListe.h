// The logbook list as the map container sets it up: a kind-9 fixture project with a log over
// several years (gaps, a QSO dated 1900, undated QSOs, portable and maritime calls), a small
// prefix table, the real list panel over the project's SQLite log with the container's event
// wiring, and the grid controller bound by reinit. Today is 15 May 2024; the registry store
// lies in a temporary folder.
#pragma once

#include "logbook/QsoTestLog.h"

#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "browse/TpzBrow.h"
#include "lists/TDatenQSOBrowCtrl.h"
#include "logbook/GlobCNr.h"
#include "radio/TToPrefix.h"
#include "radio/TdbPrefix.h"
#include "ui/ToMessages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

struct FixQso
{
    const char* call;
    const char* datum; // "" for none
    const char* zeit; // "" for none
    const char* dxcc = "";
    const char* freq = "";
    const char* name = "";
};

class LogbuchListe : public QsoTestLog
{
public:
    LogbuchListe()
    {
        altConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", regDir.path().toUtf8());
        ToMessages::instance().setTestModus(true);
        ToMessages::instance().testAnzeigen.clear();
        ToDates.setClock([] { return QDateTime(QDate(2024, 5, 15), QTime(12, 0)); });
        altAnimation = *ToSetups.getAnimation();
        altWeitere = *ToSetups.getWeitere();
        // The program starts with the flag column on and the year list off; the tests switch
        // each on where they need it.
        ToSetups.getAnimation()->setFlaggenlist(false);
        ToSetups.getAnimation()->setSortDatumVierteljahr(0);
    }
    ~LogbuchListe()
    {
        ctrl.reset();
        brow.reset();
        tabelle.reset();
        ToDates.setClock({});
        ToSetups.setAnimation(altAnimation);
        *ToSetups.getWeitere() = altWeitere;
        ToMessages::instance().setTestModus(false);
        qputenv("XDG_CONFIG_HOME", altConfig);
    }

    static void prefix(TdbPrefix& db, const char* pref, const char* dxcc, const char* land, int adif)
    {
        db.Clear();
        db.SetPrefix(QString::fromLatin1(pref));
        db.SetDXCC(QString::fromLatin1(dxcc));
        db.SetCountry(QString::fromLatin1(land));
        db.SetADIFNr(adif);
        db.SetMenue(QString());
        db.Add();
    }
    void prefixTabelle()
    {
        TdbPrefix db(ePrefix);
        prefix(db, "DL", "DL", "Germany", 230);
        prefix(db, "JW", "JW", "Svalbard", 259);
        prefix(db, "G", "G", "England", 223);
        prefix(db, "K", "K", "United States", 291);
        prefix(db, "Z9", "Z9", "Nowhere", 0);
    }

    void qsos(std::initializer_list<FixQso> liste)
    {
        auto q = log();
        for (const FixQso& f : liste) {
            std::vector<std::pair<int, QString>> felder { { GlobCNr::Call, QString::fromLatin1(f.call) } };
            if (*f.datum)
                felder.emplace_back(GlobCNr::Datum, QString::fromLatin1(f.datum));
            if (*f.zeit)
                felder.emplace_back(GlobCNr::UTC, QString::fromLatin1(f.zeit));
            if (*f.dxcc)
                felder.emplace_back(GlobCNr::DXCC, QString::fromLatin1(f.dxcc));
            if (*f.freq)
                felder.emplace_back(GlobCNr::Freq1, QString::fromLatin1(f.freq));
            if (*f.name)
                felder.emplace_back(GlobCNr::Name, QString::fromLatin1(f.name));
            ASSERT_TRUE(neu(*q, felder)) << f.call;
        }
    }

    // The standard fixture log.
    void standardLog()
    {
        qsos({
            { "DL1ABC", "03.04.2015", "10:00:00", "DL", "14.025", "Hans" },
            { "G4XYZ/P", "12.08.2015", "11:30:00", "", "7.010" },
            { "K1AA", "01.02.2016", "08:15:00", "K" },
            { "DL2XX/MM", "16.05.2019", "23:59:00", "Z9" },
            { "DL3YY", "17.05.2019", "00:00:00", "DL" },
            { "JW5AB", "17.05.2019", "12:00:00", "JW" },
            { "DL4ZZ", "18.05.2019", "00:00:00", "DL" },
            { "OLDTIMER", "01.06.1900", "09:00:00" },
            { "NODATE1", "", "" },
            { "DL5AM/AM", "", "", "" },
        });
    }

    // The container's wiring of the panel events to the controller.
    void verdrahte()
    {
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
        b->OnCalcFields = [this](int zeile, const QString& feld) {
            return ctrl ? ctrl->CalcFeld(zeile, feld) : QString();
        };
    }

    // Creates panel and controller, then binds them as the container does on opening the log.
    void oeffne(uint8_t rkey = 5, bool reinitfields = false)
    {
        tabelle = log();
        brow = std::make_unique<TpzBrow>();
        brow->resize(900, 420);
        verdrahte();
        ctrl = std::make_unique<TDatenQSOBrowCtrl>(54, brow.get(), false, projekt.get(), nullptr, nullptr);
        ctrl->UpdateBrow();
        ctrl->FTreiberTyp = tabelle->getTreiberTyp();
        ctrl->ForceTreiberTyp = true;
        QString caption;
        ctrl->reinit(54, caption, anzahl, eLbLog, eShowLogbuch, false, false, projekt.get(), tabelle.get(),
            reinitfields, rkey, QString(), QString());
    }

    QTemporaryDir regDir;
    QByteArray altConfig;
    ToSetupAnimation altAnimation;
    ToSetupWeitere altWeitere;
    std::unique_ptr<TdbQSO> tabelle;
    std::unique_ptr<TpzBrow> brow;
    std::unique_ptr<TDatenQSOBrowCtrl> ctrl;
    QString anzahl;
};
