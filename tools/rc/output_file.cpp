/*
 * Records which files a compile reads and writes its result without replacing any of them.
 * InputRecorder collects device and inode numbers while the compile runs; WriteOutput takes that
 * list afterwards. It first asks RefuseTarget about the target, then compares the present content,
 * and only then writes. Each step reports failure as a short phrase, and an empty string means
 * success.
 */
#include "tools/rc/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <span>
#include <string_view>

#include "platform/gdi/dib/byte_source.h"
#include "platform/gdi/picture/atomic_file.h"

namespace rc {

namespace {

constexpr std::size_t kCompareChunk = std::size_t{64} << 10;

// Whether the file open on `descriptor` holds exactly `text`, read a chunk at a time: the
// tables may be larger than any file a script names.
bool Holds(int descriptor, std::string_view text) {
    std::array<char, kCompareChunk> chunk{};
    for (;;) {
        // A read may return less than a full chunk, so each turn compares what came and drops it
        // from the front of `text`.
        const ssize_t got = ::read(descriptor, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            // At the end of the file the contents match only if no text is left over; a read error
            // counts as a difference.
            return got == 0 && text.empty();
        }
        const auto size = static_cast<std::size_t>(got);
        if (size > text.size() || std::string_view(chunk.data(), size) != text.substr(0, size)) {
            return false;
        }
        text.remove_prefix(size);
    }
}

bool AlreadyHolds(const std::string& path, std::string_view text) {
    const gdi::OpenedFile opened = gdi::OpenRegularFile(path.c_str());
    if (opened.failure != gdi::OpenedFile::Failure::kNone) {
        return false;  // the write that follows says why, if it fails too
    }
    // The sizes are compared first, so a file of another length is settled without reading it.
    const bool holds = opened.size == text.size() && Holds(opened.descriptor, text);
    ::close(opened.descriptor);
    return holds;
}

std::string DescribeSaveError(DWORD code) {
    switch (code) {
        case ERROR_PATH_NOT_FOUND:
            return "no such folder";
        case ERROR_ACCESS_DENIED:
            return "permission denied";
        case ERROR_WRITE_PROTECT:
            return "a read-only file system";
        case ERROR_DISK_FULL:
            return "the disk is full";
        case ERROR_FILENAME_EXCED_RANGE:
            return "the name is too long";
        case ERROR_DIRECTORY:
            return "a folder";
        case ERROR_NOT_ENOUGH_MEMORY:
            return "out of memory";
        default:
            return "the write failed";
    }
}

// Why the output must not be replaced; empty when nothing is there or a regular file that is
// no input.
std::string RefuseTarget(const std::string& path, const std::vector<InputRecorder::Input>& inputs) {
    struct stat target {};
    // stat follows links, so a link is judged by what it points to. ENOENT also covers a missing
    // folder on the way, which is left for the write to report.
    if (::stat(path.c_str(), &target) != 0) {
        return errno == ENOENT ? "" : std::strerror(errno);
    }
    if (S_ISDIR(target.st_mode)) {
        return "a folder";
    }
    if (!S_ISREG(target.st_mode)) {
        return "not a regular file";
    }
    // Inode numbers are unique only within one device, so both must match.
    const auto input = std::ranges::find_if(inputs, [&](const InputRecorder::Input& read) {
        return read.device == target.st_dev && read.inode == target.st_ino;
    });
    return input == inputs.end() ? "" : "it is the input '" + input->path + "'";
}

}  // namespace

FileRead InputRecorder::Read(const std::string& path) const {
    FileRead read = files_.Read(path);
    struct stat status {};
    // A file read twice is listed twice, which does no harm: the search in RefuseTarget stops at
    // the first match.
    if (read.bytes && ::stat(path.c_str(), &status) == 0) {
        inputs_.push_back({status.st_dev, status.st_ino, path});
    }
    return read;
}

std::string WriteOutput(const std::string& text, const std::string& path,
                        const std::vector<InputRecorder::Input>& inputs) {
    // Comes before the comparison, so an output that is also an input is refused even if it
    // already holds the text.
    if (std::string refused = RefuseTarget(path, inputs); !refused.empty()) {
        return refused;
    }
    if (AlreadyHolds(path, text)) {
        return "";
    }
    gdi::AtomicFile file(path.c_str());
    file.Write(std::span(reinterpret_cast<const BYTE*>(text.data()), text.size()));
    return file.Commit() ? "" : DescribeSaveError(file.Error());
}

}  // namespace rc
