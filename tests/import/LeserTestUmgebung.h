// The surroundings of a test that reads a file through the import's own path into a test
// database: a project in a temporary folder, the file written there, the file choice answering
// it, the text wizard never shown, and what the log stored read back. The manual mapping of an
// unnamed dBASE file is each test's own choice.
#pragma once

#include "base/BaseHooks.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "import/TLogEinlesenAssiCtrl.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogbuchSchreiber.h"
#include "logbook/GlobCNr.h"
#include "logbook/ProjektTestOrdner.h"
#include "logbook/TLogbuchQn.h"
#include "logbook/TToDatProject.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "logbook/enumSchluessel.h"
#include "platform/Cp1252.h"
#include "ui/MeldungWinRecs.h"

#include <QFile>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class LeserTestUmgebung : public ::testing::Test
{
protected:
    // The project is named, not yet added; altesProgramm as for ProjektTestOrdner.
    explicit LeserTestUmgebung(const QString& name, bool altesProgramm = false)
        : ordner(altesProgramm)
    {
        projekt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        projekt->Clear();
        projekt->setName(name);
    }
    ~LeserTestUmgebung() override { projekt.reset(); }

    QString schreibeDatei(const QString& name, const QByteArray& inhalt)
    {
        const QString pfad = ordner.dir.path() + u'/' + name;
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }

    // The file under that program name (empty: by its kind, or the wizard) into the project;
    // fabrik, when given, makes the writer.
    bool importiere(const QString& pfad, const QString& programm, int modus = 11,
        std::function<std::unique_ptr<TLogbuchSchreiber>(TdbProject&)> fabrik = {})
    {
        wahlDatei = pfad;
        wahlProgramm = programm;
        TLogEinlesenFkt f(false, modus, aktuell());
        f.schreiberFabrik = std::move(fabrik);
        const bool ok = f.Execute();
        bericht = f.zusammenfassung();
        return ok;
    }

    // The program ends and starts again with the stored project nr current: nothing held in
    // memory survives, the databases are opened anew and the project with its log as at a start.
    // waehrenddessen runs while everything is closed (a file put back, as a user would).
    TdbProject* neustartMit(int32_t nr, const std::function<void()>& waehrenddessen = {})
    {
        TdbTreiber* keiner = nullptr;
        if (TdbProject* q = aktuell())
            ToDatQSO().Close(q, eLbLog, true, keiner, eTreiberSQLite, false);
        projekt.reset();
        ToProjecte().Zuruecksetzen();
        for (int e = 0; e <= eProjectProjectTemp; ++e)
            ToDatProject().Close(enumsetProject { enumProject(e) }, true, keiner, eTreiberSQLite);
        ToSQLiteDriverListe().SchliesseConnections(false);
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
        if (waehrenddessen)
            waehrenddessen();
        EXPECT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
        EXPECT_TRUE(ToProjecte().setAktProject(nr, false));
        return ToProjecte().getAktProject();
    }

    // The project the test made; once a test let it go (a restart), the program's current one.
    TdbProject* aktuell() { return projekt ? projekt.get() : ToProjecte().getAktProject(); }

    // One field of every QSO of the log, in record order.
    std::vector<QString> feld(int g)
    {
        std::vector<QString> r;
        TdbQSO q(aktuell(), eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
        for (bool ok = q.Erste(eKAll, eDBLimitAll, QString()); ok; ok = q.Naechste(false, true))
            r.push_back(q.LbGet(g));
        return r;
    }

    std::vector<QString> calls() { return feld(GlobCNr::Call); }

    // The stored field block of every record of the log, in record order, as text.
    QStringList zeilen()
    {
        QStringList r;
        TdbQSO q(aktuell(), eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
        for (bool ok = q.Erste(eKAll, eDBLimitAll, QString()); ok; ok = q.Naechste(false, true)) {
            const TLogbuchQn& rec = q.aktRec();
            r << Cp1252::toUnicode(reinterpret_cast<const char*>(rec.lbDaten()), rec.LBLaengeSicher());
        }
        return r;
    }

    // The value of the column of that name in every record: the stored line lists the values of
    // the named columns in slot order.
    std::vector<QString> spalte(const QString& name)
    {
        const TLLogbuch& LL = *aktuell()->getLLP();
        int k = 1;
        while (k <= 52 && LL.DBBlockFeld(k).s() != name)
            ++k;
        EXPECT_LE(k, 52) << name.toStdString();
        int stelle = 0;
        for (int j = 1; j < k; ++j)
            stelle += !LL.DBBlockFeld(j).s().isEmpty();
        std::vector<QString> r;
        for (const QString& z : zeilen())
            r.push_back(z.split(u';').value(stelle));
        return r;
    }

    ProjektTestOrdner ordner;
    std::unique_ptr<TdbProject> projekt;
    QString wahlDatei;
    QString wahlProgramm;
    QString bericht;
    // The file choice answers wahlDatei and wahlProgramm.
    BaseHooks::ScopedSeam<&TLogEinlesenFkt::dateiWahl> dateiWahlSeam { [this](TAssiRec_& a, bool) {
        a.ImportDatei = wahlDatei;
        a.ImportFilterName = wahlProgramm;
        return !wahlDatei.isEmpty();
    } };
    BaseHooks::ScopedSeam<&TLogEinlesenFkt::assistent> assistentSeam { nullptr };
    // A file that is neither named nor dBASE opens the wizard: cancelled, never shown.
    BaseHooks::ScopedSeam<&TLogEinlesenAssiCtrl::ModalErsatz> assiModal { [](TpzForm&) {
        return int(mrCancel);
    } };
};
