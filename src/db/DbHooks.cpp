#include "db/DbHooks.h"

TDbHooks& DbHooks::hooks()
{
    static TDbHooks h;
    return h;
}
