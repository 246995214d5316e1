// Accessor of one project's statistics table: the row as last read and the row being edited,
// getters and setters on the edited row, navigation by key number, Change and Add. Opens the
// project's table when it is created and closes what it opened. An accessor of kind
// eStatistikAlt opens and stores nothing.
#pragma once

#include "db/TdbBase.h"
#include "stats/TStatistik.h"
#include "stats/enumStatistik.h"

#include <QChar>
#include <QString>

class TdbProject;

class TdbStatistikBase : public TdbBase
{
public:
    TdbStatistikBase(TdbProject* dbProjectFest, enumStatistik Typ, enumTreiberTyp TreiberTyp);
    ~TdbStatistikBase() override;

    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    bool Erste(uint8_t index, enumDBLimitTyp dbLimit, const QString& SQLZusatz = {}) override;
    bool Naechste(bool mitFindeIntern, bool mitFuelleRec) override;
    QString getHauptKeyStr() override;
    uint8_t getHauptKeyNr() override { return 7; }

    virtual bool Change(enumDBChangeTyp Fast);
    virtual bool Add(enumDBAddTyp Fast);
    void Clear();
    // Exact look-up of s on key index; the parts of a composite key joined with sqlTrenner().
    bool Finde_(const QString& s, uint8_t index, bool updateNeuRec, const QString& SQLZusatz);
    PStatistik GetDBRec(bool erzwingen);
    enumStatistik GetTyp() const { return Typ; }
    TdbProject* getProject() const { return dbProjectFest; }

    // The edited row. Texts are cut to their field's width; an eStatistikAlt accessor gives 0,
    // empty texts and QChar(0), and its setters do nothing.
    int32_t worked() const { return alt() ? 0 : neuRecStatistik.worked(); }
    void setWorked(int32_t v)
    {
        if (!alt())
            neuRecStatistik.setworked(v);
    }
    int32_t confirm() const { return alt() ? 0 : neuRecStatistik.confirm(); }
    void setConfirm(int32_t v)
    {
        if (!alt())
            neuRecStatistik.setconfirm(v);
    }
    int32_t EuWorked() const { return alt() ? 0 : neuRecStatistik.EuWorked(); }
    void setEuWorked(int32_t v)
    {
        if (!alt())
            neuRecStatistik.setEuWorked(v);
    }
    int32_t EuConfirm() const { return alt() ? 0 : neuRecStatistik.EuConfirm(); }
    void setEuConfirm(int32_t v)
    {
        if (!alt())
            neuRecStatistik.setEuConfirm(v);
    }
    QString Confirms() const { return alt() ? QString() : neuRecStatistik.confirms(); }
    void setConfirms(const QString& s)
    {
        if (!alt())
            neuRecStatistik.setconfirms(s);
    }
    QString ModeS() const { return alt() ? QString() : neuRecStatistik.ModeS(); }
    void setModeS(const QString& s)
    {
        if (!alt())
            neuRecStatistik.setModeS(s);
    }
    QString DXCC() const { return alt() ? QString() : neuRecStatistik.DXCC(); }
    void setDXCC(const QString& s)
    {
        if (!alt())
            neuRecStatistik.setDXCC(s);
    }
    QString SName() const { return alt() ? QString() : neuRecStatistik.SName(); }
    void setSName(const QString& s)
    {
        if (!alt())
            neuRecStatistik.setSName(s);
    }
    QChar STyp() const { return zeichen(neuRecStatistik.STyp()); }
    void setSTyp(QChar c)
    {
        if (!alt())
            neuRecStatistik.setSTyp(byte(c));
    }
    QChar BandCode() const { return zeichen(neuRecStatistik.BandCode()); }
    void setBandCode(QChar c)
    {
        if (!alt())
            neuRecStatistik.setBandCode(byte(c));
    }
    QChar ModeCode() const { return zeichen(neuRecStatistik.ModeCode()); }
    void setModeCode(QChar c)
    {
        if (!alt())
            neuRecStatistik.setModeCode(byte(c));
    }
    QChar mcs() const { return zeichen(neuRecStatistik.mcs()); }
    // On SQLite the flag 1 is stored as the digit "1".
    void setMcs(QChar c);

    const TStatistik& iRec() const { return iRecStatistik; }
    const TStatistik& neuRec() const { return neuRecStatistik; }

    bool mitopendb = false;

protected:
    bool alt() const { return Typ != eStatistikDK; }
    QChar zeichen(uint8_t b) const;
    static uint8_t byte(QChar c);

    enumStatistik Typ;
    TdbProject* dbProjectFest;
    TStatistik iRecStatistik, neuRecStatistik;
};
