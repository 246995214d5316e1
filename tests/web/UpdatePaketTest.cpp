// Update packages: addresses carry their values encoded and always go over https; a package is
// unpacked only when its Ed25519 signature checks out, and only when every entry stays inside the
// empty staging folder; a refused package writes nothing, and one that is a pipe, folder or
// device is named without being opened.
#include "UpdateTestHilfe.h"
#include "WebTestHilfe.h"
#include "base/BaseHooks.h"
#include "base/ToSetups.h"
#include "common/KeineDateien.h"
#include "platform/DateiPruefung.h"
#include "web/TUpdateAdressen.h"
#include "web/TUpdateEntpacker.h"
#include "web/TUpdatePaketPruefer.h"
#include "web/TUpdateVersion.h"
#include "web/TdbwebUpdate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <minizip/zip.h>
#include <openssl/evp.h>
#include <sys/stat.h>

#include <memory>
#include <random>
#include <vector>

using namespace updatetest;

namespace {

// The download server for one scope.
using DownloadServer
    = BaseHooks::ScopedEinstellung<&TUpdateAdressen::DownloadBasis, &TUpdateAdressen::setDownloadBasis>;

// "Update/" is a bare folder entry, so an unpacked run reports three files for these four entries.
// The order matters as well: the list of unpacked files is compared in archive order, and the
// hostile cases clash with "morvath.neu" from this list.
const std::vector<ZipEintrag> kGutesPaket = {
    { "morvath.neu", QByteArray(5000, 'x') },
    { "Update/", {} },
    { "Update/liesmich.txt", "neu\r\n" },
    { "Daten/dk6prefix.csv", "DL;Deutschland\r\n" },
};

} // namespace

TEST(UpdateAdressen, ValuesEncodedHostsFromSettingsAlwaysHttps)
{
    // The domains and this switch are global settings that other tests in the same process also
    // read, so both are put back at the end of the test.
    const bool httpsVorher = ToSetups.getExtern()->Web().https_alle();
    ToSetups.setDomains(QStringLiteral("https://www.site.test/"), QStringLiteral("http://web.site.test"));
    // With the switch off, the https in the expected addresses cannot come from it.
    ToSetups.getExtern()->Web().sethttps_alle(false);

    const QUrl paket
        = TUpdateAdressen::ProgrammPaket(QStringLiteral("mv6proupd2-64.zip"), QStringLiteral(" DL1ABC/P "));
    // The blanks around the callsign are trimmed and its slash is encoded: " DL1ABC/P " arrives as
    // DL1ABC%2FP.
    EXPECT_EQ(paket.toString(QUrl::FullyEncoded),
        QStringLiteral("https://www.site.test/getdownload.htm/?dl=mv6proupd2-64.zip&call=DL1ABC%2FP&mv6=1"));

    // Each value holds characters that mean something in a URL. Left raw, "A&B=C" would add a
    // second parameter, "wo?#hin" would lose its tail to the fragment, and "100%" would start a
    // broken escape.
    struct Fall
    {
        const char* wert;
    } faelle[] = { { "A&B=C" }, { "x+y z" }, { "wo?#hin" }, { "100%" }, { "Ä/Ö" } };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        const QString wert = QString::fromUtf8(f.wert);
        const QUrl url = TUpdateAdressen::DKVersion(wert, QStringLiteral("DL1ABC/P"));
        ASSERT_TRUE(url.isValid());
        EXPECT_EQ(url.host(), QStringLiteral("www.site.test"));
        EXPECT_EQ(url.path(), QStringLiteral("/getdkversion.htm"));
        EXPECT_FALSE(url.hasFragment());
        const QUrlQuery q(url);
        // Two items, no more: a value that leaked its "&" would show up here as a third.
        EXPECT_EQ(q.queryItems().size(), 2);
        EXPECT_EQ(q.queryItemValue(QStringLiteral("Call"), QUrl::FullyDecoded), wert);
        // Form decoding on a server reads "+" as a blank, so a real plus has to travel as %2B and
        // a blank as %20.
        EXPECT_FALSE(url.toEncoded().contains('+'));
    }
    EXPECT_EQ(TUpdateAdressen::CallAnzahl(QStringLiteral("2024-01-02 10:00")).toString(QUrl::FullyEncoded),
        QStringLiteral("https://www.site.test/getCalldaten.htm?f=d&lDatum=2024-01-02%2010%3A00"));
    // Without a date the parameter is still sent, with nothing after the equals sign.
    EXPECT_EQ(TUpdateAdressen::CallDaten({}).toString(QUrl::FullyEncoded).toStdString(),
        "https://www.site.test/getCalldaten.htm?f=amv&lDatum=");
    EXPECT_EQ(TUpdateAdressen::Download(QStringLiteral("dk6prefix-.zip")).toString(),
        QStringLiteral("https://www.site.test/download/dk6prefix-.zip"));

    {
        // The trailing slash of the base must not double up with the one before "download".
        const DownloadServer basis(QStringLiteral("https://dl.site.test/"));
        EXPECT_EQ(TUpdateAdressen::UpdateInfo().toString(),
            QStringLiteral("https://dl.site.test/download/updinfomv6-.txt"));
        // A download server configured as plain http is never asked.
        TUpdateAdressen::setDownloadBasis(QStringLiteral("http://dl.site.test"));
        // An empty QUrl is the refusal, so callers must check for it before they start a request.
        EXPECT_TRUE(TUpdateAdressen::UpdateInfo().isEmpty());
        EXPECT_TRUE(TUpdateAdressen::Hilfe(QStringLiteral("proghilfemv6.zip")).isEmpty());
    }

    ToSetups.setDomains(QStringLiteral("http://www.site.test"), QStringLiteral("http://web.site.test"));
    // The same rule holds for the main domain: http is not silently raised to https, the address
    // comes back empty.
    EXPECT_TRUE(TUpdateAdressen::CallDaten(QStringLiteral("x")).isEmpty());

    ToSetups.setDomains(TToSetups::StandardDomainSicher(), TToSetups::StandardDomainOffen());
    ToSetups.getExtern()->Web().sethttps_alle(httpsVorher);
}

