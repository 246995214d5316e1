#include "ui/ToLayout.h"

ToLayout& pzLayout()
{
    static ToLayout objekt;
    return objekt;
}
