// The resource compiler the build runs on res/image.rc.
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/rc/command_line.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return rc::RunCompiler(arguments, std::cerr);
}
