// Where a token starts in a file. Lines and columns count from 1; a column counts code points,
// so a Turkish letter earlier on the line moves the position by one, as an editor shows it.
#pragma once

#include <memory>
#include <string>

namespace rc {

// A name shared by everything that carries it instead of copied into each: a file's name by
// every position in the file, a defined name by every token of its replacement.
using SharedName = std::shared_ptr<const std::string>;
using FileName = SharedName;

inline SharedName MakeSharedName(std::string name) {
    return std::make_shared<const std::string>(std::move(name));
}

struct SourcePosition {
    FileName file{};
    int line = 1;
    int column = 1;

    std::string ToString() const {
        return (file ? *file : std::string()) + ":" + std::to_string(line) + ":" +
               std::to_string(column);
    }
};

}  // namespace rc
