#include "isam/SpecialDebugStack.h"

#include <QFile>

QString SpecialDebugStack::DumpText() const
{
    QString t;
    for (uint8_t i = 1; i <= NrOfErrorsPending(); ++i) {
        ErrorEntry e;
        GetErrorEntry(i, e);
        t += QStringLiteral("%1: Klasse %2 Fehler %3 Key %4 Satz %5 Funktion %6 Sub %7/%8 DOS %9/%10 %11\n")
                 .arg(i)
                 .arg(e.ErrorClass)
                 .arg(ShownErrorNumber(e.Error))
                 .arg(e.UsedKeyNr)
                 .arg(e.UsedRefNr)
                 .arg(e.MainProc, 4, 16, QLatin1Char('0'))
                 .arg(e.SubProc, 2, 16, QLatin1Char('0'))
                 .arg(e.SubNr)
                 .arg(e.DOSError)
                 .arg(e.DOSFunc, 4, 16, QLatin1Char('0'))
                 .arg(QString::fromLatin1(GetDriverName(e.ErrorDriverPtr)));
    }
    return t;
}

void SpecialDebugStack::ErrorDump(bool, bool FileOut)
{
    if (MaxErrorClass <= 2 || !FileOut)
        return;
    QFile f(DumpFolder + QString::fromLatin1(GetErrorFileName()));
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(DumpText().toUtf8());
}
