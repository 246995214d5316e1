// The band table: the 25 amateur bands from 2190 m to 6 mm with their one-character band code
// (stored in QSO records, keys, statistics and filters), the frequency-to-band conversion, and
// band names in every form (display, ADIF, fixed width, Cabrillo, frequency names, typed names).
//
// Codes: "a" 160 m, "b" 80 m, "c" 40 m, "e" 20 m, "k" 2 m, "l" 70 cm ...; the blank means no or
// an unlisted band, "0" means all bands.
#pragma once

#include <QChar>
#include <QString>
#include <array>

// One band. Limits in MHz; the lower limit is exclusive, the upper inclusive.
struct TDk5Band
{
    QChar cCode;
    QString sName; // display name: "160 m", "70 cm", "2190m"
    QString Gruppe; // "KW", "UKW", "SHF" or empty
    QString sNameADIF; // "160m", "70cm", "1.25cm", "6mm"
    double dWert = 0; // wavelength in metres
    double dWertAlt1 = -1;
    double dWertAlt2 = -1;
    QString sFreqName; // "1,8 MHz", "145 MHz" (decimal comma); empty for 630 m and 2190 m
    double dFreqWert = 0; // the frequency that stands for the band when only the band is known
    double dFreqMin = 0; // active limits (set 1, IARU Region 1)
    double dFreqMax = 0;
    double dFreqMin1 = 0, dFreqMin2 = 0, dFreqMin3 = 0;
    double dFreqMax1 = 0, dFreqMax2 = 0, dFreqMax3 = 0;
    QString sNameCAB;
    QString sFreqCAB;
    std::array<QString, 20> sNameAlt; // typed names in capitals, from the first slot on
};

using TarrDk5Band = std::array<TDk5Band, 25>;

// Format of a band name.
enum enumBandname {
    eBandnameADIF, // "160m", "2m", "1.25m"
    eBandname5Zeichen, // "160 m", "  2 m", "1.25 " (five characters, blanks in front)
    eBandName4Zeichen, // "160m", "  2m", "1.25" (first blank removed, four characters)
    eBandnameOhneLZ, // display name without any blank
    eBandnameMitFrageZeichen, // display name; "???" when there is no band
    eBandnameNormal, // display name
    eBandnameMin, // display name
};

class TToBaender
{
public:
    TToBaender();

    static constexpr QChar KeinBand { u' ' };
    static constexpr QChar AlleBaender { u'0' };

    int MinIndex() const { return 0; }
    int MaxIndex() const { return 24; }
    QChar Index2BandCode(int i) const;
    int BandCode2Index(QChar c) const;
    int BandC2Index(QChar c) const { return BandCode2Index(c); }
    QString alleBaender() const;
    bool Mitband(QChar /*c*/) const { return true; }
    // mode does not change the result; an index outside 0..24 gives 0.
    double GetFreqWert(int index, const QString& mode = QString()) const;
    // Representative frequency of a band for a mode code (80 m CW 3.52, 80 m SSB 3.61, 20 m SSB 14.126).
    double Code2Freq(QChar c, QChar modecode) const;
    QChar Freq2Code(double r) const;

    QString Freq2BandName(double d, enumBandname Mode) const;
    QString Freq2BandName(const QString& s, enumBandname Mode) const;
    QString Code2BandName(QChar c, bool adif) const;
    QChar BandName2Code(const QString& s) const;
    QString BandName2Gruppe(const QString& s) const;
    double BandName2Freq(const QString& band, const QString& mode = QString()) const;
    QString BandName2FreqS(const QString& band, const QString& mode = QString()) const;
    QString FreqName2BandName(const QString& s) const;
    double FreqName2Freq(const QString& s) const;
    QChar CabName2Code(const QString& s) const;
    // Shortened text of a band selection such as "160 m+","80 m+","2 m-": a group whose every
    // band is chosen is named by the group ("KW", "UKW", "SHF"), other chosen bands one by one.
    QString VerkuerzeBandliste(const QString& Baender, bool testkomplett = false) const;

    const TarrDk5Band& arrBaender() const { return m_baender; }

private:
    int freq2Index(double r) const;
    int bandName2Index(const QString& s) const;
    int freqName2Index(const QString& s) const;

    TarrDk5Band m_baender;
};

// The program's one band table.
extern TToBaender ToBaender;
