#include "web/TWebbrowModul.h"

#include "base/BaseHooks.h"
#include "web/BuildStempel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibrary>
#include <QOpenGLContext>

// Qt's setter of the context every GL user shares with; exported by Qt GUI, declared only in
// its private headers.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

using EinstiegFkt = TWebbrowModul::EinstiegFkt;
using StempelFkt = const char* (*)();

QOpenGLContext* geteilterKontext = nullptr;

void loescheGeteiltenKontext()
{
    if (QOpenGLContext::globalShareContext() == geteilterKontext)
        qt_gl_set_global_share_context(nullptr);
    delete geteilterKontext;
    geteilterKontext = nullptr;
}

// The engine's views share one GL context. Linked into the program, the engine makes it while
// the application object is built; loaded later it expects to find it, so it is made here, the
// same way, right before the engine's libraries load.
void teileGlKontext()
{
    if (QOpenGLContext::globalShareContext() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    geteilterKontext = new QOpenGLContext;
    geteilterKontext->create();
    qAddPostRoutine(loescheGeteiltenKontext);
    qt_gl_set_global_share_context(geteilterKontext);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

EinstiegFkt ladeModul()
{
    static bool versucht = false;
    static EinstiegFkt einstieg = nullptr;
    if (versucht)
        return einstieg;
    versucht = true;
    teileGlKontext();
    QString grund;
    einstieg = TWebbrowModul::lade(TWebbrowModul::modulDatei(), grund);
    if (!einstieg)
        BaseHooks::messages().pzHinweis(QStringLiteral("Webbrowser"),
            QStringLiteral("Der Webbrowser steht nicht zur Verfügung"), grund, false);
    return einstieg;
}

} // namespace

QString TWebbrowModul::Stempel()
{
    return QStringLiteral(MORVATH_BUILD_STEMPEL);
}

EinstiegFkt TWebbrowModul::lade(const QString& datei, QString& grund)
{
    QLibrary modul(datei);
    modul.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!modul.load()) {
        grund = modul.errorString();
        return nullptr;
    }
    const auto stempel = reinterpret_cast<StempelFkt>(modul.resolve(StempelEinstieg));
    const QString seiner = stempel ? QString::fromLatin1(stempel()) : QString();
    if (seiner != Stempel()) {
        grund = QStringLiteral(
            "%1 gehört zu einem anderen Stand des Programms (Stempel \"%2\", erwartet \"%3\").")
                    .arg(datei, seiner, Stempel());
        modul.unload();
        return nullptr;
    }
    const auto einstieg = reinterpret_cast<EinstiegFkt>(modul.resolve(Einstieg));
    if (!einstieg)
        grund = modul.errorString();
    return einstieg;
}

QString TWebbrowModul::modulDatei()
{
    return QCoreApplication::applicationDirPath() + u'/' + QLatin1String(ModulName);
}

std::function<IWebbrowPanel*(QWidget*)>& TWebbrowModul::PanelErsatz()
{
    static std::function<IWebbrowPanel*(QWidget*)> ersatz;
    return ersatz;
}

IWebbrowPanel* TWebbrowModul::neu(QWidget* owner)
{
    if (PanelErsatz())
        return PanelErsatz()(owner);
    const EinstiegFkt e = ladeModul();
    return e ? e(owner) : nullptr;
}
