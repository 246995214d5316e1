/*
 * Builds the calculator window in code and moves values between its controls and the record. Each
 * calculation button goes through rechne, which reads all controls with DatenAusForm, lets the
 * controller change the record and writes everything back with DatenInForm. The three coordinate
 * notations each have a pair of group boxes, and ZeigeGradauswahl shows one pair at a time. Text
 * becomes a number only through klZahl, and one unreadable input stops the calculation. The
 * take-over button starts disabled and is released by the first locator search.
 */
#include "stats/tools/TToolsKalklocForm.h"

#include "base/BaseHooks.h"
#include "base/ToStrings.h"
#include "base/ToWinskal.h"
#include "stats/tools/TToolsKalklocCtrl.h"
#include "ui/ToLayout.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Returns the widget with its own type, so a control can be created, named, stored in its member
// and put into a layout in one expression.
template <class T> T* klBenannt(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Called without text it makes an empty label, which is how the result fields start out.
QLabel* klLabel(QWidget* owner, const char* name, const QString& text = {})
{
    return klBenannt(new QLabel(text, owner), name);
}

QLineEdit* klGanzEdit(QWidget* owner, const char* name)
{
    auto* e = klBenannt(new TpzEdit(owner), name);
    // The validator belongs to the edit and is freed with it. It lets unfinished text such as a
    // lone minus sign stand while typing, so klZahl still has to check the content when it is
    // read.
    e->setValidator(new QIntValidator(-999, 999, e));
    return e;
}

QLineEdit* klDezEdit(QWidget* owner, const char* name)
{
    auto* e = klBenannt(new TpzEdit(owner), name);
    auto* v = new QDoubleValidator(-999, 999, 6, e);
    // Standard notation keeps exponents such as "1e2" out, which the validator's default would
    // accept.
    v->setNotation(QDoubleValidator::StandardNotation);
    // The German locale makes the comma the decimal separator, matching what klDezText writes
    // back.
    v->setLocale(QLocale(QLocale::German));
    e->setValidator(v);
    return e;
}

QLineEdit* klLocEdit(QWidget* owner, const char* name)
{
    auto* e = klBenannt(new TpzEdit(owner), name);
    // textEdited fires for typing but not for setText, so replacing the text here does not call
    // the handler again, and neither does DatenInForm.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        // setText moves the cursor to the end. Without restoring the position, a letter inserted
        // in the middle of a locator would make the next one land at the end.
        const int pos = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(pos);
    });
    return e;
}

// The order of the items carries meaning: the record stores just the index, and the controller
// turns it into a direction letter.
QComboBox* klListe(QWidget* owner, const char* name, const QStringList& items)
{
    auto* c = klBenannt(new QComboBox(owner), name);
    c->addItems(items);
    return c;
}

TpzBitBtn* klKnopf(QWidget* owner, const char* name, const QString& text)
{
    auto* b = klBenannt(new TpzBitBtn(owner), name);
    b->setText(text);
    return b;
}

// The number typed into an input: a decimal comma as the user types it (a point is taken too)
// where the input takes decimals, a whole number where it takes integers; an empty input is 0.
// False for any other text: it must not be taken for 0.
bool klZahl(const QLineEdit* e, bool ganz, double& wert)
{
    const QString t = e->text().trimmed();
    // Set first so that an empty input reports success with 0.
    wert = 0;
    if (t.isEmpty())
        return true;
    // The whole-number test runs only after the text was read. "1,5" gives 1.5, which differs from
    // its truncated 1 and is refused where an integer is asked; "2,0" equals 2 and passes.
    return TpzEdit::LeseDezimal(t, wert) && (!ganz || wert == std::trunc(wert));
}

