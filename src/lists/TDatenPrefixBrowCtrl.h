// The grid controller of the DXCC list: the prefix table in the list panel with its sort list
// and key ranges, the column titles and footer of each key, the calculated columns (German
// country name, locator, beam heading and distance from the own locator) and the flag column.
// Developer call signs (a setting) switch on more sort orders and columns. The list keeps no
// settings from one start to the next (list number 0).
#pragma once

#include "lists/TDatenBrowCtrl.h"
#include "lists/TKopfFuss.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <memory>

class TBrowDBTabelle;
class TdbPrefix;

class TDatenPrefixBrowCtrl : public TDatenBrowCtrl
{
public:
    // dbFeld is the host's prefix accessor and stays the host's. Opens the panel on Keynr.
    TDatenPrefixBrowCtrl(TpzBrow* brow, bool Uebernahme, const QString& VonLoc, uint8_t Keynr, bool Karte,
        TdbBase* dbFeld, QWidget* Skalform, enumbrLayoutInhalt ebrLayout);
    ~TDatenPrefixBrowCtrl() override;

    // Opens the panel on key Keynr with that key's range.
    void reinit(int Keynr);

    void DoBrowSetHeaderFooter() override;
    void DoBrowInitSortList() override;
    int DoBrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey) override;
    TKeyStr DoBrowSuchFeld2KeyStr() override;
    // The titles of the panel's current key.
    TKopfFuss KopfFuss() const;

    // Fills the calculated columns of one row of the DB grid's table. A row that fails shows a
    // notice; its columns not yet set stay empty and the grid goes on.
    void DoBrowCalcFields(TBrowDBTabelle* DataSet, int zeile);
    // The panel's calculated-field request: the row's columns are filled on the first cell.
    QString CalcFeld(int zeile, const QString& feld);
    // One calculated column for the current record of dbPrefix.
    virtual QString DoBrowGetCalcField(const QString& Fieldname, TdbPrefix* dbPrefix);
    // Draws a cell of the flag column (column 0 with flags in lists on): the cell colour, then a
    // red cross for a text beginning with "-", the entity's flag for any other text, nothing
    // more for an empty one. False when the cell is not the flag column's: the panel draws it.
    bool PrefixBrowOnDrawColumnCell(
        QPainter& canvas, const QRect& Rect, int DataCol, const QString& text, bool fokussiert);

    // Developer mode: the own call is one of the developer call signs of the settings. Asked
    // anew at every use.
    bool IstEntwicklerCall() const;

    // The column titles with their padded widths, and the title-to-field map of the panel.
    static QString Titel(const QString& t);
    static const QString TitelMap;

    QString VonLoc;
    std::unique_ptr<TdbPrefix> dbPrefixBuildrow;
    // The flag pictures; created at the first flag cell when none was handed in.
    std::unique_ptr<IFlaggenBilder> dbfKFlaggeBuildrow;
    int ID = 0;
    bool AufKarteWin = false;

private:
    bool flaggen() const;
    QString trenner() const;
    QPointer<TpzBrow> browWache;
    qint64 calcRef = -1;
    QHash<QString, QString> calcWerte;
};
