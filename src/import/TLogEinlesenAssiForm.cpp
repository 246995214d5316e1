/*
 * Runs a paged dialog that asks how a text log is divided into columns and which column feeds
 * which QSO field. The start page leads to page 1, then to page 2a (separator) or 2b (fixed
 * breaks), and both branches meet on page 3. Leaving a settings page forwards calls the
 * controller's SpeicherWerte method, arriving on one calls its InitWerte method, and the
 * DatenInForm and DatenAusForm methods move values between a record and the widgets. Pages 2b and
 * 3 share iDBBlock, the working copy of the column descriptions. Column numbers count from 1 with
 * 0 for none, so list and array indices are one lower.
 */
#include "import/TLogEinlesenAssiForm.h"

#include "base/ToSetupLayout.h"
#include "base/ToWinskal.h"
#include "import/AssiRegeln.h"
#include "import/TLogEinlesenAssiCtrl.h"
#include "import/TPzTextFileViewer.h"
#include "import/TextZeile.h"
#include "ui/ToGrafik.h"
#include "ui/ToLayout.h"
#include "ui/ToMessages.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"
#include "ui/TpzPanel.h"
#include "ui/UiHooks.h"
#include "ui/ZahlFeld.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Appends the label to the given layout at once, so the order of the calls is the order on the
// page. Without a name the label gets no object name and cannot be looked up by one.
QLabel* text(QWidget* eltern, QBoxLayout* layout, const QString& t, const char* name = nullptr)
{
    auto* l = new QLabel(t, eltern);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    layout->addWidget(l);
    return l;
}

// Qt makes radio buttons with the same parent mutually exclusive. Passing the group box as parent
// is therefore what ties a set of choices together; a button with another parent would no longer
// switch the others off.
QRadioButton* radio(QWidget* eltern, const char* name, const QString& t)
{
    auto* r = new QRadioButton(t, eltern);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

// Unlike text(), this does not place the widget. The caller adds it to the layout itself, with the
// stretch factor it needs.
TPzTextFileViewer* vorschau(QWidget* eltern, const char* name)
{
    auto* v = new TPzTextFileViewer(eltern);
    v->setObjectName(QString::fromLatin1(name));
    v->setMinimumHeight(120);
    return v;
}

// The qualifier list: double quote, apostrophe, acute and grave accents, none.
const char16_t TextzeichenCodes[] = { 34, 39, 180, 96, 0 };

} // namespace

