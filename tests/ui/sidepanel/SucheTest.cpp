// Summaries of group captions, key texts and their display lines, the delayed search with its
// ranking, the recently visited list kept in the registry store, and opening an entry.
#include "SeitenpanelTestForm.h"

#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "base/ToStrings.h"
#include "ui/sidepanel/TKapitelPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
bool KapitelOffen(TRechtsCtrlBasis& r, int c)
{
    auto* k = Finde<TKapitelPanel>(r, c);
    QWidget* inhalt
        = k ? k->findChild<QWidget*>(QStringLiteral("RechtsStack"), Qt::FindDirectChildrenOnly) : nullptr;
    return inhalt && !inhalt->isHidden();
}

// A panel of two groups, a summary chapter, a string value, a drop-down and two groups of one
// caption.
struct SuchPanel
{
    SeitenpanelTestForm f;
    bool b[12] {};
    QString farbname = QStringLiteral("Himmelblau");
    int32_t modus = 0;
    SuchPanel()
    {
        f.deklaration = [this](TRechtsCtrlBasis& r) {
            r.AddStdHeader("Einstellungen", "E");
            r.AddStdGruppe("Karten", "K", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {}); // 1, 2
            r.AddStdKapitel(
                "Darstellung", false, "", eRechtsCtrlFeldtypNone, nullptr, {}, Mitte, false); // 3, 4
            r.AddStdCheckbox("Linienfarbe", &b[0], {}, false, Mitte, 0); // 5
            r.AddStdCheckbox("Farbe der Linien", &b[1], {}, false, Mitte, 0); // 6
            r.AddStdCheckbox("Linien in Farbe", &b[2], {}, false, Mitte, 0); // 7
            r.AddStdKapitel("Stil<b>eingestellt:</b> dünn", false, "", eRechtsCtrlFeldtypNone, nullptr, {},
                Mitte,
                true); // 8, 9
            r.AddStdCheckbox("Rahmen breit", &b[3], {}, false, Mitte, 0); // 10
            r.AddStdEndGruppe(); // 11..13
            r.AddStdGruppe("Gitter", "G", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {}); // 14, 15
            r.AddStdCheckbox("Gitterfarbe", &b[4], {}, false, Mitte, 0); // 16
            r.AddStdEdit("Name", RechtsVar::String(&farbname), {}, false, false, Mitte); // 17
            r.AddStdComboauswahl("Modus", "Alpha,Beta", &modus, {}, Mitte); // 18
            r.AddStdEndGruppe(); // 19..21
            r.AddStdGruppe("Extras", "X", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {}); // 22, 23
            r.AddStdCheckbox("Extra eins", &b[5], {}, false, Mitte, 0); // 24
            r.SetLastAddVisible(false);
            r.AddStdEndGruppe(); // 25..27
            r.AddStdGruppe("Extras", "X", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {}); // 28, 29
            r.AddStdCheckbox("Extra zwei", &b[6], {}, false, Mitte, 0); // 30
            r.AddStdEndGruppe(); // 31..33
            r.AddStdCheckbox("ganz unten", &b[7], {}, false, Mitte, 0); // 34
        };
        f.Bauen();
    }
    ~SuchPanel() { SeitenpanelTestForm::Aufraeumen(); }
    TRechtsCtrlBasis& r() { return *f.rc; }
    QString Suche(const QString& s)
    {
        r().Suchfeld = s;
        r().TimerSucheTimer();
        return r().ssuchergebnis;
    }
};
} // namespace

TEST(SeitenpanelSuche, TheDeclarationsHaveTheIdentifiersTheTestsUse)
{
    SuchPanel p;
    TRechtsCtrlBasis& r = p.r();
    ASSERT_EQ(r.arr.size(), 35u);
    const struct
    {
        int id;
        enumRechtsCtrlFeldAttribut attr;
    } erwartet[] = { { 2, eRechtsCtrlGruppe }, { 3, eRechtsCtrlKapitel }, { 8, eRechtsCtrlKapitel },
        { 13, eRechtsCtrlEndGruppe }, { 15, eRechtsCtrlGruppe }, { 23, eRechtsCtrlGruppe },
        { 29, eRechtsCtrlGruppe } };
    for (const auto& e : erwartet)
        EXPECT_EQ(r.arr[size_t(e.id)].Feldattribut, e.attr) << e.id;
    EXPECT_EQ(r.arr[18].Zusatz, QStringLiteral("Alpha,Beta"));
}

