#include "platform/gdi/picture/atomic_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <utility>

#include "platform/gdi/picture/save_calls.h"

namespace gdi {

namespace {

// Enough of the target's name to tell whose a left-over file was, short enough that the
// temporary name is never too long where the target's is not.
constexpr std::size_t kNamePrefix = 64;
// Random names collide only when someone plants them; give up after a few.
constexpr int kCreateAttempts = 8;
// A large file is handed to the disk this much at a time as it is written, so that the disk
// works while the rest is still being encoded and the flush at the end has little left to do.
constexpr std::uint64_t kWritebackBytes = 8 << 20;

DWORD SaveErrorCode(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return ERROR_DISK_FULL;
        case EACCES:
        case EPERM:
            return ERROR_ACCESS_DENIED;
        case EROFS:
            return ERROR_WRITE_PROTECT;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        case EISDIR:
            return ERROR_DIRECTORY;
        case ENOENT:
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        default:
            return ERROR_WRITE_FAULT;
    }
}

template <typename Call>
auto RetryInterrupted(Call call) {
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

// Up to 16 hex digits from the system's random source, or the errno it failed with.
int RandomSuffix(std::string& suffix) {
    std::uint64_t bits = 0;
    if (RetryInterrupted([&] { return ::getrandom(&bits, sizeof bits, 0); }) != sizeof bits) {
        return errno;
    }
    std::array<char, 16> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), bits, 16).ptr;
    suffix.assign(digits.data(), end);
    return 0;
}

}  // namespace

AtomicFile::AtomicFile(const char* path) : target_(path) {
    const std::size_t slash = target_.rfind('/');
    const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    folder_ = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
    struct stat existing {};
    const bool replacing = ::stat(path, &existing) == 0;
    if (!replacing && errno != ENOENT) {
        FailWithErrno(errno);
    } else if (replacing && S_ISDIR(existing.st_mode)) {
        Fail(ERROR_DIRECTORY);
    } else if (replacing && !S_ISREG(existing.st_mode)) {
        Fail(ERROR_ACCESS_DENIED);
    } else if (replacing && ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0) {
        FailWithErrno(errno);  // a file we may not write, or one on a read-only system
    } else if (name.empty()) {
        Fail(ERROR_PATH_NOT_FOUND);  // a folder's name that names no folder
    }
    if (!Ok()) {
        return;
    }
    CreateTemporary(name);
    if (!Ok() || !replacing) {
        return;
    }
    // Only root may give a file away: anyone else's replacement stays theirs, as a new file
    // would, and that is no failure.
    [[maybe_unused]] const int owned = ::fchown(descriptor_, existing.st_uid, existing.st_gid);
    if (::fchmod(descriptor_, existing.st_mode & 0777) != 0) {
        FailWithErrno(errno);
    }
}

AtomicFile::~AtomicFile() {
    Discard();
}

void AtomicFile::CreateTemporary(const std::string& name) {
    const std::string prefix =
        target_.substr(0, target_.size() - name.size()) + "." + name.substr(0, kNamePrefix) + ".";
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        std::string suffix;
        if (const int error = RandomSuffix(suffix); error != 0) {
            FailWithErrno(error);
            return;
        }
        std::string candidate = prefix + suffix;
        descriptor_ = RetryInterrupted([&] {
            return ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        });
        if (descriptor_ >= 0) {
            temporary_ = std::move(candidate);  // no copy that could fail with the file made
            return;
        }
        if (errno != EEXIST) {
            FailWithErrno(errno);
            return;
        }
    }
    Fail(ERROR_WRITE_FAULT);
}

bool AtomicFile::Write(std::span<const BYTE> bytes) {
    while (Ok() && !bytes.empty()) {
        const ssize_t written = RetryInterrupted(
            [&] { return SaveCalls().write(descriptor_, bytes.data(), bytes.size()); });
        if (written < 0) {
            FailWithErrno(errno);
        } else if (written == 0) {
            Fail(ERROR_WRITE_FAULT);  // no progress and no reason: do not spin
        } else {
            bytes = bytes.subspan(static_cast<std::size_t>(written));
            written_ += static_cast<std::uint64_t>(written);
        }
    }
    if (Ok() && written_ - handedToDisk_ >= kWritebackBytes) {
        // Advice only: if it fails, the flush in Commit does all the work.
        ::sync_file_range(descriptor_, static_cast<off_t>(handedToDisk_),
                          static_cast<off_t>(written_ - handedToDisk_), SYNC_FILE_RANGE_WRITE);
        handedToDisk_ = written_;
    }
    return Ok();
}

void AtomicFile::Fail(DWORD code) {
    if (Ok()) {
        error_ = code;
    }
}

bool AtomicFile::Commit() {
    if (Ok() && RetryInterrupted([&] { return SaveCalls().fsync(descriptor_); }) != 0) {
        FailWithErrno(errno);
    }
    if (Ok()) {
        const int closed = ::close(descriptor_);
        descriptor_ = -1;
        // After EINTR the descriptor is closed all the same and the data already flushed.
        if (closed != 0 && errno != EINTR) {
            FailWithErrno(errno);
        }
    }
    if (Ok() && SaveCalls().rename(temporary_.c_str(), target_.c_str()) != 0) {
        FailWithErrno(errno);
    }
    if (!Ok()) {
        Discard();
        return false;
    }
    temporary_.clear();
    // Makes the rename itself durable. The new bytes are already in place and on disk, so a
    // folder that cannot be flushed (some file systems refuse) is no reason to report failure.
    const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        RetryInterrupted([&] { return SaveCalls().fsync(folder); });
        ::close(folder);
    }
    return true;
}

void AtomicFile::FailWithErrno(int error) {
    Fail(SaveErrorCode(error));
}

void AtomicFile::Discard() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

}  // namespace gdi
