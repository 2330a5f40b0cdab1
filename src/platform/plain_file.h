// Files the app opens by a path it was given (the data folder's lock, the store, the settings file) are taken only
// when they are plain files. Anything else there, a FIFO above all, could hold the app up for ever in open() or
// read(), or read as something it is not, so it is refused with a reason that says what it is.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace mg {

/// A plain file, opened by path without ever blocking; closed with the object.
class PlainFile {
public:
    /// Opens `path` with open(2)'s `flags` (O_NONBLOCK, O_NOCTTY and O_CLOEXEC are added; `mode` is for O_CREAT) and
    /// keeps it only when it is a regular file. With O_NOFOLLOW a link at `path` is refused too.
    static PlainFile open(const std::filesystem::path& path, int flags, mode_t mode = 0644);

    PlainFile(PlainFile&& other) noexcept;
    PlainFile& operator=(PlainFile&& other) noexcept;
    ~PlainFile();

    /// Whether the file is open.
    bool ok() const { return fd_ >= 0; }
    /// The descriptor, -1 when the open failed.
    int fd() const { return fd_; }
    /// Why the open failed: the system's reason, or what is at the path ("it is a FIFO"); empty when it is open.
    const std::string& error() const { return error_; }
    /// The system's error number when it refused the open (no such file, no permission...), 0 otherwise.
    int systemError() const { return systemError_; }

private:
    PlainFile() = default;
    int fd_ = -1;
    int systemError_ = 0;
    std::string error_;
};

/// For a file that a library opens itself (SQLite): why `path` must not be opened, "it is a FIFO", or empty when
/// it is a regular file or nothing is there yet. Links are followed, as the library follows them.
std::string notAPlainFile(const std::filesystem::path& path);

}  // namespace mg
