// The accessor of one call directory table: read and edit buffer of its record type, the text
// fields through the tagged area (by the tag of its record type), and adding and changing
// records. Fields the record type lacks read as empty and their setters do nothing; on the
// call/locator table only the call sign and the locator exist.
#pragma once

#include "db/TdbBase.h"
#include "refdata/TCallDatenRec.h"
#include "refdata/TCallLoc.h"
#include "refdata/enumCall.h"
#include "refdata/enumCallFeld.h"

class TdbCallBase : public TdbBase
{
public:
    // Opens the kind's table itself when no open one serves it, and closes it when destroyed.
    TdbCallBase(enumCall Typ, enumTreiberTyp TreiberTyp);
    ~TdbCallBase() override;

    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    // The call sign (padded to 10 for ISAM), or Call1 in key form on the call/locator table.
    QString getHauptKeyStr() override;
    uint8_t getHauptKeyNr() override { return 1; }

    // Writes the edit buffer over the current record (the used part of the area only).
    virtual bool Change(enumDBChangeTyp Fast);
    // Adds the edit buffer as a new record.
    virtual bool Add(enumDBAddTyp Fast);
    void Clear();
    enumCall getTyp() const { return Typ; }

    // A text field of the edit buffer.
    QString Feld(enumCallFeld f) const;
    void SetFeld(enumCallFeld f, const QString& s);

    // The call sign; on the call/locator table its six characters, trimmed.
    QString Call() const;
    // Stored upper case: cut to 14 characters, or padded or cut to six on the call/locator table.
    void SetCall(const QString& s);
    // The locator; on the call/locator table its six characters, trimmed.
    QString Loc() const;
    // On the call/locator table the first six characters, upper case (a lower-case letter would
    // not fit its two digits), padded with blanks.
    void SetLoc(const QString& s);
    int32_t Loc1() const { return Typ == eCallLoc ? neuRecCallLoc.Loc1() : 0; }
    // The birth date; the placeholders "01.01.1600", "00.01.1600" and "2000" read as empty.
    QString GebDatum() const;
    void SetGebDatum(const QString& s) { SetFeld(enumCallFeld::GebDatum, s); }
    QString Notiz() const { return QString(); }
    void SetNotiz(const QString&) { }

    QString DIG() const { return Feld(enumCallFeld::DIG); }
    void SetDIG(const QString& s) { SetFeld(enumCallFeld::DIG, s); }
    QString AGCW() const { return Feld(enumCallFeld::AGCW); }
    void SetAGCW(const QString& s) { SetFeld(enumCallFeld::AGCW, s); }
    QString ExCall() const { return Feld(enumCallFeld::ExCall); }
    void SetExCall(const QString& s) { SetFeld(enumCallFeld::ExCall, s); }
    QString Kennung() const { return Feld(enumCallFeld::Kennung); }
    void SetKennung(const QString& s) { SetFeld(enumCallFeld::Kennung, s); }
    QString Name() const { return Feld(enumCallFeld::Name); }
    void SetName(const QString& s) { SetFeld(enumCallFeld::Name, s); }
    QString MF() const { return Feld(enumCallFeld::MF); }
    void SetMF(const QString& s) { SetFeld(enumCallFeld::MF, s); }
    QString DOK() const { return Feld(enumCallFeld::DOK); }
    void SetDOK(const QString& s) { SetFeld(enumCallFeld::DOK, s); }
    QString ExCall2() const { return Feld(enumCallFeld::ExCall2); }
    void SetExCall2(const QString& s) { SetFeld(enumCallFeld::ExCall2, s); }
    QString ExCall3() const { return Feld(enumCallFeld::ExCall3); }
    void SetExCall3(const QString& s) { SetFeld(enumCallFeld::ExCall3, s); }
    QString EMailwww() const { return Feld(enumCallFeld::EMailwww); }
    void SetEMailwww(const QString& s) { SetFeld(enumCallFeld::EMailwww, s); }
    QString Mitglied() const { return Feld(enumCallFeld::Mitglied); }
    void SetMitglied(const QString& s) { SetFeld(enumCallFeld::Mitglied, s); }
    QString GebJahr() const { return Feld(enumCallFeld::GebJahr); }
    void SetGebJahr(const QString& s) { SetFeld(enumCallFeld::GebJahr, s); }
    QString LDK() const { return Feld(enumCallFeld::LDK); }
    void SetLDK(const QString& s) { SetFeld(enumCallFeld::LDK, s); }
    QString QTH() const { return Feld(enumCallFeld::QTH); }
    void SetQTH(const QString& s) { SetFeld(enumCallFeld::QTH, s); }
    QString QSLvia() const { return Feld(enumCallFeld::QSLvia); }
    void SetQSLvia(const QString& s) { SetFeld(enumCallFeld::QSLvia, s); }
    QString CallBem() const { return Feld(enumCallFeld::CallBem); }
    void SetCallBem(const QString& s) { SetFeld(enumCallFeld::CallBem, s); }
    // M1 to M10 and Op1 to Op10 by number (1 to 10); empty for another number.
    QString M(int i) const;
    void SetM(int i, const QString& s);
    QString Op(int i) const;
    void SetOp(int i, const QString& s);
    QString M1() const { return M(1); }
    void SetM1(const QString& s) { SetM(1, s); }
    QString M2() const { return M(2); }
    void SetM2(const QString& s) { SetM(2, s); }
    QString M3() const { return M(3); }
    void SetM3(const QString& s) { SetM(3, s); }
    QString M4() const { return M(4); }
    void SetM4(const QString& s) { SetM(4, s); }
    QString M5() const { return M(5); }
    void SetM5(const QString& s) { SetM(5, s); }
    QString M6() const { return M(6); }
    void SetM6(const QString& s) { SetM(6, s); }
    QString M7() const { return M(7); }
    void SetM7(const QString& s) { SetM(7, s); }
    QString M8() const { return M(8); }
    void SetM8(const QString& s) { SetM(8, s); }
    QString M9() const { return M(9); }
    void SetM9(const QString& s) { SetM(9, s); }
    QString M10() const { return M(10); }
    void SetM10(const QString& s) { SetM(10, s); }

    bool mitopendb = false;

    TCallbuch iRecCB, neuRecCB;
    CallDat iRecHG, neuRecHG;
    TCallLoc iRecCallLoc, neuRecCallLoc;

protected:
    enumCall Typ;
    bool getaggt() const { return Typ != eCallLoc; }
    // The tag of a field in this table's record type; 0 when it has none.
    uint8_t tag(enumCallFeld f) const;
    TCallDatenRec* neuGetaggt();
    const TCallDatenRec* neuGetaggt() const;

private:
    // Copies the edit buffer into the driver's record; false without one.
    bool inTreiber();
    // The bytes to store: the used part of a tagged record, 0 (all) for the call/locator table.
    int gespeicherteGroesse() const;
    // After a successful write the edit buffer is what the table holds.
    void neuWirdGelesen();
};
