#include "lists/TDatenOrteBrowCtrl.h"

#include "base/ToStrings.h"
#include "browse/RowRec.h"
#include "browse/TpzBrow.h"
#include "platform/Cp1252.h"
#include "refdata/TdbOrte.h"

TDatenOrteBrowCtrl::TDatenOrteBrowCtrl(TpzBrow* b, bool Uebernahme, TdbBase* dbFeld, QWidget* skalForm,
    enumbrLayoutInhalt ebrLayout, enumOrte a, int browID, const QString& lowKey, enumThemaMusterID thema)
    : TDatenBrowCtrl(b, Uebernahme, dbFeld, skalForm, ebrLayout)
    , art(a)
{
    if (!brow)
        return;
    // Key 2 is the name.
    brow->InitBrowser(browID, browdbFeld, 2, ToStrings.Str2KeyStr(lowKey), ToStrings.Str2KeyStr(QString()),
        true, SkalForm, false, true, true, false);
    brow->ThemaMusterID = thema;
    brow->OhneDrag = true;
}

TDatenOrteBrowCtrl::~TDatenOrteBrowCtrl() = default;

void TDatenOrteBrowCtrl::DoBrowBuildRow(RowRec& RR)
{
    if (!brow)
        return;
    if (!dbobuildrow)
        dbobuildrow = std::make_unique<TdbOrte>(art, brow->getBrowTreiberTyp());
    // Every view reads the row's record by its reference, the painted list view included.
    if (!dbobuildrow->reloadRef(RR.Ref)) {
        RR.Row.clear();
        return;
    }
    RR.Row = Cp1252::fromUnicode(u' ' + dbobuildrow->Name());
}

TKopfFuss TDatenOrteBrowCtrl::KopfFuss() const
{
    TKopfFuss k;
    k.header = u' ' + ToStrings.PadCut(QStringLiteral("Name"), 20, true);
    k.footer = QStringLiteral(" Name");
    if (brow && brow->brLayout == ebrLayoutKurz)
        k.ueberschriftKurz = k.header.trimmed();
    return k;
}

void TDatenOrteBrowCtrl::DoBrowSetHeaderFooter()
{
    if (brow)
        KopfFuss().setzeIn(*brow);
}
