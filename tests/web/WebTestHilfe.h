// Shared pieces of the web tests: a message service that answers the plain-http question as
// told, a recording desktop, a fixture with the local server and a temporary folder, and the
// transfers' deadline and speed watch for the length of a test.
#pragma once

#include "WebTestServer.h"
#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "base/ToSetups.h"
#include "web/TInetSS.h"
#include "web/TTempoWache.h"
#include "web/TWebSS.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace webtest {

// Agrees to plain http unless told otherwise, and records every question.
class HttpZustimmung : public RecordingMessageService
{
public:
    bool ja = true;
    int fragen = 0;
    bool pzJaNeinFrage(const QString& c, const QString& u, const QString& f, bool v) override
    {
        RecordingMessageService::pzJaNeinFrage(c, u, f, v);
        ++fragen;
        return ja;
    }
};

// Records what the web service asks of the desktop; programs are "found" by name.
struct DesktopAufzeichnung
{
    QList<QUrl> geoeffnet;
    bool oeffnenKlappt = true;
    QMap<QString, QString> programme; // name -> path
    QList<QPair<QString, QStringList>> gestartet;
    QList<QPair<QString, QStringList>> gefragt;
    QString antwortMailProgramm;
    QList<QStringList> zwischenablage;

    TWebDesktop desktop()
    {
        TWebDesktop d;
        d.oeffneUrl = [this](const QUrl& u) {
            geoeffnet << u;
            return oeffnenKlappt;
        };
        d.starteProgramm = [this](const QString& p, const QStringList& a) {
            gestartet.append({ p, a });
            return true;
        };
        d.frageProgramm = [this](const QString& p, const QStringList& a) {
            gefragt.append({ p, a });
            return antwortMailProgramm;
        };
        d.findeProgramm = [this](const QString& n) { return programme.value(n); };
        d.dateienInZwischenablage = [this](const QStringList& f) { zwischenablage << f; };
        return d;
    }
};

// Qt's warnings for the lifetime of the object (the transport reports its own misuse there).
class QtWarnungen
{
public:
    QtWarnungen()
    {
        liste().clear();
        m_alt = qInstallMessageHandler([](QtMsgType art, const QMessageLogContext&, const QString& text) {
            if (art != QtDebugMsg && art != QtInfoMsg)
                liste() << text;
        });
    }
    ~QtWarnungen() { qInstallMessageHandler(m_alt); }
    QStringList text() const { return liste(); }

private:
    static QStringList& liste()
    {
        static QStringList l;
        return l;
    }
    QtMessageHandler m_alt = nullptr;
};

class WebTestBasis : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.laeuft());
        ASSERT_TRUE(temp.isValid());
        m_altTemp = ToSetups.getDirs()->DirTemp();
        m_altAsynchron = ToSetups.getExtern()->Web().asynchron();
        ToSetups.getDirs()->setDirTemp(temp.path() + QLatin1Char('/'));
        ToSetups.getExtern()->Web().setasynchron(true);
        WebSS.vergiss();
        m_altDesktop = WebSS.desktop();
        WebSS.setDesktop(desktop.desktop());
    }
    void TearDown() override
    {
        ToSetups.getDirs()->setDirTemp(m_altTemp);
        ToSetups.getExtern()->Web().setasynchron(m_altAsynchron);
        WebSS.setDesktop(m_altDesktop);
        WebSS.vergiss();
    }

    QString pfad(const QString& name) const { return temp.path() + QLatin1Char('/') + name; }
    static QByteArray lies(const QString& datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
    static void schreibe(const QString& datei, const QByteArray& inhalt)
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // Files left behind under a temporary name.
    QStringList teilDateien() const
    {
        return QDir(temp.path()).entryList({ QStringLiteral("*.part") }, QDir::Files | QDir::Hidden);
    }

    WebTestServer server;
    HttpZustimmung dienst;
    BaseHooks::ScopedMessageService hook { &dienst };
    DesktopAufzeichnung desktop;
    QTemporaryDir temp;

private:
    QString m_altTemp;
    bool m_altAsynchron = false;
    TWebDesktop m_altDesktop;
};

// Every transfer's overall deadline for the length of a test.
struct Frist
{
    explicit Frist(int ms) { TInetSS::setGesamtFrist(ms); }
    ~Frist() { TInetSS::setGesamtFrist(0); }
};

// Every transfer's speed watch for the length of a test: 1 KiB/s over a window of fensterMs.
struct Tempo
{
    explicit Tempo(int fensterMs) { TTempoWache::setPruefung(fensterMs, 1024); }
    ~Tempo() { TTempoWache::setPruefung(0, 0); }
};

} // namespace webtest
