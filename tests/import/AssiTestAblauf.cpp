// The import wizard driven headless through its pages on fixture files: what each page shows,
// what "weiter", "zurück", cancel, "mehr  >>" and finishing store in the definition, checked
// against the bytes of the record layout.
#include "ImportTestOrdner.h"

#include "base/ToSetupLayout.h"
#include "import/AssiRegeln.h"
#include "import/TLogEinlesenAssiCtrl.h"
#include "import/TLogEinlesenAssiForm.h"
#include "import/TLogImportFeldzuordnungKomplettCtrl.h"
#include "import/TLogImportFeldzuordnungKomplettForm.h"
#include "import/TPzTextFileViewer.h"
#include "import/TdbImporteinstellung.h"
#include "logbook/TdbProject.h"
#include "ui/MeldungWinRecs.h"
#include "ui/ToGrafik.h"
#include "ui/ToLayoutBasis.h"
#include "ui/ToMessages.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"
#include "ui/UiHooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <stdexcept>
#include <vector>

namespace {

using AssiForm = TLogEinlesenAssiForm;

// Offsets of the definition record the wizard writes.
constexpr int oDateiTyp = 7522, oTrennz = 7523, oZusammen = 7524, oTextzeichen = 7525, oErsteZeile = 7526,
              oDBBlock = 7530, oKeinLogbuch = 9246, oNummern = 9247, oTrenner = 9303, oUTCEndNr = 9271;
// Column numbers at 9247 in their stored order: Call, Mode, Freq, Band, Datum, UTC, QSL rcvd, …
constexpr int nCall = 0, nMode = 1, nDatum = 4, nUTC = 5, nName = 18;

// Runs the wizard once per lauf() call. The controller reads and writes the definition held by
// traeger while the step lambdas act on the open form; byte(), zahl() and the column readers look
// at the stored record, so a test can tell what a page shows from what has been saved. The
// definition outlives a single lauf(), so a second run in the same test starts from what the first
// one left.
class AssiAblauf : public ::testing::Test
{
protected:
    ImportTestOrdner o;
    // Both holders go to the controller as raw pointers. They are declared before ctrl, and
    // members are destroyed in reverse order, so they still exist while ctrl is torn down.
    std::unique_ptr<TdbProject> projekt;
    std::unique_ptr<TdbImporteinstellung> traeger;
    TLogEinlesenAssiCtrl ctrl;
    // The windows are driven, never shown; each test sets what answers them.
    BaseHooks::ScopedSeam<&TLogEinlesenAssiCtrl::ModalErsatz> assiModal { nullptr };
    BaseHooks::ScopedSeam<&TLogImportFeldzuordnungKomplettCtrl::ModalErsatz> zuordnungModal { nullptr };

