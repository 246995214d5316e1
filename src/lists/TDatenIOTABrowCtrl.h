// The grid controller of the IOTA island groups (list 4, 5 when picking): number and name in the
// long, short and icon layouts, the entity's ADIF number carried undrawn in the icon row, and
// beside the map a "*" for groups the map can show (found in the coordinates table) while the
// list is sorted by number. The list offers no editing.
#pragma once

#include "lists/TDatenBrowCtrl.h"
#include "lists/TKopfFuss.h"

#include <memory>

class TdbIOTA;
class TdbPrefix;

class TDatenIOTABrowCtrl : public TDatenBrowCtrl
{
public:
    // altiota, when found, is the record the list starts on.
    TDatenIOTABrowCtrl(TpzBrow* brow, bool Uebernahme, bool nebenKarte, TdbBase* dbFeld,
        const QString& altiota, QWidget* SkalForm, enumbrLayoutInhalt ebrLayout);
    ~TDatenIOTABrowCtrl() override;

    void DoBrowBuildRow(RowRec& RR) override;
    void DoBrowSetHeaderFooter() override;
    void DoBrowInitSortList() override;
    int DoBrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey) override;
    TKopfFuss KopfFuss() const;

    // The part of a group's name that names its entity: for a lighthouse group ("LH" in the
    // number) the text in brackets, else the text before the first "-"; empty when none.
    static QString EntitaetsTeil(const QString& nr, const QString& name);

    bool nebenKarte = false;
    std::unique_ptr<TdbPrefix> dbPrefixBuildrow;
    std::unique_ptr<TdbIOTA> dbIOTABuildrow;
    std::unique_ptr<TdbIOTA> dbIOTABuildrow2;
};
