// The DB grid view of the list panel: a data grid over the table component of an SQLite table.
// It binds the component to the table of the panel's accessor, turns the panel's key range,
// filter, sort key and header into the component's order, filter and fields, reopens it only
// when these change, positions it on a record (by reference, key, first or last), keeps the
// position across a refresh, moves through it by keys, pages and the panel's scroll bar, and
// builds, sizes and paints the grid's columns.
#pragma once

#include "base/TKeyStr.h"
#include "browse/BrowTypen.h"
#include "browse/TBrowDBTabelle.h"

#include <QString>
#include <memory>

class TpzBrow;
class TpzMouseDBGrid;
class TBrowDBModel;
class QScrollBar;

class TpzBrowDBGridCtrl
{
public:
    explicit TpzBrowDBGridCtrl(TpzBrow* owner);
    ~TpzBrowDBGridCtrl();

    // Creates the grid in the panel's client area.
    void InitBrow();
    // A new table component bound to the table of the panel's accessor; reinit clears its fields.
    void InitDataSource(bool reinit);
    void ReinitFields();
    TBrowDBTabelle* GetDataSet() { return tabelle.get(); }
    TpzMouseDBGrid* DBControl = nullptr;
    TBrowDBModel* Model() const { return model; }

    void SetHeaderFooterPrim(const QString& header, const QString& footer, bool start,
        const TCol2key& col2key, const TbrFormat& format, const QString& felder, bool updateerzwingen,
        bool aktualisierebrowser);
    void SetHeaderFooterPrim2(bool start, const QString& key, qint64 ref, enumBrowRefMode mode,
        bool updateerzwingen, bool aktualisierebrowser);
    void SetAndUpdateBrowserEx(const TKeyStr& key, qint64 ref, enumBrowRefMode mode, bool updateerzwingen);
    void SetDataQuery(bool updateerzwingen, const QString& key, qint64 ref, enumBrowRefMode mode);
    void SetDataQueryPrim(const QString& sorder, bool orderstandard, const QString& swhere,
        const TBrowDBTabelle::Params& params, const QString& fdheader, bool updateerzwingen,
        const QString& NewKeyStr, qint64 NewRef, enumBrowRefMode RefMode);
    void EnableControls_();
    // Refresh with the current record kept on its screen row; the second form keeps it by
    // its row id only.
    void refresh_Position();
    void refresh_Position2();

    qint64 GetCurrentDatRef();
    // 0 when there is a current record; 1 otherwise, an empty table included.
    int GetCurrentRec();
    QString GetFeldWert(const QString& name);

    void FirstPage();
    void LastPage();
    void PageDown();
    void PageUp();
    void LineDown();
    void LineUp();
    void OnScroll(QScrollBar* sender, TScrollCode code, int& pos);
    bool iProcessPostCommand(Qt::KeyboardModifiers shift, int key, bool status);

    // Column widths from the width events, the saved widths or the caption; the total width.
    int GridResetColwidths();
    // In the table layout the last column widens to fill the grid when the columns leave room;
    // it never becomes narrower than its own width.
    void FuelleLetzteSpalte();
    void Reinit();
    bool GetEditorModus() const { return false; }
    void UmschaltungEditMode(bool) { }
    // The scroll bar follows the current record.
    void UpdateScrollBar();

    QString altsqltext;
    QString altFDHeader;
    int FDAnzCalcFields = 0;
    QString FDCalcFields;
    bool warbeforeopen = false;
    bool DisableControls_ = false;
    bool bookmarkvergleichgesperrt = false;
    enumBrowRefMode naechsterRefMode = eBrowRefExakt;
    int FilterCount = 0;
    bool adifbrow = false;
    bool clusterbrow = false;
    // Set by the list switches of the support centre for the large tables.
    bool statischerCursor = false;

    QString lastdataquery_sorder;
    bool lastdataquery_orderstandard = true;
    QString lastdataquery_swhere;
    TBrowDBTabelle::Params lastdataquery_params;
    QString lastdataquery_fdheader;
    QString lastdataquery_NewKeyStr;
    qint64 lastdataquery_NewRef = 0;
    enumBrowRefMode lastdataquery_RefMode = eBrowRefExakt;

private:
    void FDQueryBeforeOpen();
    QString FeldnameAusHeader(const QString& caption) const;
    void monitor(const QString& text) const;
    void zeigeFehler(const QString& text) const;
    void debugZeile(const QString& text) const;
    // The grid shows the component's current record and the bar its position.
    void zeigeAktuell();
    void aktuellVonGrid(int zeile);
    QString aktKey();

    TpzBrow* owner;
    std::unique_ptr<TBrowDBTabelle> tabelle;
    // The last column's own width, before it was widened to fill the grid.
    int letzteSpalteBreite = 0;
    bool inFuellung = false;
    TBrowDBModel* model = nullptr;
    bool inSync = false;
};
