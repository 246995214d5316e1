// The grid controller of the logbook list (list 54): binds the QSO table of a logbook project to
// the list panel and supplies its header with column-to-key map and field list, the sort list
// with the year list of the two date keys, the row texts of the short and icon layouts, the
// calculated columns of the DB grid (flag, DXCC with country, frequencies, ...), and the quick
// search by year, period, day and call. It owns the QSO and prefix table objects it reads rows
// with; the panel's own QSO table belongs to its host.
#pragma once

#include "db/DbEnums.h"
#include "lists/TDatenBrowCtrl.h"
#include "lists/enumShowLogWas.h"
#include "logbook/enumLbWas.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <memory>

class TBrowDBTabelle;
class TDxccAnzeige;
class TdbCall;
class TdbFoto;
class TdbPrefix;
class TdbProject;
class TdbQSO;
class TQsoStandort;

class TDatenQSOBrowCtrl : public TDatenBrowCtrl
{
public:
    // ID is not kept: reinit receives the list's number again. Opens no table.
    TDatenQSOBrowCtrl(int ID, TpzBrow* brow, bool Uebernahme, TdbProject* dbProjectFest, TdbBase* browdbfeld,
        QWidget* Skalform);
    ~TDatenQSOBrowCtrl() override;

    // Binds the grid to the QSO table dbQSOBrow of the project; AnzEintraege receives the
    // number of QSOs. rkey above 0 chooses the start key and with it rlkey/rhkey the range.
    void reinit(int id, QString& caption, QString& AnzEintraege, enumLbWas eLbWas, enumShowLogWas eShowLogWas,
        bool mitInit, bool anderetabelle, TdbProject* dbProjectFest, TdbQSO* dbQSOBrow, bool reinitfields,
        uint8_t rkey, const QString& rlkey, const QString& rhkey);

    // Fills the calculated fields of one record of the DB grid's table; a field is written only
    // when its text changes. Nothing happens while the panel blocks calculated fields.
    void DoBrowCalcFields(TBrowDBTabelle* DataSet, int zeile);
    // The text of a calculated column for the model of the DB grid: the record's fields are
    // filled on the first cell asked of it.
    QString CalcFeld(int zeile, const QString& feld);
    // One calculated column for the current QSO of dbQSO, chosen by its exact name.
    QString DoBrowGetCalcField(const QString& Fieldname, TdbQSO* dbQSO, TdbPrefix* dbPrefix, TdbCall* dbCall);

    void DoBrowBuildRow(RowRec& RR) override;
    void DoBrowSetHeaderFooter() override;
    void DoBrowInitSortList() override;
    int DoBrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey) override;
    TKeyStr DoBrowSuchFeld2KeyStr() override;
    void SchreibeSpalten() override;

    // The quick search: a search text into the key string of the current key; result is left
    // as it is where the text makes none.
    void SuchText2KeyStr(TKeyStr& result, const QString& s);
    // Years, periods, days and the call form into the panel's key range; false sets nothing.
    bool DoOnSuchfeldchange(const QString& ss);

    // Releases the row-building tables; auchqso also the QSO table and the panel's reference.
    void EntferneDBFelder(bool auchqso);

    // Hooks of the panel that the logbook list never raises: the search bar's filter, the
    // list-view drawing and cell editing.
    void SuchleisteFilter() { }
    void BrowOnDrawDBListeUeberschrift() { }
    void BrowOnDrawDBListePanel() { }
    void ListViewFarben() { }
    bool DoBrowTextSelectCell(int, int) { return false; }
    void DoBrowTextausZelle(int, int, const QString&, bool) { }

    // An edited value of the grid's current QSO: stores value into the field of the column
    // headed Header (its caption as shown, or its data field name) and keeps the project's
    // worked/confirmed statistics in step, the QSO counted out as it was and in as changed, in
    // one write transaction. False when no field or QSO fits, the value is no date, time or
    // frequency where the field wants one, or the table does not give back what was typed; the
    // QSO and the statistics then stay as they were.
    bool DoBrowEditorModusSave(const QString& Header, const QString& value);

    // Row-building tables (owned).
    std::unique_ptr<TdbQSO> dbQSOBuildrow;
    std::unique_ptr<TdbPrefix> dbPrefixBuildrow;
    // The DXCC column's captions (made on first use).
    std::unique_ptr<TDxccAnzeige> dxccAnzeige;
    TDxccAnzeige& dxccTexte();
    std::unique_ptr<TdbFoto> dbkFlaggeBuildrow;
    std::unique_ptr<TdbQSO> dbQSOVBuildrow;
    std::unique_ptr<TdbQSO> dbQSOABuildrow;
    std::unique_ptr<TdbQSO> dbQSOEBuildrow;
    std::unique_ptr<TdbQSO> dbQSOGBuildrow;
    std::unique_ptr<TdbQSO> dbQSOBBuildrow;
    // The entity of a QSO whose DXCC field names none, decided as the statistics decide it.
    std::unique_ptr<TQsoStandort> standortBuildrow;

    bool mitinit = false;
    bool spalteninitialisiert = false;
    QString lcstring;
    bool mitlandname = false;
    TdbProject* dbProjectFest = nullptr;
    enumShowLogWas eShowLogWas = eShowLogbuch;
    enumLbWas eLbWas = eLbLog;
    bool EndeOhneAufraeumen = false;
    bool Aufraeumenohnespalten = false;
    bool MitBCMC = false;
    bool LCdirektmode = false;
    bool keincsuchfeldjahr = false;
    enumTreiberTyp FTreiberTyp = eTreiberSQLite;
    bool ForceTreiberTyp = false;
    QString AllFDFilter;

    // Calculated fields written since the start: a repaint of the same record adds none.
    int CalcSchreibungen() const { return calcSchreibungen; }

private:
    bool egb() const;
    bool lc() const { return eShowLogWas == eShowLogCheck; }
    bool flaggenSpalte() const;
    void sicherBuildrow();
    void sicherPrefix();
    // The ADIF number of the QSO's entity for the flag column and the icon rows.
    QString adifDesQSOs(TdbQSO& dbQSO, TdbPrefix* dbPrefix, bool aktuellerSatz);
    // The caption of list column g of the project, adjusted, and the data field name.
    QString spaltenTitel(int g);
    QString feldname(int g);
    QString passeTitelAn(const QString& titel) const;
    bool dxccMitLand() const;
    void fuelleJahresliste(const QString& suffix);
    void setzeBereich(const QString& low, const QString& high);
    TdbQSO* browQSO() const;
    // Whether list column g (a global column number, in a log read from a file the layout's
    // column) shows a frequency, and whether key k sorts by one.
    bool frequenzSpalte(int g);
    bool frequenzSchluessel(int k);
    // Whether key k is one of the two date keys (6 ascending, 36 descending) of the log.
    bool datumsSchluessel(int k);
    // The global column number of the list column headed name; 0 when none is.
    int spalteMitTitel(const QString& name);
    // Whether the table gave back (gelesen) what was typed into field g (wert).
    bool gespeichertWieGetippt(int g, const QString& wert, const QString& gelesen);

    QPointer<TpzBrow> browWache;
    // The record buffer of the calculated fields: its reference and field texts.
    qint64 calcRef = -1;
    QHash<QString, QString> calcWerte;
    int calcSchreibungen = 0;
};