TEST(SeitenpanelSuche, SummariesAreCutAndMarkedAsATable)
{
    const QString kopf = QStringLiteral("<b>eingestellt:</b>");
    const struct
    {
        std::vector<std::pair<const char*, bool>> teile;
        QString ergebnis;
    } faelle[] = {
        { { { "Navigationskarte", true }, { "DXCC-Liste", true }, { "Animation", true } },
            kopf + " Navigationskarte, DXCC-Liste, Animation" },
        { { { "Gitter", false }, { "fein", false } }, kopf + " Gitter fein" },
        { { { "", true }, { "eins", true }, { "", true } }, kopf + " eins" },
        { {}, kopf + " -" },
        { { { "", true } }, kopf + " -" },
        // 69 letters behind the leading blank: 70 characters stay whole.
        { { { "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", true } },
            kopf + " " + QString(69, u'a') },
        // 70 letters: 71 characters become the first 68 and "..".
        { { { "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", true } },
            kopf + " " + QString(67, u'b') + ".." },
    };
    for (const auto& c : faelle) {
        QString s;
        for (const auto& [t, komma] : c.teile)
            TRechtsCtrlBasis::AddEingestellt(s, QString::fromUtf8(t), komma);
        TRechtsCtrlBasis::EndEingestellt(s);
        EXPECT_EQ(s, c.ergebnis);
    }
}

TEST(SeitenpanelSuche, KeyTextsAsATable)
{
    SuchPanel p;
    TRechtsCtrlBasis& r = p.r();
    const struct
    {
        int id;
        const char* prefix;
        const char* key;
    } faelle[] = {
        { 2, "", "Karten[2]" }, // a group names itself
        { 3, "egal", "Darstellung[3]" }, // so does a chapter, prefix or not
        { 8, "", "Stileingestellt: dünn[8]" }, // bold marks go
        { 5, "", "Darstellung[3]" }, // a setting names its chapter
        { 5, "Linienfarbe", "Linienfarbe[Darstellung/3]" },
        { 10, "Rahmen breit:", "Rahmen breit:[Stileingestellt: dünn/8]" },
        { 16, "Gitterfarbe", "Gitterfarbe[Gitter/15]" }, // no chapter: the group
        { 1, "", "" }, // above every group and chapter
        { 34, "ganz unten", "" }, // after the groups closed
        { 99, "", "" },
        { -1, "", "" },
    };
    for (const auto& c : faelle)
        EXPECT_EQ(r.GetEintragKey(c.id, QString::fromUtf8(c.prefix)), QString::fromUtf8(c.key)) << c.id;
}

