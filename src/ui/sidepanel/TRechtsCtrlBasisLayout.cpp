// The layout pass of the side panel: after a build or refresh the controls get their heights
// (pass 1) and their widths, visibility and enabled state (pass 2) from the element declarations,
// section by section. A pass can be limited to one group or to the subtree of one control, and in
// the reduced mode it only shows or hides group pages. Also the register of group containers,
// the element gap and the font size of the panel's controls.
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include "ui/sidepanel/RechtsCtrlHilfen.h"

#include "base/TProgrammFkt.h"
#include "base/ToSetups.h"
#include "platform/DelphiMath.h"
#include "ui/TpzCheckListBox.h"
#include "ui/TpzForm.h"
#include "ui/sidepanel/TFensteraufteilungPanel.h"
#include "ui/sidepanel/TGridCheckPanel.h"
#include "ui/sidepanel/TGridZeilePanel.h"
#include "ui/sidepanel/TGruppeBtnPanel.h"
#include "ui/sidepanel/TKapitelBtnPanel.h"
#include "ui/sidepanel/TKapitelPanel.h"
#include "ui/sidepanel/TRechtsRadioGroup.h"
#include "ui/sidepanel/TRechtsSchalter.h"
#include "ui/sidepanel/TRechtsSplitView.h"
#include "ui/sidepanel/TVarLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolBox>
#include <cmath>

using namespace RechtsHilfe;

struct TRechtsCtrlBasis::LayoutLauf
{
    int durchgang = 1;
    int NurGruppe = -1;
    QPointer<QWidget> Control;
    int W = 0;
    int C = 0;
    int L = 10;
    QPointer<QWidget> gruppe; // the group container of the current section, or none
};

namespace {
int Rund(double x)
{
    return int(DelphiMath::Round(x));
}

// Value n (from 1) of a ";"-separated text read as a number; not a number counts as 0.
int WertN(const QString& zusatz, int n)
{
    const QStringList t = zusatz.split(u';');
    return n >= 1 && n <= t.size() ? ZahlAus(t[n - 1]) : 0;
}

// Whole text as a number; the text in front of a ";" is enough.
int WertGanz(const QString& zusatz)
{
    return ZahlAus(zusatz.section(u';', 0, 0));
}

int Einsen(const QString& s)
{
    return int(s.count(u'1'));
}

// Rows of a list: n entries in c columns, the last row may be part filled.
int InSpalten(int n, int c)
{
    if (c <= 0)
        return n;
    return n / c + (n % c > 0 ? 1 : 0);
}

// Rows of a radio group: its entries (one more than the commas of Zusatz) over its columns.
int RadioZeilen(const QString& zusatz, int spalten)
{
    const int e = 1 + int(zusatz.count(u','));
    const int c = std::max(1, spalten);
    return std::clamp(e / c + e % c, 2, 20);
}

int RadioHoehe(int r, int spalten, int L)
{
    return spalten == 1 ? Rund((r + 2) * 1.3 * L) : (r + 2) * L;
}

// Margins kept for a control that its layout cannot give outside margins.
void SetzeRaender(QWidget* w, int links, int rechts)
{
    w->setProperty("randLinks", links);
    w->setProperty("randRechts", rechts);
}

bool IstGruppenseite(const TRechtsCtrlRec& r)
{
    return r.Feldtyp == eRechtsCtrlPanel && r.Feldattribut == eRechtsCtrlGruppe;
}

QList<QWidget*> Kinder(QWidget* w)
{
    QList<QWidget*> l;
    for (QObject* c : w->children())
        if (auto* cw = qobject_cast<QWidget*>(c); cw && !cw->isWindow())
            l << cw;
    return l;
}

bool Enthaelt(const QWidget* aussen, const QWidget* innen)
{
    return aussen == innen || aussen->isAncestorOf(innen);
}

void Zeige(QWidget* X, const TRechtsCtrlRec& r)
{
    X->setVisible(r.visible);
    X->setEnabled(r.enabled);
}
} // namespace

int TRechtsCtrlBasis::S(int n) const
{
    return ownerform ? ownerform->Wert2ScreenX(n, false, eFontFaktorUndef) : n;
}

