// What the web service asks of the desktop: open an address, start or ask a helper program, find
// a program on the search path, put files on the clipboard. Tests install recording stand-ins.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

struct TWebDesktop
{
    // Hands the address to the desktop's handler; false when none took it.
    std::function<bool(const QUrl&)> oeffneUrl;
    // Starts a program with arguments (never through a shell); false when it did not start.
    std::function<bool(const QString& programm, const QStringList& argumente)> starteProgramm;
    // Runs a program to its end and gives its standard output; empty when it failed.
    std::function<QString(const QString& programm, const QStringList& argumente)> frageProgramm;
    // The full path of a program on the search path; empty when there is none.
    std::function<QString(const QString& name)> findeProgramm;
    // Offers the files on the clipboard for pasting into a mail.
    std::function<void(const QStringList& dateien)> dateienInZwischenablage;

    // The real desktop.
    static TWebDesktop System();
};
