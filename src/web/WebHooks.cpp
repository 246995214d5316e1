#include "web/WebHooks.h"

TWebHooks& WebHooks::hooks()
{
    static TWebHooks h;
    return h;
}
