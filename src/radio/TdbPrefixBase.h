// Accessor base of the prefix tables: the record buffers of its kind (as read and as edited), the
// field accessors over the edited buffer, record copies, change and add. Kinds without a table
// have no driver: their table operations answer false while the field accessors still work.
#pragma once

#include "db/TdbBase.h"
#include "radio/TADIF.h"
#include "radio/TPrefix.h"
#include "radio/TPrefixEig.h"
#include "radio/TPrefixPos.h"
#include "radio/enumPrefix.h"

#include <QChar>
#include <QStringView>

class TdbPrefixBase : public TdbBase
{
public:
    explicit TdbPrefixBase(enumPrefix Typ, enumTreiberTyp TreiberTyp = eTreiberSQLite);
    ~TdbPrefixBase() override;

    // The driver, after running the search an index answer stood in for (see Vertretung).
    TdbTreiber* getDB() override;
    bool Finde(const QString& s, uint8_t index, bool mitNeuRec, enumDBLimitTyp dbLimit,
        const QString& SQLZusatz) override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    // Index 0 is the kind's main key (autore, sel and DXCC for the own kinds, key 1 otherwise).
    bool Erste(uint8_t index, enumDBLimitTyp dbLimit, const QString& SQLZusatz = {}) override;
    QString getHauptKeyStr() override;
    uint8_t getHauptKeyNr() override;

    // Writers of the prefix table make the resolution read it anew.
    bool Loesche() override;
    bool LeereTabelle(bool loeschen) override;
    bool Change(enumDBChangeTyp Fast = eDBChangeStd);
    bool Add(enumDBAddTyp Fast = eDBAddStd);
    void Clear();
    enumPrefix GetTyp() const { return Typ; }
    bool mitOpenDB() const { return mitopendb; }

    // The edited record of kinds 0 to 3 as a TPrefix (the same bytes); empty for other kinds.
    TPrefix GetRecPrefix() const;
    // Into both buffers of kinds 0 to 3; other kinds ignore it.
    void SetRecPrefix(const TPrefix& TPref);
    // The record as read, of kinds 0 to 3.
    TPrefix GetIRecPrefix() const;
    const TPrefixPos& GetRecPrefixPos() const { return neuRecPrefixPos; }
    const TADIF& GetRecADIF() const { return neuRecADIF; }

    // Field accessors on the edited buffer of the kind.
    QString Prefix() const;
    void SetPrefix(const QString& s);
    QString DXCC() const;
    void SetDXCC(const QString& s);
    QString DXCC2() const;
    void SetDXCC2(const QString& s);
    QString DXCC3() const;
    void SetDXCC3(const QString& s);
    QString wiePref() const;
    void SetwiePref(const QString& s);
    QString WAE() const;
    void SetWAE(const QString& s);
    QString Loc() const;
    void SetLoc(const QString& s);
    QString Menue() const;
    void SetMenue(const QString& s);
    QString WAZ() const;
    void SetWAZ(const QString& s);
    QString ITU() const;
    void SetITU(const QString& s);
    QString Continent() const;
    void SetContinent(const QString& s);
    QString Country() const;
    void SetCountry(const QString& s);
    QString Bemerk() const;
    void SetBemerk(const QString& s);
    QString QSLBureau() const;
    void SetQSLBureau(const QString& s);
    QChar VonChar() const;
    void SetVonChar(QChar c);
    QChar Sel() const;
    void SetSel(QChar c);
    QChar IstPref() const;
    void SetIstPref(QChar c);
    bool InOff() const;
    void SetInOff(bool b);
    int32_t seit() const;
    void SetSeit(int32_t d);
    int32_t bis() const;
    void SetBis(int32_t d);
    int32_t DXCC2bis() const;
    void SetDXCC2Bis(int32_t d);
    int32_t DXCC3bis() const;
    void SetDXCC3Bis(int32_t d);
    int32_t autore() const;
    int32_t ADIFNr() const;
    void SetADIFNr(int32_t i);
    uint8_t Farbe() const;
    void SetFarbe(uint8_t b);
    int32_t PosOffsetX() const;
    void SetPosOffsetX(int32_t i);
    int32_t PosOffsetY() const;
    void SetPosOffsetY(int32_t i);
    int32_t Groesse() const;
    void SetGroesse(int32_t i);
    double Long() const;
    void SetLong(double d);
    double Lat() const;
    void SetLat(double d);
    int32_t Nummer() const;

protected:
    // The edited record of kinds 0 to 3 (a TPrefixEig is a TPrefix with the same bytes).
    TPrefix* neuP();
    const TPrefix* neuP() const;
    // Copies the edited record of the kind into the driver's record; false without a driver.
    bool neuRecInTreiber();
    bool istPrefixArt() const { return Typ <= ePrefixAll; }
    bool istEigArt() const { return Typ == ePrefixEig || Typ == ePrefixSpecial; }

    enumPrefix Typ;
    bool mitopendb = false;
    TPrefix iRecPrefix, neuRecPrefix;
    TPrefixEig iRecPrefixEig, neuRecPrefixEig;
    TPrefixPos iRecPrefixPos, neuRecPrefixPos;
    TADIF iRecADIF, neuRecADIF;

    // An answer from the in-memory index fills the buffers but leaves the driver where it was.
    // The SQL search it stands for is kept and runs on the driver the first time anything asks
    // the driver (the row, its record, the next row, a change, a delete), so every caller finds
    // the driver where the SQL path would have left it. The key is made as the SQL path makes
    // it: the first text cut to laengeA, then, when laengeB > 0, the separator and the second
    // text cut to laengeB.
    void vertritt(bool finde, uint8_t index, QStringView a, int laengeA, QStringView b, int laengeB,
        enumDBLimitTyp dbLimit = eDBLimit1, enumDBSearch gleich = eDBSearchCheckedAlle);
    // A search that replaces the driver's row makes the kept one pointless.
    void vergissVertretung() { vertretung.offen = false; }
    // The driver as it stands, without running a kept search.
    TdbTreiber* treiberOhneNachholen();

private:
    struct Vertretung
    {
        bool offen = false;
        bool finde = false;
        uint8_t index = 0;
        int8_t laengeA = 0, laengeB = 0;
        enumDBLimitTyp dbLimit = eDBLimit1;
        enumDBSearch gleich = eDBSearchCheckedAlle;
        // A key text: up to 24 characters (any call) inline, so keeping it costs no allocation;
        // a longer one as a text.
        struct Text
        {
            char16_t z[24];
            qsizetype n = 0; // -1: in lang
            QString lang;
            void setze(QStringView t);
            QString text() const;
        };
        Text a, b;
    };
    Vertretung vertretung;
};
