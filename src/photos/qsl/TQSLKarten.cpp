/*
 * Builds the form for managing QSL cards: a splitter with cards on one side and a group's cards on
 * the other, each shown as pictures or as a table, above an area of command buttons. The
 * constructor makes the models first, then baueFenster creates the widgets, sets the starting
 * state and connects the signals. Showing the form starts a short timer whose handler fills the
 * folder and group boxes before it loads the listings, because the library to list is read from
 * the folder box. From then on a pick in a box reloads its side, and the Schalter methods enable
 * or disable commands by the library and the current card of the view on show.
 */
#include "photos/qsl/TQSLKarten.h"

#include "base/ToSetups.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"
#include "photos/TdbFoto.h"
#include "photos/qsl/TQSLBildDelegate.h"
#include "photos/qsl/TQSLBildGitter.h"
#include "photos/qsl/TQSLBildModell.h"
#include "photos/qsl/TQSLListeModell.h"
#include "photos/qsl/TQSLThumbLader.h"
#include "radio/TdbPrefix.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzSplitter.h"
#include "ui/UiHooks.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Returns the widget with its own type instead of as a QWidget, so creating, naming and assigning
// to a typed member fit in one expression.
template <class T> T* benannt(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QWidget* panel(QWidget* parent, const char* name)
{
    return benannt(new QWidget(parent), name);
}

TpzBitBtn* knopf(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = benannt(new TpzBitBtn(parent), name);
    b->SetCaption(caption);
    return b;
}

// The order of the entries is part of the logic: index 0 is tested elsewhere as the picture view,
// while 1 and 2 both bring up the table. A new entry put in front would swap the views.
QComboBox* ansichtBox(QWidget* parent, const char* name)
{
    auto* c = benannt(new QComboBox(parent), name);
    c->addItems({ QStringLiteral("Bilder"), QStringLiteral("Liste kurz"), QStringLiteral("Liste Details") });
    return c;
}

// Turns typed text into capitals while the user writes. It hangs on textEdited, which Qt sends for
// user edits but not for setText, so the correction inside the handler does not call it again.
QLineEdit* grossEdit(QWidget* parent, const char* name)
{
    auto* e = benannt(new QLineEdit(parent), name);
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString g = t.toUpper();
        if (g != t) {
            // setText moves the cursor to the end, so its place is taken before and put back
            // after. Without this, a letter typed at position 1 of a longer text would throw the
            // cursor behind the last character.
            const int pos = e->cursorPosition();
            e->setText(g);
            e->setCursorPosition(pos);
        }
    });
    return e;
}

// A table that behaves like a plain list: whole rows are selected, nothing is edited in place.
// With multi set, several rows can be selected by Shift or Ctrl; the card side asks for that, the
// group side takes one row at a time.
QTableView* liste(QWidget* parent, const char* name, bool multi)
{
    auto* l = benannt(new QTableView(parent), name);
    l->horizontalHeader()->hide();
    l->verticalHeader()->hide();
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setShowGrid(false);
    l->setFrameShape(QFrame::NoFrame);
    // The hidden headers still rule the geometry: the vertical one gives the row height, here the
    // font's height plus 4 pixels, and the horizontal one stretches the last column to the edge.
    l->verticalHeader()->setDefaultSectionSize(l->fontMetrics().height() + 4);
    l->horizontalHeader()->setStretchLastSection(true);
    return l;
}

TQSLBildGitter* bildListe(QWidget* parent, const char* name)
{
    // Cards in rows, wrapped at the width, all of one size: their places are arithmetic, so a
    // large library shows its first screen without laying out every card.
    auto* l = benannt(new TQSLBildGitter(parent), name);
    l->setFrameShape(QFrame::NoFrame);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    return l;
}

} // namespace

// The order counts: the picture models take the loader, and baueFenster hands all four models to
// the views and connects to the selection models that come with them. The layout and button steps
// work on widgets that exist only after baueFenster.
TQSLKarten::TQSLKarten(QWidget* owner)
    : TpzForm(owner)
{
    setObjectName(QStringLiteral("QSLKarten"));
    setWindowTitle(QStringLiteral("QSL-Karten- Verwaltung"));
    setMinimumSize(780, 416);
    // One loader serves both picture models. Its 150 x 120 is the size the two delegates are given
    // in baueFenster as well, so a change here has to be made there too.
    m_lader = new TQSLThumbLader(QSize(150, 120), this);
    m_listeModell = new TQSLListeModell(this);
    m_gruppeListeModell = new TQSLListeModell(this);
    m_bildModell = new TQSLBildModell(m_lader, this);
    m_gruppeBildModell = new TQSLBildModell(m_lader, this);
    dbfGruppe = std::make_unique<TdbFoto>(eQSLGruppedb);
    baueFenster();
    richteLayoutEin();
    gestalteKnoepfe();
    // screen() can be null; the width is then passed as 0.
    StartGroesse(screen() ? screen()->geometry().width() : 0);
}

// Views and models are both children of the form and are deleted later by Qt's parent ownership.
// The views let go of their models here, while both still exist, so no model disappears under a
// view that is still using it.
TQSLKarten::~TQSLKarten()
{
    // The caches in memory go without being written.
    ListViewQSL->setModel(nullptr);
    ListViewGruppe->setModel(nullptr);
    listeqsl->setModel(nullptr);
    listegruppe->setModel(nullptr);
}

