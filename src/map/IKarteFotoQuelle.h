// One picture store as the map walks it: the pictures in order, each with what places it (its
// title, a call sign, its own locator, its DXCC entity), the item that names it in the thumbnail
// list ("A:", "Q:", "O:" with the picture number, "V:" with the folder picture's remark) and its
// picture.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

class IKarteFotoQuelle
{
public:
    virtual ~IKarteFotoQuelle() = default;
    virtual bool Erste() = 0;
    virtual bool Naechste() = 0;
    virtual QString Titel() = 0;
    virtual QString Loc() = 0;
    virtual int32_t ADIF() = 0;
    virtual QString Eintrag() = 0;
    // The picture; false when it cannot be loaded.
    virtual bool LadeBild(QImage& bild) = 0;
};
