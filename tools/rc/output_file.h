// The compiler's output file, written so that nothing already at its name can come to harm.
//
// WriteOutput leaves an output that already holds the text untouched, so that its time stays and
// the build rebuilds nothing behind it. Otherwise the text goes into a new file created
// exclusively beside the output (gdi::AtomicFile: never through a name planted in advance),
// which is renamed over the output only once it is whole; on any failure it is removed and
// the output keeps what it held. Refused before anything is written, with the output as it
// was: a name that is something other than a regular file (a folder, a device, a pipe, or a
// link to one), and a file that the compile read as one of its inputs, under any name
// (compared by device and inode, so a hard or symbolic link to the script is refused too).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tools/rc/file_source.h"

namespace rc {

// Passes reads on to `files` and, for each read that gives bytes, remembers the file on disk at
// that path, as the system identifies it (for DiskFileSource; other sources name no disk
// files). The files must outlive it.
class InputRecorder final : public FileSource {
public:
    explicit InputRecorder(const FileSource& files) : files_(files) {}

    FileRead Read(const std::string& path) const override;

    struct Input {
        dev_t device;
        ino_t inode;
        std::string path;
    };
    const std::vector<Input>& Inputs() const { return inputs_; }

private:
    const FileSource& files_;
    // Filled by Read, which a compile calls through a const FileSource.
    mutable std::vector<Input> inputs_;
};

// Empty when `path` now holds `text`; otherwise why not ("a folder", "it is the input
// 'script.rc'", "permission denied", ...), with nothing at `path` changed.
std::string WriteOutput(const std::string& text, const std::string& path,
                        const std::vector<InputRecorder::Input>& inputs);

}  // namespace rc
