#include "db/TSQLiteDriverListe.h"

#include "base/GlobStartVerzeichnis.h"
#include "base/TSchreibschutz.h"
#include "base/ToSetups.h"
#include "db/DbMeldung.h"
#include "db/TSqlConnection.h"
#include "platform/DateiPruefung.h"
#include "platform/FileLookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

struct GruppenName
{
    const char* deutsch;
    const char* englisch;
};

// The 21 own groups; Extern1/Extern2 use their twin's names.
constexpr GruppenName EigeneNamen[21] = {
    { "usertemp.db", "usertemp.db" },
    { ":memory:", ":memory:" },
    { "userdaten.db", "userdata.db" },
    { "userdatendx.db", "userdatadx.db" },
    { "userlogbuch.db", "userlogbook.db" },
    { "usercalls.db", "usercalls.db" },
    { "usereinstellungen.db", "usersettings.db" },
    { "userdiplom.db", "useraward.db" },
    { "userdiplom2.db", "useraward2.db" },
    { "userimport.db", "userimport.db" },
    { "userstatistik.db", "userstatistics.db" },
    { "userstatistik2.db", "userstatistics2.db" },
    { "usercontest.db", "usercontest.db" },
    { "userLabel.db", "userLabel.db" },
    { "diplom.db", "diplom.db" },
    { "contest.db", "contest.db" },
    { "label.db", "label.db" },
    { "update.db", "update.db" },
    { "daten.db", "data.db" },
    { "datenf.db", "dataf.db" },
    { "userdatenf.db", "userdataf.db" },
};

constexpr const char* WeitereNamen[8] = { "datenappcall.db", "datenappcallloc.db", "datenappdok.db",
    "firmaadressen.db", "firmamsw.db", "firmaclw.db", "firmatemp.db", ":memory:" };

bool istMem(enumTreiberTabelleGruppe g)
{
    return g == eTreiberTabUserTempMem || g == eTreiberTabUserTempMemExtern1
        || g == eTreiberTabUserTempMemExtern2 || g == eTreiberTabFirmaTempMem;
}

QString mitSlash(QString s)
{
    if (!s.isEmpty() && !s.endsWith(u'/'))
        s += u'/';
    return s;
}

} // namespace

TSQLiteDriverListe::TSQLiteDriverListe() = default;

TSQLiteDriverListe::~TSQLiteDriverListe()
{
    SchliesseConnections(false);
}

TSQLiteDriverListe& ToSQLiteDriverListe()
{
    static TSQLiteDriverListe liste;
    return liste;
}

QString TSQLiteDriverListe::GetDateiName(enumTreiberTabelleGruppe TreiberTab)
{
    if (englisch < 0)
        englisch
            = FileLookup::existsCaseInsensitive(GlobStartVerzeichnis, QStringLiteral("mv_e.txt")) ? 1 : 0;
    const int g = TreiberTab;
    if (g >= eTreiberTabDatenAppCall)
        return QString::fromLatin1(WeitereNamen[g - eTreiberTabDatenAppCall]);
    const GruppenName& n = EigeneNamen[g % 21];
    return QString::fromLatin1(englisch ? n.englisch : n.deutsch);
}

QString TSQLiteDriverListe::GetDateiPfad(enumTreiberTabelleGruppe TreiberTab) const
{
    const ToSetupDirs& ordner = *ToSetups.getDirs();
    switch (TreiberTab) {
    case eTreiberTabUserTemp:
        return ordner.DirTemp();
    case eTreiberTabUserDaten:
    case eTreiberTabUserDatenDX:
    case eTreiberTabUserImport:
    case eTreiberTabUserLabel:
    case eTreiberTabLabel:
    case eTreiberTabDaten:
    case eTreiberTabFotos:
    case eTreiberTabUserFotos:
    case eTreiberTabDatenAppCall:
    case eTreiberTabDatenAppCallLoc:
    case eTreiberTabDatenAppDOK:
        return ordner.DirDaten();
    case eTreiberTabUserLogbuch:
    case eTreiberTabUserCalls:
        return ordner.DirLogbuch();
    case eTreiberTabUserEinstellungen:
        return ordner.DirEinstellungen();
    case eTreiberTabUserDiplom2:
        return ordner.DirDiplom();
    case eTreiberTabUserStatistik:
    case eTreiberTabUserStatistik2:
        return ordner.DirStatistik();
    case eTreiberTabUpdate:
        return ordner.DirUpdate();
    case eTreiberTabFirmaADFCDF:
    case eTreiberTabFirmaMSW:
    case eTreiberTabFirmaClw:
    case eTreiberTabFirmaTemp:
        return GlobStartVerzeichnis;
    default:
        return QString();
    }
}

