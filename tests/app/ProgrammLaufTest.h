// Runs of the program with its real services on one temporary data folder, as separate starts of
// the program would see it: a fresh process's settings, the start, what the run does, the close.
// The settings and the start window are put back after the test.
#pragma once

#include "app/THauptwinDienste.h"
#include "app/TKartenfensterAnbindung.h"
#include "app/TStartWinCtrl.h"
#include "app/Tmv4containerform.h"
#include "app/TwjHauptWin.h"
#include "app/container/Tmv4containerform2.h"
#include "base/BaseHooks.h"
#include "base/ToSetups.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "radio/TToPrefix.h"
#include "ui/ToMessages.h"
#include "ui/TpzPaintPanel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class ProgrammLaufTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ToMessages::instance().setTestModus(true);
        ToMessages::instance().testAnzeigen.clear();
        altSetups = std::make_unique<TToSetups>(ToSetups);
    }
    void TearDown() override
    {
        delete GlobStartWinCtrl;
        GlobStartWinCtrl = nullptr;
        ToSetups = *altSetups;
        ToPrefix.resetCallSuffix();
        ToMessages::instance().setTestModus(false);
    }

    void lauf(const std::function<void(TwjHauptWin&, THauptwinDienste&)>& waehrend)
    {
        ToSetups = TToSetups();
        ToPrefix.resetCallSuffix();
        ToSetups.getExtern()->Programme().setMorvathPfadDaten(datenDir.path() + u'/');
        THauptwinDienste dienste;
        TwjHauptWin w(dienste);
        ASSERT_TRUE(w.FormCreate());
        ASSERT_FALSE(w.BeendenVerlangt());
        waehrend(w, dienste);
        ASSERT_TRUE(w.close());
    }

    // Until the map shows a picture and no longer follows a change of its size: the first
    // drawing, the tool bar fitted to the window, the map's delayed full-quality pass, and the map
    // as large as its panel. The state must hold across a turn of the event loop, so that a
    // layout change still queued gets its turn before the map counts as settled.
    static bool warteBisKarteRuht(Tmv4containerform& f, int ms = 20000)
    {
        const auto ruht = [&f] {
            TKarteallInterface* k = f.Karte_.get();
            if (!k || k->_GetKarteImage()->bild().isNull() || k->TimerResizeEnabled() || k->moving
                || k->inZeichnung())
                return false;
            int w = 0, h = 0;
            k->GetKarteRectWidthHeight(w, h);
            return QSize(w, h) == f.panelKarteUntergrund->size();
        };
        QElapsedTimer t;
        t.start();
        int hintereinander = 0;
        while (t.elapsed() < ms) {
            hintereinander = ruht() ? hintereinander + 1 : 0;
            if (hintereinander == 2)
                return true;
            QTest::qWait(20);
        }
        return false;
    }

    // The map window's second form, behind its binding.
    static Tmv4containerform2* form2(Tmv4containerform& f)
    {
        TKartenfensterAnbindung* a = TKartenfensterAnbindung::von(f);
        return a ? a->form2() : nullptr;
    }

    // Opens the main window at a user's size and waits for the settled map.
    static Tmv4containerform* zeige(TwjHauptWin& w, THauptwinDienste& dienste)
    {
        Tmv4containerform* f = dienste.Kartenfenster();
        if (!f)
            return nullptr;
        w.resize(1280, 800);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w) || !warteBisKarteRuht(*f))
            return nullptr;
        return f;
    }

    // A card picture of call in the QSL card folder and no web look-up: a pick of its entity
    // shows the card beside the list.
    void legeKarteAn(Tmv4containerform2& f2, const QString& call, Qt::GlobalColor farbe)
    {
        const QString karten = datenDir.path() + QStringLiteral("/karten/");
        ASSERT_TRUE(QDir().mkpath(karten));
        QImage bild(60, 40, QImage::Format_RGB32);
        bild.fill(farbe);
        ASSERT_TRUE(bild.save(karten + call + QStringLiteral(".JPG")));
        ToSetupDirs d = *ToSetups.getDirs();
        d.setDirBildertauschQSL(karten);
        ToSetups.setDirs(d);
        f2.istOnline = [] { return false; };
    }

    // After a change of the window's size: until the map's panel has taken a size other than
    // vorher and the map has settled on it.
    static bool warteBisKarteFolgt(Tmv4containerform& f, QSize vorher, int ms = 20000)
    {
        return QTest::qWaitFor([&] { return f.panelKarteUntergrund->size() != vorher; }, ms)
            && warteBisKarteRuht(f, ms);
    }

    QTemporaryDir datenDir;
    std::unique_ptr<TToSetups> altSetups;
    // A run that lasts past the map window's start delay must not stop at the privacy dialog.
    BaseHooks::ScopedSeam<&THauptwinDienste::DatenschutzFrage> frage { [] { return true; } };
};