TEST(UpdatePaketPruefer, OnlyAnUntouchedPackageSignedWithTheKeyPasses)
{
    QTemporaryDir tmp;
    const Schluesselpaar schluessel;
    // A second, unrelated pair, to show that a well-formed key which did not sign the package is
    // turned down.
    const Schluesselpaar fremd;
    const QString paket = tmp.filePath(QStringLiteral("p.zip"));
    BaueZip(paket, kGutesPaket);
    const QByteArray daten = Lies(paket);
    Schreibe(TUpdatePaketPruefer::SignaturName(paket), schluessel.Signiere(daten));

    using E = TUpdatePaketPruefer::Ergebnis;
    // With the second argument left empty, the signature is looked up under SignaturName(paket).
    // Removing that file further down changes the result to SignaturFehlt.
    EXPECT_EQ(TUpdatePaketPruefer::PruefeDatei(paket, {}, schluessel.Oeffentlich()), E::OK);
    EXPECT_EQ(TUpdatePaketPruefer::PruefeDatei(paket, {}, fremd.Oeffentlich()), E::SignaturUngueltig);
    // The key built into the program is not the test's: the test package is refused by default.
    EXPECT_EQ(TUpdatePaketPruefer::PruefeDatei(paket), E::SignaturUngueltig);
    EXPECT_EQ(TUpdatePaketPruefer::EingebauterSchluessel().size(), TUpdatePaketPruefer::SchluesselLaenge);

    // One flipped bit anywhere in the package.
    for (qsizetype pos : { qsizetype(0), daten.size() / 2, daten.size() - 1 }) {
        SCOPED_TRACE(pos);
        QByteArray falsch = daten;
        // XOR guarantees a changed byte; writing a fixed value could hit the one already there and
        // leave the package intact.
        falsch[pos] = char(falsch[pos] ^ 0x01);
        EXPECT_FALSE(
            TUpdatePaketPruefer::PruefeDaten(falsch, schluessel.Signiere(daten), schluessel.Oeffentlich()));
    }
    // Appended bytes, a damaged, short, long or empty signature, a malformed key.
    const QByteArray sig = schluessel.Signiere(daten);
    EXPECT_FALSE(TUpdatePaketPruefer::PruefeDaten(daten + 'x', sig, schluessel.Oeffentlich()));
    QByteArray sigFalsch = sig;
    sigFalsch[10] = char(sigFalsch[10] ^ 0x40);
    EXPECT_FALSE(TUpdatePaketPruefer::PruefeDaten(daten, sigFalsch, schluessel.Oeffentlich()));
    // An Ed25519 signature is exactly 64 bytes, so 63 and 65 bytes are both refused; an extra byte
    // is not ignored.
    EXPECT_FALSE(TUpdatePaketPruefer::PruefeDaten(daten, sig.left(63), schluessel.Oeffentlich()));
    EXPECT_FALSE(TUpdatePaketPruefer::PruefeDaten(daten, sig + 'x', schluessel.Oeffentlich()));
    EXPECT_FALSE(TUpdatePaketPruefer::PruefeDaten(daten, {}, schluessel.Oeffentlich()));
    // A raw Ed25519 public key is 32 bytes; this one is a byte short and must yield false.
    EXPECT_FALSE(TUpdatePaketPruefer::PruefeDaten(daten, sig, schluessel.Oeffentlich().left(31)));
    EXPECT_FALSE(TUpdatePaketPruefer::PruefeDaten(daten, sig, QByteArray(32, '\0')));

    // A signature file of the wrong length counts as invalid, while an empty one is reported like
    // an absent one. The user thus gets a different message for "not signed" than for "does not
    // match".
    Schreibe(TUpdatePaketPruefer::SignaturName(paket), sig + 'x');
    EXPECT_EQ(TUpdatePaketPruefer::PruefeDatei(paket, {}, schluessel.Oeffentlich()), E::SignaturUngueltig);
    Schreibe(TUpdatePaketPruefer::SignaturName(paket), {});
    EXPECT_EQ(TUpdatePaketPruefer::PruefeDatei(paket, {}, schluessel.Oeffentlich()), E::SignaturFehlt);
    QFile::remove(TUpdatePaketPruefer::SignaturName(paket));
    EXPECT_EQ(TUpdatePaketPruefer::PruefeDatei(paket, {}, schluessel.Oeffentlich()), E::SignaturFehlt);
    EXPECT_EQ(TUpdatePaketPruefer::PruefeDatei(
                  tmp.filePath(QStringLiteral("fehlt.zip")), {}, schluessel.Oeffentlich()),
        E::PaketFehlt);
    EXPECT_FALSE(TUpdatePaketPruefer::Meldung(E::SignaturFehlt, paket).isEmpty());
}

