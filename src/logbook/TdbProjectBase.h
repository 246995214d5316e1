// Accessor of one project table: holds the current record as last read and the edited record
// that setters change and Change and Add store, for one record kind (project, evaluation, label
// or note). Reads and writes go through the table definition ToDatProject().
#pragma once

#include "db/TdbBase.h"
#include "logbook/ProjectEinstellungen.h"
#include "logbook/TAuswertung.h"
#include "logbook/TRecLabel.h"
#include "logbook/TRecLabelNotiz.h"
#include "logbook/TRecProject.h"
#include "logbook/enumDateiTyp.h"
#include "logbook/enumProject.h"

#include <QByteArray>
#include <array>
#include <memory>

using TarrByteMaxDBBlock = std::array<uint8_t, 52>;
using TarrSmallIntMaxDBBlock = std::array<int16_t, 52>;

class TdbProjectBase : public TdbBase
{
public:
    TdbProjectBase(enumProject Typ, uint8_t Nr, enumTreiberTyp TreiberTyp);
    ~TdbProjectBase() override;

    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    QString getHauptKeyStr() override;
    uint8_t getHauptKeyNr() override { return 1; }

    virtual bool Change(enumDBChangeTyp Fast);
    virtual bool Add();
    virtual void Clear();
    virtual void setLogVorgabe(const TLogVorgabe& LV);

    enumProject GetTyp() const { return Typ; }
    bool mitOpenDB() const { return mitopendb; }

    // The record number, name and remark of the edited record.
    int32_t autore() const;
    QString Name() const;
    void setName(const QString& s);
    QString Bemerkung() const;
    void setBemerkung(const QString& s);
    QString Gruppe() const;

    // The logbook layout of the edited record (projects, evaluations, labels); nullptr else.
    TLLogbuch* getLLP();
    const TLLogbuch* getLLP() const;
    // A copy of it; all zero for a kind without layout.
    TLLogbuch getLL_();
    void setLL(const TLLogbuch& LL);
    QString ImportDatei();
    enumDateiTyp DateiTyp();
    QString LogbuchProgramm();

    // The entry defaults of the edited project; an evaluation answers with the current
    // project's. nullptr for other kinds.
    TLogVorgabe* getLogVorgabeP();
    TLogBuchA2000* getLogVorgabePL();
    // Copies the entry defaults into dest; leaves dest as it is for a kind without them.
    void getLogVorgabe_(TLogVorgabe& dest);

    // Field definition index (1 to 60 for projects and evaluations, 1 to 100 for labels), the
    // default entry standing in for an empty slot. Read-only: the defaults are shared by every
    // accessor, and a project's empty slot is filled in its own record, never in the defaults.
    const TLBFeld* getLBFeldP(int index, bool EGB);
    TLBFeld getLBFeld(int index, bool EGB);
    // The whole field table as getLBFeldP yields it entry by entry (entries 61 to 100 empty for
    // projects and evaluations; the default table for labels).
    const TLBFelderDK3_100* getLBFelderP(bool EGB);
    TLBFelderDK3_100 getLBFelder(bool EGB);
    void setLBFelder(const TLBFelderDK3_100& t);
    int LBFeldMin() const;
    int LBFeldMax() const;
    int GlobCNr2LBIndex(int GlobCNr, bool EGB);
    // Whether an entry of the field table (as getLBFeldP yields it) stores field `code`. Reads
    // the record's entries in place: every field read of every QSO asks this.
    bool HatLBFeldWert(int code, bool EGB);
    void PackLBFelder(TLBFelderDK3_100&) { }

    // Used length of the text block of projects and labels, 0 to the block's size. A length
    // outside it is refused: nothing changes and the answer is false.
    int32_t LBlockgroesse() const;
    bool setLBlockgroesse(int32_t n);

    // The plain settings of the project record (ProjectEinstellungen.h): getter named after the
    // setting, setter "set" plus the name; texts cut to the field, switches stored as the field
    // type has them (255 or 1). On a kind the setting does not serve a getter gives the neutral
    // value and a setter does nothing.
#define MORVATH_EINST_DECL(T, get, set, pf, af, d)                                                           \
    typename Einst<EinstTyp::T>::Wert get();                                                                 \
    void set(typename Einst<EinstTyp::T>::Param v);
    MORVATH_PROJECT_EINSTELLUNGEN(MORVATH_EINST_DECL)
#undef MORVATH_EINST_DECL

