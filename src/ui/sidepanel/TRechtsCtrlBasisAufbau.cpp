// The control builder: turns the declared elements into controls of their section containers.
// It builds only what is missing, so group pages and closed chapters are built when opened.
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include "ui/sidepanel/RechtsCtrlHilfen.h"

#include "base/TProgrammFkt.h"
#include "base/ToStrings.h"
#include "ui/ToLayout.h"
#include "ui/ToLayoutThemen.h"
#include "ui/TpzCheckListBox.h"
#include "ui/TpzDatum.h"
#include "ui/TpzForm.h"
#include "ui/sidepanel/TFensteraufteilungPanel.h"
#include "ui/sidepanel/TGridCheckPanel.h"
#include "ui/sidepanel/TGridZeilePanel.h"
#include "ui/sidepanel/TGruppeBtnPanel.h"
#include "ui/sidepanel/TKapitelBtnPanel.h"
#include "ui/sidepanel/TKapitelPanel.h"
#include "ui/sidepanel/TRechtsEditgrid.h"
#include "ui/sidepanel/TRechtsRadioGroup.h"
#include "ui/sidepanel/TRechtsSchalter.h"
#include "ui/sidepanel/TVarLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolBox>
#include <QVBoxLayout>

struct TRechtsCtrlBasis::Lauf
{
    int NurGruppe = -1;
    QWidget* NurKapitel = nullptr;
    bool AlleGruppen = false;
    QWidget* container = nullptr; // the section container of the current element
    int sektion = 1;
    int ebene = 0;
    int offeneGruppe[RechtsCtrlSektionen] {};
    QWidget* aktKapitel[RechtsCtrlSektionen] {};
    QWidget* cont[10][RechtsCtrlSektionen] {};
    QWidget* inner[10][RechtsCtrlSektionen] {};
    QWidget* aktuell = nullptr;
};

using namespace RechtsHilfe;

namespace {
const QString StackName = QStringLiteral("RechtsStack");

QWidget* StackVon(QWidget* c)
{
    return c ? c->findChild<QWidget*>(StackName, Qt::FindDirectChildrenOnly) : nullptr;
}

void InLayout(QWidget* parent, QWidget* w, int index = -1)
{
    if (!parent)
        return;
    w->setParent(parent);
    if (auto* l = qobject_cast<QBoxLayout*>(parent->layout()))
        l->insertWidget(index, w);
}

} // namespace

QWidget* TRechtsCtrlBasis::NeuerStack(QWidget* parent, bool mitRand)
{
    auto* s = new QWidget(parent);
    s->setObjectName(StackName);
    auto* l = new QVBoxLayout(s);
    // Every element keeps the element gap above and below it.
    const int abstand = Abstand();
    l->setContentsMargins(mitRand ? 5 : 0, abstand, mitRand ? 5 : 0, abstand);
    l->setSpacing(2 * abstand);
    if (parent && parent->layout())
        static_cast<QBoxLayout*>(parent->layout())->addWidget(s);
    return s;
}

void TRechtsCtrlBasis::RegistriereGruppe(QWidget* c, int element, int sektion)
{
    for (const GruppenEintrag& e : gruppenintern)
        if (e.c == c)
            return;
    if (gruppenintern.size() < 100)
        gruppenintern.push_back({ c, element, sektion });
}

QWidget* TRechtsCtrlBasis::FindeGruppe(int element, int sektion) const
{
    for (const GruppenEintrag& e : gruppenintern)
        if (e.element == element && e.sektion == sektion)
            return e.c;
    return nullptr;
}

bool TRechtsCtrlBasis::SollErstellen(Lauf& l, int i) const
{
    const TRechtsCtrlRec& r = arr[size_t(i)];
    const int s = l.sektion - 1;
    if (r.Erstellt)
        return false;
    if (l.NurGruppe == -2)
        return true;
    if (l.NurKapitel && l.NurKapitel == l.aktKapitel[s])
        return true;
    // Building every group fills their pages as well: a page reached by its back header is never
    // built on its own.
    if (l.offeneGruppe[s] != l.NurGruppe + 1 && !l.AlleGruppen) {
        if (l.offeneGruppe[s] == 0)
            return true;
        // In the middle settings area, group pages are built only on demand.
        return r.wo != eRechtsCtrlEinstellungenMitte;
    }
    QWidget* inner = l.inner[l.ebene][s];
    if (!l.aktKapitel[s] || !inner || r.Feldtyp == eRechtsCtrlPanel
        || inner->parentWidget() != l.aktKapitel[s])
        return true;
    const int k = TagVon(l.aktKapitel[s]) - 1;
    return k < 0 || k >= int(arr.size()) || arr[size_t(k)].Zusatz != QStringLiteral("zu");
}

void TRechtsCtrlBasis::Platziere(Lauf& l, QWidget* w)
{
    if (w->parentWidget())
        return;
    QWidget* inner = l.inner[l.ebene][l.sektion - 1];
    if (!inner)
        inner = StackVon(l.cont[0][l.sektion - 1]);
    InLayout(inner ? inner : l.container, w);
}

