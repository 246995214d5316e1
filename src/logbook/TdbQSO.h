// The QSO table accessor: one QSO table of one logbook project in one role (log, QSO list,
// export, label or evaluation list, ...). Reads and writes any field by its global column
// number (LbGet, LbSet), keeps the project's stored QSO counts in step with what it adds and
// deletes, and searches by call, date, time and the other keys, including the duplicate test.
//
// Reading every QSO of the current logbook (what the map needs):
//
//     TdbQSO q(ToProjecte().getAktProject(), eLbLog, eDBFlushNein, QString(), eTreiberSQLite, false);
//     for (bool ok = q.Erste(eKAll, eDBLimitAll, QString()); ok; ok = q.Naechste(false, true)) {
//         const QString loc = q.LbGet(GlobCNr::Locator);      // empty: no locator
//         const bool bestaetigt = q.getQSLRS(GlobCNr::QSLr, QChar()) == u'J';
//         const int32_t nr = q.getAutore();                     // the record number
//     }
//
// Nothing reaches the database before Change or Add; the accessor closes the table on
// destruction only when it opened it.
#pragma once

#include "logbook/TdbQSOBase.h"
#include "logbook/enumLbWas.h"
#include "logbook/enumProject.h"
#include "logbook/enumSchluessel.h"

class TdbCall;
class TQsoSaetze;

class TdbQSO : public TdbQSOBase
{
public:
    TdbQSO(TdbProject* dbProjectFest, enumQSO aTyp, enumDBFlushMode flush, const QString& DName,
        enumTreiberTyp TreiberTyp, bool keinTest);
    // The record kind follows from the role and the project's logbook program.
    TdbQSO(TdbProject* dbProjectFest, enumLbWas eLbWas, enumDBFlushMode flush, const QString& DName,
        enumTreiberTyp TreiberTyp, bool keinTest);

    using TdbBase::Erste;
    using TdbBase::Letzte;
    using TdbQSOBase::Add;

    // ---- table, counts -------------------------------------------------------------------
    // The stored counter of the project (not counted).
    int32_t getAnzQSO();
    // Adds the edited record and counts it; MitProjectChange stores the project as well.
    bool Add(enumDBAddTyp Fast, bool MitProjectChange);
    bool Change(enumDBChangeTyp Fast) override;
    // Deletes the current record, counts down and stores the project.
    bool Loesche() override;
    // The same without storing the project (bulk deletes; a final Zaehle puts the count right).
    bool LoescheSchnell();
    bool LeereTabelle(bool loeschen) override;
    // Without a condition the count also becomes the project's stored counter.
    qint64 Zaehle(const QString& sqlzusatz, const QString& distinct) override;
    bool Erste(enumSchluessel eSchluessel, enumDBLimitTyp dbLimit, const QString& SQLZusatz);
    bool Letzte(enumSchluessel eSchluessel, enumDBLimitTyp dbLimit);
    bool FindeNr(int32_t i);
    // Copies d's current QSO into this table (wie: add, change or only the buffers); counted
    // only when the copy was stored.
    bool CopyFrom(TdbBase* d, enumDBcopyWie wie, bool schnell, const QString& Zusatz, bool MitProjectChange);
    void setFlush(enumDBFlushMode e) { flush = e; }
    enumDBFlushMode getFlush() const { return flush; }
    enumProject getProjectTyp() const;
    enumLbWas getLbWas() const { return eLbWas; }

    // ---- reading many QSOs -------------------------------------------------------------------
    // The QSOs that satisfy SQLZusatz (the driver's bound parameters apply), in the order of key
    // eSchluessel, read at once as reference number and record only: for a walk that reads a few
    // fields of every QSO (LbGetAus). The table's own walk and current record stay as they are.
    // False where the table is not SQLite with a record column, or on an SQL error. With
    // gruppeSpalte one QSO for each value of that column (the one stored last).
    bool LeseSaetze(enumSchluessel eSchluessel, const QString& SQLZusatz, TQsoSaetze& saetze,
        const QString& gruppeSpalte = QString());
    // Whether LeseSaetze can read this table (an SQL error aside).
    bool SaetzeLesbar();
    // The text of field Wert of a record read that way, as LbGet gives it for the current one.
    QString LbGetAus(const TLogbuchQn& rec, int Wert);

