// A user settings file of 16 MB of valid keys, as a user's file may grow to, in a temporary
// folder that stands in for the user's settings folder while the object lives.
#pragma once

#include "platform/RegistryIni.h"
#include "platform/RegistryStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

struct BenchGrosseEinstellungen
{
    QTemporaryDir dir;
    QByteArray altHome = qgetenv("XDG_CONFIG_HOME");
    qsizetype groesse = 0;
    int schluessel = 0;

    BenchGrosseEinstellungen()
    {
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        QDir().mkpath(dir.path() + QStringLiteral("/Zorbin"));
        RegistryIni::Werte werte;
        QByteArray text;
        // Grown in steps until the file reaches 16 MB; the last steps are small, so the file
        // stays below the size the store refuses as damage (16 MiB).
        while (text.size() < 16'000'000) {
            const int schritt = text.size() < 15'000'000 ? 20000 : 1000;
            for (int i = 0; i < schritt; ++i, ++schluessel)
                werte.insert(QStringLiteral("Software/Zorbin/Morvath/6/Bereich%1/Wert%2")
                                 .arg(schluessel % 997)
                                 .arg(schluessel),
                    QStringLiteral("Text des Werts %1").arg(schluessel));
            text = RegistryIni::Schreibe(werte);
        }
        QFile f(RegistryStore::fileOf(RegistryStore::CurrentUser));
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
        groesse = text.size();
    }
    ~BenchGrosseEinstellungen()
    {
        qputenv("XDG_CONFIG_HOME", altHome);
        RegistryStore::vergissGemeldeteSchaeden();
    }
};
