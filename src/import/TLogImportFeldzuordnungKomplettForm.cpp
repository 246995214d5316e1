/*
 * Builds the mapping window from the row table and lets the user drag column names from a list
 * into read-only boxes. A box's tag holds the column number and is what counts when the data is
 * read back; its text is for display. DatenInForm loads texts and tags, drops and the "x" buttons
 * change them together, and DatenAusForm collects the tags. After such a change the list of free
 * columns is rebuilt from the tags through the controller, so list and boxes can't drift apart.
 */
#include "import/TLogImportFeldzuordnungKomplettForm.h"

#include "base/ToWinskal.h"
#include "import/TLogImportFeldzuordnungKomplettCtrl.h"
#include "ui/MeldungWinRecs.h"
#include "ui/ToLayout.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"
#include "ui/UiHooks.h"
#include "ui/pzTag.h"

#include <QApplication>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cstring>

namespace {

// The column list hands out its drags under its own MIME type, so that a box can tell them from
// text dragged in from elsewhere.
class SpaltenListe : public QListWidget
{
public:
    using QListWidget::QListWidget;

protected:
    QStringList mimeTypes() const override
    {
        return { QString::fromLatin1(TLogImportFeldzuordnungKomplettForm::SpaltenMime) };
    }
    // The column name goes along as UTF-8, but the drop doesn't read it: LegeAb takes the list's
    // current item. The caller takes over the returned object.
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        auto* m = new QMimeData;
        m->setData(QString::fromLatin1(TLogImportFeldzuordnungKomplettForm::SpaltenMime),
            items.isEmpty() ? QByteArray() : items.first()->text().toUtf8());
        return m;
    }
};

// Without themes a box shows the window colour again after a drop, a clear or a click.
void fensterFarbe(TpzEdit* box)
{
    if (!box || pzLayout().UseThemes())
        return;
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
    box->setPalette(p);
}

// The button becomes a child of owner, so Qt deletes it together with the window.
TpzBitBtn* knopf(QWidget* owner, const char* name, TpzBitBtnKind kind)
{
    auto* b = new TpzBitBtn(owner);
    b->setObjectName(QString::fromLatin1(name));
    b->SetpzKind(kind);
    b->SetpzKindDk5(kind);
    return b;
}

} // namespace

