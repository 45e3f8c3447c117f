// Reads the files a compile needs, charging each to the budget: the script as named on the
// command line, and the files it names, found the way a quoted #include looks for them:
// beside the file that names them first, then in each include folder in the order given. A
// file that is there but cannot be read ends the search with an error; it is never passed
// over for one further along.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/rc/file_source.h"
#include "tools/rc/token.h"
#include "tools/rc/work_budget.h"

namespace rc {

struct SourceFile {
    FileName path;  // as found; positions in the file share it
    std::string bytes;
};

class SourceFinder {
public:
    // The longest path the system takes; a longer name is refused before any folder is tried,
    // so that no error repeats it whole.
    static constexpr std::size_t kMaximumNameBytes = 4096;

    SourceFinder(const FileSource& files, std::vector<std::string> includeFolders,
                 WorkBudget& budget);

    // The file that the string token `name` names, beside the file the token is in or in an
    // include folder; `what` says what the file is for ("include file"). Throws CompileError
    // at the token when the name holds a NUL or is too long, when no folder has the file, when the
    // one found cannot be read, and when the budget runs out.
    SourceFile Find(const Token& name, std::string_view what);

    // The script, taken as named. Throws CompileError when it cannot be read.
    SourceFile OpenScript(const std::string& path);

private:
    const FileSource& files_;
    std::vector<std::string> includeFolders_;
    WorkBudget& budget_;
};

}  // namespace rc