// ---- register of group containers ----------------------------------------------------------------

void TRechtsCtrlBasis::SetGruppenintern(QWidget* Container, int GruppeID, int Bereich)
{
    if (!Container)
        return;
    for (const GruppenEintrag& e : gruppenintern)
        if (e.c == Container)
            return;
    // A container that went with its page leaves its entry free.
    for (GruppenEintrag& e : gruppenintern)
        if (!e.c) {
            e = { Container, GruppeID, Bereich };
            return;
        }
    if (gruppenintern.size() < 100)
        gruppenintern.push_back({ Container, GruppeID, Bereich });
}

QWidget* TRechtsCtrlBasis::GetGruppenintern(int GruppeID, int Bereich) const
{
    for (const GruppenEintrag& e : gruppenintern)
        if (e.c && e.element == GruppeID && e.sektion == Bereich)
            return e.c;
    return nullptr;
}

// ---- sizes ---------------------------------------------------------------------------------------

QFont TRechtsCtrlBasis::PanelSchrift(double faktor) const
{
    QFont f;
    const QString name = ToSetups.getLayout()->FontName();
    if (!name.isEmpty())
        f.setFamily(name);
    f.setPointSize(GetSchriftgroesse(faktor));
    return f;
}

int TRechtsCtrlBasis::Abstand() const
{
    if (!ownerform)
        return 0;
    const int basis = ownerform->MultFontFaktor(5, eFontFaktorHeight);
    const int referenz = std::max(1, S(1200));
    const int h = ownerform->height();
    int gap
        = h > referenz ? Rund(basis * std::sqrt(double(h) / referenz)) : Rund(double(basis) * h / referenz);
    if (istMinMax != 0)
        gap = Rund(gap * 1.1);
    gap = std::min(gap, FaktorGross(20));
    return S(gap);
}

int TRechtsCtrlBasis::LayoutInnenbreite() const
{
    if (!Form_SplitViewRechtsInner)
        return 0;
    int w = Form_SplitViewRechtsInner->width();
    auto raender = [&w](QWidget* c) {
        if (c && c->layout()) {
            const QMargins m = c->layout()->contentsMargins();
            w -= m.left() + m.right();
        }
    };
    raender(Form_PanelRechtsEinstellungen);
    raender(Form_PanelRechtsEinstellungenMitteInner);
    return std::max(0, w);
}

// ---- the pass -------------------------------------------------------------------------------------

void TRechtsCtrlBasis::Layout(int NurGruppe, QWidget* c, QWidget* container)
{
    if (!Form_SplitViewRechts)
        return;
    LayoutLauf l;
    l.NurGruppe = NurGruppe;
    l.Control = c ? c : container;
    const bool warSichtbar = !Form_PanelRechtsEinstellungen->isHidden();
    if (!l.Control)
        Form_PanelRechtsEinstellungen->hide();
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl Layout in (NurGruppe:%1, MinLayout:%2)")
                               .arg(NurGruppe)
                               .arg(JaNein(MinLayout)));
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl Layout 1.Durchgang"));
    if (!l.Control && Form_PanelRechtsEinstellungenHeader) {
        Form_PanelRechtsEinstellungenHeader->setContentsMargins(S(15), 0, 0, 1);
        if (Form_PanelRechtsEinstellungenHeader_L) {
            QFont f = Form_PanelRechtsEinstellungenHeader_L->font();
            f.setPointSize(GetSchriftgroesse(1.2));
            f.setBold(true);
            Form_PanelRechtsEinstellungenHeader_L->setFont(f);
        }
    }
    if (!dummyLabelZH) {
        dummyLabelZH = new QLabel(QStringLiteral("Ag"), Form_SplitViewRechtsInner);
        dummyLabelZH->setObjectName(QStringLiteral("dummyLabelZH"));
        dummyLabelZH->hide();
    }

    auto durchgang = [&](int nr) {
        l.durchgang = nr;
        for (int s = 1; s <= RechtsCtrlSektionen; ++s) {
            QWidget* K = SektionsContainer(s);
            if (!K)
                continue;
            // A pass for one control leaves out the sections that do not hold it.
            if (l.Control && s != 2 && !Enthaelt(K, l.Control))
                continue;
            if (nr == 1) {
                QFont f = dummyLabelZH->font();
                const QString name = ToSetups.getLayout()->FontName();
                if (!name.isEmpty())
                    f.setFamily(name);
                f.setPointSize(GetSchriftgroesse(1));
                dummyLabelZH->setFont(f);
                l.L = std::max(1, QFontMetrics(f).height());
                m_zeilenhoehe = l.L;
            }
            l.gruppe = NurGruppe >= 0 ? GetGruppenintern(NurGruppe, s) : nullptr;
            LayoutWalk(l, nr == 1 && l.Control && Enthaelt(K, l.Control) ? l.Control.data() : K);
        }
    };
    l.W = LayoutInnenbreite();
    durchgang(1);
    l.W = LayoutInnenbreite();
    l.C = Rund(l.W * 3.5 / 8);
    m_labelspalte = l.C;
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl Layout 2.Durchgang"));
    durchgang(2);
    // Elements of the top section tied to a group follow the page that is open.
    if (NurGruppe < 0 && !l.Control)
        ZeigeNurGruppe(m_aktGruppe);
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl Layout out"));
    Form_PanelRechtsEinstellungen->setVisible(warSichtbar);
}