// Only builds the window; DatenInForm has to follow before it is shown, or the boxes and the list
// stay empty. The controller is kept as a plain pointer and not owned.
TLogImportFeldzuordnungKomplettForm::TLogImportFeldzuordnungKomplettForm(
    QWidget* aowner, TLogImportFeldzuordnungKomplettCtrl* ctrl_)
    : TpzForm(aowner)
    , ctrl(ctrl_)
{
    setObjectName(QStringLiteral("LogImportFeldzuordnungKomplettForm"));
    setWindowTitle(QStringLiteral("Importassistent"));
    setProperty("HelpContext", HilfeKontext);
    resize(760, 640);

    auto* haupt = new QVBoxLayout(this);
    auto* lKopf = new QLabel(QStringLiteral("Importeinstellungen - Feldzuordnung"), this);
    lKopf->setObjectName(QStringLiteral("lUeberschrift"));
    auto* lUnter = new QLabel(QStringLiteral("Welches Feld enthält... ?"), this);
    lUnter->setObjectName(QStringLiteral("lUnterUeberschrift"));
    auto* lHinweis1
        = new QLabel(QStringLiteral("Das Programm versucht die Felder automatisch zuzuordnen. Ein noch "
                                    "nicht zugeordnetes Feld kann man mit der Maus aus der linken Liste "
                                    "in die rechten Textfelder ziehen."),
            this);
    lHinweis1->setObjectName(QStringLiteral("lHinweis1"));
    lHinweis1->setWordWrap(true);
    auto* lHinweis2
        = new QLabel(QStringLiteral("Vorgabewerte können mit den <...>-Schaltern eingetragen werden."), this);
    lHinweis2->setObjectName(QStringLiteral("lHinweis2"));
    // The "..." buttons enter nothing in this program, so their hint is not shown either.
    lHinweis2->setVisible(false);
    haupt->addWidget(lKopf);
    haupt->addWidget(lUnter);
    haupt->addWidget(lHinweis1);
    haupt->addWidget(lHinweis2);

    auto* mitte = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    lNichtZugeordnet = new QLabel(QStringLiteral("noch nicht zugeordnet:"), this);
    lNichtZugeordnet->setObjectName(QStringLiteral("lNichtZugeordnet"));
    lbFelder = new SpaltenListe(this);
    lbFelder->setObjectName(QStringLiteral("lbFelder"));
    lbFelder->setDragEnabled(true);
    lbFelder->setDragDropMode(QAbstractItemView::DragOnly);
    // With single selection the dragged entry is also the current one, which LegeAb relies on.
    lbFelder->setSelectionMode(QAbstractItemView::SingleSelection);
    links->addWidget(lNichtZugeordnet);
    links->addWidget(lbFelder);
    mitte->addLayout(links, 1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sbFelder"));
    scroll->setWidgetResizable(true);
    auto* rechts = new QWidget(scroll);
    rechts->setObjectName(QStringLiteral("pFelder"));
    baueZeilen(rechts);
    scroll->setWidget(rechts);
    mitte->addWidget(scroll, 2);
    haupt->addLayout(mitte, 1);

    auto* unten = new QHBoxLayout;
    btnHilfe = knopf(this, "btnHilfe", bkHelp);
    btnAbbruchImport = knopf(this, "btnAbbruchImport", bkCustom);
    btnAbbruchImport->SetCaption(QStringLiteral("gesamten Import abbrechen"));
    // The one result for which the controller's Execute returns false; Cancel just closes this
    // window and lets the import go on.
    btnAbbruchImport->SetModalResult(mrNo);
    btnOK = knopf(this, "btnOK", bkOK);
    btnOK->SetCaption(QStringLiteral("&OK"));
    btnAbbrechen = knopf(this, "btnAbbrechen", bkCancel);
    unten->addWidget(btnHilfe);
    unten->addStretch(1);
    unten->addWidget(btnAbbruchImport);
    unten->addWidget(btnOK);
    unten->addWidget(btnAbbrechen);
    haupt->addLayout(unten);
    connect(btnHilfe, &QPushButton::clicked, this, [] { UiHooks::zeigeHilfe(HilfeKontext); });

    // Comes after the widgets are built and before the centring, which has to use the final window
    // size.
    FormCreate();
    // Puts the window's middle on the middle of the usable screen area. For 1920 x 1040 at the
    // origin and a window of 760 x 640 that is (959, 519) - (379, 319), so the corner goes to
    // (580, 200).
    if (const QScreen* sc = screen())
        move(sc->availableGeometry().center() - rect().center());
    btnOK->setFocus();
}

void TLogImportFeldzuordnungKomplettForm::baueZeilen(QWidget* rechts)
{
    auto* g = new QGridLayout(rechts);
    for (int i = 0; i < int(std::size(FeldzuordnungZeilen)); ++i) {
        const TFeldzuordnungZeile& z = FeldzuordnungZeilen[i];
        const QString box = QString::fromLatin1(z.box);
        auto* l = new QLabel(QString::fromUtf8(z.caption), rechts);
        // Swaps the leading "e" for another prefix: "eDOK" gives "lDOK" here, "blDOK" for the
        // delete button and "bvDOK" for the "..." button.
        l->setObjectName(QStringLiteral("l") + box.mid(1));
        auto* e = new TpzEdit(rechts);
        e->setObjectName(box);
        // Typing would change the text but not the tag. Read-only leaves drops and the "x" button
        // as the user's ways to change a box.
        e->setReadOnly(true);
        e->setAcceptDrops(true);
        // A read-only line edit refuses drops by itself; the filter gets the events first and
        // handles them.
        e->installEventFilter(this);
        pzSetTag(e, 0);
        auto* x = new TpzBitBtn(rechts);
        x->setObjectName(QStringLiteral("bl") + box.mid(1));
        x->SetCaption(QStringLiteral("x"));
        x->setToolTip(QStringLiteral("Feldinhalt löschen"));
        // The handler finds the row by this index and the action by the tag: 1 clears the row, 2
        // is the "..." button.
        x->setProperty("zeile", i);
        pzSetTag(x, 1);
        connect(x, &QPushButton::clicked, this, [this, x] { ZeilenButton(x); });
        g->addWidget(l, i, 0);
        g->addWidget(e, i, 1);
        g->addWidget(x, i, 3);
        if (!z.nurLoeschen) {
            auto* v = new TpzBitBtn(rechts);
            v->setObjectName(QStringLiteral("bv") + box.mid(1));
            v->SetCaption(QStringLiteral("..."));
            v->setToolTip(QStringLiteral("Vorgabewert eintragen"));
            v->setProperty("zeile", i);
            pzSetTag(v, 2);
            // Built, but the program has no default values to enter: the button stays hidden.
            v->setVisible(false);
            connect(v, &QPushButton::clicked, this, [this, v] { ZeilenButton(v); });
            g->addWidget(v, i, 2);
            vorgabe[size_t(i)] = v;
        }
        captions[size_t(i)] = l;
        boxen[size_t(i)] = e;
        loeschen[size_t(i)] = x;
    }
}

void TLogImportFeldzuordnungKomplettForm::FormCreate()
{
    TSkalFormZustand z = SkalZustand();
    Scaled = Winskal.Skal10(z, false);
    pzLayout().FormLayout(this, true);
}

// Compares exactly, upper and lower case included, and gives -1 without a match. DatenInForm uses
// the result as an index straight away, so "eDOK" and "eLDK" have to remain in the row table.
int TLogImportFeldzuordnungKomplettForm::ZeileVon(const char* box)
{
    for (int i = 0; i < int(std::size(FeldzuordnungZeilen)); ++i)
        if (std::strcmp(FeldzuordnungZeilen[i].box, box) == 0)
            return i;
    return -1;
}

void TLogImportFeldzuordnungKomplettForm::DatenInForm(const TLogImportFeldzuordnungKomplettCtrlRec& R)
{
    captions[size_t(ZeileVon("eDOK"))]->setText(R.label10_s);
    captions[size_t(ZeileVon("eLDK"))]->setText(R.label48_s);
    // getFeldListe appends, so a second filling would otherwise double the columns and shift the
    // valid range.
    spalten.clear();
    ctrl->getFeldListe(spalten);
    for (int i = 0; i < int(std::size(FeldzuordnungZeilen)); ++i) {
        const int n = R.Nr[FeldzuordnungZeilen[i].nr];
        // A number beyond the file's columns counts as none. With 3 columns, 2 shows spalten[1]
        // and tag 2, while 5 leaves the box empty with tag 0, and OK then hands back 0.
        const bool da = n > 0 && n <= spalten.size();
        boxen[size_t(i)]->setText(da ? spalten[n - 1] : QString());
        pzSetTag(boxen[size_t(i)], da ? n : 0);
    }
    // Has no box to hold it, so the form keeps it and DatenAusForm returns it as it came, without
    // the range check above.
    subModeNr = R.Nr[eSubModeNr_i];
    // Has to come last, since it reads the tags set in the loop.
    AktualisiereListe();
}

// Writes column numbers only; the captions and the import definition in R stay as they are.
void TLogImportFeldzuordnungKomplettForm::DatenAusForm(TLogImportFeldzuordnungKomplettCtrlRec& R) const
{
    for (int i = 0; i < int(std::size(FeldzuordnungZeilen)); ++i)
        R.Nr[FeldzuordnungZeilen[i].nr] = pzTag(boxen[size_t(i)]);
    R.Nr[eSubModeNr_i] = subModeNr;
}

void TLogImportFeldzuordnungKomplettForm::AktualisiereListe()
{
    // Empty boxes add "0", which the controller matches to no column. The same column in two boxes
    // does no harm, as only the presence of its number counts.
    QStringList tags;
    for (const TpzEdit* e : boxen)
        tags << QString::number(pzTag(e));
    QStringList liste;
    ctrl->getListeNichtZugeordnet(liste, tags);
    lbFelder->clear();
    lbFelder->addItems(liste);
    QFont f = lNichtZugeordnet->font();
    QPalette lp = lNichtZugeordnet->palette();
    QPalette listPal = lbFelder->palette();
    // Both branches set every property, because the window can switch back and forth: clearing a
    // box after the last column was placed must undo the bold green text and the greyed list.
    if (!liste.isEmpty()) {
        lNichtZugeordnet->setText(QStringLiteral("noch nicht zugeordnet:"));
        f.setBold(false);
        lp.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
        listPal.setColor(QPalette::Base, palette().color(QPalette::Base));
    } else {
        lNichtZugeordnet->setText(QStringLiteral("alle Felder zugeordnet"));
        f.setBold(true);
        lp.setColor(QPalette::WindowText, QColor(0, 128, 0));
        listPal.setColor(QPalette::Base, palette().color(QPalette::Window));
    }
    lNichtZugeordnet->setFont(f);
    lNichtZugeordnet->setPalette(lp);
    lbFelder->setPalette(listPal);
}

// Returns false and leaves the box as it was if no list entry is current or its name isn't among
// the columns.
bool TLogImportFeldzuordnungKomplettForm::LegeAb(TpzEdit* box)
{
    const QListWidgetItem* item = lbFelder->currentItem();
    if (!box || !item)
        return false;
    // The list is sorted and shortened, so its row number says nothing about the column. The name
    // is looked up in file order instead: with CALL, DATE, UTC the entry UTC gives p = 2 and tag
    // 3.
    const qsizetype p = spalten.indexOf(item->text());
    if (p < 0)
        return false;
    box->setText(spalten[p]);
    // Overwrites the number of a column already in the box. That column then turns up in the list
    // again, unless another box holds it or the controller always leaves it out.
    pzSetTag(box, int(p) + 1);
    fensterFarbe(box);
    // Deletes the list's items, so item must not be used after this call.
    AktualisiereListe();
    return true;
}

void TLogImportFeldzuordnungKomplettForm::ZeilenButton(TpzBitBtn* b)
{
    if (!b)
        return;
    const int zeile = b->property("zeile").toInt();
    if (zeile < 0 || zeile >= int(boxen.size()))
        return;
    // No closing of the window while a row acts.
    for (TpzBitBtn* k : { btnOK, btnAbbrechen, btnAbbruchImport })
        k->setEnabled(false);
    if (pzTag(b) == 1) {
        // Tag and text go together, and both before the list is rebuilt; with the old tag the
        // freed column would stay missing from the list.
        pzSetTag(boxen[size_t(zeile)], 0);
        boxen[size_t(zeile)]->clear();
        fensterFarbe(boxen[size_t(zeile)]);
        ctrl->AktionText(true, zeile);
        // Rows that can only be cleared have no "..." button.
        if (vorgabe[size_t(zeile)])
            vorgabe[size_t(zeile)]->SetCaption(QStringLiteral("..."));
        AktualisiereListe();
    } else {
        ctrl->AktionText(false, zeile);
        b->SetCaption(QStringLiteral("..."));
    }
    // Reached from both branches. A return added in between would leave the window without its
    // closing buttons.
    for (TpzBitBtn* k : { btnOK, btnAbbrechen, btnAbbruchImport })
        k->setEnabled(true);
}

// Handles drags over the row boxes; events of other objects go on to the base class. Returning
// true keeps the drag events from the line edit, which would refuse them.
bool TLogImportFeldzuordnungKomplettForm::eventFilter(QObject* o, QEvent* e)
{
    auto* box = qobject_cast<TpzEdit*>(o);
    if (!box || std::find(boxen.begin(), boxen.end(), box) == boxen.end())
        return TpzForm::eventFilter(o, e);
    const QString mime = QString::fromLatin1(SpaltenMime);
    switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Drag-enter and drag-move events both derive from QDropEvent in Qt, so this cast fits
        // either case.
        auto* d = static_cast<QDropEvent*>(e);
        if (d->mimeData() && d->mimeData()->hasFormat(mime))
            d->acceptProposedAction();
        else
            d->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        // The format is tested first, so foreign text never reaches LegeAb, which would otherwise
        // assign whatever list entry happens to be current.
        if (d->mimeData() && d->mimeData()->hasFormat(mime) && LegeAb(box))
            d->acceptProposedAction();
        else
            d->ignore();
        return true;
    }
    // Only resets the colour; the click itself still goes its normal way.
    case QEvent::MouseButtonPress:
        fensterFarbe(box);
        return TpzForm::eventFilter(o, e);
    default:
        return TpzForm::eventFilter(o, e);
    }
}
