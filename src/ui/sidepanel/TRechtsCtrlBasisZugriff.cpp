// Reaching declared elements again: by the address of their variable or by their identifier.
// The walk goes through the access index, section by section, in creation order.
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include "ui/sidepanel/RechtsCtrlHilfen.h"

#include "base/ToStrings.h"
#include "ui/TpzCheckListBox.h"
#include "ui/sidepanel/TFensteraufteilungPanel.h"
#include "ui/sidepanel/TGridCheckPanel.h"
#include "ui/sidepanel/TGridZeilePanel.h"
#include "ui/sidepanel/TGruppeBtnPanel.h"
#include "ui/sidepanel/TKapitelBtnPanel.h"
#include "ui/sidepanel/TKapitelPanel.h"
#include "ui/sidepanel/TRechtsRadioGroup.h"
#include "ui/sidepanel/TRechtsSchalter.h"
#include "ui/sidepanel/TVarLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolBox>

using namespace RechtsHilfe;

namespace {
bool IstEdit(QWidget* w)
{
    return qobject_cast<QLineEdit*>(w) != nullptr;
}
// A control at a cell of a row panel's grid, none when there is none.
QWidget* Zelle(QWidget* row, int zeile, int spalte)
{
    auto* gl = row ? qobject_cast<QGridLayout*>(row->layout()) : nullptr;
    QLayoutItem* it = gl ? gl->itemAtPosition(zeile, spalte) : nullptr;
    return it ? it->widget() : nullptr;
}
int Spalten(QWidget* row)
{
    auto* gl = row ? qobject_cast<QGridLayout*>(row->layout()) : nullptr;
    return gl ? gl->columnCount() : 0;
}
// Extends an item flag string to n items with "1" so a write never lands past its end.
void Auffuellen(QString& s, qsizetype n)
{
    if (s.size() < n)
        s += QString(n - s.size(), u'1');
}
} // namespace

void TRechtsCtrlBasis::UpdateElement(const void* varpointer)
{
    DatenInForm(varpointer);
}