// Works in three stages: create the widgets, set the starting state, connect the signals. As the
// connections come last, setting the view boxes to their first value reaches none of the slots.
// Widgets belong to their Qt parents, so the members holding them are plain pointers that must not
// be deleted by hand.
void TQSLKarten::baueFenster()
{
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    pForm = panel(this, "pForm");
    haupt->addWidget(pForm);
    auto* pf = new QVBoxLayout(pForm);
    pf->setContentsMargins(3, 3, 3, 3);
    PanelInhalt = panel(pForm, "PanelInhalt");
    pf->addWidget(PanelInhalt);
    // The splitter and the command area start at the content panel's left edge: the layout
    // rules measure both from there.
    auto* inhalt = new QVBoxLayout(PanelInhalt);
    inhalt->setContentsMargins(0, 0, 0, 0);
    inhalt->setSpacing(0);
    SplitterGruppe = benannt(new TpzSplitter(Qt::Horizontal, PanelInhalt), "SplitterGruppe");
    SplitterGruppe->setHandleWidth(5);
    inhalt->addWidget(SplitterGruppe, 1);

    // Card side.
    panelQSL = panel(SplitterGruppe, "panelQSL");
    auto* q = new QVBoxLayout(panelQSL);
    q->setContentsMargins(0, 0, 0, 0);
    // The header row places its controls itself (Panel4Resize).
    Panel4 = panel(panelQSL, "Panel4");
    lOrdner = benannt(new QLabel(QStringLiteral("Ordner"), Panel4), "lOrdner");
    eOrdner = benannt(new QComboBox(Panel4), "eOrdner");
    btnordner = benannt(new QPushButton(QStringLiteral("suchen"), Panel4), "btnordner");
    btnordner->hide();
    // Stays hidden and serves as a store of text lines, which DoOnFormShow fills.
    eDXCCtemp = benannt(new QComboBox(Panel4), "eDXCCtemp");
    eDXCCtemp->hide();
    q->addWidget(Panel4);
    panelQSLbrow = panel(panelQSL, "panelQSLbrow");
    auto* bl = new QVBoxLayout(panelQSLbrow);
    bl->setContentsMargins(0, 0, 0, 0);
    // Both views of the cards live in this stack and one is on show. The page is chosen by widget
    // pointer, not by number, so the order of the addWidget calls has no meaning.
    stapelQSL = new QStackedWidget(panelQSLbrow);
    listeqsl = liste(stapelQSL, "listeqsl", true);
    // setModel gives a view a new selection model, and the currentChanged connections further down
    // are made to that object. A later setModel with another model would leave them hanging on the
    // old one, and the buttons would no longer follow the current card.
    listeqsl->setModel(m_listeModell);
    ListViewQSL = bildListe(stapelQSL, "ListViewQSL");
    ListViewQSL->setModel(m_bildModell);
    ListViewQSL->setItemDelegate(new TQSLBildDelegate(QSize(150, 120), ListViewQSL));
    ListViewQSL->setDragEnabled(true);
    // Cards can be dragged out of the picture view but not dropped into it; the group side takes
    // the drops through eventFilter.
    ListViewQSL->setDragDropMode(QAbstractItemView::DragOnly);
    stapelQSL->addWidget(ListViewQSL);
    stapelQSL->addWidget(listeqsl);
    bl->addWidget(stapelQSL);
    q->addWidget(panelQSLbrow, 1);
    candererOrdner = benannt(new QComboBox(panelQSL), "candererOrdner");
    q->addWidget(candererOrdner);
    auto* qu = panel(panelQSL, "panelQSLuntenschalter");
    auto* qul = new QHBoxLayout(qu);
    qul->addWidget(benannt(new QLabel(QStringLiteral("Ansicht"), qu), "Label1"));
    eAnsichtQSL = ansichtBox(qu, "eAnsichtQSL");
    qul->addWidget(eAnsichtQSL);
    esucheqsl = grossEdit(qu, "esucheqsl");
    qul->addWidget(esucheqsl, 1);
    btnsucheqsl = benannt(new QPushButton(QStringLiteral("suchen"), qu), "btnsucheqsl");
    qul->addWidget(btnsucheqsl);
    q->addWidget(qu);

    // Group side.
    panelgruppe = panel(SplitterGruppe, "panelgruppe");
    auto* g = new QVBoxLayout(panelgruppe);
    g->setContentsMargins(0, 0, 0, 0);
    Panel10 = panel(panelgruppe, "Panel10");
    lGruppe = benannt(new QLabel(QStringLiteral("Gruppe"), Panel10), "lGruppe");
    eGruppe = benannt(new QComboBox(Panel10), "eGruppe");
    g->addWidget(Panel10);
    panelgruppebrow = panel(panelgruppe, "panelgruppebrow");
    auto* gbl = new QVBoxLayout(panelgruppebrow);
    gbl->setContentsMargins(0, 0, 0, 0);
    stapelGruppe = new QStackedWidget(panelgruppebrow);
    listegruppe = liste(stapelGruppe, "listegruppe", false);
    listegruppe->setModel(m_gruppeListeModell);
    ListViewGruppe = bildListe(stapelGruppe, "ListViewGruppe");
    ListViewGruppe->setModel(m_gruppeBildModell);
    ListViewGruppe->setItemDelegate(new TQSLBildDelegate(QSize(150, 120), ListViewGruppe));
    stapelGruppe->addWidget(ListViewGruppe);
    stapelGruppe->addWidget(listegruppe);
    gbl->addWidget(stapelGruppe);
    g->addWidget(panelgruppebrow, 1);
    auto* gu = panel(panelgruppe, "panelGruppeuntenschalter");
    auto* gul = new QHBoxLayout(gu);
    gul->addWidget(benannt(new QLabel(QStringLiteral("Ansicht"), gu), "Label2"));
    eAnsichtGruppe = ansichtBox(gu, "eAnsichtGruppe");
    gul->addWidget(eAnsichtGruppe);
    esuchegruppe = grossEdit(gu, "esuchegruppe");
    gul->addWidget(esuchegruppe, 1);
    btnsuchegruppe = benannt(new QPushButton(QStringLiteral("suchen"), gu), "btnsuchegruppe");
    gul->addWidget(btnsuchegruppe);
    g->addWidget(gu);
    // The form opens with the card side alone; the group side and its command panels start hidden.
    panelgruppe->hide();

    // Commands.
    // The command area places its button panels itself (panelMitteSchalterResize); only the
    // bottom strip is laid out.
    panelMitteSchalter = panel(PanelInhalt, "panelMitteSchalter");
    auto* m = new QVBoxLayout(panelMitteSchalter);
    m->setContentsMargins(0, 0, 0, 0);
    m->setSpacing(0);
    // The stretch takes the free height and so keeps the bottom strip, the one widget added after
    // it, at the lower edge.
    m->addStretch(1);
    panelschalterlinks = panel(panelMitteSchalter, "panelschalterlinks");
    auto* sl = new QHBoxLayout(panelschalterlinks);
    btnQSLneudk6 = knopf(panelschalterlinks, "btnQSLneudk6", QStringLiteral("Neu"));
    btnQSLaenderndk6 = knopf(panelschalterlinks, "btnQSLaenderndk6", QStringLiteral("Ändern"));
    btnQSLLoeschendk6 = knopf(panelschalterlinks, "btnQSLLoeschendk6", QStringLiteral("Löschen"));
    btnQSLAnsichtdk6 = knopf(panelschalterlinks, "btnQSLAnsichtdk6", QStringLiteral("Ansicht"));
    btnSlideshowQSLdk6 = knopf(panelschalterlinks, "btnSlideshowQSLdk6", QStringLiteral("Slideshow"));
    btnInGruppedk6 = knopf(panelschalterlinks, "btnInGruppedk6", QStringLiteral("In Gruppe|einfügen"));
    btnQSLaenderndk6->setEnabled(false);
    btnQSLLoeschendk6->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*> { btnQSLneudk6, btnQSLaenderndk6, btnQSLLoeschendk6,
             btnQSLAnsichtdk6, btnSlideshowQSLdk6, btnInGruppedk6 })
        sl->addWidget(w);
    panelschalterrechts = panel(panelMitteSchalter, "panelschalterrechts");
    auto* sr = new QHBoxLayout(panelschalterrechts);
    btnGruppeNeudk6 = knopf(panelschalterrechts, "btnGruppeNeudk6", QStringLiteral("Neue Gruppe"));
    btnGruppeAenderndk6 = knopf(panelschalterrechts, "btnGruppeAenderndk6", QStringLiteral("Umbenennen"));
    btnGruppeLoeschendk6
        = knopf(panelschalterrechts, "btnGruppeLoeschendk6", QStringLiteral("Gruppe löschen"));
    btnSlideshowGruppeDk6 = knopf(panelschalterrechts, "btnSlideshowGruppeDk6", QStringLiteral("Slideshow"));
    btnAusGruppedk6
        = knopf(panelschalterrechts, "btnAusGruppedk6", QStringLiteral("Bild aus Gruppe entfernen"));
    for (QWidget* w : std::initializer_list<QWidget*> { btnGruppeNeudk6, btnGruppeAenderndk6,
             btnGruppeLoeschendk6, btnSlideshowGruppeDk6, btnAusGruppedk6 })
        sr->addWidget(w);
    panelschalterrechts->hide();

    // A second, framed set of the card commands. Each button here is connected to the same slot as
    // its dk6 twin, so a new command needs both buttons, the connection and a place in the lists
    // of the Schalter methods.
    schalterQSLdk5
        = benannt(new QGroupBox(QStringLiteral("QSL-Karten"), panelMitteSchalter), "schalterQSLdk5");
    auto* q5 = new QHBoxLayout(schalterQSLdk5);
    btnQSLneudk5 = knopf(schalterQSLdk5, "btnQSLneudk5", QStringLiteral("Neu"));
    btnQSLaenderndk5 = knopf(schalterQSLdk5, "btnQSLaenderndk5", QStringLiteral("Ändern"));
    btnQSLLoeschendk5 = knopf(schalterQSLdk5, "btnQSLLoeschendk5", QStringLiteral("Löschen"));
    btnQSLAnsichtdk5 = knopf(schalterQSLdk5, "btnQSLAnsichtdk5", QStringLiteral("Ansicht"));
    btnSlideshowQSLdk5 = knopf(schalterQSLdk5, "btnSlideshowQSLdk5", QStringLiteral("Slideshow"));
    btnInGruppedk5 = knopf(schalterQSLdk5, "btnInGruppedk5", QStringLiteral("In Gruppe|einfügen"));
    for (QWidget* w : std::initializer_list<QWidget*> { btnQSLneudk5, btnQSLaenderndk5, btnQSLLoeschendk5,
             btnQSLAnsichtdk5, btnSlideshowQSLdk5, btnInGruppedk5 })
        q5->addWidget(w);
    schalterQSLdk5->hide();

    schalterGruppedk5
        = benannt(new QGroupBox(QStringLiteral("Gruppe"), panelMitteSchalter), "schalterGruppedk5");
    auto* g5 = new QHBoxLayout(schalterGruppedk5);
    panelgruppebuttons = panel(schalterGruppedk5, "panelgruppebuttons");
    auto* gb = new QHBoxLayout(panelgruppebuttons);
    btnGruppeNeudk5 = knopf(panelgruppebuttons, "btnGruppeNeudk5", QStringLiteral("Neue Gruppe"));
    btnGruppeAenderndk5 = knopf(panelgruppebuttons, "btnGruppeAenderndk5", QStringLiteral("Umbenennen"));
    btnGruppeLoeschendk5
        = knopf(panelgruppebuttons, "btnGruppeLoeschendk5", QStringLiteral("Gruppe löschen"));
    btnSlideshowGruppeDk5 = knopf(panelgruppebuttons, "btnSlideshowGruppeDk5", QStringLiteral("Slideshow"));
    btnAusGruppedk5
        = knopf(panelgruppebuttons, "btnAusGruppedk5", QStringLiteral("Bild aus Gruppe entfernen"));
    for (QWidget* w : std::initializer_list<QWidget*> { btnGruppeNeudk5, btnGruppeAenderndk5,
             btnGruppeLoeschendk5, btnSlideshowGruppeDk5, btnAusGruppedk5 })
        gb->addWidget(w);
    g5->addWidget(panelgruppebuttons);
    // The field for a group's name shares the frame with the group buttons; of the two panels, the
    // one with the buttons starts visible.
    panelgruppeedit = panel(schalterGruppedk5, "panelgruppeedit");
    auto* ge = new QHBoxLayout(panelgruppeedit);
    eGruppeName = benannt(new QLineEdit(panelgruppeedit), "eGruppeName");
    eGruppeName->setMaxLength(30);
    eGruppeName->setPlaceholderText(QStringLiteral("Gruppenname"));
    btnGruppeOK = benannt(new QPushButton(QStringLiteral("OK"), panelgruppeedit), "btnGruppeOK");
    btnGruppeAbbruch
        = benannt(new QPushButton(QStringLiteral("Abbrechen"), panelgruppeedit), "btnGruppeAbbruch");
    ge->addWidget(eGruppeName, 1);
    ge->addWidget(btnGruppeOK);
    ge->addWidget(btnGruppeAbbruch);
    panelgruppeedit->hide();
    g5->addWidget(panelgruppeedit);
    schalterGruppedk5->hide();

    Paneluntenrand = panel(panelMitteSchalter, "Paneluntenrand");
    auto* ur = new QHBoxLayout(Paneluntenrand);
    ur->setContentsMargins(8, 0, 0, 0);
    lVorschaubilder = benannt(
        new QPushButton(QStringLiteral("Thumbnails aktualisieren"), Paneluntenrand), "lVorschaubilder");
    lcacheneuaufbau
        = benannt(new QPushButton(QStringLiteral("Cache neu aufbauen"), Paneluntenrand), "lcacheneuaufbau");
    for (QPushButton* l : { lVorschaubilder, lcacheneuaufbau }) {
        // Flat and with a pointing hand, these two push buttons look like links in the strip.
        l->setFlat(true);
        l->setCursor(Qt::PointingHandCursor);
        ur->addWidget(l);
    }
    ur->addStretch(1);
    // Placed from the right edge by FormResize.
    btnGruppenverwaltung = benannt(
        new QPushButton(QStringLiteral("Gruppeneinteilung öffnen"), Paneluntenrand), "btnGruppenverwaltung");
    btnEnde = benannt(new QPushButton(QStringLiteral("Schließen"), Paneluntenrand), "btnEnde");
    m->addWidget(Paneluntenrand);
    inhalt->addWidget(panelMitteSchalter);

    // Puts the loading off until showEvent has returned and the event loop runs again. Single
    // shot, so one show leads to one load.
    TimerFormshow = new QTimer(this);
    TimerFormshow->setObjectName(QStringLiteral("TimerFormshow"));
    TimerFormshow->setSingleShot(true);
    TimerFormshow->setInterval(1);
    connect(TimerFormshow, &QTimer::timeout, this, &TQSLKarten::DoOnFormShow);

    // "Liste kurz" at the start; setting it by program loads nothing.
    eAnsichtQSL->setCurrentIndex(1);
    eAnsichtGruppe->setCurrentIndex(1);
    // The pages are set by hand here because the view boxes are not yet connected to
    // zeigeAnsichtQSL and zeigeAnsichtGruppe.
    stapelQSL->setCurrentWidget(listeqsl);
    stapelGruppe->setCurrentWidget(listegruppe);
    // The short list keeps column 0 and hides the next three. The model has to be set by now: a
    // header ignores the hiding of a section it does not have.
    listeqsl->setColumnHidden(1, true);
    listeqsl->setColumnHidden(2, true);
    listeqsl->setColumnHidden(3, true);

    for (TpzBitBtn* b : { btnQSLneudk5, btnQSLneudk6 })
        connect(b, &QPushButton::clicked, this, &TQSLKarten::btnQSLneudk5Click);
    for (TpzBitBtn* b : { btnQSLaenderndk5, btnQSLaenderndk6 })
        connect(b, &QPushButton::clicked, this, &TQSLKarten::btnQSLaenderndk5Click);
    for (TpzBitBtn* b : { btnQSLLoeschendk5, btnQSLLoeschendk6 })
        connect(b, &QPushButton::clicked, this, &TQSLKarten::btnQSLLoeschendk5Click);
    // View and slideshow lead to the same slot on the card side, as does a double click in the
    // card table.
    for (TpzBitBtn* b : { btnQSLAnsichtdk5, btnQSLAnsichtdk6, btnSlideshowQSLdk5, btnSlideshowQSLdk6 })
        connect(b, &QPushButton::clicked, this, &TQSLKarten::btnQSLAnsichtdk5Click);
    for (TpzBitBtn* b : { btnInGruppedk5, btnInGruppedk6 })
        connect(b, &QPushButton::clicked, this, &TQSLKarten::btnInGruppedk5Click);
    for (TpzBitBtn* b : { btnGruppeNeudk5, btnGruppeNeudk6 })
        connect(b, &QPushButton::clicked, this, &TQSLKarten::btnGruppeNeudk5Click);
    for (TpzBitBtn* b : { btnGruppeAenderndk5, btnGruppeAenderndk6 })
        connect(b, &QPushButton::clicked, this, &TQSLKarten::btnGruppeAenderndk5Click);
    for (TpzBitBtn* b : { btnGruppeLoeschendk5, btnGruppeLoeschendk6 })
        connect(b, &QPushButton::clicked, this, &TQSLKarten::btnGruppeLoeschendk5Click);
    for (TpzBitBtn* b : { btnSlideshowGruppeDk5, btnSlideshowGruppeDk6 })
        connect(b, &QPushButton::clicked, this, &TQSLKarten::btnSlideshowGruppeDk5Click);
    for (TpzBitBtn* b : { btnAusGruppedk5, btnAusGruppedk6 })
        connect(b, &QPushButton::clicked, this, &TQSLKarten::btnAusGruppedk5Click);
    connect(btnGruppeOK, &QPushButton::clicked, this, &TQSLKarten::btnGruppeOKClick);
    connect(btnGruppeAbbruch, &QPushButton::clicked, this, &TQSLKarten::btnGruppeAbbruchClick);
    connect(btnGruppenverwaltung, &QPushButton::clicked, this, &TQSLKarten::btnGruppenverwaltungClick);
    connect(btnEnde, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnsucheqsl, &QPushButton::clicked, this, &TQSLKarten::initQSL);
    connect(btnsuchegruppe, &QPushButton::clicked, this, &TQSLKarten::initGruppeInhalt);
    connect(lVorschaubilder, &QPushButton::clicked, this, &TQSLKarten::lVorschaubilderClick);
    connect(lcacheneuaufbau, &QPushButton::clicked, this, &TQSLKarten::lcacheneuaufbauClick);
    // activated is sent for a user's pick, not for setCurrentIndex. So initOrdner can refill the
    // folder box without starting a load, and code that changes the folder itself has to call
    // eOrdnerChange, as candererOrdnerChange does.
    connect(eOrdner, &QComboBox::activated, this, &TQSLKarten::eOrdnerChange);
    // The page always shows the chosen view; only a user's pick loads the listing at once, as a
    // program that sets the view loads it itself.
    connect(eAnsichtQSL, &QComboBox::currentIndexChanged, this, &TQSLKarten::zeigeAnsichtQSL);
    connect(eAnsichtGruppe, &QComboBox::currentIndexChanged, this, &TQSLKarten::zeigeAnsichtGruppe);
    // activated also comes when the user picks the entry that is already set, so choosing the same
    // view again reloads its listing.
    connect(eAnsichtQSL, &QComboBox::activated, this, &TQSLKarten::eAnsichtQSLChange);
    connect(eAnsichtGruppe, &QComboBox::activated, this, &TQSLKarten::eAnsichtGruppeChange);
    connect(eGruppe, &QComboBox::activated, this, &TQSLKarten::eGruppeChange);
    connect(candererOrdner, &QComboBox::activated, this, &TQSLKarten::candererOrdnerChange);
    // A card picked in the picture view is as chosen as one picked in a list: its commands wake.
    // A card chosen by key or by the program is chosen as well; none chosen, they sleep.
    for (QAbstractItemView* v : std::initializer_list<QAbstractItemView*> { listeqsl, ListViewQSL }) {
        // A click on the card that is already current changes no current index, so currentChanged
        // stays silent; clicked covers that case, for instance after the group side was used in
        // between.
        connect(v, &QAbstractItemView::clicked, this, &TQSLKarten::SchalterQSLAktiv);
        // Connected to the selection model the view has now, hence after setModel.
        connect(v->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& jetzt) {
                if (jetzt.isValid())
                    SchalterQSLAktiv();
                else
                    kartenSchalterFolgen();
            });
    }
    // The same on the group side: touching the group box with no card of it chosen wakes nothing.
    for (QAbstractItemView* v : std::initializer_list<QAbstractItemView*> { listegruppe, ListViewGruppe }) {
        connect(v, &QAbstractItemView::clicked, this, &TQSLKarten::SchalterGruppeAktiv);
        connect(v->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& jetzt) {
                if (jetzt.isValid())
                    SchalterGruppeAktiv();
                else
                    gruppenSchalterFolgen();
            });
    }
    connect(listeqsl, &QAbstractItemView::doubleClicked, this, &TQSLKarten::btnQSLAnsichtdk5Click);
    connect(ListViewQSL, &QAbstractItemView::doubleClicked, this, &TQSLKarten::ListViewQSLDblClick);
    // The buttons are brought up to date before the slideshow starts, so they match the card that
    // was double-clicked.
    connect(listegruppe, &QAbstractItemView::doubleClicked, this, [this] {
        SchalterGruppeAktiv();
        btnSlideshowGruppeDk5Click();
    });
    connect(ListViewGruppe, &QAbstractItemView::doubleClicked, this, &TQSLKarten::ListViewGruppeDblClick);

    // Drops on the group side add the card selected on the card side.
    for (QWidget* w : { listegruppe->viewport(), ListViewGruppe->viewport(), panelgruppebrow }) {
        // An item view receives its drag and drop events at the viewport, so the filter sits there
        // and not on the view. The surrounding panel is included, so a drop beside the views
        // counts as well.
        w->setAcceptDrops(true);
        w->installEventFilter(this);
    }
    listegruppe->setAcceptDrops(true);
    ListViewGruppe->setAcceptDrops(true);
}

