// What this run knows of a full disk: whether a connection met one, whether it was said to the
// user, and the disk-full errors counted while the program closes. One object, so the
// connections and the message path agree on it.
#pragma once

#include <QString>

class TDatentraegerVoll
{
public:
    // A connection met a full disk (SQLite's own code or a write refused for want of space).
    void merke() { gesehen_ = true; }
    bool gesehen() const { return gesehen_; }
    // Whether a database error text is to be shown. The first disk-full text is; every later one
    // of the run, and while the program closes every error after one, is only counted.
    bool zeigen(const QString& text);
    // The program's close: from here on, disk-full errors are collected.
    void beginneEnde();
    // The number collected since beginneEnde; ends the collecting.
    int endeGesammelt();
    // Tests: forgets what was seen, said and counted.
    void setzeZurueck();

private:
    bool gesehen_ = false;
    bool gesagt_ = false;
    bool amEnde_ = false;
    int gezaehlt_ = 0;
};

extern TDatentraegerVoll DatentraegerVoll;
