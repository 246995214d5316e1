#include "base/TScreenSS.h"

#include "base/TProgrammFkt.h"

#include <QApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QScreen>
#include <QWidget>

TScreenSS ScreenSS;

namespace {

QRect virtuellerDesktop()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->virtualGeometry() : QRect();
}

QRect primaerBildschirm()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect();
}

bool ohneSpur(const QString& wo)
{
    return wo == QStringLiteral("TpzBrow.AnpassungPanels")
        || wo == QStringLiteral("TpzSeitenschalterPanel.update");
}

QString handleText(QWidget* w)
{
    // A window that was never shown has no handle yet; asking would create one.
    return QString::number(w && w->testAttribute(Qt::WA_WState_Created) ? quint64(w->winId()) : 0);
}

// Moves one axis (start, length) into [lo, lo + extent) and cuts the length when it is wider.
void korrigiereAchse(qint32& start, qint32& laenge, qint32 lo, qint32 extent)
{
    const qint32 rechts = lo + extent;
    if (start > rechts)
        start = rechts - laenge;
    if (start < lo)
        start = lo;
    if (start + laenge > rechts)
        start = rechts - laenge;
    if (start < lo)
        start = lo;
    if (start + laenge > rechts)
        laenge = rechts - start;
}

} // namespace

int TScreenSS::alldesktopleft() const
{
    return virtuellerDesktop().left();
}
int TScreenSS::alldesktoptop() const
{
    return virtuellerDesktop().top();
}
int TScreenSS::alldesktopwidth() const
{
    return virtuellerDesktop().width();
}
int TScreenSS::alldesktopheight() const
{
    return virtuellerDesktop().height();
}
int TScreenSS::currentwidth(QWidget*) const
{
    return primaerBildschirm().width();
}
int TScreenSS::currentheight(QWidget*) const
{
    return primaerBildschirm().height();
}

bool TScreenSS::fontexists(const QString& name) const
{
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(),
        [&](const QString& f) { return f.compare(name, Qt::CaseInsensitive) == 0; });
}

bool TScreenSS::Lockwindow(QWidget* w, const QString& wo)
{
    if (!w)
        return false;
    if (!ohneSpur(wo))
        ProgrammFkt.SQLMonitor(QStringLiteral("TScreenSS.Lockwindow ") + wo);
    w->setUpdatesEnabled(false);
    return true;
}

void TScreenSS::Unlockwindow(QWidget* w, const QString& wo)
{
    if (!ohneSpur(wo))
        ProgrammFkt.SQLMonitor(QStringLiteral("TScreenSS.unLockwindow ") + wo);
    if (!w)
        return;
    w->setUpdatesEnabled(true);
    w->update();
}

bool TScreenSS::LockForm(QWidget* w, const QString& wo)
{
    if (hauptwinlocked && w)
        return false;
    ProgrammFkt.SQLMonitor(
        QStringLiteral("TScreenSS.LockForm Hauptwin ") + wo + QLatin1Char(' ') + handleText(w));
    // Only one window holds the lock: taking it for another gives the previous one back.
    if (m_gesperrt && m_gesperrt != w) {
        m_gesperrt->setUpdatesEnabled(true);
        m_gesperrt->update();
    }
    m_gesperrt = w;
    if (w)
        w->setUpdatesEnabled(false);
    hauptwinlocked = w != nullptr;
    return true;
}

bool TScreenSS::LockHauptWin(const QString& wo)
{
    if (hauptwinlocked)
        return false;
    QWidget* haupt = ProgrammFkt.GetHauptSkalForm();
    ProgrammFkt.SQLMonitor(
        QStringLiteral("TScreenSS.LockHauptwin ") + wo + QLatin1Char(' ') + handleText(haupt));
    m_gesperrt = haupt;
    if (haupt)
        haupt->setUpdatesEnabled(false);
    hauptwinlocked = true;
    return true;
}

void TScreenSS::UnlockHauptwin(const QString& wo)
{
    if (!hauptwinlocked)
        return;
    ProgrammFkt.SQLMonitor(QStringLiteral("TScreenSS.UnLockHauptwin ") + wo + QLatin1Char(' '));
    if (m_gesperrt) {
        m_gesperrt->setUpdatesEnabled(true);
        m_gesperrt->update();
    }
    m_gesperrt = nullptr;
    hauptwinlocked = false;
}

bool TScreenSS::ForceForegroundWindow(QWidget* w)
{
    if (!w)
        return false;
    QWidget* fenster = w->window();
    if (fenster->isMinimized())
        fenster->showNormal();
    if (fenster->isActiveWindow())
        return true;
    fenster->raise();
    fenster->activateWindow();
    return fenster->isActiveWindow();
}

void TScreenSS::SetMouseToControl(QWidget* control)
{
    if (!control)
        return;
    QCursor::setPos(control->mapToGlobal(QPoint(control->width() / 2, control->height() / 2)));
}

void TScreenSS::InitCBounds(QWidget* control, TCBounds& b) const
{
    if (!control)
        return;
    b = { control->x(), control->y(), control->width(), control->height() };
}

void TScreenSS::SetCBounds(QWidget* control, const TCBounds& b, bool)
{
    if (!control)
        return;
    TCBounds jetzt;
    InitCBounds(control, jetzt);
    const int anders = (b.left != jetzt.left) + (b.top != jetzt.top) + (b.width != jetzt.width)
        + (b.height != jetzt.height);
    if (anders == 0)
        return;
    if (anders == 1) {
        if (b.left != jetzt.left || b.top != jetzt.top)
            control->move(b.left, b.top);
        else
            control->resize(b.width, b.height);
        return;
    }
    control->setGeometry(b.left, b.top, b.width, b.height);
}

void TScreenSS::KorrigiereAufDesktop(
    const QRect& desktop, const std::optional<TCBounds>& formBounds, TCBounds& b)
{
    if (b == TCBounds {} && formBounds)
        b = *formBounds;
    b.width = std::max(b.width, 100);
    b.height = std::max(b.height, 100);
    korrigiereAchse(b.left, b.width, desktop.left(), desktop.width());
    korrigiereAchse(b.top, b.height, desktop.top(), desktop.height());
}

void TScreenSS::KorrekturFensterKoordinaten(QWidget* form, TCBounds& b) const
{
    std::optional<TCBounds> fb;
    if (form)
        fb = TCBounds { form->x(), form->y(), form->width(), form->height() };
    KorrigiereAufDesktop(virtuellerDesktop(), fb, b);
}
