// What a grid cell needs of the picture store to draw a DXCC flag: a temporary image list of
// flag thumbnails per entity and DPI, the flag lookup by ADIF number and the drawing call.
// TFlaggenBilder serves it from the flag table; tests hand in a recording double.
#pragma once

#include <QString>
#include <cstdint>

class QPainter;
class QRect;

class IFlaggenBilder
{
public:
    virtual ~IFlaggenBilder() = default;

    // Position of the entity's flag in the temporary image list for that DPI, -1 when absent.
    virtual int InImageListeTemp(const QString& adif, int dpi) = 0;
    // ADIF number of the store's current record, 0 without one.
    virtual int32_t AktADIF() = 0;
    // Makes the entity's flag the current record; false when it has none.
    virtual bool FindeMitADIF(const QString& adif) = 0;
    // Adds the current record's thumbnail to the temporary image list.
    virtual void AddImageListTemp(int breite, int hoehe, bool schatten, double scale, int dpi) = 0;
    // Draws the flag at index of the temporary image list, or what the store has for adif
    // when index is -1.
    virtual void ZeichneInCanvas(QPainter& canvas, const QRect& rect, bool schatten, bool imagethumb, int dpi,
        const QString& adif, int index)
        = 0;
};