void TRechtsCtrlBasis::EnableElement(const void* varpointer, bool e)
{
    for (QWidget* w : WalkWidgets(true)) {
        const int i = TagVon(w) - 1;
        if (i < 0 || i >= int(arr.size()) || arr[size_t(i)].VarAdresse() != varpointer)
            continue;
        TRechtsCtrlRec& r = arr[size_t(i)];
        const enumRechtsCtrlFeldTyp k = r.Feldtyp;
        bool treffer = false;
        if (IstEdit(w)
            && In(k, { eRechtsCtrlEdit, eRechtsCtrlLabelEdit, eRechtsCtrlDatum, eRechtsCtrlLabelDatum }))
            treffer = true;
        else if (qobject_cast<QComboBox*>(w)
            && In(k,
                { eRechtsCtrlComboedit, eRechtsCtrlLabelComboedit, eRechtsCtrlComboauswahl,
                    eRechtsCtrlLabelComboauswahl }))
            treffer = true;
        else if (qobject_cast<QCheckBox*>(w) && k == eRechtsCtrlLabelCheckbox)
            treffer = true;
        else if (qobject_cast<TGridCheckPanel*>(w)
            && In(k, { eRechtsCtrlCheckbox, eRechtsCtrlRadiobutton })) {
            r.enabled = e;
            for (int c = 0; c < std::min(2, Spalten(w)); ++c)
                if (QWidget* z = Zelle(w, 0, c))
                    z->setEnabled(e);
            return;
        } else if (qobject_cast<QTableWidget*>(w) && k == eRechtsCtrlEditgrid)
            treffer = true;
        else if (qobject_cast<TpzCheckListBox*>(w)
            && In(k, { eRechtsCtrlChecklistBox, eRechtsCtrlLabelChecklistBox, eRechtsCtrlChecklistGrid }))
            treffer = true;
        else if (qobject_cast<QListWidget*>(w) && !qobject_cast<TpzCheckListBox*>(w)
            && In(k, { eRechtsCtrlDoppelListBox, eRechtsCtrlLabelListBox, eRechtsCtrlListBox }))
            treffer = true;
        else if (qobject_cast<TRechtsRadioGroup*>(w)
            && In(k, { eRechtsCtrlRadiogroup, eRechtsCtrlLabelRadiogroup }))
            treffer = true;
        else if (qobject_cast<TRechtsSchalter*>(w) && In(k, { eRechtsCtrlSwitch, eRechtsCtrlLabelSwitch })) {
            if (k == eRechtsCtrlLabelSwitch)
                if (QWidget* row = w->parentWidget())
                    for (QLabel* lb : row->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                        lb->setEnabled(e);
            treffer = true;
        } else if (qobject_cast<QPlainTextEdit*>(w) && k == eRechtsCtrlMemo)
            treffer = true;
        else if (k == eRechtsCtrlFarbfeld && w->property("text").toString() == u"Farbfeld")
            treffer = true;
        else if (k == eRechtsCtrlSchriftfeld && w->property("text").toString() == u"Beispieltext")
            treffer = true;
        if (treffer) {
            r.enabled = e;
            w->setEnabled(e);
            return;
        }
    }
}

void TRechtsCtrlBasis::VisibleElement(const void* varpointer, bool v)
{
    if (!varpointer)
        return;
    for (QWidget* w : WalkWidgets(true)) {
        const int i = TagVon(w) - 1;
        if (i < 0 || i >= int(arr.size()) || arr[size_t(i)].VarAdresse() != varpointer)
            continue;
        TRechtsCtrlRec& r = arr[size_t(i)];
        const enumRechtsCtrlFeldTyp k = r.Feldtyp;
        if (IstKnopf(r) && (qobject_cast<QCheckBox*>(w) || qobject_cast<TRechtsSchalter*>(w))) {
            // The extra field of a group or chapter button: the button itself stays.
            r.nZusVisible = !v;
            w->setVisible(v);
            return;
        }
        if (qobject_cast<TGridZeilePanel*>(w) || qobject_cast<TGridCheckPanel*>(w)) {
            r.visible = v;
            w->setVisible(v);
            return;
        }
        if (IstEdit(w) && k == eRechtsCtrlLabelEdit) {
            r.visible = v;
            if (QWidget* row = w->parentWidget())
                row->setVisible(v);
            return;
        }
        const bool treffer = (IstEdit(w) && In(k, { eRechtsCtrlEdit, eRechtsCtrlDatum }))
            || (qobject_cast<QComboBox*>(w) && In(k, { eRechtsCtrlComboedit, eRechtsCtrlComboauswahl }))
            || (qobject_cast<QCheckBox*>(w) && k == eRechtsCtrlCheckbox)
            || (qobject_cast<QRadioButton*>(w) && k == eRechtsCtrlRadiobutton)
            || (qobject_cast<QTableWidget*>(w) && k == eRechtsCtrlEditgrid)
            || (qobject_cast<TpzCheckListBox*>(w)
                && In(k, { eRechtsCtrlChecklistBox, eRechtsCtrlChecklistGrid }))
            || (qobject_cast<QListWidget*>(w) && k == eRechtsCtrlControlList)
            || (qobject_cast<TRechtsRadioGroup*>(w) && k == eRechtsCtrlRadiogroup)
            || (qobject_cast<TRechtsSchalter*>(w) && k == eRechtsCtrlSwitch)
            || (qobject_cast<QPlainTextEdit*>(w) && k == eRechtsCtrlMemo);
        if (treffer) {
            r.visible = v;
            w->setVisible(v);
            return;
        }
    }
    // Not built yet (a closed group or chapter): the declaration keeps the flag for the builder.
    for (TRechtsCtrlRec& r : arr)
        if (r.VarAdresse() == varpointer) {
            if (IstKnopf(r))
                r.nZusVisible = !v;
            else
                r.visible = v;
        }
}

void TRechtsCtrlBasis::EnableChecklistboxElement(const void* varpointer, const QString& s, bool e)
{
    for (QWidget* w : WalkWidgets(true)) {
        const int i = TagVon(w) - 1;
        if (i < 0 || i >= int(arr.size()) || arr[size_t(i)].VarAdresse() != varpointer)
            continue;
        TRechtsCtrlRec& r = arr[size_t(i)];
        if (auto* cl = qobject_cast<TpzCheckListBox*>(w)) {
            const QStringList items = TToStrings::commaTextToList(r.Caption);
            Auffuellen(r.itemenabled, items.size());
            for (int p = 0; p < items.size(); ++p)
                if (items[p] == s)
                    r.itemenabled[p] = e ? u'1' : u'0';
            for (int m = 0; m < cl->count(); ++m) {
                if (cl->item(m)->text() == s) {
                    QListWidgetItem* it = cl->item(m);
                    it->setFlags(e ? it->flags() | Qt::ItemIsEnabled : it->flags() & ~Qt::ItemIsEnabled);
                    return;
                }
            }
        } else if (qobject_cast<TGridCheckPanel*>(w)) {
            const int spalte = Spalten(w) > 1 ? 1 : 0;
            QWidget* z = Zelle(w, 0, spalte);
            QString text;
            if (auto* lb = qobject_cast<QLabel*>(z))
                text = lb->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(z))
                text = b->text();
            if (z && text == s) {
                for (int c = 0; c <= spalte; ++c)
                    if (QWidget* x = Zelle(w, 0, c))
                        x->setEnabled(e);
                return;
            }
        }
    }
}

