// Reads a logbook file into a label project as "anderes Log öffnen" does, with the file chosen,
// the wizard cancelled (the kind is known) and the field mapping confirmed as offered.
#pragma once

#include "base/BaseHooks.h"
#include "import/TLogEinlesenAssiCtrl.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogImportFeldzuordnungKomplettCtrl.h"
#include "logbook/TdbProject.h"
#include "ui/MeldungWinRecs.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// Writes inhalt to pfad and imports it with the reader of programm ("ADIF", "CABRILLO", ...).
inline bool importiereLogDatei(
    TdbProject* label, const QString& pfad, const QByteArray& inhalt, const QString& programm)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
    f.close();
    BaseHooks::ScopedSeam<&TLogEinlesenFkt::dateiWahl> wahl([pfad, programm](TAssiRec_& a, bool) {
        a.ImportDatei = pfad;
        a.ImportFilterName = programm;
        return true;
    });
    BaseHooks::ScopedSeam<&TLogEinlesenAssiCtrl::ModalErsatz> assistentFenster(
        [](TpzForm&) { return int(mrCancel); });
    BaseHooks::ScopedSeam<&TLogImportFeldzuordnungKomplettCtrl::ModalErsatz> feldzuordnung(
        [](TLogImportFeldzuordnungKomplettForm&) { return int(mrOk); });
    TLogEinlesenFkt e(false, 11, label);
    return e.Execute();
}