void TRechtsCtrlBasis::Aufbau(int NurGruppe, QWidget* NurKapitel, bool AlleGruppen)
{
    if (!Form_SplitViewRechts)
        return;
    if (NurKapitel)
        ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.Aufbau in (NurKapitel)"));
    else
        ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.Aufbau in (NurGruppe:%1)").arg(NurGruppe));
    Lauf l;
    l.NurGruppe = NurGruppe;
    l.NurKapitel = NurKapitel;
    l.AlleGruppen = AlleGruppen;
    std::memset(altigruppe, 0, sizeof(altigruppe));
    if (NurGruppe < 0)
        ZeigeGruppenHeader(0);
    zieltagzurueck = 0;
    for (int i = 0; i < int(arr.size()); ++i) {
        TRechtsCtrlRec& r = arr[size_t(i)];
        l.ebene = std::clamp(int(r.Ebene), 0, 9);
        switch (r.Feldattribut) {
        case eRechtsCtrlGruppe:
        case eRechtsCtrlGruppeBtn:
        case eRechtsCtrlEndGruppe:
        case eRechtsCtrlKapitel:
        case eRechtsCtrlKapitelBtn:
        case eRechtsCtrlAbsatz:
            r.Feldtyp = eRechtsCtrlPanel;
            break;
        default:
            break;
        }
        // An element outside the seven sections stays in the container of the one before it.
        if (int(r.wo) < RechtsCtrlSektionen) {
            l.sektion = int(r.wo) + 1;
            l.container = SektionsContainer(l.sektion);
        }
        const int s = l.sektion - 1;
        if (!l.cont[0][s]) {
            l.offeneGruppe[s] = 0;
            altigruppe[0][s] = 0;
            if (!erstgruppe[size_t(s)]) {
                auto* p = new QWidget;
                p->setObjectName(QStringLiteral("RechtsErstgruppe"));
                auto* pl = new QVBoxLayout(p);
                pl->setContentsMargins(0, 0, 0, 0);
                InLayout(l.container, p);
                NeuerStack(p, true);
                erstgruppe[size_t(s)] = p;
            }
            l.cont[0][s] = erstgruppe[size_t(s)];
            l.inner[0][s] = StackVon(erstgruppe[size_t(s)]);
        }
        l.aktuell = nullptr;
        if (r.Feldattribut == eRechtsCtrlGruppe || r.Feldattribut == eRechtsCtrlEndGruppe
            || r.Feldattribut == eRechtsCtrlKapitel || r.Feldattribut == eRechtsCtrlAbsatz)
            l.aktKapitel[s] = nullptr;
        BaueElement(l, i);
        if (l.aktuell) {
            Platziere(l, l.aktuell);
            if (TagVon(l.aktuell) != i + 1)
                Markiere(l.aktuell, i, l.sektion);
        }
    }
    DiensteAnbringen();
    VerdrahteZeilen();
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.Aufbau out"));
}

namespace {
// Connects a control's signal to the element's handler slot, looked up when it fires.
template <class Sender, class Signal>
void Verbinde(TRechtsCtrlBasis* b, Sender* w, Signal sig, int i, TRechtsNotify TRechtsCtrlRec::*slot)
{
    // The controls may outlive the panel object while their form goes down.
    QObject::connect(w, sig, w, [b = QPointer<TRechtsCtrlBasis>(b), w, i, slot] {
        if (b && i < int(b->arr.size()) && (b->arr[size_t(i)].*slot) && !b->inDateninForm)
            (b->arr[size_t(i)].*slot)(w);
    });
}
} // namespace

