// The program's entry: the application object's InitApplication, then the window system, then
// the rest of the application object inside it.
#include "platform/afx/win_app.h"

namespace {

int programArgc = 0;
char** programArgv = nullptr;

int RunProgram() {
    return afx::RunApplicationObject(programArgc, programArgv);
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = afx::InitApplicationObject(argc, argv)) {
        return *status;
    }
    programArgc = argc;
    programArgv = argv;
    return user::RunApplication(argc, argv, &RunProgram);
}