// The pages, the button row and their signal connections are built first, then colours and layout
// are applied to the finished widget tree. Widgets get a Qt parent, which deletes them with the
// form. Ctrl is stored as a plain pointer and may be null, so the handlers test it before use.
TLogEinlesenAssiForm::TLogEinlesenAssiForm(QWidget* owner, TLogEinlesenAssiCtrl* ctrl)
    : TpzForm(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , Ctrl(ctrl)
{
    setObjectName(QStringLiteral("LogEinlesenAssiForm"));
    setWindowTitle(QStringLiteral("Logbuchimport"));
    setProperty("HelpContext", Hilfethema);
    resize(655, 562);

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    haupt->addWidget(pages, 1);

    // --- start page ---
    tabAnfang = neueSeite("tabAnfang", QStringLiteral("Import einer Logbuchdatei"));
    {
        // The cast relies on neueSeite() giving each page a QVBoxLayout. Another layout type there
        // would break this line, its counterparts on the other pages and dateiLabel().
        auto* l = static_cast<QVBoxLayout*>(tabAnfang->layout());
        text(tabAnfang, l,
            QStringLiteral("Das Programm konnte nicht feststellen, in welchem Dateiformat die Logbuchdatei "
                           "vorliegt. Dieser Assistent hilft Ihnen beim Import einer Logbuchdatei, die als "
                           "Text- oder CSV-Datei vorliegt"));
        text(tabAnfang, l,
            QStringLiteral(
                "Klicken Sie auf die Schaltfläche \"Weiter\", um auf die nächste Seite zu gelangen."));
        l->addStretch(1);
    }

    // --- page 1: file kind ---
    tab1 = neueSeite("tab1", QStringLiteral("Wahl des Dateiformats"));
    {
        auto* l = static_cast<QVBoxLayout*>(tab1->layout());
        text(tab1, l,
            QStringLiteral(
                "Falls es sich um eine Textdatei handelt, in der die einzelnen Daten durch ein "
                "Trennzeichen voneinander getrennt sind oder in der die Daten immer eine bestimmte "
                "Breite haben, kann die Datei in den folgenden Abfrageschritten genauer festgelegt "
                "werden."));
        text(tab1, l,
            QStringLiteral(
                " Ist das nicht der Fall, brechen Sie bitte den Einlesevorgang ab. Das Logbuch kann "
                "dann nicht durch das Programm gelesen werden."));
        auto* beispiele = new QHBoxLayout;
        const auto beispiel = [&](const QString& kopf, const QString& art, const QStringList& zeilen) {
            auto* spalte = new QVBoxLayout;
            spalte->addWidget(new QLabel(kopf, tab1));
            spalte->addWidget(new QLabel(art, tab1));
            auto* z = new QLabel(zeilen.join(u'\n'), tab1);
            // A fixed-pitch font is needed here: the second example shows columns aligned with
            // blanks, which would not line up in a proportional font.
            z->setFont(QFont(QStringLiteral("Courier New"), 8));
            spalte->addWidget(z);
            beispiele->addLayout(spalte);
        };
        beispiel(QStringLiteral("Beispiel 1:"), QStringLiteral("Datei mit Trennzeichen"),
            { QStringLiteral("W1ABC;12.12.97;OrtA;599;59"), QStringLiteral("K2AB;12.12.97;OrtschaftB;5"),
                QStringLiteral("DL1ABC;14.12.1997;;599;599") });
        beispiel(QStringLiteral("Beispiel 2:"), QStringLiteral("Datei mit fester Breite"),
            { QStringLiteral("W1ABC   12.12.97 OrtB       599"),
                QStringLiteral("K2AB    12.12.97 OrtschaftB 599"),
                QStringLiteral("DL1ABC  12.12.97            599") });
        l->addLayout(beispiele);

        auto* gruppe = new QGroupBox(QStringLiteral(" Wählen Sie den passenden Dateityp "), tab1);
        gruppe->setObjectName(QStringLiteral("GroupDateityp"));
        auto* g = new QGridLayout(gruppe);
        eGetrennt = radio(gruppe, "eGetrennt", QStringLiteral("getrennt "));
        eFest = radio(gruppe, "eFest", QStringLiteral("feste Breite"));
        g->addWidget(eGetrennt, 0, 0);
        g->addWidget(
            new QLabel(
                QStringLiteral("- Zeichen, wie z.B. Kommas oder Semikola teilen die Felder (Beispiel 1)"),
                gruppe),
            0, 1);
        g->addWidget(eFest, 1, 0);
        g->addWidget(
            new QLabel(QStringLiteral("- Felder sind in Spalten ausgerichtet, mit Leerzeichen zwischen "
                                      "jedem Feld (Beispiel 2)"),
                gruppe),
            1, 1);
        l->addWidget(gruppe);

        auto* zeile = new QHBoxLayout;
        zeile->addWidget(new QLabel(QStringLiteral("Import beginnen in Zeile:"), tab1));
        eErsteZeile = new TpzEdit(tab1);
        eErsteZeile->setObjectName(QStringLiteral("eErsteZeile"));
        eErsteZeile->DataType = dtInteger;
        eErsteZeile->SetPictureMask(QStringLiteral("##"));
        eErsteZeile->setText(QStringLiteral("0"));
        eErsteZeile->setMaximumWidth(50);
        zeile->addWidget(eErsteZeile);
        zeile->addStretch(1);
        l->addLayout(zeile);
        // dateiLabel() inserts its caption row immediately, so it has to run before the viewer is
        // added below for the caption to stand above the preview.
        lDatei1 = dateiLabel(tab1, "lDatei1");
        eDatei1 = vorschau(tab1, "eDatei1");
        l->addWidget(eDatei1, 1);
    }

    // --- page 2a: separator ---
    tab2a = neueSeite("tab2a", QStringLiteral("Bestimmung der Spalten"));
    {
        auto* l = static_cast<QVBoxLayout*>(tab2a->layout());
        text(tab2a, l,
            QStringLiteral(
                "Bestimmen Sie hier, durch welches Zeichen die einzelnen Felder  voneinander getrennt "
                "sind und überprüfen Sie Ihre Eingaben in der Dateivorschau."));
        auto* gruppe = new QGroupBox(QStringLiteral("Trennzeichen"), tab2a);
        gruppe->setObjectName(QStringLiteral("GroupTrennzeichen"));
        auto* g = new QGridLayout(gruppe);
        eSemikolon = radio(gruppe, "eSemikolon", QStringLiteral("Semikolon"));
        eKomma = radio(gruppe, "eKomma", QStringLiteral("Komma"));
        eTab = radio(gruppe, "eTab", QStringLiteral("Tab"));
        eLeerzeichen = radio(gruppe, "eLeerzeichen", QStringLiteral("Leerzeichen"));
        eAnderes = radio(gruppe, "eAnderes", QStringLiteral("anderes Zeichen:"));
        eAnderesZeichen = new QLineEdit(gruppe);
        eAnderesZeichen->setObjectName(QStringLiteral("eAnderesZeichen"));
        // At most one character can be entered, which is why gewaehltesTrennz() takes just the
        // first one.
        eAnderesZeichen->setMaxLength(1);
        eAnderesZeichen->setMaximumWidth(30);
        eAnderesZeichen->setEnabled(false);
        g->addWidget(eSemikolon, 0, 0);
        g->addWidget(eKomma, 0, 1);
        g->addWidget(eTab, 0, 2);
        g->addWidget(eLeerzeichen, 1, 0);
        g->addWidget(eAnderes, 1, 1);
        g->addWidget(eAnderesZeichen, 1, 2);
        l->addWidget(gruppe);
        eZusammen = new QCheckBox(
            QStringLiteral("aufeinanderfolgende Trennzeichen als ein Zeichen behandeln"), tab2a);
        eZusammen->setObjectName(QStringLiteral("eZusammen"));
        l->addWidget(eZusammen);
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(new QLabel(QStringLiteral("Texterkennungszeichen:"), tab2a));
        eTextZeichen = new QComboBox(tab2a);
        eTextZeichen->setObjectName(QStringLiteral("eTextZeichen"));
        // Entries are added in the order of TextzeichenCodes, so a list index is also an index
        // into that array. DatenInForm2a() and gewaehltesTextzeichen() depend on this; the closing
        // 0 becomes the entry for "none" at index 4.
        for (char16_t c : TextzeichenCodes)
            eTextZeichen->addItem(c ? QString(QChar(c)) : QStringLiteral("[Kein]"));
        zeile->addWidget(eTextZeichen);
        zeile->addStretch(1);
        l->addLayout(zeile);
        lDatei2a = dateiLabel(tab2a, "lDatei2a");
        eDatei2a = vorschau(tab2a, "eDatei2a");
        l->addWidget(eDatei2a, 1);

        // clicked is sent for user action but not for setChecked(), so DatenInForm2a() can preset
        // the buttons without starting a rebuild for each. For the same reason it must set the
        // enabled state of the character field and call NeuAufbau2a() itself.
        for (QRadioButton* r : { eSemikolon, eKomma, eTab, eLeerzeichen })
            connect(r, &QAbstractButton::clicked, this, [this] {
                eAnderesZeichen->setEnabled(false);
                NeuAufbau2a();
            });
        connect(eAnderes, &QAbstractButton::clicked, this, [this] { eAnderesZeichen->setEnabled(true); });
        connect(eZusammen, &QAbstractButton::clicked, this, [this] { NeuAufbau2a(); });
        connect(eTextZeichen, &QComboBox::activated, this, [this] { NeuAufbau2a(); });
    }

    // --- page 2b: column breaks ---
    tab2b = neueSeite("tab2b", QStringLiteral("Bestimmung der Spalten"));
    {
        auto* l = static_cast<QVBoxLayout*>(tab2b->layout());
        text(tab2b, l,
            QStringLiteral("Bestimmen Sie hier, welche Breite die einzelnen Felder besitzen sollen. "));
        lDatei2b = dateiLabel(tab2b, "lDatei2b");
        eDatei2b = vorschau(tab2b, "eDatei2b");
        l->addWidget(eDatei2b, 1);
        auto* gruppe = new QGroupBox(QStringLiteral(" Spaltenumbruch "), tab2b);
        gruppe->setObjectName(QStringLiteral("GroupSpaltenumbruch"));
        auto* g = new QVBoxLayout(gruppe);
        text(gruppe, g,
            QStringLiteral(
                "Durch Anklicken eines Zeichens mit der rechten Maustaste wird die Linie davor wieder "
                "gelöscht. kennzeichnen. Klicken Sie auf ein Zeichen, um den Zwischenraum vor diesem "
                "Zeichen als Spaltenumbruch zu "));
        l->addWidget(gruppe);
        connect(eDatei2b, &TPzTextFileViewer::MausGedrueckt, this,
            [this](int spalte, int, Qt::MouseButton knopf) { eDatei2bMausGedrueckt(spalte, knopf); });
    }

    // --- page 3: names, formats and QSO fields ---
    tab3 = neueSeite("tab3", QStringLiteral("Feldzuordnung"));
    {
        auto* l = static_cast<QVBoxLayout*>(tab3->layout());
        text(tab3, l,
            QStringLiteral(
                "Bestimmen Sie auf dieser Seite den Namen und das Format der einzelnen Felder. Das "
                "Format 'Standard' ist ausreichend für alle Textfelder. Sind die Zahlen des "
                "Datumsfeldes zusammenhängend (z.B.20170101), darf als Format auch nur 'Standard' "
                "vergeben werden."));
        text(tab3, l,
            QStringLiteral(
                "Ist das Datum in der unteren Tabelle jedoch als Datum erkennbar (z.B. 01.01.99), muß "
                "das Format näher  festgelegt werden. Das gleiche gilt auch für Zeitangaben."));
        lDatei3 = dateiLabel(tab3, "lDatei3");
        eDatei3 = vorschau(tab3, "eDatei3");
        // Lowers the minimum of 120 set by vorschau(), since this page also has to hold the field
        // lists.
        eDatei3->setMinimumHeight(90);
        l->addWidget(eDatei3, 1);

        auto* mitte = new QHBoxLayout;
        auto* nummern = new QVBoxLayout;
        nummern->addWidget(new QLabel(QStringLiteral("Feld- nummer"), tab3));
        eNummer = new QListWidget(tab3);
        eNummer->setObjectName(QStringLiteral("eNummer"));
        eNummer->setMaximumWidth(60);
        nummern->addWidget(eNummer, 1);
        mitte->addLayout(nummern);

        auto* felder = new QGridLayout;
        felder->addWidget(new QLabel(QStringLiteral("Format:"), tab3), 0, 0);
        eFormat = new QComboBox(tab3);
        eFormat->setObjectName(QStringLiteral("eFormat"));
        // The combo index equals the index into AssiRegeln::Formate. eNummerClick() and
        // eFormatChange() use it in both directions, so sorting or filtering the entries here
        // would assign wrong formats.
        for (const AssiRegeln::TFormat& f : AssiRegeln::Formate)
            eFormat->addItem(QString::fromLatin1(f.eintrag));
        felder->addWidget(eFormat, 0, 1);
        felder->addWidget(new QLabel(QStringLiteral("Feldname:"), tab3), 1, 0);
        eNameList = new QComboBox(tab3);
        eNameList->setObjectName(QStringLiteral("eNameList"));
        eNameList->addItems(AssiRegeln::NamenListe());
        felder->addWidget(eNameList, 1, 1);
        eName = new QLineEdit(tab3);
        eName->setObjectName(QStringLiteral("eName"));
        eName->setMaxLength(15);
        felder->addWidget(eName, 2, 1);
        eErste = new QCheckBox(QStringLiteral("Namen aus erster Zeile nehmen"), tab3);
        eErste->setObjectName(QStringLiteral("eErste"));
        felder->addWidget(eErste, 3, 0, 1, 2);
        LogCheck = new QCheckBox(QStringLiteral("keine Logbuch-Datei"), tab3);
        LogCheck->setObjectName(QStringLiteral("LogCheck"));
        felder->addWidget(LogCheck, 4, 0, 1, 2);
        felder->setRowStretch(5, 1);
        mitte->addLayout(felder);

        ZuordGroup = new QGroupBox(QStringLiteral("Welches Feld enthält... ?"), tab3);
        ZuordGroup->setObjectName(QStringLiteral("ZuordGroup"));
        auto* zg = new QGridLayout(ZuordGroup);
        zg->setVerticalSpacing(1);
        // Two row counters fill the left and right halves independently. If the first three
        // entries are left, right, left, they land in row 0 column 0, row 0 column 2 and row 1
        // column 0, each with its combo box one grid column further on.
        int links = 0, rechts = 0;
        for (int i = 0; i < 24; ++i) {
            const AssiRegeln::TZuordnung& z = AssiRegeln::Zuordnungen[i];
            auto* cb = new QComboBox(ZuordGroup);
            cb->setObjectName(QString::fromLatin1(z.name));
            // Zuordnung[i] belongs to AssiRegeln::Zuordnungen[i]. The loading, saving and date
            // check code pairs the two by index, so the order must stay the same.
            Zuordnung[size_t(i)] = cb;
            const int zeile = z.links ? links++ : rechts++;
            const int spalte = z.links ? 0 : 2;
            zg->addWidget(new QLabel(QString::fromLatin1(z.caption), ZuordGroup), zeile, spalte);
            zg->addWidget(cb, zeile, spalte + 1);
        }
        mitte->addWidget(ZuordGroup, 2);
        l->addLayout(mitte);

        auto* unten = new QHBoxLayout;
        unten->addStretch(1);
        Button1 = new TpzBitBtn(tab3);
        Button1->setObjectName(QStringLiteral("Button1"));
        Button1->SetCaption(QStringLiteral("mehr  >>"));
        unten->addWidget(Button1);
        l->addLayout(unten);

        // currentRowChanged, textChanged and toggled also fire when code changes the widget,
        // whereas activated and clicked report user action. That is why eNameChange() needs the
        // m_fuelle guard, and why a name picked from the list can reach it through eName.
        connect(eNummer, &QListWidget::currentRowChanged, this, [this] { eNummerClick(); });
        connect(eNameList, &QComboBox::activated, this, [this](int i) { eNameListChange(i); });
        connect(eName, &QLineEdit::textChanged, this, [this] { eNameChange(); });
        connect(eFormat, &QComboBox::activated, this, [this](int i) { eFormatChange(i); });
        connect(eErste, &QAbstractButton::clicked, this, [this](bool an) { eErsteClick(an); });
        connect(LogCheck, &QAbstractButton::toggled, this, [this](bool an) { ZuordGroup->setEnabled(!an); });
        connect(Button1, &QAbstractButton::clicked, this, [this] {
            if (Ctrl)
                Ctrl->FeldZuordnungDK();
        });
    }

    // --- button row ---
    auto* knopfPanel = new TpzPanel(this);
    knopfPanel->setObjectName(QStringLiteral("panelbuttons"));
    auto* knoepfe = new QHBoxLayout(knopfPanel);
    // Buttons are placed in the order of the calls. The stretch added after the first one keeps
    // the back button at the left edge and pushes the rest to the right.
    const auto knopf = [&](const char* name, TpzBitBtnKind kind) {
        auto* b = new TpzBitBtn(knopfPanel);
        b->setObjectName(QString::fromLatin1(name));
        b->SetpzKind(kind);
        b->setMinimumWidth(100);
        knoepfe->addWidget(b);
        return b;
    };
    btnzurueck = knopf("btnzurueck", bkZurueck);
    knoepfe->addStretch(1);
    btnabbruch = knopf("btnabbruch", bkCancel);
    btnweiter = knopf("btnweiter", bkWeiter);
    btnhilfe = knopf("btnhilfe", bkHelp);
    btnBeenden = knopf("btnBeenden", bkOK);
    // The page buttons and finish decide themselves whether the window closes.
    for (TpzBitBtn* b : { btnzurueck, btnweiter, btnBeenden })
        b->SetModalResult(0);
    haupt->addWidget(knopfPanel);
    connect(btnweiter, &QAbstractButton::clicked, this, [this] { btnweiterClick(); });
    connect(btnzurueck, &QAbstractButton::clicked, this, [this] { btnzurueckClick(); });
    connect(btnBeenden, &QAbstractButton::clicked, this, [this] { btnBeendenClick(); });
    // A mouse click on a help-kind button comes here; its own Click() (keyboard) calls the help
    // without emitting clicked, so the topic opens once either way.
    connect(btnhilfe, &QAbstractButton::clicked, this, [] { UiHooks::zeigeHilfe(Hilfethema); });

    TSkalFormZustand z = SkalZustand();
    Scaled = Winskal.Skal10(z, false);
    // With the start page current, pagesChange() sets up the buttons but calls no InitWerte
    // method, so the controller is not asked for data by this call while the form is still being
    // constructed.
    pages->setCurrentWidget(tabAnfang);
    pagesChange();
    faerbe();
    pzLayout().FormLayoutPages(this, false, true, false);
    FormInitOK = true;
}

// Creates a page with a bold title bar and adds it to the stack, so pages must already exist. The
// page name is appended to "panelcaption1" and "lcaption1", which keeps object names distinct
// while faerbe() can still find title bars by their prefix.
QWidget* TLogEinlesenAssiForm::neueSeite(const char* name, const QString& titel)
{
    auto* seite = new QWidget(pages);
    seite->setObjectName(QString::fromLatin1(name));
    auto* l = new QVBoxLayout(seite);
    auto* kopf = new TpzPanel(seite);
    const QString n = QString::fromLatin1(name);
    kopf->setObjectName(QStringLiteral("panelcaption1") + n);
    auto* kl = new QHBoxLayout(kopf);
    auto* t = new QLabel(titel, kopf);
    t->setObjectName(QStringLiteral("lcaption1") + n);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    kl->addWidget(t);
    l->addWidget(kopf);
    pages->addWidget(seite);
    return seite;
}

// Returns the empty label to the right of the fixed caption; the DatenInForm methods later write
// the file name into it.
QLabel* TLogEinlesenAssiForm::dateiLabel(QWidget* seite, const char* name)
{
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Dateivorschau:"), seite));
    auto* l = new QLabel(seite);
    l->setObjectName(QString::fromLatin1(name));
    zeile->addWidget(l, 1);
    static_cast<QVBoxLayout*>(seite->layout())->addLayout(zeile);
    return l;
}

// Colours are chosen by widget class and object name prefix, so renaming a widget can change its
// look. Names are lowered before comparison, hence the prefixes must be written in lower case. A
// panel such as "panelbuttons", which matches no prefix, gets no colour of its own in the loop.
void TLogEinlesenAssiForm::faerbe()
{
    const ToSetupLayout& lay = ToUiAnbindung::Layout();
    const ToGrafik& g = grafik();
    const TColor hg = lay.HGColorEingFenster_gc();
    ToLayoutBasis::SetzeFarbe(this, hg);
    ToLayoutBasis::SetzeSchriftFarbe(this, g.GetColorSchwarzWeiss_gc(hg));
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString n = w->objectName().toLower();
        if (ToLayoutBasis::Ist(w, enumVclKlasse::TPanel)) {
            if (n.startsWith(QLatin1String("panelallgemein"))) {
                ToLayoutBasis::SetzeFarbe(w, lay.EingPanelColor_gc());
                ToLayoutBasis::SetzeSchriftFarbe(w, lay.EingSchriftColor_gc());
            } else if (n.startsWith(QLatin1String("panelcaption2"))) {
                const TColor c = g.GetColorProzent_gc(lay.EingPanelColor_gc(), -10);
                ToLayoutBasis::SetzeFarbe(w, c);
                ToLayoutBasis::SetzeSchriftFarbe(w, g.GetColorSchwarzWeiss_gc(c));
            } else if (n.startsWith(QLatin1String("panelcaptions"))) {
                ToLayoutBasis::SetzeFarbe(w, lay.EingPanelColor_gc());
            } else if (n.startsWith(QLatin1String("panelcaption1"))) {
                ToLayoutBasis::SetzeFarbe(w, lay.EingCaptionPanelColor_gc());
            }
        } else if (ToLayoutBasis::Ist(w, enumVclKlasse::TLabel) && n.startsWith(QLatin1String("lcaption1"))) {
            // The title label's font colour is derived from the title panel's colour, not from the
            // form background, because that panel is what lies behind the text.
            ToLayoutBasis::SetzeSchriftFarbe(w, g.GetColorSchwarzWeiss_gc(lay.EingCaptionPanelColor_gc()));
        }
    }
}

