// The start of the window system: one Qt application with one pinned look, so that the
// controls look and answer the mouse the same on every desktop.
#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>
#include <cstdio>
#include <exception>

#include "platform/user/user.h"

namespace user {

int RunApplication(int argc, char** argv, int (*body)()) {
    // No desktop theme: its palette, fonts and style would change the look and the metrics.
    QApplication::setDesktopSettingsAware(false);
    static int argumentCount = argc;
    QApplication application(argumentCount, argv);
    // The desktop entry is named after the program file, as the install names both, so that
    // the desktop finds the program's entry, and with it its icon and name, from its windows.
    if (argc > 0) {
        QGuiApplication::setDesktopFileName(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName());
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(8);
    QApplication::setFont(font);
    try {
        return body();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the program stopped on an exception: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "the program stopped on an unknown exception\n");
    }
    return 1;
}

}  // namespace user

HINSTANCE GetModuleInstance() {
    // The program is one module; any fixed, non-null value names it.
    static char module;
    return reinterpret_cast<HINSTANCE>(&module);
}