    // Entry index (1 to 30) of the single-mode lists; outside it empty and nothing written.
    QString getStabEinzelModi(int index);
    void setStabEinzelModi(int index, const QString& s);
    QString getStatalleEinzelModi(int index);
    void setStatalleEinzelModi(int index, const QString& s);
    // The export address: a project keeps it in two fields of 30, an evaluation in one of 60.
    QString exportnachadresse();
    void setExportnachAdresse(const QString& s);
    // 0 stored reads as 100 percent.
    int32_t LEScaleI();
    void setLEScaleI(int32_t i);
    // Shared by projects and labels.
    int32_t lfdNummer();
    void setlfdNummer(int32_t i);
    int32_t DSAnzahl();
    void setDSAnzahl(int32_t i);
    // Counters of the layout (projects, evaluations and the label kind itself).
    int32_t LogbuchAnzahl();
    void setLogbuchAnzahl(int32_t i);
    int32_t QSOAnzahl();
    void setQSOAnzahl(int32_t i);
    // Favourite fields of the entry window (kind eProjectProject only).
    TarrByteMaxDBBlock QSOFelderFavoriten();
    void setQSOFelderFavoriten(const TarrByteMaxDBBlock& t);
    bool QSOFelderFavoritenTexthint();
    void setQSOFelderFavoritenTexthint(bool b);
    bool QSOFelderFavoritenInfoUnten();
    void setQSOFelderFavoritenInfounten(bool b);
#define MORVATH_EINST_DECL(T, get, set, f)                                                                   \
    typename Einst<EinstTyp::T>::Wert get();                                                                 \
    void set(typename Einst<EinstTyp::T>::Param v);
    MORVATH_AUSWERTUNG_EINSTELLUNGEN(MORVATH_EINST_DECL)
    MORVATH_LABEL_EINSTELLUNGEN(MORVATH_EINST_DECL)
#undef MORVATH_EINST_DECL

    // Per stage of an evaluation (Vorauswahl to Gesperrt): its column indexes and columns.
    TarrByteMaxDBBlock VorauswahlSpaltenIndexe()
    {
        return stufenIndexe(0);
    }
    TarrByteMaxDBBlock AuswahlSpaltenIndexe()
    {
        return stufenIndexe(1);
    }
    TarrByteMaxDBBlock EingereichtSpaltenIndexe()
    {
        return stufenIndexe(2);
    }
    TarrByteMaxDBBlock BestaetigtSpaltenIndexe()
    {
        return stufenIndexe(3);
    }
    TarrByteMaxDBBlock GesperrtSpaltenIndexe()
    {
        return stufenIndexe(4);
    }
    void setVorauswahlSpaltenIndexe(const TarrByteMaxDBBlock& t)
    {
        setStufenIndexe(0, t);
    }
    void setAuswahlSpaltenIndexe(const TarrByteMaxDBBlock& t)
    {
        setStufenIndexe(1, t);
    }
    void setEingereichtSpaltenIndexe(const TarrByteMaxDBBlock& t)
    {
        setStufenIndexe(2, t);
    }
    void setBestaetigtSpaltenIndexe(const TarrByteMaxDBBlock& t)
    {
        setStufenIndexe(3, t);
    }
    void setGesperrtSpaltenIndexe(const TarrByteMaxDBBlock& t)
    {
        setStufenIndexe(4, t);
    }
    TarrSmallIntMaxDBBlock VorauswahlSpalten_()
    {
        return stufenSpalten(0);
    }
    TarrSmallIntMaxDBBlock AuswahlSpalten_()
    {
        return stufenSpalten(1);
    }
    TarrSmallIntMaxDBBlock EingereichtSpalten_()
    {
        return stufenSpalten(2);
    }
    TarrSmallIntMaxDBBlock BestaetigtSpalten_()
    {
        return stufenSpalten(3);
    }
    TarrSmallIntMaxDBBlock GesperrtSpalten_()
    {
        return stufenSpalten(4);
    }
    void setVorauswahlSpalten_(const TarrSmallIntMaxDBBlock& t)
    {
        setStufenSpalten(0, t);
    }
    void setAuswahlSpalten_(const TarrSmallIntMaxDBBlock& t)
    {
        setStufenSpalten(1, t);
    }
    void setEingereichtSpalten_(const TarrSmallIntMaxDBBlock& t)
    {
        setStufenSpalten(2, t);
    }
    void setBestaetigtSpalten_(const TarrSmallIntMaxDBBlock& t)
    {
        setStufenSpalten(3, t);
    }
    void setGesperrtSpalten_(const TarrSmallIntMaxDBBlock& t)
    {
        setStufenSpalten(4, t);
    }
    // One column (1 to 52); true only when it changed.
    bool setVorauswahlSpalte(int index, int wert)
    {
        return setStufenSpalte(0, index, wert);
    }
    bool setAuswahlSpalte(int index, int wert)
    {
        return setStufenSpalte(1, index, wert);
    }
    bool setEingereichtSpalte(int index, int wert)
    {
        return setStufenSpalte(2, index, wert);
    }
    bool setBestaetigtSpalte(int index, int wert)
    {
        return setStufenSpalte(3, index, wert);
    }
    bool setGesperrtSpalte(int index, int wert)
    {
        return setStufenSpalte(4, index, wert);
    }

