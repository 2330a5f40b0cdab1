// The link to the native board engine: the library is opened by name on the first call, and each entry is bound
// by name on its own first call, so a library that lacks entries the game never calls still serves. A missing
// library or entry is reported once and then turns every call into nothing: the game shows an empty board.
#pragma once

#include "platform/native_library.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace mg::arcade {

class BoardEngineLink {
public:
    /// The engine's message callback: one message in, the answer out (the piece id for "create", else 0).
    using Callback = int (*)(const char* message);
    /// Receives the one warning of a library or entry that cannot be had.
    using Warn = std::function<void(const std::string& line)>;

    /// The file name of the engine library.
    static constexpr const char* kLibraryFile = "libquorlib.so";

    /// A link to `file` in the first of `folders` that holds it; nothing is opened before the first call.
    BoardEngineLink(Warn warn, std::string file = kLibraryFile,
                    std::vector<std::filesystem::path> folders = libraryfolders());
    /// Takes the callback back from the engine, if it was given one, before the library may close.
    ~BoardEngineLink();
    BoardEngineLink(const BoardEngineLink&) = delete;
    BoardEngineLink& operator=(const BoardEngineLink&) = delete;

    /// Sends one command line and returns the engine's result; 0 when there is no engine.
    int topel(const std::string& line);
    /// Hands the engine the callback for its messages; nothing when there is no engine.
    void registercallback(Callback callback);

    /// Whether a library or entry was found missing.
    bool failed() const { return failed_; }

private:
    /// The entry's address, bound on first use; null (after the one warning) when it cannot be had.
    void* entry(const char* name, void*& slot, bool& tried);
    void fail(const std::string& why);

    Warn warn_;
    std::string file_;
    std::vector<std::filesystem::path> folders_;
    NativeLibrary library_;
    bool opened_ = false;  ///< the library was looked for
    void* topel_ = nullptr;
    void* register_ = nullptr;
    bool triedTopel_ = false, triedRegister_ = false;
    bool failed_ = false;
};

}  // namespace mg::arcade
