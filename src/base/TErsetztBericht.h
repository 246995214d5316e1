// The report of text that Windows-1252 cannot hold: every import that stores outside text
// counts the records whose characters were stored as "?", says how many in its summary and
// names the first few in its protocol, all in the same words.
#pragma once

#include <QString>
#include <QStringList>

class TErsetztBericht
{
public:
    // How many records the protocol names; the rest are counted only.
    static constexpr int genannt = 5;

    // Counts a record whose text held characters without a byte in the code page; position is
    // its record or line number, text the value as the file wrote it.
    void melde(int position, const QString& text);
    // The same where the record keeps less than the code page could (a narrower character set),
    // or where a character had to give way to another: gespeichert is what it holds instead, wie
    // says how characters were replaced when not (only) by "?" (e.g. "\";\" als \",\"").
    void melde(int position, const QString& text, const QString& gespeichert, const QStringList& wie = {});
    // Counts and names the record when its text cannot be stored whole; true then.
    bool pruefe(int position, const QString& text);

    int anzahl() const { return anz; }
    // The sentence of the summary ("N Sätze mit Zeichen, die nicht gespeichert werden können
    // (als "?" gespeichert)."), empty when nothing was replaced.
    QString satz() const;
    // The protocol: one line for each of the first records, "..." when more were counted.
    QStringList zeilen() const;

private:
    int anz = 0;
    QStringList genannteZeilen;
    QStringList arten; // how characters were replaced, each once
};
