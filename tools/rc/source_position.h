// Where a token starts in a file. Lines and columns count from 1; a column counts code points,
// so a Turkish letter earlier on the line moves the position by one, as an editor shows it.
#pragma once

#include <string>

namespace rc {

struct SourcePosition {
    std::string file;
    int line = 1;
    int column = 1;

    std::string ToString() const {
        return file + ":" + std::to_string(line) + ":" + std::to_string(column);
    }
};

}  // namespace rc