// Takes over the drag events of the widgets it is installed on; returning true keeps them from the
// item views, whose own drop handling would decide otherwise. The sender is not checked, so
// installing the filter on a further widget makes that one a drop target for the group too.
bool TQSLKarten::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
        // Enter and move events derive from QDropEvent, so one cast fits both. Both must be
        // accepted: a move that is refused would take back the permission given on entering.
        static_cast<QDropEvent*>(e)->acceptProposedAction();
        return true;
    }
    if (e->type() == QEvent::Drop) {
        static_cast<QDropEvent*>(e)->acceptProposedAction();
        btnInGruppedk5Click();
        return true;
    }
    return TpzForm::eventFilter(o, e);
}

// Runs at each show, not just the first, so a form that is closed and opened again reloads its
// folders, groups and cards. A second show before the timer fires restarts it, and one load
// results.
void TQSLKarten::showEvent(QShowEvent* e)
{
    TpzForm::showEvent(e);
    TimerFormshow->start();
}

void TQSLKarten::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        UiHooks::zeigeHilfe(300000001);
        e->accept();
        return;
    }
    TpzForm::keyPressEvent(e);
}

// A widget in a hidden panel also counts as not visible, so callers may name a button of either
// command set; if it is not on show or is disabled, the focus stays where it is.
void TQSLKarten::fokus(QWidget* w)
{
    if (w->isVisible() && w->isEnabled())
        w->setFocus();
}