bool TSQLiteDriverListe::istNurLesen(enumTreiberTabelleGruppe TreiberTab)
{
    // The logbook file of the first further data folder belongs to the sibling product.
    return TreiberTab == eTreiberTabUserLogbuchExtern1;
}

std::shared_ptr<TSqlConnection> TSQLiteDriverListe::InitConnection(
    enumTreiberTabelleGruppe TreiberTab, const QString& DateiPfad)
{
    if (int(TreiberTab) >= TreiberTabelleGruppenAnzahl)
        return nullptr;
    auto& slot = verbindungen[TreiberTab];
    if (slot)
        return slot; // the file of the first table that opened the group
    const QString name = GetDateiName(TreiberTab);
    const QString ordnerPfad = mitSlash(QFileInfo(DateiPfad).path());
    // On a data folder that cannot be written every file opens for reading only; the temporary
    // tables, and a file that is missing and cannot be made, live in memory for this run.
    const bool schutz = TSchreibschutz::Aktiv();
    const bool mem = istMem(TreiberTab)
        || (schutz && !istNurLesen(TreiberTab)
            && (TreiberTab == eTreiberTabUserTemp || !QFileInfo::exists(ordnerPfad + name)));
    const QString voll = mem ? QStringLiteral(":memory:") : ordnerPfad + name;

    // One report per group until it opens; each later request tries again quietly.
    auto melde = [&](const QString& text) {
        if (!gemeldet[TreiberTab])
            DbMeldung::fehler(text);
        gemeldet[TreiberTab] = true;
        DbMeldung::trace(QStringLiteral("  -  initconnection  -  ") + text);
    };

    // A pipe, device or folder in the file's place is named, not opened.
    if (const QString grund = mem ? QString() : DateiPruefung::Hindernis(voll); !grund.isEmpty()) {
        melde(grund);
        return nullptr;
    }
    // A file read only is another program's: when it is missing it is not made either.
    if (!mem && !QFileInfo::exists(voll) && !istNurLesen(TreiberTab)) {
        DbMeldung::protokoll(QStringLiteral("IC 1 ") + voll);
        QFile f(voll);
        // User-only from the first byte: the settings and logbooks inside are nobody else's.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) {
            melde(QStringLiteral("Datei kann nicht geöffnet werden.") + u' ' + voll);
            return nullptr;
        }
        f.close();
    }
    DbMeldung::protokoll(QStringLiteral("IC 2 ") + (mem ? voll : ordnerPfad + name));
    auto conn = std::make_shared<TSqlConnection>(voll, istNurLesen(TreiberTab) || (schutz && !mem));
    QString fehler;
    if (!conn->open(&fehler)) {
        melde(ordnerPfad + name + u' ' + fehler);
        return nullptr;
    }
    gemeldet[TreiberTab] = false;
    slot = conn;
    return slot;
}

void TSQLiteDriverListe::SchliesseConnections(bool nichtmem)
{
    for (int g = 0; g < TreiberTabelleGruppenAnzahl; ++g) {
        const auto gruppe = enumTreiberTabelleGruppe(g);
        if (nichtmem && gruppe != eTreiberTabFirmaTempMem && istMem(gruppe))
            continue;
        if (verbindungen[g]) {
            // Drivers still holding the connection see it closed and report instead of crashing.
            verbindungen[g]->close();
            verbindungen[g].reset();
        }
    }
    DbMeldung::protokoll(QStringLiteral("SC"));
}
