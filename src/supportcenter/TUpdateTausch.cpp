#include "supportcenter/TUpdateTausch.h"

#include "web/TUpdatePaketPruefer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tmpName(const QString& ordner, const QString& name)
{
    return ordner + u'.' + name + QStringLiteral(".tmp");
}

bool schreibeAlles(int fd, const QByteArray& daten)
{
    const char* p = daten.constData();
    qint64 rest = daten.size();
    while (rest > 0) {
        const ssize_t n = ::write(fd, p, size_t(rest));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        rest -= n;
    }
    return true;
}

bool liesDatei(const QString& pfad, QByteArray& daten)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    daten = f.readAll();
    return f.error() == QFileDevice::NoError;
}

bool benenneUm(const QString& von, const QString& nach)
{
    // rename(2) replaces the target in one step; QFile::rename refuses an existing target.
    return ::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) == 0;
}

} // namespace

TUpdateTausch::TUpdateTausch(
    const QString& programmOrdner, const QStringList& updateOrdner, const QByteArray& schluessel)
    : m_programmOrdner(programmOrdner)
    , m_updateOrdner(updateOrdner)
    , m_schluessel(schluessel)
{
    if (!m_programmOrdner.endsWith(u'/'))
        m_programmOrdner += u'/';
}

QString TUpdateTausch::SucheStaged(const QString& programm) const
{
    for (QString ordner : m_updateOrdner) {
        if (ordner.isEmpty())
            continue;
        if (!ordner.endsWith(u'/'))
            ordner += u'/';
        const QFileInfo fi(ordner + NeuName(programm));
        // A link could point anywhere; only a plain file counts as staged.
        if (fi.isFile() && !fi.isSymLink())
            return fi.filePath();
    }
    return {};
}

void TUpdateTausch::Aufraeumen(const QString& programm) const
{
    for (const QString& name : { NeuName(programm), AltName(programm) }) {
        const QString tmp = tmpName(m_programmOrdner, name);
        if (QFileInfo(tmp).isFile() || QFileInfo(tmp).isSymLink())
            QFile::remove(tmp);
    }
    for (QString ordner : m_updateOrdner) {
        if (ordner.isEmpty())
            continue;
        if (!ordner.endsWith(u'/'))
            ordner += u'/';
        const QString staged = ordner + NeuName(programm);
        const QFileInfo sig(TUpdatePaketPruefer::SignaturName(staged));
        if (!QFileInfo::exists(staged) && !QFileInfo(staged).isSymLink() && sig.isFile() && !sig.isSymLink())
            QFile::remove(sig.filePath());
    }
}

bool TUpdateTausch::OrdnerBeschreibbar() const
{
    QTemporaryFile probe(m_programmOrdner + QStringLiteral(".schreibprobe-XXXXXX"));
    return probe.open();
}

bool TUpdateTausch::SchreibeSynchron(const QString& pfad, const QByteArray& daten, unsigned modus)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(),
        O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode_t(modus));
    if (fd < 0)
        return false;
    bool ok = schreibeAlles(fd, daten);
    ok = ::fchmod(fd, mode_t(modus)) == 0 && ok;
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