TEST(UpdatePaketPruefer, RefusedPackageIsNotUnpacked)
{
    QTemporaryDir tmp;
    const Schluesselpaar schluessel;
    const QString paket = tmp.filePath(QStringLiteral("p.zip"));
    BaueZip(paket, kGutesPaket);
    QByteArray daten = Lies(paket);
    Schreibe(TUpdatePaketPruefer::SignaturName(paket), schluessel.Signiere(daten));

    // Tampered after signing: refused before the staging folder is even made.
    daten[daten.size() / 2] = char(daten[daten.size() / 2] ^ 0x20);
    // The signature file beside the package still belongs to the bytes before the change.
    Schreibe(paket, daten);
    const QString ziel = tmp.filePath(QStringLiteral("staging"));
    auto e = TUpdateEntpacker::PruefeUndEntpacke(paket, ziel, schluessel.Oeffentlich());
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(e.fehler.isEmpty());
    // The folder's absence shows the order inside PruefeUndEntpacke: the signature is checked
    // first, and only then is anything created on disk.
    EXPECT_FALSE(QFileInfo::exists(ziel));

    // Unsigned.
    BaueZip(paket, kGutesPaket);
    // The signature written at the start of the test is still lying there and has to go, or this
    // would not be the unsigned case.
    QFile::remove(TUpdatePaketPruefer::SignaturName(paket));
    e = TUpdateEntpacker::PruefeUndEntpacke(paket, ziel, schluessel.Oeffentlich());
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(QFileInfo::exists(ziel));

    // Signed and untouched: unpacked.
    Schreibe(TUpdatePaketPruefer::SignaturName(paket), schluessel.Signiere(Lies(paket)));
    // The same target can be used again because both refused calls left no folder behind.
    e = TUpdateEntpacker::PruefeUndEntpacke(paket, ziel, schluessel.Oeffentlich());
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_EQ(Lies(ziel + QStringLiteral("/morvath.neu")), QByteArray(5000, 'x'));
    EXPECT_EQ(Lies(ziel + QStringLiteral("/Daten/dk6prefix.csv")), QByteArray("DL;Deutschland\r\n"));
    // Only files are listed, in archive order and with forward slashes; the folder entry "Update/"
    // does not appear.
    EXPECT_EQ(e.dateien,
        QStringList({ QStringLiteral("morvath.neu"), QStringLiteral("Update/liesmich.txt"),
            QStringLiteral("Daten/dk6prefix.csv") }));
}

