// The grid controller of the lighthouse list (list 22): number and name in the long, short and
// icon layouts, sorted by number or name, with lighthouses of known position marked. The long
// row keeps its first position for the mark ("."); the short and icon rows carry the mark as a
// segment of one digit's width in front of the number, so the number stays whole and the
// columns stay aligned. The list offers no editing.
#pragma once

#include "lists/TDatenBrowCtrl.h"
#include "lists/TKopfFuss.h"

#include <memory>

class TdbOrte;

class TDatenLighthouseBrowCtrl : public TDatenBrowCtrl
{
public:
    TDatenLighthouseBrowCtrl(
        TpzBrow* brow, bool Uebernahme, TdbBase* dbFeld, QWidget* SkalForm, enumbrLayoutInhalt ebrLayout);
    ~TDatenLighthouseBrowCtrl() override;

    void DoBrowBuildRow(RowRec& RR) override;
    void DoBrowSetHeaderFooter() override;
    void DoBrowInitSortList() override;
    int DoBrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey) override;
    TKopfFuss KopfFuss() const;

    // The row of one lighthouse in a layout; a position other than 0/0 marks it.
    static QString Zeile(
        enumbrLayoutInhalt layout, const QString& nummer, const QString& name, double lat, double lon);

    std::unique_ptr<TdbOrte> dbobuildrow;
};
