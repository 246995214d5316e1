// The message service in test mode: every dialog kind with its captions, heading, buttons, the
// answers of Enter, Escape, clicks and closing, sizing and wrapping, and the base layer's hook.
#include "base/BaseHooks.h"
#include "base/TFileBaseSS.h"
#include "ui/TJaNeinFrageForm.h"
#include "ui/ToMessages.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzPanel.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Aktion = ToMessages::Antwort::Aktion;

class MessagesTest : public ::testing::Test
{
protected:
    void SetUp() override { m.setTestModus(true); }
    void TearDown() override
    {
        m.testBeimZeigen = nullptr;
        m.setTestModus(false);
    }
    void antworte(Aktion a, const QString& button = {}, bool ankreuzen = false)
    {
        m.testAntworten.push_back({ a, button, ankreuzen });
    }
    const ToMessages::Anzeige& letzte() const { return m.testAnzeigen.back(); }

    ToMessages& m = ToMessages::instance();
};

std::string str(const QString& s)
{
    return s.toStdString();
}

} // namespace

TEST_F(MessagesTest, EmptyCaptionsGiveTheDesignTexts)
{
    struct Case
    {
        const char* art;
        std::function<void()> ruf;
        const char* caption;
        const char* ueberschrift;
        QStringList buttons;
    };
    const Case faelle[] = {
        { "JaNeinFrage", [&] { m.pzJaNeinFrage({}, {}, QStringLiteral("Text"), true); }, "Abfrage",
            "Abfrage:", { "&Ja", "&Nein" } },
        { "Hinweis", [&] { m.pzHinweis({}, {}, QStringLiteral("Text"), false); }, "Hinweis",
            "Hinweis:", { "&Schließen" } },
        { "Weiter", [&] { m.pzWeiter({}, {}, QStringLiteral("Text"), false); }, "Hinweis",
            "Hinweis:", { "&Weiter" } },
        { "Fertig", [&] { m.pzFertig({}, QStringLiteral("Text")); }, "Hinweis",
            "Hinweis:", { "&Schließen" } },
        { "Achtung", [&] { m.pzAchtung({}, QStringLiteral("Text")); }, "Achtung", "Achtung:", { "&Weiter" } },
        { "Fehler", [&] { m.pzFehler(QStringLiteral("Text")); }, "Fehler",
            "Fehlermeldung:", { "&Abbrechen" } },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.art);
        c.ruf();
        ASSERT_FALSE(m.testAnzeigen.empty());
        EXPECT_EQ(str(letzte().art), c.art);
        EXPECT_EQ(str(letzte().caption), c.caption);
        EXPECT_EQ(str(letzte().ueberschrift), c.ueberschrift);
        EXPECT_EQ(str(letzte().text), "Text");
        EXPECT_EQ(letzte().buttons, c.buttons);
        EXPECT_FALSE(letzte().checkSichtbar);
    }
}

TEST_F(MessagesTest, GivenCaptionsAndHeadings)
{
    m.pzJaNeinFrage(
        QStringLiteral("Löschen"), QStringLiteral("Eintrag löschen"), QStringLiteral("Wirklich?"), true);
    EXPECT_EQ(str(letzte().caption), "Löschen");
    EXPECT_EQ(str(letzte().ueberschrift), "Eintrag löschen");
    m.pzHinweis(QStringLiteral("Import"), QStringLiteral("Fertig"), QStringLiteral("3 QSOs"), false);
    EXPECT_EQ(str(letzte().caption), "Import");
    EXPECT_EQ(str(letzte().ueberschrift), "Fertig");
    // The completion notice keeps its caption; the warning takes only a heading.
    m.pzFertig(QStringLiteral("Export"), QStringLiteral("OK"));
    EXPECT_EQ(str(letzte().caption), "Hinweis");
    EXPECT_EQ(str(letzte().ueberschrift), "Export");
    m.pzAchtung(m.caEingabe, QStringLiteral("Rufzeichen fehlt"));
    EXPECT_EQ(str(letzte().caption), "Achtung");
    EXPECT_EQ(str(letzte().ueberschrift), "Eingabedaten unvollständig!");
    EXPECT_EQ(str(m.caUngueltig), "Ungültige Daten!");
}