TEST(UpdatePaketPruefer, APackagePickedByHandThatIsNoFileIsNamedNotOpened)
{
    QTemporaryDir tmp;
    const PipeWaechter waechter(tmp.path());
    const Schluesselpaar schluessel;
    // Opening a pipe for reading normally blocks until someone writes to it, so the kind of file
    // has to be established before any open.
    for (const KeineDatei& d : macheKeineDateien(tmp.path(), QStringLiteral("mv6proupdexe.zip"))) {
        SCOPED_TRACE(d.art);
        const QString ziel = tmp.filePath(QStringLiteral("staging"));
        const auto e = TUpdateEntpacker::PruefeUndEntpacke(d.pfad, ziel, schluessel.Oeffentlich());
        EXPECT_FALSE(e.ok);
        // The caller gets the exact text of DateiPruefung::Hindernis, which depends on the path.
        // PruefeDatei alone can only answer PaketFehlt for the same path.
        EXPECT_EQ(e.fehler, DateiPruefung::Hindernis(d.pfad));
        EXPECT_FALSE(QFileInfo::exists(ziel));
        EXPECT_EQ(TUpdatePaketPruefer::PruefeDatei(d.pfad, {}, schluessel.Oeffentlich()),
            TUpdatePaketPruefer::Ergebnis::PaketFehlt);
    }
    // A signed package whose signature file is a pipe: unsigned, and nothing waits on it.
    const QString paket = tmp.filePath(QStringLiteral("p.zip"));
    BaueZip(paket, kGutesPaket);
    // Index 0 is taken as the pipe, so this line depends on the order in which macheKeineDateien
    // returns its list.
    const KeineDatei pipe = macheKeineDateien(tmp.path(), QStringLiteral("sig"))[0];
    // The assertion is needed: had the rename failed, there would be no signature file at all, and
    // the check below would still see SignaturFehlt without having met a pipe.
    ASSERT_TRUE(QFile::rename(pipe.pfad, TUpdatePaketPruefer::SignaturName(paket)));
    EXPECT_EQ(TUpdatePaketPruefer::PruefeDatei(paket, {}, schluessel.Oeffentlich()),
        TUpdatePaketPruefer::Ergebnis::SignaturFehlt);
}