QString TQSLKarten::gruppenName() const
{
    return eGruppe->currentText();
}

// The index in the folder box is also the index in m_bibliotheken, so the two must be filled in
// the same order. While the box is empty its index is -1, and the answer is the Eigene library
// with type eQSLFotoWj and an empty folder.
QSLRegeln::Bibliothek TQSLKarten::getBibliothek() const
{
    const int i = eOrdner->currentIndex();
    if (i >= 0 && i < m_bibliotheken.size())
        return m_bibliotheken.at(i);
    return { QSLRegeln::Eigene, eQSLFotoWj, {} };
}

// Each call makes a new store for the library's type and folder; it belongs to the caller and is
// independent of any other store open on the same library.
std::unique_ptr<TdbFoto> TQSLKarten::neuerStore(const QSLRegeln::Bibliothek& b) const
{
    return std::make_unique<TdbFoto>(b.typ, b.ordner);
}

// The folder box must be filled before initQSL and the group box before initGruppeInhalt, since
// each listing depends on the choice in its box.
void TQSLKarten::DoOnFormShow()
{
    initOrdner(false);
    initGruppen();
    if (erststart)
        initQSL();
    initQSL();
    initGruppeInhalt();
    // Emptied first because this runs at each show and the entries would otherwise double. The
    // loop ends at the first record whose Sel is not H or when no further record comes. A record
    // with DXCC "DL", country "Germany" and number 230 becomes "DL  Germany[230]".
    eDXCCtemp->clear();
    TdbPrefix p(ePrefix);
    for (bool ok = p.SearchHauptDXCC(QString(), eDBLimitAll, eDBSearchCheckedAlle); ok && p.Sel() == u'H';
         ok = p.Naechste(true, true))
        eDXCCtemp->addItem(p.DXCC().trimmed() + QStringLiteral("  ") + p.Country().trimmed() + u'['
            + QString::number(p.ADIFNr()) + u']');
}