void TRechtsCtrlBasis::BaueElement(Lauf& l, int i)
{
    TRechtsCtrlRec& r = arr[size_t(i)];
    if (r.Feldtyp == eRechtsCtrlPanel) {
        BauePanel(l, i);
        return;
    }
    if (r.Feldtyp == eRechtsCtrlFeldtypNone || !SollErstellen(l, i))
        return;
    ProgrammFkt.SQLMonitor(
        QStringLiteral("RechtsCtrl.Aufbau %1 %2 %3").arg(i).arg(int(r.Feldtyp)).arg(int(r.Feldattribut)));
    const int sek = l.sektion;
    auto zweites = [&](QWidget* w) {
        // The value control comes first, then its row with the caption label.
        Markiere(w, i, sek);
        BaueZeile(l, i, w);
    };
    switch (r.Feldtyp) {
    case eRechtsCtrlCheckbox: {
        auto* p = new TGridCheckPanel;
        auto* gl = new QGridLayout(p);
        gl->setContentsMargins(0, 0, 0, 0);
        Platziere(l, p);
        Markiere(p, i, sek);
        auto* cb = new QCheckBox(p);
        cb->setTristate(r.vartype == eRechtsCtrlbyte);
        Markiere(cb, i, sek);
        const enumFarbschema f = layoutThemen().Farbschema();
        if (f == eFarbschemaStd || f == eFarbschemaBuntDK7) {
            auto* lb = new QLabel(r.Caption, p);
            lb->setWordWrap(true);
            lb->setBuddy(cb);
            gl->addWidget(cb, 0, 0, Qt::AlignTop);
            gl->addWidget(lb, 0, 1);
            gl->setColumnMinimumWidth(0, 25);
            gl->setColumnStretch(1, 100);
        } else {
            cb->setText(r.Caption);
            gl->addWidget(cb, 0, 0);
            gl->setColumnStretch(0, 100);
        }
        Verbinde(this, cb, &QCheckBox::clicked, i, &TRechtsCtrlRec::OnClick);
        break;
    }
    case eRechtsCtrlRadiobutton: {
        auto* p = new TGridCheckPanel;
        auto* gl = new QGridLayout(p);
        gl->setContentsMargins(0, 0, 0, 0);
        Platziere(l, p);
        Markiere(p, i, sek);
        auto* rb = new QRadioButton(r.Caption, p);
        rb->setAutoExclusive(false);
        gl->addWidget(rb, 0, 0);
        gl->setColumnStretch(0, 100);
        Markiere(rb, i, sek);
        Verbinde(this, rb, &QRadioButton::clicked, i, &TRechtsCtrlRec::OnClick);
        break;
    }
    case eRechtsCtrlChecklistBox:
    case eRechtsCtrlChecklistGrid: {
        auto* c = new TpzCheckListBox;
        c->OnClickCheck = [this, self = QPointer<TRechtsCtrlBasis>(this), c, i](int) {
            if (self && i < int(arr.size()) && arr[size_t(i)].OnClick && !inDateninForm)
                arr[size_t(i)].OnClick(c);
        };
        if (r.Feldtyp == eRechtsCtrlChecklistBox) {
            const int sp = ZahlAus(r.Zusatz);
            c->setProperty("spalten",
                sp != 0 ? sp
                        : (r.Feldattribut == eRechtsCtrlAufzaehlungLinks
                                    || r.Feldattribut == eRechtsCtrlAufzaehlungRechts
                                ? 1
                                : 2));
        } else {
            VerdrahteChecklistGrid(c);
        }
        c->setFrameShape(QFrame::NoFrame);
        l.aktuell = c;
        break;
    }
    case eRechtsCtrlRadiogroup: {
        auto* g = new TRechtsRadioGroup;
        int sp = (r.Feldattribut == eRechtsCtrlAufzaehlungLinks
                     || r.Feldattribut == eRechtsCtrlAufzaehlungRechts)
            ? 1
            : 3;
        const qsizetype k = r.Zusatz.indexOf(QStringLiteral("##"));
        if (k >= 0)
            sp = std::max(1, ZahlAus(r.Zusatz.mid(k + 2)));
        g->SetColumns(sp);
        g->OnClick = [this, self = QPointer<TRechtsCtrlBasis>(this), g, i] {
            if (self && i < int(arr.size()) && arr[size_t(i)].OnClick && !inDateninForm)
                arr[size_t(i)].OnClick(g);
        };
        l.aktuell = g;
        break;
    }
    case eRechtsCtrlEdit:
    case eRechtsCtrlLabelEdit:
    case eRechtsCtrlDatum:
    case eRechtsCtrlLabelDatum: {
        QLineEdit* e = (r.Feldtyp == eRechtsCtrlDatum || r.Feldtyp == eRechtsCtrlLabelDatum)
            ? static_cast<QLineEdit*>(new TpzDatum)
            : new QLineEdit;
        // A secret (extra field "p") is typed without being shown.
        if (r.Zusatz == QStringLiteral("p"))
            e->setEchoMode(QLineEdit::Password);
        Verbinde(this, e, &QLineEdit::textChanged, i, &TRechtsCtrlRec::OnChange);
        Verbinde(this, e, &QLineEdit::editingFinished, i, &TRechtsCtrlRec::OnExit);
        if (r.Feldtyp == eRechtsCtrlEdit || r.Feldtyp == eRechtsCtrlDatum)
            l.aktuell = e;
        else
            zweites(e);
        break;
    }
    case eRechtsCtrlMemo: {
        auto* m = new QPlainTextEdit;
        Verbinde(this, m, &QPlainTextEdit::textChanged, i, &TRechtsCtrlRec::OnChange);
        if (const int z = ZahlAus(r.Zusatz); z > 0)
            m->setFixedHeight(z * m->fontMetrics().lineSpacing() + 10);
        l.aktuell = m;
        break;
    }
    case eRechtsCtrlLabel: {
        auto* lb = new QLabel(r.Caption);
        lb->setWordWrap(true);
        if (r.Feldattribut == eRechtsCtrlUeberschrift && r.wo == eRechtsCtrlEinstellungenOben) {
            Form_EinstellungenUeberschrift = lb;
            lb->setObjectName(QStringLiteral("Form_EinstellungenUeberschrift"));
        }
        QFont f = PanelSchrift(1);
        auto farbe = [lb](TColor c) {
            QPalette p = lb->palette();
            p.setColor(QPalette::WindowText, TColors::toQColor(c));
            lb->setPalette(p);
        };
        switch (r.Feldattribut) {
        case eRechtsCtrlUeberschrift:
            f.setBold(r.Zusatz == QStringLiteral("1"));
            f.setPointSize(std::max(1, GetSchriftgroesse(1.2) - (istMinMax != 0 ? 0 : 1)));
            if (r.Zusatz == QStringLiteral("1")) {
                const enumFarbschema fs = layoutThemen().Farbschema();
                farbe(fs == eFarbschemaNachtDK5 || fs == eFarbschemaNachtDK7
                        ? TColor(0x00EF8D5B)
                        : pzLayout().ColorSwitch_gc(
                            0x00D56A00, QStringLiteral("Menu"), QStringLiteral("Highlight")));
            }
            break;
        case eRechtsCtrlInternLink:
            f.setPointSize(GetSchriftgroesse(1.1));
            farbe(pzLayout().ColorSwitch_gc(0x00D56A00, QStringLiteral("Panel"), QStringLiteral("Text")));
            lb->setCursor(Qt::PointingHandCursor);
            if (r.Zusatz == QStringLiteral("rechts"))
                lb->setAlignment(Qt::AlignRight);
            if (r.Zusatz == QStringLiteral("Punkt"))
                lb->setText(QStringLiteral("◦ ") + r.Caption);
            f.setUnderline(LinkImmerUnterstrichen(r));
            break;
        case eRechtsCtrlBedeutend:
            f.setBold(true);
            break;
        case eRechtsCtrlAnmerkung:
            f.setPointSize(GetSchriftgroesse(0.9));
            break;
        case eRechtsCtrlGruppeLink:
            farbe(TColors::clBlue);
            lb->setCursor(Qt::PointingHandCursor);
            break;
        default:
            break;
        }
        lb->setFont(f);
        // Labels answer clicks through a filter on the mouse release.
        lb->setProperty("klickbar", bool(r.OnClick) || r.Feldattribut == eRechtsCtrlGruppeLink);
        lb->installEventFilter(this);
        l.aktuell = lb;
        break;
    }
    case eRechtsCtrlSwitch:
    case eRechtsCtrlLabelSwitch: {
        auto* sw = new TRechtsSchalter;
        Verbinde(this, sw, &TRechtsSchalter::clicked, i, &TRechtsCtrlRec::OnClick);
        if (r.Feldtyp == eRechtsCtrlSwitch) {
            l.aktuell = sw;
        } else {
            sw->CaptionLinks = true;
            sw->setFixedWidth(r.Imagename_inaktiv.isEmpty() ? 70 : FaktorGross(60));
            zweites(sw);
        }
        break;
    }
    case eRechtsCtrlComboedit:
    case eRechtsCtrlLabelComboedit:
    case eRechtsCtrlComboauswahl:
    case eRechtsCtrlLabelComboauswahl: {
        auto* cb = new QComboBox;
        cb->setEditable(r.Feldtyp == eRechtsCtrlComboedit || r.Feldtyp == eRechtsCtrlLabelComboedit);
        QObject::connect(
            cb, &QComboBox::currentIndexChanged, cb, [this, self = QPointer<TRechtsCtrlBasis>(this), cb, i] {
                if (self && i < int(arr.size()) && arr[size_t(i)].OnChange && !inDateninForm)
                    arr[size_t(i)].OnChange(cb);
            });
        if (r.Feldtyp == eRechtsCtrlComboedit || r.Feldtyp == eRechtsCtrlComboauswahl)
            l.aktuell = cb;
        else
            zweites(cb);
        break;
    }
    case eRechtsCtrlLabelCheckbox: {
        auto* cb = new QCheckBox(QStringLiteral(" ") + r.Caption);
        cb->setTristate(r.vartype == eRechtsCtrlbyte);
        Verbinde(this, cb, &QCheckBox::clicked, i, &TRechtsCtrlRec::OnClick);
        zweites(cb);
        break;
    }
    case eRechtsCtrlBtn: {
        auto* b = new QPushButton(r.Caption);
        Verbinde(this, b, &QPushButton::clicked, i, &TRechtsCtrlRec::OnClick);
        l.aktuell = b;
        break;
    }
    case eRechtsCtrlLink: {
        auto* lb = new QLabel(r.Caption);
        lb->setCursor(Qt::PointingHandCursor);
        lb->setProperty("klickbar", bool(r.OnClick));
        lb->installEventFilter(this);
        l.aktuell = lb;
        break;
    }
    case eRechtsCtrlFarbfeld: {
        auto* p = new QFrame;
        p->setProperty("text", QStringLiteral("Farbfeld"));
        p->setAutoFillBackground(true);
        p->setFixedSize(150, 24);
        p->setCursor(Qt::PointingHandCursor);
        p->setProperty("klickbar", bool(r.OnClick));
        p->installEventFilter(this);
        zweites(p);
        break;
    }
    case eRechtsCtrlSchriftfeld: {
        auto* p = new QLabel(QStringLiteral("Beispieltext"));
        p->setProperty("text", QStringLiteral("Beispieltext"));
        p->setFixedWidth(150);
        p->setCursor(Qt::PointingHandCursor);
        p->setProperty("klickbar", bool(r.OnClick));
        p->installEventFilter(this);
        zweites(p);
        if (r.Zusatz.contains(QStringLiteral("MitPlusMinus")))
            if (auto* gl = qobject_cast<QGridLayout*>(p->parentWidget()->layout())) {
                // Smaller and larger beside the sample.
                const int spalte = gl->columnCount();
                for (int n = 0; n < 2; ++n) {
                    auto* k = new QPushButton(
                        n == 0 ? QStringLiteral("-") : QStringLiteral("+"), p->parentWidget());
                    k->setToolTip(n == 0 ? QStringLiteral("Schrift verkleinern")
                                         : QStringLiteral("Schrift vergrößern"));
                    k->setFixedSize(20, 20);
                    Markiere(k, i, sek);
                    gl->addWidget(k, 0, spalte + n);
                    if (n == 0)
                        QObject::connect(
                            k, &QPushButton::clicked, this, [this, k] { SchriftKleinerOnClick(k); });
                    else
                        QObject::connect(
                            k, &QPushButton::clicked, this, [this, k] { SchriftGroesserOnClick(k); });
                }
            }
        break;
    }
    case eRechtsCtrlLabelChecklistBox: {
        auto* c = new TpzCheckListBox;
        c->setDragDropMode(QAbstractItemView::InternalMove);
        c->setProperty("mitDrop", true);
        c->OnClickCheck = [this, self = QPointer<TRechtsCtrlBasis>(this), c, i](int) {
            if (self && i < int(arr.size()) && arr[size_t(i)].OnClick && !inDateninForm)
                arr[size_t(i)].OnClick(c);
        };
        c->setFixedWidth(200);
        zweites(c);
        VerdrahteSortierliste(c, i);
        break;
    }
    case eRechtsCtrlLabelListBox: {
        auto* lw = new QListWidget;
        lw->setDragDropMode(QAbstractItemView::InternalMove);
        lw->setProperty("mitDrop", true);
        lw->setFixedWidth(200);
        zweites(lw);
        VerdrahteSortierliste(lw, i);
        break;
    }
    case eRechtsCtrlListBox: {
        auto* lw = new QListWidget;
        lw->addItems(TToStrings::commaTextToList(r.Caption));
        lw->setFrameShape(QFrame::NoFrame);
        Verbinde(this, lw, &QListWidget::itemClicked, i, &TRechtsCtrlRec::OnClick);
        l.aktuell = lw;
        break;
    }
    case eRechtsCtrlDoppelListBox: {
        // Right list first (it carries the value), then the row with the choice on the left.
        auto* rechts = new QListWidget;
        rechts->setDragDropMode(QAbstractItemView::DragDrop);
        rechts->setDefaultDropAction(Qt::MoveAction);
        rechts->setProperty("mitDrop", true);
        Markiere(rechts, i, sek);
        auto* row = new TGridZeilePanel;
        auto* gl = new QGridLayout(row);
        gl->setContentsMargins(0, 0, 0, 0);
        Platziere(l, row);
        Markiere(row, i, sek);
        QWidget* links;
        if (r.Zusatz == QStringLiteral("1")) {
            auto* tb = new QToolBox(row);
            for (int k = 0; k < 10; ++k) {
                auto* lw = new QListWidget(tb);
                lw->setDragEnabled(true);
                tb->addItem(lw, QString());
                tb->setItemEnabled(k, true);
            }
            links = tb;
        } else {
            auto* lw = new QListWidget(row);
            lw->setDragEnabled(true);
            links = lw;
        }
        Markiere(links, i, sek);
        auto* hin = new QPushButton(QStringLiteral(">>"), row);
        hin->setEnabled(false);
        hin->setToolTip(QStringLiteral("Eintrag zur rechten Liste hinzufügen"));
        rechts->setParent(row);
        gl->addWidget(links, 0, 0);
        gl->addWidget(hin, 0, 1);
        gl->addWidget(rechts, 0, 2);
        gl->setColumnStretch(0, 30);
        gl->setColumnStretch(2, 30);
        VerdrahteDoppelListbox(row, links, hin, rechts, i);
        break;
    }
    case eRechtsCtrlEditgrid: {
        auto* t = new TRechtsEditgrid;
        t->setColumnCount(std::max(3, 3 * ZahlAus(r.Zusatz)));
        t->setRowCount(1);
        VerdrahteEditgrid(t);
        Verbinde(this, t, &QTableWidget::cellChanged, i, &TRechtsCtrlRec::OnClick);
        l.aktuell = t;
        break;
    }
    case eRechtsCtrlLabelRadiogroup: {
        auto* g = new TRechtsRadioGroup;
        const qsizetype k = r.Zusatz.indexOf(QStringLiteral("##"));
        bool oben = false;
        int sp = (r.Feldattribut == eRechtsCtrlAufzaehlungLinks
                     || r.Feldattribut == eRechtsCtrlAufzaehlungRechts)
            ? 1
            : 2;
        if (k >= 0) {
            const int n = ZahlAus(r.Zusatz.mid(k + 2));
            oben = n == -1;
            sp = std::max(1, n);
        }
        g->SetColumns(sp);
        g->OnClick = [this, self = QPointer<TRechtsCtrlBasis>(this), g, i] {
            if (self && i < int(arr.size()) && arr[size_t(i)].OnClick && !inDateninForm)
                arr[size_t(i)].OnClick(g);
        };
        Markiere(g, i, sek);
        auto* row = new TGridZeilePanel;
        auto* gl = new QGridLayout(row);
        gl->setContentsMargins(0, 0, 0, 0);
        Platziere(l, row);
        Markiere(row, i, sek);
        auto* lb = new QLabel(r.Caption, row);
        lb->setWordWrap(true);
        Markiere(lb, i, sek);
        g->setParent(row);
        if (oben) {
            gl->addWidget(lb, 0, 0);
            gl->addWidget(g, 1, 0);
            gl->setColumnStretch(0, 100);
        } else {
            gl->addWidget(lb, 0, 0);
            gl->addWidget(g, 0, 1);
            gl->setColumnStretch(0, (!r.Caption.isEmpty() && r.Caption != QStringLiteral(" ")) ? 25 : 1);
            gl->setColumnStretch(1, 75);
        }
        break;
    }
    case eRechtsCtrlImage:
    case eRechtsCtrlVirtImage: {
        auto* b = new QLabel;
        b->setAlignment(Qt::AlignCenter);
        const QStringList z = r.Zusatz.split(u';');
        b->setScaledContents(
            r.Feldtyp == eRechtsCtrlImage && z.size() >= 4 && !(z[2] == u"0" && z[3] == u"0"));
        l.aktuell = b;
        break;
    }
    case eRechtsCtrlQSOFensteraufteilung: {
        auto* p = new TFensteraufteilungPanel;
        ErstelleFensteraufteilung(p, i);
        l.aktuell = p;
        break;
    }
    case eRechtsCtrlControlList: {
        auto* lw = new QListWidget;
        lw->setObjectName(QStringLiteral("RechtsCtrlCtrlList") + r.Zusatz);
        lw->setFrameShape(QFrame::NoFrame);
        Verbinde(this, lw, &QListWidget::itemClicked, i, &TRechtsCtrlRec::OnClick);
        l.aktuell = lw;
        break;
    }
    case eRechtsCtrlSucheEdit: {
        auto* e = new QLineEdit;
        e->setPlaceholderText(r.Caption);
        Verbinde(this, e, &QLineEdit::textChanged, i, &TRechtsCtrlRec::OnChange);
        Markiere(e, i, sek);
        auto* row = new TGridZeilePanel;
        auto* gl = new QGridLayout(row);
        gl->setContentsMargins(0, 0, 0, 0);
        Platziere(l, row);
        Markiere(row, i, sek);
        e->setParent(row);
        gl->addWidget(e, 0, 0);
        gl->setColumnStretch(0, 100);
        auto* b = new QPushButton(row);
        b->setFixedSize(30, 30);
        b->setToolTip(QStringLiteral("Letzte Einstellungen zeigen"));
        gl->addWidget(b, 0, 1);
        break;
    }
    default:
        break;
    }
    if (QWidget* w = l.aktuell)
        w->show();
    r.Erstellt = true;
    if (i < int(altarr.size()))
        altarr[size_t(i)].Erstellt = true;
}

