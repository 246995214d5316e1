// One remembered prefix-label position of the map: filled by the map engine on its first
// prefix-label drawing, owned and cleared by the map-data service.
#pragma once

#include <QString>
#include <cstdint>

struct TPrefPos
{
    double Long = 0; // degrees
    double Lat = 0;
    int32_t PosOffsetX = 0;
    int32_t PosOffsetY = 0;
    int32_t Groesse = 0;
    QString DXCC;
    QString Prefix;
    int32_t Nummer = 0;
};