void TRechtsCtrlBasis::VisibleChecklistboxElement(
    const void* varpointer, const QString& s, bool v, bool aktualisieren)
{
    const auto merke = [&s, v](TRechtsCtrlRec& r) {
        const QStringList items = TToStrings::commaTextToList(r.Caption);
        Auffuellen(r.itemvisible, items.size());
        for (int p = 0; p < items.size(); ++p)
            if (items[p] == s)
                r.itemvisible[p] = v ? u'1' : u'0';
    };
    bool gebaut = false;
    for (QWidget* w : WalkWidgets(true)) {
        const int i = TagVon(w) - 1;
        if (i < 0 || i >= int(arr.size()) || arr[size_t(i)].VarAdresse() != varpointer)
            continue;
        TRechtsCtrlRec& r = arr[size_t(i)];
        gebaut = true;
        if (qobject_cast<TpzCheckListBox*>(w)) {
            merke(r);
            if (aktualisieren) {
                DatenInForm(varpointer);
                Layout(-1, nullptr, SektionsContainer(int(r.wo) + 1));
            }
        } else if (qobject_cast<TGridCheckPanel*>(w)) {
            const int spalte = Spalten(w) > 1 ? 1 : 0;
            QWidget* z = Zelle(w, 0, spalte);
            QString text;
            if (auto* lb = qobject_cast<QLabel*>(z))
                text = lb->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(z))
                text = b->text();
            if (z && text == s) {
                for (int c = 0; c <= spalte; ++c)
                    if (QWidget* x = Zelle(w, 0, c))
                        x->setVisible(v);
                return;
            }
        }
    }
    // A list not built yet takes its item flags from the declaration when it is made.
    if (!gebaut)
        for (TRechtsCtrlRec& r : arr)
            if (r.VarAdresse() == varpointer && r.Feldtyp != eRechtsCtrlCheckbox
                && r.Feldtyp != eRechtsCtrlRadiobutton)
                merke(r);
}

void TRechtsCtrlBasis::ChangeZusatzinArr(int ID, const QString& s)
{
    if (ID >= 0 && ID < int(arr.size()))
        arr[size_t(ID)].Zusatz = s;
}

void TRechtsCtrlBasis::ChangeEintraege(const void* varpointer, const QString& s, bool clearitemindex)
{
    const QStringList items = TToStrings::commaTextToList(s);
    for (QWidget* w : WalkWidgets(false)) {
        const int i = TagVon(w) - 1;
        if (i < 0 || i >= int(arr.size()) || arr[size_t(i)].VarAdresse() != varpointer)
            continue;
        TRechtsCtrlRec& r = arr[size_t(i)];
        const enumRechtsCtrlFeldTyp k = r.Feldtyp;
        if (auto* cb = qobject_cast<QComboBox*>(w)) {
            r.Zusatz = s;
            const int alt = cb->currentIndex();
            inDateninForm = true;
            cb->clear();
            cb->addItems(items);
            if (!clearitemindex)
                cb->setCurrentIndex(alt >= 0 && alt < items.size() ? alt : 0);
            inDateninForm = false;
            return;
        }
        if (auto* cl = qobject_cast<TpzCheckListBox*>(w); cl
            && In(k, { eRechtsCtrlChecklistBox, eRechtsCtrlLabelChecklistBox, eRechtsCtrlChecklistGrid })) {
            r.Caption = s;
            const int alt = cl->currentRow();
            cl->clear();
            for (const QString& t : items)
                cl->AddItem(t);
            r.itemenabled = QString(items.size(), u'1');
            r.itemvisible = QString(items.size(), u'1');
            if (!clearitemindex && alt >= 0 && alt < items.size())
                cl->setCurrentRow(alt);
            return;
        }
        if (auto* lw = qobject_cast<QListWidget*>(w);
            lw && In(k, { eRechtsCtrlLabelListBox, eRechtsCtrlListBox })) {
            r.Caption = s;
            const int alt = lw->currentRow();
            lw->clear();
            lw->addItems(items);
            if (!clearitemindex && alt >= 0 && alt < items.size())
                lw->setCurrentRow(alt);
            return;
        }
        if (auto* g = qobject_cast<TRechtsRadioGroup*>(w)) {
            // The entries change; the declared column count (and the caption-above mark) stays.
            const qsizetype h = r.Zusatz.indexOf(QStringLiteral("##"));
            r.Zusatz = h >= 0 ? s + r.Zusatz.mid(h) : s;
            const int alt = g->ItemIndex();
            g->SetItems(items);
            if (!clearitemindex && alt >= 0 && alt < items.size())
                g->SetItemIndex(alt);
            return;
        }
    }
}

