// The program's entry: the application object's InitApplication, then the window system, then
// the rest of the application object inside it.
#include "platform/afx/win_app.h"

int main(int argc, char** argv) {
    if (const std::optional<int> status = afx::InitApplicationObject(argc, argv)) {
        return *status;
    }
    return user::RunApplication(argc, argv, &afx::RunApplicationObject);
}
