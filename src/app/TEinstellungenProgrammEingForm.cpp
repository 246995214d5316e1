/*
 * Builds the options dialog in code and carries its data both ways between the widgets and a
 * record that the controller exchanges with the settings. DatenInForm spreads a record over the
 * widgets and DatenAusForm collects it again; initfarben and speicherfarben join these with the
 * controller's InitDatenRec and SpeichereDatenRec. The colour fields show one palette per map kind
 * at a time, and altindexpol, altindexphys and altindexdl say which, so these may change only
 * after the shown colours are stored. inchange keeps signals raised while filling from being taken
 * for user input. Colour field clicks arrive through eventFilter.
 */
#include "app/TEinstellungenProgrammEingForm.h"

#include "app/container/TMV4ContainerFkt.h"
#include "base/BaseHooks.h"
#include "base/ToSetups.h"
#include "base/Tssobject.h"
#include "radio/ToLocator.h"
#include "ui/ToLayout.h"
#include "ui/ToLayoutBasis.h"
#include "ui/TpzAlign.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"
#include "ui/TpzPanel.h"
#include "ui/pzTag.h"
#include "web/TWebSS.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <iterator>

namespace {

// Sizes before the layout engine adds its title strip. The pages get what the menu and the button
// row leave: 581 - 150 = 431 wide and 541 - 45 = 496 high.
constexpr int kBreite = 581;
constexpr int kHoehe = 541;
constexpr int kMenueBreite = 150;
constexpr int kUntenHoehe = 45;

// The tag is more than a label: colour fields are matched to their palette slot by it, so it must
// follow the numbering used in baueFarbseite. Within a layout the rectangle is just a starting
// value, which is why the colour fields also get a fixed size.
TpzPanel* panel(QWidget* eltern, int tag, QRect r, const QString& caption = QString())
{
    auto* p = new TpzPanel(eltern);
    pzSetTag(p, tag);
    p->setGeometry(r);
    p->SetCaption(caption);
    return p;
}

TpzBitBtn* knopf(QWidget* eltern, const char* name, const QString& text)
{
    auto* b = new TpzBitBtn(eltern);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    return b;
}

QLabel* ueberschrift(QWidget* eltern, const QString& text)
{
    auto* l = new QLabel(text, eltern);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The captions of the colour fields by page, in slot order.
const char* const kPol[] = { "Land 1", "Land 2", "Land 3", "Land 4", "Land 5", "Land 6", "Land 7", "Land 8",
    "Grenzen", "Ozean", "Orte", "Ortsnamen", "Gradnetz", "Locator", "CQ", "ITU" };
// The position in these lists is the palette slot, and the length decides how many fields a page
// gets: 16 political, 20 physical, 17 DL. Reordering a list would put captions beside the wrong
// stored colours, and a list must not grow beyond the slots of a TFarbPalette.
const char* const kPhys[] = { "Küsten", "Ozean 1", "Ozean 2", "Ozean 3", "Ozean 4", "Tiefsee", "Binnenseen",
    "Flüsse", "Sümpfe", "Tiefebenen", "Ebenen", "Hochebenen", "Höhen", "Hügel", "Berge", "Gebirge",
    "Hochgebirge", "Gletscher", "Orte", "Ortsnamen" };
const char* const kDL[] = { "Ebene", "Tiefebene", "Hochebene", "Hochebene 2", "Hochebene 3", "Höhen 1",
    "Höhen 2", "Berge", "Gebirge", "Hochgebirge", "Flüsse", "Seen", "Großstädte", "Orte", "Ortsnamen",
    "Großstadtnamen", "Hintergrund" };

// Answers null for an index outside the array, including the -2 that marks a form not yet filled;
// callers must test for it. The sign is checked before the cast, because a negative index turned
// into size_t would become a huge number.
template <size_t N> TFarbPalette* palette(std::array<TFarbPalette, N>& a, int index)
{
    return index >= 0 && size_t(index) < N ? &a[size_t(index)] : nullptr;
}

// The pointer leads into f itself, so writing through it changes the record, and it is valid only
// as long as f lives. Any kind other than political and physical counts as DL.
TFarbPalette* paletteVon(TEinstellungenProgrammEingFarbenCtrlRec& f, enumKartenFarben art, int index)
{
    switch (art) {
    case eKartenFarbenPol:
        return palette(f.FarbenPol_tca, index);
    case eKartenFarbenPhys:
        return palette(f.FarbenPhys_tca, index);
    default:
        return palette(f.FarbenDL_tca, index);
    }
}

} // namespace

TEinstellungenProgrammEingForm::TEinstellungenProgrammEingForm(
    QWidget* aowner, TEinstellungenProgrammEingCtrl* ctrl)
    : TpzForm(aowner, Qt::Dialog)
    , Ctrl(ctrl)
{
    setObjectName(QStringLiteral("EinstellungenProgrammEingForm"));
    setWindowTitle(QStringLiteral("Optionen"));
    resize(kBreite, kHoehe);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSize(9);
    setFont(schrift);

    auto* menue = panel(this, 10008, QRect(0, 0, kMenueBreite, kHoehe - kUntenHoehe));
    menue->setObjectName(QStringLiteral("panelmenue"));
    // Menu, pages and buttons keep to the edges, so that the title strip the layout engine puts
    // at the top pushes them down instead of covering the pages' first lines.
    TpzAlign::SetAlign(menue, alLeft);
    baueMenue(menue);

    auto* seiten = panel(this, 10009, QRect(kMenueBreite, 0, kBreite - kMenueBreite, kHoehe - kUntenHoehe));
    seiten->setObjectName(QStringLiteral("panelpagesuntergrund"));
    pages = new QTabWidget(seiten);
    pages->setObjectName(QStringLiteral("pages"));
    pages->setGeometry(0, 0, seiten->width(), seiten->height());
    TpzAlign::SetAlign(seiten, alClient);
    TpzAlign::SetAlign(pages, alClient);
    // The menu switches the pages; their own tabs stay hidden.
    pages->tabBar()->hide();
    // The page is created without a parent; addTab hands it to the tab widget, which owns it from
    // then on. The name also becomes the tab caption, which nobody sees because the tab bar is
    // hidden.
    const auto neueSeite = [this](const char* name, int tag) {
        auto* s = new QWidget;
        s->setObjectName(QLatin1String(name));
        pzSetTag(s, tag);
        pages->addTab(s, QLatin1String(name));
        return s;
    };
    // These tags must agree with the 1001 + i that baueMenue gives its entries and with the
    // numbers passed to ZeigeSeite. The pages have to exist before the build methods below, which
    // use them as parents.
    tsallgemein = neueSeite("tsallgemein", 1001);
    tspol = neueSeite("tspol", 1002);
    tsphys = neueSeite("tsphys", 1003);
    tsdl = neueSeite("tsdl", 1004);
    tsweb = neueSeite("tsweb", 1005);
    baueAllgemein();
    baueFarbseite(tspol, eKartenFarbenPol);
    baueFarbseite(tsphys, eKartenFarbenPhys);
    baueFarbseite(tsdl, eKartenFarbenDL);
    baueWeb();

    auto* unten = new QWidget(this);
    unten->setObjectName(QStringLiteral("panelbuttonsdk4"));
    unten->setGeometry(0, kHoehe - kUntenHoehe, kBreite, kUntenHoehe);
    TpzAlign::SetAlign(unten, alBottom);
    auto* knoepfe = new QHBoxLayout(unten);
    btnHilfe = knopf(unten, "btnHilfe", QStringLiteral("Hilfe"));
    btnOK = knopf(unten, "btnOK", QStringLiteral("OK"));
    btnAbbrechen = knopf(unten, "btnAbbrechen", QStringLiteral("Abbrechen"));
    knoepfe->addWidget(btnHilfe);
    knoepfe->addStretch();
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnAbbrechen);
    // OK closes the dialog only with a valid own locator; otherwise EigLocPruefen has already told
    // the user and the form stays open. Cancel goes straight to reject, so a half-typed locator
    // does not hold the user back.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (EigLocPruefen())
            accept();
    });
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHilfe, &QPushButton::clicked, this, [this] {
        if (Ctrl && Ctrl->hilfe)
            Ctrl->hilfe(Hilfekontext);
    });

    // -2 says that no record has been shown yet. The first DatenInForm sees it and takes the
    // palette numbers of all three kinds, so this one field stands for the other two as well.
    altindexpol = -2;
    if (Ctrl)
        ToLayoutBasis::SetzeFarbe(this, Ctrl->GetHGColor());
    pzLayout().FormLayoutPages(this, true, true, false);
    // The engine made the form taller by its title strip; from here on the size stays.
    setFixedSize(size());
    setWindowTitle(QStringLiteral("Optionen"));
    ZeigeSeite(1001);
    // Has to be false when the constructor ends: while it is set, DatenInForm and the palette
    // handlers return without doing anything.
    inchange = false;
}