    // The attached note of an evaluation or a label kind.
    int32_t RefNotiz();
    void setRefNotiz(int32_t i);
    void setGruppe(const QString& s);
    // A label keeps its printer name in two fields, 15 and 14 characters.
    QString drucker();
    void setdrucker(const QString& s);
    // The label's 60000-byte block; getLBB leaves dest as it is for other kinds.
    void getLBB(QByteArray& dest);
    void setLBB(const QByteArray& b);
    void clearLBB();
    // A note's text: one byte per character (the low 8 bits), at most the block's size.
    QString SNotiz();
    void setSNotiz(const QString& s);

    // Web services: the account and upload state per service. A service the operation does not
    // serve gives the neutral value and is not written.
    QString webdbcall(enumExternWebdb e);
    void setwebdbcall(enumExternWebdb e, const QString& s);
    QString webdbpasswort(enumExternWebdb e);
    void setwebdbpasswort(enumExternWebdb e, const QString& s);
    QString webdbspezial(enumExternWebdb e);
    void setwebdbspezial(enumExternWebdb e, const QString& s);
    QString webdbqsosince(enumExternWebdb e);
    void setwebdbqsosince(enumExternWebdb e, const QString& s);
    int32_t webdbletztdatum(enumExternWebdb e);
    void setwebdbletztdatum(enumExternWebdb e, int32_t i);
    QString webdbexportnicht_(enumExternWebdb e);
    void setwebdbexportnicht_(enumExternWebdb e, const QString& s);
    QChar webdbexportsent(enumExternWebdb e);
    void setwebdbexportsent(enumExternWebdb e, QChar c);
    enumWebdbauto webdbauto(enumExternWebdb e);
    void setwebdbauto(enumExternWebdb e, enumWebdbauto a);
    bool webdbprogrammende(enumExternWebdb e, int wo);
    void setwebdbProgrammende(enumExternWebdb e, int wo, bool b);
    uint8_t webdbprogrammendeWann(enumExternWebdb e, int wo);
    void setwebdbProgrammendeWann(enumExternWebdb e, int wo, uint8_t b);
    QString ExternADIFStationCall(int Nr);
    void setExternADIFStationCall(int Nr, const QString& s);