void TRechtsCtrlBasis::LayoutWalk(LayoutLauf& l, QWidget* parent)
{
    // A handler run by the pass may build or remove controls: walk a copy and skip the gone.
    QList<QPointer<QWidget>> kinder;
    for (QWidget* w : Kinder(parent))
        kinder << w;
    for (const QPointer<QWidget>& p : kinder) {
        QWidget* X = p.data();
        if (!X)
            continue;
        // Only the given control's subtree is laid out; its ancestors are walked through.
        if (l.Control && !Enthaelt(l.Control, X)) {
            if (X->isAncestorOf(l.Control))
                LayoutWalk(l, X);
            continue;
        }
        // A pass for one group leaves out what lies outside its container.
        if (l.gruppe && !Enthaelt(l.gruppe, X)) {
            if (X->isAncestorOf(l.gruppe))
                LayoutWalk(l, X);
            continue;
        }
        const int i = TagVon(X) - 1;
        if (i < 0 || i >= int(arr.size())) {
            LayoutWalk(l, X);
            continue;
        }
        const TRechtsCtrlRec& r = arr[size_t(i)];
        if (MinLayout) {
            if (qobject_cast<TGruppeBtnPanel*>(X) == nullptr && IstGruppenseite(r)) {
                if (l.durchgang == 1)
                    X->hide();
                else
                    Zeige(X, r);
            }
            continue;
        }
        ProgrammFkt.SQLMonitor(
            QStringLiteral("Rechts Layout %1 %2 %3").arg(l.durchgang).arg(i).arg(int(r.Feldtyp)), true);
        if (l.durchgang == 1)
            LayoutRegel1(l, X, i);
        else
            LayoutRegel2(l, X, i);
        if (p)
            LayoutWalk(l, X);
    }
}

