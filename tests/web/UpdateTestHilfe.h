// Shared pieces of the update tests: a throw-away Ed25519 key pair, ZIP packages built in code,
// and small file helpers.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace updatetest {

// A fresh key pair per test: the private key exists only in the test's memory.
class Schluesselpaar
{
public:
    Schluesselpaar()
        : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free)
    { }
    QByteArray Oeffentlich() const
    {
        unsigned char roh[32];
        size_t n = sizeof roh;
        EVP_PKEY_get_raw_public_key(m_key.get(), roh, &n);
        return QByteArray(reinterpret_cast<const char*>(roh), qsizetype(n));
    }
    QByteArray Signiere(const QByteArray& daten) const
    {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        unsigned char sig[64];
        size_t n = sizeof sig;
        EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, m_key.get());
        EVP_DigestSign(ctx.get(), sig, &n, reinterpret_cast<const unsigned char*>(daten.constData()),
            size_t(daten.size()));
        return QByteArray(reinterpret_cast<const char*>(sig), qsizetype(n));
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_key;
};

struct ZipEintrag
{
    QByteArray name;
    QByteArray inhalt;
    unsigned unixModus = 0; // 0: made on Windows (no mode)
    bool gespeichert = false; // stored, not deflated
};

inline void BaueZip(const QString& pfad, const std::vector<ZipEintrag>& eintraege)
{
    zipFile zf = zipOpen64(QFile::encodeName(pfad).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    for (const ZipEintrag& e : eintraege) {
        zip_fileinfo zi {};
        zi.external_fa = uLong(e.unixModus) << 16;
        const uLong erstelltVon = e.unixModus ? (3u << 8) | 20u : 20u;
        ASSERT_EQ(zipOpenNewFileInZip4_64(zf, e.name.constData(), &zi, nullptr, 0, nullptr, 0, nullptr,
                      e.gespeichert ? 0 : Z_DEFLATED, e.gespeichert ? 0 : Z_DEFAULT_COMPRESSION, 0,
                      -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, erstelltVon, 0, 0),
            ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zf, e.inhalt.constData(), unsigned(e.inhalt.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
}

inline QByteArray Lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void Schreibe(const QString& pfad, const QByteArray& daten)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(daten);
}

inline bool IstLeer(const QString& ordner)
{
    return QDir(ordner).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace updatetest
