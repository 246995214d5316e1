// The maker's web and mail address, as the service window shows them.
#pragma once

#include <QString>

struct TFirmaWinRec
{
    QString lweb_caption;
    QString lemail_caption;
};
