// How the table layer calls the ISAM drivers that serve the legacy data files. Every driver
// call goes through isamRuf: a severe driver error (EDBError) ends there as a failed status and
// a message with the table name, so no exception leaves the table layer.
#pragma once

#include "isam/EDBError.h"
#include "isam/IFDFileManager.h"
#include "isam/IFDriver.h"

#include <QString>

// Status of the last ISAM call: 0 success, else the number of its worst error.
int IsamStatusWert();
void setIsamStatusWert(int s);

// Takes the status from the error stack after a call that returned.
void isamStatusNachRuf();
// A severe error: its status, and the message with the exception's text.
void isamSchwererFehler(const EDBError& e);

template <typename F> bool isamRuf(F&& f)
{
    try {
        f();
        isamStatusNachRuf();
    } catch (const EDBError& e) {
        isamSchwererFehler(e);
    }
    return IsamStatusWert() == 0;
}