    // ---- fields -----------------------------------------------------------------------------
    // The text of field Wert (GlobCNr) of the current record, derived values included.
    QString LbGet(int Wert, TdbCall* dbCall = nullptr, TdbCall* dbCallNotiz = nullptr);
    // Writes field Wert into the edited record and keeps band/frequency, time and distance in
    // step. The result is the codec's: true when the value was already there or after a write
    // into a kind-5 or kind-6 record; no caller needs more.
    bool LbSet(int Wert, const QString& s, TdbCall* dbCall = nullptr);
    QString Logbuch_GetQSOStr(int index, const QString& FormatString, bool& IstDatum, int32_t& IstDatumWert,
        TdbCall* dbCall = nullptr, TdbCall* dbCallNotiz = nullptr);
    QString Logbuch_GetQSOStr(int index, const QString& FormatString = QString());
    bool Logbuch_SetQSOStr(int index, const QString& qsostr, TdbCall* dbCall = nullptr);
    // Foreign logbooks: the column whose name is wert (ADIF name).
    QString getADIFPrim(const QString& wert);
    QString getQSOA2000(int index, const QString& FormatString, bool& istdatum, int32_t& IstDatumWert);
    // QSL marks of fields 12 (received) and 13 (sent): 'J' for confirmed / sent, or check
    // when the field holds it; character 0 otherwise.
    QChar getQSLRS(int Wert, QChar check);
    static QChar getQSLRS_Prim(TdbProject* p, int Wert, QChar check, const TLogbuchQn* pc);
    void setQSLRS(int Wert, QChar csetzen, QChar cloeschen);

    // ---- keys and searches ------------------------------------------------------------------
    // Key number of the table for a key choice; 0 when there is none (255: field not keyed).
    uint8_t Schluessel2key(enumSchluessel eSchluessel);
    bool Search_(enumSchluessel eSchluessel, const QString& Wert, enumDBLimitTyp dbLimit, enumDBSearch gleich,
        const QString& sqlzusatz);
    bool Search2_(enumSchluessel eSchluessel, const QString& Wert, enumDBLimitTyp dbLimit,
        enumDBSearch gleich, const QString& sqlzusatz);
    bool SearchCall_(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& sqlzusatz);
    bool SearchCall2(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& sqlzusatz);
    bool SearchDXCC(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& sqlzusatz);
    bool SearchLoc(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& sqlzusatz);
    bool SearchDOK(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& sqlzusatz);
    bool SearchLDK(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& sqlzusatz);
    bool SearchIOTA(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& sqlzusatz);
    bool SearchMLoc(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& sqlzusatz);
    bool SearchState(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& sqlzusatz);
    bool SearchCounty(
        const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const QString& sqlzusatz);
    bool SearchDatum(int32_t von, int32_t bis, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchCallDatum(
        const QString& call, const QString& datum, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchCallDatumUTC(
        const QString& call, int32_t datum, int32_t utc, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchAbNr(int32_t nr, enumDBLimitTyp dbLimit);
    bool FindeCallDatumUTC(const QString& call, const QString& datum, const QString& utc);
    bool FindeCallDatumUTC(const QString& call, int32_t datum, int32_t utc);
    // Duplicate test: the same call, mode and band in the same minute, or within mindiff minutes
    // on either side (across midnight).
    bool SearchCallDatumUTCminuteModeBand(const QString& call, const QString& datum, const QString& utc,
        const QString& mode, const QString& band, enumDBLimitTyp dbLimit, int32_t mindiff);
    bool SearchCallDatumUTCminuteModeBand_alt(const QString& call, const QString& datum, const QString& utc,
        const QString& mode, const QString& band, enumDBLimitTyp dbLimit);

    // ---- repairs and copies -----------------------------------------------------------------
    // The repair after opening a log: Z6 counts as DXCC only from 21.01.2018 on.
    void Korrektur();
    bool KorrigiereDXCCVor(const QString& alt, const QString& neu, const QString& datum, bool meldung);
    // Writes every row again, so mirror columns of a newer table layout get filled.
    void PostNeueFelder();
    // One row of db2's table added to this one by the copy mode of the two roles.
    bool CopyAddSQL(TdbQSO& db2, const QString& zusatz);
    // The copy mode of a row copy from a table of role quelle into one of role ziel.
    static QString CopyModus(enumLbWas ziel, enumLbWas quelle);

private:
    enum Gruppe { gLog, gListe, gZweite, gKeine };
    static Gruppe gruppe(enumLbWas e);
    // Counter of the role's group +1 / -1 (never below 0); false when the role counts nothing.
    bool zaehle(int delta);
    template <class F> bool mitFlush(F&& f);
    void speichereProject(enumDBChangeTyp Fast, const QString& vonwo);
    bool egb() const;
    // A plain text field of a field-chain record (TQsoSaetze::sichtCode) into text, read in
    // place as the codec would give it; false for every other field.
    bool imSatz(const TLogbuchQn& rec, int Wert, QString& text);
    bool sucheMitFenster(const QString& call, const QString& datum, const QString& utc, const QString& mode,
        const QString& band, enumDBLimitTyp dbLimit, int m);

    enumDBFlushMode flush = eDBFlushJa;
    enumLbWas eLbWas = eLbLog;
};