TEST(SeitenpanelSuche, EntriesReadFromKeysAsATable)
{
    SeitenpanelTestForm f;
    bool x = false;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        r.AddStdGruppe(
            "<b>Karte</b> und Gitter", "K", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {}); // 1, 2
        r.AddStdCheckbox("a", &x, {}, false, Mitte, 0); // 3
        r.AddStdEndGruppe(); // 4..6
        r.AddStdGruppe("<b>Farben</b><br><b>eingestellt:</b> rot", "F", false, {}, "", eRechtsCtrlFeldtypNone,
            nullptr, {}); // 7, 8
        r.AddStdLabel("b", Mitte); // 9
        r.AddStdLabel("c", Mitte); // 10
        r.AddStdLabel("d", Mitte); // 11
        r.AddStdKapitel(
            "<b>Linien</b> dick", false, "", eRechtsCtrlFeldtypNone, nullptr, {}, Mitte, true); // 12, 13
        r.AddStdEndGruppe(); // 14..16
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    ASSERT_EQ(r.arr[12].Feldattribut, eRechtsCtrlKapitel);
    const struct
    {
        const char* key;
        const char* alt;
        const char* eins;
        const char* zwei;
        const char* grk;
        int nr;
    } faelle[] = {
        // A chapter: its group's bold part is the second line.
        { "Linien dick[12]", "Linien dick (Farben)", "Linien dick", "Farben", "Linien dick", 12 },
        // A group with a bold part and more text.
        { "Karte und Gitter[2]", "Karte  und Gitter", "Karte", " und Gitter", "Karte und Gitter", 2 },
        // A group with a summary: the bold part and the subject word.
        { "Farben eingestellt: rot[8]", "Farben", "Farben", "Themenbereich", "Farben eingestellt: rot", 8 },
        // A setting whose prefix ends with a colon, in chapter 12 of a group.
        { "Breite:[Linien dick/12]", "Breite: [Linien dick]", "Breite", "Farben > Linien", "Linien dick",
            12 },
        // A setting in a group; the caption is cut at its colon.
        { "a[Karte: alles/2]", "a [Karte]", "a", "Karte", "Karte: alles", 2 },
        // Numbers that name nothing fitting keep the plain texts.
        { "Weg[77]", "Weg", "Weg", "", "Weg", 77 },
        { "x:y:[Alt/3]", "x:y: [Alt]", "x:y:", "Alt", "Alt", 3 },
        // A caption with a slash keeps it.
        { "Stufe[QSL/eQSL/2]", "Stufe [QSL/eQSL]", "Stufe", "QSL/eQSL", "QSL/eQSL", 2 },
        { "ohne Klammer", "ohne Klammer", "ohne Klammer", "", "ohne Klammer", 0 },
    };
    for (const auto& c : faelle) {
        TZuletztBesuchtRec e;
        e.anzeigecaption2 = QStringLiteral("alt");
        r.EintragAusKey(e, QString::fromUtf8(c.key));
        EXPECT_EQ(e.anzeigecaption_alt, QString::fromUtf8(c.alt)) << c.key;
        EXPECT_EQ(e.anzeigecaption1, QString::fromUtf8(c.eins)) << c.key;
        EXPECT_EQ(e.anzeigecaption2, QString::fromUtf8(c.zwei)) << c.key;
        EXPECT_EQ(e.grkcaption, QString::fromUtf8(c.grk)) << c.key;
        EXPECT_EQ(e.grknr, c.nr) << c.key;
        EXPECT_EQ(e.komplett, QString::fromUtf8(c.key));
    }
    SeitenpanelTestForm::Aufraeumen();
}

TEST(SeitenpanelSuche, RankingAsATable)
{
    SuchPanel p;
    const struct
    {
        const char* suche;
        const char* liste;
    } faelle[] = {
        // Three settings of one chapter match both words: chapter and group six hits each, the
        // chapter's line sorting higher; the other group has one hit.
        { "linien farbe", "\"Darstellung;Karten\",\"Karten;\",\"Gitter;\"" },
        { "Linien  Farbe", "\"Darstellung;Karten\",\"Karten;\",\"Gitter;\"" }, // the empty word adds nothing
        { "rahmen", "\"Karten;\"" }, // a summary chapter credits only its group
        { "blau", "\"Gitter;\"" }, // a string variable's value
        { "beta", "\"Gitter;\"" }, // a drop-down's entries
        { "extra", "\"Extras;\"" }, // two groups, one pair of display lines
        { "eins", "" }, // hidden settings are not searched
        { "ganz", "" }, // outside every group and chapter
        { "xyz", "" },
        { "", "" },
    };
    for (const auto& c : faelle)
        EXPECT_EQ(p.Suche(QString::fromUtf8(c.suche)), QString::fromUtf8(c.liste)) << c.suche;

    TRechtsCtrlBasis& r = p.r();
    p.Suche(QStringLiteral("extra"));
    // The higher identifier sorts first; the second group's place stays empty.
    EXPECT_EQ(r.Suchergebnis[0].grknr, 29);
    EXPECT_EQ(r.Suchergebnis[0].komplett, QStringLiteral("Extras[29]"));
    EXPECT_TRUE(r.Suchergebnis[1].anzeigecaption1.isEmpty());
    EXPECT_TRUE(r.Suchergebnis[1].komplett.isEmpty());
    EXPECT_FALSE(r.intimersuche);
    EXPECT_FALSE(r.panelrechtslocked);

    // A drawing lock somebody else holds stays held; a search that is running is not entered again.
    r.panelrechtslocked = true;
    EXPECT_EQ(p.Suche(QStringLiteral("blau")), QStringLiteral("\"Gitter;\""));
    EXPECT_TRUE(r.panelrechtslocked);
    r.panelrechtslocked = false;
    r.intimersuche = true;
    EXPECT_EQ(p.Suche(QStringLiteral("beta")), QStringLiteral("\"Gitter;\""));
    r.intimersuche = false;
}

