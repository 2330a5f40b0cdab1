// One running copy of the app for each data folder. Each copy keeps the stored values in memory and writes its own
// over the file, so two copies on one folder would silently lose one another's progress.
#pragma once

#include "platform/plain_file.h"

#include <filesystem>
#include <optional>
#include <string>

namespace mg {

/// An advisory lock on the file `lock` in a data folder, held from construction to destruction. The system drops it
/// when the process ends, however it ends, so a copy that was killed keeps nobody out; the empty file stays.
///
/// Only the copy that holds the lock writes the folder's store. Where the lock cannot be had for any reason but
/// another copy's hold (the folder cannot be written, `lock` is a link, a FIFO, a folder or another user's file, the
/// file system keeps no locks), nobody can hold it, so no copy writes: each reads the store and plays from memory.
class DataFolderLock {
public:
    /// The file inside the data folder that carries the lock.
    static constexpr const char* kFileName = "lock";

    /// Takes the lock on `folder`, making the folder when it is missing. Throws std::runtime_error with one line when
    /// another process holds it; otherwise holds it, or holds nothing and knows why. An empty `folder` (no home
    /// folder is known) holds nothing.
    explicit DataFolderLock(std::filesystem::path folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Whether this process holds the folder, and so may write its store.
    bool held() const { return file_.has_value(); }
    /// The data folder, empty when none is known.
    const std::filesystem::path& folder() const { return folder_; }
    /// Why the lock is not held, as the start of a sentence; empty while it is.
    const std::string& problem() const { return problem_; }

private:
    std::filesystem::path folder_;
    std::optional<PlainFile> file_;  // open, and locked, while held
    std::string problem_;
};

}  // namespace mg