const void* TRechtsCtrlBasis::GetVarPointer(QWidget* c)
{
    if (!c)
        return nullptr;
    for (QWidget* w : WalkWidgets(false)) {
        const int i = TagVon(w) - 1;
        if (i < 0 || i >= int(arr.size()))
            continue;
        const TRechtsCtrlRec& r = arr[size_t(i)];
        const enumRechtsCtrlFeldTyp k = r.Feldtyp;
        bool treffer = false;
        if (IstEdit(w)) {
            treffer
                = In(k, { eRechtsCtrlEdit, eRechtsCtrlLabelEdit, eRechtsCtrlDatum, eRechtsCtrlLabelDatum })
                && w == c;
        } else if (qobject_cast<QComboBox*>(w)) {
            treffer = w == c;
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<TGridCheckPanel*>(w)) {
            if (In(k, { eRechtsCtrlCheckbox, eRechtsCtrlLabelCheckbox, eRechtsCtrlChecklistGrid }))
                treffer = w == c || (qobject_cast<QCheckBox*>(c) && c->parentWidget() == w);
            else if (k == eRechtsCtrlRadiobutton)
                treffer = w == c || (qobject_cast<QRadioButton*>(c) && c->parentWidget() == w);
            else if (IstKnopf(r))
                treffer = w == c;
        } else if (qobject_cast<QRadioButton*>(w)) {
            treffer = k == eRechtsCtrlRadiobutton && w == c;
        } else if (qobject_cast<QListWidget*>(w)) {
            treffer = w == c;
        } else if (qobject_cast<TFensteraufteilungPanel*>(w)) {
            treffer = qobject_cast<QLabel*>(c) && w->isAncestorOf(c);
        } else if (qobject_cast<TRechtsRadioGroup*>(w)) {
            treffer = w == c;
        } else if (qobject_cast<TRechtsSchalter*>(w)) {
            treffer = w == c;
        } else if (qobject_cast<QPlainTextEdit*>(w)) {
            treffer = w == c;
        } else if (k == eRechtsCtrlFarbfeld || k == eRechtsCtrlSchriftfeld) {
            treffer = w == c;
        }
        if (!treffer || !RechtsVar::Gebunden(r.varpointer))
            continue;
        const void* v = r.VarAdresse();
        BesuchAufzeichnen(i, c);
        return v;
    }
    return nullptr;
}

TRechtsCtrlRec TRechtsCtrlBasis::GetArrRec(QWidget* c) const
{
    for (QWidget* w : WalkWidgets(false)) {
        const int i = TagVon(w) - 1;
        if (w == c && i >= 0 && i < int(arr.size()))
            return arr[size_t(i)];
    }
    return {};
}

