#include "lists/TDatenIOTABrowCtrl.h"

#include "base/ToStrings.h"
#include "browse/RowRec.h"
#include "browse/TpzBrow.h"
#include "platform/Cp1252.h"
#include "radio/TdbPrefix.h"
#include "refdata/TdbIOTA.h"

TDatenIOTABrowCtrl::TDatenIOTABrowCtrl(TpzBrow* b, bool Uebernahme, bool neben, TdbBase* dbFeld,
    const QString& altiota, QWidget* skalForm, enumbrLayoutInhalt ebrLayout)
    : TDatenBrowCtrl(b, Uebernahme, dbFeld, skalForm, ebrLayout)
    , nebenKarte(neben)
{
    if (!brow)
        return;
    brow->InitAnsichtDirekt(uint8_t((1u << ebrLayoutLang) | (1u << ebrLayoutKurz) | (1u << ebrLayoutIcons)));
    brow->ThemaMusterID = eThemaMusterIDIOTA;
    const TKeyStr leer = ToStrings.Str2KeyStr(QString());
    brow->InitBrowser(
        Uebernahme ? 5 : 4, browdbFeld, 1, leer, leer, false, SkalForm, false, true, true, false);
    // Every cell of the DB grid is painted the grid's own way.
    brow->GridsetOnDrawColumnCell([](QPainter&, const QRect&, int, const QString&, bool) { return false; });
    brow->OhneDrag = true;
    if (auto* iota = dynamic_cast<TdbIOTA*>(browdbFeld); iota && !altiota.isEmpty() && iota->FindeNr(altiota))
        brow->SetAndUpdateBrowser(iota->getWorkRefNr(), eBrowRefExakt, true);
}

TDatenIOTABrowCtrl::~TDatenIOTABrowCtrl() = default;

QString TDatenIOTABrowCtrl::EntitaetsTeil(const QString& nr, const QString& name)
{
    if (nr.contains(QLatin1String("LH"))) {
        const qsizetype auf = name.indexOf(u'(');
        const QString rest = auf < 0 ? name : name.mid(auf + 1);
        const qsizetype zu = rest.indexOf(u')');
        return zu < 0 ? QString() : rest.left(zu);
    }
    const qsizetype strich = name.indexOf(u'-');
    return strich < 0 ? QString() : name.left(strich);
}

void TDatenIOTABrowCtrl::DoBrowBuildRow(RowRec& RR)
{
    if (!brow)
        return;
    if (!dbPrefixBuildrow)
        dbPrefixBuildrow = std::make_unique<TdbPrefix>(ePrefix, eTreiberSQLite);
    if (!dbIOTABuildrow)
        dbIOTABuildrow = std::make_unique<TdbIOTA>(eIOTAStd, eTreiberSQLite, eDBFlushNein);
    if (!dbIOTABuildrow2)
        dbIOTABuildrow2 = std::make_unique<TdbIOTA>(eIOTAKoord, eTreiberSQLite, eDBFlushNein);
    if (!dbIOTABuildrow->reloadRef(RR.Ref)) {
        RR.Row.clear();
        return;
    }
    const QString nr = dbIOTABuildrow->Nr();
    const QString name = dbIOTABuildrow->Name();
    QString zeile = nr + u';' + name;
    const enumbrLayoutInhalt layout = brow->brLayout;
    if (layout == ebrLayoutKurz || layout == ebrLayoutIcons)
        zeile = nr + QStringLiteral("[8] ") + name + QStringLiteral("[40]");
    if (layout == ebrLayoutIcons) {
        const QString teil = EntitaetsTeil(nr, name);
        QString adif = QStringLiteral("0");
        if (!teil.isEmpty() && dbPrefixBuildrow->FindePrefixHeute(teil, false) == 0)
            adif = ToStrings.Str(dbPrefixBuildrow->ADIFNr(), 3);
        zeile += adif + QStringLiteral("[0]");
    }
    if (nebenKarte && brow->GetCurrentKeyNr() == 1) {
        // Without a ";" (short and icon layouts) the field is the whole row; its first six
        // characters are the number, and only they are looked up.
        const QString feld = ToStrings.FindeWertCSV(1, zeile, true).left(6);
        if (dbIOTABuildrow2->FindeNr(feld))
            zeile = u'*' + zeile;
    }
    RR.Row = Cp1252::fromUnicode(zeile);
}

TKopfFuss TDatenIOTABrowCtrl::KopfFuss() const
{
    TKopfFuss k;
    const enumbrLayoutInhalt layout = brow ? brow->brLayout : ebrLayoutLang;
    if (layout == ebrLayoutIcons)
        k.header = ToStrings.PadCut(QStringLiteral("Nr / Name"), 30, true);
    else if (layout == ebrLayoutKurz)
        k.header = QStringLiteral("Nr[8] / Name");
    else
        k.header = u' ' + ToStrings.PadCut(QStringLiteral("Nr"), 10, true) + u';'
            + ToStrings.PadCut(QStringLiteral("Name"), 50, true);
    if (layout == ebrLayoutKurz)
        k.ueberschriftKurz = k.header.trimmed();
    k.col2key[1] = 1;
    k.col2key[2] = 2;
    return k;
}

void TDatenIOTABrowCtrl::DoBrowSetHeaderFooter()
{
    if (brow)
        KopfFuss().setzeIn(*brow);
}

void TDatenIOTABrowCtrl::DoBrowInitSortList()
{
    if (!brow)
        return;
    brow->Sortlistitemsclear();
    brow->SortlistItemsadd(QStringLiteral("Nr"), QString());
    brow->SortlistItemsadd(QStringLiteral("Name"), QString());
}

int TDatenIOTABrowCtrl::DoBrowSortList2Key(int i, TKeyStr&, TKeyStr&)
{
    return i + 1;
}