// Rebuilds the library list and both folder boxes from the configured directories. The parameter
// has no name and no influence.
void TQSLKarten::initOrdner(bool)
{
    const ToSetupDirs* d = ToSetups.getDirs();
    // The project's eQSL folder matters only where there is an eQSL folder.
    QString projekt;
    // projekt stays empty without an eQSL folder or without a current project; the latter shows as
    // a null pointer.
    if (!d->DirEQSLKarten().isEmpty())
        if (TdbProject* pr = ToProjecte().getAktProject())
            projekt = pr->eqslordner().trimmed();
    const QSLRegeln::OrdnerListe o = QSLRegeln::BaueOrdnerListe(d->DirDatenDK(), d->DirBildertauschQSL(),
        d->DirBildertauschOP(), d->DirEQSLKarten(), d->DirTemp(), projekt);
    // List and box are replaced together, entry for entry, which keeps the index shared with
    // getBibliothek valid.
    m_bibliotheken = o.bibliotheken;
    eOrdner->clear();
    for (const auto& b : m_bibliotheken)
        eOrdner->addItem(b.text);
    candererOrdner->clear();
    candererOrdner->addItems(o.andereOrdner);
    // A negative index means there is no subfolder to preselect; eqslunterordner then keeps the
    // value it had.
    if (o.andereIndex >= 0) {
        candererOrdner->setCurrentIndex(o.andereIndex);
        eqslunterordner = o.eqslunterordner;
    }
    // Each rebuild returns to the first library. On an empty box the index stays -1 and
    // getBibliothek answers with its default.
    eOrdner->setCurrentIndex(0);
}