bool TUpdateTausch::SynchronisiereOrdner(const QString& ordner)
{
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

bool TUpdateTausch::schritt(Schritt s, bool& abgestuerzt) const
{
    const Stoerung st = stoerung ? stoerung(s) : Stoerung::Keine;
    abgestuerzt = st == Stoerung::Absturz;
    return st == Stoerung::Keine;
}

TUpdateTausch::Ergebnis TUpdateTausch::setzeEin(
    const QString& programm, const QByteArray& daten, bool altBehalten, bool& abgestuerzt) const
{
    const QString ziel = m_programmOrdner + programm;
    const auto fehler = [&](const QString& was) {
        return Ergebnis { false,
            QStringLiteral("Das Update ist fehlgeschlagen: ") + was + QStringLiteral(" (") + ziel
                + QStringLiteral("). Das bisherige Programm bleibt erhalten.") };
    };
    if (!OrdnerBeschreibbar())
        return fehler(QStringLiteral("der Programmordner ist schreibgeschützt"));

    const QFileInfo alt(ziel);
    // The same bytes already in place mean a swap that was interrupted after its rename: doing it
    // again would copy the new program over the backup of the old one.
    QByteArray installiert;
    if (alt.isFile() && alt.size() == daten.size() && liesDatei(ziel, installiert) && installiert == daten)
        return { true, {} };
    if (altBehalten && alt.isFile()) {
        const QString altTmp = tmpName(m_programmOrdner, AltName(programm));
        QByteArray altDaten;
        if (!schritt(Schritt::AltKopieren, abgestuerzt) || !liesDatei(ziel, altDaten))
            return fehler(QStringLiteral("das bisherige Programm kann nicht gelesen werden"));
        if (!schritt(Schritt::AltSync, abgestuerzt) || !SchreibeSynchron(altTmp, altDaten, 0755)) {
            if (!abgestuerzt)
                QFile::remove(altTmp);
            return fehler(QStringLiteral("die Sicherung kann nicht geschrieben werden"));
        }
        if (!schritt(Schritt::AltUmbenennen, abgestuerzt)
            || !benenneUm(altTmp, m_programmOrdner + AltName(programm))) {
            if (!abgestuerzt)
                QFile::remove(altTmp);
            return fehler(QStringLiteral("die Sicherung kann nicht angelegt werden"));
        }
    }

    const QString neuTmp = tmpName(m_programmOrdner, NeuName(programm));
    if (!schritt(Schritt::NeuSchreiben, abgestuerzt) || !schritt(Schritt::NeuSync, abgestuerzt)
        || !SchreibeSynchron(neuTmp, daten, 0755)) {
        if (!abgestuerzt)
            QFile::remove(neuTmp);
        return fehler(QStringLiteral("das neue Programm kann nicht geschrieben werden"));
    }
    if (!schritt(Schritt::NeuUmbenennen, abgestuerzt) || !benenneUm(neuTmp, ziel)) {
        if (!abgestuerzt)
            QFile::remove(neuTmp);
        return fehler(QStringLiteral("das neue Programm kann nicht eingesetzt werden"));
    }
    // From here on the new program is in place; a failed folder sync only weakens durability.
    if (!schritt(Schritt::OrdnerSync, abgestuerzt) || !SynchronisiereOrdner(m_programmOrdner)) {
        if (abgestuerzt)
            return fehler(QStringLiteral("abgebrochen"));
        return { false,
            QStringLiteral("Das neue Programm ist eingesetzt, aber der Programmordner konnte nicht "
                           "gesichert werden (")
                + m_programmOrdner + QStringLiteral(").") };
    }
    return { true, {} };
}

TUpdateTausch::Ergebnis TUpdateTausch::Tausche(const QString& programm, const QString& staged) const
{
    Aufraeumen(programm);
    if (staged.isEmpty() || !QFileInfo(staged).isFile())
        return { false, QStringLiteral("Keine Updatedatei gefunden.") };
    // The bytes checked are the bytes written: the staged file is read only once.
    QByteArray daten;
    QFile sig(TUpdatePaketPruefer::SignaturName(staged));
    if (!liesDatei(staged, daten))
        return { false, TUpdatePaketPruefer::Meldung(TUpdatePaketPruefer::Ergebnis::PaketFehlt, staged) };
    // The program in place already has these bytes: a swap stopped after its rename, perhaps
    // after the signature went. Nothing is put in; what is left of the staged file goes.
    const QString ziel = m_programmOrdner + programm;
    QByteArray installiert;
    if (QFileInfo(ziel).isFile() && QFileInfo(ziel).size() == daten.size() && liesDatei(ziel, installiert)
        && installiert == daten) {
        bool abgestuerzt = false;
        return entferneStaged(staged, abgestuerzt);
    }
    if (!sig.open(QIODevice::ReadOnly))
        return { false, TUpdatePaketPruefer::Meldung(TUpdatePaketPruefer::Ergebnis::SignaturFehlt, staged) };
    const QByteArray signatur = sig.read(TUpdatePaketPruefer::SignaturLaenge + 1);
    sig.close();
    if (!TUpdatePaketPruefer::PruefeDaten(daten, signatur, m_schluessel))
        return { false,
            TUpdatePaketPruefer::Meldung(TUpdatePaketPruefer::Ergebnis::SignaturUngueltig, staged) };

    bool abgestuerzt = false;
    Ergebnis e = setzeEin(programm, daten, true, abgestuerzt);
    if (abgestuerzt || !e.ok)
        return e;
    return entferneStaged(staged, abgestuerzt);
}

TUpdateTausch::Ergebnis TUpdateTausch::entferneStaged(const QString& staged, bool& abgestuerzt) const
{
    // The signature first: a stop between the two leaves the staged file, which the next run
    // recognises as already in place, never a signature without its file.
    const QString sig = TUpdatePaketPruefer::SignaturName(staged);
    const bool ok = schritt(Schritt::SignaturLoeschen, abgestuerzt)
        && (!QFileInfo::exists(sig) || QFile::remove(sig)) && schritt(Schritt::StagedLoeschen, abgestuerzt)
        && QFile::remove(staged);
    if (!ok) {
        if (abgestuerzt)
            return { false, QStringLiteral("abgebrochen") };
        // The next start finds the same file already in place, which changes nothing.
        return { true, QStringLiteral("Die Updatedatei konnte nicht entfernt werden: ") + staged };
    }
    return { true, {} };
}

TUpdateTausch::Ergebnis TUpdateTausch::SetzeEin(const QString& programm, const QByteArray& daten) const
{
    Aufraeumen(programm);
    bool abgestuerzt = false;
    return setzeEin(programm, daten, true, abgestuerzt);
}

TUpdateTausch::Ergebnis TUpdateTausch::StelleWiederHer(const QString& programm) const
{
    Aufraeumen(programm);
    const QString alt = m_programmOrdner + AltName(programm);
    QByteArray daten;
    if (!QFileInfo(alt).isFile() || !liesDatei(alt, daten))
        return { false, QStringLiteral("Keine Sicherung des Programms gefunden: ") + alt };
    bool abgestuerzt = false;
    return setzeEin(programm, daten, false, abgestuerzt);
}