TEST(UpdateEntpacker, EntryNames)
{
    // Names are judged by Windows rules too, whatever system the test runs on. Backslashes
    // separate folders, "C:x.exe" is relative to a drive, and "x.txt:stream" addresses an
    // alternate stream. Device names count with an extension and in any case, so "con.txt" and
    // "com9" are refused, but "COM10.txt" and "console.txt" are ordinary names. Windows drops
    // trailing dots and blanks, which would turn "aux." into AUX. A ".." part is refused even
    // where the path would stay inside, as in "a/..".
    struct Fall
    {
        const char* name;
        const char* erwartet; // "" = refused
    } faelle[] = {
        { "morvath.neu", "morvath.neu" },
        { "Update/liesmich.txt", "Update/liesmich.txt" },
        { "Daten\\dk6prefix.csv", "Daten/dk6prefix.csv" },
        { "Update/", "Update/" },
        { "a.b.c", "a.b.c" },
        { "COM10.txt", "COM10.txt" },
        { "console.txt", "console.txt" },
        { "", "" },
        { "/etc/passwd", "" },
        { "\\Windows\\x.dll", "" },
        { "//server/share/x", "" },
        { "../x", "" },
        { "..\\x", "" },
        { "a/../../x", "" },
        { "a/..", "" },
        { "./x", "" },
        { "a//b", "" },
        { "C:/x.exe", "" },
        { "C:x.exe", "" },
        { "c:\\x", "" },
        { "x.txt:stream", "" },
        { "CON", "" },
        { "con.txt", "" },
        { "Update/NUL", "" },
        { "aux.", "" },
        { "LPT1.log", "" },
        { "com9", "" },
        { "...", "" },
        { "a. ", "" },
        { "Update/x ", "" },
        { "a\nb", "" },
        { "a\x01"
          "b",
            "" },
    };
    // The last case is split into two literals because "\x01b" would be read as the single
    // character 0x1B: a hex escape swallows every hex digit that follows, and "b" is one.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // QString treats null and empty as equal here, so the test does not fix which of the two a
        // refusal returns.
        EXPECT_EQ(
            TUpdateEntpacker::SichererName(QString::fromLatin1(f.name)), QString::fromLatin1(f.erwartet));
    }
}

TEST(UpdateEntpacker, HostileEntryRefusesWholePackageBeforeWriting)
{
    struct Fall
    {
        // The third field carries Unix file type bits; for a symbolic link the entry's content is
        // the link target. The last two cases have harmless names and fail only against
        // "morvath.neu" from the good entries: one is the same file where case is ignored, the
        // other needs a folder where that file already stands.
        ZipEintrag eintrag;
    } faelle[] = {
        { { "../boese.exe", "x" } },
        { { "/tmp/boese.exe", "x" } },
        { { "..\\..\\boese.exe", "x" } },
        { { "C:\\boese.exe", "x" } },
        { { "Update/CON", "x" } },
        { { "link", "/etc/passwd", S_IFLNK | 0777 } },
        { { "Daten/link", "../../x", S_IFLNK | 0777 } },
        { { "fifo", "", S_IFIFO | 0644 } },
        { { "geraet", "", S_IFCHR | 0644 } },
        { { "MORVATH.NEU", "zweimal" } },
        { { "morvath.neu/x", "Datei und Ordner" } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eintrag.name.constData());
        QTemporaryDir tmp;
        const QString paket = tmp.filePath(QStringLiteral("p.zip"));
        // Good entries first: they must not be written either.
        std::vector<ZipEintrag> eintraege = kGutesPaket;
        // With the bad entry last, an unpacker that checked and wrote entry by entry would already
        // have written the good ones when it got here.
        eintraege.push_back(f.eintrag);
        BaueZip(paket, eintraege);
        const QString ziel = tmp.filePath(QStringLiteral("staging"));
        // Entpacke is called directly, without a signature, so the entry checks have to hold on
        // their own.
        const auto e = TUpdateEntpacker::Entpacke(paket, ziel);
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.dateien.isEmpty());
        EXPECT_FALSE(e.fehler.isEmpty());
        EXPECT_TRUE(IstLeer(ziel));
        // From the staging folder, "../boese.exe" would land exactly here.
        EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("boese.exe"))));
    }
}

