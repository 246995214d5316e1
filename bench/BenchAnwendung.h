// The one application object of a benchmark run. Some benchmarks build widgets, which need a
// QApplication; if a painting-only benchmark made a bare QGuiApplication first, every widget
// benchmark after it in the same run would fail. So all of them share this one.
#pragma once

#include <QApplication>

inline QApplication& benchAnwendung()
{
    static QApplication* app = [] {
        if (auto* da = qobject_cast<QApplication*>(QCoreApplication::instance()))
            return da;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "morvath_bench";
        static char* argv[] = { name, nullptr };
        // Never destroyed: the benchmarks' other statics may still paint while the process ends.
        return new QApplication(argc, argv);
    }();
    return *app;
}
