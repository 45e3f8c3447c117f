// The program's entry: the window system first, then the application object inside it.
#include "platform/afx/win_app.h"

namespace {

int programArgc = 0;
char** programArgv = nullptr;

int RunProgram() {
    return afx::RunApplicationObject(programArgc, programArgv);
}

}  // namespace

int main(int argc, char** argv) {
    programArgc = argc;
    programArgv = argv;
    return user::RunApplication(argc, argv, &RunProgram);
}
