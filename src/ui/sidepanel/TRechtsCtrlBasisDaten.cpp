// Copying the bound variables into the controls and back, by control class and element kind.
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include "ui/sidepanel/RechtsCtrlHilfen.h"

#include "base/TProgrammFkt.h"
#include "base/ToStrings.h"
#include "platform/DateiPruefung.h"
#include "ui/TpzCheckListBox.h"
#include "ui/sidepanel/TFensteraufteilungPanel.h"
#include "ui/sidepanel/TGridCheckPanel.h"
#include "ui/sidepanel/TRechtsRadioGroup.h"
#include "ui/sidepanel/TRechtsSchalter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextStream>
#include <QToolBox>

using namespace RechtsHilfe;

namespace {
// Rows of an edit grid: the captions fill the column triples from the top; a last row may stay
// partly empty, and no captions give no rows.
int GridZeilen(int captions, int spalten)
{
    // Each triple is caption, value and an unused column. Seven captions in 6 columns make 2
    // triples and (7 + 1) / 2 = 4 rows. Fewer than 3 columns still count as one triple, which
    // avoids a division by zero.
    const int tripel = std::max(1, spalten / 3);
    return captions <= 0 ? 0 : (captions + tripel - 1) / tripel;
}
} // namespace

// Fills the controls from their variables. Null refreshes all bound elements; otherwise only those
// whose VarAdresse() equals the given pointer are refreshed.
void TRechtsCtrlBasis::DatenInForm(const void* varpointer)
{
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.DatenInForm in"));
    // Setting a value can fire a change handler that calls this method again. The nested call ends
    // here, leaving an "in" without an "out" in the trace.
    if (inDateninForm)
        return;
    inDateninForm = true;
    // The destructor clears the flag on every way out, including an exception. If it stayed set,
    // no later call would fill the form.
    struct Z
    {
        bool& f;
        ~Z() { f = false; }
    } z { inDateninForm };
    for (QWidget* w : WalkWidgets(false)) {
        // The tag is the index in arr plus one, so a widget without a tag gives -1 and is skipped.
        const int i = TagVon(w) - 1;
        if (i < 0 || i >= int(arr.size()))
            continue;
        const TRechtsCtrlRec& r = arr[size_t(i)];
        // Elements without a variable have nothing to show. The edit grid is the exception,
        // because its captions must appear even if no values are attached.
        if (!RechtsVar::Gebunden(r.varpointer) && !r.varts && r.Feldtyp != eRechtsCtrlEditgrid)
            continue;
        if (varpointer && r.VarAdresse() != varpointer)
            continue;
        DatenInFormElement(w, i);
    }
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.DatenInForm out"));
}

