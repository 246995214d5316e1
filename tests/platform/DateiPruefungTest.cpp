// The one check before a user's file is opened: regular files (also through a link) open as
// before, whatever their name and content; pipes, folders and devices are refused before any
// open, with a German reason that names them.
#include "platform/DateiPruefung.h"

#include "common/KeineDateien.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

TEST(DateiPruefungTest, PipesFoldersAndDevicesAreRefusedBeforeTheyAreOpened)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const PipeWaechter waechter(dir.path());
    std::vector<KeineDatei> dinge = macheKeineDateien(dir.path(), QStringLiteral("log.adi"));
    // A link with a file's name that leads to a pipe is the pipe.
    const QString verweis = dir.path() + QStringLiteral("/verweis.adi");
    ASSERT_TRUE(QFile::link(dinge[0].pfad, verweis));
    dinge.push_back({ "link to a pipe", verweis, true });

    struct Erwartet
    {
        DateiPruefung::Art art;
        const char* was;
    };
    const Erwartet erwartet[] = { { DateiPruefung::Art::Pipe, "eine benannte Pipe" },
        { DateiPruefung::Art::Ordner, "ein Ordner" }, { DateiPruefung::Art::Geraet, "ein Gerät" },
        { DateiPruefung::Art::Pipe, "eine benannte Pipe" } };
    ASSERT_EQ(dinge.size(), std::size(erwartet));
    const QIODevice::OpenMode modi[] = { QIODevice::ReadOnly, QIODevice::WriteOnly | QIODevice::Truncate,
        QIODevice::ReadWrite, QIODevice::WriteOnly | QIODevice::Append };
    for (size_t i = 0; i < dinge.size(); ++i) {
        SCOPED_TRACE(dinge[i].art);
        EXPECT_EQ(DateiPruefung::ArtVon(dinge[i].pfad), erwartet[i].art);
        const QString grund = DateiPruefung::Hindernis(dinge[i].pfad);
        EXPECT_EQ(grund,
            QStringLiteral("\"%1\" ist keine Datei, sondern %2, und wird nicht geöffnet.")
                .arg(dinge[i].pfad, QString::fromUtf8(erwartet[i].was)));
        for (const QIODevice::OpenMode modus : modi) {
            QFile f(dinge[i].pfad);
            QString warum;
            EXPECT_FALSE(DateiPruefung::Oeffne(f, modus, &warum));
            EXPECT_FALSE(f.isOpen());
            EXPECT_EQ(warum, grund);
        }
    }
    // Nothing was made in a pipe's place, and /dev/null is still the device.
    EXPECT_EQ(DateiPruefung::ArtVon(dinge[0].pfad), DateiPruefung::Art::Pipe);
    EXPECT_EQ(DateiPruefung::ArtVon(QStringLiteral("/dev/null")), DateiPruefung::Art::Geraet);
}

TEST(DateiPruefungTest, AMissingFileIsNoHindranceAndItsOpenSaysWhyInGerman)
{
    QTemporaryDir dir;
    const QString fehlt = dir.path() + QStringLiteral("/fehlt.adi");
    EXPECT_EQ(DateiPruefung::ArtVon(fehlt), DateiPruefung::Art::Fehlt);
    EXPECT_TRUE(DateiPruefung::Hindernis(fehlt).isEmpty());
    EXPECT_TRUE(DateiPruefung::Hindernis(QString()).isEmpty());
    QFile f(fehlt);
    QString warum;
    EXPECT_FALSE(DateiPruefung::Oeffne(f, QIODevice::ReadOnly, &warum));
    EXPECT_EQ(warum,
        QStringLiteral("Die Datei \"%1\" lässt sich nicht öffnen: sie ist nicht vorhanden.").arg(fehlt));
    // A file to be made is made.
    QFile neu(fehlt);
    EXPECT_TRUE(DateiPruefung::Oeffne(neu, QIODevice::WriteOnly));
    EXPECT_TRUE(neu.isOpen());
    // A link to nothing is nothing.
    const QString tot = dir.path() + QStringLiteral("/tot.adi");
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/nirgends"), tot));
    EXPECT_EQ(DateiPruefung::ArtVon(tot), DateiPruefung::Art::Fehlt);
}

TEST(DateiPruefungTest, OrdinaryFilesOpenAsBeforeWhateverTheirNameAndContent)
{
    QTemporaryDir dir;
    std::mt19937 zufall(4711);
    const QString zeichen = QStringLiteral("abcXYZ019 _-.äöüß€中");
    for (int i = 0; i < 60; ++i) {
        QString name;
        const int laenge = 1 + int(zufall() % 12);
        for (int k = 0; k < laenge; ++k)
            name += zeichen.at(qsizetype(zufall() % zeichen.size()));
        name = QString::number(i) + name.trimmed();
        QByteArray inhalt(qsizetype(zufall() % 5000), '\0');
        for (char& c : inhalt)
            c = char(zufall() & 0xFF);
        const QString pfad = dir.path() + u'/' + name;
        SCOPED_TRACE(pfad.toStdString());
        {
            QFile w(pfad);
            ASSERT_TRUE(DateiPruefung::Oeffne(w, QIODevice::WriteOnly));
            ASSERT_EQ(w.write(inhalt), inhalt.size());
        }
        // Every third one is reached through a link.
        const QString weg = i % 3 == 0 ? dir.path() + QStringLiteral("/link") + QString::number(i) : pfad;
        if (weg != pfad) {
            ASSERT_TRUE(QFile::link(pfad, weg));
        }
        EXPECT_EQ(DateiPruefung::ArtVon(weg), DateiPruefung::Art::Datei);
        EXPECT_TRUE(DateiPruefung::Hindernis(weg).isEmpty());
        QFile r(weg);
        QString warum;
        ASSERT_TRUE(DateiPruefung::Oeffne(r, QIODevice::ReadOnly, &warum)) << warum.toStdString();
        EXPECT_TRUE(warum.isEmpty());
        EXPECT_EQ(r.readAll(), inhalt);
    }
}