// --- page flow ----------------------------------------------------------------------------------

void TLogEinlesenAssiForm::pagesChange()
{
    // Must follow each change of the current page, as it brings the buttons into line and lets the
    // controller prepare the page. On page 3 finish replaces cancel and next is disabled. Without
    // a controller the buttons still work, but the page keeps the values it has.
    QWidget* seite = pages->currentWidget();
    btnzurueck->setEnabled(seite != tabAnfang);
    btnweiter->setEnabled(seite != tab3);
    btnabbruch->setVisible(seite != tab3);
    btnBeenden->setVisible(seite == tab3);
    if (!Ctrl)
        return;
    if (seite == tab1)
        Ctrl->InitWerte1();
    else if (seite == tab2a)
        Ctrl->InitWerte2a();
    else if (seite == tab2b)
        Ctrl->InitWerte2b();
    else if (seite == tab3)
        Ctrl->InitWerte3();
}

// Saves the current page, then picks its successor. If the page 1 check fails, it returns before
// anything is saved or changed. On page 3 no successor is set, so the call has no further effect.
void TLogEinlesenAssiForm::btnweiterClick()
{
    setResult(0);
    QWidget* seite = pages->currentWidget();
    QWidget* neu = nullptr;
    if (seite == tabAnfang) {
        neu = tab1;
    } else if (seite == tab1) {
        // The first line is a whole number; "1,5" or a word would silently start at line 0.
        if (!ZahlFeld::Pruefe(*eErsteZeile, QStringLiteral("Import beginnen in Zeile")))
            return;
        if (Ctrl)
            Ctrl->SpeicherWerte1();
        // Asked after SpeicherWerte1(), so the file kind chosen on page 1 has been handed over
        // before the branch is taken. Without a controller the path goes to the separator page.
        neu = Ctrl && !Ctrl->IstCSV() ? tab2b : tab2a;
    } else if (seite == tab2a) {
        if (Ctrl)
            Ctrl->SpeicherWerte2a();
        neu = tab3;
    } else if (seite == tab2b) {
        if (Ctrl)
            Ctrl->SpeicherWerte2b();
        neu = tab3;
    }
    if (!neu)
        return;
    pages->setCurrentWidget(neu);
    pagesChange();
}

