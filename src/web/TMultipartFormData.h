// The fields of a multipart form post: named texts and named files, turned into the request body
// when the post starts.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QHttpMultiPart;
class QObject;

class TMultipartFormData
{
public:
    struct Feld
    {
        QString name;
        QString wert;
        // Set for a file part: the file's path on disk.
        QString datei;
    };

    void AddField(const QString& name, const QString& wert);
    // The file is read when the post starts; a missing file makes the post fail to start.
    void AddFile(const QString& name, const QString& pfad);

    bool leer() const { return m_felder.isEmpty(); }
    const QList<Feld>& felder() const { return m_felder; }

    // The form as a body, owned by parent; nullptr when a file part cannot be read.
    QHttpMultiPart* baue(QObject* parent) const;

    // A quoted-string parameter of a content-disposition header; quotes, backslashes and line
    // breaks in a name would otherwise end the header early.
    static QByteArray dispositionWert(const QString& s);

private:
    QList<Feld> m_felder;
};