    // Entry window: panes and switches per layout, the layout in use, splitter positions (kept
    // for the standard layout only).
    static enumLEFenster Byte2LEFenster(uint8_t b);
    static uint8_t LEFenster2byte(enumLEFenster f);
    enumLEFenster LEAnzeigeUnten1(enumLELayoutMode m)
    {
        return Byte2LEFenster(leByte(0, m));
    }
    enumLEFenster LEAnzeigeUnten2(enumLELayoutMode m)
    {
        return Byte2LEFenster(leByte(1, m));
    }
    enumLEFenster LEAnzeigeUnten3(enumLELayoutMode m)
    {
        return Byte2LEFenster(leByte(2, m));
    }
    enumLEFenster LEAnzeigerechts1(enumLELayoutMode m)
    {
        return Byte2LEFenster(leByte(3, m));
    }
    enumLEFenster LEAnzeigerechts2(enumLELayoutMode m)
    {
        return Byte2LEFenster(leByte(4, m));
    }
    void setLEAnzeigeUnten1(enumLEFenster f, enumLELayoutMode m)
    {
        setLEByte(0, m, LEFenster2byte(f));
    }
    void setLEAnzeigeUnten2(enumLEFenster f, enumLELayoutMode m)
    {
        setLEByte(1, m, LEFenster2byte(f));
    }
    void setLEAnzeigeUnten3(enumLEFenster f, enumLELayoutMode m)
    {
        setLEByte(2, m, LEFenster2byte(f));
    }
    void setLEAnzeigerechts1(enumLEFenster f, enumLELayoutMode m)
    {
        setLEByte(3, m, LEFenster2byte(f));
    }
    void setLEAnzeigerechts2(enumLEFenster f, enumLELayoutMode m)
    {
        setLEByte(4, m, LEFenster2byte(f));
    }
    bool splittervh_unten(enumLELayoutMode m)
    {
        return leByte(5, m) != 0;
    }
    void setSplittervh_unten(bool b, enumLELayoutMode m)
    {
        setLEByte(5, m, b ? 255 : 0);
    }
    bool LEEingabeunten(enumLELayoutMode m)
    {
        return leByte(6, m) != 0;
    }
    void setLEEingabeunten(bool b, enumLELayoutMode m)
    {
        setLEByte(6, m, b ? 255 : 0);
    }
    bool LEFenstereng(enumLELayoutMode m)
    {
        return leByte(7, m) != 0;
    }
    void setLEFenstereng(bool b, enumLELayoutMode m)
    {
        setLEByte(7, m, b ? 255 : 0);
    }
    uint8_t externauto(enumLELayoutMode m)
    {
        return leByte(8, m);
    }
    void setexternauto(uint8_t b, enumLELayoutMode m)
    {
        setLEByte(8, m, b);
    }
    uint8_t externclusternichtschliessen(enumLELayoutMode m)
    {
        return leByte(9, m);
    }
    void setexternclusternichtschliessen(uint8_t b, enumLELayoutMode m)
    {
        setLEByte(9, m, b);
    }
    enumLELayoutMode aktlbmode();
    void setaktlbmode(enumLELayoutMode b);
    uint16_t getSplitterrechts1(enumLEFenster f, enumLELayoutMode m)
    {
        return splitter(0, f, m);
    }
    uint16_t getSplitterrechtsv1(enumLEFenster f, enumLELayoutMode m)
    {
        return splitter(1, f, m);
    }
    uint16_t getSplitterrechts2(enumLEFenster f, enumLELayoutMode m)
    {
        return splitter(2, f, m);
    }
    uint16_t getSplitterrechtsv2(enumLEFenster f, enumLELayoutMode m)
    {
        return splitter(3, f, m);
    }
    uint16_t getsplitterunten1(enumLEFenster f, enumLELayoutMode m)
    {
        return splitter(4, f, m);
    }
    uint16_t getsplitterunten2(enumLEFenster f, enumLELayoutMode m)
    {
        return splitter(5, f, m);
    }
    uint16_t getsplitterunten3(enumLEFenster f, enumLELayoutMode m)
    {
        return splitter(6, f, m);
    }
    uint16_t getsplitteruntenv1(enumLEFenster f, enumLELayoutMode m)
    {
        return splitter(7, f, m);
    }
    uint16_t getsplitteruntenv2(enumLEFenster f, enumLELayoutMode m)
    {
        return splitter(8, f, m);
    }
    uint16_t getsplitteruntenv3(enumLEFenster f, enumLELayoutMode m)
    {
        return splitter(9, f, m);
    }
    void setsplitterrechts1(enumLEFenster f, int w, enumLELayoutMode m)
    {
        setSplitter(0, f, w, m);
    }
    void setsplitterrechtsv1(enumLEFenster f, int w, enumLELayoutMode m)
    {
        setSplitter(1, f, w, m);
    }
    void setsplitterrechts2(enumLEFenster f, int w, enumLELayoutMode m)
    {
        setSplitter(2, f, w, m);
    }
    void setsplitterrechtsv2(enumLEFenster f, int w, enumLELayoutMode m)
    {
        setSplitter(3, f, w, m);
    }
    void setsplitterunten1(enumLEFenster f, int w, enumLELayoutMode m)
    {
        setSplitter(4, f, w, m);
    }
    void setsplitterunten2(enumLEFenster f, int w, enumLELayoutMode m)
    {
        setSplitter(5, f, w, m);
    }
    void setsplitterunten3(enumLEFenster f, int w, enumLELayoutMode m)
    {
        setSplitter(6, f, w, m);
    }
    void setsplitteruntenv1(enumLEFenster f, int w, enumLELayoutMode m)
    {
        setSplitter(7, f, w, m);
    }
    void setsplitteruntenv2(enumLEFenster f, int w, enumLELayoutMode m)
    {
        setSplitter(8, f, w, m);
    }
    void setsplitteruntenv3(enumLEFenster f, int w, enumLELayoutMode m)
    {
        setSplitter(9, f, w, m);
    }
    uint16_t getsplitterobenunten_(enumLELayoutMode)
    {
        return 0;
    }
    void setsplitterobenunten_(int wert, enumLELayoutMode m);