// Going back saves nothing: no SpeicherWerte method is called for the page being left. The page
// returned to is initialised again through pagesChange().
void TLogEinlesenAssiForm::btnzurueckClick()
{
    setResult(0);
    QWidget* seite = pages->currentWidget();
    QWidget* neu = nullptr;
    if (seite == tab1)
        neu = tabAnfang;
    else if (seite == tab2a || seite == tab2b)
        neu = tab1;
    else if (seite == tab3)
        neu = Ctrl && !Ctrl->IstCSV() ? tab2b : tab2a;
    if (!neu)
        return;
    pages->setCurrentWidget(neu);
    pagesChange();
}

// Finishes the import setup from page 3. The dialog is accepted after the controller has stored
// the values; if a date column has no format yet, it stays open and takes the user to that column.
void TLogEinlesenAssiForm::btnBeendenClick()
{
    setResult(0);
    if (pages->currentWidget() != tab3)
        return;
    // Finds the combo box for the date field and turns its index into a column number. With the
    // second entry chosen the index is 1 and the result 2, meaning iDBBlock[1]. No selection gives
    // -1 + 1 = 0, which skips the format check.
    const int datum = [this] {
        for (int i = 0; i < 24; ++i)
            if (AssiRegeln::Zuordnungen[i].nr == anDatum)
                return Zuordnung[size_t(i)]->currentIndex() + 1;
        return 0;
    }();
    if (datum >= 1 && datum <= TLogEinlesenAssiCtrlRec::MaxSpalten
        && iDBBlock[size_t(datum - 1)].text(DBFeld::F("Format")).isEmpty()) {
        ToMessages::instance().pzAchtung(ToMessages::instance().caEingabe,
            QStringLiteral("Bestimmen Sie die Schreibweise des Datums im Auswahlfeld \"Format\"!"));
        // Selecting the row runs eNummerClick(), so the format box shows this column and the
        // user's next choice is written to it by eFormatChange().
        eNummer->setCurrentRow(datum - 1);
        eFormat->setFocus();
        // The list is opened just when the form is on screen; the focus is set either way.
        if (isVisible())
            eFormat->showPopup();
        return;
    }
    if (Ctrl)
        Ctrl->SpeicherWerte3();
    done(QDialog::Accepted);
}