void klKeineZahl(QLineEdit* e, bool ganz)
{
    BaseHooks::messages().pzHinweis(QStringLiteral("Locatorberechnung"), QStringLiteral("Falsche Angabe"),
        QStringLiteral("\"") + e->text().trimmed()
            + (ganz ? QStringLiteral("\" ist keine ganze Zahl.") : QStringLiteral("\" ist keine Zahl.")),
        false);
    // The focus moves after the notice, so the user is back in the input that has to be corrected.
    e->setFocus();
}

QString klDezText(double d)
{
    // The test for 0 also catches negative zero, which would otherwise appear as "-0". Other
    // values get up to ten significant digits without trailing zeros and a comma: 7.50 becomes
    // "7,5".
    return d == 0 ? QStringLiteral("0") : QString::number(d, 'g', 10).replace(u'.', u',');
}

} // namespace

// The controller is kept as a plain pointer and not owned; it has to live as long as the form,
// because every calculation button calls into it. The controls are children of the window or of a
// group box, so Qt deletes them with it.
TToolsKalklocForm::TToolsKalklocForm(TToolsKalklocCtrl* ctrl, QWidget* owner)
    : TpzForm(owner, Qt::Dialog)
    , m_ctrl(ctrl)
{
    setObjectName(QStringLiteral("ToolsKalklocForm"));
    setWindowTitle(QStringLiteral("Locatorberechnungen"));
    // Installed as the window's own layout, which is the one ZeigeGradauswahl activates after
    // switching groups.
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(klLabel(this, "lUeberschrift", QStringLiteral("Berechnungen")));
    haupt->addWidget(klLabel(this, "lEntfernungsberechnung", QStringLiteral("Entfernungsberechnung")));

    auto* entf = new QGridLayout;
    entf->addWidget(klLabel(this, "lLoc1", QStringLiteral("Locator 1")), 0, 0);
    entf->addWidget(eLoc1 = klLocEdit(this, "eLoc1"), 0, 1);
    entf->addWidget(klLabel(this, "lLoc2", QStringLiteral("Locator 2")), 1, 0);
    entf->addWidget(eLoc2 = klLocEdit(this, "eLoc2"), 1, 1);
    entf->addWidget(btnEntfernung = klKnopf(this, "btnEntfernung", QStringLiteral("berechnen")), 0, 2);
    entf->addWidget(klLabel(this, "lQRBText", QStringLiteral("QRB (km) : ")), 2, 0);
    entf->addWidget(lQRB = klLabel(this, "lQRB"), 2, 1);
    entf->addWidget(klLabel(this, "lBeamText", QStringLiteral("Beam (grd) :")), 3, 0);
    entf->addWidget(lBeam = klLabel(this, "lBeam"), 3, 1);
    haupt->addLayout(entf);

    haupt->addWidget(klLabel(this, "lKoordUeberschrift", QStringLiteral("Koordinaten-Umrechnungen")));
    auto* auswahl = new QHBoxLayout;
    auswahl->addWidget(klLabel(this, "lGradangabe", QStringLiteral("Gradangabe")));
    // The three entries stand in the order of the group arrays: entry 0 shows gbKoord[0] and
    // gbLoc[0], and so on. Reordering them means reordering the groups too.
    auswahl->addWidget(eGradauswahl = klListe(this, "eGradauswahl",
                           { QStringLiteral("grd, min, sec"), QStringLiteral("grd, min (dec)"),
                               QStringLiteral("grd (dec)") }));
    haupt->addLayout(auswahl);

    // The positions are fixed by the controller: klBreiteRichtung and klLaengeRichtung take index
    // 1 as south and east and anything else as north and west.
    const QStringList breiten { QStringLiteral("Nord"), QStringLiteral("Süd") };
    const QStringList laengen { QStringLiteral("West"), QStringLiteral("Ost") };
    // One row per notation, with nullptr where a unit does not exist. The loops below stop before
    // those entries.
    const char* einheiten[3][3]
        = { { "grd", "min", "sec" }, { "grd", "min", nullptr }, { "grd", nullptr, nullptr } };
    for (int n = 0; n < 3; ++n) {
        const QByteArray nr = QByteArray::number(n + 1);
        // The joined name is a temporary that lives until the end of this statement; klBenannt
        // copies it into a QString before that.
        gbKoord[n] = klBenannt(
            new QGroupBox(QStringLiteral("Suche Koordinaten"), this), ("gbKoordinaten" + nr).constData());
        gbLoc[n]
            = klBenannt(new QGroupBox(QStringLiteral("Suche Locator"), this), ("gbLocator" + nr).constData());
        // Both groups of all three notations go into the same column. Hidden widgets take no room
        // in a layout, so the visible pair closes up.
        haupt->addWidget(gbKoord[n]);
        haupt->addWidget(gbLoc[n]);
    }

    // Notation 1: degrees, minutes, seconds
    {
        // Passing the group box to the grid makes it the box's layout. Column 0 holds captions,
        // the next columns one unit each, and the last the direction.
        auto* g = new QGridLayout(gbKoord[0]);
        g->addWidget(klLabel(gbKoord[0], "lKLoc1", QStringLiteral("Locator")), 0, 0);
        g->addWidget(eKLoc1 = klLocEdit(gbKoord[0], "eKLoc1"), 0, 1);
        g->addWidget(btnKoord1 = klKnopf(gbKoord[0], "btnKoord1", QStringLiteral("berechnen")), 0, 4);
        g->addWidget(klLabel(gbKoord[0], "lKBreite1", QStringLiteral("Breite")), 1, 0);
        g->addWidget(lKBgrad1 = klLabel(gbKoord[0], "lKBgrad1"), 1, 1);
        g->addWidget(lKBmin1 = klLabel(gbKoord[0], "lKBmin1"), 1, 2);
        g->addWidget(lKBsec1 = klLabel(gbKoord[0], "lKBsec1"), 1, 3);
        g->addWidget(lbricht1 = klLabel(gbKoord[0], "lbricht1"), 1, 4);
        g->addWidget(klLabel(gbKoord[0], "lKLaenge1", QStringLiteral("Länge")), 2, 0);
        g->addWidget(lKLgrad1 = klLabel(gbKoord[0], "lKLgrad1"), 2, 1);
        g->addWidget(lKLmin1 = klLabel(gbKoord[0], "lKLmin1"), 2, 2);
        g->addWidget(lKLsec1 = klLabel(gbKoord[0], "lKLsec1"), 2, 3);
        g->addWidget(llricht1 = klLabel(gbKoord[0], "llricht1"), 2, 4);

        // The locator search mirrors the grid above, with inputs where that one has result labels:
        // latitude in the first row, longitude in the second, units beneath.
        auto* s = new QGridLayout(gbLoc[0]);
        s->addWidget(klLabel(gbLoc[0], "lSBreite1", QStringLiteral("Breite")), 0, 0);
        s->addWidget(esbgrad1 = klGanzEdit(gbLoc[0], "esbgrad1"), 0, 1);
        s->addWidget(esbmin1 = klGanzEdit(gbLoc[0], "esbmin1"), 0, 2);
        s->addWidget(esbsec1 = klGanzEdit(gbLoc[0], "esbsec1"), 0, 3);
        s->addWidget(eSBRicht1 = klListe(gbLoc[0], "eSBRicht1", breiten), 0, 4);
        s->addWidget(klLabel(gbLoc[0], "lSLaenge1", QStringLiteral("Länge")), 1, 0);
        s->addWidget(eslgrad1 = klGanzEdit(gbLoc[0], "eslgrad1"), 1, 1);
        s->addWidget(eslmin1 = klGanzEdit(gbLoc[0], "eslmin1"), 1, 2);
        s->addWidget(eslsec1 = klGanzEdit(gbLoc[0], "eslsec1"), 1, 3);
        s->addWidget(eSLRicht1 = klListe(gbLoc[0], "eSLRicht1", laengen), 1, 4);
        // Column 0 holds the captions, hence k + 1. For k = 0 this makes "lEinheit10" with "grd"
        // below the degree inputs in column 1.
        for (int k = 0; k < 3; ++k)
            s->addWidget(klLabel(gbLoc[0], ("lEinheit1" + QByteArray::number(k)).constData(),
                             QLatin1String(einheiten[0][k])),
                2, k + 1);
        s->addWidget(btnLoc1 = klKnopf(gbLoc[0], "btnLoc1", QStringLiteral("berechnen")), 3, 0);
        s->addWidget(klLabel(gbLoc[0], "lSLocator1", QStringLiteral("Locator")), 3, 1);
        s->addWidget(lsloc1 = klLabel(gbLoc[0], "lsloc1"), 3, 2);
    }
    // Notation 2: degrees and decimal minutes
    {
        // Without seconds this grid is one column narrower, so button and direction move from
        // column 4 to 3.
        auto* g = new QGridLayout(gbKoord[1]);
        g->addWidget(klLabel(gbKoord[1], "lKLoc2", QStringLiteral("Locator")), 0, 0);
        g->addWidget(eKLoc2 = klLocEdit(gbKoord[1], "eKLoc2"), 0, 1);
        g->addWidget(btnKoord2 = klKnopf(gbKoord[1], "btnKoord2", QStringLiteral("berechnen")), 0, 3);
        g->addWidget(klLabel(gbKoord[1], "lKBreite2", QStringLiteral("Breite")), 1, 0);
        g->addWidget(lKBgrad2 = klLabel(gbKoord[1], "lKBgrad2"), 1, 1);
        g->addWidget(lKBmin2 = klLabel(gbKoord[1], "lKBmin2"), 1, 2);
        g->addWidget(lbricht2 = klLabel(gbKoord[1], "lbricht2"), 1, 3);
        g->addWidget(klLabel(gbKoord[1], "lKLaenge2", QStringLiteral("Länge")), 2, 0);
        g->addWidget(lKLgrad2 = klLabel(gbKoord[1], "lKLgrad2"), 2, 1);
        g->addWidget(lKLmin2 = klLabel(gbKoord[1], "lKLmin2"), 2, 2);
        g->addWidget(llricht2 = klLabel(gbKoord[1], "llricht2"), 2, 3);

        auto* s = new QGridLayout(gbLoc[1]);
        s->addWidget(klLabel(gbLoc[1], "lSBreite2", QStringLiteral("Breite")), 0, 0);
        // Degrees stay a whole-number input here and only the minutes take decimals. DatenAusForm
        // must ask for the same kind when it reads them.
        s->addWidget(esbgrad2 = klGanzEdit(gbLoc[1], "esbgrad2"), 0, 1);
        s->addWidget(esbmin2 = klDezEdit(gbLoc[1], "esbmin2"), 0, 2);
        s->addWidget(eSBRicht2 = klListe(gbLoc[1], "eSBRicht2", breiten), 0, 3);
        s->addWidget(klLabel(gbLoc[1], "lSLaenge2", QStringLiteral("Länge")), 1, 0);
        s->addWidget(eslgrad2 = klGanzEdit(gbLoc[1], "eslgrad2"), 1, 1);
        s->addWidget(eslmin2 = klDezEdit(gbLoc[1], "eslmin2"), 1, 2);
        s->addWidget(eSLRicht2 = klListe(gbLoc[1], "eSLRicht2", laengen), 1, 3);
        // Two units only, so the loop ends before the nullptr in this row.
        for (int k = 0; k < 2; ++k)
            s->addWidget(klLabel(gbLoc[1], ("lEinheit2" + QByteArray::number(k)).constData(),
                             QLatin1String(einheiten[1][k])),
                2, k + 1);
        s->addWidget(btnLoc2 = klKnopf(gbLoc[1], "btnLoc2", QStringLiteral("berechnen")), 3, 0);
        s->addWidget(klLabel(gbLoc[1], "lSLocator2", QStringLiteral("Locator")), 3, 1);
        s->addWidget(lsloc2 = klLabel(gbLoc[1], "lsloc2"), 3, 2);
    }
    // Notation 3: decimal degrees
    {
        auto* g = new QGridLayout(gbKoord[2]);
        g->addWidget(klLabel(gbKoord[2], "lKLoc3", QStringLiteral("Locator")), 0, 0);
        g->addWidget(eKLoc3 = klLocEdit(gbKoord[2], "eKLoc3"), 0, 1);
        g->addWidget(btnKoord3 = klKnopf(gbKoord[2], "btnKoord3", QStringLiteral("berechnen")), 0, 2);
        g->addWidget(klLabel(gbKoord[2], "lKBreite3", QStringLiteral("Breite")), 1, 0);
        g->addWidget(lKBgrad3 = klLabel(gbKoord[2], "lKBgrad3"), 1, 1);
        g->addWidget(lbricht3 = klLabel(gbKoord[2], "lbricht3"), 1, 2);
        g->addWidget(klLabel(gbKoord[2], "lKLaenge3", QStringLiteral("Länge")), 2, 0);
        g->addWidget(lKLgrad3 = klLabel(gbKoord[2], "lKLgrad3"), 2, 1);
        g->addWidget(llricht3 = klLabel(gbKoord[2], "llricht3"), 2, 2);

        auto* s = new QGridLayout(gbLoc[2]);
        s->addWidget(klLabel(gbLoc[2], "lSBreite3", QStringLiteral("Breite")), 0, 0);
        // The degrees carry the whole fraction here, so a single decimal input per axis is enough.
        // Neither is among the inputs connected to PruefeMinuten.
        s->addWidget(esbgrad3 = klDezEdit(gbLoc[2], "esbgrad3"), 0, 1);
        s->addWidget(eSBRicht3 = klListe(gbLoc[2], "eSBRicht3", breiten), 0, 2);
        s->addWidget(klLabel(gbLoc[2], "lSLaenge3", QStringLiteral("Länge")), 1, 0);
        s->addWidget(eslgrad3 = klDezEdit(gbLoc[2], "eslgrad3"), 1, 1);
        s->addWidget(eSLRicht3 = klListe(gbLoc[2], "eSLRicht3", laengen), 1, 2);
        // With one unit there is no loop, but the name follows the pattern of the other two
        // notations.
        s->addWidget(klLabel(gbLoc[2], "lEinheit30", QStringLiteral("grd")), 2, 1);
        s->addWidget(btnLoc3 = klKnopf(gbLoc[2], "btnLoc3", QStringLiteral("berechnen")), 3, 0);
        s->addWidget(klLabel(gbLoc[2], "lSLocator3", QStringLiteral("Locator:")), 3, 1);
        s->addWidget(lsloc3 = klLabel(gbLoc[2], "lsloc3"), 3, 2);
    }

    auto* knoepfe = new QHBoxLayout;
    btnAbbrechen = klKnopf(this, "btnAbbrechen", QString());
    btnAbbrechen->SetpzKind(bkCancel);
    btnuebernahme = klKnopf(this, "btnuebernahme", QString());
    btnuebernahme->SetpzKind(bkUebernahme);
    // The caption is set after the kind, so whatever caption SetpzKind may bring does not replace
    // it.
    btnuebernahme->setText(QStringLiteral("&Übernehmen"));
    // Execute compares the result of the modal run with mrOk, so this value decides whether
    // closing with this button counts as a take-over.
    btnuebernahme->SetModalResult(1);
    btnuebernahme->setVisible(true);
    // Before a locator search there is nothing to take over; rechne enables the button after the
    // first one.
    btnuebernahme->setEnabled(false);
    knoepfe->addStretch();
    knoepfe->addWidget(btnAbbrechen);
    knoepfe->addWidget(btnuebernahme);
    haupt->addLayout(knoepfe);

    TSkalFormZustand z = SkalZustand();
    Scaled = Winskal.Skal10(z, false);
    pzLayout().FormLayout(this, true);

    eGradauswahl->setCurrentIndex(0);
    // Called directly because the signal is connected only on the next line, and the list stands
    // at 0 already. Without this call all three notations would be visible at first.
    ZeigeGradauswahl(0);
    connect(eGradauswahl, &QComboBox::currentIndexChanged, this, &TToolsKalklocForm::ZeigeGradauswahl);
    // The flag tells rechne whether the calculation yields a locator for take-over. Distance and
    // coordinate lookups do not, so they leave the button as it is.
    connect(btnEntfernung, &QAbstractButton::clicked, this,
        [this] { rechne(&TToolsKalklocCtrl::BerechneEntfernung, false); });
    connect(btnKoord1, &QAbstractButton::clicked, this,
        [this] { rechne(&TToolsKalklocCtrl::Koordinaten1, false); });
    connect(btnKoord2, &QAbstractButton::clicked, this,
        [this] { rechne(&TToolsKalklocCtrl::Koordinaten2, false); });
    connect(btnKoord3, &QAbstractButton::clicked, this,
        [this] { rechne(&TToolsKalklocCtrl::Koordinaten3, false); });
    connect(btnLoc1, &QAbstractButton::clicked, this, [this] { rechne(&TToolsKalklocCtrl::GetLoc1, true); });
    connect(btnLoc2, &QAbstractButton::clicked, this, [this] { rechne(&TToolsKalklocCtrl::GetLoc2, true); });
    connect(btnLoc3, &QAbstractButton::clicked, this, [this] { rechne(&TToolsKalklocCtrl::GetLoc3, true); });
    // Only minutes and seconds have the 0 to 60 limit, so degree inputs are left out. The lambda
    // copies the pointer e, since the loop variable is gone when the signal arrives.
    for (QLineEdit* e : { esbmin1, esbsec1, eslmin1, eslsec1, esbmin2, eslmin2 })
        connect(e, &QLineEdit::editingFinished, this, [this, e] { PruefeMinuten(e); });
}

