/*
 * Keeps each drop's file names in one process-wide table: NewDrop moves a list in under a fresh
 * number, DragQueryFileA reads it through FilesOf, and DragFinish erases it.
 */
#include "platform/user/dropped_files.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace user {

namespace {

std::unordered_map<UINT_PTR, std::vector<std::string>>& Drops() {
    static std::unordered_map<UINT_PTR, std::vector<std::string>> drops;
    return drops;
}

// The pointer survives later insertions, since a rehash moves no elements, but not the erasing of
// its drop.
const std::vector<std::string>* FilesOf(HDROP drop) {
    const auto found = Drops().find(reinterpret_cast<UINT_PTR>(drop));
    return found == Drops().end() ? nullptr : &found->second;
}

}  // namespace

std::vector<std::string> LocalFiles(const QMimeData& data) {
    std::vector<std::string> files;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) {
            files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
        }
    }
    return files;
}

HDROP NewDrop(std::vector<std::string> files) {
    // Never null, never reused: a finished drop's handle cannot name a later one.
    static UINT_PTR next = 0x20000;
    // Stepped before use, so the first handle is 0x20004.
    next += 4;
    Drops().emplace(next, std::move(files));
    return reinterpret_cast<HDROP>(next);
}

}  // namespace user

UINT DragQueryFileA(HDROP drop, UINT index, char* buffer, UINT size) {
    const std::vector<std::string>* files = user::FilesOf(drop);
    if (files == nullptr) {
        return 0;
    }
    // Tested before the range check, which would answer 0 for this request for the count.
    if (index == 0xFFFFFFFF) {
        return static_cast<UINT>(files->size());
    }
    if (index >= files->size()) {
        return 0;
    }
    const std::string& name = (*files)[index];
    if (buffer == nullptr) {
        return static_cast<UINT>(name.size());
    }
    if (size == 0) {
        return 0;
    }
    // One byte is kept for the NUL: a 10-byte name with size 8 copies 7 bytes and returns 7. The
    // zero test above keeps size - 1 from wrapping.
    const std::size_t count = std::min<std::size_t>(name.size(), size - 1);
    std::memcpy(buffer, name.data(), count);
    buffer[count] = '\0';
    return static_cast<UINT>(count);
}

void DragFinish(HDROP drop) {
    user::Drops().erase(reinterpret_cast<UINT_PTR>(drop));
}
