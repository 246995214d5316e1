// The one check before a user's file is opened: regular files (also through a link) open as
// before, whatever their name and content; pipes, folders and devices are refused before any
// open, with a German reason that names them.
#include "platform/DateiPruefung.h"

#include "common/KeineDateien.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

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
