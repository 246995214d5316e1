// The screen service: desktop and screen sizes, installed fonts, the drawing locks that forms
// take while they rebuild (each written to the trace), bringing a window to the front, placing
// the mouse, a bounds record that sets only what changed, and the rule that brings a stored
// window position back onto the visible desktop.
#pragma once

#include "base/Tssobject.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <optional>

class QWidget;

// A window position in screen pixels, or a control's in its parent's client pixels.
struct TCBounds
{
    qint32 left = 0;
    qint32 top = 0;
    qint32 width = 0;
    qint32 height = 0;
    bool operator==(const TCBounds&) const = default;
};

class TScreenSS : public Tssobject
{
public:
    bool hauptwinlocked = false;
    QString spezialschrift = QStringLiteral("Segoe UI Semilight");

    // The virtual desktop over all screens.
    int alldesktopleft() const;
    int alldesktoptop() const;
    int alldesktopwidth() const;
    int alldesktopheight() const;
    // The primary screen; the form does not change the result.
    int currentwidth(QWidget* form = nullptr) const;
    int currentheight(QWidget* form = nullptr) const;
    // Logical pixels per inch: 96, as every size is a design value at 96.
    int pixelsperinch() const { return 96; }
    bool fontexists(const QString& name) const;

    // Stops a window's redrawing; false for no window. Untraced for two very frequent callers.
    bool Lockwindow(QWidget* w, const QString& wo);
    void Unlockwindow(QWidget* w, const QString& wo);
    // The one window-update lock: LockForm(nullptr) always releases it.
    bool LockForm(QWidget* w, const QString& wo);
    bool LockHauptWin(const QString& wo);
    void UnlockHauptwin(const QString& wo);

    bool ForceForegroundWindow(QWidget* w);
    void SetMouseToControl(QWidget* control);
    void InitCBounds(QWidget* control, TCBounds& b) const;
    // Sets only what differs; one differing value moves or sizes along one axis only.
    void SetCBounds(QWidget* control, const TCBounds& b, bool schnell = false);

    // Corrects b so that the window lies on the visible desktop.
    void KorrekturFensterKoordinaten(QWidget* form, TCBounds& b) const;
    // The rule itself: a record of zeros takes formBounds when given; sizes below 100 become 100;
    // then each axis is moved, and finally cut, into the desktop.
    static void KorrigiereAufDesktop(
        const QRect& desktop, const std::optional<TCBounds>& formBounds, TCBounds& b);

private:
    QPointer<QWidget> m_gesperrt;
};

extern TScreenSS ScreenSS;