// Entry i carries tag 1001 + i, the tag of the page at the same position in the constructor, so a
// new page needs its entry in the same place. With five entries the group is 22 + 5 * 24 + 10 =
// 152 high, and the third entry starts at 22 + 2 * 24 = 70.
void TEinstellungenProgrammEingForm::baueMenue(QWidget* menue)
{
    const char* const eintraege[] = { "    Allgemein", "    Farben, politisch", "    Farben, physisch",
        "    Farben, DL", "    Webeinstellungen" };
    const int n = int(std::size(eintraege));
    TpzPanel* gruppe = panel(menue, 10006, QRect(0, 10, kMenueBreite - 5, 22 + n * 24 + 10));
    TpzPanel* kopf = panel(gruppe, 10007, QRect(0, 0, gruppe->width(), 20));
    auto* kl = new QLabel(QStringLiteral("Einstellungen"), kopf);
    kl->move(4, 2);
    for (int i = 0; i < n; ++i)
        panel(gruppe, 1001 + i, QRect(10, 22 + i * 24, gruppe->width() - 20, 18),
            QString::fromUtf8(eintraege[i]));
}

// Rows stand in the order of the calls, since everything is appended to one vertical layout. The
// widgets hold no settings yet; DatenInForm supplies them. The form can be built without a
// controller, hence the test in each handler that needs one.
void TEinstellungenProgrammEingForm::baueAllgemein()
{
    auto* l = new QVBoxLayout(tsallgemein);
    l->addWidget(ueberschrift(tsallgemein, QStringLiteral("allgemeine Einstellungen")));
    auto* locZeile = new QHBoxLayout;
    locZeile->addWidget(new QLabel(QStringLiteral("Standort-Locator:"), tsallgemein));
    eEigLoc = new TpzEdit(tsallgemein);
    eEigLoc->setObjectName(QStringLiteral("eEigLoc"));
    // The own locator is entered in capitals, whatever is typed.
    connect(eEigLoc, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText moves the cursor to the end, so a correction in the middle of the locator would
        // lose its place without the saved position. setText does not raise textEdited, so the
        // handler does not call itself again.
        const int pos = eEigLoc->cursorPosition();
        eEigLoc->setText(t.toUpper());
        eEigLoc->setCursorPosition(pos);
    });
    locZeile->addWidget(eEigLoc);
    btnKalkloc = knopf(tsallgemein, "btnKalkloc", QStringLiteral("Standort-Locator ermitteln"));
    locZeile->addWidget(btnKalkloc);
    l->addLayout(locZeile);
    l->addWidget(ueberschrift(tsallgemein, QStringLiteral("Voreinstellungen")));
    // Creates the box and appends it at once, so the place of a call among the other layout lines
    // decides where the box appears.
    const auto box = [this, l](const char* name, const char* text) {
        auto* c = new QCheckBox(QString::fromUtf8(text), tsallgemein);
        c->setObjectName(QLatin1String(name));
        l->addWidget(c);
        return c;
    };
    checkFlaggenlist = box("checkFlaggenlist", "Flaggen in der DXCC-Liste anzeigen");
    elocnurumranden = box("elocnurumranden", "Locatorfeld bei Statistik nur umranden");
    ePrefixinteraktiv = box("ePrefixinteraktiv", "DXCC-Buchstaben anklickbar (etwas langsamer)");
    cNavigationskarte = box("cNavigationskarte", "kleine Navigationskarte oben links anzeigen");
    l->addWidget(ueberschrift(tsallgemein, QStringLiteral("verknüpfte Programme")));
    auto* raster = new QGridLayout;
    raster->addWidget(new QLabel(QStringLiteral("Callbook"), tsallgemein), 0, 0);
    raster->addWidget(new QLabel(QStringLiteral("Callbook-CD"), tsallgemein), 1, 0);
    lcallbook = new QLabel(QStringLiteral("keine Angabe"), tsallgemein);
    lcallbook->setObjectName(QStringLiteral("lcallbook"));
    raster->addWidget(lcallbook, 1, 1);
    btnCallbook = knopf(tsallgemein, "btnCallbook", QStringLiteral("Durchsuchen..."));
    raster->addWidget(btnCallbook, 1, 2);
    raster->addWidget(new QLabel(QStringLiteral("Draskel (exe)"), tsallgemein), 2, 0);
    ldraskel = new QLabel(QStringLiteral("keine Angabe"), tsallgemein);
    ldraskel->setObjectName(QStringLiteral("ldraskel"));
    raster->addWidget(ldraskel, 2, 1);
    btnDraskel = knopf(tsallgemein, "btnDraskel", QStringLiteral("Durchsuchen..."));
    raster->addWidget(btnDraskel, 2, 2);
    l->addLayout(raster);
    cProtokollStart = box("cProtokollStart", "Protokoll für Hotline bei nächstem Programmstart");
    btnDrucken = knopf(tsallgemein, "btnDrucken", QStringLiteral("aktuelle Bildschirmkarte-Karte drucken"));
    l->addWidget(btnDrucken);
    l->addStretch();

    connect(btnKalkloc, &QPushButton::clicked, this, [this] {
        if (Ctrl)
            Ctrl->Kalkloc();
    });
    connect(btnCallbook, &QPushButton::clicked, this, [this] {
        if (Ctrl)
            Ctrl->GetCallbook();
    });
    connect(btnDraskel, &QPushButton::clicked, this, [this] {
        if (!Ctrl)
            return;
        // AusForm and InForm come as a pair around the dialog, as in waehleFarbe. A return added
        // between them would skip the second call.
        pzLayout().AusForm(this);
        Ctrl->GetDraskel();
        pzLayout().InForm(this);
    });
    // The marker is set or removed at the moment of the click, not with OK, and the box is not
    // part of the record. toggled is also raised by setChecked, so ticking the box from code would
    // write the marker too.
    connect(cProtokollStart, &QCheckBox::toggled, this,
        [](bool an) { TEinstellungenProgrammEingCtrl::SetzeHotlineMarker(an); });
    connect(btnDrucken, &QPushButton::clicked, this, [this] {
        if (Ctrl)
            Ctrl->DruckeKarte();
    });
}

