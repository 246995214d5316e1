// What a QSO filter needs of one QSO: the text of a field by its global column number, in the
// form the user sees and types it (dates "dd.mm.yyyy", times "hh:mm", bands by name, numbers
// as written). The QSO store implements it for its current record; tests use a small map.
#pragma once

#include <QString>

class IQsoFeldLeser
{
public:
    virtual ~IQsoFeldLeser() = default;
    // Empty when the QSO has no such field.
    virtual QString FeldText(int GlobCNr) const = 0;
};