bool TToolsKalklocForm::PruefeMinuten(QLineEdit* e)
{
    double wert = 0;
    // Decimals are accepted here even in the whole-number inputs; the check for an integer follows
    // in DatenAusForm when a button is pressed. An empty input counts as 0 and passes.
    if (!klZahl(e, false, wert)) {
        klKeineZahl(e, false);
        return false;
    }
    // Both ends belong to the range: 60 passes, while 60,5 and -1 bring the notice.
    if (wert >= 0 && wert <= 60)
        return true;
    BaseHooks::messages().pzHinweis(QStringLiteral("Locatorberechnung"), QStringLiteral("Falsche Angabe"),
        QStringLiteral("Minuten- und Sekundenangaben erfolgen im Bereich 0..60"), false);
    e->setFocus();
    return false;
}

void TToolsKalklocForm::ZeigeGradauswahl(int index)
{
    // An index outside the list, such as the -1 a combo box reports without a selection, falls
    // back to the first notation.
    const int n = (index == 1 || index == 2) ? index : 0;
    for (int k = 0; k < 3; ++k) {
        gbKoord[k]->setVisible(k == n);
        gbLoc[k]->setVisible(k == n);
    }
    // The window is as high as the one notation it shows, not as all three together: that
    // would put the buttons below the edge of a small screen.
    if (layout())
        layout()->activate();
    // Activating the layout first makes it take in the changed visibility, so the size computed
    // here fits the pair now shown.
    adjustSize();
}

