#include "lists/TDatenLighthouseBrowCtrl.h"

#include "base/ToStrings.h"
#include "browse/RowRec.h"
#include "browse/TpzBrow.h"
#include "platform/Cp1252.h"
#include "refdata/TdbOrte.h"

TDatenLighthouseBrowCtrl::TDatenLighthouseBrowCtrl(
    TpzBrow* b, bool Uebernahme, TdbBase* dbFeld, QWidget* skalForm, enumbrLayoutInhalt ebrLayout)
    : TDatenBrowCtrl(b, Uebernahme, dbFeld, skalForm, ebrLayout)
{
    if (!brow)
        return;
    brow->InitAnsichtDirekt(uint8_t((1u << ebrLayoutLang) | (1u << ebrLayoutKurz) | (1u << ebrLayoutIcons)));
    const TKeyStr leer = ToStrings.Str2KeyStr(QString());
    // Key 2 is the number.
    brow->InitBrowser(22, browdbFeld, 2, leer, leer, true, SkalForm, false, true, true, false);
    brow->ThemaMusterID = eThemaMusterIDLighthouse;
    brow->OhneDrag = true;
}

TDatenLighthouseBrowCtrl::~TDatenLighthouseBrowCtrl() = default;

QString TDatenLighthouseBrowCtrl::Zeile(
    enumbrLayoutInhalt layout, const QString& nummer, const QString& name, double lat, double lon)
{
    const bool positioniert = lat != 0 || lon != 0;
    if (layout == ebrLayoutKurz || layout == ebrLayoutIcons)
        return (positioniert ? QStringLiteral(".[1]") : QStringLiteral(" [1]")) + nummer
            + QStringLiteral("[8] ") + name + QStringLiteral("[40]");
    QString zeile = u' ' + ToStrings.PadCut(nummer, 9, true) + u';' + ToStrings.PadCut(name, 30, true);
    if (positioniert)
        zeile[0] = u'.';
    return zeile;
}

void TDatenLighthouseBrowCtrl::DoBrowBuildRow(RowRec& RR)
{
    if (!brow)
        return;
    if (!dbobuildrow)
        dbobuildrow = std::make_unique<TdbOrte>(eLighthouse, brow->getBrowTreiberTyp());
    if (!dbobuildrow->reloadRef(RR.Ref)) {
        RR.Row.clear();
        return;
    }
    RR.Row = Cp1252::fromUnicode(Zeile(brow->brLayout, dbobuildrow->Nummer(), dbobuildrow->Name(),
        dbobuildrow->Latitude(), dbobuildrow->Longitude()));
}

TKopfFuss TDatenLighthouseBrowCtrl::KopfFuss() const
{
    TKopfFuss k;
    k.header = u' ' + ToStrings.PadCut(QStringLiteral("Nr"), 6, true) + u';'
        + ToStrings.PadCut(QStringLiteral("Name"), 30, true);
    k.footer = brow && brow->GetCurrentKeyNr() == 2 ? QStringLiteral(" Nr") : QStringLiteral(" Name");
    if (brow && brow->brLayout == ebrLayoutKurz)
        k.ueberschriftKurz = QStringLiteral("Nr[9] / Name");
    k.col2key[1] = 2;
    k.col2key[2] = 3;
    k.felder = QStringLiteral("Nr:Nummer");
    return k;
}

void TDatenLighthouseBrowCtrl::DoBrowSetHeaderFooter()
{
    if (brow)
        KopfFuss().setzeIn(*brow);
}

void TDatenLighthouseBrowCtrl::DoBrowInitSortList()
{
    if (!brow)
        return;
    brow->Sortlistitemsclear();
    brow->SortlistItemsadd(QStringLiteral("Nr"), QString());
    brow->SortlistItemsadd(QStringLiteral("Name"), QString());
}

int TDatenLighthouseBrowCtrl::DoBrowSortList2Key(int i, TKeyStr&, TKeyStr&)
{
    return i + 2;
}
