// Small layout operations of single places: restoring and correcting the main window's size and
// position, the title-strip picture by caption, the font dialog, wheel scrolling of scroll boxes
// and the drawing of group-field lists.
#pragma once

#include "platform/TColor.h"

#include <QFont>
#include <QString>
#include <functional>

class QFontDialog;
class QLabel;
class QPainter;
class QRect;
class QScrollArea;
class TpzForm;

class ToLayoutFenster
{
public:
    // Restores size, position and state of the main window from the layout settings.
    void InitFensterGroesseHauptwin(TpzForm* hw, bool alt = false, bool komplett = false);
    // Moves a normal main window back onto the visible desktop.
    void ResetFensterGroesseHauptwin(TpzForm* hw);
    // No effect in this program.
    void HauptmenueBarOnResize(QWidget*, int, TpzForm*) { }

    // Name of the picture that belongs to a title caption (in capitals), empty when none does.
    static QString TitelbildName(const QString& captionGross);
    // Gives the title image the picture of its caption; an unknown caption leaves it as it is.
    void SetzeTitelbild(QLabel* titelbild, QLabel* zweitesBild, const QString& captionGross);

    // The font dialog; true when the user confirmed. ausfuehren shows the dialog (exec by default).
    bool SchriftDialog(QString& name, int& size, QFont::Weight& weight, bool& italic, TColor& colour,
        TpzForm* skalForm, bool mitFarbe, const std::function<bool(QFontDialog&)>& ausfuehren = {});

    // Scrolls a scroll box by one increment against the wheel's direction.
    void ScrollBoxMouseWheel(QScrollArea* sender, int wheelDelta, bool& handled);

    // Group-field lists: a heading has no "(", an entry is "(key) text".
    void GruppenFeldOnDrawItem(QPainter& p, const QRect& rect, const QString& text, bool comboBox);
    void GruppenFeldOnDrawItem2(QPainter& p, const QRect& rect, const QString& text);
    // No glass-paint state exists here.
    void KorrekturSpeedButtons(QWidget*) { }
};

ToLayoutFenster& layoutFenster();
