// The page automation of the browser panel on real pages in the engine: forms, elements, clicks,
// submits, script sources and saving, with values that must arrive exactly as given.
#include "BrowserTestHilfe.h"

#include "ui/ToMessages.h"

#include <QFile>

namespace {

using browsertest::BrowserTestBasis;

const QByteArray kFormSeite = R"(<html><body>
<form action="/gesendet" method="get">
  <input name="Text1" value="">
  <input type="button" name="knopf" value="Drueck" onclick="window.geklickt = (window.geklickt || 0) + 1">
  <input type="submit" name="Bt_Suche" value="Suchen">
</form>
<form action="/zwei" method="get"><input name="x"></form>
<script src="a.js"></script><script src=""></script><script>var inline = 1;</script>
</body></html>)";

class SeitenautomatikTest : public BrowserTestBasis
{
protected:
    void SetUp() override
    {
        BrowserTestBasis::SetUp();
        seiten.insert("/form", kFormSeite);
        seiten.insert("/leer", "<html><body><p>keine Form</p></body></html>");
        w = std::make_unique<TpzWebbrow>();
        w->resize(600, 400);
        w->show();
    }
    void TearDown() override
    {
        w.reset();
        BrowserTestBasis::TearDown();
    }
    quint8 setze(quint8 form, const QString& name, const QString& text, bool direkt, bool mittest)
    {
        Antwort<quint8> a;
        w->SetElementTextI(form, name, text, direkt, mittest, a.proc());
        return a.warte();
    }
    quint8 klicke(quint8 form, const QString& name, bool mitTest, bool force)
    {
        Antwort<quint8> a;
        w->ClickElementI(form, name, mitTest, force, a.proc());
        return a.warte();
    }
    bool finde(quint8 form, const QString& name)
    {
        Antwort<bool> a;
        w->FindeElementI(form, name, a.proc());
        return a.warte();
    }
    int anzForms()
    {
        Antwort<int> a;
        w->anzFormsI(a.proc());
        return a.warte();
    }

    std::unique_ptr<TpzWebbrow> w;
};