    AssiAblauf()
    {
        projekt = std::make_unique<TdbProject>(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
        projekt->Clear();
        traeger = std::make_unique<TdbImporteinstellung>(eImporteinstellung, eTreiberSQLite);
        traeger->Clear();
        // The message object is a singleton, so its mode and its recorded list would carry over
        // from an earlier test. The list must start empty because tests count its entries.
        ToMessages::instance().setTestModus(true);
        ToMessages::instance().testAnzeigen.clear();
    }
    ~AssiAblauf() override
    {
        ToMessages::instance().setTestModus(false);
        ToMessages::instance().testAnzeigen.clear();
    }

    // Each call truncates and rewrites the same log.txt, so a second file in one test replaces the
    // first. The QFile closes as the function returns, which flushes the content before the wizard
    // opens the path.
    QString datei(const QByteArray& inhalt)
    {
        const QString pfad = o.ordner("dateien") + QStringLiteral("log.txt");
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
        return pfad;
    }
    // Runs the wizard on the file; the hook drives the window and gives the result.
    bool lauf(const QByteArray& inhalt, const std::function<void(AssiForm&)>& schritte)
    {
        ctrl.Init(nullptr, projekt.get(), traeger.get(), datei(inhalt));
        // Execute() reaches the window through this hook, so it has to be in place before that
        // call. It is taken back when lauf() returns.
        BaseHooks::ScopedSeam<&TLogEinlesenAssiCtrl::ModalErsatz> fenster([&](TpzForm& f) {
            auto& form = static_cast<AssiForm&>(f);
            // A child of a hidden window reports isVisible() as false, so without this the
            // visibility checks on the buttons could not succeed.
            form.show();
            // An ASSERT_ that fails in the steps leaves just the lambda, and lauf() still returns
            // the form's result. Tests that go on to read the finished definition therefore check
            // that flag first.
            schritte(form);
            return form.result();
        });
        return ctrl.Execute();
    }
    // Takes a new copy of the record at each call, so a check between two clicks sees what has
    // been stored up to that moment.
    QByteArray bytes() const { return traeger->getRecImporteinstellung().alsBytes(); }
    // The cast keeps the value in 0 to 255; a plain char may be signed and would turn a stored
    // true, 255, into -1.
    int byte(int offset) const { return uint8_t(bytes().at(offset)); }
    // Builds a 32-bit number with the lowest byte first: 6, 0, 0, 0 gives 6, and 44, 1, 0, 0 gives
    // 44 + 256 = 300. Each byte becomes unsigned before the shift, otherwise one above 127 would
    // be sign-extended over the higher bytes.
    int32_t zahl(int offset) const
    {
        const QByteArray b = bytes();
        return int32_t(uint32_t(uint8_t(b[offset])) | uint32_t(uint8_t(b[offset + 1])) << 8
            | uint32_t(uint8_t(b[offset + 2])) << 16 | uint32_t(uint8_t(b[offset + 3])) << 24);
    }
    // Name, type, width and format of column k as stored.
    QByteArray name(int k) const
    {
        const QByteArray b = bytes();
        // Column records are 33 bytes apart and k counts from 1, so column 2 starts at 7530 + 33 =
        // 7563. The first byte holds the length and the characters follow; bytes behind that
        // length are left out.
        const int p = oDBBlock + 33 * (k - 1);
        return b.mid(p + 1, uint8_t(b[p]));
    }
    // The type letter follows the length byte and the eleven characters a name can have, hence 12.
    char typ(int k) const { return bytes().at(oDBBlock + 33 * (k - 1) + 12); }
    // The width is a single byte, so 255 is the highest value it can hold; the tests expect it for
    // a last column that takes the rest of the line.
    int anz(int k) const { return byte(oDBBlock + 33 * (k - 1) + 17); }
    QByteArray format(int k) const
    {
        const QByteArray b = bytes();
        // The format has the same shape as the name, a length byte and then the characters. Eight
        // characters end at offset 27 of the 33.
        const int p = oDBBlock + 33 * (k - 1) + 19;
        return b.mid(p + 1, uint8_t(b[p]));
    }

    // The three helpers click the real button, so a disabled one leaves the page as it is.
    static void weiter(AssiForm& f) { QTest::mouseClick(f.btnweiter, Qt::LeftButton); }
    static void zurueck(AssiForm& f) { QTest::mouseClick(f.btnzurueck, Qt::LeftButton); }
    static void beenden(AssiForm& f) { QTest::mouseClick(f.btnBeenden, Qt::LeftButton); }
    // Finds a box by its caption in the rule table, relying on the form's Zuordnung array having
    // the same order as AssiRegeln::Zuordnungen. An unknown caption ends in nullptr, so callers
    // must spell it exactly as the table does.
    static QComboBox* liste(AssiForm& f, const char* caption)
    {
        for (int i = 0; i < 24; ++i)
            if (QLatin1String(AssiRegeln::Zuordnungen[i].caption) == QLatin1String(caption))
                return f.Zuordnung[size_t(i)];
        return nullptr;
    }
    static void waehle(QComboBox* cb, int index)
    {
        cb->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user.
        // Emitting it by hand makes the form react as if the entry had been picked.
        emit cb->activated(index);
    }
    static void formatFuer(AssiForm& f, int spalte, const char* eintrag)
    {
        // The format belongs to the selected column, so the row is set first. Columns count from 1
        // and list rows from 0. An entry that findText() does not know would arrive as -1 and
        // clear the box.
        f.eNummer->setCurrentRow(spalte - 1);
        waehle(f.eFormat, f.eFormat->findText(QString::fromLatin1(eintrag)));
    }
    static void nameFuer(AssiForm& f, int spalte, const QString& name)
    {
        f.eNummer->setCurrentRow(spalte - 1);
        // setText() raises textChanged but not textEdited, so the form has to follow the former
        // for a name set here to reach the column lists.
        f.eName->setText(name);
    }
};

// The first two lines hold four semicolons each, which is what the separator guess compares. The
// last line has a fifth one inside the quoted name, so the number of columns there depends on the
// text qualifier.
const QByteArray Getrennt = "CALL;QSO_DATE;TIME_ON;MODE;NAME\n"
                            "W1ABC;12.12.97;1200;CW;Ann\n"
                            "K2AB;13.12.97;1300;SSB;\"Smith; John\"\n";

TEST_F(AssiAblauf, FensterAufbau)
{
    // The steps never leave the start page, so the returned result carries no information and is
    // dropped.
    lauf(Getrennt, [&](AssiForm& f) {
        EXPECT_EQ(f.windowTitle(), "Logbuchimport");
        EXPECT_EQ(f.property("HelpContext").toInt(), 300050002);
        // The widgets are looked up by object name. Renaming one in the form fails here, and the
        // streamed name tells which one is meant.
        for (const char* n : { "pages", "tabAnfang", "tab1", "tab2a", "tab2b", "tab3", "btnzurueck",
                 "btnabbruch", "btnweiter", "btnhilfe", "btnBeenden", "eGetrennt", "eFest", "eErsteZeile",
                 "eDatei1", "eSemikolon", "eKomma", "eTab", "eLeerzeichen", "eAnderes", "eAnderesZeichen",
                 "eZusammen", "eTextZeichen", "eDatei2a", "eDatei2b", "eDatei3", "eNummer", "eFormat",
                 "eNameList", "eName", "eErste", "LogCheck", "ZuordGroup", "Button1", "cbRufZNr", "cbSATNr" })
            EXPECT_NE(f.findChild<QWidget*>(QString::fromLatin1(n)), nullptr) << n;
        EXPECT_EQ(f.pages->count(), 5);
        EXPECT_EQ(f.btnzurueck->pzKind(), bkZurueck);
        EXPECT_EQ(f.btnabbruch->pzKind(), bkCancel);
        EXPECT_EQ(f.btnweiter->pzKind(), bkWeiter);
        EXPECT_EQ(f.btnhilfe->pzKind(), bkHelp);
        EXPECT_EQ(f.btnBeenden->pzKind(), bkOK);
        EXPECT_EQ(f.Button1->text(), "mehr  >>");
        EXPECT_EQ(f.eTextZeichen->count(), 5);
        EXPECT_EQ(f.eTextZeichen->itemText(4), "[Kein]");
        EXPECT_EQ(f.eFormat->count(), 24);
        EXPECT_EQ(f.eNameList->itemText(0), "<anderer Name>");
        EXPECT_TRUE(f.FormInitOK);

        // Start page: no way back, no finish.
        EXPECT_EQ(f.pages->currentWidget(), f.tabAnfang);
        EXPECT_FALSE(f.btnzurueck->isEnabled());
        EXPECT_TRUE(f.btnweiter->isEnabled());
        EXPECT_FALSE(f.btnBeenden->isVisible());
        EXPECT_TRUE(f.btnabbruch->isVisible());

        int thema = 0;
        {
            // The help hook lives in its own block so that it is gone before the later checks. The
            // click must deliver the same number as the HelpContext property and leave the window
            // open.
            UiHooks::Scoped hilfe(TUiHooks { .hilfe = [&](int t) { thema = t; } });
            QTest::mouseClick(f.btnhilfe, Qt::LeftButton);
        }
        EXPECT_EQ(thema, 300050002);
        EXPECT_TRUE(f.isVisible());
    });
}

TEST_F(AssiAblauf, GetrenntBisZumEnde)
{
    // One pass from the start page to the finish. A page's input reaches the definition when
    // "weiter" leaves that page, so the byte checks follow the click and the widget checks precede
    // it.
    const bool ok = lauf(Getrennt, [&](AssiForm& f) {
        EXPECT_EQ(byte(oDateiTyp), 0); // the guess runs when page 1 is entered
        weiter(f);
        ASSERT_EQ(f.pages->currentWidget(), f.tab1);
        EXPECT_TRUE(ctrl.Gestartet());
        EXPECT_EQ(byte(oDateiTyp), 2);
        EXPECT_EQ(byte(oTrennz), ';');
        EXPECT_TRUE(f.eGetrennt->isChecked());
        // The text is trimmed so that blanks around the number do not matter.
        EXPECT_EQ(f.eErsteZeile->text().trimmed(), "0");
        EXPECT_EQ(f.eDatei1->ZeilenText(0), "CALL;QSO_DATE;TIME_ON;MODE;NAME");
        f.eErsteZeile->setText("2");
        weiter(f);

        ASSERT_EQ(f.pages->currentWidget(), f.tab2a);
        EXPECT_EQ(zahl(oErsteZeile), 2);
        EXPECT_TRUE(f.eSemikolon->isChecked());
        // Entry 4 is "[Kein]", meaning no qualifier. The definition still holds 0 at this point.
        EXPECT_EQ(f.eTextZeichen->currentIndex(), 4);
        // Without the qualifier the value holding the separator takes two columns.
        EXPECT_EQ(f.eDatei2a->ZeilenText(2), "K2AB |13.12.97|1300   |SSB |\"Smith| John\"");
        waehle(f.eTextZeichen, 0);
        // With the quote as qualifier the two halves become one value again and the quotes
        // disappear. The value 1300 is padded to seven characters because the heading TIME_ON
        // above it is that wide.
        EXPECT_EQ(f.eDatei2a->ZeilenText(2), "K2AB |13.12.97|1300   |SSB |Smith; John");
        f.eKomma->click();
        // The line contains no comma, so it becomes a single column and shows its semicolons as
        // plain text.
        EXPECT_EQ(f.eDatei2a->ZeilenText(0), "CALL;QSO_DATE;TIME_ON;MODE;NAME");
        f.eSemikolon->click();

        // Back stores nothing: the qualifier is not in the definition, and page 2a shows it so.
        zurueck(f);
        ASSERT_EQ(f.pages->currentWidget(), f.tab1);
        EXPECT_EQ(byte(oTextzeichen), 0);
        weiter(f);
        EXPECT_EQ(f.eTextZeichen->currentIndex(), 4);
        waehle(f.eTextZeichen, 0);
        // Switched on so that the finished record shows a true flag; no line has two separators in
        // a row, so the columns stay the same.
        f.eZusammen->click();
        weiter(f);

        ASSERT_EQ(f.pages->currentWidget(), f.tab3);
        // 34 is the code of the double quote; the flag below is stored as 255 for true.
        EXPECT_EQ(byte(oTextzeichen), 34);
        EXPECT_EQ(byte(oZusammen), 255);
        EXPECT_FALSE(f.btnweiter->isEnabled());
        EXPECT_TRUE(f.btnBeenden->isVisible());
        EXPECT_FALSE(f.btnabbruch->isVisible());
        // Five columns, although the last line holds five semicolons: the quoted one does not
        // count.
        ASSERT_EQ(f.eNummer->count(), 5);
        // Column numbers are padded to two places, so the entry for 1 starts with a blank.
        EXPECT_EQ(f.eNummer->item(0)->text(), " 1");
        EXPECT_EQ(liste(f, "SAT")->count(), 5);
        EXPECT_EQ(f.eDatei3->ZeilenText(2), "K2AB |13.12.97|1300   |SSB |Smith; John");

        // Selecting a column shows its default name; the name list falls back to "<anderer Name>".
        f.eNummer->setCurrentRow(1);
        EXPECT_EQ(f.eName->text(), "Feld02");
        EXPECT_EQ(f.eNameList->currentText(), "<anderer Name>");
        EXPECT_EQ(f.eFormat->currentText(), "Standard");

        // Formats: the first eight characters and the date type, kept when "Standard" follows.
        formatFuer(f, 2, "01.02.2021");
        EXPECT_EQ(f.DBBlock()[1].text(DBFeld::F("Format")), "01.02.20");
        EXPECT_EQ(f.DBBlock()[1].zeichen(DBFeld::F("typ")), QChar(u'd'));
        formatFuer(f, 2, "Standard");
        EXPECT_TRUE(f.DBBlock()[1].text(DBFeld::F("Format")).isEmpty());
        EXPECT_EQ(f.DBBlock()[1].zeichen(DBFeld::F("typ")), QChar(u'd'));
        formatFuer(f, 3, "01:23");
        // "01:23" is a time and not a date, so the type stays empty, while the date format above
        // had set 'd'.
        EXPECT_EQ(f.DBBlock()[2].zeichen(DBFeld::F("typ")), QChar(0));

        // Names: an exact name selects its list, another spelling only renames the entries.
        nameFuer(f, 1, "CALL");
        EXPECT_EQ(liste(f, "Call")->currentIndex(), 0);
        // A changed name is rewritten in the entries of the other lists too, but it selects a
        // column just in the list the name belongs to; Band stays at -1.
        EXPECT_EQ(liste(f, "Band")->itemText(0), " 1  CALL");
        EXPECT_EQ(liste(f, "Band")->currentIndex(), -1);
        nameFuer(f, 5, "name");
        EXPECT_EQ(liste(f, "Name")->itemText(4), " 5  name");
        EXPECT_EQ(liste(f, "Name")->currentIndex(), -1);
        f.eNummer->setCurrentRow(3);
        waehle(f.eNameList, f.eNameList->findText("MODE"));
        // Picking a known name copies it into the edit field and locks that field; entry 0,
        // "<anderer Name>", unlocks it again.
        EXPECT_EQ(f.eName->text(), "MODE");
        EXPECT_FALSE(f.eName->isEnabled());
        EXPECT_EQ(liste(f, "Mode")->currentIndex(), 3);
        waehle(f.eNameList, 0);
        EXPECT_TRUE(f.eName->isEnabled());
        nameFuer(f, 2, "QSO_DATE_LANG_1");
        // A name has room for eleven characters, so "QSO_DATE_LANG_1" is cut to "QSO_DATE_LA".
        EXPECT_EQ(f.DBBlock()[1].text(DBFeld::F("s")), "QSO_DATE_LA");

        // A date column without a format refuses the finish and points at the format.
        waehle(liste(f, "Datum"), 1);
        // The selection is moved away from the date column first. That makes the later check on
        // row 1 prove that the refusal itself went back to column 2.
        f.eNummer->setCurrentRow(0);
        beenden(f);
        ASSERT_EQ(ToMessages::instance().testAnzeigen.size(), 1u);
        EXPECT_EQ(ToMessages::instance().testAnzeigen[0].art, "Achtung");
        EXPECT_EQ(ToMessages::instance().testAnzeigen[0].ueberschrift, "Eingabedaten unvollständig!");
        EXPECT_EQ(ToMessages::instance().testAnzeigen[0].text,
            "Bestimmen Sie die Schreibweise des Datums im Auswahlfeld \"Format\"!");
        EXPECT_EQ(f.eNummer->currentRow(), 1);
        EXPECT_EQ(f.pages->currentWidget(), f.tab3);
        EXPECT_NE(f.result(), int(QDialog::Accepted));
        // The refused finish must not store half of the page: the date number is still 0 although
        // column 2 is chosen in its list.
        EXPECT_EQ(byte(oNummern + nDatum), 0);

        // Row 1 is still selected after the refusal, so this format goes to column 2. Index 2 in
        // the UTC list below means column 3.
        waehle(f.eFormat, f.eFormat->findText("01.02.2021"));
        waehle(liste(f, "UTC"), 2);
        beenden(f);
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(byte(oDateiTyp), 2);
    EXPECT_EQ(byte(oTrennz), ';');
    EXPECT_EQ(byte(oZusammen), 255);
    EXPECT_EQ(byte(oTextzeichen), '"');
    EXPECT_EQ(zahl(oErsteZeile), 2);
    EXPECT_EQ(name(1), "CALL");
    EXPECT_EQ(name(2), "QSO_DATE_LA");
    EXPECT_EQ(format(2), "01.02.20");
    EXPECT_EQ(typ(2), 'd');
    // Column 3 got a format but no name, so the default name is what gets stored.
    EXPECT_EQ(name(3), "Feld03");
    EXPECT_EQ(format(3), "01:23");
    EXPECT_EQ(name(4), "MODE");
    EXPECT_EQ(name(5), "name");
    EXPECT_EQ(name(6), "");
    EXPECT_EQ(byte(oNummern + nCall), 1);
    EXPECT_EQ(byte(oNummern + nMode), 4);
    EXPECT_EQ(byte(oNummern + nDatum), 2);
    EXPECT_EQ(byte(oNummern + nUTC), 3);
    // The lower-case "name" did not select the Name list, so its number stays 0 even though column
    // 5 carries that text.
    EXPECT_EQ(byte(oNummern + nName), 0);
    EXPECT_EQ(byte(oKeinLogbuch), 0);
    EXPECT_EQ(zahl(oTrenner), 0);
    // Nothing beyond the wizard's fields was written.
    const QByteArray b = bytes();
    EXPECT_EQ(b.left(oDateiTyp), QByteArray(oDateiTyp, '\0'));
    EXPECT_EQ(b.mid(9303), QByteArray(b.size() - 9303, '\0'));
}

TEST_F(AssiAblauf, AbbruchBehaeltDasGespeicherte)
{
    // Cancelling does not roll back pages already left with "weiter": the 3 from page 1 stays
    // stored. The qualifier was chosen on page 2a, which was never left forward, so it stays 0.
    const bool ok = lauf(Getrennt, [&](AssiForm& f) {
        weiter(f);
        f.eErsteZeile->setText("3");
        weiter(f);
        waehle(f.eTextZeichen, 1);
        QTest::mouseClick(f.btnabbruch, Qt::LeftButton);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(byte(oDateiTyp), 2);
    EXPECT_EQ(zahl(oErsteZeile), 3);
    EXPECT_EQ(byte(oTextzeichen), 0);
}

// The first line to import is a whole number: a typed "1,5" or word is named and keeps page 1,
// where it would have started the import at line 0.
TEST_F(AssiAblauf, ErsteZeileOhneGanzeZahlBleibtAufSeite1)
{
    // Collected outside the lambda so that the texts can be checked after the window has gone.
    std::vector<QString> meldungen;
    const bool ok = lauf(Getrennt, [&](AssiForm& f) {
        weiter(f);
        ASSERT_EQ(f.pages->currentWidget(), f.tab1);
        // Emptied here so that the two expected messages are the ones raised by the typed input.
        ToMessages::instance().testAnzeigen.clear();
        for (const char* falsch : { "1,5", "x" }) {
            f.eErsteZeile->selectAll();
            // The text is typed key by key over the selected content instead of being set, so it
            // takes the path of real keyboard input, including any check made on key presses.
            QTest::keyClicks(f.eErsteZeile, QString::fromLatin1(falsch));
            weiter(f);
            EXPECT_EQ(f.pages->currentWidget(), f.tab1) << falsch;
        }
        for (const auto& a : ToMessages::instance().testAnzeigen)
            meldungen.push_back(a.text);
        // A valid number afterwards shows that the refusals have not blocked the page.
        f.eErsteZeile->selectAll();
        QTest::keyClicks(f.eErsteZeile, QStringLiteral("2"));
        weiter(f);
        EXPECT_EQ(f.pages->currentWidget(), f.tab2a);
        QTest::mouseClick(f.btnabbruch, Qt::LeftButton);
    });
    EXPECT_FALSE(ok);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(
        meldungen[0], QStringLiteral("Im Feld \"Import beginnen in Zeile\" steht keine Zahl: \"1,5\"."));
    EXPECT_EQ(meldungen[1], QStringLiteral("Im Feld \"Import beginnen in Zeile\" steht keine Zahl: \"x\"."));
    EXPECT_EQ(zahl(oErsteZeile), 2);
}

TEST_F(AssiAblauf, AusnahmeEndetMitFalse)
{
    // Does not use lauf(), since the hook has to throw instead of driving the form. Execute() must
    // catch the exception and report it as a pass that was not finished; otherwise it would escape
    // into the test.
    ctrl.Init(nullptr, projekt.get(), traeger.get(), datei(Getrennt));
    BaseHooks::ScopedSeam<&TLogEinlesenAssiCtrl::ModalErsatz> kaputt(
        [](TpzForm&) -> int { throw std::runtime_error("kaputt"); });
    EXPECT_FALSE(ctrl.Execute());
}

TEST_F(AssiAblauf, Seite3ErneutUndKeinLogbuch)
{
    {
        auto r = std::make_unique<TImporteinstellung>(traeger->getRecImporteinstellung());
        // A column number that was in the definition before the wizard ran. Finishing without a
        // logbook has to clear it together with the numbers chosen on the page.
        r->setSpaltenNr("assiUTCEndNr", 4);
        traeger->setRecImporteinstellung(*r);
    }
    const bool ok = lauf(Getrennt, [&](AssiForm& f) {
        weiter(f);
        weiter(f);
        weiter(f);
        ASSERT_EQ(f.pages->currentWidget(), f.tab3);
        nameFuer(f, 1, "CALL");
        formatFuer(f, 2, "1/2/2021");
        // Going back drops the name and the format just entered, because neither had been stored.
        zurueck(f);
        EXPECT_EQ(f.pages->currentWidget(), f.tab2a);
        weiter(f);
        // Listed once, with the default names again; what was not stored is gone.
        EXPECT_EQ(f.eNummer->count(), 5);
        EXPECT_EQ(liste(f, "Call")->count(), 5);
        EXPECT_EQ(f.DBBlock()[0].text(DBFeld::F("s")), "Feld01");
        EXPECT_TRUE(f.DBBlock()[1].text(DBFeld::F("Format")).isEmpty());
        EXPECT_EQ(liste(f, "Call")->currentIndex(), -1);
        formatFuer(f, 2, "1/2/2021");

        nameFuer(f, 1, "CALL");
        waehle(liste(f, "Datum"), 1);
        // Ticked after a date column was chosen, so the zeros checked below show that the choice
        // is discarded and not merely missing. Names and formats are still stored.
        f.LogCheck->click();
        EXPECT_FALSE(f.ZuordGroup->isEnabled());
        beenden(f);
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(byte(oKeinLogbuch), 255);
    EXPECT_EQ(name(1), "CALL");
    EXPECT_EQ(format(2), "1/2/2021");
    // The 56 numbers occupy 9247 to 9302 and end right before the break positions at 9303. The UTC
    // end number preset to 4 lies among them, at 9271.
    for (int i = 0; i < 56; ++i)
        EXPECT_EQ(byte(oNummern + i), 0) << i;
    EXPECT_EQ(byte(oUTCEndNr), 0);
}

TEST_F(AssiAblauf, NamenAusDerErstenZeile)
{
    // Every name is followed by a semicolon, so the line has 61 separators. The same line is used
    // twice, so unequal counts cannot be what rules the semicolon out.
    QByteArray kopf;
    for (int i = 1; i <= 61; ++i)
        kopf += "N" + QByteArray::number(i) + ";";
    kopf += "\n";
    const bool ok = lauf(kopf + kopf, [&](AssiForm& f) {
        weiter(f);
        // 61 separators: no candidate between 2 and 52, so the guess says fixed width.
        EXPECT_TRUE(f.eFest->isChecked());
        f.eGetrennt->click();
        weiter(f);
        ASSERT_EQ(f.pages->currentWidget(), f.tab2a);
        EXPECT_EQ(byte(oDateiTyp), 2);
        weiter(f);
        // The column count stops at 52, the number of column records: the last starts at 7530 + 33
        // * 51 = 9213 and ends right before the flag at 9246.
        ASSERT_EQ(f.eNummer->count(), 52);
        // Row 0 is selected so that the edit field shows the first column after the names are
        // taken over.
        f.eNummer->setCurrentRow(0);
        f.eErste->click();
        EXPECT_EQ(f.eName->text(), "N1");
        EXPECT_EQ(f.DBBlock()[51].text(DBFeld::F("s")), "N52");
        EXPECT_EQ(liste(f, "QTH")->itemText(51), "52  N52");
        // Names from the first line select nothing.
        EXPECT_EQ(liste(f, "Call")->currentIndex(), -1);
        beenden(f);
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(name(1), "N1");
    EXPECT_EQ(name(52), "N52");
}

// The fields start at characters 1, 6, 14 and 25, counted from 1. Breaks are given as the first
// character of the next field, so 6, 14 and 25 yield widths 5, 8 and 11 plus the rest of the line.
const QByteArray Fest = "CALL DATE    MODE       RST\n"
                        "W1ABC12.12.97CW         599\n"
                        "K2AB 13.12.97SSB        59\n";

TEST_F(AssiAblauf, FesteBreiteMitUmbruechen)
{
    const bool ok = lauf(Fest, [&](AssiForm& f) {
        weiter(f);
        EXPECT_TRUE(f.eFest->isChecked());
        EXPECT_EQ(byte(oDateiTyp), 3);
        weiter(f);
        ASSERT_EQ(f.pages->currentWidget(), f.tab2b);
        // The longest line has 27 characters. The one extra column makes the grid's column number
        // equal to the character position counted from 1.
        EXPECT_EQ(f.eDatei2b->columnCount(), 28);

        // A real press on character 6, then the same and others through the handler.
        const int x = f.eDatei2b->columnViewportPosition(6) + 2;
        const int y = f.eDatei2b->rowViewportPosition(0) + 2;
        // An item view takes mouse input on its viewport, so the click goes there; the two pixels
        // keep it inside the cell.
        QTest::mouseClick(f.eDatei2b->viewport(), Qt::LeftButton, {}, QPoint(x, y));
        EXPECT_EQ(f.Trenner(), (std::vector<int> { 6 }));
        // A break set twice is kept once, breaks set out of order end up sorted, and positions 0
        // and -1 are ignored, since no break can lie before the first character.
        f.eDatei2bMausGedrueckt(6, Qt::LeftButton);
        f.eDatei2bMausGedrueckt(25, Qt::LeftButton);
        f.eDatei2bMausGedrueckt(14, Qt::LeftButton);
        f.eDatei2bMausGedrueckt(0, Qt::LeftButton);
        f.eDatei2bMausGedrueckt(-1, Qt::LeftButton);
        EXPECT_EQ(f.Trenner(), (std::vector<int> { 6, 14, 25 }));
        EXPECT_EQ(f.eDatei2b->item(0, 14)->text(), "|M");
        // The right button removes a break; the mark in front of the letter disappears with it.
        f.eDatei2bMausGedrueckt(14, Qt::RightButton);
        EXPECT_EQ(f.eDatei2b->item(0, 14)->text(), "M");
        f.eDatei2bMausGedrueckt(14, Qt::LeftButton);

        // Back discards the breaks on the form as well as leaving the record at 0, so they have to
        // be set again.
        zurueck(f);
        EXPECT_EQ(zahl(oTrenner), 0);
        weiter(f);
        EXPECT_TRUE(f.Trenner().empty());
        for (int p : { 6, 14, 25 })
            f.eDatei2bMausGedrueckt(p, Qt::LeftButton);
        weiter(f);

        ASSERT_EQ(f.pages->currentWidget(), f.tab3);
        EXPECT_EQ(zahl(oTrenner), 6);
        EXPECT_EQ(zahl(oTrenner + 4), 14);
        EXPECT_EQ(zahl(oTrenner + 8), 25);
        // The first 0 marks the end of the stored breaks.
        EXPECT_EQ(zahl(oTrenner + 12), 0);
        // Widths come from neighbouring breaks: 6 - 1 = 5 for the first column, while the last
        // gets 255 for the rest of the line.
        EXPECT_EQ(anz(1), 5);
        EXPECT_EQ(anz(4), 255);
        EXPECT_EQ(f.eNummer->count(), 4);
        f.eErste->click();
        // With fixed width the blanks that fill the field stay part of the name.
        EXPECT_EQ(f.DBBlock()[0].text(DBFeld::F("s")), "CALL ");
        EXPECT_EQ(f.DBBlock()[3].text(DBFeld::F("s")), "RST");
        // Character 6 of the second line is the first digit of the date; page 3 shows it with the
        // break mark in front.
        EXPECT_EQ(f.eDatei3->item(1, 6)->text(), "|1");
        beenden(f);
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(byte(oDateiTyp), 3);
    EXPECT_EQ(anz(1), 5);
    EXPECT_EQ(anz(2), 8);
    EXPECT_EQ(anz(3), 11);
    EXPECT_EQ(anz(4), 255);
    EXPECT_EQ(name(2), "DATE    ");
    EXPECT_EQ(zahl(oTrenner + 8), 25);
}

TEST_F(AssiAblauf, FesteBreiteGewaehltObwohlGetrenntGeraten)
{
    lauf(Getrennt, [&](AssiForm& f) {
        weiter(f);
        // The user's choice outranks the guess: the record held 2 on entering page 1 and holds 3
        // once it is left.
        f.eFest->click();
        weiter(f);
        EXPECT_EQ(f.pages->currentWidget(), f.tab2b);
        EXPECT_EQ(byte(oDateiTyp), 3);
        weiter(f);
        // Without any break column 1 takes the whole line.
        EXPECT_EQ(f.eNummer->count(), 1);
        EXPECT_EQ(anz(1), 255);
        zurueck(f);
        // Back from page 3 leads to the page of the chosen kind, not always to the separator page.
        EXPECT_EQ(f.pages->currentWidget(), f.tab2b);
    });
}

TEST_F(AssiAblauf, TabIstCode9)
{
    const QByteArray tab = "CALL\tMODE\tRST\nW1ABC\tCW\t599\n";
    lauf(tab, [&](AssiForm& f) {
        weiter(f);
        EXPECT_EQ(byte(oTrennz), 9);
        weiter(f);
        EXPECT_TRUE(f.eTab->isChecked());
        EXPECT_EQ(f.eDatei2a->ZeilenText(1), "W1ABC|CW  |599");
        weiter(f);
        EXPECT_EQ(byte(oTrennz), 9);
        EXPECT_EQ(f.eNummer->count(), 3);
    });

    // An older definition holds 8 for a tab: it reads as a tab and is stored as 9.
    auto r = std::make_unique<TImporteinstellung>(traeger->getRecImporteinstellung());
    // The kind is set as well, so that the code 8 belongs to a definition with separators.
    r->setassiDateiTyp(enumDateiTyp::Getrennt);
    r->setassiTrennz(QChar(8));
    traeger->setRecImporteinstellung(*r);
    lauf(tab, [&](AssiForm& f) {
        weiter(f);
        weiter(f);
        EXPECT_TRUE(f.eTab->isChecked());
        // The file contains real tabs, so three columns appear only if the stored 8 is treated as
        // 9 when splitting.
        EXPECT_EQ(f.eDatei2a->ZeilenText(0), "CALL |MODE|RST");
        weiter(f);
        EXPECT_EQ(f.eNummer->count(), 3);
        EXPECT_EQ(byte(oTrennz), 9);
    });
}

TEST_F(AssiAblauf, AnderesZeichenUndFarben)
{
    // The vertical bar is not among the separators the guess tries, so the file is taken as fixed
    // width and the test has to switch the kind by hand.
    lauf("CALL|MODE|RST\nW1ABC|CW|599\n", [&](AssiForm& f) {
        const ToSetupLayout& lay = ToUiAnbindung::Layout();
        QWidget* titel = f.findChild<QWidget*>("panelcaption1tab1");
        ASSERT_NE(titel, nullptr);
        // The expected colours are asked from the active layout, so the check holds whatever
        // colours are set there.
        EXPECT_EQ(ToLayoutBasis::Farbe(titel), lay.EingCaptionPanelColor_gc());
        QWidget* text = f.findChild<QWidget*>("lcaption1tab1");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(ToLayoutBasis::SchriftFarbe(text),
            grafik().GetColorSchwarzWeiss_gc(lay.EingCaptionPanelColor_gc()));

        weiter(f);
        EXPECT_TRUE(f.eFest->isChecked());
        f.eGetrennt->click();
        weiter(f);
        EXPECT_TRUE(f.eSemikolon->isChecked());
        EXPECT_FALSE(f.eAnderesZeichen->isEnabled());
        f.eAnderes->click();
        EXPECT_TRUE(f.eAnderesZeichen->isEnabled());
        f.eAnderesZeichen->setText("|");
        // No line has two bars in a row, so joining separators must not change the columns.
        f.eZusammen->click();
        EXPECT_EQ(f.eDatei2a->ZeilenText(1), "W1ABC|CW  |599");
        weiter(f);
        EXPECT_EQ(byte(oTrennz), '|');
        EXPECT_EQ(f.eNummer->count(), 3);
        zurueck(f);
        // Page 2a is filled from the record again: a separator that matches no fixed choice
        // selects "other" and appears in its field.
        EXPECT_TRUE(f.eAnderes->isChecked());
        EXPECT_EQ(f.eAnderesZeichen->text(), "|");
    });
}

TEST_F(AssiAblauf, MehrZurFeldzuordnungUndZurueck)
{
    const bool ok = lauf(Getrennt, [&](AssiForm& f) {
        weiter(f);
        weiter(f);
        weiter(f);
        nameFuer(f, 1, "CALL");
        nameFuer(f, 4, "MODE");
        // Counts how often the mapping window opened. Without the check on it, a button that
        // opened nothing would silently skip the checks in the hook.
        int gezeigt = 0;
        BaseHooks::ScopedSeam<&TLogImportFeldzuordnungKomplettCtrl::ModalErsatz> zuordnung(
            [&](TLogImportFeldzuordnungKomplettForm& m) {
                ++gezeigt;
                // The mapping sees what page 3 stored: clearing the call's box.
                const int zeile = TLogImportFeldzuordnungKomplettForm::ZeileVon("eRufzeichen");
                EXPECT_EQ(m.Box(zeile)->text(), "CALL");
                QTest::mouseClick(m.LoeschButton(zeile), Qt::LeftButton);
                // Accepting the mapping is what writes the cleared number to the definition,
                // before the wizard itself is finished.
                return int(mrOk);
            });
        QTest::mouseClick(f.Button1, Qt::LeftButton);
        EXPECT_EQ(gezeigt, 1);
        EXPECT_EQ(byte(oNummern + nCall), 0);
        EXPECT_EQ(byte(oNummern + nMode), 4);
        // Back on page 3 the numbers come from the mapping and the typed names stay.
        EXPECT_EQ(f.pages->currentWidget(), f.tab3);
        EXPECT_EQ(liste(f, "Call")->currentIndex(), -1);
        EXPECT_EQ(liste(f, "Mode")->currentIndex(), 3);
        EXPECT_EQ(f.DBBlock()[0].text(DBFeld::F("s")), "CALL");
        EXPECT_EQ(liste(f, "Band")->itemText(3), " 4  MODE");
        beenden(f);
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(name(1), "CALL");
    // The finish must not assign the number again from the name: column 1 is still called CALL but
    // stays unassigned.
    EXPECT_EQ(byte(oNummern + nCall), 0);
    EXPECT_EQ(byte(oNummern + nMode), 4);
}

} // namespace
