// Where a file or folder dialog of a kind (its title) last took its choice from, kept in the
// user's settings, so that the next dialog of that kind opens there and not in the start folder.
#pragma once

#include <QString>

class TDialogOrdner
{
public:
    // The folder (with a trailing "/") a dialog of this kind last took its choice from, or empty
    // when none is kept or it no longer exists.
    static QString Letzter(const QString& art);
    // The folder a dialog opens in: the caller's, when it names an existing one; else the kind's
    // last; else the start folder (never whatever another dialog visited last).
    static QString Start(const QString& art, const QString& vorgabe);
    // Keeps the folder of a choice (a folder, or the folder of a chosen file).
    static void Merke(const QString& art, const QString& ordner);
    static void MerkeDatei(const QString& art, const QString& datei);
    // Where the folders are kept: under the program's key, one value per dialog kind.
    static QString Schluessel() { return QStringLiteral("Software\\Zorbin\\Morvath\\6\\Dateidialoge"); }
};