namespace {

// The platform layer's seam for one scope (the guard of the layers above is out of reach here).
struct SeamNachPruefung
{
    explicit SeamNachPruefung(std::function<void(const QString&)> f)
    {
        DateiPruefung::NachDerPruefung() = std::move(f);
    }
    ~SeamNachPruefung() { DateiPruefung::NachDerPruefung() = nullptr; }
};

} // namespace

// A file that turns into a pipe, a folder or a device between the check and the open is refused
// as well, at once: the open never waits and looks at what it opened, not at the path again.
TEST(DateiPruefungTest, AFileSwappedForAPipeBetweenCheckAndOpenIsRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const PipeWaechter waechter(dir.path());
    const QIODevice::OpenMode modi[] = { QIODevice::ReadOnly, QIODevice::WriteOnly | QIODevice::Truncate,
        QIODevice::ReadWrite, QIODevice::WriteOnly | QIODevice::Append };
    const std::vector<KeineDatei> dinge = macheKeineDateien(dir.path(), QStringLiteral("muster"));
    int i = 0;
    for (const KeineDatei& ding : dinge)
        for (const QIODevice::OpenMode modus : modi) {
            SCOPED_TRACE(ding.art);
            SCOPED_TRACE(int(modus));
            const QString pfad = dir.path() + QStringLiteral("/log%1.adi").arg(i++);
            {
                QFile w(pfad);
                ASSERT_TRUE(w.open(QIODevice::WriteOnly));
                w.write("<CALL:4>DL1A<EOR>");
            }
            ASSERT_EQ(DateiPruefung::ArtVon(pfad), DateiPruefung::Art::Datei);
            // Swapped as a rename swaps it: in one step, after the check.
            const SeamNachPruefung tausch([&](const QString& p) {
                EXPECT_EQ(p, pfad);
                const QString kopie = dir.path() + QStringLiteral("/tausch");
                ::unlink(QFile::encodeName(kopie).constData());
                if (ding.pipe) {
                    ASSERT_EQ(::mkfifo(QFile::encodeName(kopie).constData(), 0600), 0);
                } else {
                    ASSERT_TRUE(QFile::link(ding.pfad, kopie));
                }
                ASSERT_EQ(
                    ::rename(QFile::encodeName(kopie).constData(), QFile::encodeName(p).constData()), 0);
            });
            QFile f(pfad);
            QString warum;
            EXPECT_FALSE(DateiPruefung::Oeffne(f, modus, &warum));
            EXPECT_FALSE(f.isOpen());
            EXPECT_TRUE(warum.startsWith(QStringLiteral("\"%1\" ist keine Datei, sondern ").arg(pfad)))
                << warum.toStdString();
        }
}

// The system's reasons come in German, a loop of links too, never as a bare error number.
TEST(DateiPruefungTest, ALoopOfLinksIsNamedInGerman)
{
    QTemporaryDir dir;
    const QString a = dir.path() + QStringLiteral("/a.adi");
    const QString b = dir.path() + QStringLiteral("/b.adi");
    ASSERT_TRUE(QFile::link(b, a));
    ASSERT_TRUE(QFile::link(a, b));
    for (const QIODevice::OpenMode modus : { QIODevice::ReadOnly, QIODevice::WriteOnly }) {
        QFile f(a);
        QString warum;
        EXPECT_FALSE(DateiPruefung::Oeffne(f, modus, &warum));
        EXPECT_EQ(warum,
            QStringLiteral("Die Datei \"%1\" lässt sich nicht öffnen: ihre Verknüpfungen verweisen im Kreis "
                           "aufeinander.")
                .arg(a));
    }
    // The check says it before any open: a dialog that opens the name itself would call it missing.
    EXPECT_EQ(DateiPruefung::Hindernis(a),
        QStringLiteral("Die Datei \"%1\" lässt sich nicht öffnen: ihre Verknüpfungen verweisen im Kreis "
                       "aufeinander.")
            .arg(a));
    // So is a name longer than the system takes, rather than "write-protected".
    const QString lang = dir.path() + u'/' + QString(300, u'k') + QStringLiteral(".pdf");
    EXPECT_EQ(DateiPruefung::Hindernis(lang),
        QStringLiteral("Die Datei \"%1\" lässt sich nicht öffnen: ihr Name ist zu lang.").arg(lang));
    for (const int fehler : { ELOOP, EFBIG, EBUSY, ENXIO, EINVAL }) {
        SCOPED_TRACE(fehler);
        EXPECT_FALSE(DateiPruefung::OeffnenFehler(a, fehler, false).contains(QStringLiteral("Systemfehler")));
    }
}

// The sentence of a thing that is no file has one wording, whoever names the thing.
TEST(DateiPruefungTest, TheSentenceOfANonFileIsBuiltOnce)
{
    using DateiPruefung::Art;
    EXPECT_EQ(DateiPruefung::KeineDatei(QStringLiteral("Die Datei x"), Art::Pipe),
        QStringLiteral("Die Datei x ist keine Datei, sondern eine benannte Pipe"));
    EXPECT_EQ(DateiPruefung::KeineDatei(QStringLiteral("y"), Art::Ordner),
        QStringLiteral("y ist keine Datei, sondern ein Ordner"));
    EXPECT_TRUE(DateiPruefung::KeineDatei(QStringLiteral("z"), Art::Datei).isEmpty());
    EXPECT_TRUE(DateiPruefung::KeineDatei(QStringLiteral("z"), Art::Fehlt).isEmpty());
}
