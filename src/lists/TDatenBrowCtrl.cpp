#include "lists/TDatenBrowCtrl.h"

#include "base/ToStrings.h"
#include "browse/RowRec.h"
#include "browse/TpzBrow.h"
#include "lists/IFlaggenBilder.h"
#include "platform/TColor.h"
#include "ui/ToLayoutThemen.h"
#include "ui/TpzEdit.h"
#include "ui/TpzForm.h"

#include <QPainter>
#include <QPalette>
#include <QScopedValueRollback>

TDatenBrowCtrl::TDatenBrowCtrl(TpzBrow* Brow, bool, TdbBase* dbFeld, QWidget* skalForm, enumbrLayoutInhalt)
    : browdbFeld(dbFeld)
    , brow(Brow)
    , SkalForm(skalForm)
{ }

TDatenBrowCtrl::~TDatenBrowCtrl() = default;

void TDatenBrowCtrl::DoBrowBuildRow(RowRec&) { }

void TDatenBrowCtrl::DoBrowSetHeaderFooter() { }

void TDatenBrowCtrl::DoBrowInitSortList() { }

int TDatenBrowCtrl::DoBrowSortList2Key(int, TKeyStr&, TKeyStr&)
{
    return 1;
}

TKeyStr TDatenBrowCtrl::DoBrowSuchFeld2KeyStr()
{
    const QString text = brow && brow->eSuchFeld ? brow->eSuchFeld->text() : QString();
    return ToStrings.Str2KeyStr(ToStrings.AnsiUpperCase(text));
}

bool TDatenBrowCtrl::VorAendern(int& aref)
{
    aref = 0;
    qint64 ref = 0;
    if (!brow || !brow->GetRef(ref))
        return false;
    aref = int(ref);
    return true;
}

void TDatenBrowCtrl::NachAendern(bool ok, int aref)
{
    if (ok && brow)
        brow->SetAndUpdateBrowser(aref, eBrowRefExakt, true);
}

bool TDatenBrowCtrl::VorNeu()
{
    return true;
}

void TDatenBrowCtrl::NachNeu(bool ok, int aref)
{
    NachAendern(ok, aref);
}

void TDatenBrowCtrl::SchreibeSpalten()
{
    if (brow)
        brow->speicher_in_registry();
}

void TDatenBrowCtrl::UpdateBrow()
{
    if (!brow)
        return;
    const int index = brow->SortlistItemIndex();
    brow->InitSortList();
    brow->SetSortlistItemIndex(index);
    brow->Wechsle_Sortierung(true);
}

void TDatenBrowCtrl::DrawFlaggeInZelle(
    QPainter& canvas, const QRect& Rect, IFlaggenBilder* dbf, const QString& adif, bool GridcolorAlsHG)
{
    double scale = 1.0;
    if (brow)
        if (auto* form = qobject_cast<TpzForm*>(brow->SkalForm))
            scale = form->Wert2ScreenX(100, false, eFontFaktorUndef) / 100.0;
    if (GridcolorAlsHG) {
        // A painter handed over without a brush carries black as its colour: the cell's own
        // colour is then the grid's base colour, so a cell without a flag stays a bare cell.
        const QColor zelle = canvas.brush().style() != Qt::NoBrush ? canvas.brush().color()
            : brow                                                 ? brow->palette().color(QPalette::Base)
                                                                   : QColor(Qt::white);
        const TColor c = layoutThemen().ColorSwitch_gc(
            TColors::fromQColor(zelle), QStringLiteral("Grid"), QStringLiteral("Zelle"));
        canvas.fillRect(Rect, TColors::toQColor(c));
    }
    const QString a = adif.trimmed();
    if (a.isEmpty() || a == QLatin1String("0") || inDrawFlaggeInZelle || !dbf)
        return;
    const int dpi = brow ? brow->logicalDpiX() : 0;
    // A repaint reached through message processing during the lookup must not draw again; the
    // guard is released on every way out, an exception included.
    const QScopedValueRollback<bool> waechter(inDrawFlaggeInZelle, true);
    const int index = dbf->InImageListeTemp(a, dpi);
    if (index == -1 && QString::number(dbf->AktADIF()) != a && dbf->FindeMitADIF(a))
        dbf->AddImageListTemp(26, 17, true, scale, dpi);
    dbf->ZeichneInCanvas(canvas, Rect, true, true, dpi, a, index);
}