// Pass 1: heights.
void TRechtsCtrlBasis::LayoutRegel1(LayoutLauf& l, QWidget* X, int i)
{
    TRechtsCtrlRec& r = arr[size_t(i)];
    const enumRechtsCtrlFeldTyp k = r.Feldtyp;
    const int L = l.L;
    auto listenHoehe = [&](QListWidget* lb, int n) {
        const int itemHoehe = lb->count() > 0 ? lb->sizeHintForRow(0) : 0;
        return itemHoehe >= 1 ? Rund((n + 0.8) * itemHoehe) : Rund((n + 0.5) * L);
    };
    auto* cl = qobject_cast<TpzCheckListBox*>(X);
    auto* lw = qobject_cast<QListWidget*>(X);
    // A control on a row panel measures against the row's current height, so the row is fitted
    // first, and again once the control has its own height. The search row sizes itself.
    auto* zeile = qobject_cast<TGridZeilePanel*>(X->parentWidget());
    if (zeile && k != eRechtsCtrlSucheEdit)
        GridZeilePanelOnResize(zeile);
    auto zeileNachziehen = [&] {
        if (zeile)
            GridZeilePanelOnResize(zeile);
    };

    if (cl && In(k, { eRechtsCtrlChecklistBox, eRechtsCtrlChecklistGrid })) {
        const int v = WertGanz(r.Zusatz);
        int n;
        if (v < 0) {
            n = 2 * -v;
        } else {
            n = Einsen(r.itemvisible);
            if (n == 0) {
                QString s;
                RechtsVar::LeseText(r.varpointer, s);
                n = int(s.size());
            }
            n = std::min(InSpalten(n, cl->property("spalten").toInt()), 20);
        }
        int h = listenHoehe(cl, n);
        if (k == eRechtsCtrlChecklistGrid) {
            // Every item wraps to its own height at the box's text width.
            h = S(10);
            for (int m = 0; m < cl->count(); ++m)
                h += ChecklistGridMeasureItem(cl, m);
        }
        cl->setFixedHeight(h);
        zeileNachziehen();
        return;
    }
    if (lw && !cl && k == eRechtsCtrlListBox) {
        const int v = WertGanz(r.Zusatz);
        const int n = v < 0 ? 2 * -v : std::min(InSpalten(lw->count(), v), 20);
        lw->setFixedHeight(listenHoehe(lw, n));
        return;
    }
    if (auto* t = qobject_cast<QTableWidget*>(X); t && k == eRechtsCtrlEditgrid) {
        // A grid of fewer than three columns holds one entry a row; a last row may be part filled.
        const int tripel = t->columnCount() / 3;
        const int eintraege = r.varts ? int(r.varts->size()) : 0;
        const int d = !r.varts ? 1 : InSpalten(eintraege, tripel);
        t->verticalHeader()->setDefaultSectionSize(Rund(1.4 * L));
        t->setFixedHeight(Rund((std::min(d, 20) + 0.5) * 1.4 * L));
        return;
    }
    if (lw && k == eRechtsCtrlControlList) {
        const int ih = Rund(2.9 * L);
        lw->setProperty("itemHeight", ih);
        for (int m = 0; m < lw->count(); ++m)
            lw->item(m)->setSizeHint(QSize(lw->item(m)->sizeHint().width(), ih));
        lw->setFixedHeight(5 * ih);
        return;
    }
    if (auto* g = qobject_cast<TRechtsRadioGroup*>(X); g && k == eRechtsCtrlRadiogroup) {
        g->setFixedHeight(RadioHoehe(RadioZeilen(r.Zusatz, g->Columns()), g->Columns(), L));
        return;
    }
    if (qobject_cast<TGridCheckPanel*>(X)) {
        GridCheckPanelOnResize(X);
        return;
    }
    const bool zeilenart = In(k,
        { eRechtsCtrlLabelEdit, eRechtsCtrlLabelSwitch, eRechtsCtrlLabelComboedit,
            eRechtsCtrlLabelComboauswahl, eRechtsCtrlLabelCheckbox, eRechtsCtrlLabelDatum,
            eRechtsCtrlFarbfeld, eRechtsCtrlSchriftfeld, eRechtsCtrlLabelChecklistBox,
            eRechtsCtrlDoppelListBox, eRechtsCtrlLabelListBox, eRechtsCtrlLabelRadiogroup });
    if (zeilenart) {
        if (auto* lb = qobject_cast<QLabel*>(X)) {
            if (!qobject_cast<TGridZeilePanel*>(X->parentWidget())) {
                lb->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                lb->setWordWrap(true);
            }
        } else if (cl) {
            cl->setFixedHeight((std::min(cl->count(), 20) + 2) * L);
        } else if (lw && k == eRechtsCtrlDoppelListBox) {
            int a = 0, b = 0;
            bool erste = true;
            for (QWidget* y : Kinder(X->parentWidget())) {
                if (auto* ly = qobject_cast<QListWidget*>(y)) {
                    (erste ? a : b) = ly->count();
                    erste = false;
                } else if (qobject_cast<QToolBox*>(y)) {
                    a = ownerform ? ownerform->height() * 2 / 3 : 0;
                    erste = false;
                }
            }
            const int n = std::max(a, b);
            lw->setFixedHeight(n < 16 ? (n + 2) * L : 17 * L);
        } else if (lw) {
            lw->setFixedHeight((std::min(lw->count(), 20) + 2) * L);
        } else if (auto* tb = qobject_cast<QToolBox*>(X)) {
            tb->setFixedHeight(ownerform ? ownerform->height() * 2 / 3 : tb->height());
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(X)) {
            m->setFixedHeight(std::max(0, WertGanz(r.Zusatz)) * L);
        } else if (qobject_cast<TGridZeilePanel*>(X) && k == eRechtsCtrlLabelRadiogroup) {
            if (auto* g = X->findChild<TRechtsRadioGroup*>(QString(), Qt::FindDirectChildrenOnly)) {
                const qsizetype h = r.Zusatz.indexOf(QStringLiteral("##"));
                g->setFixedHeight(RadioHoehe(
                    RadioZeilen(h >= 0 ? r.Zusatz.left(h) : r.Zusatz, g->Columns()), g->Columns(), L));
                g->setTitle(QString());
                // Radio entries placed above their caption need no gap below.
                const bool ohneLuecke = h >= 0 && ZahlAus(r.Zusatz.mid(h + 2)) == -1;
                X->setContentsMargins(0, S(10), 0, ohneLuecke ? 0 : S(10));
            }
        }
        // Labels and the category box do not change their row's height.
        if (!qobject_cast<QLabel*>(X) && !qobject_cast<QToolBox*>(X))
            zeileNachziehen();
        return;
    }
    if (auto* m = qobject_cast<QPlainTextEdit*>(X); m && k == eRechtsCtrlMemo) {
        m->setFixedHeight(std::max(WertGanz(r.Zusatz), 3) * L);
        return;
    }
    if (auto* b = qobject_cast<QLabel*>(X); b && (k == eRechtsCtrlImage || k == eRechtsCtrlVirtImage)) {
        // The margins lie inside the label, so the picture keeps its height between them.
        const int oben = WertN(r.Zusatz, 6);
        const int unten = WertN(r.Zusatz, 8);
        if (k == eRechtsCtrlVirtImage)
            b->setProperty("ImageWidth", WertN(r.Zusatz, 3));
        b->setContentsMargins(0, oben, 0, unten);
        b->setFixedHeight(std::max(0, WertN(r.Zusatz, 4)) + oben + unten);
        return;
    }
    if (qobject_cast<TFensteraufteilungPanel*>(X) && k == eRechtsCtrlQSOFensteraufteilung) {
        const int oben = WertN(r.Zusatz, 7);
        const int unten = WertN(r.Zusatz, 9);
        X->setContentsMargins(0, oben, 0, unten);
        // The declaration keeps the layout text in the same field list; a diagram declared
        // without a height keeps the height its form gave it instead of shrinking to the frame.
        if (const int hoehe = WertN(r.Zusatz, 5); hoehe > 0)
            X->setFixedHeight(hoehe + S(8) + oben + unten);
        FensteraufteilungPanelOnResize(X);
        return;
    }
    if (IstGruppenseite(r) && !qobject_cast<TGruppeBtnPanel*>(X)) {
        // A group starts closed; the page that is open stays.
        if (i != m_aktGruppe)
            X->hide();
        return;
    }
    if (qobject_cast<TGruppeBtnPanel*>(X) && r.Feldattribut == eRechtsCtrlGruppeBtn) {
        if (i + 1 < int(arr.size()) && arr[size_t(i + 1)].Zusatz == u"auf")
            GruppenSchalterOnClick(i + 1, X);
        return;
    }
    if (qobject_cast<TKapitelBtnPanel*>(X) && r.Feldattribut == eRechtsCtrlKapitelBtn) {
        // A closed chapter gets its closed look again: marked open, the click closes it.
        if (i >= 1 && arr[size_t(i - 1)].Zusatz == u"zu") {
            arr[size_t(i - 1)].Zusatz = QStringLiteral("auf");
            KapitelSchalterOnClick(X);
        }
        return;
    }
}