// Builds the page of one map kind: colour fields in two columns, the palette list with its two
// buttons, then the extras of that kind. The closing branches store the widgets in the members of
// that kind, on which combo and DatenInForm rely, so all three pages must be built before the form
// is filled.
void TEinstellungenProgrammEingForm::baueFarbseite(QWidget* seite, enumKartenFarben art)
{
    auto* l = new QVBoxLayout(seite);
    const char* titel = art == eKartenFarbenPol ? "Farben auf der politischen Karte"
        : art == eKartenFarbenPhys              ? "Farben auf der physischen Karte"
                                                : "Farben auf der DL-Karte";
    l->addWidget(ueberschrift(seite, QString::fromUtf8(titel)));
    l->addWidget(
        new QLabel(QStringLiteral("Zum Ändern einzelner Farben klicken Sie auf das Farbfeld."), seite));
    auto* raster = new QGridLayout;
    const char* const* namen = art == eKartenFarbenPol ? kPol : art == eKartenFarbenPhys ? kPhys : kDL;
    const int anzahl = art == eKartenFarbenPol ? int(std::size(kPol))
        : art == eKartenFarbenPhys             ? int(std::size(kPhys))
                                               : int(std::size(kDL));
    // Offsets keep the tags of the three kinds apart: 1 to 16 political, 101 to 120 physical, 201
    // to 217 DL. SlotFuerTag has to undo exactly this numbering; the third physical field has tag
    // 103 and thus slot 3.
    const int basis = art == eKartenFarbenPol ? 0 : art == eKartenFarbenPhys ? 100 : 200;
    // Rounded up so that an odd count fits into two columns. The 17 DL fields give 9 rows: field
    // index 8 is the last of the left column, index 9 goes to row 0, grid column 2, with its
    // caption in column 3.
    const int zeilen = (anzahl + 1) / 2;
    for (int i = 0; i < anzahl; ++i) {
        auto* feld = panel(seite, basis + i + 1, QRect(0, 0, 40, 16));
        feld->setObjectName(QStringLiteral("farbe%1").arg(basis + i + 1));
        feld->setFixedSize(40, 16);
        feld->BevelOuter = bvLowered;
        feld->setCursor(Qt::PointingHandCursor);
        // Without the filter a click on the field would not reach eventFilter, and the field could
        // not be changed.
        feld->installEventFilter(this);
        farbfelder << feld;
        const int zeile = i % zeilen;
        const int spalte = (i / zeilen) * 2;
        raster->addWidget(feld, zeile, spalte);
        raster->addWidget(new QLabel(QString::fromUtf8(namen[i]), seite), zeile, spalte + 1);
    }
    l->addLayout(raster);

    auto* paletten = new QHBoxLayout;
    paletten->addWidget(new QLabel(QStringLiteral("Paletten"), seite));
    auto* c = new QComboBox(seite);
    // List positions are 0-based palette numbers, so "Palette 3" is index 2 and the DL entry
    // "eigene" is index 3. The settings may name a palette beyond this choice; DatenInForm then
    // shows no entry.
    const int angeboten = art == eKartenFarbenPhys ? 8 : 4;
    for (int p = 1; p <= angeboten; ++p)
        c->addItem(art == eKartenFarbenDL && p == 4 ? QStringLiteral("eigene")
                                                    : QStringLiteral("Palette %1").arg(p));
    paletten->addWidget(c);
    // The object names of the two buttons repeat on all three pages. A search by name must start
    // at the page; the members set below tell the buttons apart.
    auto* speichern = knopf(seite, "btnPalSpeichern", QStringLiteral("Palette speichern"));
    auto* standard = knopf(seite, "btnStandard", QStringLiteral("Standardeinstellung"));
    paletten->addWidget(speichern);
    paletten->addWidget(standard);
    l->addLayout(paletten);
    // Connected after the entries are added: the first entry makes the list select index 0, and
    // that signal would run PaletteGewaehlt on a half-built form.
    connect(c, &QComboBox::currentIndexChanged, this, [this] { PaletteGewaehlt(); });
    connect(speichern, &QPushButton::clicked, this, [this] { PaletteSpeichern(); });
    connect(standard, &QPushButton::clicked, this, [this, art] { Standardeinstellung(art); });

    if (art == eKartenFarbenPol) {
        comboPol = c;
        c->setObjectName(QStringLiteral("comboPol"));
        btnPalSpeichernPol = speichern;
        btnStandardPol = standard;
        auto* stat = new QGridLayout;
        stat->addWidget(ueberschrift(seite, QStringLiteral("Statistik")), 0, 0);
        // The statistics fields belong to no palette. They have tag 0 and are not in farbfelder,
        // so the palette loops pass them by and eventFilter knows them by their pointers.
        StatGearbeitetPanel = panel(seite, 0, QRect(0, 0, 40, 16));
        StatBestaetigtPanel = panel(seite, 0, QRect(0, 0, 40, 16));
        for (TpzPanel* p : { StatGearbeitetPanel, StatBestaetigtPanel }) {
            p->setFixedSize(40, 16);
            p->BevelOuter = bvLowered;
            p->setCursor(Qt::PointingHandCursor);
            p->installEventFilter(this);
        }
        StatGearbeitetPanel->setObjectName(QStringLiteral("StatGearbeitetPanel"));
        StatBestaetigtPanel->setObjectName(QStringLiteral("StatBestaetigtPanel"));
        stat->addWidget(StatGearbeitetPanel, 1, 0);
        stat->addWidget(new QLabel(QStringLiteral("gearbeitet"), seite), 1, 1);
        stat->addWidget(StatBestaetigtPanel, 2, 0);
        stat->addWidget(new QLabel(QStringLiteral("bestätigt"), seite), 2, 1);
        // A plain label has no clicked signal, so it works as a link through the event filter.
        lStatStandard = new QLabel(QStringLiteral("auf Standard zurücksetzen"), seite);
        lStatStandard->setObjectName(QStringLiteral("lStatStandard"));
        lStatStandard->setCursor(Qt::PointingHandCursor);
        lStatStandard->installEventFilter(this);
        stat->addWidget(lStatStandard, 3, 0, 1, 2);
        l->addLayout(stat);
    } else if (art == eKartenFarbenPhys) {
        comboPhys = c;
        c->setObjectName(QStringLiteral("comboPhys"));
        btnPalSpeichernPhys = speichern;
        btnStandardPhys = standard;
        auto* hg = new QHBoxLayout;
        HintergrundGlobus = panel(seite, 0, QRect(0, 0, 40, 16));
        HintergrundGlobus->setObjectName(QStringLiteral("HintergrundGlobus"));
        HintergrundGlobus->setFixedSize(40, 16);
        HintergrundGlobus->BevelOuter = bvLowered;
        HintergrundGlobus->setCursor(Qt::PointingHandCursor);
        HintergrundGlobus->installEventFilter(this);
        hg->addWidget(HintergrundGlobus);
        hg->addWidget(new QLabel(QStringLiteral("Hintergundfarbe bei Globus"), seite));
        hg->addStretch();
        l->addLayout(hg);
    } else {
        comboDL = c;
        c->setObjectName(QStringLiteral("comboDL"));
        btnPalSpeichernDL = speichern;
        btnStandardDL = standard;
    }
    l->addStretch();
}

