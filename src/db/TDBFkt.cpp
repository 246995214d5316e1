#include "db/TDBFkt.h"

#include "base/GlobaleHelfer.h"
#include "db/DbMeldung.h"
#include "db/TSQLiteDriverListe.h"

#include <QDir>

TDBFkt& ToDBFkt()
{
    static TDBFkt fkt;
    return fkt;
}

TDBFkt::TDBFkt()
{
    DummyTreiber.istDummy = true;
    // The dump is written where the program may write, never into its own folder.
    FehlerStack.DumpFolder = QDir::tempPath() + u'/';
}

TDBFkt::~TDBFkt()
{
    if (&ActiveDebugStack() == &FehlerStack)
        setActiveDebugStack(nullptr);
}

bool TDBFkt::Initialisiere_Datenbanken()
{
    setActiveDebugStack(&FehlerStack);
    FehlerStack.SetErrorFileName("PZ.ERR");
    bool ok = false;
    isamRuf([&] { ok = IFDInitFileManager(2, 160, 32); });
    if (!ok || MaxErrorClass != 0) {
        DbMeldung::fehler(
            DeutschOderEnglisch(QStringLiteral("Dateiverwaltung konnte nicht initialisiert werden"),
                QStringLiteral("Error initializising file manager")));
        return false;
    }
    FehlerStack.SetErrorFileName("IFD.ERR");
    IFDSetDefaultUserAnswer(&TDBFkt::LockFrage);
    return true;
}

void TDBFkt::Schliesse_Datenbanken(QString& openfilename)
{
    // The name of a driver still open is wanted: the file manager stops all the same.
    QByteArray offen;
    if (IFDIsInitialised()) {
        IFDState().ForceExit = true;
        isamRuf([&] { IFDExitFileManager(offen); });
        IFDState().ForceExit = false;
    }
    openfilename = QString::fromLocal8Bit(offen);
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