// --- page 1 -------------------------------------------------------------------------------------

void TLogEinlesenAssiForm::DatenInForm1(const TLogEinlesenAssiCtrlRec& R)
{
    (R.getrennt_b ? eGetrennt : eFest)->setChecked(true);
    // The separator is not shown on this page. TempTrennz holds it until DatenAusForm1() returns
    // it unchanged, so passing through page 1 does not lose it.
    eErsteZeile->SetValue(R.ErsteZeile_i);
    TempTrennz = R.Trennz_c_;
    lDatei1->setText(R.Dateiname_s);
    // This page previews the file with mode 0 and sets neither separator nor breaks. The later
    // pages use mode 1 for separated files and mode 2 for fixed widths.
    eDatei1->pzTrennzMode = 0;
    eDatei1->setFilename(R.Dateiname_s);
}

void TLogEinlesenAssiForm::DatenAusForm1(TLogEinlesenAssiCtrlRec& R)
{
    R.getrennt_b = eGetrennt->isChecked();
    // Starts at 0 so that the record receives a defined value even if GetValueX leaves the
    // variable alone.
    int32_t erste = 0;
    eErsteZeile->GetValueX(erste);
    R.ErsteZeile_i = erste;
    R.Trennz_c_ = TempTrennz;
}

// --- page 2a ------------------------------------------------------------------------------------

