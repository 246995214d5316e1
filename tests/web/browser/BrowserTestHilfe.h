// The fixture of the browser panel tests: a temporary folder, a local server for the fixture
// pages, and waits for the engine's answers (pages, scripts), which come back asynchronously.
#pragma once

#include "base/ToSetups.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzPaintPanel.h"
#include "web/CallTestServer.h"
#include "web/TWebSS.h"
#include "web/browser/TpzWebbrow.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace browsertest {

// Long enough for a cold engine start under the sanitizers.
constexpr int kWarten = 30000;

class BrowserTestBasis : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        ASSERT_TRUE(server.laeuft());
        m_altTemp = ToSetups.getDirs()->DirTemp();
        ToSetups.getDirs()->setDirTemp(temp.path() + QLatin1Char('/'));
        m_altProtokoll = WebSS.webProtokoll();
        WebSS.setWebProtokoll(false);
        server.handler = [this](const calltest::CallAnfrage& a) {
            const QByteArray p = a.pfad();
            if (seiten.contains(p))
                return calltest::CallAntwort { 200, seiten.value(p),
                    "Content-Type: text/html; charset=utf-8\r\n" };
            return calltest::CallAntwort { 200, "<html><body>leer</body></html>",
                "Content-Type: text/html; charset=utf-8\r\n" };
        };
    }
    void TearDown() override
    {
        ToSetups.getDirs()->setDirTemp(m_altTemp);
        WebSS.setWebProtokoll(m_altProtokoll);
    }

    // The last request for the path (the engine also asks for icons in between).
    calltest::CallAnfrage gesendet(const QByteArray& pfad = "/gesendet") const
    {
        for (auto it = server.anfragen.crbegin(); it != server.anfragen.crend(); ++it)
            if (it->pfad() == pfad)
                return *it;
        return {};
    }
    QString url(const QByteArray& pfad) const { return server.basis() + QString::fromLatin1(pfad); }

    // Opens the address in the panel and waits for the page to complete.
    static bool lade(TpzWebbrow& w, const QString& adresse)
    {
        QSignalSpy spy(&w, &TpzWebbrow::onDocumentComplete);
        w.NavigateTo(adresse);
        return spy.wait(kWarten);
    }
    // A script in the page's own world, for checks.
    static QVariant seitenSkript(TpzWebbrow& w, const QString& js)
    {
        QVariant r;
        bool fertig = false;
        w.getWebbrowser1I()->page()->runJavaScript(js, 0, [&](const QVariant& v) {
            r = v;
            fertig = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return fertig; }, kWarten));
        return r;
    }
    // Waits for an answer delivered through a callback.
    template <typename T> struct Antwort
    {
        std::optional<T> wert;
        auto proc()
        {
            return [this](T v) { wert = v; };
        }
        T warte()
        {
            EXPECT_TRUE(QTest::qWaitFor([this] { return wert.has_value(); }, kWarten));
            return wert.value_or(T {});
        }
    };

    QTemporaryDir temp;
    calltest::CallTestServer server;
    QMap<QByteArray, QByteArray> seiten;

private:
    QString m_altTemp;
    bool m_altProtokoll = false;
};

} // namespace browsertest
