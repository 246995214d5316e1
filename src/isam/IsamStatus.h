// The engine's status after each call: success flag, error number and the operating-system
// failures recorded on the way (the first since the status was cleared, and the most recent).
#pragma once

#include <array>
#include <cstdint>

struct IsamStatus
{
    bool IsamSuccess = true;
    int32_t IsamErrorNr = 0;
    uint16_t IsamDOSFunc = 0;
    int32_t IsamDOSError = 0;
    uint16_t IsamLastDOSFunc = 0;
    int32_t IsamLastDOSError = 0;

    void clear()
    {
        IsamSuccess = true;
        IsamErrorNr = 0;
        IsamDOSFunc = 0;
        IsamDOSError = 0;
    }

    // Always returns false so that failing paths can end with `return status.fail(n);`.
    bool fail(int32_t nr)
    {
        IsamSuccess = false;
        IsamErrorNr = nr;
        return false;
    }

    void recordOsFailure(uint16_t func, int32_t osError)
    {
        IsamLastDOSFunc = func;
        IsamLastDOSError = osError;
        if (IsamDOSFunc == 0 && IsamDOSError == 0) {
            IsamDOSFunc = func;
            IsamDOSError = osError;
        }
    }

    // The 9-byte saved form: success byte, error number, low 16 bits of the OS error, function code.
    using Saved = std::array<uint8_t, 9>;
    Saved save() const;
    void restore(const Saved& s);
};
