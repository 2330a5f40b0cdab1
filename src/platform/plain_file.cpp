#include "platform/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace mg {

namespace {

/// "it is a FIFO": what a file of this type is, for a message; empty for a regular file.
std::string kindOf(mode_t type) {
    switch (type & S_IFMT) {
        case S_IFREG:
            return {};
        case S_IFDIR:
            return "it is a folder";
        case S_IFIFO:
            return "it is a FIFO";
        case S_IFLNK:
            return "it is a link";
        case S_IFSOCK:
            return "it is a socket";
        case S_IFCHR:
        case S_IFBLK:
            return "it is a device";
        default:
            return "it is not a plain file";
    }
}

}  // namespace

PlainFile PlainFile::open(const std::filesystem::path& path, int flags, mode_t mode) {
    PlainFile file;
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) {
        const int error = errno;
        struct stat link {};
        // A link where none is followed fails as a loop of links would; say which it is.
        if (error == ELOOP && (flags & O_NOFOLLOW) && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            file.error_ = kindOf(link.st_mode);
        } else if (error == EISDIR) {
            file.error_ = kindOf(S_IFDIR);
        } else {
            file.systemError_ = error;
            file.error_ = std::strerror(error);
        }
        return file;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        file.systemError_ = errno;
        file.error_ = std::strerror(errno);
        ::close(fd);
        return file;
    }
    if (std::string kind = kindOf(status.st_mode); !kind.empty()) {
        file.error_ = std::move(kind);
        ::close(fd);
        return file;
    }
    file.fd_ = fd;
    return file;
}

PlainFile::PlainFile(PlainFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), systemError_(other.systemError_), error_(std::move(other.error_)) {}

PlainFile& PlainFile::operator=(PlainFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        systemError_ = other.systemError_;
        error_ = std::move(other.error_);
    }
    return *this;
}

PlainFile::~PlainFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::string notAPlainFile(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return {};  // absent, or the library meets the reason itself
    return kindOf(status.st_mode);
}

}  // namespace mg
