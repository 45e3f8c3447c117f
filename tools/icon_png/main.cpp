// The icon-to-PNG tool the build runs on the program's icon file (command_line.h).
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/icon_png/command_line.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return icon_png::RunIconPng(arguments, std::cerr);
}
