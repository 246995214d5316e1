// One QSO as the statistics count it, and the rows it counts for. Counting in and counting out
// both build their rows from this one picture, so a QSO counted in and then out touches exactly
// the same rows in both directions.
#pragma once

#include "stats/enumStatTyp.h"

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class TdbQSO;
class TdbProject;

// The three rows a kind counts per name.
enum class enumStatZeile : uint8_t { Gesamt, Code, ModeName };

// Which new-entity counter a new total row raises.
enum class enumStatNeu : uint8_t { Keiner, DXCC, DOK, IOTA, Loc, WAE, WAS, County, Cont, WAZ, LDK };

// One statistics row a QSO counts for, with the key values its look-up binds.
struct TStatistikZeile
{
    enumStatTyp typ = stDXCC;
    QChar STyp;
    enumStatZeile art = enumStatZeile::Gesamt;
    QString DXCC; // qualifier, empty for unqualified rows; cut to the stored width
    QString SName; // cut to the stored width
    QChar ModeCode; // "z" on total rows, QChar(0) on mode-name rows
    QChar BandCode; // "z" on total rows
    QString ModeS; // mode-name rows only; cut to the stored width
    enumStatNeu neu = enumStatNeu::Keiner;
    // Total rows of DXCC: the counter needs the prefix table's word as well.
    bool neuNurMitPrefix = false;
    // Qualified DOK and LDK total rows raise their counter only for the home DOK country.
    bool neuNurHeimat = false;
};

struct TStatistikQSO
{
    QString Call, DXCC, CQ, Kontinent, Locator, DOK, State, County, IOTA, WAE, QSLr, ModeText, Freq, ITU,
        Special, LDK;
    std::array<QString, 10> Log {}; // user fields L 1 to L 10
    QChar ModeCode { u' ' }, BandCode { u' ' };
    bool bestaetigt = false;
    bool europa = false;
    uint8_t Maske = 255; // suffix mask of the call: bit 7 DXCC ... bit 0 county
    bool sibling = false; // the logbook belongs to the sibling program's versions 3 to 6

    // Reads the current QSO of q with the rules of the project (DOK rule, confirmation letters,
    // suffix mask of the call).
    static TStatistikQSO Lies(TdbQSO& q, TdbProject* project);

    // The QSO counts at all: a call that counts somewhere, a mode and a frequency.
    bool zaehlt() const { return Maske != 0 && !ModeText.isEmpty() && !Freq.isEmpty(); }
    // The QSL-received text cut to the five letters a row keeps.
    QString QSLLetters() const { return QSLr.left(5); }
    // Rows in the order of the update: per kind total, code, mode name.
    std::vector<TStatistikZeile> Zeilen() const;

    // Helpers of the rules, kept public for their tests.
    static bool NullTest(const QString& name);
    // The entity key a QSO's DXCC field counts under: an ADIF number's key, today's key for one
    // the number had before, else the field as it is.
    static QString EntitaetSchluessel(const QString& feld);
    // The prefix table's key of a deleted entity: "*" and its ADIF number.
    static bool IstGeloeschteEntitaet(const QString& dxcc);
    static bool istSiblingProgramm(const QString& programm);
    // The QSO is confirmed when one of its QSL-received characters is a confirmation letter.
    static bool istBestaetigt(const QString& qslr, const QString& zeichen);
    // The distinct characters of s in the order of their first occurrence.
    static QString Eindeutig(const QString& s);
    // What a text reads as after a round trip through a short string of cap characters.
    static QString Gespeichert(const QString& s, int cap);
};