// Picks the control by class and then checks the element kind, as one class serves several kinds.
// The order of the casts matters: QLabel, QListWidget, QTableWidget, QToolBox and QPlainTextEdit
// all derive from QFrame, so the QFrame branch has to come last.
void TRechtsCtrlBasis::DatenInFormElement(QWidget* w, int i)
{
    TRechtsCtrlRec& r = arr[size_t(i)];
    const enumRechtsCtrlFeldTyp k = r.Feldtyp;
    ProgrammFkt.SQLMonitor(QStringLiteral("Rechts Dateninform %1 %2").arg(i).arg(int(k)));
    QString text;
    // The variable is read once as text and once as a number. The two flags tell the branches
    // which reading worked, so a control is not overwritten with an empty default.
    const bool hatText = RechtsVar::LeseText(r.varpointer, text);
    int zahl = 0;
    const bool hatZahl = RechtsVar::LeseZahl(r.varpointer, zahl);
    const auto* boolVar = std::get_if<RechtsVar::Boolean>(&r.varpointer);

    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if ((k == eRechtsCtrlEdit || k == eRechtsCtrlLabelEdit || k == eRechtsCtrlDatum
                || k == eRechtsCtrlLabelDatum || k == eRechtsCtrlSucheEdit)
            && hatText)
            e->setText(text);
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        // The entries are rebuilt from Zusatz first. The index comes afterwards, because clear()
        // drops the selection and an index needs its entry to exist.
        cb->clear();
        cb->addItems(TToStrings::commaTextToList(r.Zusatz));
        if (hatZahl)
            cb->setCurrentIndex(zahl);
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
        if (k == eRechtsCtrlCheckbox || k == eRechtsCtrlLabelCheckbox || IstKnopf(r)) {
            // A boolean gives two states. A number gives three: 0 is partially checked, 1 checked
            // and anything else unchecked. DatenAusFormElement writes 2 for unchecked, so a stored
            // 5 comes back as 2.
            if (boolVar && boolVar->p)
                c->setChecked(*boolVar->p);
            else if (hatZahl)
                c->setCheckState(zahl == 0 ? Qt::PartiallyChecked : zahl == 1 ? Qt::Checked : Qt::Unchecked);
        }
    } else if (auto* rb = qobject_cast<QRadioButton*>(w)) {
        if (k == eRechtsCtrlRadiobutton && boolVar && boolVar->p)
            rb->setChecked(*boolVar->p);
    } else if (auto* cl = qobject_cast<TpzCheckListBox*>(w)) {
        if (k == eRechtsCtrlChecklistBox || k == eRechtsCtrlChecklistGrid) {
            const QStringList items = TToStrings::commaTextToList(r.Caption);
            cl->clear();
            int n = 0;
            // p counts all captions, including the hidden ones, since the flags in text,
            // itemvisible and itemenabled are stored by that position. With captions A,B,C,
            // itemvisible 101 and text 011 the list shows A unchecked and C checked.
            for (int p = 0; p < items.size(); ++p) {
                if (Zeichen(r.itemvisible, p, u'1') != u'1')
                    continue;
                QListWidgetItem* it
                    = cl->AddItem(items[p], Zeichen(text, p, u'0') == u'1' ? Qt::Checked : Qt::Unchecked);
                if (Zeichen(r.itemenabled, p, u'1') != u'1')
                    it->setFlags(it->flags() & ~Qt::ItemIsEnabled);
                ++n;
            }
        } else if (k == eRechtsCtrlLabelChecklistBox && hatText) {
            // Here the variable holds the entries themselves, and a trailing "(x)" marks the
            // checked ones: A(x),B shows A checked and B unchecked. The marks are removed from the
            // captions but looked up in the untouched text.
            QString ohne = text;
            ohne.remove(QStringLiteral("(x)"));
            const QStringList items = TToStrings::commaTextToList(ohne);
            cl->clear();
            for (int m = 0; m < items.size(); ++m) {
                QListWidgetItem* it = cl->AddItem(
                    items[m], text.contains(items[m] + QStringLiteral("(x)")) ? Qt::Checked : Qt::Unchecked);
                if (Zeichen(r.itemenabled, m, u'1') != u'1')
                    it->setFlags(it->flags() & ~Qt::ItemIsEnabled);
            }
        }
    } else if (auto* lw = qobject_cast<QListWidget*>(w)) {
        if (k == eRechtsCtrlDoppelListBox || k == eRechtsCtrlLabelListBox) {
            lw->clear();
            // A list with mitDrop can be changed by the user, so its entries live in the variable.
            // Other lists show the fixed entries from Caption.
            lw->addItems(TToStrings::commaTextToList(lw->property("mitDrop").toBool() ? text : r.Caption));
        } else if (k == eRechtsCtrlListBox) {
            // The entries are not filled here; the text is only looked up among those already in
            // the list. The first match becomes the current row, and without a match -1 clears it.
            int idx = -1;
            for (int m = 0; m < lw->count(); ++m)
                if (lw->item(m)->text() == text) {
                    idx = m;
                    break;
                }
            lw->setCurrentRow(idx);
        } else if (k == eRechtsCtrlControlList) {
            const int n = ZahlAus(r.Zusatz);
            const QStringList l = TToStrings::commaTextToList(text);
            // Zusatz holds a number from 1 to 10 that selects the slot in tsControllists, so 3
            // goes to index 2. With any other number the list is still shown but not stored.
            if (n >= 1 && n <= 10)
                tsControllists[n - 1] = l;
            lw->clear();
            // A ";" within an entry becomes a line break on display only; the list kept in
            // tsControllists retains the ";".
            for (const QString& s : l)
                lw->addItem(QString(s).replace(u';', u'\n'));
        }
    } else if (auto* tb = qobject_cast<QToolBox*>(w)) {
        // Categories: groups separated by ";", each a caption and its entries.
        const QStringList gruppen = r.Caption.split(u';');
        // Runs over the existing pages, not over the groups: surplus pages are emptied and lose
        // their title, surplus groups are not shown. "Obst,Apfel,Birne;Nuss" gives a page Obst
        // with two entries and an empty page Nuss.
        for (int g = 0; g < tb->count(); ++g) {
            auto* glw = qobject_cast<QListWidget*>(tb->widget(g));
            if (glw)
                glw->clear();
            if (g >= gruppen.size()) {
                tb->setItemText(g, QString());
                continue;
            }
            const QStringList teile = gruppen[g].split(u',');
            tb->setItemText(g, teile.value(0));
            if (glw)
                glw->addItems(teile.mid(1));
        }
    } else if (auto* t = qobject_cast<QTableWidget*>(w)) {
        if (k == eRechtsCtrlEditgrid) {
            const QStringList caps = TToStrings::commaTextToList(r.Caption);
            const int zeilen = GridZeilen(int(caps.size()), t->columnCount());
            t->clearContents();
            // The rows must exist before the cells are set, and clearContents has removed the old
            // cells, so no value of a former fill is left behind.
            t->setRowCount(zeilen);
            // Values are matched to captions by position. If the two counts differ, only the
            // captions are shown, and DatenAusFormElement writes nothing back by the same test.
            const bool mitWerten = r.varts && r.varts->size() == caps.size();
            for (int p = 0; p < caps.size() && zeilen > 0; ++p) {
                // The grid is filled downwards. With 7 captions, 6 columns and 4 rows, p = 5 gives
                // column (5 / 4) * 3 = 3 and row 5 % 4 = 1; its value goes into column 4.
                const int spalte = (p / zeilen) * 3;
                if (spalte >= t->columnCount())
                    break;
                t->setItem(p % zeilen, spalte, new QTableWidgetItem(caps[p]));
                if (mitWerten && spalte + 1 < t->columnCount()) {
                    const QString v = r.varts->at(p);
                    // An empty or blank value is displayed as "-", which DatenAusFormElement turns
                    // back into an empty text.
                    t->setItem(p % zeilen, spalte + 1,
                        new QTableWidgetItem(v.trimmed().isEmpty() ? QStringLiteral("-") : v));
                }
            }
        }
    } else if (auto* g = qobject_cast<TRechtsRadioGroup*>(w)) {
        g->setTitle(k == eRechtsCtrlRadiogroup ? r.Caption : QString());
        // Only the part of Zusatz before "##" lists the choices: "Ja,Nein##x" gives Ja and Nein.
        // Without "##" the whole text is used.
        const qsizetype h = r.Zusatz.indexOf(QStringLiteral("##"));
        g->SetItems(TToStrings::commaTextToList(h >= 0 ? r.Zusatz.left(h) : r.Zusatz));
        if (hatZahl)
            g->SetItemIndex(zahl);
    } else if (auto* sw = qobject_cast<TRechtsSchalter*>(w)) {
        if (boolVar && boolVar->p)
            sw->setChecked(*boolVar->p);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        if (k == eRechtsCtrlMemo) {
            // For a memo, Caption is a file path. If the file exists and can be opened, its
            // content replaces the variable's text; otherwise the variable is shown unchanged.
            if (!r.Caption.isEmpty() && QFile::exists(r.Caption)) {
                QFile f(r.Caption);
                if (DateiPruefung::Oeffne(f, QIODevice::ReadOnly | QIODevice::Text))
                    RechtsVar::SchreibeText(r.varpointer, QString::fromUtf8(f.readAll()));
                // text was read before the file was loaded, so it has to be read again to show the
                // new content.
                RechtsVar::LeseText(r.varpointer, text);
            }
            m->setPlainText(text);
        }
    } else if (auto* fp = qobject_cast<TFensteraufteilungPanel*>(w)) {
        const auto* bild = std::get_if<RechtsVar::Bitmap>(&r.varpointer);
        for (QWidget* bereich : fp->findChildren<QWidget*>()) {
            if (bereich->property("tag").toInt() != -11)
                continue;
            // The handler runs before the bitmap is read, so an image it puts into the variable is
            // shown at once. It runs once for each area with tag -11.
            if (r.OnChange)
                r.OnChange(fp);
            if (auto* lb = bereich->findChild<QLabel*>(); lb && bild && bild->p)
                lb->setPixmap(QPixmap::fromImage(*bild->p));
        }
    } else if (auto* lb = qobject_cast<QLabel*>(w)) {
        if (k == eRechtsCtrlSchriftfeld && w->property("text").toString() == u"Beispieltext" && hatText) {
            // The text has the form family;size;style;colour. "Serif;10;bu;255" means 10 points,
            // bold and underlined, in red, since the lowest byte of the colour is red.
            const QStringList f = text.split(u';');
            QFont font = lb->font();
            if (!f.value(0).isEmpty())
                font.setFamily(f.value(0));
            // A size of 0 or less keeps the label's own size, just as an empty family keeps its
            // font. The style has no such fallback: a missing letter switches that style off.
            if (const int g = ZahlAus(f.value(1)); g > 0)
                font.setPointSize(g);
            const QString st = f.value(2);
            font.setItalic(st.contains(u'i'));
            font.setBold(st.contains(u'b'));
            font.setUnderline(st.contains(u'u'));
            lb->setFont(font);
            const TColor c = ZahlAus(f.value(3));
            QPalette pal = lb->palette();
            pal.setColor(QPalette::WindowText, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
            lb->setPalette(pal);
            // The colour is also kept as a property, because DatenAusFormElement builds the text
            // from it and not from the palette.
            lb->setProperty("schriftfarbe", int(c));
        } else if (k == eRechtsCtrlImage && r.visible) {
            // As with the window layout, the handler comes first so that the image it provides is
            // the one displayed. A hidden element skips both steps.
            if (r.OnChange)
                r.OnChange(lb);
            if (const auto* b = std::get_if<RechtsVar::Bitmap>(&r.varpointer); b && b->p)
                lb->setPixmap(QPixmap::fromImage(*b->p));
        }
    } else if (auto* fr = qobject_cast<QFrame*>(w)) {
        if (k == eRechtsCtrlFarbfeld && w->property("text").toString() == u"Farbfeld") {
            if (const auto* c = std::get_if<RechtsVar::Color>(&r.varpointer); c && c->p) {
                // The property is the value that gets written back later; the palette only
                // displays it. As above, the bytes are red, green and blue from the lowest
                // upwards.
                fr->setProperty("farbe", int(*c->p));
                QPalette pal = fr->palette();
                pal.setColor(
                    QPalette::Window, QColor(*c->p & 0xFF, (*c->p >> 8) & 0xFF, (*c->p >> 16) & 0xFF));
                fr->setPalette(pal);
            }
        }
    }
}

