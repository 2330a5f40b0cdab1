#include "platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace mg {

DataFolderLock::DataFolderLock(std::filesystem::path folder) : folder_(std::move(folder)) {
    if (folder_.empty()) {
        problem_ = "no data folder is known (no home folder)";
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path path = folder_ / kFileName;
    // Never through a link, and never waiting on a FIFO; close-on-exec, so that a program the app starts (the link
    // opener) does not carry the lock on past the app's end.
    PlainFile file = PlainFile::open(path, O_RDWR | O_CREAT | O_NOFOLLOW, 0644);
    if (file.systemError() == EACCES || file.systemError() == EROFS) {
        // A lock needs no write access; where there is no file to lock, the first reason is the one to give.
        PlainFile reading = PlainFile::open(path, O_RDONLY | O_NOFOLLOW);
        if (reading.systemError() != ENOENT) file = std::move(reading);
    }
    if (!file.ok()) {
        problem_ = "the lock file " + path.string() + " cannot be held (" + file.error() + ")";
        return;
    }
    if (::flock(file.fd(), LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK)
            throw std::runtime_error("another copy of minigames is running on the data folder \"" + folder_.string() +
                                     "\"; close it, or give this one another --data-dir");
        problem_ = "the lock file " + path.string() + " cannot be locked (" + std::strerror(error) + ")";
        return;
    }
    file_ = std::move(file);
}

}  // namespace mg