TEST_F(MessagesTest, QuestionAnswersByKeyClickAndClose)
{
    struct Case
    {
        const char* name;
        bool vorgabe;
        Aktion aktion;
        const char* button;
        bool erwartet;
        int modalResult;
    };
    const Case faelle[] = {
        { "Enter, Ja vorgewählt", true, Aktion::Enter, "", true, 6 },
        { "Enter, Nein vorgewählt", false, Aktion::Enter, "", false, 7 },
        { "Escape, Ja vorgewählt", true, Aktion::Escape, "", false, 7 },
        { "Escape, Nein vorgewählt", false, Aktion::Escape, "", false, 7 },
        { "Klick Ja", false, Aktion::Klick, "pzBitBtn1", true, 6 },
        { "Klick Nein", true, Aktion::Klick, "pzBitBtn2", false, 7 },
        { "Fenster schließen", true, Aktion::Schliessen, "", false, 7 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        antworte(c.aktion, QString::fromLatin1(c.button));
        EXPECT_EQ(m.pzJaNeinFrage({}, {}, QStringLiteral("Weiter?"), c.vorgabe), c.erwartet);
        EXPECT_EQ(letzte().modalResult, c.modalResult);
        EXPECT_EQ(str(letzte().vorgabeButton), c.vorgabe ? "pzBitBtn1" : "pzBitBtn2");
        EXPECT_EQ(str(letzte().fokusButton), c.vorgabe ? "pzBitBtn1" : "pzBitBtn2");
    }
}

TEST_F(MessagesTest, OneButtonDialogsCloseWithTheirResults)
{
    struct Case
    {
        const char* name;
        std::function<void()> ruf;
        Aktion aktion;
        int modalResult;
    };
    const auto hinweis = [&] { m.pzHinweis({}, {}, QStringLiteral("x"), false); };
    const auto weiter = [&] { m.pzWeiter({}, {}, QStringLiteral("x"), false); };
    const auto achtung = [&] { m.pzAchtung({}, QStringLiteral("x")); };
    const auto fehler = [&] { m.pzFehler(QStringLiteral("x")); };
    const Case faelle[] = {
        { "Hinweis Enter", hinweis, Aktion::Enter, 2 }, // the close button closes: Cancel
        { "Hinweis Escape", hinweis, Aktion::Escape, 2 },
        { "Weiter Enter", weiter, Aktion::Enter, 15 },
        { "Weiter Escape", weiter, Aktion::Escape, 2 },
        { "Achtung Enter", achtung, Aktion::Enter, 15 },
        { "Achtung Escape", achtung, Aktion::Escape, 2 },
        { "Fehler Enter", fehler, Aktion::Enter, 2 },
        { "Fehler Escape", fehler, Aktion::Escape, 2 },
        { "Fehler schließen", fehler, Aktion::Schliessen, 2 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        antworte(c.aktion);
        c.ruf();
        EXPECT_EQ(letzte().modalResult, c.modalResult);
        EXPECT_EQ(str(letzte().vorgabeButton), "pzBitBtn1");
    }
}

TEST_F(MessagesTest, CheckBoxStateIsReturned)
{
    // Not shown: stays clear even when the script ticks it.
    antworte(Aktion::Enter, {}, true);
    EXPECT_FALSE(m.pzHinweis({}, {}, QStringLiteral("x"), false));
    EXPECT_FALSE(letzte().checkSichtbar);

    antworte(Aktion::Escape, {}, true);
    EXPECT_TRUE(m.pzHinweis({}, {}, QStringLiteral("x"), true));
    EXPECT_TRUE(letzte().checkSichtbar);

    antworte(Aktion::Schliessen, {}, true);
    EXPECT_TRUE(m.pzWeiter({}, {}, QStringLiteral("x"), true));

    antworte(Aktion::Enter);
    EXPECT_FALSE(m.pzWeiter({}, {}, QStringLiteral("x"), true));
}

TEST_F(MessagesTest, HeadingsAndCheckBoxShowTheirWholeText)
{
    // The styling changes the fonts after the controls were sized to their texts: the design
    // headings and the message must still fit, and a shown check box must not run under the button.
    struct Case
    {
        const char* name;
        std::function<void()> ruf;
    };
    const Case faelle[] = {
        { "Fehler", [&] { m.pzFehler(QStringLiteral("Datei nicht gefunden.")); } },
        { "Hinweis", [&] { m.pzHinweis({}, {}, QStringLiteral("Fertig."), false); } },
        { "Hinweis mit Kästchen", [&] { m.pzHinweis({}, {}, QStringLiteral("Fertig."), true); } },
        { "Weiter mit Kästchen", [&] { m.pzWeiter({}, {}, QStringLiteral("Weiter."), true); } },
        { "Fertig", [&] { m.pzFertig({}, QStringLiteral("Backup fertig.")); } },
        { "Achtung", [&] { m.pzAchtung({}, QStringLiteral("Bitte ein Rufzeichen eingeben.")); } },
        { "Abfrage", [&] { m.pzJaNeinFrage({}, {}, QStringLiteral("Löschen?"), true); } },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        bool gesehen = false;
        m.testBeimZeigen = [&](TMeldungForm& f) {
            gesehen = true;
            EXPECT_GE(f.Label1->width(), f.Label1->sizeHint().width());
            EXPECT_GE(f.Label2->width(), f.Label2->sizeHint().width());
            EXPECT_LE(f.Label1->geometry().right(), f.width());
            auto* box = f.findChild<QCheckBox*>(QStringLiteral("ccheck"));
            if (!box || box->isHidden())
                return;
            EXPECT_GE(box->width(), box->sizeHint().width());
            const QRect b = f.pzBitBtn1->geometry();
            EXPECT_FALSE(box->geometry().intersects(b));
            EXPECT_LE(b.right(), f.Panel2->width());
        };
        c.ruf();
        EXPECT_TRUE(gesehen);
    }
}

TEST_F(MessagesTest, NoScriptLeftAnswersWithEnter)
{
    EXPECT_TRUE(m.pzJaNeinFrage({}, {}, QStringLiteral("?"), true));
    EXPECT_FALSE(m.pzJaNeinFrage({}, {}, QStringLiteral("?"), false));
}

TEST_F(MessagesTest, SizeFollowsTheMessage)
{
    // A one-word message keeps the minimum width; the picture decides the height.
    m.pzHinweis({}, {}, QStringLiteral("Ok"), false);
    EXPECT_EQ(letzte().groesse, QSize(320, 66 + 16 + 64));
    EXPECT_FALSE(letzte().umgebrochen);

    // A heading wider than the message widens the notice ...
    const QString langeUeberschrift(60, u'W');
    m.pzHinweis({}, langeUeberschrift, QStringLiteral("Ok"), false);
    const int breitMitUeberschrift = letzte().groesse.width();
    EXPECT_GT(breitMitUeberschrift, 320);
    m.pzAchtung(langeUeberschrift, QStringLiteral("Ok"));
    EXPECT_EQ(letzte().groesse.width(), breitMitUeberschrift);
    // ... but not the question once it is shown.
    const QString ueberschrift(20, u'W');
    m.pzHinweis({}, ueberschrift, QStringLiteral("Ok"), false);
    EXPECT_GT(letzte().groesse.width(), 320);
    m.pzJaNeinFrage({}, ueberschrift, QStringLiteral("Ok"), true);
    EXPECT_EQ(letzte().groesse.width(), 320);

    // A long line wraps at 580: width 128 + 580 + 20.
    const QString lang = QStringLiteral("Die Datei konnte nicht geöffnet werden, weil sie von einem anderen "
                                        "Programm benutzt wird oder der Datenträger nicht bereit ist.");
    m.pzFehler(lang);
    EXPECT_TRUE(letzte().umgebrochen);
    EXPECT_EQ(letzte().groesse.width(), 128 + 580 + 20);
    const int hoeheOhneUmbruch = letzte().groesse.height();

    // Each line break adds a line step in the wrapped case.
    m.pzFehler(lang + QStringLiteral("\r\nZeile 2\r\nZeile 3"));
    EXPECT_GE(letzte().groesse.height(), hoeheOhneUmbruch + 2 * 15);
    EXPECT_EQ(str(letzte().text), str(lang + QStringLiteral("\nZeile 2\nZeile 3")));
}

TEST_F(MessagesTest, WrappedQuestionKeepsAllOfItsText)
{
    // The question sizes itself again when shown; a long message must not be cut off then.
    QString frage;
    for (int i = 0; i < 12; ++i)
        frage += QStringLiteral("Diese Zeile ist ein Teil einer sehr langen Frage an den Benutzer. ");
    m.testBeimZeigen = [](TMeldungForm& f) {
        EXPECT_GE(f.Label2->height(), f.Label2->heightForWidth(f.Label2->width()));
        EXPECT_LE(f.Label2->y() + f.Label2->height(), f.height() - 66 + 1);
    };
    m.pzJaNeinFrage({}, {}, frage, true);
    EXPECT_TRUE(letzte().umgebrochen);
}

// A report of thousands of lines (an import that names what it did not store) stays in a box that
// fits a screen of 1024×700: the text scrolls in its own area, whole, and the buttons stay below
// it in the box. A short message after it needs no scroll area.
TEST_F(MessagesTest, LongMessageScrollsInABoxThatFitsTheScreen)
{
    QString zeilen;
    for (int i = 0; i < 2000; ++i)
        zeilen += QStringLiteral("gekürzt %1: Zeile %2: Wert zu lang\n").arg(i).arg(2 * i);
    QStringList namen;
    for (int i = 0; i < 300; ++i)
        namen << QStringLiteral("APP_F%1 (1 Wert)").arg(i, 5, 10, QChar(u'0'));
    const QString absatz
        = QStringLiteral("Nicht gespeichert, da ein Logbuch höchstens 52 Spalten hat: ") + namen.join(u", ");
    struct Fall
    {
        const char* name;
        std::function<void(const QString&)> ruf;
    };
    const Fall faelle[] = {
        { "notice", [&](const QString& t) { m.pzHinweis({}, {}, t, false); } },
        { "notice with check box", [&](const QString& t) { m.pzHinweis({}, {}, t, true); } },
        { "error", [&](const QString& t) { m.pzFehler(t); } },
        { "warning", [&](const QString& t) { m.pzAchtung({}, t); } },
        { "question", [&](const QString& t) { m.pzJaNeinFrage({}, {}, t, true); } },
    };
    for (const Fall& f : faelle)
        for (const QString& text : { zeilen, absatz, absatz + u'\n' + zeilen }) {
            SCOPED_TRACE(f.name);
            bool gesehen = false;
            m.testBeimZeigen = [&](TMeldungForm& form) {
                gesehen = true;
                ASSERT_NE(form.Rolle, nullptr);
                EXPECT_EQ(form.Label2->parentWidget(), form.Rolle->viewport());
                // The whole text is in the label, and the bar reaches its end.
                EXPECT_GE(form.Label2->height(), form.Label2->heightForWidth(form.Label2->width()));
                const QScrollBar* bar = form.Rolle->verticalScrollBar();
                EXPECT_GT(bar->maximum(), 0);
                EXPECT_GE(bar->maximum() + form.Rolle->viewport()->height(), form.Label2->height());
                // Area and buttons lie inside the box, the area above the button bar.
                const QRect box = form.rect();
                const QRect flaeche(form.Rolle->mapTo(&form, QPoint()), form.Rolle->size());
                EXPECT_TRUE(box.contains(flaeche));
                EXPECT_LE(flaeche.bottom(), form.Panel2->mapTo(&form, QPoint()).y());
                for (const QPushButton* b : form.buttons())
                    EXPECT_TRUE(box.contains(QRect(b->mapTo(&form, QPoint()), b->size()))) << str(b->text());
            };
            f.ruf(text);
            EXPECT_TRUE(gesehen);
            EXPECT_LE(letzte().groesse.width(), 1024);
            EXPECT_LE(letzte().groesse.height(), 700 - 30); // the window's title bar
            EXPECT_EQ(str(letzte().text), str(text));
        }
    m.testBeimZeigen = [](TMeldungForm& form) { EXPECT_EQ(form.Rolle, nullptr); };
    m.pzHinweis({}, {}, QStringLiteral("Ok"), false);
    EXPECT_EQ(letzte().groesse, QSize(320, 66 + 16 + 64));
}

TEST_F(MessagesTest, TextIsShownAsItStands)
{
    m.pzFehler(QStringLiteral("<b>C:/a&b</b>"));
    EXPECT_EQ(str(letzte().text), "<b>C:/a&b</b>");
    m.testBeimZeigen = [](TMeldungForm& f) { EXPECT_EQ(f.Label2->textFormat(), Qt::PlainText); };
    m.pzFehler(QStringLiteral("<i>x</i>"));
}

TEST_F(MessagesTest, BaseHookReachesTheService)
{
    BaseHooks::ScopedMessageService hook(nullptr);
    m.install();
    ASSERT_EQ(BaseHooks::installedMessageService(), &m);

    antworte(Aktion::Escape);
    EXPECT_FALSE(BaseHooks::messages().pzJaNeinFrage(
        QStringLiteral("C"), QStringLiteral("U"), QStringLiteral("F"), true));
    EXPECT_EQ(str(letzte().art), "JaNeinFrage");
    BaseHooks::messages().pzFehler(QStringLiteral("kaputt"));
    EXPECT_EQ(str(letzte().art), "Fehler");
    EXPECT_EQ(str(letzte().text), "kaputt");

    // The file service asks before it replaces a file; No keeps the old one.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString quelle = dir.filePath(QStringLiteral("a.txt")),
                  ziel = dir.filePath(QStringLiteral("b.txt"));
    for (const auto& [pfad, inhalt] : { std::pair { quelle, "neu" }, std::pair { ziel, "alt" } }) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    TFileBaseSS dateien;
    antworte(Aktion::Klick, QStringLiteral("pzBitBtn2"));
    EXPECT_FALSE(dateien.CopyFileXP(quelle, ziel, {}, true));
    EXPECT_EQ(str(letzte().caption), "Datei ersetzen");
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("alt"));
}

TEST_F(MessagesTest, RendersToPng)
{
    QImage bild;
    m.testBeimZeigen = [&](TMeldungForm& f) { bild = f.grab().toImage(); };
    m.pzJaNeinFrage(QStringLiteral("Projekt"), QStringLiteral("Projekt löschen"),
        QStringLiteral("Soll das Projekt \"Contest 2026\" mit allen QSOs gelöscht werden?"), false);
    ASSERT_FALSE(bild.isNull());
    EXPECT_EQ(bild.size(), letzte().groesse);
    const QString pfad = QDir::temp().filePath(QStringLiteral("morvath_jaNeinFrage.png"));
    EXPECT_TRUE(bild.save(pfad));
    // The picture sits at its place: some pixel of the blue square is blue.
    const QColor mitte = bild.pixelColor(24 + 10, 16 + 10);
    EXPECT_GT(mitte.blue(), mitte.red());
}
