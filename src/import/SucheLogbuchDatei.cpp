#include "import/SucheLogbuchDatei.h"

#include "base/GlobaleHelfer.h"
#include "base/TFileBaseSS.h"
#include "import/TdbImport.h"
#include "platform/DateiPruefung.h"

#include <QCoreApplication>
#include <QFile>
#include <QProgressBar>

namespace {

// The first line of the file, at most a few KB, without a byte-order mark; empty when the file
// cannot be read or is no regular file (the import names that).
QString ersteZeileVon(const QString& pfad)
{
    QFile f(pfad);
    if (!DateiPruefung::Oeffne(f, QIODevice::ReadOnly))
        return QString();
    QByteArray z = f.readLine(4096);
    if (z.startsWith("\xEF\xBB\xBF"))
        z.remove(0, 3);
    return QString::fromLatin1(z).trimmed();
}

// Label and bar are emptied and hidden however the finder ends.
class FortschrittAufraeumen
{
public:
    ~FortschrittAufraeumen() { HauptFortschrittVerbergen(); }
};

} // namespace

QString LogbuchDateiFilterName(const QString& dateiname, const QString& ersteZeile)
{
    const QString name = dateiname.toUpper();
    // At most three characters after the last dot: "ADIF" counts as "ADI".
    const QString ext = TFileBaseSS::JustExtension(name).toUpper();
    if (name.startsWith(QLatin1String("WJLB")) && ext == QLatin1String("DAT"))
        return QStringLiteral("DRASKEL3");
    if (name.startsWith(QLatin1String("WJLB")) && ext == QLatin1String("DB"))
        return QStringLiteral("DRASKEL6");
    if (ext == QLatin1String("ADI"))
        return QStringLiteral("ADIF");
    // Contest logs, so that they reach their reader instead of the text wizard.
    if (ersteZeile.startsWith(QLatin1String("START-OF-LOG:"), Qt::CaseInsensitive))
        return QStringLiteral("CABRILLO");
    if (ext == QLatin1String("STF"))
        return QStringLiteral("STF");
    if (ext == QLatin1String("EDI") || ersteZeile.startsWith(QLatin1String("[REG1TEST"), Qt::CaseInsensitive))
        return QStringLiteral("EDI");
    return QString();
}

QString LogbuchDateiFilter()
{
    // The file dialog compares patterns without regard to case, so one spelling each suffices.
    return QStringLiteral("Alle Logbuchdateien|*.adi;*.adif;*.log;*.cbr;*.edi;*.stf;*.dbf;*.txt;*.csv"
                          "|ADIF|*.adi;*.adif"
                          "|Cabrillo|*.log;*.cbr"
                          "|EDI|*.edi"
                          "|STF|*.stf"
                          "|dBASE|*.dbf"
                          "|Text|*.txt;*.csv"
                          "|Alle Dateien|*");
}

void SucheLogbuchDatei(TAssiRec_& A, bool)
{
    FortschrittAufraeumen aufraeumen;
    TdbImport db(eImport, eTreiberSQLite);

    TSearchRec sr;
    const bool gefunden = FileBaseSS.FindFirst(A.ImportDatei, TSearchRec::faAnyFile, sr) == 0;
    FileBaseSS.FindClose(sr);
    if (!gefunden) {
        A.ImportFilterName.clear();
        return;
    }
    const QString pfad = TFileBaseSS::ExtractFilePath(A.ImportDatei) + sr.Name;
    const QString filter = LogbuchDateiFilterName(sr.Name, ersteZeileVon(pfad));
    if (!filter.isEmpty()) {
        A.ImportFilterName = filter;
        A.ImpFilterErstellen = 1;
        return;
    }

    // No stored head describes a file by its name; the walk keeps the progress the user knows.
    const int anzahl = int(db.Zaehle(QString(), QStringLiteral("*")));
    HauptFortschrittZeigen(QStringLiteral("Suche Logbuch..."), std::max(anzahl, 0));
    QProgressBar* balken = HauptFortschritt();
    int schritt = 0;
    int32_t letzte = -1;
    for (bool ok = db.Erste(2, eDBLimitAll); ok; ok = db.Naechste(false, true)) {
        if (db.autore() == letzte)
            break;
        letzte = db.autore();
        if (balken)
            balken->setValue(std::min(++schritt, balken->maximum()));
        QCoreApplication::processEvents();
    }
    A.ImportFilterName.clear();
    A.ImpFilterErstellen = 3;
}