// Pass 2: widths, visibility and enabled state.
void TRechtsCtrlBasis::LayoutRegel2(LayoutLauf& l, QWidget* X, int i)
{
    const TRechtsCtrlRec& r = arr[size_t(i)];
    const enumRechtsCtrlFeldTyp k = r.Feldtyp;
    const enumRechtsCtrlFeldAttribut a = r.Feldattribut;
    const int W = l.W;
    const int C = l.C;
    const bool zeilenart = In(k,
        { eRechtsCtrlLabelEdit, eRechtsCtrlLabelSwitch, eRechtsCtrlLabelComboedit,
            eRechtsCtrlLabelComboauswahl, eRechtsCtrlLabelCheckbox, eRechtsCtrlLabelDatum,
            eRechtsCtrlFarbfeld, eRechtsCtrlSchriftfeld, eRechtsCtrlLabelChecklistBox,
            eRechtsCtrlDoppelListBox, eRechtsCtrlLabelListBox });
    auto* imGrid = qobject_cast<TGridCheckPanel*>(X->parentWidget());

    if (qobject_cast<TGridZeilePanel*>(X) && zeilenart) {
        LayoutZeile2(l, X, i);
        return;
    }
    if (k == eRechtsCtrlPanel && a == eRechtsCtrlGruppe && !qobject_cast<TGruppeBtnPanel*>(X)) {
        // Of the group pages only the open one shows.
        X->setVisible(r.visible && i == m_aktGruppe);
        X->setEnabled(r.enabled);
        return;
    }
    if (k == eRechtsCtrlPanel && a == eRechtsCtrlKapitel && qobject_cast<TKapitelPanel*>(X)) {
        Zeige(X, r);
        return;
    }
    if ((qobject_cast<QLabel*>(X) && (k == eRechtsCtrlImage || k == eRechtsCtrlVirtImage))
        || (qobject_cast<TFensteraufteilungPanel*>(X) && k == eRechtsCtrlQSOFensteraufteilung)
        || (k == eRechtsCtrlPanel && a == eRechtsCtrlAbsatz)
        || (qobject_cast<QPlainTextEdit*>(X) && k == eRechtsCtrlMemo)) {
        Zeige(X, r);
        return;
    }
    if (auto* lb = qobject_cast<QLabel*>(X); lb && k == eRechtsCtrlLabel) {
        lb->setWordWrap(true);
        if (a == eRechtsCtrlGruppeLink)
            lb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Zeige(X, r);
        return;
    }
    if ((qobject_cast<QCheckBox*>(X) && !imGrid && k == eRechtsCtrlCheckbox)
        || (qobject_cast<QRadioButton*>(X) && !imGrid && k == eRechtsCtrlRadiobutton)) {
        Zeige(X, r);
        return;
    }
    if (qobject_cast<TGridCheckPanel*>(X) && In(k, { eRechtsCtrlCheckbox, eRechtsCtrlRadiobutton })) {
        X->setVisible(r.visible);
        const QList<QWidget*> kinder = Kinder(X);
        for (int n = 0; n < std::min<qsizetype>(2, kinder.size()); ++n)
            kinder[n]->setEnabled(r.enabled);
        return;
    }
    if (qobject_cast<TRechtsSchalter*>(X) && k == eRechtsCtrlSwitch) {
        X->setFixedHeight(S(20));
        Zeige(X, r);
        return;
    }
    if (In(k, { eRechtsCtrlChecklistBox, eRechtsCtrlListBox, eRechtsCtrlComboauswahl })) {
        Zeige(X, r);
        return;
    }
    if (k == eRechtsCtrlBtn) {
        const int links = r.Zusatz == u"1" ? S(40) : C;
        const int rechts = S(10);
        SetzeRaender(X, links, rechts);
        const int breite = std::max(1, W - links - rechts);
        X->setFixedWidth(breite);
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(X))
            text = b->text();
        X->setFixedHeight(S(20) + TextHoehe(X->font(), text, breite));
        Zeige(X, r);
        return;
    }
    if (a == eRechtsCtrlAufzaehlungRechts || a == eRechtsCtrlGruppeLink) {
        if (auto* lb = qobject_cast<QLabel*>(X)) {
            const QMargins m = lb->contentsMargins();
            lb->setContentsMargins(C, m.top(), m.right(), m.bottom());
        } else {
            SetzeRaender(X, C, 0);
        }
        Zeige(X, r);
        return;
    }
    if (a == eRechtsCtrlGruppeBtn || a == eRechtsCtrlKapitelBtn) {
        const bool zusatz = qobject_cast<QCheckBox*>(X) || qobject_cast<TRechtsSchalter*>(X);
        X->setVisible(zusatz ? !r.nZusVisible : r.visible);
        X->setEnabled(r.enabled);
        // In the button: the extra field follows its own flag, everything else shows.
        std::function<void(QWidget*)> unter = [&](QWidget* p) {
            for (QWidget* y : Kinder(p)) {
                const bool z = qobject_cast<QCheckBox*>(y) || qobject_cast<TRechtsSchalter*>(y);
                y->setVisible(z ? !r.nZusVisible : true);
                if (!qobject_cast<QAbstractButton*>(y))
                    unter(y);
            }
        };
        unter(X);
        return;
    }
    if ((qobject_cast<QListWidget*>(X) || qobject_cast<QToolBox*>(X)) && k == eRechtsCtrlDoppelListBox) {
        X->setFixedWidth(std::max(1, (W - 2 * S(20)) / 2 - S(30)));
        return;
    }
    if (qobject_cast<QListWidget*>(X) && k == eRechtsCtrlControlList) {
        Zeige(X, r);
        return;
    }
    if (auto* t = qobject_cast<QTableWidget*>(X); t && k == eRechtsCtrlEditgrid) {
        Zeige(X, r);
        t->horizontalHeader()->setMinimumSectionSize(1);
        auto spalte = [t](int c, int w) {
            if (c < t->columnCount())
                t->setColumnWidth(c, std::max(1, w));
        };
        if (r.Zusatz == u"1" || r.Zusatz == u"0") {
            spalte(0, W / 2 - S(20));
            spalte(1, W / 2 - S(20));
            spalte(2, 1);
        } else {
            for (int c : { 0, 1, 3, 4 })
                spalte(c, W / 4 - S(20));
            spalte(2, S(20));
            spalte(5, 1);
        }
        return;
    }
}

