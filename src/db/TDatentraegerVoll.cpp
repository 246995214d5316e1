#include "db/TDatentraegerVoll.h"

#include "db/TSqlConnection.h"

TDatentraegerVoll DatentraegerVoll;

bool TDatentraegerVoll::zeigen(const QString& text)
{
    // Once the disk was found full, the close's other database errors are its consequences
    // (a table its failed creation left missing, a transaction SQLite already undid): counted.
    if (!text.contains(TSqlConnection::vollKennung())) {
        if (!amEnde_ || (!gesagt_ && gezaehlt_ == 0))
            return true;
        ++gezaehlt_;
        return false;
    }
    // The first says what happened and that the stored data stays; the rest of a full disk's
    // errors say nothing new.
    if (amEnde_ || gesagt_) {
        ++gezaehlt_;
        return false;
    }
    gesagt_ = true;
    return true;
}

void TDatentraegerVoll::beginneEnde()
{
    amEnde_ = true;
    gezaehlt_ = 0;
}

int TDatentraegerVoll::endeGesammelt()
{
    const int n = gezaehlt_;
    amEnde_ = false;
    gezaehlt_ = 0;
    return n;
}

void TDatentraegerVoll::setzeZurueck()
{
    *this = TDatentraegerVoll();
}
