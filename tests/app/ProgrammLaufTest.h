// Runs of the program with its real services on one temporary data folder, as separate starts of
// the program would see it: a fresh process's settings, the start, what the run does, the close.
// The settings and the start window are put back after the test.
#pragma once

#include "app/THauptwinDienste.h"
#include "app/TStartWinCtrl.h"
#include "app/Tmv4containerform.h"
#include "app/TwjHauptWin.h"
#include "base/ToSetups.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "radio/TToPrefix.h"
#include "ui/ToMessages.h"

#include <QElapsedTimer>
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
        // A run that lasts past the map window's start delay must not stop at the privacy dialog.
        altFrage = THauptwinDienste::DatenschutzFrage();
        THauptwinDienste::DatenschutzFrage() = [] { return true; };
    }
    void TearDown() override
    {
        delete GlobStartWinCtrl;
        GlobStartWinCtrl = nullptr;
        ToSetups = *altSetups;
        THauptwinDienste::DatenschutzFrage() = altFrage;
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
    // drawing, the tool bar fitted to the window and the map's delayed full-quality pass.
    static bool warteBisKarteRuht(Tmv4containerform& f, int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            TKarteallInterface* k = f.Karte_.get();
            if (k && !k->_GetKarteImage()->bild().isNull() && !k->TimerResizeEnabled() && !k->moving
                && !k->inZeichnung())
                return true;
            QTest::qWait(20);
        }
        return false;
    }

    QTemporaryDir datenDir;
    std::unique_ptr<TToSetups> altSetups;
    std::function<bool()> altFrage;
};