void TRechtsCtrlBasis::ListenKnopf(TpzPaintPanel* b)
{
    // Group and chapter buttons look like list entries and light up under the mouse.
    b->setCursor(Qt::PointingHandCursor);
    b->SetMuster(ePaintPListItem);
    b->SetListItemAktivFarbe(farbnr, false);
    b->fMouseEnter = [this](TpzMousePanel* p) { ListItemOnMouseEnter(p); };
    b->fMouseLeave = [this](TpzMousePanel* p) { ListItemOnMouseLeave(p); };
}

void TRechtsCtrlBasis::BaueZeile(Lauf& l, int i, QWidget* zweites)
{
    const TRechtsCtrlRec& r = arr[size_t(i)];
    auto* row = new TGridZeilePanel;
    auto* gl = new QGridLayout(row);
    gl->setContentsMargins(0, 0, 0, 0);
    Platziere(l, row);
    Markiere(row, i, l.sektion);
    int spalte = 0;
    if (!r.Imagename_inaktiv.isEmpty()) {
        auto* bild = new QLabel(row);
        bild->setObjectName(r.Imagename_inaktiv);
        gl->addWidget(bild, 0, spalte);
        gl->setColumnMinimumWidth(spalte++, 50);
    }
    auto* lb = new QLabel(r.Feldtyp == eRechtsCtrlLabelCheckbox ? r.Zusatz : r.Caption, row);
    lb->setWordWrap(true);
    lb->setBuddy(zweites);
    if ((r.Feldtyp == eRechtsCtrlLabelEdit || r.Feldtyp == eRechtsCtrlLabelSwitch)
        && r.Zusatz == QStringLiteral("b")) {
        QFont f = lb->font();
        f.setBold(true);
        lb->setFont(f);
    }
    Markiere(lb, i, l.sektion);
    gl->addWidget(lb, 0, spalte);
    gl->setColumnStretch(spalte++, 100);
    if (!r.Infotext.isEmpty()) {
        auto* info = new QLabel(QStringLiteral("i"), row);
        info->setToolTip(r.Infotext);
        info->setFixedSize(20, 20);
        gl->addWidget(info, 0, spalte++);
    }
    zweites->setParent(row);
    gl->addWidget(zweites, 0, spalte++);
    if ((r.Feldtyp == eRechtsCtrlLabelChecklistBox || r.Feldtyp == eRechtsCtrlLabelListBox)
        && r.Zusatz == QStringLiteral("HR")) {
        auto* hr = new QWidget(row);
        hr->setObjectName(QStringLiteral("RechtsHochRunter"));
        auto* hl = new QVBoxLayout(hr);
        hl->setContentsMargins(0, 0, 0, 0);
        auto* hoch = new QPushButton(QStringLiteral("▲"), hr);
        hoch->setToolTip(QStringLiteral("Eintrag nach oben verschieben"));
        auto* runter = new QPushButton(QStringLiteral("▼"), hr);
        runter->setToolTip(QStringLiteral("Eintrag nach unten verschieben"));
        hl->addWidget(hoch);
        hl->addWidget(runter);
        gl->addWidget(hr, 0, spalte++);
    }
    if (r.MitGruppenschalter_ID > 0) {
        auto* zahnrad = new QPushButton(row);
        zahnrad->setObjectName(QStringLiteral("Zahnrad_hellgrau"));
        zahnrad->setFixedSize(30, 30);
        zahnrad->setProperty("hover", true);
        zahnrad->installEventFilter(this);
        QObject::connect(
            zahnrad, &QPushButton::clicked, this, [this, zahnrad] { VerknuepfungOnClick(zahnrad); });
        gl->addWidget(zahnrad, 0, spalte++);
    }
    zweites->show();
    row->show();
}

