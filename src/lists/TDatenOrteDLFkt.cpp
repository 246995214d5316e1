#include "lists/TDatenOrteDLFkt.h"

TDatenOrteDLFkt& DatenOrteDLFkt()
{
    static TDatenOrteDLFkt f;
    return f;
}
