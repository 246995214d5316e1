// Column list of one SQLite table: names, SQL types, key texts and one current value per
// column. The bridge between a record buffer (through the table's mapper) and the SQL that the
// driver builds.
#pragma once

#include <QHash>
#include <QString>
#include <vector>

struct TSqLiteFeld
{
    QString Name;
    QString Feldtyp; // SQL type text, or "AUTOKEY" for the automatic record number
    QString Schluessel; // "KEY", the row-number constraint, or empty
    QString Wert; // current value in text form (":Rec" for the record BLOB)
    bool inaktiv = false;
};
using PSqLiteFeld = TSqLiteFeld*;

class TSqliteFelder
{
public:
    TSqliteFelder();

    void add(const QString& Name, const QString& FeldTyp, const QString& Schluessel);
    // 1-based; nullptr beyond the list.
    PSqLiteFeld get(int index);
    const TSqLiteFeld* get(int index) const;
    uint8_t getLen() const { return uint8_t(MaxIndex & 0xFF); }

    void SetWert(int index, const QString& Wert);
    void SetWert(const QString& Name, const QString& Wert);
    QString getWert(const QString& Name) const;
    QString getWert(int index) const;
    // 1-based position of the first column with exactly this name, 0 when none.
    int position(const QString& Name) const;
    void SetTyp(int index, const QString& Typ);
    void SetInaktiv(const QString& AktNamen);

    QString AlleFelder();
    QString AlleParams();
    QString AlleWerte() const;
    // 1-based positions of the columns AlleFelder lists, in order (the INSERT binds by them).
    const std::vector<int>& AllePositionen();
    // Grows whenever a column is added or changes its type.
    qint64 Stand() const { return stand; }

    // Parameter token of a column in statements: ":" + name for a plain word, else a
    // positional name, so an odd column name cannot change the statement.
    static QString paramName(const QString& Name, int position);

    std::vector<TSqLiteFeld> arr;
    int MaxIndex = 0;
    bool BlobVorhanden = false;
    int FeldIndexAutoKey = 0;
    int FeldIndexrowID = 0;

private:
    void baueListen();

    QString sAlleFelder;
    QString sAlleParams;
    std::vector<int> positionen;
    int gebautAutoKey = -2;
    int gebautRowID = -2;
    QHash<QString, int> nachName;
    qint64 stand = 0;
};
