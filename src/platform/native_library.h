// Shared libraries of our own that the app opens at run time by file name (the board engine), looked for only
// beside the program and in its install folder: never in the working directory or on the library search path, so
// that what a game runs does not depend on where the app was started.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace mg {

/// An open shared library; copies share it, and the last one closes it. An empty one opened nothing.
class NativeLibrary {
public:
    NativeLibrary() = default;

    /// Opens `file` from the first of `folders` that holds it. On failure the result is closed and `error` says
    /// where it looked, or why the file found would not load.
    static NativeLibrary open(const std::string& file, const std::vector<std::filesystem::path>& folders);

    bool isOpen() const { return handle_ != nullptr; }
    /// Why the library is not open; empty when it is.
    const std::string& error() const { return error_; }
    /// The path it was opened from.
    const std::filesystem::path& path() const { return path_; }
    /// The address of an exported name; null when the library is closed or does not export it.
    void* symbol(const char* name) const;

private:
    std::shared_ptr<void> handle_;
    std::filesystem::path path_;
    std::string error_;
};

/// The folder that holds the running program; empty when the system does not say.
std::filesystem::path programfolder();
/// Where the app's own libraries are looked for: the program's folder, then lib/minigames beside its bin folder.
std::vector<std::filesystem::path> libraryfolders();

}  // namespace mg