void TLogEinlesenAssiForm::DatenInForm2a(const TLogEinlesenAssiCtrlRec& R)
{
    // Maps the stored separator to one of the four fixed buttons; any other character selects the
    // free choice and is put into its field. A null character leaves that field empty, and
    // gewaehltesTrennz() then reads it as a blank.
    const QChar t = TextZeile::Trennzeichen(R.Trennz_c_);
    eAnderesZeichen->setText(QStringLiteral(" "));
    if (t == u';') {
        eSemikolon->setChecked(true);
    } else if (t == u',') {
        eKomma->setChecked(true);
    } else if (t == u'\t') {
        eTab->setChecked(true);
    } else if (t == u' ') {
        eLeerzeichen->setChecked(true);
    } else {
        eAnderes->setChecked(true);
        eAnderesZeichen->setText(t.isNull() ? QString() : QString(t));
    }
    eAnderesZeichen->setEnabled(eAnderes->isChecked());
    eZusammen->setChecked(R.Zusammen_b);
    // Index 4 is the entry for "none" and remains if the stored character is not among the first
    // four codes. An apostrophe, code 39, gives index 1; a null or unlisted character gives 4.
    int index = 4;
    for (int i = 0; i < 4; ++i)
        if (R.TextZ_c_.unicode() == TextzeichenCodes[i])
            index = i;
    eTextZeichen->setCurrentIndex(index);
    lDatei2a->setText(R.Dateiname_s);
    eDatei2a->setFilename(R.Dateiname_s);
    NeuAufbau2a();
}

QChar TLogEinlesenAssiForm::gewaehltesTrennz() const
{
    if (eSemikolon->isChecked())
        return u';';
    if (eKomma->isChecked())
        return u',';
    if (eTab->isChecked())
        return u'\t';
    if (eLeerzeichen->isChecked())
        return u' ';
    const QString t = eAnderesZeichen->text();
    // An empty field counts as a blank, so the caller gets a usable separator even if the user
    // entered nothing.
    return t.isEmpty() ? QChar(u' ') : t.at(0);
}

QChar TLogEinlesenAssiForm::gewaehltesTextzeichen() const
{
    const int i = eTextZeichen->currentIndex();
    // With no current entry the index is -1 and a null character is returned, the same result as
    // for "none" at index 4.
    return i >= 0 && i < 5 ? QChar(TextzeichenCodes[i]) : QChar();
}

// Rebuilds the preview from the current widgets without touching the record; DatenAusForm2a() does
// that when values are collected. The separator settings are assigned between closing and
// reopening the viewer, so the reopened preview works with the new ones.
void TLogEinlesenAssiForm::NeuAufbau2a()
{
    eDatei2a->setIsOpen(false);
    eDatei2a->pzTrennz = gewaehltesTrennz();
    eDatei2a->pzTextZeichen = gewaehltesTextzeichen();
    eDatei2a->pzTrennzZusammen = eZusammen->isChecked();
    eDatei2a->setIsOpen(true);
    eDatei2a->pzTrennzMode = 1;
    eDatei2a->NeuAufbau();
}

void TLogEinlesenAssiForm::DatenAusForm2a(TLogEinlesenAssiCtrlRec& R)
{
    R.Trennz_c_ = gewaehltesTrennz();
    R.Zusammen_b = eZusammen->isChecked();
    R.TextZ_c_ = gewaehltesTextzeichen();
}

// --- page 2b ------------------------------------------------------------------------------------

void TLogEinlesenAssiForm::DatenInForm2b(const TLogEinlesenAssiCtrlRec& R)
{
    // Turns the record's breaks into a list that is positive, sorted and free of duplicates.
    // Stored values 20, 0, 8, 20 become 8, 20. The mouse handler keeps this order when it adds or
    // removes a break.
    iDBBlock = R.DBBlock;
    m_trenner.clear();
    for (int32_t p : R.pztrenner)
        if (p > 0 && std::find(m_trenner.begin(), m_trenner.end(), p) == m_trenner.end())
            m_trenner.push_back(p);
    std::sort(m_trenner.begin(), m_trenner.end());
    lDatei2b->setText(R.Dateiname_s);
    eDatei2b->setFilename(R.Dateiname_s);
    eDatei2b->setIsOpen(true);
    eDatei2b->pzTrennzMode = 2;
    NeuAufbau2b();
    eDatei2b->ScrolleZuSpalte1();
}

// Copies the breaks to the viewer, whose entries are filled from index 1 while m_trenner starts at
// 0: breaks 8 and 20 go to pzTrenner[1] and [2]. Clearing the array first removes breaks that were
// deleted since the last call.
void TLogEinlesenAssiForm::NeuAufbau2b()
{
    eDatei2b->pzTrenner.fill(0);
    for (size_t k = 0; k < m_trenner.size() && k < TPzTextFileViewer::MaxTrenner; ++k)
        eDatei2b->pzTrenner[k + 1] = m_trenner[k];
    eDatei2b->SetColMode();
}

