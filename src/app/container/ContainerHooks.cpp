#include "app/container/ContainerHooks.h"

TContainerHooks& ContainerHooks::hooks()
{
    static TContainerHooks h;
    return h;
}
