// Helpers of the QSL card libraries window: the text line of a card for the list columns, the
// drawing of one card into a box with its caption, and the slideshow of a presentation group.
#pragma once

#include "photos/enumFoto.h"

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;
class QStaticText;
class TdbFoto;
class TdbPrefix;

class TQSLVerwaltungFkt
{
public:
    // The title with the number in brackets; with alle followed by ";" DXCC ";" country ";"
    // remark. Empty when the picture is not found. A given store is positioned on the picture
    // (so a list can keep one store open); a given prefix table serves the country.
    QString GetTextDaten(enumFoto FotoTyp, const QString& FotoVerzeichnis, int32_t BildNr,
        const QString& Dateiname, bool alle, TdbFoto* store = nullptr, TdbPrefix* prefix = nullptr);
    // Draws the given picture fitted into bRect minus abstand at its top-left corner and, when
    // tRect has a width, the caption; selected items get a silver background, a focus frame and
    // a red caption background. A null picture draws only the caption.
    // A laid-out caption (text of caption) may be given: it is drawn as it is, saving the layout.
    void DatenAufCanvas(QPainter& p, const QPixmap& bild, const QString& caption, const QRect& bRect,
        const QRect& tRect, bool selected, int abstand, const QStaticText* gesetzt = nullptr);
    // Opens the viewer on member BildNr of the group store, in the order of ListeNr when given.
    bool ZeigeFotosGruppe(TdbFoto& dbGruppe, int32_t BildNr, const QStringList* ListeNr);

    // The store finder of the two operations above: the group's member or the picture by number.
    static bool FindeBild(TdbFoto& store, enumFoto FotoTyp, const QString& FotoVerzeichnis, int32_t BildNr,
        const QString& Dateiname);
};

TQSLVerwaltungFkt& QSLVerwaltungFkt();