    bool AutoCheck() const
    {
        return false;
    }
    void setAutoCheck(bool) { }

    // The record buffers for whoever works on single fields (settings accessors, tests). Only
    // the pair of the object's own kind is ever read or written by the table.
    TRecProject& iRecProject()
    {
        return *iProject;
    }
    TRecProject& neuRecProject()
    {
        return *neuProject;
    }
    TAuswertung& iRecAuswertung()
    {
        return *iAuswertung;
    }
    TAuswertung& neuRecAuswertung()
    {
        return *neuAuswertung;
    }
    TRecLabel& iRecLabel()
    {
        return *iLabel;
    }
    TRecLabel& neuRecLabel()
    {
        return *neuLabel;
    }
    TRecLabelNotiz& iRecNotiz()
    {
        return *iNotiz;
    }
    TRecLabelNotiz& neuRecNotiz()
    {
        return *neuNotiz;
    }

protected:
    enumProject Typ;
    bool mitopendb = false;

private:
    template <EinstTyp T>
    typename Einst<T>::Wert liesEinst(const RecFeld& pf, const RecFeld& af, EinstDienst d);
    template <EinstTyp T>
    void schreibEinst(const RecFeld& pf, const RecFeld& af, EinstDienst d, typename Einst<T>::Param v);
    TarrByteMaxDBBlock stufenIndexe(int stufe);
    void setStufenIndexe(int stufe, const TarrByteMaxDBBlock& t);
    TarrSmallIntMaxDBBlock stufenSpalten(int stufe);
    void setStufenSpalten(int stufe, const TarrSmallIntMaxDBBlock& t);
    bool setStufenSpalte(int stufe, int index, int wert);
    uint8_t leByte(int was, enumLELayoutMode m);
    void setLEByte(int was, enumLELayoutMode m, uint8_t b);
    uint16_t splitter(int welcher, enumLEFenster f, enumLELayoutMode m);
    void setSplitter(int welcher, enumLEFenster f, int wert, enumLELayoutMode m);
    bool istProjekt() const
    {
        return Typ == eProjectProject || Typ == eProjectProjectTemp;
    }
    // The current project's edited record, for the settings an evaluation reads from it.
    TRecProject* aktProjektRec();

    // The edited (neu) or current record of the kind as bytes; nullptr for the kind without table.
    uint8_t* roh(bool neu);
    int recGroesse() const;
    bool schreibe(bool neu, enumDBChangeTyp Fast);
    // The used length of the edited record lies inside its block (always for other kinds).
    bool laengeGueltig() const;

    std::unique_ptr<TLBFelderDK3_100> LBFelderIntern;
    std::unique_ptr<TRecProject> iProject, neuProject;
    std::unique_ptr<TAuswertung> iAuswertung, neuAuswertung;
    std::unique_ptr<TRecLabel> iLabel, neuLabel;
    std::unique_ptr<TRecLabelNotiz> iNotiz, neuNotiz;
};
