// Program versions as the update server offers them ("6.85.10"): compared part by part as numbers,
// so 6.85.10 is newer than 6.85.9. The one comparison used wherever an offered version is judged.
#pragma once

#include <QList>
#include <QString>

#include <optional>

class TUpdateVersion
{
public:
    // The program's release text, its major version and the release number after "Rel. ".
    static QString ReleaseText() { return QStringLiteral("Rel. 85.0"); }
    static int HauptVersion() { return 6; }
    static QString ReleaseNummer();
    // The program's own version in the server's form: "6." followed by the release number.
    static QString EigeneVersion();

    // The numeric parts of a version, or none when a part is empty or not a plain number.
    static std::optional<QList<quint32>> Teile(const QString& version);
    // <0, 0, >0 like a three-way compare; missing trailing parts count as 0 ("6.85" == "6.85.0").
    // A version that cannot be read sorts below every readable one.
    static int Vergleiche(const QString& a, const QString& b);
    // Whether the offered version is readable and greater than the own one.
    static bool IstNeuer(const QString& angebot, const QString& eigene = EigeneVersion());
};
