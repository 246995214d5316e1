#pragma once
// Reads the world places file: a sequence of length-prefixed protobuf messages, one per place,
// with its number (zigzag-encoded), name, country code, feature code, population and a position
// given as differences to the place before (1e-5 degrees, zigzag-encoded).

#include "SeedModel.h"

#include <QByteArray>
#include <QString>

#include <vector>

class CitySource
{
public:
    // Every place with its population (0 when unknown). False with the byte offset on damage.
    static bool read(const QByteArray& data, std::vector<Place>& out, QString* error);
};