void TRechtsCtrlBasis::BauePanel(Lauf& l, int i)
{
    TRechtsCtrlRec& r = arr[size_t(i)];
    const int s = l.sektion - 1;
    const int e = l.ebene;
    auto zusatzfeld = [&](QWidget* btn, QBoxLayout* bl) {
        const int n = ZahlAus(r.Zusatz.mid(1, 2));
        QWidget* f = nullptr;
        if (n == 1) {
            auto* cb = new QCheckBox(btn);
            Verbinde(this, cb, &QCheckBox::clicked, i, &TRechtsCtrlRec::OnClick);
            f = cb;
        } else if (n == 9) {
            auto* sw = new TRechtsSchalter(btn);
            sw->CaptionAus.clear();
            sw->CaptionLinks = true;
            Verbinde(this, sw, &TRechtsSchalter::clicked, i, &TRechtsCtrlRec::OnClick);
            f = sw;
        }
        if (f) {
            f->setToolTip(r.Zusatz.mid(3));
            Markiere(f, i, l.sektion);
            bl->addWidget(f);
        }
    };
    switch (r.Feldattribut) {
    case eRechtsCtrlGruppe: {
        altigruppe[e][s] = l.offeneGruppe[s];
        l.offeneGruppe[s] = i + 1;
        const bool verlangt = l.offeneGruppe[s] == l.NurGruppe + 1;
        if (verlangt)
            zieltagzurueck = altigruppe[e][s];
        if (!r.Erstellt && (verlangt || l.AlleGruppen)) {
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("RechtsGruppe%1").arg(i));
            auto* pl = new QVBoxLayout(page);
            pl->setContentsMargins(0, 0, 0, 0);
            InLayout(l.container, page);
            page->hide();
            l.cont[e][s] = page;
            l.inner[e][s] = NeuerStack(page, true);
            RegistriereGruppe(page, i, l.sektion);
            Markiere(page, i, l.sektion);
            r.Erstellt = true;
            if (i < int(altarr.size()))
                altarr[size_t(i)].Erstellt = true;
        } else if (r.Erstellt) {
            l.cont[e][s] = FindeGruppe(i, l.sektion);
            l.inner[e][s] = StackVon(l.cont[e][s]);
        }
        return;
    }
    case eRechtsCtrlEndGruppe:
        l.offeneGruppe[s] = altigruppe[e][s];
        r.Erstellt = true;
        return;
    case eRechtsCtrlGruppeBtn: {
        if (!(SollErstellen(l, i) || (l.AlleGruppen && !r.Erstellt)))
            return;
        auto* b = new TGruppeBtnPanel;
        ListenKnopf(b);
        b->setMinimumHeight(FaktorGross(55));
        auto* bl = new QHBoxLayout(b);
        bl->setContentsMargins(3, 3, 3, 3);
        for (int n = 0; n < 3; ++n)
            bl->addWidget(new TVarLabel(b), n == 2 ? 1 : 0);
        SetzeKnopfCaption(b, r.Caption);
        if (r.Zusatz.startsWith(u'1')) {
            QFont f = b->font();
            f.setBold(true);
            b->setFont(f);
        }
        Platziere(l, b);
        Markiere(b, i, l.sektion);
        zusatzfeld(b, bl);
        auto* pfeil = new QPushButton(QStringLiteral(">"), b);
        pfeil->setObjectName(QStringLiteral("pfeil_nav_rechts_dgrau"));
        pfeil->setFlat(true);
        bl->addWidget(pfeil);
        const int g = i + 1;
        QObject::connect(pfeil, &QPushButton::clicked, this, [this, g] { GruppenSchalterOnClick(g); });
        b->setProperty("gruppe", g);
        b->installEventFilter(this);
        b->show();
        r.Erstellt = true;
        break;
    }
    case eRechtsCtrlKapitel: {
        if (SollErstellen(l, i)) {
            auto* k = new TKapitelPanel;
            auto* kl = new QVBoxLayout(k);
            kl->setContentsMargins(0, 0, 0, 0);
            InLayout(StackVon(l.cont[e][s]), k);
            l.aktKapitel[s] = k;
            QWidget* st = NeuerStack(k, false);
            st->layout()->setContentsMargins(15, 15, 15, 15);
            st->setVisible(r.Zusatz != QStringLiteral("zu"));
            l.inner[e][s] = st;
            RegistriereGruppe(k, i, l.sektion);
            Markiere(k, i, l.sektion);
            k->show();
            r.Erstellt = true;
        } else {
            for (QWidget* w : SektionsWidgets(l.sektion)) {
                if (qobject_cast<TKapitelPanel*>(w) && TagVon(w) == i + 1) {
                    l.aktKapitel[s] = w;
                    l.inner[e][s] = StackVon(w);
                    break;
                }
            }
        }
        break;
    }
    case eRechtsCtrlKapitelBtn: {
        if (!SollErstellen(l, i) || !l.aktKapitel[s])
            return;
        QWidget* kapitel = l.aktKapitel[s];
        auto* b = new TKapitelBtnPanel;
        ListenKnopf(b);
        b->setMinimumHeight(FaktorGross(55));
        auto* bl = new QHBoxLayout(b);
        bl->setContentsMargins(0, 0, 0, 0);
        for (int n = 0; n < 3; ++n)
            bl->addWidget(new TVarLabel(b), n == 2 ? 1 : 0);
        SetzeKnopfCaption(b, r.Caption);
        InLayout(kapitel, b, 0);
        Markiere(b, i, l.sektion);
        zusatzfeld(b, bl);
        const TRechtsCtrlRec& kr = arr[size_t(i - 1)];
        QString bild;
        const bool unten = r.wo == eRechtsCtrlEinstellungenUnten;
        if (kr.Zusatz != QStringLiteral("zu"))
            bild = unten ? QStringLiteral("pfeil_nav_unten_dgrau") : QStringLiteral("pfeil_nav_oben_dgrau");
        else if (!r.Zusatz.startsWith(u'E'))
            bild = unten ? QStringLiteral("pfeil_nav_oben_dgrau") : QStringLiteral("pfeil_nav_unten_dgrau");
        else {
            const int n = ZahlAus(r.Zusatz.mid(1, 2));
            bild = (n == 1 || n == 9) ? QStringLiteral("Zahnrad_hellgrau")
                                      : QStringLiteral("Zahnrad_mittelgrau");
        }
        auto* pfeil = new QPushButton(b);
        pfeil->setObjectName(bild);
        pfeil->setFlat(true);
        bl->addWidget(pfeil);
        QObject::connect(pfeil, &QPushButton::clicked, this, [this, b] { KapitelSchalterOnClick(b); });
        // The gear of a settings chapter lights its button up.
        if (r.Zusatz.startsWith(u'E')) {
            pfeil->setProperty("hover", true);
            pfeil->installEventFilter(this);
        }
        b->installEventFilter(this);
        b->show();
        r.Erstellt = true;
        break;
    }
    case eRechtsCtrlAbsatz:
    default: {
        if (!SollErstellen(l, i))
            return;
        QWidget* p
            = r.Feldattribut == eRechtsCtrlAbsatz ? static_cast<QWidget*>(new TpzPaintPanel) : new QWidget;
        auto* pl = new QVBoxLayout(p);
        pl->setContentsMargins(0, 0, 0, 0);
        InLayout(StackVon(l.cont[e][s]), p);
        QWidget* st = NeuerStack(p, r.Zusatz != QStringLiteral("1"));
        if (r.Zusatz == QStringLiteral("1"))
            st->layout()->setContentsMargins(15, 10, 5, 30);
        l.inner[e][s] = st;
        Markiere(p, i, l.sektion);
        p->show();
        r.Erstellt = true;
        break;
    }
    }
    if (i < int(altarr.size()))
        altarr[size_t(i)].Erstellt = r.Erstellt;
}
