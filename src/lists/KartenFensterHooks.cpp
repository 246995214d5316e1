#include "lists/KartenFensterHooks.h"

namespace KartenFensterHooks {

TKartenFensterHooks& hooks()
{
    static TKartenFensterHooks h;
    return h;
}

} // namespace KartenFensterHooks
