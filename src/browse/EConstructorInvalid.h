// Raised when a list cannot be set up; its text names the step that failed.
#pragma once

#include <QString>
#include <stdexcept>

class EConstructorInvalid : public std::runtime_error
{
public:
    explicit EConstructorInvalid(const QString& text)
        : std::runtime_error(text.toStdString())
        , meldung(text)
    { }
    const QString& Meldung() const { return meldung; }

private:
    QString meldung;
};
