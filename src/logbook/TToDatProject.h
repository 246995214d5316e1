// Table definition of every project table: the sibling product's logbook projects, the
// evaluations with their notes, and the QSL label layouts with templates, samples, temporary
// copies and notes. Knows per kind the table name, folder, record sizes, file group, keys,
// columns and the mapping between record and columns, and opens and closes the tables for the
// project accessors. One global object, reached through ToDatProject().
#pragma once

#include "db/ToDatBase.h"
#include "logbook/enumProject.h"

#include <QString>
#include <array>

class TdbTreiber;

class TToDatProject : public ToDatBase
{
public:
    TToDatProject() = default;
    ~TToDatProject() override;
    TToDatProject(const TToDatProject&) = delete;
    TToDatProject& operator=(const TToDatProject&) = delete;

    // Opens the tables of the set in a fixed order and stops at the first that fails; true when
    // none failed. Nr numbers the temporary label table.
    bool Open(enumsetProject was, TdbTreiber*& TreiberLocal, uint8_t Nr, enumTreiberTyp TreiberTyp);
    void Close(enumsetProject was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    // The handle serving the kind: the caller's own on SQLite, the shared one on ISAM; none when
    // it does not serve the driver kind.
    TdbTreiber* GetDB(
        enumProject was, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal, bool TestTreiber);
    // The repairs of the label tables; a repair never starts another one.
    void Korrektur(
        enumDBKorrektur eK, enumsetProject was, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);

    // Name of the project table from the sibling product's data and program folders.
    static QString ProjectTabellenName(const QString& datenOrdner, const QString& programmOrdner);
    // "WJLTMP" and the number in four digits.
    static QString LabelTempName(uint8_t Nr);
    // The record's stored length for a kind: fixed part plus the used block (clamped).
    static int GespeicherteLaenge(enumProject was, const void* rec);
    // Record size of a kind; 0 for the kind without table.
    static int RecGroesse(enumProject was);

    // What a kind's table is made of: sizes, file group, conversion, key builder of the legacy
    // file, column mapper, columns and keys.
    struct TProjectTabelle
    {
        int sizeRec = 0;
        int sizeVarRec = 0;
        enumTreiberTabelleGruppe gruppe = eTreiberTabUserTemp;
        enumDBKonvertTyp konvert = eTreiberKonvertNo;
        FuncBuildKey keyFunc = nullptr;
        FelderZuordnenProc zuordnen = nullptr;
        QStringList felder;
        ToKeys keys;
    };
    static TProjectTabelle Tabelle(enumProject was);

    bool inKorrektur = false;

private:
    // One shared handle per table; the project and the temporary project share one.
    enum Slot {
        sProject,
        sAuswertung,
        sAuswertungNotiz,
        sLabel,
        sLabelTemp,
        sLabelBsp,
        sLabelVorlage,
        sLabelVorlage2,
        sLabelNotiz,
        sVorlageNotiz,
        sAnzahl,
        sKeiner = sAnzahl
    };
    static Slot slotVon(enumProject was);
    bool oeffne(enumProject was, TdbTreiber*& TreiberLocal, uint8_t Nr, enumTreiberTyp TreiberTyp);

    std::array<TdbTreiber*, sAnzahl> dbTreiber {};
};

TToDatProject& ToDatProject();
