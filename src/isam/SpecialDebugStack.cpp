#include "isam/SpecialDebugStack.h"

#include "base/BaseHooks.h"
#include "base/GlobaleHelfer.h"
#include "base/ToDates.h"
#include "isam/IFDFileManager.h"
#include "isam/IFDriver.h"
#include "isam/IsamCodec.h"
#include "isam/IsamIndexHeader.h"
#include "platform/FileLookup.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

QString SpecialDebugStack::FatalMessage(int32_t n)
{
    const auto de = [](const char* g, const char* e) {
        return DeutschOderEnglisch(QString::fromUtf8(g), QString::fromUtf8(e));
    };
    QString lines[6];
    lines[0] = n == 10140 ? de("Datenbankzugriff verweigert!", "No data access!")
                          : de("Fehlercode: ", "errorcode: ") + QString::number(n);
    lines[1] = de("Das Programm wird abgebrochen. ", "The program will be cancled. ");
    switch (n) {
    case 91:
        lines[2] = de(
            "Mögliche Fehlerursache: zu wenig Filehandle", "Possible error cause: not enough filehandle");
        lines[3] = de(
            "Mögliche Fehlerbehebung: Erhöhen Sie den Wert", "Possible error correction:Increase FILES in ");
        lines[4] = de("in der Datei CONFIG.SYS auf 100.", "the file CONFIG.SYS to 100.");
        break;
    case 10140:
    case 10141:
        lines[2] = de("Mögliche Ursachen: Programmpfad zu lang (>250) oder Vista-Zugriffsschutz oder "
                      "Schreibschutz auf Datei oder anderes Programm mit denselben Dateien aktiv.",
            "Possible error cause: another program using the same files is still active.");
        lines[3] = de(" ", "");
        lines[4]
            = de("Mögliche Behebung: Programm in Ordner \"Programme\" installieren oder bei Vista Programm "
                 "als Administrator starten (siehe Schalter unten) oder Schreibschutz auf Dateien des "
                 "Programms entfernen oder anderes Programm mit denselben Dateien beenden!",
                "");
        break;
    case 10075:
        lines[2] = de("Mögliche Fehlerursache: Zu wenig Plattenspeicher.",
            "Possible error cause: Not enough disk space.");
        lines[3] = de("Mögliche Fehlerbehebung: Erhöhen Sie den freien",
            "Possible error correction: Increase free space");
        lines[4] = de("Festplattenspeicher.", "on hard disk.");
        break;
    case 10070:
        lines[2]
            = de("Mögliche Fehlerursache: Indexdatei defekt.", "Possible error cause: incorrect index file.");
        lines[3] = de("Mögliche Fehlerbehebung: Tritt dieser Fehler nach",
            "Possible error correction: Restart the program.");
        lines[4] = de("Neustart wieder auf: Löschen Sie alle Dateien mit der Endung .IX im Programmordner.",
            "If error continues: Inform the hotline.");
        lines[5]
            = QStringLiteral(" Beim Neustart des Programms bauen diese sich wieder auf. Es gehen keine Daten "
                             "verloren.\rTritt der Fehler dann immer noch auf, nehmen Sie bitte mit der "
                             "Hotline Kontakt auf.");
        break;
    case 10465:
        lines[2] = de("Mögliche Fehlerursache: Reorg. fehlgeschlagen.",
            "Possible error cause: Reorganisation failure.");
        lines[3] = de("Mögliche Fehlerbehebung: Tritt gleicher Fehler",
            "Possible error correction: Restart the program.");
        lines[4]
            = de("nach Neustart wieder auf: Benennen Sie .SAV-", "If error continues: Rename .SAV-files");
        lines[5] = de("Dateien in .DAT-Dateien um.", "to .DAT-files.");
        break;
    default:
        break;
    }
    QString t = lines[0];
    for (int i = 1; i < 6; ++i)
        t += u'\r' + lines[i];
    return t;
}

bool SpecialDebugStack::IndexReadsShort(const QString& ixPath, int nrOfKeys)
{
    QFile f(ixPath);
    if (nrOfKeys <= 0 || !f.open(QIODevice::ReadOnly))
        return false;
    const int64_t size = f.size();
    int64_t blockLen = 0;
    int32_t maxUsed = 0;
    for (int k = 1; k <= nrOfKeys; ++k) {
        uint8_t h[IsamIndexHeader::Size];
        if (!f.seek(blockLen) || f.read(reinterpret_cast<char*>(h), sizeof h) != qint64(sizeof h))
            return true;
        const int32_t used = IsamCodec::getInt32(h + 8);
        const int32_t pageSize = IsamCodec::getInt32(h + 12);
        // A header that cannot be walked is no proof of a short file.
        if (pageSize <= 0 || used < 0)
            return false;
        maxUsed = std::max(maxUsed, used);
        blockLen += pageSize;
    }
    return size < (int64_t(maxUsed) + 1) * blockLen;
}

namespace {

// Closes every engine file without losing the errors that led here: the closing stops at the first
// error it sees, so it runs on a clean class and the stack is put back afterwards.
void closeAllKeepingErrors(DebugStack& stack)
{
    const DebugStack::Snapshot kept = stack.snapshot();
    MaxErrorClass = 0;
    IFDriverLow::CloseAllFilesPrim();
    stack.restore(kept);
}

} // namespace

void SpecialDebugStack::ErrorDump(bool, bool FileOut)
{
    if (MaxErrorClass > 2 && FileOut) {
        QByteArray t = "\r\n*->  " + ToDates.TodayString(QStringLiteral("dd/mm/yyyy")).toLatin1() + "  "
            + ToDates.CurrentTimeString(QStringLiteral("hh:mm")).toLatin1() + "\r\n";
        t += InitialFileblockLine();
        for (uint8_t i = 0; i < ErrorStackPointer && i < Entries; ++i)
            t += DriverLine(ErrorStack[i])
                + "     - Err: " + QByteArray::number(ShownErrorNumber(ErrorStack[i].Error)) + "\r\n";
        AppendToDump(t);
    }

    DebugStack& active = ActiveDebugStack();
    const uint8_t worst = active.GetMaxErrorIndex();
    ErrorEntry e;
    active.GetErrorEntry(worst, e);
    if (worst == 0 || e.ErrorClass <= 2)
        return;
    const int32_t n = ShownErrorNumber(e.Error);
    BaseHooks::messages().pzFehler(FatalMessage(n));
    // The index of the table that failed goes, and only when it really reads short: the next
    // start rebuilds it. Another table's index is left alone.
    if (n == 10070 && IFDValid(e.ErrorDriverPtr)) {
        const IFDriver& d = **e.ErrorDriverPtr;
        const QFileInfo base(QString::fromLocal8Bit(d.FileName + ".IX"));
        QString ix = FileLookup::findCaseInsensitive(base.path(), base.fileName());
        if (ix.isEmpty())
            ix = base.filePath();
        if (IndexReadsShort(ix, d.NrOfKeys)) {
            closeAllKeepingErrors(active);
            QFile::remove(ix);
        }
    }
    if (UserSpecialExitProc)
        UserSpecialExitProc();
    closeAllKeepingErrors(active);
}