void TEinstellungenProgrammEingForm::baueWeb()
{
    auto* l = new QVBoxLayout(tsweb);
    l->addWidget(ueberschrift(tsweb, QStringLiteral("Webeinstellungen")));
    auto* erkl = new QLabel(
        QStringLiteral("Bei der Callsuche erscheint ein Reiter  im Hauptfenster, der ein Fenster mit "
                       "4 Webbrowsern öffnet. "),
        tsweb);
    erkl->setWordWrap(true);
    l->addWidget(erkl);
    l->addWidget(
        new QLabel(QStringLiteral("Es können folgende Werte an die Webadresse übergeben werden:"), tsweb));
    auto* tabelle = new QGridLayout;
    const char* const werte[][2] = { { "Wert", "Platzhalter" }, { "Call", "##call" },
        { "Longitude", "##long" }, { "Latitude", "##lat" }, { "Himmelsrichtung", "##R" } };
    for (int i = 0; i < int(std::size(werte)); ++i) {
        tabelle->addWidget(new QLabel(QString::fromUtf8(werte[i][0]), tsweb), i, 0);
        tabelle->addWidget(new QLabel(QString::fromUtf8(werte[i][1]), tsweb), i, 1);
    }
    l->addLayout(tabelle);
    l->addWidget(
        new QLabel(QStringLiteral("Beispiel: https://www.example.org/suche.php?call=##call"), tsweb));
    auto* hinweis = new QLabel(
        QStringLiteral("Für die Rufzeichenliste der Bundesnetzagentur und für QRZ.com werden die "
                       "Adressen ohne Parameter angegeben."),
        tsweb);
    hinweis->setWordWrap(true);
    l->addWidget(hinweis);
    auto* adressen = new QGridLayout;
    adressen->addWidget(new QLabel(QStringLiteral("autom."), tsweb), 0, 1);
    // Row 0 holds the heading of the tick column, so address i stands in row i + 1. The object
    // names count from 1 while the arrays count from 0: eweb1 is eweb[0].
    for (int i = 0; i < 4; ++i) {
        eweb[size_t(i)] = new TpzEdit(tsweb);
        eweb[size_t(i)]->setObjectName(QStringLiteral("eweb%1").arg(i + 1));
        cwebauto[size_t(i)] = new QCheckBox(tsweb);
        cwebauto[size_t(i)]->setObjectName(QStringLiteral("cwebauto%1").arg(i + 1));
        adressen->addWidget(eweb[size_t(i)], i + 1, 0);
        adressen->addWidget(cwebauto[size_t(i)], i + 1, 1);
    }
    l->addLayout(adressen);
    auto* login = new QHBoxLayout;
    login->addWidget(new QLabel(QStringLiteral("QRZ.com  User"), tsweb));
    eqrzcom_user = new TpzEdit(tsweb);
    eqrzcom_user->setObjectName(QStringLiteral("eqrzcom_user"));
    login->addWidget(eqrzcom_user);
    login->addWidget(new QLabel(QStringLiteral("Passwort"), tsweb));
    eqrzcom_pw = new TpzEdit(tsweb);
    eqrzcom_pw->setObjectName(QStringLiteral("eqrzcom_pw"));
    eqrzcom_pw->setEchoMode(QLineEdit::Password);
    login->addWidget(eqrzcom_pw);
    l->addLayout(login);
    chttps = new QCheckBox(QStringLiteral("sichere HTTPS-Abfragen"), tsweb);
    chttps->setObjectName(QStringLiteral("chttps"));
    l->addWidget(chttps);
    cProtokoll = new QCheckBox(QStringLiteral("Protokoll für Hotline"), tsweb);
    cProtokoll->setObjectName(QStringLiteral("cProtokoll"));
    l->addWidget(cProtokoll);
    btnWebStandard = knopf(tsweb, "btnWebStandard", QStringLiteral("Standardeinstellung"));
    l->addWidget(btnWebStandard);
    l->addStretch();
    connect(btnWebStandard, &QPushButton::clicked, this, [this] { WebStandard(); });
}