// The buttons are set first because the new library may allow other commands than the one before;
// then its cards are loaded.
void TQSLKarten::eOrdnerChange()
{
    SchalterQSLAktiv();
    initQSL();
}

// The two card views each have their own current card. After the switch the one now on show may
// have none, so the commands are checked again.
void TQSLKarten::zeigeAnsichtQSL()
{
    stapelQSL->setCurrentWidget(
        eAnsichtQSL->currentIndex() == 0 ? static_cast<QWidget*>(ListViewQSL) : listeqsl);
    kartenSchalterFolgen();
}

void TQSLKarten::zeigeAnsichtGruppe()
{
    stapelGruppe->setCurrentWidget(
        eAnsichtGruppe->currentIndex() == 0 ? static_cast<QWidget*>(ListViewGruppe) : listegruppe);
}

// Picture view and table have separate models, so changing the view needs a load and not just
// another page.
void TQSLKarten::eAnsichtQSLChange()
{
    zeigeAnsichtQSL();
    initQSL();
}

void TQSLKarten::eAnsichtGruppeChange()
{
    zeigeAnsichtGruppe();
    initGruppeInhalt();
}

void TQSLKarten::eGruppeChange()
{
    SchalterGruppeAktiv();
    initGruppeInhalt();
}

// Carries a pick in the subfolder box over to the folder box by looking for the library whose text
// contains the matching pattern; the first hit wins. Without a hit the folder box and the listing
// stay as they are, but eqslunterordner already holds the new choice.
void TQSLKarten::candererOrdnerChange()
{
    if (erststart)
        return;
    eqslunterordner = candererOrdner->currentText();
    QString muster;
    // The entry for the main folder stands for "no subfolder", so the member is emptied. The
    // closing " [" makes the name match to its end: the main folder's pattern does not hit its
    // subfolders, and a subfolder "2023" gives "2023 [", which is not found in an entry with "2023
    // alt [".
    if (eqslunterordner == QSLRegeln::EQSLKarten) {
        eqslunterordner.clear();
        muster = QSLRegeln::Geschwister + QSLRegeln::EQSLKarten + QStringLiteral(" [");
    } else {
        muster
            = QSLRegeln::Geschwister + QSLRegeln::EQSLKarten + u' ' + eqslunterordner + QStringLiteral(" [");
    }
    for (int i = 0; i < eOrdner->count(); ++i)
        if (eOrdner->itemText(i).contains(muster)) {
            // setCurrentIndex does not send activated, so the reload is called here.
            eOrdner->setCurrentIndex(i);
            eOrdnerChange();
            return;
        }
}

