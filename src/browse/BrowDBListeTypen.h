// The records of the painted DB list: the field layout its user fills (one record per column),
// a painted panel as the hit test and the text cache see it, and a header caption.
#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>
#include <array>

class QLabel;

struct TBrowDBListeFelderRec
{
    QString Feldname;
    QString OptAnzeigeName;
    QString MinAnzeigeName;
    QString Wert;
    // Above 0 marks an active record; the first one at 0 or below ends the list.
    int globcindex = 0;
    int minZeichen = 0;
    int optzeichen = 0;
    int maxzeichen = 0;
    QString key;
    int aktwidth = 0;
    int minwidth = 0;
    int optwidth = 0;
    int optAnzWidth = 0;
    int durchgang = 0;
    bool rechtsbuendig_ = false;
    bool mittig = false;
    bool fettschrift = false;
    QString Zusatz;

    bool operator==(const TBrowDBListeFelderRec&) const = default;
};

using TarrBrowDBListeFelder = std::array<TBrowDBListeFelderRec, 100>;

struct TZellenArrayCtrl
{
    int index = 0; // panel number
    qint64 hrowID = 0; // record painted in it
    bool mark = false;
    QString text; // the row text as painted
};

struct TdbListeUeberschrift
{
    QLabel* tl = nullptr;
    QString schluessel; // key reference; empty for a column that does not sort
    int breite = 1; // label width without its margins
    int randLinks = 0;
    int randRechts = 0;
};

// A row picture of the cache: row number, the text it was made for, the picture.
struct TBitmapArrayCtrl
{
    qint64 nr = 0;
    QString s;
    QImage tb;
};
