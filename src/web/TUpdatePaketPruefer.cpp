#include "web/TUpdatePaketPruefer.h"

#include "base/GlobaleHelfer.h"
#include "platform/DateiPruefung.h"

#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>

#include <memory>

QByteArray TUpdatePaketPruefer::EingebauterSchluessel()
{
    static const unsigned char schluessel[SchluesselLaenge] = { 0xee, 0xaf, 0x30, 0xf9, 0x7a, 0xb8, 0x0c,
        0xb9, 0x1f, 0x55, 0x74, 0x7e, 0x4f, 0x82, 0x38, 0x6d, 0x24, 0x31, 0x29, 0xe9, 0xe1, 0xff, 0xca, 0x05,
        0x49, 0x3c, 0x71, 0x4f, 0xac, 0x04, 0x71, 0x4f };
    return QByteArray(reinterpret_cast<const char*>(schluessel), SchluesselLaenge);
}

bool TUpdatePaketPruefer::PruefeDaten(
    const QByteArray& daten, const QByteArray& signatur, const QByteArray& schluessel)
{
    return pruefe(reinterpret_cast<const unsigned char*>(daten.constData()), size_t(daten.size()), signatur,
        schluessel);
}

bool TUpdatePaketPruefer::pruefe(
    const unsigned char* daten, size_t laenge, const QByteArray& signatur, const QByteArray& schluessel)
{
    if (signatur.size() != SignaturLaenge || schluessel.size() != SchluesselLaenge)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
            reinterpret_cast<const unsigned char*>(schluessel.constData()), size_t(schluessel.size())),
        &EVP_PKEY_free);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Ed25519 checks the whole message in one call; a file comes in mapped, not copied.
    static const unsigned char leer = 0;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signatur.constData()),
               size_t(signatur.size()), laenge > 0 ? daten : &leer, laenge)
        == 1;
}

TUpdatePaketPruefer::Ergebnis TUpdatePaketPruefer::PruefeDatei(
    const QString& paket, const QString& signaturDatei, const QByteArray& schluessel)
{
    QFile p(paket);
    if (!DateiPruefung::Oeffne(p, QIODevice::ReadOnly))
        return Ergebnis::PaketFehlt;
    QFile s(signaturDatei.isEmpty() ? SignaturName(paket) : signaturDatei);
    if (!DateiPruefung::Oeffne(s, QIODevice::ReadOnly))
        return Ergebnis::SignaturFehlt;
    // A signature file is 64 bytes; reading one byte more shows a longer one as invalid.
    const QByteArray signatur = s.read(SignaturLaenge + 1);
    if (signatur.isEmpty())
        return Ergebnis::SignaturFehlt;
    // The package is read from the file as the check goes, through a mapping: however large
    // it is, it is never copied into memory whole.
    const qint64 groesse = p.size();
    if (groesse == 0)
        return PruefeDaten({}, signatur, schluessel) ? Ergebnis::OK : Ergebnis::SignaturUngueltig;
    uchar* daten = p.map(0, groesse);
    if (!daten)
        return Ergebnis::PaketFehlt;
    const bool gut = pruefe(daten, size_t(groesse), signatur, schluessel);
    p.unmap(daten);
    return gut ? Ergebnis::OK : Ergebnis::SignaturUngueltig;
}

QString TUpdatePaketPruefer::Meldung(Ergebnis e, const QString& paket)
{
    const QString name = QFileInfo(paket).fileName();
    switch (e) {
    case Ergebnis::OK:
        return {};
    case Ergebnis::PaketFehlt:
        return Uebersetze(QStringLiteral("Die Datei konnte nicht geladen werden.")) + QStringLiteral(" (")
            + name + QStringLiteral(")");
    case Ergebnis::SignaturFehlt:
        return Uebersetze(QStringLiteral("Das Paket %1 trägt keine Signatur und wird nicht installiert."))
            .arg(name);
    case Ergebnis::SignaturUngueltig:
        break;
    }
    return Uebersetze(
        QStringLiteral("Die Signatur des Pakets %1 ist ungültig. Das Paket wird nicht installiert."))
        .arg(name);
}