TEST_F(SeitenautomatikTest, StatusOfWritesAndClicks)
{
    ASSERT_TRUE(lade(*w, url("/leer")));
    EXPECT_EQ(anzForms(), 0);
    EXPECT_FALSE(finde(0, QStringLiteral("Text1")));
    EXPECT_EQ(setze(0, QStringLiteral("Text1"), QStringLiteral("x"), true, true), SeiteOhneForm);
    EXPECT_EQ(klicke(0, QStringLiteral("Bt_Suche"), false, false), SeiteOhneForm);

    ASSERT_TRUE(lade(*w, url("/form")));
    EXPECT_EQ(anzForms(), 2);
    struct Case
    {
        const char* name;
        quint8 form;
        QString element;
        bool direkt;
        bool mittest;
        quint8 status;
    };
    const Case cases[] = {
        { "by name, tested", 0, QStringLiteral("Text1"), true, true, SeiteErledigt },
        { "by name, untested, missing", 0, QStringLiteral("fehlt"), true, false, SeiteElementFehlt },
        { "walk, found", 0, QStringLiteral("Text1"), false, false, SeiteErledigt },
        { "walk, missing", 0, QStringLiteral("fehlt"), false, false, SeiteElementFehlt },
        { "no such form", 2, QStringLiteral("Text1"), true, true, SeiteFormFehlt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(setze(c.form, c.element, QStringLiteral("w"), c.direkt, c.mittest), c.status);
    }
    EXPECT_TRUE(finde(0, QStringLiteral("Bt_Suche")));
    EXPECT_FALSE(finde(0, QStringLiteral("bt_suche")));
    EXPECT_FALSE(finde(1, QStringLiteral("Text1")));
    EXPECT_EQ(klicke(2, QStringLiteral("x"), false, false), SeiteFormFehlt);
    EXPECT_EQ(klicke(1, QStringLiteral("nichts"), true, false), SeiteElementFehlt);

    // A tested click on the plain button by its caption clicks it and sends nothing.
    EXPECT_EQ(klicke(0, QStringLiteral("Drueck"), true, false), SeiteErledigt);
    EXPECT_EQ(seitenSkript(*w, QStringLiteral("window.geklickt")).toInt(), 1);
    EXPECT_EQ(server.anzahl("/gesendet"), 0);
}

TEST_F(SeitenautomatikTest, ValuesArriveVerbatim)
{
    const QString werte[] = {
        QStringLiteral("a\"b'c"),
        QStringLiteral("back\\slash\\"),
        QStringLiteral("</script><script>window.boese=1</script>"),
        QStringLiteral("\u00D6l\u00E4nder \u2028 ende"),
    };
    for (const QString& wert : werte) {
        SCOPED_TRACE(wert.toStdString());
        ASSERT_TRUE(lade(*w, url("/form")));
        ASSERT_EQ(setze(0, QStringLiteral("Text1"), wert, true, false), SeiteErledigt);
        EXPECT_EQ(seitenSkript(*w, QStringLiteral("document.forms[0].Text1.value")).toString(), wert);
        EXPECT_FALSE(seitenSkript(*w, QStringLiteral("window.boese === 1")).toBool());
        // The same text as an element name finds nothing and breaks nothing.
        EXPECT_FALSE(finde(0, wert));
    }
}

TEST_F(SeitenautomatikTest, SubmitOrClick)
{
    struct Case
    {
        const char* name;
        QString element;
        bool mitTest;
        bool force;
        int gesendet;
        int geklickt;
    };
    const Case cases[] = {
        // The submit button matches the test whatever its caption: the form is sent.
        { "tested, submit button", QStringLiteral("Anders"), true, false, 1, 0 },
        { "untested, unknown name: the form is sent", QStringLiteral("unbekannt"), false, false, 1, 0 },
        { "untested, the plain button", QStringLiteral("knopf"), false, false, 0, 1 },
        { "untested, the submit button by name", QStringLiteral("Bt_Suche"), false, false, 1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(lade(*w, url("/form")));
        ASSERT_EQ(setze(0, QStringLiteral("Text1"), QStringLiteral("dl1abc"), true, true), SeiteErledigt);
        const int vorher = server.anzahl("/gesendet");
        QSignalSpy spy(w.get(), &TpzWebbrow::onDocumentComplete);
        EXPECT_EQ(klicke(0, c.element, c.mitTest, c.force), SeiteErledigt);
        if (c.gesendet) {
            ASSERT_TRUE(spy.wait(browsertest::kWarten));
            EXPECT_EQ(server.anzahl("/gesendet") - vorher, 1);
            EXPECT_EQ(gesendet().wert(QStringLiteral("Text1")), u"dl1abc");
        } else {
            EXPECT_EQ(seitenSkript(*w, QStringLiteral("window.geklickt")).toInt(), c.geklickt);
        }
    }
}

TEST_F(SeitenautomatikTest, ForcedClickOnASubmitButtonClicksIt)
{
    // A button whose click handler keeps the form: only a click, not a submit, reaches it.
    seiten.insert("/halt", R"(<html><body><form action="/gesendet">
<input type="submit" name="s" value="Los" onclick="window.geklickt = 1; return false;">
</form></body></html>)");
    ASSERT_TRUE(lade(*w, url("/halt")));
    EXPECT_EQ(klicke(0, QStringLiteral("Los"), true, true), SeiteErledigt);
    EXPECT_EQ(seitenSkript(*w, QStringLiteral("window.geklickt")).toInt(), 1);
    EXPECT_EQ(server.anzahl("/gesendet"), 0);
}

TEST_F(SeitenautomatikTest, ScriptSourcesAreDetached)
{
    const QString zaehle = QStringLiteral("Array.from(document.getElementsByTagName('script')).map(s => "
                                          "s.hasAttribute('src') ? s.getAttribute('src') : '-').join(',')");
    struct Case
    {
        QString src;
        bool ergebnis;
        QString danach;
    };
    const Case cases[] = {
        { QStringLiteral("b.js"), false, QStringLiteral("a.js,,-") },
        { QStringLiteral("a.js"), true, QStringLiteral(",,-") },
        { QStringLiteral("alle"), true, QStringLiteral(",,-") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.src.toStdString());
        ASSERT_TRUE(lade(*w, url("/form")));
        Antwort<bool> a;
        w->deaktiviereScript(c.src, a.proc());
        EXPECT_EQ(a.warte(), c.ergebnis);
        EXPECT_EQ(seitenSkript(*w, zaehle).toString(), c.danach);
    }
}

TEST_F(SeitenautomatikTest, SaveAsHtmlWritesThePageForTheUserOnly)
{
    ASSERT_TRUE(lade(*w, url("/form")));
    const QString datei = temp.path() + QStringLiteral("/qrz1.txt");
    Antwort<QString> a;
    w->SaveAsHTML(datei, a.proc());
    EXPECT_EQ(a.warte(), datei);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("name=\"Bt_Suche\""));
    EXPECT_EQ(f.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
        QFile::Permissions());
}

TEST_F(SeitenautomatikTest, SaveAsHtmlWithoutAPageSaysSoAndWritesNothing)
{
    ToMessages& m = ToMessages::instance();
    m.setTestModus(true);
    m.testAnzeigen.clear();
    const QString datei = temp.path() + QStringLiteral("/qrz0.txt");
    Antwort<QString> a;
    w->SaveAsHTML(datei, a.proc());
    EXPECT_TRUE(a.warte().isEmpty());
    EXPECT_FALSE(QFile::exists(datei));
    ASSERT_EQ(m.testAnzeigen.size(), 1u);
    EXPECT_EQ(m.testAnzeigen[0].text, u"Document not loaded!");
    m.testAnzeigen.clear();
    m.setTestModus(false);
}

TEST_F(SeitenautomatikTest, AnswersOfAGonePanelAreDropped)
{
    ASSERT_TRUE(lade(*w, url("/form")));
    bool gerufen = false;
    w->anzFormsI([&](int) { gerufen = true; });
    w.reset();
    QTest::qWait(200);
    EXPECT_FALSE(gerufen);
}

} // namespace
