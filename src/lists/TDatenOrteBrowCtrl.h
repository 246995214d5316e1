// The grid controller shared by the two place lists (German places, world places): opens the
// list panel on its place table by name and builds the one-column rows, header and footer.
// The kinds differ only in table, list number, start key and theme.
#pragma once

#include "lists/TDatenBrowCtrl.h"
#include "lists/TKopfFuss.h"
#include "refdata/enumOrte.h"
#include "ui/enumPaintPanelMuster.h"

#include <memory>

class TdbOrte;

class TDatenOrteBrowCtrl : public TDatenBrowCtrl
{
public:
    ~TDatenOrteBrowCtrl() override;

    void DoBrowBuildRow(RowRec& RR) override;
    void DoBrowSetHeaderFooter() override;
    // The titles for the panel's current layout.
    TKopfFuss KopfFuss() const;

    // Reads the record of the row being built; created on first use.
    std::unique_ptr<TdbOrte> dbobuildrow;

protected:
    TDatenOrteBrowCtrl(TpzBrow* brow, bool Uebernahme, TdbBase* dbFeld, QWidget* SkalForm,
        enumbrLayoutInhalt ebrLayout, enumOrte art, int browID, const QString& lowKey,
        enumThemaMusterID thema);

private:
    enumOrte art;
};
