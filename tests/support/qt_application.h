#pragma once

// One QApplication for a whole test program, made on first use. Widget tests run on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise (OpenGL tests set "xcb" and run
// under Xvfb).

#include <QApplication>
#include <cstdlib>

namespace orvane::test {

inline QApplication& EnsureApplication(const char* platform = "offscreen") {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", platform, 1);
    static int argc = 1;
    static char name[] = "orvane-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing it down among the other static objects at exit crashes in
    // Qt's own post routines, and the process is ending anyway.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace orvane::test
