#include "web/TUpdateEntpacker.h"

#include "base/GlobaleHelfer.h"
#include "platform/DateiPruefung.h"
#include "web/TUpdatePaketPruefer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <minizip/unzip.h>

#include <sys/stat.h>

#include <memory>

namespace {

bool istGeraetename(const QString& teil)
{
    // Windows opens these names (with any extension) as devices, in any folder.
    QString basis = teil.section(u'.', 0, 0).trimmed().toUpper();
    static const QSet<QString> namen
        = { QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"), QStringLiteral("NUL"),
              QStringLiteral("CONIN$"), QStringLiteral("CONOUT$"), QStringLiteral("CLOCK$") };
    if (namen.contains(basis))
        return true;
    if (basis.size() == 4 && (basis.startsWith(u"COM") || basis.startsWith(u"LPT"))) {
        const QChar z = basis.at(3);
        return (z >= u'0' && z <= u'9') || z == QChar(0x00B9) || z == QChar(0x00B2) || z == QChar(0x00B3);
    }
    return false;
}

struct ZipSchliesser
{
    void operator()(void* z) const { unzClose(z); }
};

QString eintragsName(const unz_file_info64& info, const QByteArray& roh)
{
    // Bit 11: the name is UTF-8; older archives store it in the DOS code page, which for the ASCII
    // names of our packages reads the same as Latin-1.
    return (info.flag & 0x0800) ? QString::fromUtf8(roh) : QString::fromLatin1(roh);
}

void leere(const QString& ziel)
{
    QDir d(ziel);
    for (const QFileInfo& fi :
        d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (fi.isDir() && !fi.isSymLink())
            QDir(fi.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(fi.absoluteFilePath());
    }
}

}

QString TUpdateEntpacker::SichererName(const QString& name)
{
    if (name.isEmpty())
        return {};
    QString n = name;
    n.replace(u'\\', u'/');
    if (n.startsWith(u'/') || n.contains(u':'))
        return {};
    for (const QChar c : n)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return {};
    const bool ordner = n.endsWith(u'/');
    if (ordner)
        n.chop(1);
    const QStringList teile = n.split(u'/');
    for (const QString& t : teile) {
        if (t.isEmpty() || t == u"." || t == u"..")
            return {};
        // Windows drops trailing dots and blanks, so "..." or "a. " would not stay the name given.
        if (t.endsWith(u'.') || t.endsWith(u' '))
            return {};
        if (istGeraetename(t))
            return {};
    }
    return ordner ? n + u'/' : n;
}

QString TUpdateEntpacker::Teil(const QString& relativ)
{
    const QStringList teile = relativ.split(u'/');
    if (teile.size() == 1)
        return QStringLiteral(""); // not null: the program part
    if (teile.size() == 2) {
        if (teile.at(0).compare(u"Update", Qt::CaseInsensitive) == 0)
            return QStringLiteral("Update/");
        if (teile.at(0).compare(u"Daten", Qt::CaseInsensitive) == 0)
            return QStringLiteral("Daten/");
    }
    return {};
}

TUpdateEntpacker::Ergebnis TUpdateEntpacker::Entpacke(const QString& zipDatei, const QString& ziel)
{
    Ergebnis e;
    const QString paketname = QFileInfo(zipDatei).fileName();
    auto fehler = [&](const QString& grund) {
        e.ok = false;
        e.dateien.clear();
        e.fehler
            = Uebersetze(QStringLiteral("Das Paket %1 kann nicht entpackt werden: %2")).arg(paketname, grund);
        return e;
    };

    QDir zielDir(ziel);
    if (zielDir.exists()) {
        if (!zielDir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            return fehler(Uebersetze(QStringLiteral("der Ordner %1 ist nicht leer.")).arg(ziel));
    } else if (!QDir().mkpath(ziel)) {
        return fehler(Uebersetze(QStringLiteral("der Ordner %1 kann nicht angelegt werden.")).arg(ziel));
    }

    std::unique_ptr<void, ZipSchliesser> zip(unzOpen64(QFile::encodeName(zipDatei).constData()));
    if (!zip)
        return fehler(Uebersetze(QStringLiteral("die Datei ist kein ZIP-Archiv.")));

    struct Eintrag
    {
        QString relativ;
        bool ordner;
        ZPOS64_T groesse;
    };
    QList<Eintrag> eintraege;
    QSet<QString> gesehen;

    // First pass: every entry is checked; nothing is written yet.
    int rc = unzGoToFirstFile(zip.get());
    while (rc == UNZ_OK) {
        unz_file_info64 info {};
        char roh[1024];
        if (unzGetCurrentFileInfo64(zip.get(), &info, roh, sizeof roh, nullptr, 0, nullptr, 0) != UNZ_OK
            || info.size_filename >= sizeof roh)
            return fehler(Uebersetze(QStringLiteral("ein Eintrag ist beschädigt.")));
        const QByteArray rohName(roh, qsizetype(info.size_filename));
        if (rohName.contains('\0'))
            return fehler(Uebersetze(QStringLiteral("ein Eintragsname ist beschädigt.")));
        const QString name = eintragsName(info, rohName);
        const QString relativ = SichererName(name);
        if (relativ.isEmpty())
            return fehler(
                Uebersetze(QStringLiteral("der Eintrag \"%1\" liegt außerhalb des Zielordners.")).arg(name));
        // The upper half of the external attributes holds the Unix file mode when an archiver on
        // Unix made the entry: links, devices and pipes are refused.
        const unsigned modus = unsigned(info.external_fa >> 16) & S_IFMT;
        if (modus != 0 && modus != S_IFREG && modus != S_IFDIR)
            return fehler(
                Uebersetze(QStringLiteral("der Eintrag \"%1\" ist keine gewöhnliche Datei.")).arg(name));
        if (info.flag & 0x0001)
            return fehler(Uebersetze(QStringLiteral("der Eintrag \"%1\" ist verschlüsselt.")).arg(name));
        const bool ordner = relativ.endsWith(u'/') || modus == S_IFDIR;
        QString schluessel = relativ.toLower();
        if (schluessel.endsWith(u'/'))
            schluessel.chop(1);
        if (gesehen.contains(schluessel))
            return fehler(Uebersetze(QStringLiteral("der Eintrag \"%1\" kommt zweimal vor.")).arg(name));
        gesehen.insert(schluessel);
        eintraege.append({ ordner && relativ.endsWith(u'/') ? relativ.chopped(1) : relativ, ordner,
            info.uncompressed_size });
        rc = unzGoToNextFile(zip.get());
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE)
        return fehler(Uebersetze(QStringLiteral("das Inhaltsverzeichnis ist beschädigt.")));
    // A file must not also be the folder of another entry ("a" and "a/b").
    for (const Eintrag& en : eintraege) {
        if (en.ordner)
            continue;
        const QString praefix = en.relativ.toLower() + u'/';
        for (const QString& g : std::as_const(gesehen))
            if (g.startsWith(praefix))
                return fehler(Uebersetze(QStringLiteral("der Eintrag \"%1\" ist zugleich ein Ordner."))
                                  .arg(en.relativ));
    }

    // Second pass: write. Any failure empties the staging folder again.
    auto abbruch = [&](const QString& grund) {
        leere(ziel);
        return fehler(grund);
    };
    rc = unzGoToFirstFile(zip.get());
    for (const Eintrag& en : std::as_const(eintraege)) {
        if (rc != UNZ_OK)
            return abbruch(Uebersetze(QStringLiteral("das Inhaltsverzeichnis ist beschädigt.")));
        const QString pfad = zielDir.absoluteFilePath(en.relativ);
        if (en.ordner) {
            if (!QDir().mkpath(pfad))
                return abbruch(
                    Uebersetze(QStringLiteral("der Ordner %1 kann nicht angelegt werden.")).arg(pfad));
            rc = unzGoToNextFile(zip.get());
            continue;
        }
        if (!QDir().mkpath(QFileInfo(pfad).absolutePath()))
            return abbruch(
                Uebersetze(QStringLiteral("der Ordner für %1 kann nicht angelegt werden.")).arg(pfad));
        QFile aus(pfad);
        // NewOnly: an existing file (or one made by a link) is never written through.
        if (!aus.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return abbruch(Uebersetze(QStringLiteral("die Datei %1 kann nicht angelegt werden.")).arg(pfad));
        if (unzOpenCurrentFile(zip.get()) != UNZ_OK)
            return abbruch(Uebersetze(QStringLiteral("der Eintrag \"%1\" ist beschädigt.")).arg(en.relativ));
        char puffer[65536];
        ZPOS64_T geschrieben = 0;
        int n = 0;
        bool gut = true;
        while ((n = unzReadCurrentFile(zip.get(), puffer, sizeof puffer)) > 0) {
            geschrieben += ZPOS64_T(n);
            // More data than the directory announced is a forged entry.
            if (geschrieben > en.groesse || aus.write(puffer, n) != n) {
                gut = false;
                break;
            }
        }
        // unzCloseCurrentFile reports a CRC mismatch once the entry was read to its end.
        const int schluss = unzCloseCurrentFile(zip.get());
        aus.close();
        if (!gut || n < 0 || schluss != UNZ_OK || geschrieben != en.groesse
            || aus.error() != QFileDevice::NoError)
            return abbruch(Uebersetze(QStringLiteral("der Eintrag \"%1\" ist beschädigt.")).arg(en.relativ));
        e.dateien.append(en.relativ);
        rc = unzGoToNextFile(zip.get());
    }
    e.ok = true;
    return e;
}

TUpdateEntpacker::Ergebnis TUpdateEntpacker::PruefeUndEntpacke(
    const QString& zipDatei, const QString& ziel, const QByteArray& schluessel)
{
    // A package picked by hand may be anything: a pipe or device is named, not opened.
    if (QString grund = DateiPruefung::Hindernis(zipDatei); !grund.isEmpty()) {
        Ergebnis e;
        e.fehler = std::move(grund);
        return e;
    }
    const auto pruefung = TUpdatePaketPruefer::PruefeDatei(zipDatei, {}, schluessel);
    if (pruefung != TUpdatePaketPruefer::Ergebnis::OK) {
        Ergebnis e;
        e.fehler = TUpdatePaketPruefer::Meldung(pruefung, zipDatei);
        return e;
    }
    return Entpacke(zipDatei, ziel);
}