TEST(UpdateEntpacker, StagingMustBeEmptyAndABrokenEntryLeavesItEmpty)
{
    QTemporaryDir tmp;
    const QString paket = tmp.filePath(QStringLiteral("p.zip"));
    BaueZip(paket, kGutesPaket);
    const QString ziel = tmp.filePath(QStringLiteral("staging"));
    ASSERT_TRUE(QDir().mkpath(ziel));
    // The old file carries the name of a package entry, so its unchanged content also proves that
    // nothing was overwritten.
    Schreibe(ziel + QStringLiteral("/morvath.neu"), "alt");
    auto e = TUpdateEntpacker::Entpacke(paket, ziel);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(Lies(ziel + QStringLiteral("/morvath.neu")), QByteArray("alt"));
    // Only the file goes; the calls below run against a staging folder that exists but is empty.
    QFile::remove(ziel + QStringLiteral("/morvath.neu"));

    // A stored entry whose bytes were changed fails its CRC: nothing stays behind.
    const QByteArray inhalt(3000, 'k');
    // The last field stores the entry uncompressed, so its bytes can be found in the archive as
    // they are. "a.txt" comes first and is intact: it is unpacked before "b.bin" fails and must be
    // removed again.
    BaueZip(paket, { { "a.txt", "erste Datei" }, { "b.bin", inhalt, 0, true } });
    QByteArray daten = Lies(paket);
    const qsizetype pos = daten.indexOf(inhalt);
    ASSERT_GT(pos, 0);
    // Offset 100 lies well inside the 3000 content bytes, so the headers stay valid and only the
    // checksum can notice.
    daten[pos + 100] = 'X';
    Schreibe(paket, daten);
    e = TUpdateEntpacker::Entpacke(paket, ziel);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(IstLeer(ziel));

    // Not an archive at all.
    Schreibe(paket, "kein zip");
    e = TUpdateEntpacker::Entpacke(paket, ziel);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(IstLeer(ziel));
}

TEST(UpdateEntpacker, OnlyKnownPartsAreMoved)
{
    struct Fall
    {
        const char* relativ;
        // Matching ignores case but returns the fixed spelling: "update/x.csv" gives "Update/".
        // Only files directly in a known folder count, so "Daten/unter/x.csv" belongs to no part.
        const char* teil; // nullptr = no known part
    } faelle[] = {
        { "morvath.neu", "" },
        { "mvsupportcenter.exe", "" },
        { "Update/liesmich.txt", "Update/" },
        { "update/x.csv", "Update/" },
        { "Daten/dk6prefix.csv", "Daten/" },
        { "Daten/unter/x.csv", nullptr },
        { "Sonst/x.csv", nullptr },
        { "a/b/c", nullptr },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.relativ);
        const QString teil = TUpdateEntpacker::Teil(QString::fromLatin1(f.relativ));
        if (f.teil == nullptr) {
            // Null means "no known part", while a file at the top level gives a string that is not
            // null. Callers must test isNull(), because isEmpty() and == cannot tell the two
            // apart.
            EXPECT_TRUE(teil.isNull());
        } else {
            EXPECT_FALSE(teil.isNull());
            EXPECT_EQ(teil, QString::fromLatin1(f.teil));
        }
    }
}