// Takes the calculation as a member pointer, so all seven buttons share the same read, compute and
// write sequence. If reading fails, neither the controller is called nor a control changed.
void TToolsKalklocForm::rechne(void (TToolsKalklocCtrl::*fkt)(TToolsKalklocCtrlRec&), bool locSuche)
{
    TToolsKalklocCtrlRec r;
    if (!DatenAusForm(r))
        return;
    (m_ctrl->*fkt)(r);
    // The whole record goes back, inputs included, so they are also tidied: an empty number input
    // shows "0" afterwards.
    DatenInForm(r);
    // Tied to the searches because GetLoc1 to GetLoc3 are the calculations that set suebernahme.
    if (locSuche)
        btnuebernahme->setEnabled(true);
}

// Counterpart of DatenAusForm: a field handled in only one of them would be lost or reset at the
// next calculation. Given a default record, as in Execute, it empties the texts, sets the numbers
// to 0 and the directions to Nord and West. The chosen notation and the state of the take-over
// button are not part of the record.
void TToolsKalklocForm::DatenInForm(const TToolsKalklocCtrlRec& r)
{
    eLoc1->setText(r.eLoc1_s);
    eLoc2->setText(r.eLoc2_s);
    lQRB->setText(r.lQRB_s);
    lBeam->setText(r.lBeam_s);
    eKLoc1->setText(r.eKLoc1_s);
    lKBgrad1->setText(r.lKBgrad1_s);
    lKBmin1->setText(r.lKBmin1_s);
    lKBsec1->setText(r.lKBsec1_s);
    lKLgrad1->setText(r.lKLgrad1_s);
    lKLmin1->setText(r.lKLmin1_s);
    lKLsec1->setText(r.lKLsec1_s);
    llricht1->setText(r.llricht1_s);
    lbricht1->setText(r.lbricht1_s);
    eKLoc2->setText(r.eKLoc2_s);
    lKBgrad2->setText(r.lKBgrad2_s);
    lKBmin2->setText(r.lKBmin2_s);
    lKLgrad2->setText(r.lKLgrad2_s);
    lKLmin2->setText(r.lKLmin2_s);
    llricht2->setText(r.llricht2_s);
    lbricht2->setText(r.lbricht2_s);
    eKLoc3->setText(r.eKLoc3_s);
    lKBgrad3->setText(r.lKBgrad3_s);
    lKLgrad3->setText(r.lKLgrad3_s);
    llricht3->setText(r.llricht3_s);
    lbricht3->setText(r.lbricht3_s);
    esbgrad1->setText(QString::number(r.esbgrad1_i));
    esbmin1->setText(QString::number(r.esbmin1_i));
    esbsec1->setText(QString::number(r.esbsec1_i));
    eslgrad1->setText(QString::number(r.eslgrad1_i));
    eslmin1->setText(QString::number(r.eslmin1_i));
    eslsec1->setText(QString::number(r.eslsec1_i));
    eSBRicht1->setCurrentIndex(r.eSBRicht1_i);
    eSLRicht1->setCurrentIndex(r.eSLRicht1_i);
    lsloc1->setText(r.lsloc1_s);
    esbgrad2->setText(QString::number(r.esbgrad2_i));
    // Decimal values go through klDezText so that the text uses the comma the input's validator
    // expects.
    esbmin2->setText(klDezText(r.esbmin2_d));
    eslgrad2->setText(QString::number(r.eslgrad2_i));
    eslmin2->setText(klDezText(r.eslmin2_d));
    eSBRicht2->setCurrentIndex(r.eSBRicht2_i);
    eSLRicht2->setCurrentIndex(r.eSLRicht2_i);
    lsloc2->setText(r.lsloc2_s);
    lsloc3->setText(r.lsloc3_s);
    esbgrad3->setText(klDezText(r.esbgrad3_d));
    eslgrad3->setText(klDezText(r.eslgrad3_d));
    eSBRicht3->setCurrentIndex(r.eSBRicht3_i);
    eSLRicht3->setCurrentIndex(r.eSLRicht3_i);
}