// Gate for the OK button: true lets the dialog close. On a wrong or empty locator it names the
// problem, adds the stored locator if that one is valid, and leads the user back to the field with
// its text selected for overtyping.
bool TEinstellungenProgrammEingForm::EigLocPruefen()
{
    const QString loc = eEigLoc->text().trimmed();
    if (ToLocator.IstLocator(loc))
        return true;
    const QString bisher = ToSetups.getEigDaten()->EigLoc();
    QString text = loc.isEmpty()
        ? QStringLiteral("Bitte geben Sie den Standort-Locator ein.")
        : QStringLiteral("Der Standort-Locator \u201E%1\u201C ist kein Locator.").arg(loc);
    text += QStringLiteral(" Ein Locator hat 2, 4 oder 6 Zeichen: zwei Buchstaben von A bis R, zwei Ziffern "
                           "und zwei Buchstaben von A bis X, zum Beispiel JO62MM.");
    if (ToLocator.IstLocator(bisher))
        text += QStringLiteral(" Gespeichert bleibt %1.").arg(bisher);
    BaseHooks::messages().pzFehler(text);
    // The field sits on the general page, and the user may have pressed OK on another one, so the
    // page is brought up before the focus is set.
    ZeigeSeite(1001);
    eEigLoc->setFocus();
    eEigLoc->selectAll();
    return false;
}

