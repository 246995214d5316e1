// The surroundings of the picture store tests: data, temporary, sibling and picture folders in
// a temporary folder, the databases started, messages recorded, a small prefix table, and
// picture files made in code.
#pragma once

#include "base/RecordingHooks.h"
#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqlConnection.h"
#include "photos/TdbFoto.h"
#include "radio/TdbPrefix.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <sqlite3.h>

// Gives each picture test its own folders and freshly started databases, and puts the global setup
// back afterwards. The constructor closes leftover connections, makes the folders, enters them in
// ToSetups and only then starts the databases; the destructor closes everything before it restores
// the old folders. Tests create picture files with jpg() or datei(), and use zeilen() and
// ausfuehren() to reach the tables by SQL without going through TdbFoto. Messages shown meanwhile
// collect in dienst, where fehler() picks out the errors.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

class FotoTest : public ::testing::Test
{
protected:
    // Declared before dienstHook, which takes its address: members are built in this order and
    // destroyed in reverse. Messages from the constructor body are therefore recorded too.
    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService dienstHook { &dienst };
    // Removes the folder when destroyed, which is after the destructor body has closed the
    // databases in it.
    QTemporaryDir dir;
    QString daten, temp, datenDK, bilder;
    // A copy, taken before the constructor body changes the global folders.
    ToSetupDirs alteOrdner = *ToSetups.getDirs();

    FotoTest()
    {
        ToSQLiteDriverListe().SchliesseConnections(false);
        // The folder names end in a slash because file names are appended to them directly.
        daten = dir.path() + QStringLiteral("/daten/");
        temp = dir.path() + QStringLiteral("/temp/");
        datenDK = dir.path() + QStringLiteral("/dk/");
        bilder = dir.path() + QStringLiteral("/bilder/");
        for (const QString& o : { daten, temp, datenDK, bilder })
            QDir().mkpath(o);
        ToSetups.getDirs()->setDirDaten(daten);
        ToSetups.getDirs()->setDirTemp(temp);
        ToSetups.getDirs()->setDirDatenDK(datenDK);
        // Must follow the folder settings, so the databases start in the temporary folders. It is
        // EXPECT because ASSERT cannot be used in a constructor.
        EXPECT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
    }
    ~FotoTest() override
    {
        TdbFoto::LadeVerzeichnisQSL(QString());
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
        ToSQLiteDriverListe().SchliesseConnections(false);
        ToSetups.setDirs(alteOrdner);
    }
    // Empty if no error was shown; otherwise one message per line, as a std::string that a failed
    // comparison prints legibly.
    std::string fehler() const
    {
        QStringList f;
        for (const auto& m : dienst.shown)
            if (m.kind == QLatin1String("Fehler"))
                f << m.text;
        return f.join(u'\n').toStdString();
    }

    // A picture of w x h in one colour, as the bytes of a file of that format.
    static QByteArray bildBytes(int w, int h, QColor farbe, const char* format = "JPG")
    {
        QImage bild(w, h, QImage::Format_RGB32);
        bild.fill(farbe);
        QByteArray b;
        QBuffer puffer(&b);
        puffer.open(QIODevice::WriteOnly);
        bild.save(&puffer, format);
        return b;
    }
    // An existing file of that name is overwritten. The QFile closes on return, so the content is
    // written out before the caller uses the path.
    QString datei(const QString& name, const QByteArray& inhalt) const
    {
        const QString pfad = bilder + name;
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << pfad.toStdString();
        f.write(inhalt);
        return pfad;
    }
    QString jpg(const QString& name, int w = 64, int h = 48, QColor farbe = Qt::red) const
    {
        return datei(name, bildBytes(w, h, farbe));
    }

    // One text per row of a query on the database file of a file group.
    static QStringList zeilen(enumTreiberTabelleGruppe gruppe, const QString& sql)
    {
        QStringList r;
        auto c = ToSQLiteDriverListe().InitConnection(gruppe, ToSetups.DirDaten() + QStringLiteral("x"));
        QString f;
        sqlite3_stmt* st = c ? c->prepare(sql, &f) : nullptr;
        EXPECT_TRUE(st) << f.toStdString();
        if (!st)
            return r;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList spalten;
            // For NULL the column text is a null pointer, which becomes an empty string. NULL and
            // empty text therefore look alike in the result.
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                spalten << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            r << spalten.join(u'|');
        }
        // Ends the read, so the statement holds no lock when later steps write.
        sqlite3_reset(st);
        return r;
    }
    static bool ausfuehren(enumTreiberTabelleGruppe gruppe, const QString& sql)
    {
        auto c = ToSQLiteDriverListe().InitConnection(gruppe, ToSetups.DirDaten() + QStringLiteral("x"));
        QString f;
        const bool ok = c && c->exec(sql, &f);
        EXPECT_TRUE(ok) << f.toStdString();
        return ok;
    }

    // A failed ASSERT leaves only this helper at the first entry not added; the calling test goes
    // on.
    static void prefixe(std::initializer_list<std::tuple<const char*, const char*, int>> eintraege)
    {
        TdbPrefix db(ePrefix);
        for (const auto& [pref, land, adif] : eintraege) {
            // Empties the record, so no field of the previous entry carries over.
            db.Clear();
            db.SetPrefix(QString::fromUtf8(pref));
            db.SetDXCC(QString::fromUtf8(pref));
            db.SetMenue(QString::fromUtf8(pref));
            db.SetCountry(QString::fromUtf8(land));
            db.SetADIFNr(adif);
            db.SetSel(QChar(u'H'));
            ASSERT_TRUE(db.Add()) << pref;
        }
    }
};