// The left button adds a break before the clicked column and any other button removes it. Column 0
// is refused because nothing precedes it, as are columns beyond the grid. Adding an existing
// break, removing an absent one or exceeding MaxTrenner changes nothing.
void TLogEinlesenAssiForm::eDatei2bMausGedrueckt(int spalte, Qt::MouseButton knopf)
{
    if (spalte < 1 || spalte >= eDatei2b->columnCount())
        return;
    const auto da = std::find(m_trenner.begin(), m_trenner.end(), spalte);
    if (knopf == Qt::LeftButton) {
        if (da != m_trenner.end() || m_trenner.size() >= size_t(TPzTextFileViewer::MaxTrenner))
            return;
        // Inserting at the upper bound keeps the list sorted without a new sort: 12 added to 8, 20
        // gives 8, 12, 20.
        m_trenner.insert(std::upper_bound(m_trenner.begin(), m_trenner.end(), spalte), spalte);
    } else {
        if (da == m_trenner.end())
            return;
        m_trenner.erase(da);
    }
    // The scroll position is saved before the rebuild and restored after it, so the clicked place
    // stays in view in long lines.
    const int scroll = eDatei2b->horizontalScrollBar()->value();
    NeuAufbau2b();
    eDatei2b->horizontalScrollBar()->setValue(scroll);
}

void TLogEinlesenAssiForm::DatenAusForm2b(TLogEinlesenAssiCtrlRec& R)
{
    // In the record the breaks start at index 0, unlike in the viewer. The remaining entries must
    // be 0, because ladeVorschau3() takes the first value that is not positive as the end of the
    // list.
    R.pztrenner.fill(0);
    for (size_t k = 0; k < m_trenner.size() && k < R.pztrenner.size(); ++k)
        R.pztrenner[k] = m_trenner[k];
    R.DBBlock = iDBBlock;
    // Comes last because it works on the record, which by now holds both the new breaks and the
    // column descriptions.
    AssiRegeln::WandleDBBlockAnz(R, false);
}

// --- page 3 -------------------------------------------------------------------------------------

void TLogEinlesenAssiForm::ladeVorschau3()
{
    // Shows the file divided as chosen on page 2, reading from m_rec3. That copy must therefore be
    // set before the call, as DatenInForm3() does.
    const TLogEinlesenAssiCtrlRec& R = m_rec3;
    eDatei3->setIsOpen(false);
    if (R.getrennt_b) {
        eDatei3->pzTrennz = TextZeile::Trennzeichen(R.Trennz_c_);
        eDatei3->pzTrennzZusammen = R.Zusammen_b;
        eDatei3->pzTextZeichen = R.TextZ_c_;
        eDatei3->setIsOpen(true);
        eDatei3->pzTrennzMode = 1;
        eDatei3->NeuAufbau();
    } else {
        eDatei3->pzTrenner.fill(0);
        // Stops at the first entry that is 0 or less and shifts the breaks up by one for the
        // viewer: 8, 20, 0 in the record fills pzTrenner[1] and [2].
        for (int k = 0; k < TLogEinlesenAssiCtrlRec::MaxSpalten && R.pztrenner[size_t(k)] > 0; ++k)
            eDatei3->pzTrenner[size_t(k) + 1] = R.pztrenner[size_t(k)];
        eDatei3->setIsOpen(true);
        eDatei3->pzTrennzMode = 2;
        eDatei3->SetColMode();
        eDatei3->ScrolleZuSpalte1();
    }
}

// Fills page 3 from the record and replaces iDBBlock, so name and format edits not yet saved are
// dropped. With mitStandardnamen the columns are renamed by number, "Feld01", "Feld02" and so on;
// otherwise the names in the record are kept and shown in the lists.
void TLogEinlesenAssiForm::DatenInForm3(const TLogEinlesenAssiCtrlRec& R, bool mitStandardnamen)
{
    // Clearing and refilling the widgets triggers eNummerClick() and eNameChange(). The flag stops
    // eNameChange() from writing such interim text into iDBBlock or altering assignments; it must
    // be reset at the end, or later typing would be ignored.
    m_fuelle = true;
    m_rec3 = R;
    iDBBlock = R.DBBlock;
    lDatei3->setText(R.Dateiname_s);
    eDatei3->setFilename(R.Dateiname_s);
    // Needs the file name set on the viewer first, as the column count is worked out from the
    // first line. For a file without lines value(0) supplies an empty default.
    const int n = AssiRegeln::SpaltenAnzahl(R, eDatei3->Zeilen().value(0));
    const RecFeld s = DBFeld::F("s");
    eNummer->clear();
    for (QComboBox* cb : Zuordnung)
        cb->clear();
    for (int k = 1; k <= n; ++k) {
        if (mitStandardnamen)
            iDBBlock[size_t(k - 1)].setText(
                s, QStringLiteral("Feld") + QString::number(k).rightJustified(2, u'0'));
        eNummer->addItem(AssiRegeln::SpaltenEintrag(k));
        for (QComboBox* cb : Zuordnung)
            cb->addItem(AssiRegeln::SpaltenEintrag(k));
    }
    if (!mitStandardnamen)
        for (int k = 1; k <= n; ++k)
            benenneEintraege(k, iDBBlock[size_t(k - 1)].text(s));
    for (int i = 0; i < 24; ++i) {
        const int nr = R[AssiRegeln::Zuordnungen[i].nr];
        // A combo box selects its first entry by itself once items are added to an empty list, so
        // an unassigned field has to be set to -1 explicitly. With five columns, number 3 selects
        // index 2, while 0 or 7 leaves the box empty.
        Zuordnung[size_t(i)]->setCurrentIndex(nr >= 1 && nr <= n ? nr - 1 : -1);
    }
    LogCheck->setChecked(R.KeinLogbuch_b);
    // toggled is sent only when the check state changes, so the group is set here as well to match
    // in either case.
    ZuordGroup->setEnabled(!R.KeinLogbuch_b);
    eErste->setChecked(false);
    eName->clear();
    eName->setEnabled(true);
    eNameList->setCurrentIndex(eNameList->findText(AssiRegeln::AndererName));
    eFormat->setCurrentIndex(0);
    ladeVorschau3();
    m_fuelle = false;
}

