// The exception of a severe driver error. It never leaves the table layer: the table layer
// catches it at its boundary and turns it into a failed result with a message.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <exception>

class EDBError : public std::exception
{
public:
    // Message "Datenbankfehler <class>(<Err>) <DBName>".
    EDBError(int32_t errorClass, const QByteArray& Err, const QByteArray& dbName)
        : ErrorClass(errorClass)
        , DBName(dbName)
        , Message(QStringLiteral("Datenbankfehler ") + QString::number(errorClass) + u'('
              + QString::fromLatin1(Err) + QStringLiteral(") ") + QString::fromLatin1(dbName))
        , m_utf8(Message.toUtf8())
    { }

    const char* what() const noexcept override { return m_utf8.constData(); }

    int32_t ErrorClass;
    QByteArray DBName;
    QString Message;

private:
    QByteArray m_utf8;
};
