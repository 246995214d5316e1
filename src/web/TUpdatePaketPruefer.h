// The one check of downloaded packages that carry code: an Ed25519 signature over the whole package
// file, against the public key built into the program. Nothing of a package is unpacked before this
// check has passed; the support centre checks the staged files with the same class.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

class TUpdatePaketPruefer
{
public:
    enum class Ergebnis { OK, PaketFehlt, SignaturFehlt, SignaturUngueltig };

    static constexpr int SchluesselLaenge = 32; // raw Ed25519 public key
    static constexpr int SignaturLaenge = 64; // raw Ed25519 signature

    // The public key of the release signing key. Its private half is never part of the sources.
    static QByteArray EingebauterSchluessel();

    // The signature of a package lies beside it under the package name + ".sig" (64 raw bytes).
    static QString SignaturName(const QString& paket) { return paket + QStringLiteral(".sig"); }

    // Whether signatur is a valid Ed25519 signature of daten under the raw public key schluessel.
    // Any malformed key or signature counts as invalid.
    static bool PruefeDaten(
        const QByteArray& daten, const QByteArray& signatur, const QByteArray& schluessel);

    // Checks the package file against signaturDatei (by default the ".sig" file beside it).
    static Ergebnis PruefeDatei(const QString& paket, const QString& signaturDatei = {},
        const QByteArray& schluessel = EingebauterSchluessel());

    // The message for a refused package, naming its file.
    static QString Meldung(Ergebnis e, const QString& paket);

private:
    static bool pruefe(
        const unsigned char* daten, size_t laenge, const QByteArray& signatur, const QByteArray& schluessel);
};