// Writes the controls back into their variables, over the same widgets and with the same filter as
// DatenInForm. There is no restriction to one variable, so each bound element is stored.
void TRechtsCtrlBasis::DatenAusForm()
{
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.DatenAusForm in"));
    for (QWidget* w : WalkWidgets(false)) {
        const int i = TagVon(w) - 1;
        if (i < 0 || i >= int(arr.size()))
            continue;
        const TRechtsCtrlRec& r = arr[size_t(i)];
        if (!RechtsVar::Gebunden(r.varpointer) && !r.varts && r.Feldtyp != eRechtsCtrlEditgrid)
            continue;
        DatenAusFormElement(w, i);
    }
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.DatenAusForm out"));
}

// Mirrors DatenInFormElement and must keep its formats and order of casts. Kinds that are only
// displayed, such as images, categories and control lists, write nothing back.
void TRechtsCtrlBasis::DatenAusFormElement(QWidget* w, int i)
{
    TRechtsCtrlRec& r = arr[size_t(i)];
    const enumRechtsCtrlFeldTyp k = r.Feldtyp;
    const auto* boolVar = std::get_if<RechtsVar::Boolean>(&r.varpointer);

    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (k == eRechtsCtrlEdit || k == eRechtsCtrlLabelEdit || k == eRechtsCtrlDatum
            || k == eRechtsCtrlLabelDatum || k == eRechtsCtrlSucheEdit)
            RechtsVar::SchreibeText(r.varpointer, e->text());
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        // With no entry selected the index is -1, and that is what gets stored.
        RechtsVar::SchreibeZahl(r.varpointer, cb->currentIndex());
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
        if (k == eRechtsCtrlCheckbox || k == eRechtsCtrlLabelCheckbox || IstKnopf(r)) {
            // The boolean has priority. For a number the codes match those of reading: checked 1,
            // partially checked 0, unchecked 2.
            if (boolVar && boolVar->p)
                *boolVar->p = c->isChecked();
            else
                RechtsVar::SchreibeZahl(r.varpointer,
                    c->checkState() == Qt::Checked                ? 1
                        : c->checkState() == Qt::PartiallyChecked ? 0
                                                                  : 2);
        }
    } else if (auto* rb = qobject_cast<QRadioButton*>(w)) {
        if (k == eRechtsCtrlRadiobutton && boolVar && boolVar->p)
            *boolVar->p = rb->isChecked();
    } else if (auto* cl = qobject_cast<TpzCheckListBox*>(w)) {
        if (k == eRechtsCtrlChecklistBox || k == eRechtsCtrlChecklistGrid) {
            // The old flags are needed because hidden items are not in the list and their state
            // would otherwise be lost.
            QString alt;
            RechtsVar::LeseText(r.varpointer, alt);
            const int n = int(TToStrings::commaTextToList(r.Caption).size());
            QString neu;
            // Counts the list rows, while p counts the captions. With itemvisible 1011, old flags
            // 0100 and the first and third row checked, the result is 1101: the second flag is
            // kept, and the fourth comes from the third row.
            int gezeigt = 0;
            for (int p = 0; p < n; ++p) {
                // A hidden item keeps its flag; a shown one takes its list item's check mark.
                if (Zeichen(r.itemvisible, p, u'1') != u'1') {
                    neu += Zeichen(alt, p, u'0');
                } else {
                    // A row missing from the list counts as unchecked, so the new text still gets
                    // one flag for each caption.
                    neu += (gezeigt < cl->count() && cl->Checked(gezeigt)) ? u'1' : u'0';
                    ++gezeigt;
                }
            }
            RechtsVar::SchreibeText(r.varpointer, neu);
        } else if (k == eRechtsCtrlLabelChecklistBox) {
            QStringList teile;
            // Each entry is quoted so that a comma inside it does not split it on reading. A
            // checked A and an unchecked B give "A(x)","B".
            for (int m = 0; m < cl->count(); ++m)
                teile << u'"' + cl->item(m)->text() + (cl->Checked(m) ? QStringLiteral("(x)") : QString())
                        + u'"';
            RechtsVar::SchreibeText(r.varpointer, teile.join(u','));
        }
    } else if (auto* lw = qobject_cast<QListWidget*>(w)) {
        // Lists without mitDrop are filled from Caption and have no content of their own to save.
        if ((k == eRechtsCtrlDoppelListBox || k == eRechtsCtrlLabelListBox)
            && lw->property("mitDrop").toBool()) {
            QStringList l;
            for (int m = 0; m < lw->count(); ++m)
                l << lw->item(m)->text();
            RechtsVar::SchreibeText(r.varpointer, TToStrings::listToCommaText(l));
        } else if (k == eRechtsCtrlListBox) {
            QListWidgetItem* it = lw->currentItem();
            // The current item can be deselected while still being current. An empty text is
            // stored then, as it is without a current item.
            RechtsVar::SchreibeText(r.varpointer, it && it->isSelected() ? it->text() : QString());
        }
    } else if (auto* t = qobject_cast<QTableWidget*>(w)) {
        if (k == eRechtsCtrlEditgrid) {
            const QStringList caps = TToStrings::commaTextToList(r.Caption);
            const int zeilen = GridZeilen(int(caps.size()), t->columnCount());
            // Rows and columns have to be worked out exactly as in DatenInFormElement, or values
            // would land under the wrong caption.
            if (r.varts && r.varts->size() == caps.size() && zeilen > 0) {
                for (int p = 0; p < caps.size(); ++p) {
                    // The + 1 leads from the caption to its value: p = 5 with 4 rows gives column
                    // 4, row 1. The column only grows with p, so the loop can stop at the first
                    // one outside the table.
                    const int spalte = (p / zeilen) * 3 + 1;
                    if (spalte >= t->columnCount())
                        break;
                    QTableWidgetItem* it = t->item(p % zeilen, spalte);
                    // A cell without an item counts as empty. A lone "-" is stored as empty too,
                    // even if the user typed it.
                    const QString v = it ? it->text() : QString();
                    (*r.varts)[p] = v == u"-" ? QString() : v;
                }
            }
        }
    } else if (auto* g = qobject_cast<TRechtsRadioGroup*>(w)) {
        RechtsVar::SchreibeZahl(r.varpointer, g->ItemIndex());
    } else if (auto* sw = qobject_cast<TRechtsSchalter*>(w)) {
        if (boolVar && boolVar->p)
            *boolVar->p = sw->isChecked();
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        if (k == eRechtsCtrlMemo) {
            // The variable is set first and keeps the text even if the file cannot be opened.
            // Unlike on reading, the file need not exist already; an existing one is overwritten
            // completely.
            RechtsVar::SchreibeText(r.varpointer, m->toPlainText());
            if (!r.Caption.isEmpty()) {
                QFile f(r.Caption);
                if (DateiPruefung::Oeffne(f, QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
                    f.write(m->toPlainText().toUtf8());
            }
        }
    } else if (auto* lb = qobject_cast<QLabel*>(w)) {
        if (k == eRechtsCtrlSchriftfeld && w->property("text").toString() == u"Beispieltext") {
            // Builds the same family;size;style;colour text that reading splits up. For a font
            // sized in pixels pointSize() is -1, which reading ignores by keeping the label's
            // size.
            const QFont f = lb->font();
            QString st;
            if (f.italic())
                st += u'i';
            if (f.bold())
                st += u'b';
            if (f.underline())
                st += u'u';
            RechtsVar::SchreibeText(r.varpointer,
                QStringLiteral("%1;%2;%3;%4")
                    .arg(f.family())
                    .arg(f.pointSize())
                    .arg(st)
                    .arg(lb->property("schriftfarbe").toInt()));
        }
    } else if (auto* fr = qobject_cast<QFrame*>(w)) {
        if (k == eRechtsCtrlFarbfeld && w->property("text").toString() == u"Farbfeld") {
            // The const applies to the holder in the variant, not to the colour it points to, so
            // the assignment reaches the bound variable. The value comes from the property
            // "farbe", which must therefore be kept up to date along with the palette.
            if (const auto* c = std::get_if<RechtsVar::Color>(&r.varpointer); c && c->p)
                *c->p = fr->property("farbe").toInt();
        }
    }
}
