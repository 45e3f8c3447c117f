// The start of the window system: one Qt application with one pinned look, so that the
// controls look and answer the mouse the same on every desktop, and Qt's own texts (the
// standard buttons of message boxes and choosers) in the user's language when Qt has a
// translation for it; the program's captions are its own.
#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "platform/user/user.h"
#include "platform/user/worker_threads.h"

namespace user {
namespace {

// While Qt starts its platform plugin, what it says is held back: when no plugin starts (no
// display, or one that cannot be opened) Qt ends the program with a fatal message and an abort,
// after warnings of its own. Only Qt knows which plugin it picks and whether that connects, so
// its fatal message is what tells; the program then says so in one line and ends with status 1.
struct HeldMessage {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};

struct PlatformStart {
    QByteArray programName;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
};

PlatformStart& Start() {
    static PlatformStart start;
    return start;
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: cannot open the display\n", Start().programName.constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    const auto orEmpty = [](const char* name) { return std::string(name != nullptr ? name : ""); };
    Start().held.push_back({type, orEmpty(context.file), orEmpty(context.function),
                            orEmpty(context.category), context.line, text});
}

void HoldPlatformMessages(const QString& programName) {
    Start().programName = programName.isEmpty() ? QByteArray("program") : programName.toLocal8Bit();
    Start().previous = qInstallMessageHandler(&HoldMessage);
}

// The platform started: what Qt said meanwhile goes where it would have gone.
void PassHeldMessages() {
    qInstallMessageHandler(Start().previous);
    for (const HeldMessage& message : Start().held) {
        const QMessageLogContext context(message.file.c_str(), message.line,
                                         message.function.c_str(), message.category.c_str());
        Start().previous(message.type, context, message.text);
    }
    Start().held.clear();
}

}  // namespace

int RunApplication(int argc, char** argv, int (*body)()) {
    // No desktop theme: its palette, fonts and style would change the look and the metrics.
    QApplication::setDesktopSettingsAware(false);
    // Qt is handed the program's name only: the arguments are the program's own, and Qt would
    // take some of them as its options (a picture named -reverse would mirror the dialog).
    // They live as long as the application, which keeps them.
    char fallbackName[] = "program";
    char* qtArguments[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
    int qtArgumentCount = 1;
    const QString programFile =
        argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QString();
    HoldPlatformMessages(programFile);
    QApplication application(qtArgumentCount, qtArguments);
    PassHeldMessages();
    StartWorkerThreads();
    // The desktop entry is named after the program file, as the install names both, so that
    // the desktop finds the program's entry, and with it its icon and name, from its windows.
    if (argc > 0) {
        QGuiApplication::setDesktopFileName(programFile);
    }
    QTranslator translator;
    if (translator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&translator);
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