// Reads all three notations, including the hidden ones, because DatenInForm later writes all of
// them back. On false the record is partly filled and must be dropped, as rechne does.
bool TToolsKalklocForm::DatenAusForm(TToolsKalklocCtrlRec& r) const
{
    // The first input that holds no number is named and nothing is calculated from the rest.
    QLineEdit* falsch = nullptr;
    bool falschGanz = false;
    // Remembers only the first failure but lets reading continue. With "abc" in esbmin1 and "1,5"
    // in eslgrad2 the notice names esbmin1, as it is read earlier.
    auto zahl = [&](QLineEdit* e, bool ganz) {
        double w = 0;
        if (!klZahl(e, ganz, w) && !falsch) {
            falsch = e;
            falschGanz = ganz;
        }
        return w;
    };
    r.eLoc1_s = eLoc1->text();
    r.eLoc2_s = eLoc2->text();
    // Result labels are read as well, so a distance computed before survives when another button
    // writes the record back.
    r.lQRB_s = lQRB->text();
    r.lBeam_s = lBeam->text();
    r.eKLoc1_s = eKLoc1->text();
    r.lKBgrad1_s = lKBgrad1->text();
    r.lKBmin1_s = lKBmin1->text();
    r.lKBsec1_s = lKBsec1->text();
    r.lKLgrad1_s = lKLgrad1->text();
    r.lKLmin1_s = lKLmin1->text();
    r.lKLsec1_s = lKLsec1->text();
    r.llricht1_s = llricht1->text();
    r.lbricht1_s = lbricht1->text();
    r.eKLoc2_s = eKLoc2->text();
    r.lKBgrad2_s = lKBgrad2->text();
    r.lKBmin2_s = lKBmin2->text();
    r.lKLgrad2_s = lKLgrad2->text();
    r.lKLmin2_s = lKLmin2->text();
    r.llricht2_s = llricht2->text();
    r.lbricht2_s = lbricht2->text();
    r.eKLoc3_s = eKLoc3->text();
    r.lKBgrad3_s = lKBgrad3->text();
    r.lKLgrad3_s = lKLgrad3->text();
    r.llricht3_s = llricht3->text();
    r.lbricht3_s = lbricht3->text();
    // The cast loses nothing for an accepted value, since klZahl has already insisted on a whole
    // number.
    r.esbgrad1_i = int(zahl(esbgrad1, true));
    r.esbmin1_i = int(zahl(esbmin1, true));
    r.esbsec1_i = int(zahl(esbsec1, true));
    r.eslgrad1_i = int(zahl(eslgrad1, true));
    r.eslmin1_i = int(zahl(eslmin1, true));
    r.eslsec1_i = int(zahl(eslsec1, true));
    r.eSBRicht1_i = eSBRicht1->currentIndex();
    r.eSLRicht1_i = eSLRicht1->currentIndex();
    r.lsloc1_s = lsloc1->text();
    r.esbgrad2_i = int(zahl(esbgrad2, true));
    r.esbmin2_d = zahl(esbmin2, false);
    r.eslgrad2_i = int(zahl(eslgrad2, true));
    r.eslmin2_d = zahl(eslmin2, false);
    r.eSBRicht2_i = eSBRicht2->currentIndex();
    r.eSLRicht2_i = eSLRicht2->currentIndex();
    r.lsloc2_s = lsloc2->text();
    r.lsloc3_s = lsloc3->text();
    r.esbgrad3_d = zahl(esbgrad3, false);
    r.eslgrad3_d = zahl(eslgrad3, false);
    r.eSBRicht3_i = eSBRicht3->currentIndex();
    r.eSLRicht3_i = eSLRicht3->currentIndex();
    // Reported once, after all inputs were read, so several bad inputs lead to a single notice.
    if (falsch) {
        klKeineZahl(falsch, falschGanz);
        return false;
    }
    return true;
}
