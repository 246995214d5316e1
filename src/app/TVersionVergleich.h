// The program's release as the frame shows it, and the version check on the update information
// file. Versions compare through the one rule of the update (TUpdateVersion): part by part as
// numbers, so 6.9 is older than 6.85 and a trailing blank is no new version.
#pragma once

#include "web/TUpdateVersion.h"

#include <QString>
#include <QStringList>

namespace TVersionVergleich {

// The release text of this program and its major version.
inline QString ReleaseText()
{
    return TUpdateVersion::ReleaseText();
}
inline int HauptVersion()
{
    return TUpdateVersion::HauptVersion();
}
// The release number after "Rel. ": "85.0".
inline QString ReleaseNummer()
{
    return TUpdateVersion::ReleaseNummer();
}
// This program's full version: "6.85.0".
inline QString EigeneVersion()
{
    return TUpdateVersion::EigeneVersion();
}

// Negative, 0 or positive as a is older than, equal to or newer than b.
inline int Vergleiche(const QString& a, const QString& b)
{
    return TUpdateVersion::Vergleiche(a, b);
}
inline bool IstNeuer(const QString& angeboten, const QString& eigene)
{
    return TUpdateVersion::IstNeuer(angeboten, eigene);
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
