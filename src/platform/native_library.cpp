/*
 * Finds a library in a given list of folders, loads it and shares its handle among copies.
 * Failures come back as a closed library with a message, and symbol() then yields null.
 */
#include "platform/native_library.h"

#include <dlfcn.h>

#include <system_error>

namespace mg {

NativeLibrary NativeLibrary::open(const std::string& file, const std::vector<std::filesystem::path>& folders) {
    NativeLibrary library;
    std::string looked;
    for (const std::filesystem::path& folder : folders) {
        if (folder.empty()) continue;
        const std::filesystem::path candidate = folder / file;
        std::error_code error;
        looked += (looked.empty() ? "" : ", ") + folder.string();
        // The error code overload does not throw; a folder that cannot be read counts as not
        // holding the file.
        if (!std::filesystem::is_regular_file(candidate, error)) continue;
        // An absolute path: dlopen then searches nowhere else.
        void* handle = dlopen(std::filesystem::absolute(candidate, error).c_str(), RTLD_NOW | RTLD_LOCAL);
        // A file that is found but fails to load ends the search, so no later folder's copy
        // replaces it.
        if (!handle) {
            const char* why = dlerror();
            library.error_ = candidate.string() + " does not load: " + (why ? why : "unknown error");
            return library;
        }
        // Addresses from symbol() are valid only while some copy holds this handle.
        library.handle_ = std::shared_ptr<void>(handle, [](void* h) { dlclose(h); });
        library.path_ = candidate;
        return library;
    }
    library.error_ = file + " is in none of: " + (looked.empty() ? std::string("(no folder known)") : looked);
    return library;
}

void* NativeLibrary::symbol(const char* name) const { return handle_ ? dlsym(handle_.get(), name) : nullptr; }

std::filesystem::path programfolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : program.parent_path();
}

std::vector<std::filesystem::path> libraryfolders() {
    const std::filesystem::path folder = programfolder();
    if (folder.empty()) return {};
    // A program in /opt/bin gives /opt/bin, then /opt/lib/minigames.
    return {folder, folder.parent_path() / "lib" / "minigames"};
}

}  // namespace mg