// Finds the page by its tag, not its position, so pages can be moved without changing callers. An
// unknown tag leaves the current page showing.
void TEinstellungenProgrammEingForm::ZeigeSeite(int tag)
{
    for (int i = 0; i < pages->count(); ++i)
        if (pzTag(pages->widget(i)) == tag) {
            pages->setCurrentIndex(i);
            return;
        }
}

// Returns a reference because PaletteGewaehlt also assigns through it. The value is the palette
// whose colours the fields show, which during a change of palette differs from what the list
// already says.
int& TEinstellungenProgrammEingForm::angezeigt(enumKartenFarben art)
{
    return art == eKartenFarbenPol ? altindexpol : art == eKartenFarbenPhys ? altindexphys : altindexdl;
}

QComboBox* TEinstellungenProgrammEingForm::combo(enumKartenFarben art) const
{
    return art == eKartenFarbenPol ? comboPol : art == eKartenFarbenPhys ? comboPhys : comboDL;
}

// Fills every field the record covers. The palette numbers in R count just the first time; later
// calls keep the palettes on view and take only their colours from R. That lets PaletteGewaehlt
// show a new palette before its number has been stored.
void TEinstellungenProgrammEingForm::DatenInForm(const TEinstellungenProgrammEingAlleCtrlRec& R)
{
    if (inchange)
        return;
    // Setting the lists below raises currentIndexChanged. With this flag PaletteGewaehlt ignores
    // it; otherwise it would store a form that is only partly filled.
    inchange = true;
    // paletteVon wants a record it may change, and R is const, so the lookup works on a copy.
    TEinstellungenProgrammEingAlleCtrlRec r = R;
    if (altindexpol == -2) {
        altindexpol = r.Farben.palettenpol_i;
        altindexphys = r.Farben.palettenphys_i;
        altindexdl = r.Farben.palettendl_i;
    }
    for (TpzPanel* feld : farbfelder) {
        enumKartenFarben art = eKartenFarbenPol;
        int slot = 0;
        if (!TEinstellungenProgrammEingCtrl::SlotFuerTag(pzTag(feld), art, slot))
            continue;
        // Slots count from 1 and the palette from 0. If the palette number lies outside the array,
        // the field keeps the colour it had.
        if (const TFarbPalette* p = paletteVon(r.Farben, art, angezeigt(art)))
            feld->SetColor((*p)[size_t(slot - 1)]);
    }
    HintergrundGlobus->SetColor(r.Farben.HintergrundGlobus_color_gc);
    for (enumKartenFarben art : { eKartenFarbenPol, eKartenFarbenPhys, eKartenFarbenDL }) {
        QComboBox* c = combo(art);
        const int i = angezeigt(art);
        // A palette the choice does not offer shows no entry.
        c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
    }
    StatGearbeitetPanel->SetColor(r.Farben.StatGearbeitetPanel_gc);
    StatBestaetigtPanel->SetColor(r.Farben.StatBestaetigtPanel_gc);
    lcallbook->setText(r.Prog.lcallbook_caption);
    ldraskel->setText(r.Prog.ldraskel_caption);
    checkFlaggenlist->setChecked(r.Farben.checkFlaggenlist_checked);
    elocnurumranden->setChecked(r.Farben.elocnurumranden_checked);
    ePrefixinteraktiv->setChecked(r.Farben.ePrefixinteraktiv_checked);
    cNavigationskarte->setChecked(r.Farben.cNavigationskarte_checked);
    // textEdited does not fire for text set from code, so the capitals have to be made here too.
    eEigLoc->setText(r.Prog.eEigLoc_text.toUpper());
    for (size_t i = 0; i < 4; ++i) {
        eweb[i]->setText(r.Prog.eweb_text[i]);
        cwebauto[i]->setChecked(r.Prog.cwebauto_checked[i]);
    }
    eqrzcom_user->setText(r.Prog.eqrzcom_user_text);
    eqrzcom_pw->setText(r.Prog.eqrzcom_pw_text);
    chttps->setChecked(r.Prog.chttps_b);
    inchange = false;
}

