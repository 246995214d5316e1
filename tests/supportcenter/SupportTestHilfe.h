// Surroundings of the support-centre tests: a key pair made per test (its private half lives
// only in memory), signed staged files, and small file helpers.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <memory>

// Makes an ED25519 key pair, signs bytes with it, and reads or writes whole files for the tests. A
// test passes Oeffentlich() to the code it checks and stages input through StageSigniert, which
// writes the data first and then the result of Signiere beside it. Two instances hold different
// keys, so a second one can play a foreign signer.
class TestSchluessel
{
public:
    TestSchluessel()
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
        // ED25519 takes no separate digest, so that argument is null and the whole message goes
        // through the one-shot call.
        EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, m_key.get());
        EVP_DigestSign(ctx.get(), sig, &n, reinterpret_cast<const unsigned char*>(daten.constData()),
            size_t(daten.size()));
        return QByteArray(reinterpret_cast<const char*>(sig), qsizetype(n));
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_key;
};

inline QByteArray LiesDatei(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

inline void SchreibeDatei(const QString& pfad, const QByteArray& daten)
{
    QDir().mkpath(pfad.left(pfad.lastIndexOf(u'/')));
    QFile f(pfad);
    // ASSERT_TRUE needs a void function and leaves only this helper; the calling test runs on with
    // the failure recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << pfad.toStdString();
    f.write(daten);
}

// Stages daten as pfad with its signature beside it.
inline void StageSigniert(const TestSchluessel& k, const QString& pfad, const QByteArray& daten)
{
    SchreibeDatei(pfad, daten);
    SchreibeDatei(pfad + QStringLiteral(".sig"), k.Signiere(daten));
}
