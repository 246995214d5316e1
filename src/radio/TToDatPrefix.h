// The table definition of the prefix tables in "daten.db": "WJPREFIX" (prefix records), "WJPRP"
// (map labels of prefixes) and "WJA" (map colours of ADIF entities). Opens and closes them for
// the prefix accessors and converts a legacy ISAM file of the same name once. One global object.
#pragma once

#include "db/ToDatBase.h"
#include "radio/enumPrefix.h"

class TdbTreiber;

class TToDatPrefix : public ToDatBase
{
public:
    TToDatPrefix() = default;
    ~TToDatPrefix() override;

    // Opens the tables of the set in the order WJPREFIX, WJPRP, WJA and stops at the first that
    // fails; kinds without a table count as opened.
    bool Open(enumsetPrefix was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    void Close(enumsetPrefix was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    // The accessor's own driver on SQLite, the table's shared driver otherwise; none for kinds
    // without a table or a driver of another kind.
    TdbTreiber* GetDB(enumPrefix was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal);
    // The prefix tables need no repair.
    void Korrektur(
        enumDBKorrektur eK, enumsetPrefix was, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);

    // Column lists as the table layer creates them.
    static QStringList SpaltenPrefix();
    static QStringList SpaltenPrefixPos();
    static QStringList SpaltenADIF();
    // Key lists (ISAM length, duplicates, SQL key) in key-number order.
    static ToKeys KeysPrefix();
    static ToKeys KeysPrefixPos();
    static ToKeys KeysADIF();
    // Legacy key builders: the key bytes of a record as the ISAM files keep them.
    static QByteArray KeyPrefix(const void* rec, uint16_t KeyNr);
    static QByteArray KeyPrefixPos(const void* rec, uint16_t KeyNr);
    static QByteArray KeyADIF(const void* rec, uint16_t KeyNr);

    bool inKorrektur = false;
    TdbTreiber* dbTreiberPrefix = nullptr;
    TdbTreiber* dbTreiberPrefixAll = nullptr; // the kind without a table: stays empty
    TdbTreiber* dbTreiberPrefixPos = nullptr;
    TdbTreiber* dbTreiberADIF = nullptr;

private:
    bool oeffne(enumPrefix was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    TdbTreiber*& treiber(enumPrefix was);
};

extern TToDatPrefix ToDatPrefix;