// Needs an earlier DatenInForm, otherwise the -2 in altindexpol would land in the record. Colours
// go only into the palettes on view; the others in R stay as they came, so the caller must pass a
// record already filled from the settings. The globe background is left alone as well, since
// HintergrundGlobusKlick stores it by itself.
void TEinstellungenProgrammEingForm::DatenAusForm(TEinstellungenProgrammEingAlleCtrlRec& R)
{
    // Taken from the remembered numbers and not from the lists: a palette the list does not offer
    // shows as -1 there, and its number would be lost on storing.
    R.Farben.palettenpol_i = altindexpol;
    R.Farben.palettenphys_i = altindexphys;
    R.Farben.palettendl_i = altindexdl;
    for (TpzPanel* feld : farbfelder) {
        enumKartenFarben art = eKartenFarbenPol;
        int slot = 0;
        if (!TEinstellungenProgrammEingCtrl::SlotFuerTag(pzTag(feld), art, slot))
            continue;
        if (TFarbPalette* p = paletteVon(R.Farben, art, angezeigt(art)))
            (*p)[size_t(slot - 1)] = feld->Color();
    }
    R.Farben.StatGearbeitetPanel_gc = StatGearbeitetPanel->Color();
    R.Farben.StatBestaetigtPanel_gc = StatBestaetigtPanel->Color();
    R.Prog.lcallbook_caption = lcallbook->text();
    R.Prog.ldraskel_caption = ldraskel->text();
    R.Farben.checkFlaggenlist_checked = checkFlaggenlist->isChecked();
    R.Farben.elocnurumranden_checked = elocnurumranden->isChecked();
    R.Farben.ePrefixinteraktiv_checked = ePrefixinteraktiv->isChecked();
    R.Farben.cNavigationskarte_checked = cNavigationskarte->isChecked();
    R.Prog.eEigLoc_text = eEigLoc->text().trimmed().toUpper();
    for (size_t i = 0; i < 4; ++i) {
        R.Prog.eweb_text[i] = eweb[i]->text();
        R.Prog.cwebauto_checked[i] = cwebauto[i]->isChecked();
    }
    R.Prog.eqrzcom_user_text = eqrzcom_user->text();
    R.Prog.eqrzcom_pw_text = eqrzcom_pw->text();
    R.Prog.chttps_b = chttps->isChecked();
    // The debug log (and the web transfers' request lines) for the rest of the run.
    Tssobject::setDebugLog(cProtokoll->isChecked());
    WebSS.setWebProtokoll(cProtokoll->isChecked());
}

// Replaces the contents of the form with the settings, the program part included, so entries meant
// to survive must be stored first. Does nothing while inchange is set, because DatenInForm then
// returns.
void TEinstellungenProgrammEingForm::initfarben()
{
    if (!Ctrl)
        return;
    TEinstellungenProgrammEingAlleCtrlRec R;
    Ctrl->InitDatenRec(R, 3);
    DatenInForm(R);
}

// Reads the settings first and lays the form over them. Starting from an empty record would
// overwrite every palette not on view. The 3 stores both parts, so locator, paths and web entries
// go along with each colour change.
void TEinstellungenProgrammEingForm::speicherfarben()
{
    if (!Ctrl)
        return;
    TEinstellungenProgrammEingAlleCtrlRec R;
    Ctrl->InitDatenRec(R, 3);
    DatenAusForm(R);
    Ctrl->SpeichereDatenRec(R, 3);
}

// The label is also where the path is kept: DatenAusForm reads it back from there.
void TEinstellungenProgrammEingForm::SetCallbook(const QString& s)
{
    lcallbook->setText(s);
}

// Choosing the same path again stays silent; the hint about a restart comes only when the text
// really changes.
void TEinstellungenProgrammEingForm::SetDK(const QString& s)
{
    if (ldraskel->text() == s)
        return;
    ldraskel->setText(s);
    BaseHooks::messages().pzHinweis(QStringLiteral("Morvath"), QStringLiteral("Draskel-Pfad geändert"),
        QStringLiteral("Starten Sie das Programm neu, um diese neue Einstellung zu aktivieren."), false);
}

// Without a controller it answers false, so callers may use Ctrl unchecked once they got true. On
// false they leave their field as it was.
bool TEinstellungenProgrammEingForm::waehleFarbe(TColor& c)
{
    if (!Ctrl)
        return false;
    pzLayout().AusForm(this);
    const bool ok = Ctrl->GetColor(c);
    pzLayout().InForm(this);
    return ok;
}

