// The column order of an STF file, from its "QSOORDER" line. It is split once, when that line
// is read: a QSO line then takes each value at its column's position, so an import's time stays
// linear in its file however many columns the header names.
#pragma once

#include <QString>
#include <array>

class TStfKopf
{
public:
    // The columns the QSO lines are read by.
    enum Spalte { eDate, eTime, eBand, eMode, eCall, eSrst, eSent, eSent2, eRrst, eRcvd, eRcvd2, eAnzahl };

    TStfKopf();
    // text: what follows "QSOORDER", trimmed and upper-cased. Its blank-separated pieces (a run
    // of blanks is one separator) are the columns; a name that occurs twice counts at its first.
    explicit TStfKopf(const QString& text);

    const QString& text() const { return m_text; }
    // The position of the column among the pieces; -1 when the header does not name it.
    qsizetype position(Spalte s) const { return m_position[size_t(s)]; }
    // The largest position of any column above; -1 when the header names none.
    qsizetype letztePosition() const { return m_letzte; }

private:
    QString m_text;
    std::array<qsizetype, eAnzahl> m_position;
    qsizetype m_letzte = -1;
};