void TRechtsCtrlBasis::ChangeCaption(int ID, const QString& sArg)
{
    if (ID < 0 || ID >= int(arr.size()))
        return;
    TRechtsCtrlRec& r = arr[size_t(ID)];
    const enumRechtsCtrlFeldTyp k = r.Feldtyp;
    for (QWidget* w : WidgetsVon(ID)) {
        if (auto* lb = qobject_cast<QLabel*>(w); lb && !qobject_cast<TVarLabel*>(w)
            && In(k,
                { eRechtsCtrlLabel, eRechtsCtrlLabelEdit, eRechtsCtrlLabelDatum, eRechtsCtrlLabelSwitch,
                    eRechtsCtrlLabelComboedit, eRechtsCtrlLabelComboauswahl, eRechtsCtrlFarbfeld })) {
            r.Caption = sArg;
            lb->setText(r.Feldattribut == eRechtsCtrlInternLink && r.Zusatz == u"Punkt"
                    ? QStringLiteral("◦ ") + sArg
                    : sArg);
            return;
        }
        if (auto* cb = qobject_cast<QCheckBox*>(w);
            cb && In(k, { eRechtsCtrlCheckbox, eRechtsCtrlLabelCheckbox })) {
            r.Caption = sArg;
            if (!cb->text().isEmpty())
                cb->setText(k == eRechtsCtrlLabelCheckbox ? QStringLiteral(" ") + sArg : sArg);
            if (k == eRechtsCtrlCheckbox && cb->text().isEmpty())
                continue; // the caption sits in the label beside the box
            return;
        }
        if (qobject_cast<TGridCheckPanel*>(w) && In(k, { eRechtsCtrlCheckbox, eRechtsCtrlRadiobutton })) {
            r.Caption = sArg;
            QWidget* z = Zelle(w, 0, Spalten(w) > 1 ? 1 : 0);
            if (auto* lb = qobject_cast<QLabel*>(z))
                lb->setText(sArg);
            else if (auto* b = qobject_cast<QAbstractButton*>(z))
                b->setText(sArg);
            return;
        }
        if (auto* b = qobject_cast<QPushButton*>(w); b && k == eRechtsCtrlBtn) {
            r.Caption = sArg;
            b->setText(sArg);
            return;
        }
        if (qobject_cast<TFensteraufteilungPanel*>(w) && k == eRechtsCtrlQSOFensteraufteilung) {
            r.Zusatz = sArg;
            FensteraufteilungPanelOnResize(w);
            return;
        }
        if (qobject_cast<TKapitelBtnPanel*>(w) || qobject_cast<TGruppeBtnPanel*>(w)) {
            QString s = sArg;
            if (!s.contains(u'|') && r.Caption.contains(u'|'))
                s += r.Caption.mid(r.Caption.indexOf(u'|'));
            r.Caption = s;
            SetzeKnopfCaption(w, s);
            return;
        }
    }
    if (ID > 0)
        r.Caption = sArg;
}

void TRechtsCtrlBasis::SetzeKnopfCaption(QWidget* knopf, const QString& s)
{
    // Up to three caption labels: the text before "<b>", the bold part, and the rest.
    const auto labels = knopf->findChildren<TVarLabel*>();
    if (!s.contains(QStringLiteral("<b>"))) {
        for (int n = 0; n < labels.size(); ++n)
            labels[n]->setText(n == 0 ? s : QString());
        return;
    }
    const qsizetype a = s.indexOf(QStringLiteral("<b>"));
    const qsizetype e = s.indexOf(QStringLiteral("</b>"), a);
    const QString p = s.left(a).trimmed();
    const QString b = (e >= 0 ? s.mid(a + 3, e - a - 3) : s.mid(a + 3)).trimmed();
    const QString rest = e >= 0 ? s.mid(e + 4).trimmed() : QString();
    const QString texte[3] = { p.isEmpty() ? b : p, p.isEmpty() ? rest : b, p.isEmpty() ? QString() : rest };
    for (int n = 0; n < std::min<qsizetype>(3, labels.size()); ++n) {
        labels[n]->setText(texte[n]);
        QFont f = labels[n]->font();
        f.setBold(texte[n] == b && !b.isEmpty());
        labels[n]->setFont(f);
    }
}

void TRechtsCtrlBasis::KapitelEinAus(int BtnID)
{
    if (BtnID <= 0)
        return;
    Sperre sperre(*this, Form_SplitViewRechtsInner,
        QStringLiteral("TRechtsCtrlBasis.KapitelEinAus (Form_SplitViewRechtsInner)"));
    for (QWidget* w : WidgetsVon(BtnID))
        if (qobject_cast<TKapitelBtnPanel*>(w)) {
            KapitelSchalterOnClick(w);
            return;
        }
}

void TRechtsCtrlBasis::VisibleElementByIDinArr(int ID, bool v, bool vzusatz)
{
    if (ID < 0 || ID >= int(arr.size()))
        return;
    arr[size_t(ID)].visible = v;
    arr[size_t(ID)].nZusVisible = !vzusatz;
}