// The order matters: speicherfarben reads the colour from the field, and the map draws from what
// is stored. So the field is set first, then stored, then the redraw is asked for.
void TEinstellungenProgrammEingForm::FarbfeldKlick(TpzPanel* feld)
{
    // A field still in the button face has no colour of its own to offer.
    TColor c = feld->Color() == TColors::clBtnFace ? TColor(0) : feld->Color();
    if (!waehleFarbe(c))
        return;
    feld->SetColor(c);
    speicherfarben();
    Ctrl->anwendungfarben();
}

// Example: political palette 1 is on view and "Palette 3" is chosen. altindexpol is still 0, so
// the first speicherfarben puts the shown colours into palette 0; then it becomes 2, initfarben
// shows the colours of palette 2, and the second speicherfarben stores 2 as the chosen number.
// Changing the number before the first store would write the old colours over the new palette.
void TEinstellungenProgrammEingForm::PaletteGewaehlt()
{
    if (inchange)
        return;
    inchange = true;
    // The colours still shown belong to the palettes chosen before.
    speicherfarben();
    // A list without an entry answers -1; skipping it keeps the number of a palette that is stored
    // but not offered.
    for (enumKartenFarben art : { eKartenFarbenPol, eKartenFarbenPhys, eKartenFarbenDL })
        if (combo(art)->currentIndex() >= 0)
            angezeigt(art) = combo(art)->currentIndex();
    // Released before initfarben, which would otherwise leave the old colours standing.
    inchange = false;
    initfarben();
    speicherfarben();
    if (Ctrl)
        Ctrl->anwendungfarben();
}

// Stores the whole form, not just the palette of this page, so statistics colours chosen before
// are written here too.
void TEinstellungenProgrammEingForm::PaletteSpeichern()
{
    if (inchange)
        return;
    speicherfarben();
    if (Ctrl)
        Ctrl->anwendungfarben();
}

// The controller resets the palette on view directly in the settings, so the form is read afresh
// afterwards. Calling speicherfarben between the two would put the old colours back.
void TEinstellungenProgrammEingForm::Standardeinstellung(enumKartenFarben art)
{
    if (inchange || !Ctrl)
        return;
    if (art == eKartenFarbenPol)
        Ctrl->ResetPol(altindexpol);
    else if (art == eKartenFarbenPhys)
        Ctrl->ResetPhys(altindexphys);
    else
        Ctrl->ResetDL(altindexdl);
    initfarben();
    Ctrl->anwendungfarben();
}

// Goes its own way to the settings through SetHGGlobus, because DatenAusForm does not collect this
// colour. As with the map colours, a field in the button face opens the dialog with black.
void TEinstellungenProgrammEingForm::HintergrundGlobusKlick()
{
    TColor c = HintergrundGlobus->Color() == TColors::clBtnFace ? TColor(0) : HintergrundGlobus->Color();
    if (!waehleFarbe(c))
        return;
    HintergrundGlobus->SetColor(c);
    Ctrl->SetHGGlobus(c);
}

// Changes the field only; the colour reaches the settings with the next DatenAusForm whose record
// is stored.
void TEinstellungenProgrammEingForm::StatistikKlick(TpzPanel* feld)
{
    TColor c = feld->Color();
    if (waehleFarbe(c))
        feld->SetColor(c);
}

// Works on the fields alone, like StatistikKlick, so nothing is stored yet.
void TEinstellungenProgrammEingForm::StatistikStandard()
{
    // Kept as 0x00BBGGRR: confirmed red, worked green.
    StatBestaetigtPanel->SetColor(0x0000FF);
    StatGearbeitetPanel->SetColor(0x008000);
}

// Puts the four default addresses into the form and ticks all four boxes; login and HTTPS switch
// stay as they are, and nothing is stored here.
void TEinstellungenProgrammEingForm::WebStandard()
{
    const std::array<QString, 4> vorlagen = TMV4ContainerFkt::StandardVorlagen();
    for (size_t i = 0; i < 4; ++i) {
        eweb[i]->setText(vorlagen[i]);
        cwebauto[i]->setChecked(true);
    }
}

// Reacts to the release of the left button on the fields that installed it. The type is tested
// first because the cast to QMouseEvent holds only for mouse events. True ends the handling of a
// click that was used; everything else goes on to TpzForm.
bool TEinstellungenProgrammEingForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
        return TpzForm::eventFilter(o, e);
    // Tested before the cast below: this is a label, not a TpzPanel, so the cast would give null
    // and the click would be passed on unused.
    if (o == lStatStandard) {
        StatistikStandard();
        return true;
    }
    auto* feld = qobject_cast<TpzPanel*>(o);
    if (!feld)
        return TpzForm::eventFilter(o, e);
    if (feld == HintergrundGlobus)
        HintergrundGlobusKlick();
    else if (feld == StatGearbeitetPanel || feld == StatBestaetigtPanel)
        StatistikKlick(feld);
    else if (farbfelder.contains(feld))
        FarbfeldKlick(feld);
    else
        return TpzForm::eventFilter(o, e);
    return true;
}
