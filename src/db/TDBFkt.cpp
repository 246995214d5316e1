#include "db/TDBFkt.h"

#include "db/DbMeldung.h"
#include "db/TSQLiteDriverListe.h"

TDBFkt& ToDBFkt()
{
    static TDBFkt fkt;
    return fkt;
}

bool TDBFkt::Initialisiere_Datenbanken()
{
    IIsamEngine& e = IsamDienst();
    e.SetErrorFileName(QStringLiteral("PZ.ERR"));
    e.InitFileManager(2, 160, 32);
    if (e.IsamStatus() != 0) {
        DbMeldung::fehler(QStringLiteral("Dateiverwaltung konnte nicht initialisiert werden"));
        return false;
    }
    e.SetErrorFileName(QStringLiteral("IFD.ERR"));
    e.SetDefaultUserAnswer(&TDBFkt::LockFrage);
    return true;
}

void TDBFkt::Schliesse_Datenbanken(QString& openfilename)
{
    IIsamEngine& e = IsamDienst();
    e.setReportOpenDrivers(true);
    openfilename = e.ExitFileManager();
    ToSQLiteDriverListe().SchliesseConnections(false);
}

bool TDBFkt::LockFrage(const QString& name, IFDUserMsgType grund)
{
    QString frage;
    switch (grund) {
    case IUIndexDefect:
    case IUFileNotExist:
        return true;
    case IULockViolation:
        frage = QStringLiteral(" Record oder Datei gelockt. Noch einmal versuchen? ");
        break;
    case IULockRec:
        frage = QStringLiteral(" LockRec gescheitert. Noch einmal versuchen? ");
        break;
    case IULockFile:
        frage = QStringLiteral(" LockFileBlock gescheitert. Noch einmal versuchen? ");
        break;
    case IURecDeleted:
        frage = QStringLiteral(" Satz bereits gelöscht. Neuanlegen? ");
        break;
    case IUDriveNotReady:
        frage = QStringLiteral(" Laufwerk nicht bereit. Noch einmal versuchen? ");
        break;
    default:
        frage = QStringLiteral(" undefinierter Fehler. Noch einmal versuchen? ");
        break;
    }
    return DbMeldung::frage(name.left(40) + QStringLiteral(": ") + frage);
}
