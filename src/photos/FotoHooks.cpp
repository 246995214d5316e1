#include "photos/FotoHooks.h"

TFotoHooks& FotoHooks::hooks()
{
    static TFotoHooks h;
    return h;
}