// Makes the card side the active one: its commands follow the library and the chosen card, and the
// commands for a card in the group go off even if one is still selected there. SchalterGruppeAktiv
// brings them back.
void TQSLKarten::SchalterQSLAktiv()
{
    const QSLRegeln::KartenSchalter s = QSLRegeln::SchalterQSL(getBibliothek().text);
    btnQSLneudk6->setEnabled(s.neuDk6);
    kartenSchalterSetzen();
    for (TpzBitBtn* b : { btnAusGruppedk5, btnAusGruppedk6, btnSlideshowGruppeDk5, btnSlideshowGruppeDk6 })
        b->setEnabled(false);
}

// The library's rule for changing a card applies to the dk6 button alone. With a card chosen and
// aendernDk6 false, btnQSLaenderndk6 is off while btnQSLaenderndk5 is on; the remaining buttons
// depend only on the card.
void TQSLKarten::kartenSchalterSetzen()
{
    const QSLRegeln::KartenSchalter s = QSLRegeln::SchalterQSL(getBibliothek().text);
    // A command that acts on a card wakes only with a card to act on.
    const bool karte = karteGewaehlt();
    btnQSLaenderndk6->setEnabled(s.aendernDk6 && karte);
    btnQSLaenderndk5->setEnabled(karte);
    for (TpzBitBtn* b : { btnQSLLoeschendk5, btnQSLLoeschendk6, btnQSLAnsichtdk5, btnQSLAnsichtdk6,
             btnSlideshowQSLdk5, btnSlideshowQSLdk6, btnInGruppedk5, btnInGruppedk6 })
        b->setEnabled(karte);
}

