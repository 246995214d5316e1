// The conversion error of the strict number conversions (ToStrings.StrToInt / StrToFloat).
// It is the only exception the string helpers raise; every other helper reports by its result.
#pragma once

#include <QString>
#include <stdexcept>

class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    { }

    const QString& message() const { return m_message; }

private:
    QString m_message;
};
