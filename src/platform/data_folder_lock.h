// One running copy of the app for each data folder. Each copy keeps the stored values in memory and writes its own
// over the file, so two copies on one folder would silently lose one another's progress.
#pragma once

#include <filesystem>

namespace mg {

/// An advisory lock on the file `lock` in a data folder, held from construction to destruction. The system drops it
/// when the process ends, however it ends, so a copy that was killed keeps nobody out; the empty file stays.
class DataFolderLock {
public:
    /// The file inside the data folder that carries the lock.
    static constexpr const char* kFileName = "lock";

    /// Takes the lock on `folder`, making the folder when it is missing. Throws std::runtime_error with one line when
    /// another process holds it. Where the lock file cannot be made or locked (a folder that cannot be written, a
    /// file system without locks) it holds nothing and says nothing: the store finds and reports such a folder.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Whether this process holds the folder.
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace mg