// Pass 2 on the row of a caption and its field.
void TRechtsCtrlBasis::LayoutZeile2(LayoutLauf& l, QWidget* P, int i)
{
    const TRechtsCtrlRec& r = arr[size_t(i)];
    const enumRechtsCtrlFeldTyp k = r.Feldtyp;
    for (QWidget* Y : Kinder(P)) {
        // The double list's buttons follow where the focus is; an enabled element leaves them be.
        if (!(k == eRechtsCtrlDoppelListBox && r.enabled && qobject_cast<QAbstractButton*>(Y)))
            Y->setEnabled(r.enabled || (k == eRechtsCtrlLabelSwitch && !qobject_cast<TRechtsSchalter*>(Y)));
        if (Y->isHidden())
            continue;
        if ((qobject_cast<QLineEdit*>(Y) && k == eRechtsCtrlLabelEdit)
            || (qobject_cast<QComboBox*>(Y) && k == eRechtsCtrlLabelComboauswahl)) {
            Y->setFixedWidth(std::max(1, l.W / 2 - S(20)));
        } else if ((qobject_cast<TpzCheckListBox*>(Y) && k == eRechtsCtrlLabelChecklistBox)
            || (qobject_cast<QListWidget*>(Y) && !qobject_cast<TpzCheckListBox*>(Y)
                && k == eRechtsCtrlLabelListBox)) {
            Y->setFixedWidth(std::max(1, l.W - l.C - (r.Zusatz == u"HR" ? S(70) : S(30))));
        }
    }
    P->setVisible(r.visible);
}
