// The surroundings of the second container form's tests: the databases of the reference table
// tests, a map window stand-in that records what the form asks of it, a small prefix table and
// the form itself.
#pragma once

#include "refdata/RefdataTestUmgebung.h"

#include "app/container/IKartenfenster.h"
#include "app/container/TMV4ContainerFkt.h"
#include "app/container/Tmv4containerform2.h"
#include "base/ToSetups.h"
#include "db/TdbSetup.h"
#include "logbook/TToProjecte.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "radio/TdbPrefix.h"
#include "refdata/TdbCall.h"
#include "refdata/TdbLandinfo.h"

#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace form2test {

// A map window that records every request as one line.
class FakeKartenfenster : public IKartenfenster
{
public:
    QWidget fensterW;
    QWidget* unter = nullptr;
    QWidget* pformW = nullptr;
    std::unique_ptr<TKarteallInterface> karte;
    QStringList log;
    eKartenSeite seite = eKartenSeite::Karte;
    QMap<eKartenSeite, bool> sichtbar;
    QMap<eKartenSeite, QString> titel;
    QSize groesse { 1000, 800 };
    bool callDown = false;
    bool prefDown = false;
    bool panelvis = false;

    FakeKartenfenster()
    {
        fensterW.resize(800, 600);
        unter = new QWidget(&fensterW);
        unter->setObjectName(QStringLiteral("panelKarteUntergrund"));
        unter->setGeometry(0, 0, 800, 600);
        pformW = new QWidget(&fensterW);
        karte = std::make_unique<TKarteallInterface>(&fensterW, unter, 0, 0, 0, 0, false, false, 0, 0);
        karte->setKarteRect(0, 0, 800, 600, false);
        karte->resetzoomfaktor();
        QImage weiss(800, 600, QImage::Format_ARGB32);
        weiss.fill(Qt::white);
        karte->_GetKarteImage()->setBild(weiss);
        // The web-link panel with its parts, found by name.
        const auto teil = [&](const char* name) {
            auto* w = new QWidget(&fensterW);
            w->setObjectName(QString::fromLatin1(name));
            w->hide();
            return w;
        };
        for (const char* n :
            { "panelwebmv6", "pweballe", "pweb1", "pweb2", "pweb3", "pweb4", "pweblandinfo" })
            teil(n);
        for (int n = 1; n <= 4; ++n) {
            auto* l = new QLabel(&fensterW);
            l->setObjectName(QStringLiteral("lweb") + QString::number(n));
        }
    }

    QWidget* fenster() override { return &fensterW; }
    TKarteallInterface* Karte() override { return karte.get(); }
    QWidget* pform() override { return pformW; }
    QWidget* panelKarteUntergrund() override { return unter; }
    void HideAll() override { log << QStringLiteral("HideAll"); }
    void BrowClose() override { log << QStringLiteral("BrowClose"); }
    void panelrechtskarteResize() override { log << QStringLiteral("panelrechtskarteResize"); }
    void MenueDXCCClick() override { log << QStringLiteral("MenueDXCCClick"); }
    void UpdateThumb() override { log << QStringLiteral("UpdateThumb"); }
    void WebWeg() override { log << QStringLiteral("WebWeg"); }
    void SetBtnWeltDL(bool welt) override { log << (welt ? QStringLiteral("Welt") : QStringLiteral("DL")); }
    void zeichneallewj() override { log << QStringLiteral("zeichne"); }
    void DrawSchattenMV6(QWidget* hintergrund) override
    {
        log << (hintergrund ? QStringLiteral("Schatten") : QStringLiteral("Schatten ohne"));
    }
    void setGitterSchalter(bool locator, bool gradnetz) override
    {
        log << QStringLiteral("Gitter %1 %2").arg(int(locator)).arg(int(gradnetz));
    }
    QPoint GetLandinfoXYEnd(int, int, bool landgrenzen, int abstand) override
    {
        log << QStringLiteral("Kasten %1 %2").arg(int(landgrenzen)).arg(abstand);
        return { 100, 100 };
    }
    eKartenSeite aktiveSeite() override { return seite; }
    void setAktiveSeite(eKartenSeite s) override { seite = s; }
    void setSeiteSichtbar(eKartenSeite s, bool b) override { sichtbar[s] = b; }
    void setSeitenTitel(eKartenSeite s, const QString& t) override { titel[s] = t; }
    QSize seitenGroesse() override { return groesse; }
    bool menuecallDown() override { return callDown; }
    bool menueprefixDown() override { return prefDown; }
    void setPanelwebmv6vis(bool b) override { panelvis = b; }

