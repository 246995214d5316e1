// The data record of the map-loading progress dialog: nothing is exchanged.
#pragma once

struct TKarteLadeFortschrittCtrlRec
{
};
