#include "web/TMultipartFormData.h"

#include "base/TFileBaseSS.h"
#include "platform/DateiPruefung.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QMimeDatabase>

void TMultipartFormData::AddField(const QString& name, const QString& wert)
{
    m_felder.append({ name, wert, {} });
}

void TMultipartFormData::AddFile(const QString& name, const QString& pfad)
{
    m_felder.append({ name, {}, pfad });
}

QByteArray TMultipartFormData::dispositionWert(const QString& s)
{
    QByteArray out = "\"";
    for (char c : s.toUtf8()) {
        if (c == '\r' || c == '\n')
            continue;
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

QHttpMultiPart* TMultipartFormData::baue(QObject* parent) const
{
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType, parent);
    for (const Feld& f : m_felder) {
        QHttpPart teil;
        QByteArray disposition = "form-data; name=" + dispositionWert(f.name);
        if (f.datei.isEmpty()) {
            teil.setHeader(
                QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain; charset=utf-8"));
            teil.setBody(f.wert.toUtf8());
        } else {
            QFile datei(f.datei);
            if (!DateiPruefung::Oeffne(datei, QIODevice::ReadOnly)) {
                delete multi;
                return nullptr;
            }
            disposition += "; filename=" + dispositionWert(TFileBaseSS::ExtractFileName(f.datei));
            teil.setHeader(QNetworkRequest::ContentTypeHeader,
                QMimeDatabase().mimeTypeForFile(f.datei).name().toLatin1());
            teil.setBody(datei.readAll());
        }
        teil.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
        multi->append(teil);
    }
    return multi;
}
