/*
 * Builds the logbook list window and fills it through its controller. The constructor creates the
 * widgets, scales and lays them out and then loads the list; the two sort buttons load it again in
 * their order. The form does not evaluate the choice itself: it ends with mrOk, by btnuebernahme
 * or a double click, and the controller then reads the current line of ListBox1.
 */
#include "stats/tools/TLogbuchAuswahlListeForm.h"

#include "base/ToWinskal.h"
#include "platform/Cp1252.h"
#include "stats/tools/TLogbuchAuswahlListeCtrl.h"
#include "ui/MeldungWinRecs.h"
#include "ui/ToLayout.h"
#include "ui/TpzBitBtn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// The text is set after the kind, so a caption passed in has the last word. An empty text leaves
// the button as its kind made it, as for btnHilfe.
TpzBitBtn* laKnopf(QWidget* owner, const char* name, const QString& text, TpzBitBtnKind kind = bkCustom)
{
    auto* b = new TpzBitBtn(owner);
    b->setObjectName(QString::fromLatin1(name));
    if (kind != bkCustom)
        b->SetpzKind(kind);
    if (!text.isEmpty())
        b->setText(text);
    return b;
}

} // namespace

TLogbuchAuswahlListeForm::TLogbuchAuswahlListeForm(
    QWidget* aowner, TLogbuchAuswahlListeCtrl* ctrl, const QString& caption)
    : TpzForm(aowner, Qt::Dialog)
    , FormCaption(Cp1252::fromUnicode(caption))
    , Ctrl(ctrl)
{
    setObjectName(QStringLiteral("LogbuchAuswahlListeForm"));
    setWindowTitle(QStringLiteral("Logbuch wählen"));
    setProperty("helpcontext", 310090002);
    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("Logbuchliste"), this);
    kopf->setObjectName(QStringLiteral("lUeberschrift"));
    haupt->addWidget(kopf);
    // The caption passed in replaces the instruction above the list, not the window title. It is
    // shown as converted back from FormCaption, so the label matches what is stored.
    lAnweisung = new QLabel(FormCaption.isEmpty()
            ? QStringLiteral("Wählen Sie ein Logbuch als aktuelles Logbuch aus:")
            : Cp1252::toUnicode(FormCaption),
        this);
    lAnweisung->setObjectName(QStringLiteral("lAnweisung"));
    haupt->addWidget(lAnweisung);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    haupt->addWidget(ListBox1);
    auto* sort = new QHBoxLayout;
    auto* lSort = new QLabel(QStringLiteral("Sortierung:"), this);
    lSort->setObjectName(QStringLiteral("lSortierung"));
    sort->addWidget(lSort);
    sort->addWidget(btnNummer = laKnopf(this, "btnNummer", QStringLiteral("Nummer")));
    sort->addWidget(btnName = laKnopf(this, "btnName", QStringLiteral("Name")));
    haupt->addLayout(sort);
    auto* unten = new QHBoxLayout;
    unten->addWidget(btnHilfe = laKnopf(this, "btnHilfe", {}, bkHelp));
    unten->addStretch();
    unten->addWidget(
        btnuebernahme = laKnopf(this, "btnuebernahme", QStringLiteral("&Übernehmen"), bkUebernahme));
    btnuebernahme->SetModalResult(mrOk);
    unten->addWidget(btnAbbrechen = laKnopf(this, "btnAbbrechen", QStringLiteral("&Abbrechen"), bkCancel));
    haupt->addLayout(unten);

    TSkalFormZustand z = SkalZustand();
    Scaled = Winskal.Skal10(z, false);
    pzLayout().FormLayout(this, true);

    // Needs Ctrl and ListBox1 to be set, as the lines come from the controller.
    Fuelle(0);
    ListBox1->setFocus();
    connect(btnNummer, &QAbstractButton::clicked, this, [this] { Fuelle(1); });
    connect(btnName, &QAbstractButton::clicked, this, [this] { Fuelle(2); });
    // The double click has already made its line the current one, so the controller finds it
    // there.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { done(mrOk); });
}

// The line to select comes from getListe each time; a line the user had marked before sorting is
// not passed on. An index outside the list, such as the initial -1, sets no row.
void TLogbuchAuswahlListeForm::Fuelle(uint8_t sort)
{
    QStringList liste;
    int index = -1;
    Ctrl->getListe(liste, index, sort);
    ListBox1->clear();
    ListBox1->addItems(liste);
    if (index >= 0 && index < ListBox1->count())
        ListBox1->setCurrentRow(index);
}
