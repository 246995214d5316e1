// The definition of the picture tables: which table serves which picture kind, their files,
// keys and columns, opening and closing them by a set of kinds, the upgrade of picture tables
// of an older layout and the repairs run when they close.
#pragma once

#include "db/ToDatBase.h"
#include "photos/enumFoto.h"

class TdbTreiber;

class ToDatFoto : public ToDatBase
{
public:
    ~ToDatFoto() override;

    // Opens the tables of the kinds in was, in a fixed order, and stops at the first that
    // fails. Verzeichnis places the folder thumbnails (WJQSLT) inside that folder.
    bool Open(enumsetFoto was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp,
        const QString& Verzeichnis = {});
    void Close(enumsetFoto was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    TdbTreiber* GetDB(
        enumFoto was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal, bool TestTreiber = false);
    static QString GetDatName(enumFoto was);
    // The repair of the shipped DXCC photos, at close and update only, never inside itself.
    void Korrektur(enumDBKorrektur eK, enumsetFoto was, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);

    // Brings a picture table of the older layout (no "hatThumb") up to date and adds the
    // indexes of the picture flags. Every row stays; the rebuild is one transaction.
    static void KonvertiereFotoTabelle(enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal);

    // The column lists of the five record types.
    static const QStringList& FelderADIF();
    static const QStringList& FelderQSL();
    static const QStringList& FelderGruppe();
    static const QStringList& FelderFlagge();
    static const QStringList& FelderCIAMap();

    bool inKorrektur = false;
    TdbTreiber* dbTreiberFotosThumb = nullptr;
    TdbTreiber* dbTreiberQSLFotosThumb = nullptr;
    TdbTreiber* dbTreiberQSLFotosdk3Thumb = nullptr;
    TdbTreiber* dbTreiberQSLGruppe_neu = nullptr;
    TdbTreiber* dbTreiberFlaggen = nullptr;
    TdbTreiber* dbTreiberFlaggenk = nullptr;
    TdbTreiber* dbTreiberCIAMaps = nullptr;
    TdbTreiber* dbTreiberFotos = nullptr;
    TdbTreiber* dbTreiberFotosTemp = nullptr;
    TdbTreiber* dbTreiberQSLFotos = nullptr;
    TdbTreiber* dbTreiberQSLFotosDk3 = nullptr;

private:
    struct Tabelle;
    static const Tabelle* tabelle(enumFoto bit);
    TdbTreiber*& treiberVon(enumFoto bit);
    bool oeffne(
        const Tabelle& t, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp, const QString& Verzeichnis);
};

// The program's one picture table definition.
ToDatFoto& ToDatFotoDef();
