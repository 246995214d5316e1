#pragma once
// The readers' one way of failing: the message goes to the caller's error text, the result is false.

#include <QString>

inline bool sourceFail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}