namespace {
// The three rules by which an element's control is shown, hidden, enabled or disabled by ID.
bool RegelByID(QWidget* w, const TRechtsCtrlRec& r)
{
    const enumRechtsCtrlFeldTyp k = r.Feldtyp;
    const bool imGrid = w->parentWidget() && qobject_cast<TGridCheckPanel*>(w->parentWidget());
    if (qobject_cast<TGridZeilePanel*>(w) || (qobject_cast<QLabel*>(w) && k == eRechtsCtrlLabel)
        || (qobject_cast<QCheckBox*>(w) && k == eRechtsCtrlCheckbox && !imGrid)
        || (qobject_cast<QRadioButton*>(w) && k == eRechtsCtrlRadiobutton && !imGrid)
        || (qobject_cast<TGridCheckPanel*>(w) && In(k, { eRechtsCtrlCheckbox, eRechtsCtrlRadiobutton }))
        || (qobject_cast<QPushButton*>(w) && k == eRechtsCtrlBtn))
        return true;
    if (qobject_cast<TRechtsSchalter*>(w) && k == eRechtsCtrlSwitch)
        return true;
    return (qobject_cast<TGruppeBtnPanel*>(w) || qobject_cast<TKapitelPanel*>(w)
               || qobject_cast<TpzPaintPanel*>(w))
        && (r.Feldattribut == eRechtsCtrlGruppeBtn || r.Feldattribut == eRechtsCtrlKapitel
            || r.Feldattribut == eRechtsCtrlAbsatz);
}
} // namespace

void TRechtsCtrlBasis::VisibleElementByID(int ID, bool v, bool aktualisieren)
{
    SetzeElementByID(ID, aktualisieren, [v](TRechtsCtrlRec& r, QWidget* w) {
        r.visible = v;
        if (w)
            w->setVisible(v);
    });
}

void TRechtsCtrlBasis::EnableElementByID(int ID, bool v, bool aktualisieren)
{
    SetzeElementByID(ID, aktualisieren, [v](TRechtsCtrlRec& r, QWidget* w) {
        r.enabled = v;
        if (w)
            w->setEnabled(v);
    });
}

void TRechtsCtrlBasis::SetzeElementByID(
    int ID, bool aktualisieren, const std::function<void(TRechtsCtrlRec&, QWidget*)>& setzen)
{
    if (ID <= 0 || ID >= int(arr.size()))
        return;
    TRechtsCtrlRec& r = arr[size_t(ID)];
    // The declaration always takes the value; of the element's widgets only the one its kind
    // shows by takes it too.
    QWidget* ziel = nullptr;
    for (QWidget* w : WidgetsVon(ID))
        if (RegelByID(w, r)) {
            ziel = w;
            break;
        }
    setzen(r, ziel);
    if (aktualisieren) {
        DatenInForm(nullptr);
        Layout(0, nullptr, nullptr);
    }
}

QString TRechtsCtrlBasis::GetCaptionCheckListBoxItemChecked(QWidget* c) const
{
    if (auto* cl = qobject_cast<TpzCheckListBox*>(c)) {
        const int ID = TagVon(c) - 1;
        if (ID < 1 || ID >= int(arr.size()))
            return {};
        const TRechtsCtrlRec& r = arr[size_t(ID)];
        const QStringList items = TToStrings::commaTextToList(r.Caption);
        // The list holds only the items shown, so its row counts those alone.
        const bool mitVerborgenen
            = r.Feldtyp == eRechtsCtrlChecklistBox || r.Feldtyp == eRechtsCtrlChecklistGrid;
        int k = cl->currentRow();
        for (int p = 0; k >= 0 && p < items.size(); ++p) {
            if (mitVerborgenen && Zeichen(r.itemvisible, p, u'1') != u'1')
                continue;
            if (k-- == 0)
                return items[p];
        }
        return {};
    }
    if (auto* cb = qobject_cast<QCheckBox*>(c)) {
        QWidget* p = cb->parentWidget();
        if (qobject_cast<TGridCheckPanel*>(p) && Spalten(p) > 1) {
            if (auto* lb = qobject_cast<QLabel*>(Zelle(p, 0, 1)))
                return lb->text();
            return {};
        }
        return cb->text();
    }
    return {};
}