// Asks the view on show, so a card current in the other one does not count. View and model are
// picked by the same flag and must stay paired, because the row is checked against that model's
// count. The current index decides here, not the selection as on the group side.
bool TQSLKarten::karteGewaehlt() const
{
    const bool bilder = eAnsichtQSL->currentIndex() == 0;
    const QAbstractItemView* v = bilder ? static_cast<QAbstractItemView*>(ListViewQSL) : listeqsl;
    const QModelIndex i = v->currentIndex();
    const int zeilen = bilder ? m_bildModell->rowCount() : m_listeModell->rowCount();
    return i.isValid() && i.row() < zeilen;
}

// Works in one direction: it puts the commands to sleep when no card is left and enables nothing.
// That lets it run after any change of view or card without overriding what the library's rule has
// switched off.
void TQSLKarten::kartenSchalterFolgen()
{
    if (karteGewaehlt())
        return;
    for (TpzBitBtn* b :
        { btnQSLaenderndk5, btnQSLaenderndk6, btnQSLLoeschendk5, btnQSLLoeschendk6, btnQSLAnsichtdk5,
            btnQSLAnsichtdk6, btnSlideshowQSLdk5, btnSlideshowQSLdk6, btnInGruppedk5, btnInGruppedk6 })
        b->setEnabled(false);
}

// Unlike SchalterQSLAktiv it leaves the other side's commands awake. With a card chosen on the
// card side and none in the group, the card commands are on and the four group card buttons off.
void TQSLKarten::SchalterGruppeAktiv()
{
    // The card list keeps its chosen card highlighted through a pick in the group box or a
    // click on the group's side: its commands stay awake as long as it has one ("In Gruppe
    // einfügen" needs just that card and the group).
    kartenSchalterSetzen();
    const bool karte = gruppenKarteGewaehlt();
    for (TpzBitBtn* b : { btnAusGruppedk5, btnAusGruppedk6, btnSlideshowGruppeDk5, btnSlideshowGruppeDk6 })
        b->setEnabled(karte);
}

// The group side's one-way check, like kartenSchalterFolgen: it disables the four buttons that
// need a card of the group and leaves the commands for the group itself alone.
void TQSLKarten::gruppenSchalterFolgen()
{
    if (gruppenKarteGewaehlt())
        return;
    for (TpzBitBtn* b : { btnAusGruppedk5, btnAusGruppedk6, btnSlideshowGruppeDk5, btnSlideshowGruppeDk6 })
        b->setEnabled(false);
}

bool TQSLKarten::gruppenKarteGewaehlt() const
{
    const bool bilder = eAnsichtGruppe->currentIndex() == 0;
    const QAbstractItemView* v = bilder ? static_cast<QAbstractItemView*>(ListViewGruppe) : listegruppe;
    const QModelIndex i = v->currentIndex();
    const int zeilen = bilder ? m_gruppeBildModell->rowCount() : m_gruppeListeModell->rowCount();
    // Focus alone gives the view a current card without choosing it: only a chosen one counts.
    return i.isValid() && i.row() < zeilen && v->selectionModel()->isSelected(i);
}

// Tells a picture model where the thumbnails of both card tables come from. The first call fills
// m_quellen and later calls, for either model, reuse it; should a table ever move while the form
// exists, m_quellen has to be emptied to force a new lookup.
void TQSLKarten::setzeQuellen(TQSLBildModell* m)
{
    // The two tables stay where they are while the window is open: looked up once.
    if (m_quellen.isEmpty())
        for (enumFoto t : { eQSLFotoWj, eQSLFotoDk }) {
            // This store exists just for the lookup and is gone at the end of the pass; what is
            // kept is the type with its source.
            TdbFoto s(t);
            m_quellen.append({ t, TQSLThumbLader::QuelleVon(s, QString::number(int(t))) });
        }
    for (const auto& [t, q] : m_quellen)
        m->setzeQuelle(t, q);
}
