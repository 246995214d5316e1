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
#include "logbook/enumProject.h"

#include <QByteArray>
#include <array>
#include <memory>

using TarrByteMaxDBBlock = std::array<uint8_t, 52>;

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
    // A copy of it; all zero for a kind without layout.
    TLLogbuch getLL_();
    void setLL(const TLLogbuch& LL);
    QString ImportDatei();
    uint8_t DateiTyp();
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