    // For the settings panel: the second form, the map switch and the print button.
    Tmv4containerform2* form2 = nullptr;
    Tmv4containerform2* containerform2() override { return form2; }
    void waehleKarte(bool welt) override
    {
        log << (welt ? QStringLiteral("waehle Welt") : QStringLiteral("waehle DL"));
        if (auto* r = fensterW.findChild<QRadioButton*>(
                welt ? QStringLiteral("rWeltmv6_") : QStringLiteral("rDLmv6_")))
            r->setChecked(true);
    }
    void drucken() override { log << QStringLiteral("drucken"); }

    int anzahl(const QString& eintrag) const { return int(log.count(eintrag)); }
};

struct Pref
{
    const char* prefix;
    const char* dxcc;
    const char* loc;
    int adif;
};

class Form2Test : public RefdataTest
{
protected:
    ToSetupExternWeb altesWeb = ToSetups.getExtern()->Web();
    FakeKartenfenster host;
    std::unique_ptr<Tmv4containerform2> form;

    Form2Test()
    {
        MV4ContainerFkt.ResetWebWerte();
        MV4ContainerFkt.InfoAbbruch = false;
        ToSetups.getExtern()->Web().setwebabfragen(false);
        prefixe({ { "DL", "DL", "JO50", 230 }, { "OE", "OE", "JN78", 206 }, { "F", "F", "JN18", 227 },
            { "DS", "HL", "PM37", 137 } });
        form = std::make_unique<Tmv4containerform2>(&host);
        form->istOnline = [] { return true; };
        form->webAbfrage = [](const QString&, const QString&, const TWebCallAbfrageFertigProc&) {};
        form->browserSchritt = [](const TWebDBBrowRec&) {};
    }
    ~Form2Test() override
    {
        form.reset();
        // The current logbook was read from this test's databases.
        ToProjecte().Zuruecksetzen();
        ToSetups.getExtern()->Web() = altesWeb;
        MV4ContainerFkt.ResetWebWerte();
    }

    void prefixe(std::initializer_list<Pref> liste)
    {
        TdbPrefix db(ePrefix);
        for (const Pref& p : liste) {
            db.Clear();
            db.SetPrefix(QString::fromLatin1(p.prefix));
            db.SetDXCC(QString::fromLatin1(p.dxcc));
            db.SetLoc(QString::fromLatin1(p.loc));
            db.SetADIFNr(p.adif);
            db.SetWAZ(QStringLiteral("14"));
            db.SetITU(QStringLiteral("28"));
            db.SetContinent(QStringLiteral("EU"));
            db.SetCountry(QString::fromLatin1(p.prefix) + QStringLiteral("-Land"));
            db.SetSel(QChar(u'H'));
            ASSERT_TRUE(db.Add()) << p.prefix;
        }
    }
    static void callLoc(const QString& call, const QString& loc)
    {
        TdbCall db(eCallLoc, eTreiberSQLite);
        db.Clear();
        db.SetCall(call);
        db.SetLoc(loc);
        ASSERT_TRUE(db.Add(eDBAddStd));
    }
    // The locator stored for a call in the call-locator list; empty when it has no entry.
    static QString gespeicherterLoc(const QString& call)
    {
        TdbCall db(eCallLoc, eTreiberSQLite);
        return db.FindeCall(call, false) ? db.Loc().trimmed() : QString();
    }
    // The settings row, made when there is none.
    static void setupZeile(const std::function<void(TSetupMv&)>& f)
    {
        TdbSetup db(eSetupMv, eTreiberSQLite);
        ASSERT_TRUE(db.getDB());
        const bool da = db.Erste(1, eDBLimit1);
        TSetupMv r = da ? db.getRecMV() : TSetupMv {};
        f(r);
        db.setRec(r);
        ASSERT_TRUE(da ? db.Change(eDBChangeStd) : db.Add());
    }
    static TSetupMv setup()
    {
        TdbSetup db(eSetupMv, eTreiberSQLite);
        EXPECT_TRUE(db.getDB() && db.Erste(1, eDBLimit1));
        return db.getRecMV();
    }
    void wjweb(const QByteArray& inhalt)
    {
        QFile f(daten + QStringLiteral("wjweb.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // Types the text into the field as a user does.
    static void tippe(QLineEdit* e, const QString& t)
    {
        e->clear();
        QTest::keyClicks(e, t);
    }
};

} // namespace form2test
