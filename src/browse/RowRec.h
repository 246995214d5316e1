// One screen row of the key browser: key and record reference of one record in index order,
// its read status and the row text the view shows (columns separated by ";").
#pragma once

#include <QByteArray>
#include <cstdint>

struct RowRec
{
    static constexpr int KeyLaenge = 50; // GenKeyStr: keys are cut to 50 bytes
    // Ref of "after every record" in searches.
    static constexpr int32_t NachAllen = 2147483647;

    QByteArray IKS; // key string (8-bit)
    int32_t Ref = 0; // 0: the row is empty
    int32_t Status = 0; // 0 readable, -1 unreadable at the last completion, <= -10 build unread
    bool RowModified = false;
    bool RowBuilt = false;
    QByteArray Row;

    void ClearRowKey()
    {
        IKS.clear();
        Ref = 0;
        Status = 0;
    }
    void ClearRowText()
    {
        RowModified = false;
        RowBuilt = false;
        Row.clear();
    }
};
