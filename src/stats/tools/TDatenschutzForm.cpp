/*
 * Builds the privacy window in code: a tab with three explained switches, a tab with the
 * statement, and two bottom panels of which the constructor hides one, depending on consent mode.
 * The controller fills the switches with DatenInForm before the form is shown and reads them with
 * DatenAusForm after it ended with mrOk. Both start buttons go through StarteMitEinstellungen,
 * which in consent mode closes the form only when the consent box is ticked. The consent itself is
 * not part of the record; the caller learns of it through mrOk alone.
 */
#include "stats/tools/TDatenschutzForm.h"

#include "base/BaseHooks.h"
#include "base/GlobaleHelfer.h"
#include "base/ToWinskal.h"
#include "ui/MeldungWinRecs.h"
#include "ui/ToLayout.h"
#include "ui/TpzBitBtn.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

// The resource of a static library is registered by name, outside any namespace.
static void dsInitRessource()
{
    // Without this reference the linker may drop the resource's registration from the static
    // library, and the statement file could not be opened.
    Q_INIT_RESOURCE(datenschutz);
}

namespace {

// Hands back the same pointer with its own type, so that a widget can be created, named and
// assigned in one expression. The names matter beyond lookup: the style sheet of the consent frame
// selects by object name.
template <class T> T* dsBenannt(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Word wrap lets the long explanations follow the width of their column instead of forcing the
// window wide.
QLabel* dsText(QWidget* owner, const QString& t)
{
    auto* l = new QLabel(t, owner);
    l->setWordWrap(true);
    return l;
}

// Puts a check box and its explanation into one panel, so that hiding the panel in DatenInForm
// hides both. The panel is the result, the box comes back through the reference; both belong to
// the owner's widget tree.
QWidget* dsSchalterPanel(QWidget* owner, const char* name, QCheckBox*& box, const char* boxName,
    const QString& caption, const QString& erklaerung)
{
    auto* p = dsBenannt(new QWidget(owner), name);
    auto* v = new QVBoxLayout(p);
    box = dsBenannt(new QCheckBox(caption, p), boxName);
    v->addWidget(box);
    v->addWidget(dsText(p, erklaerung));
    return p;
}

} // namespace

// Gives an empty text when the resource cannot be opened. Lines may end in LF or CR LF: "A\r\nB\n"
// splits into "A\r", "B" and an empty rest, and becomes "A\r\nB\r\n". Blank lines inside the text
// are kept.
QString TDatenschutzForm::Erklaerung()
{
    dsInitRessource();
    QFile f(QStringLiteral(":/datenschutz/datenschutzerklaerung.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString ergebnis;
    const QStringList zeilen = QString::fromUtf8(f.readAll()).split(u'\n');
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        QString z = zeilen[i];
        // The CR goes before the translation, so that Uebersetze gets the bare line and the line
        // end added below does not double it.
        if (z.endsWith(u'\r'))
            z.chop(1);
        if (i == zeilen.size() - 1 && z.isEmpty())
            break; // the file's final line break ends the last line, it opens no new one
        ergebnis += Uebersetze(z) + QStringLiteral("\r\n");
    }
    return ergebnis;
}

TDatenschutzForm::TDatenschutzForm(QWidget* aowner, TDatenschutzCtrl*, bool mitZustimmung)
    : TpzForm(aowner, Qt::Dialog)
    , m_mitZustimmung(mitZustimmung)
{
    setObjectName(QStringLiteral("DatenschutzForm"));
    setWindowTitle(QStringLiteral("Datenschutz"));
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(dsBenannt(new QLabel(QStringLiteral("Datenschutz"), this), "lUeberschrift"));
    pages = dsBenannt(new QTabWidget(this), "pages");
    haupt->addWidget(pages);

    // Settings page
    tabEinstellungen = dsBenannt(new QWidget, "tabEinstellungen");
    auto* scroll = dsBenannt(new QScrollArea(tabEinstellungen), "scrollEinstellungen");
    // The content follows the width of the scroll area, which the wrapped labels need; otherwise
    // it would keep its own size hint.
    scroll->setWidgetResizable(true);
    auto* spalte = new QWidget;
    auto* sv = new QVBoxLayout(spalte);
    sv->addWidget(dsText(spalte,
        QStringLiteral("MORVATH nutzt verschiedene Funktionen, mit denen Ihre im Programm eingegeben Daten "
                       "verarbeitet und "
                       "gespeichert werden. Im Folgenden haben wir die für den Datenschutz relevanten "
                       "Funktionen beschrieben. ")));
    sv->addWidget(dsText(spalte,
        QStringLiteral(
            "Aktvieren Sie die folgenden Funktionen, wenn Sie diese nutzen möchten. Sie können diese "
            "Einstellungen jederzeit beim Hauptmenüpunkt <Extras - Datenschutz> oder im entsprechenden "
            "Funktionsfenster ändern.")));
    sv->addWidget(
        panelSSL = dsSchalterPanel(spalte, "panelSSL", cSSL, "cSSL",
            QStringLiteral("     Zugriff auf das Internet über gesicherte SSL-Verbindung (https)"),
            QStringLiteral(
                "Wir empfehlen diese Optione nur zu deaktivieren, wenn ein älterer Windows-Explorer mit "
                "HTTPS-Seiten Schwierigkeiten hat und es deswegen Probleme mit Updates oder anderen "
                "Web-Funktionen von MORVATH gibt.")));
    sv->addWidget(
        panelUpdatebereitinfo = dsSchalterPanel(spalte, "panelUpdatebereitinfo", cUpdatebereitinfo,
            "cUpdatebereitinfo", QStringLiteral("     Meldung, wenn ein Update bereitsteht"),
            QStringLiteral("Wir empfehlen diese Option zu aktivieren, damit im Startfenster unten rechts ein "
                           "Hinweis erscheint, wenn ein neues Update bereitliegt. ")));
    sv->addWidget(
        panelWebabfragen = dsSchalterPanel(spalte, "panelWebabfragen", cLEWebabfragen, "cLEWebabfragen",
            QStringLiteral("     Call-Webdatenbanken abfragen"),
            QStringLiteral(
                "Während der Rufzeichensuche kann man von verschiedenen Webdiensten weitere Angaben "
                "zur Gegenstation erhalten. Diese Webdienste Ihrerseits sind u.U. in der Lage, Ihren "
                "aktuellen Standort und ihre Anfragen auszuwerten und an Dritte weiterzugeben.")));
    // Takes up the spare height, so that the panels stay together at the top even when some of
    // them are hidden.
    sv->addStretch();
    // The scroll area takes ownership of the column here. Its layout must already be in place,
    // because Qt does not show a content widget whose layout is added later.
    scroll->setWidget(spalte);
    (new QVBoxLayout(tabEinstellungen))->addWidget(scroll);
    // The page was created without a parent; adding it makes the tab widget its owner.
    pages->addTab(tabEinstellungen, QStringLiteral("Datenschutz-Einstellungen"));

    // Statement page
    tabErklaerung = dsBenannt(new QWidget, "tabErklaerung");
    auto* ev = new QVBoxLayout(tabErklaerung);
    auto* scrollE = dsBenannt(new QScrollArea(tabErklaerung), "scrollErklaerung");
    scrollE->setWidgetResizable(true);
    // The label starts without a parent and is owned by the scroll area from setWidget on.
    lErklaerung = dsBenannt(dsText(nullptr, Erklaerung()), "lErklaerung");
    scrollE->setWidget(lErklaerung);
    ev->addWidget(scrollE);
    panelZustimmung = dsBenannt(new QWidget(tabErklaerung), "panelZustimmung");
    auto* zv = new QVBoxLayout(panelZustimmung);
    rahmenZustimmung = dsBenannt(new QFrame(panelZustimmung), "rahmenZustimmung");
    // The rule names the frame by its object name because QLabel is itself a QFrame: a plain
    // QFrame rule would draw the red border around the hint label inside as well.
    rahmenZustimmung->setStyleSheet(QStringLiteral("QFrame#rahmenZustimmung { border: 2px solid red; }"));
    auto* rv = new QVBoxLayout(rahmenZustimmung);
    cZustimmung = dsBenannt(
        new QCheckBox(QStringLiteral("Ich stimme der Datenschutzerklärung zu."), rahmenZustimmung),
        "cZustimmung");
    rv->addWidget(cZustimmung);
    lZustimmungHinweis = dsBenannt(
        dsText(rahmenZustimmung,
            QStringLiteral("\u25B2 Bitte setzen Sie hier das Häkchen, um der Datenschutzerklärung "
                           "zuzustimmen. Erst dann startet das Programm.")),
        "lZustimmungHinweis");
    lZustimmungHinweis->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lZustimmungHinweis->setVisible(false);
    rv->addWidget(lZustimmungHinweis);
    zv->addWidget(rahmenZustimmung);
    ev->addWidget(panelZustimmung);
    pages->addTab(tabErklaerung, QStringLiteral("Datenschutzerklärung"));

    // Bottom panels
    panelStart = dsBenannt(new QWidget(this), "panelStart");
    auto* st = new QHBoxLayout(panelStart);
    st->addWidget(
        dsBenannt(new QLabel(QStringLiteral("Bisherige Einstellungen verwenden"), panelStart), "lBisherige"));
    btnStarten = dsBenannt(new TpzBitBtn(panelStart), "btnStarten");
    btnStarten->setText(QStringLiteral("Programm mit gewählten Einstellungen starten"));
    btnAlleStarten = dsBenannt(new TpzBitBtn(panelStart), "btnAlleStarten");
    btnAlleStarten->setText(QStringLiteral("Alle auswählen und Programm starten"));
    st->addWidget(btnStarten);
    st->addWidget(btnAlleStarten);
    haupt->addWidget(panelStart);
    panelOK = dsBenannt(new QWidget(this), "panelOK");
    auto* ok = new QHBoxLayout(panelOK);
    btnOK = dsBenannt(new TpzBitBtn(panelOK), "btnOK");
    btnOK->SetpzKind(bkOK);
    ok->addStretch();
    ok->addWidget(btnOK);
    haupt->addWidget(panelOK);

    TSkalFormZustand z = SkalZustand();
    Scaled = Winskal.Skal10(z, false);
    pzLayout().FormLayout(this, true);
    // The rule is appended, so a style set earlier on the form survives. The class selector limits
    // the white background to the form and does not pass it to the child widgets.
    setStyleSheet(styleSheet() + QStringLiteral("TDatenschutzForm { background: white; }"));
    // Limits the height to 80 percent of the screen, for instance 864 on a screen 1080 high; the
    // scroll areas make up for the lost space. A lower form keeps its height, and without a known
    // screen nothing is changed.
    if (QScreen* s = screen()) {
        const int grenze = qRound(0.8 * s->geometry().height());
        if (grenze < height())
            resize(width(), grenze);
    }

    scroll->ensureVisible(0, 0);
    pages->setCurrentWidget(tabEinstellungen);
    if (m_mitZustimmung) {
        panelOK->setVisible(false);
        // In consent mode the title bar has no close button. CustomizeWindowHint makes Qt use the
        // hints given here instead of its defaults for a dialog. Changing the flags hides a window
        // that is already visible, so this belongs in the constructor, before the first show.
        setWindowFlags((windowFlags() & ~Qt::WindowCloseButtonHint) | Qt::CustomizeWindowHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    } else {
        panelStart->setVisible(false);
        setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint);
    }

    // Ticking the box removes both the hint and the red frame. Unticking brings back only the
    // frame; the hint returns with the next attempt to start without consent.
    connect(cZustimmung, &QCheckBox::toggled, this, [this](bool an) {
        if (an)
            lZustimmungHinweis->setVisible(false);
        rahmenZustimmung->setFrameShape(an ? QFrame::NoFrame : QFrame::Box);
        rahmenZustimmung->setStyleSheet(
            an ? QString() : QStringLiteral("QFrame#rahmenZustimmung { border: 2px solid red; }"));
    });
    connect(btnStarten, &QAbstractButton::clicked, this, &TDatenschutzForm::StarteMitEinstellungen);
    connect(btnAlleStarten, &QAbstractButton::clicked, this, &TDatenschutzForm::AlleAuswaehlenUndStarten);
}

// The visibility flags decide which switches the user sees. A hidden switch still receives its
// value, so DatenAusForm returns it unchanged unless AlleAuswaehlenUndStarten ticked it.
void TDatenschutzForm::DatenInForm(const TDatenschutzCtrlRec& r)
{
    panelSSL->setVisible(r.SSL_vis);
    cSSL->setChecked(r.cSSL_b);
    panelUpdatebereitinfo->setVisible(r.updatebereitinfo_vis);
    cUpdatebereitinfo->setChecked(r.cupdatebereitinfo_b);
    panelWebabfragen->setVisible(r.Webabfragen_vis);
    cLEWebabfragen->setChecked(r.cWebabfragen_b);
    // Depends on the form's mode and not on the record: outside consent mode the statement can be
    // read but there is nothing to accept.
    panelZustimmung->setVisible(m_mitZustimmung);
}

// Overwrites only the three values; the visibility flags in r stay as they were.
void TDatenschutzForm::DatenAusForm(TDatenschutzCtrlRec& r) const
{
    r.cSSL_b = cSSL->isChecked();
    r.cupdatebereitinfo_b = cUpdatebereitinfo->isChecked();
    r.cWebabfragen_b = cLEWebabfragen->isChecked();
}

void TDatenschutzForm::StarteMitEinstellungen()
{
    // In consent mode this is the gate for both start buttons: mrOk is given only with the box
    // ticked. Outside that mode the box is hidden and does not count.
    if (cZustimmung->isChecked() || !m_mitZustimmung) {
        done(mrOk);
        return;
    }
    // The statement and its box come forward before the notice, so that closing the notice
    // leaves the user looking at what to tick.
    pages->setCurrentWidget(tabErklaerung);
    lZustimmungHinweis->setVisible(true);
    cZustimmung->setFocus(Qt::OtherFocusReason);
    BaseHooks::messages().pzHinweis(QStringLiteral("Datenschutz"), QStringLiteral("Datenschutzerklärung"),
        QStringLiteral(
            "Um mit dem Start des Programms fortzufahren, stimmen Sie der Datenschutzerklärung zu."),
        false);
}

// The consent box is left alone on purpose of the gate below: it must be ticked by the user. If it
// is missing, the form stays open with all three switches ticked, and a later click on btnStarten
// takes them over that way.
void TDatenschutzForm::AlleAuswaehlenUndStarten()
{
    for (QCheckBox* c : { cSSL, cUpdatebereitinfo, cLEWebabfragen })
        c->setChecked(true);
    StarteMitEinstellungen();
}
