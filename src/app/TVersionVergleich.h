// Version texts of the update information ("6.85.0") and the program's own release. A version is
// newer when its dot-separated parts, each trimmed and read as a number, are greater in the first
// part that differs; missing parts count as 0. Text comparison would call 6.9 newer than 6.85 and
// a trailing blank a new version.
#pragma once

#include <QString>
#include <QStringList>

namespace TVersionVergleich {

// The release text of this program and its major version.
inline QString ReleaseText()
{
    return QStringLiteral("Rel. 85.0");
}
inline int HauptVersion()
{
    return 6;
}
// The release number after "Rel. ": "85.0".
QString ReleaseNummer();
// This program's full version: "6.85.0".
QString EigeneVersion();

// Negative, 0 or positive as a is older than, equal to or newer than b. A part that is no number
// counts as 0.
int Vergleiche(const QString& a, const QString& b);
inline bool IstNeuer(const QString& angeboten, const QString& eigene)
{
    return Vergleiche(angeboten, eigene) > 0;
}

// The update information file's lines ("key;dd.mm.yyyy;size;version"): true when the line with
// key offers a version newer than eigene. Lines with fewer than four fields offer nothing.
bool NeuereVersionInInfo(const QStringList& zeilen, const QString& key, const QString& eigene);

// The key of the program package.
inline QString ProgrammKey()
{
    return QStringLiteral("MV6PROUPD2-64");
}

} // namespace TVersionVergleich