TEST(UpdateEntpacker, MutatedPackagesFailCleanly)
{
    QTemporaryDir tmp;
    const QString gut = tmp.filePath(QStringLiteral("gut.zip"));
    BaueZip(gut, kGutesPaket);
    const QByteArray original = Lies(gut);
    const Schluesselpaar schluessel;
    const QByteArray sig = schluessel.Signiere(original);
    // The fixed seed gives the same 300 packages on each run, so the round number in a failure
    // message is enough to reproduce it.
    std::mt19937 zufall(34);
    const QString paket = tmp.filePath(QStringLiteral("m.zip"));
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        QByteArray daten = original;
        // Every fourth round cuts the package to a length from 0 to size - 1; the others overwrite
        // one to four bytes at random places.
        if (i % 4 == 0) {
            daten.truncate(qsizetype(zufall() % quint32(original.size())));
        } else {
            const int n = 1 + int(zufall() % 4);
            for (int k = 0; k < n; ++k) {
                const qsizetype pos = qsizetype(zufall() % quint32(daten.size()));
                daten[pos] = char(zufall() & 0xFF);
            }
        }
        // A random byte can equal the one it replaces. The package is then unchanged, its
        // signature is rightly valid, and the next check would fail for no reason.
        if (daten == original)
            continue;
        // The signature catches every change. Entpacke is still run on the damaged file, to show
        // that the archive reader copes with it unaided.
        EXPECT_FALSE(TUpdatePaketPruefer::PruefeDaten(daten, sig, schluessel.Oeffentlich()));
        Schreibe(paket, daten);
        const QString ziel = tmp.filePath(QStringLiteral("s%1").arg(i));
        const auto e = TUpdateEntpacker::Entpacke(paket, ziel);
        // A change in a date or an unused field may leave a readable archive; anything else is a
        // clear refusal with nothing left behind.
        if (!e.ok) {
            EXPECT_FALSE(e.fehler.isEmpty());
            EXPECT_TRUE(IstLeer(ziel));
        }
        QDir(ziel).removeRecursively();
    }
}

TEST(UpdateVersion, OfferedVersionsCompareAsNumbers)
{
    // Parts compare as numbers, so 6.10 is above 6.9, and missing parts count as zero, so 6.85
    // equals 6.85.0. A text that is not a clean number list ranks below any readable version:
    // "6.85.x" and "6..1" lose, and "6.85.0" wins against "Rel. 85.0".
    struct Fall
    {
        const char* a;
        const char* b;
        int erwartet;
    } faelle[] = {
        { "6.85.0", "6.85.0", 0 },
        { "6.85.1", "6.85.0", 1 },
        { "6.85.10", "6.85.9", 1 },
        { "6.9", "6.10", -1 },
        { "6.85", "6.85.0", 0 },
        { "7", "6.99.99", 1 },
        { " 6.85.1 ", "6.85.0", 1 },
        { "6.85.x", "6.85.0", -1 },
        { "", "6.85.0", -1 },
        { "6..1", "6.0.1", -1 },
        { "6.85.0", "Rel. 85.0", 1 },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.a) + " / " + f.b);
        const int r = TUpdateVersion::Vergleiche(QString::fromLatin1(f.a), QString::fromLatin1(f.b));
        // Reduces the result to its sign, so Vergleiche may return any size of number: 7 becomes 1
        // - 0 = 1, and -3 becomes 0 - 1 = -1.
        EXPECT_EQ((r > 0) - (r < 0), f.erwartet);
    }
    // IstNeuer takes its reference version from elsewhere. These two lines hold only while that
    // version is at least 6.85.0 and below 6.85.1, so they have to move along with it.
    EXPECT_FALSE(TUpdateVersion::IstNeuer(QStringLiteral("6.85.0")));
    EXPECT_TRUE(TUpdateVersion::IstNeuer(QStringLiteral("6.85.1")));
    EXPECT_TRUE(TUpdateVersion::IstNeuer(QStringLiteral("6.100.0")));
    EXPECT_FALSE(TUpdateVersion::IstNeuer(QStringLiteral("6.85.1beta")));
    // The first part exceeds a 32-bit int (at most 2147483647). It must not pass as a huge, newer
    // version.
    EXPECT_FALSE(TUpdateVersion::IstNeuer(QStringLiteral("99999999999.0")));
}

TEST(UpdateAdressen, VersionCheckSourceNeverAsksOverPlainHttp)
{
    TdbwebUpdate web;
    EXPECT_EQ(web.Kuerzel, QStringLiteral("Update"));
    EXPECT_EQ(web.Name, QStringLiteral("Update"));
    EXPECT_TRUE(web.UseNetClient);
    const DownloadServer basis(QStringLiteral("http://dl.site.test"));
    bool gerufen = false;
    // The refusal comes back as the return value and the callback stays silent, so a caller
    // waiting only for the callback would never learn of it.
    EXPECT_FALSE(web.GetUpdateInfo([&] { gerufen = true; }));
    EXPECT_FALSE(gerufen);
}
