#include "app/THauptwinDienste.h"

#include "app/TVersionVergleich.h"
#include "base/BaseHooks.h"
#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TStartdaten.h"
#include "logbook/TToDatProject.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"
#include "refdata/TKarteDB.h"
#include "refdata/TKarteDBQuelleTabellen.h"
#include "refdata/ToDatCall.h"
#include "refdata/ToDatDFlaggen.h"
#include "refdata/ToDatIOTA.h"
#include "refdata/ToDatLandinfo.h"
#include "refdata/ToDatOrte.h"
#include "refdata/ToDatPunkte.h"
#include "ui/ToMessages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>

namespace {
const enumsetOrte kOrteTabellen { eITUCQ, eOrteDL, eOrteDL2, eOrteWelt, eOrteWelt2, eLighthouse };
const enumsetPunkte kPunkteTabellen { ePunkte, ePunkteCQ, ePunkteITU, ePunktePhysis, ePunkteDL };
const enumsetIOTA kIOTATabellen { eIOTAStd, eIOTAKoord };
}

THauptwinDienste::THauptwinDienste() = default;

THauptwinDienste::~THauptwinDienste() = default;

bool THauptwinDienste::Initialisiere_Datenbanken()
{
    // A new data folder gets the starter data before any table opens a connection to it.
    QString fehler;
    if (TStartdaten::Installiere(ToSetups.DirDaten(), &fehler) == TStartdaten::Ergebnis::Fehler)
        ToMessages::instance().pzHinweis(QStringLiteral("Startdaten"), QStringLiteral("Startdaten"),
            QStringLiteral("Die Startdaten konnten nicht angelegt werden:") + u'\n' + fehler, false);
    return ToDBFkt().Initialisiere_Datenbanken();
}

bool THauptwinDienste::TestOpenSetup()
{
    // The settings table joins with the settings persistence; until then nothing can fail here.
    return true;
}

void THauptwinDienste::InitProjekte()
{
    ToProjecte().InitProjectDK3(0, ToProjecte().DK3LBFelder, eProjectLabel);
}

void THauptwinDienste::OeffneTabellen()
{
    TdbTreiber* dummy = &ToDBFkt().DummyTreiber;
    ToDatProject().Open({ eProjectLabel }, dummy, 0, eTreiberSQLite);
    ToDatPunkte().Open(kPunkteTabellen, dummy, eTreiberSQLite);
    ToDatIOTA().Open(kIOTATabellen, dummy, eTreiberSQLite);
    ToDatOrte().Open(kOrteTabellen, dummy, eTreiberSQLite);
    ToDatLandinfo().Open({ eLandinfo }, dummy, eTreiberSQLite);
    ToDatDFlaggen().Open({ eDFlaggen }, dummy, eTreiberSQLite);
    ToDatCall().Open({ eCallLoc }, dummy, eTreiberSQLite);
}

void THauptwinDienste::Lesesetups() { }

QWidget* THauptwinDienste::ErstelleKartenfenster(QWidget* hauptwin)
{
    // The map page until the map window exists: an empty panel in the map's place.
    auto* inhalt = new QLabel(hauptwin);
    inhalt->setObjectName(QStringLiteral("pform"));
    inhalt->setAlignment(Qt::AlignCenter);
    inhalt->setAutoFillBackground(true);
    QPalette pal = inhalt->palette();
    pal.setColor(QPalette::Window, QColor(0xE8, 0xF0, 0xF8));
    inhalt->setPalette(pal);
    return inhalt;
}

void THauptwinDienste::SichereLabelProjekt()
{
    m_dbLabel = std::make_unique<TdbProject>(eProjectLabel, 0, eDBFlushJa, eTreiberSQLite);
    if (!m_dbLabel->Erste(1, eDBLimit1)) {
        m_dbLabel->Clear();
        m_dbLabel->iRecLabel().setGruppe(QStringLiteral("WJ"));
        m_dbLabel->setName(QStringLiteral("WJ"));
        m_dbLabel->Add(QStringLiteral("TwjHauptWin.StarttimerTimer"));
    }
}

void THauptwinDienste::HoleUpdateInfo(std::function<void()> fertig)
{
    // No update request exists yet: report at once on what the update folder holds.
    if (fertig)
        fertig();
}

qint64 THauptwinDienste::ProgrammGroesse()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).size();
}

void THauptwinDienste::ZeigeInfo(QWidget* owner)
{
    Q_UNUSED(owner);
    ToMessages::instance().pzHinweis(QStringLiteral("Info"), QStringLiteral("Morvath"),
        QStringLiteral("Morvath Version ") + TVersionVergleich::EigeneVersion(), false);
}

QString THauptwinDienste::HilfeSeite(int thema)
{
    return ToSetups.DirDaten() + QStringLiteral("hilfe/") + QString::number(thema) + QStringLiteral(".html");
}

void THauptwinDienste::ZeigeHilfe(int thema)
{
    const QString seite = HilfeSeite(thema);
    if (QFileInfo::exists(seite) && BaseHooks::go2Internet(QUrl::fromLocalFile(seite).toString()))
        return;
    ToMessages::instance().pzHinweis(QStringLiteral("Hilfe"), QStringLiteral("Hilfe"),
        QStringLiteral("Die Hilfeseite ist nicht vorhanden:") + u'\n' + seite, false);
}

void THauptwinDienste::KeyDown(Modul modul, int& key, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(modul);
    Q_UNUSED(key);
    Q_UNUSED(shift);
}

void THauptwinDienste::KeyUp(Modul modul, int& key, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(modul);
    Q_UNUSED(key);
    Q_UNUSED(shift);
}

void THauptwinDienste::KartenfensterZurueck(QWidget* inhalt)
{
    // The stand-in map page has no window to go back to.
    delete inhalt;
}

void THauptwinDienste::FreigebenLabelProjekt()
{
    m_dbLabel.reset();
}

void THauptwinDienste::SchliesseProjektUndSetup()
{
    TdbTreiber* dummy = &ToDBFkt().DummyTreiber;
    ToDatProject().Close({ eProjectLabel }, true, dummy, eTreiberSQLite);
}

void THauptwinDienste::Schreibesetups() { }

void THauptwinDienste::SchliesseTabellen()
{
    TdbTreiber* dummy = &ToDBFkt().DummyTreiber;
    ToDatCall().Close({ eCallLoc }, true, dummy, eTreiberSQLite);
    ToDatOrte().Close(kOrteTabellen, true, dummy, eTreiberSQLite);
    ToDatDFlaggen().Close({ eDFlaggen }, true, dummy, eTreiberSQLite);
    ToDatLandinfo().Close({ eLandinfo }, true, dummy, eTreiberSQLite);
    ToDatIOTA().Close(kIOTATabellen, true, dummy, eTreiberSQLite);
    ToDatPunkte().Close(kPunkteTabellen, true, dummy, eTreiberSQLite);
}

void THauptwinDienste::Schliesse_Datenbanken()
{
    QString offen;
    ToDBFkt().Schliesse_Datenbanken(offen);
}

void THauptwinDienste::KarteInit()
{
    // Places, lighthouses and ADIF colours come from the tables opened before.
    KarteDB().setQuelle(&KarteDBQuelleTabellen());
    KarteDB().Init(true);
}

void THauptwinDienste::KarteDeInit()
{
    KarteDB().DeInit();
}