TEST(SeitenpanelSuche, OnlyTheTenBestAppear)
{
    SeitenpanelTestForm f;
    bool b[12] {};
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        for (int k = 0; k < 12; ++k) {
            r.AddStdGruppe(
                QStringLiteral("Gruppe %1").arg(k), "G", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {});
            r.AddStdCheckbox("Treffer", &b[k], {}, false, Mitte, 0);
            if (k == 3)
                r.AddStdCheckbox("noch ein Treffer", &b[k], {}, false, Mitte, 0);
            r.AddStdEndGruppe();
        }
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    r.Suchfeld = QStringLiteral("treffer");
    r.TimerSucheTimer();
    const QStringList l = TToStrings::commaTextToList(r.ssuchergebnis);
    ASSERT_EQ(l.size(), 10);
    EXPECT_EQ(l[0], QStringLiteral("Gruppe 3;")); // two hits
    for (const TZuletztBesuchtRec& e : r.Suchergebnis)
        EXPECT_FALSE(e.anzeigecaption1.isEmpty());
    SeitenpanelTestForm::Aufraeumen();
}

namespace {
class SeitenpanelZuletztSuche : public ::testing::Test
{
protected:
    void SetUp() override
    {
        altHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", altHome); }
    static QString Gespeichert()
    {
        QString s;
        ToStrings.LeseRegistryString(
            TRechtsCtrlBasis::ZuletztBesuchtSchluessel(), QStringLiteral("Rechts1"), s);
        return s;
    }
    QTemporaryDir dir;
    QByteArray altHome;
};

void Deklariere(TRechtsCtrlBasis& r, bool* b, int bereich = 1)
{
    r.SetExpertenmodusIndex(bereich);
    r.AddStdGruppe("Linien, \"alt\"", "L", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {}); // 1, 2
    r.AddStdKapitel("Farben", false, "", eRechtsCtrlFeldtypNone, nullptr, {}, Mitte, false); // 3, 4
    r.AddStdCheckbox("Farbe, \"hell\"", &b[0], {}, false, Mitte, 0); // 5
    r.AddStdEndGruppe(); // 6..8
    r.AddStdGruppe("Gitter", "G", false, {}, "", eRechtsCtrlFeldtypNone, nullptr, {}); // 9, 10
    r.AddStdCheckbox("Gitter fein", &b[1], {}, false, Mitte, 0); // 11
    r.AddStdEndGruppe(); // 12..14
    r.AddStdZuletztBesucht();
}
} // namespace

TEST_F(SeitenpanelZuletztSuche, TheListRoundTripsAsExactCommaTextWithCommasAndQuotes)
{
    bool b[2] {};
    {
        SeitenpanelTestForm f;
        f.deklaration = [&](TRechtsCtrlBasis& r) { Deklariere(r, b); };
        f.Bauen();
        TRechtsCtrlBasis& r = *f.rc;
        r.GruppenSchalterOnClick(10);
        r.GetVarPointer(Finde<QCheckBox>(r, 11));
        r.GruppenSchalterZurueckOnClick(nullptr);
        r.OeffneGruppeManuell(1);
        r.KapitelEinAus(4);
        ASSERT_NE(Finde<QCheckBox>(r, 5), nullptr);
        r.GetVarPointer(Finde<QCheckBox>(r, 5));
        EXPECT_EQ(
            Gespeichert(), QStringLiteral("\"Farbe, \"\"hell\"\"[Farben/3]\",\"Gitter fein[Gitter/10]\""));
        SeitenpanelTestForm::Aufraeumen();
    }
    // A new panel reads the same entries back.
    SeitenpanelTestForm f;
    f.deklaration = [&](TRechtsCtrlBasis& r) { Deklariere(r, b); };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    ASSERT_GT(r.ID_KapitelBtn_Zuletztbesucht, 0);
    EXPECT_EQ(r.ZuletztBesucht[0].komplett, QStringLiteral("Farbe, \"hell\"[Farben/3]"));
    EXPECT_EQ(r.ZuletztBesucht[0].anzeigecaption1, QStringLiteral("Farbe, \"hell\""));
    EXPECT_EQ(r.ZuletztBesucht[0].anzeigecaption2, QStringLiteral("Linien, \"alt\" > Farben"));
    EXPECT_EQ(r.ZuletztBesucht[1].komplett, QStringLiteral("Gitter fein[Gitter/10]"));
    EXPECT_TRUE(r.ZuletztBesucht[2].komplett.isEmpty());
    // The list text quotes each item whole and doubles the captions' own quotes, so the list
    // shows them as they are.
    EXPECT_EQ(r.szuletztbesucht,
        QStringLiteral("\"Farbe, \"\"hell\"\";Linien, \"\"alt\"\" > Farben\",\"Gitter fein;Gitter\""));
    r.ZuletztBesuchtZeigenClick();
    EXPECT_EQ(r.tsControllists[1],
        (QStringList { "Farbe, \"hell\";Linien, \"alt\" > Farben", "Gitter fein;Gitter" }));
    // Written back unchanged when the same setting changes again.
    const QString vorher = Gespeichert();
    r.OeffneGruppeManuell(1);
    r.KapitelEinAus(4);
    r.GetVarPointer(Finde<QCheckBox>(r, 5));
    EXPECT_EQ(Gespeichert(), vorher);
    SeitenpanelTestForm::Aufraeumen();
}

TEST_F(SeitenpanelZuletztSuche, OpeningAnEntryOpensItsGroupAndChapterOrTellsTheUser)
{
    ToStrings.SchreibeRegistryString(TRechtsCtrlBasis::ZuletztBesuchtSchluessel(), QStringLiteral("Rechts1"),
        QStringLiteral("\"Farbe[Farben/3]\",\"Fein[Gitter/5]\",\"Weg[Verschwunden/99]\""), 0);
    bool b[2] {};
    SeitenpanelTestForm f;
    f.deklaration = [&](TRechtsCtrlBasis& r) { Deklariere(r, b); };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    RecordingMessageService meldungen;
    BaseHooks::ScopedMessageService hook(&meldungen);

    // A chapter by its identifier: its group opens, then the chapter.
    EXPECT_FALSE(KapitelOffen(r, 3));
    r.OeffneEintrag(0, false);
    EXPECT_EQ(r.aktgruppencaption, QStringLiteral("Linien, \"alt\""));
    EXPECT_TRUE(KapitelOffen(r, 3));
    // Opening it again leaves it open.
    r.OeffneEintrag(0, false);
    EXPECT_TRUE(KapitelOffen(r, 3));
    EXPECT_FALSE(r.panelrechtslocked);

    // Identifier 5 is a setting now: the caption finds the group.
    r.GruppenSchalterZurueckOnClick(nullptr);
    r.OeffneEintrag(1, false);
    EXPECT_EQ(r.aktgruppencaption, QStringLiteral("Gitter"));
    EXPECT_TRUE(meldungen.shown.empty());

    // Neither identifier nor caption exists any more.
    r.OeffneEintrag(2, false);
    ASSERT_EQ(meldungen.shown.size(), 1u);
    EXPECT_EQ(meldungen.shown[0].kind, QStringLiteral("Hinweis"));
    EXPECT_EQ(meldungen.shown[0].caption, QStringLiteral("Einstellungen"));
    EXPECT_EQ(meldungen.shown[0].ueberschrift, QStringLiteral("Das Thema wurde nicht gefunden."));
    EXPECT_EQ(meldungen.shown[0].text,
        QStringLiteral(
            "Wahrscheinlich wurde das Thema bei einem Programmupdate umbenannt und ist unter einer leicht "
            "geänderten Bezeichnung bei den Einstellungen weiterhin vorhanden."));
    // Rows past the list open nothing and say nothing.
    r.OeffneEintrag(3, false);
    r.OeffneEintrag(-1, true);
    EXPECT_EQ(meldungen.shown.size(), 1u);
    SeitenpanelTestForm::Aufraeumen();
}

TEST_F(SeitenpanelZuletztSuche, TheSearchRunsAfterThePauseAndItsResultOpens)
{
    ToStrings.SchreibeRegistryString(TRechtsCtrlBasis::ZuletztBesuchtSchluessel(), QStringLiteral("Rechts1"),
        QStringLiteral("Farbe[Farben/3]"), 0);
    bool b[2] {};
    SeitenpanelTestForm f;
    f.deklaration = [&](TRechtsCtrlBasis& r) { Deklariere(r, b); };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    auto* verzoegerung = new QTimer(&f);
    r.SetzeTimerSuche(verzoegerung);
    EXPECT_EQ(verzoegerung->interval(), 200);
    EXPECT_TRUE(verzoegerung->isSingleShot());

    auto* feld = Finde<QLineEdit>(r, r.ID_Suche_Suchfeld);
    ASSERT_NE(feld, nullptr);
    feld->setText(QStringLiteral("fein"));
    // Nothing searched yet: the search waits for the pause after the last change.
    EXPECT_TRUE(verzoegerung->isActive());
    EXPECT_TRUE(r.ssuchergebnis.isEmpty());
    feld->setText(QStringLiteral("gitter fein"));
    EXPECT_TRUE(verzoegerung->isActive());

    r.TimerSucheTimer(); // the pause is over
    EXPECT_FALSE(verzoegerung->isActive());
    EXPECT_EQ(r.Suchfeld, QStringLiteral("gitter fein"));
    EXPECT_EQ(r.ssuchergebnis, QStringLiteral("\"Gitter;\""));
    const int liste = [&] {
        for (int i = 0; i < int(r.arr.size()); ++i)
            if (r.arr[size_t(i)].VarAdresse() == &r.ssuchergebnis)
                return i;
        return -1;
    }();
    ASSERT_GT(liste, 0);
    auto* lw = Finde<QListWidget>(r, liste);
    ASSERT_NE(lw, nullptr);
    EXPECT_TRUE(r.arr[size_t(liste)].visible);
    EXPECT_FALSE(lw->isHidden());
    ASSERT_EQ(lw->count(), 1);
    EXPECT_EQ(lw->item(0)->text(), QStringLiteral("Gitter\n"));

    // Redrawing an item takes its two lines from the list's entries; other lists and rows nothing.
    lw->item(0)->setText(QString());
    r.ControlListZeichnen(0, 1);
    EXPECT_EQ(lw->item(0)->text(), QStringLiteral("Gitter\n"));
    r.ControlListZeichnen(1, 1);
    r.ControlListZeichnen(0, 7);
    r.ControlListZeichnen(0, 11);

    // Clicking the entry opens the group and hides the results.
    lw->setCurrentRow(0);
    r.SuchergebnisClick(lw);
    EXPECT_EQ(r.aktgruppencaption, QStringLiteral("Gitter"));
    EXPECT_TRUE(lw->isHidden());
    EXPECT_TRUE(r.arr[size_t(r.ID_Suche_Suchfeld)].visible);

    // The button beside the search field shows the recently visited view instead of the field.
    QPushButton* zeigen = nullptr;
    for (QPushButton* b : feld->parentWidget()->findChildren<QPushButton*>())
        if (b->toolTip() == QStringLiteral("Letzte Einstellungen zeigen"))
            zeigen = b;
    ASSERT_NE(zeigen, nullptr);
    zeigen->click();
    EXPECT_TRUE(r.arr[size_t(r.ID_KapitelBtn_Zuletztbesucht)].visible);
    EXPECT_FALSE(r.arr[size_t(r.ID_Suche_Suchfeld)].visible);
    EXPECT_TRUE(KapitelOffen(r, r.ID_KapitelBtn_Zuletztbesucht));
    // Entering the search field brings the search back.
    QFocusEvent fokus(QEvent::FocusIn);
    QApplication::sendEvent(feld, &fokus);
    EXPECT_FALSE(r.arr[size_t(r.ID_KapitelBtn_Zuletztbesucht)].visible);
    EXPECT_TRUE(r.arr[size_t(r.ID_Suche_Suchfeld)].visible);
    EXPECT_FALSE(KapitelOffen(r, r.ID_KapitelBtn_Zuletztbesucht));
    SeitenpanelTestForm::Aufraeumen();
}

TEST_F(SeitenpanelZuletztSuche, OpeningTheRecentChapterItselfSwitchesToTheRecentView)
{
    ToStrings.SchreibeRegistryString(TRechtsCtrlBasis::ZuletztBesuchtSchluessel(), QStringLiteral("Rechts1"),
        QStringLiteral("Farbe[Farben/3]"), 0);
    bool b[2] {};
    SeitenpanelTestForm f;
    f.deklaration = [&](TRechtsCtrlBasis& r) { Deklariere(r, b); };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    const int k = r.ID_KapitelBtn_Zuletztbesucht;
    const int feld = r.ID_Suche_Suchfeld;
    ASSERT_GT(k, 0);
    ASSERT_GT(feld, 0);
    EXPECT_TRUE(r.arr[size_t(feld)].visible);
    // The chapter stands shut beside the search field; opening it by its button hides the field.
    r.VisibleElementByID(k, true, false);
    ASSERT_FALSE(KapitelOffen(r, k));
    r.KapitelEinAus(k + 1);
    EXPECT_TRUE(KapitelOffen(r, k));
    EXPECT_TRUE(r.arr[size_t(k)].visible);
    EXPECT_FALSE(r.arr[size_t(feld)].visible);
    // Shutting it changes nothing else.
    r.KapitelEinAus(k + 1);
    EXPECT_FALSE(KapitelOffen(r, k));
    EXPECT_TRUE(r.arr[size_t(k)].visible);
    EXPECT_FALSE(r.arr[size_t(feld)].visible);
    SeitenpanelTestForm::Aufraeumen();
}

TEST_F(SeitenpanelZuletztSuche, ADeclarationWithoutTheChapterLeavesItsFormerIdentifiersAlone)
{
    ToStrings.SchreibeRegistryString(TRechtsCtrlBasis::ZuletztBesuchtSchluessel(), QStringLiteral("Rechts1"),
        QStringLiteral("Farbe[Farben/3]"), 0);
    bool b[2] {};
    bool mitKapitel = true;
    bool unten[12] {};
    SeitenpanelTestForm f;
    f.deklaration = [&](TRechtsCtrlBasis& r) {
        Deklariere(r, b, mitKapitel ? 1 : 0);
        if (!mitKapitel)
            for (bool& u : unten)
                r.AddStdCheckbox("unten", &u, {}, false, Unten, 0);
    };
    f.Bauen();
    TRechtsCtrlBasis& r = *f.rc;
    const int feld = r.ID_Suche_Suchfeld;
    ASSERT_GT(feld, 0);
    // Declared again for an area without the list: the same places hold plain check boxes now.
    mitKapitel = false;
    f.Bauen();
    ASSERT_LT(feld, int(r.arr.size()));
    EXPECT_EQ(r.ID_Suche_Suchfeld, 0);
    r.ZeigeZuletztBesucht(true, true);
    EXPECT_TRUE(r.arr[size_t(feld)].visible);
    SeitenpanelTestForm::Aufraeumen();
}
