#include "base/TProgrammFkt.h"

#include "base/BaseSettingsLink.h"
#include "base/GlobaleHelfer.h"
#include "base/TFormMessageEvent.h"

TProgrammFkt ProgrammFkt;

namespace {

QObject* imageList(int pixelSize)
{
    IMainWindow* w = BaseHooks::mainWindow();
    return w ? w->virtualImageListRechts(pixelSize) : nullptr;
}

} // namespace

bool TProgrammFkt::SQLMonitorGetSetAnzeige(bool b)
{
    ITraceMonitor* m = BaseHooks::traceMonitor();
    if (!m)
        return false;
    const bool old = m->anzeigen();
    m->setAnzeigen(b);
    return old;
}

void TProgrammFkt::SchliesseRechtsCtrl()
{
    if (IMainWindow* w = BaseHooks::mainWindow())
        w->schliesseRechtsCtrl();
}

QWidget* TProgrammFkt::GetHauptSkalForm()
{
    IMainWindow* w = BaseHooks::mainWindow();
    return w ? w->skalForm() : nullptr;
}

QObject* TProgrammFkt::imagecollectionrechts()
{
    IMainWindow* w = BaseHooks::mainWindow();
    return w ? w->imageCollection(IMainWindow::ImageCollection::Rechts) : nullptr;
}

QObject* TProgrammFkt::imagecollectionkarte()
{
    IMainWindow* w = BaseHooks::mainWindow();
    return w ? w->imageCollection(IMainWindow::ImageCollection::Karte) : nullptr;
}

QObject* TProgrammFkt::virtualimagelistrechts_32()
{
    return imageList(32);
}
QObject* TProgrammFkt::virtualimagelistrechts_20()
{
    return imageList(20);
}
QObject* TProgrammFkt::virtualimagelistrechts_16()
{
    return imageList(16);
}
QObject* TProgrammFkt::virtualimagelistrechts_15()
{
    return imageList(15);
}
QObject* TProgrammFkt::virtualimagelistrechts_12()
{
    return imageList(12);
}
QObject* TProgrammFkt::virtualimagelistrechts_8()
{
    return imageList(8);
}

QWidget* TProgrammFkt::GetHauptSplitviewRechts()
{
    IMainWindow* w = BaseHooks::mainWindow();
    return w ? w->splitViewRechts() : nullptr;
}

void TProgrammFkt::GetHauptmenueBounds(QRect& tr)
{
    tr = QRect();
    if (IMainWindow* w = BaseHooks::mainWindow()) {
        if (const auto r = w->hauptmenueBounds())
            tr = *r;
    }
}

void TProgrammFkt::GetHauptTitleBarBounds(QRect& tr)
{
    tr = QRect();
    if (IMainWindow* w = BaseHooks::mainWindow()) {
        if (const auto r = w->titleBarBounds())
            tr = *r;
    }
}

void TProgrammFkt::HauptwinPostMessage(int msg, qintptr wp, qintptr lp)
{
    if (IMainWindow* w = BaseHooks::mainWindow())
        w->postMessage(msg, wp, lp);
}

qintptr TProgrammFkt::HauptwinSendMessage(int msg, qintptr wp, qintptr lp)
{
    IMainWindow* w = BaseHooks::mainWindow();
    return w ? w->sendMessage(msg, wp, lp) : 0;
}

void TProgrammFkt::MeldunganAlle(int msg, qintptr wp, qintptr lp, const QString& s)
{
    TFormMessageEvent::postToAllForms(msg, wp, lp, s);
}

bool TProgrammFkt::FrageEdgeNutzen()
{
    return BaseHooks::messages().pzJaNeinFrage(Uebersetze(QStringLiteral("Edge-Browser")),
        Uebersetze(QStringLiteral("Die Funktion benötigt den EdgeBrowser")),
        Uebersetze(
            QStringLiteral("Soll im DRASKEL-Browserfenster der Edge-Browser genutzt werden (empfohlen)?")),
        true);
}

bool TProgrammFkt::FrageEdgeInstallieren(bool speichern)
{
    if (BaseSettingsLink::edge())
        return false;
    const QString neustart
        = Uebersetze(QStringLiteral("Nach der Installation sollte DRASKEL neu gestartet werden."));
    const bool ja = BaseHooks::messages().pzJaNeinFrage(Uebersetze(QStringLiteral("Edge-Browser")),
        Uebersetze(QStringLiteral("Microsoft EdgeView2 Runtime-Bibliothek installieren?")),
        Uebersetze(
            QStringLiteral("Um den Edge-Browser in DRASKEL zu aktivieren, muß sich auf dem PC die Microsoft "
                           "EdgeView2 Runtime-Bibliothek befinden."))
            + QLatin1Char('\n') + neustart,
        true);
    if (!ja) {
        BaseHooks::go2Internet(BaseSettingsLink::domainPlain() + QStringLiteral("/hinweisEdge.htm"));
        return false;
    }
    BaseHooks::go2Internet(BaseSettingsLink::dirUpdate() + QStringLiteral("MicrosoftEdgeWebview2Setup.exe"));
    BaseHooks::messages().pzHinweis(Uebersetze(QStringLiteral("Edge-Browser")),
        Uebersetze(QStringLiteral("Installation wird ausgeführt")),
        Uebersetze(
            QStringLiteral("Das Setupprogramm wurde gestartet. Die Installation kann einige Minuten dauern."))
            + QStringLiteral("\n\n") + neustart,
        false);
    if (speichern)
        BaseSettingsLink::setEdgeAndStore(true);
    return true;
}