void TLogEinlesenAssiForm::DatenAusForm3(TLogEinlesenAssiCtrlRec& R)
{
    R.DBBlock = iDBBlock;
    R.KeinLogbuch_b = LogCheck->isChecked();
    // The line that gave the names is no QSO: the import begins after it at the earliest.
    if (eErste->isChecked())
        R.ErsteZeile_i = std::max(R.ErsteZeile_i, 2);
    // Takes over all numbers from the loaded record first, so entries of Nr that have no combo box
    // on this page keep their values. The loop below then replaces the 24 shown ones, with an
    // empty box giving 0. If the file is marked as no logbook, all are cleared instead.
    R.Nr = m_rec3.Nr;
    if (R.KeinLogbuch_b) {
        R.Nr.fill(0);
        return;
    }
    for (int i = 0; i < 24; ++i)
        R[AssiRegeln::Zuordnungen[i].nr] = Zuordnung[size_t(i)]->currentIndex() + 1;
}

// Gives the selected column counted from 1, or 0 if no row is selected or the row lies beyond
// MaxSpalten. Callers must test for 0 before using the result minus 1 as an index into iDBBlock.
int TLogEinlesenAssiForm::gewaehlteSpalte() const
{
    const int r = eNummer->currentRow();
    return r >= 0 && r < TLogEinlesenAssiCtrlRec::MaxSpalten ? r + 1 : 0;
}

void TLogEinlesenAssiForm::eNummerClick()
{
    const int k = gewaehlteSpalte();
    if (k == 0) {
        eName->clear();
        eFormat->setCurrentIndex(0);
        return;
    }
    const DBFeld& f = iDBBlock[size_t(k - 1)];
    const QString name = f.text(DBFeld::F("s"));
    // Changing the text raises textChanged, so eNameChange() runs for the column just selected.
    // The row has already moved at this point, which means the name is written to the new column
    // and not to the previous one.
    eName->setText(name);
    const int n = eNameList->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A name that is not in the list is shown as the entry for a name of one's own.
    eNameList->setCurrentIndex(n >= 0 ? n : eNameList->findText(AssiRegeln::AndererName));
    const QString format = f.text(DBFeld::F("Format"));
    // Index 0 stands for a format text that matches no entry. If several entries have the same
    // text, the first is shown.
    int index = 0;
    for (int i = 0; i < eFormat->count(); ++i)
        if (AssiRegeln::FormatText(AssiRegeln::Formate[i]) == format) {
            index = i;
            break;
        }
    eFormat->setCurrentIndex(index);
}

// Does not write the name itself: setText() raises textChanged, and eNameChange() stores it for
// the selected column. The edit field is locked for names from the list and opened for
// AndererName, whose text is not copied.
void TLogEinlesenAssiForm::eNameListChange(int index)
{
    const QString t = eNameList->itemText(index);
    if (t == AssiRegeln::AndererName) {
        eName->setEnabled(true);
        return;
    }
    eName->setText(t);
    eName->setEnabled(false);
}

// Changes the text of entry k in the assignment lists but not their selection, so existing
// assignments survive a rename. Lists with fewer than k entries are skipped.
void TLogEinlesenAssiForm::benenneEintraege(int k, const QString& name)
{
    for (QComboBox* cb : Zuordnung)
        if (cb->count() >= k)
            cb->setItemText(k - 1, AssiRegeln::SpaltenEintrag(k, name));
}

// Stores the name for the selected column, updates the assignment lists and, if the name belongs
// to a known QSO field, assigns the column to that field. With column 3 selected and a name that
// maps to list 0, Zuordnung[0] is set to index 2.
void TLogEinlesenAssiForm::eNameChange()
{
    const int k = gewaehlteSpalte();
    if (m_fuelle || k == 0)
        return;
    // The stored name is cut to 11 characters although the field accepts 15. The lookup below uses
    // the uncut text, so a 13-character name is still compared in full.
    const QString name = eName->text().left(11);
    iDBBlock[size_t(k - 1)].setText(DBFeld::F("s"), name);
    benenneEintraege(k, name);
    const int liste = AssiRegeln::ZuordnungFuerName(eName->text());
    if (liste >= 0 && Zuordnung[size_t(liste)]->count() >= k)
        Zuordnung[size_t(liste)]->setCurrentIndex(k - 1);
}

// Writes the format to the selected column at once, so the date check in btnBeendenClick() sees it
// without a save. Without a selected column the choice is stored nowhere.
void TLogEinlesenAssiForm::eFormatChange(int index)
{
    const int k = gewaehlteSpalte();
    if (k == 0 || index < 0 || index >= 24)
        return;
    DBFeld& f = iDBBlock[size_t(k - 1)];
    f.setText(DBFeld::F("Format"), AssiRegeln::FormatText(AssiRegeln::Formate[index]));
    // A date format also marks the column's type as 'd', so format and type agree.
    if (AssiRegeln::Formate[index].datum)
        f.setZeichen(DBFeld::F("typ"), u'd');
}

// Ticking the box takes the column names from the file's first line. Unticking does not bring back
// the former names; it just refreshes the name field. DatenAusForm3() reads the box again to move
// the start line.
void TLogEinlesenAssiForm::eErsteClick(bool an)
{
    if (an) {
        ladeVorschau3();
        const QStringList namen = AssiRegeln::NamenAusErsterZeile(m_rec3, eDatei3->Zeilen().value(0));
        const RecFeld s = DBFeld::F("s");
        for (int k = 1; k <= namen.size(); ++k) {
            const QString& name = namen.at(k - 1);
            // A column without a heading keeps the name it had. In a first line whose second field
            // is empty, columns 1 and 3 are renamed and column 2 is left alone.
            if (name.isEmpty())
                continue;
            iDBBlock[size_t(k - 1)].setText(s, name);
            benenneEintraege(k, name);
        }
    }
    const int k = gewaehlteSpalte();
    m_fuelle = true; // showing the name again renames nothing and selects nothing
    eName->setText(k ? iDBBlock[size_t(k - 1)].text(DBFeld::F("s")) : QString());
    m_fuelle = false;
}
