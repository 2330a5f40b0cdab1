/*
 * Each command passes through `entry`, which tries the library once and each name once, so a
 * failure is remembered and not retried on every call.
 */
#include "games/arcade/board/engine_link.h"

#include <utility>

namespace mg::arcade {

BoardEngineLink::BoardEngineLink(Warn warn, std::string file, std::vector<std::filesystem::path> folders)
    : warn_(std::move(warn)), file_(std::move(file)), folders_(std::move(folders)) {}

BoardEngineLink::~BoardEngineLink() {
    using Register = void (*)(Callback);
    // Runs before the members are destroyed, so `library_` is still open. The pointer is null if
    // the entry was never bound, and then there is nothing to take back.
    if (register_) reinterpret_cast<Register>(register_)(nullptr);
}

void BoardEngineLink::fail(const std::string& why) {
    if (!failed_ && warn_) warn_("The board engine cannot be used, so the board stays empty: " + why);
    failed_ = true;
}

void* BoardEngineLink::entry(const char* name, void*& slot, bool& tried) {
    // Tests the flag and not the slot, because a missing entry also leaves the slot null.
    if (tried) return slot;
    tried = true;
    if (!opened_) {
        opened_ = true;
        library_ = NativeLibrary::open(file_, folders_);
        if (!library_.isOpen()) fail(library_.error());
    }
    if (!library_.isOpen()) return nullptr;
    slot = library_.symbol(name);
    if (!slot) fail(library_.path().string() + " has no entry " + name);
    return slot;
}

int BoardEngineLink::topel(const std::string& line) {
    using Topel = int (*)(const char*);
    void* address = entry("topel", topel_, triedTopel_);
    return address ? reinterpret_cast<Topel>(address)(line.c_str()) : 0;
}

void BoardEngineLink::registercallback(Callback callback) {
    using Register = void (*)(Callback);
    void* address = entry("registercallback", register_, triedRegister_);
    if (address) reinterpret_cast<Register>(address)(callback);
}

}  // namespace mg::arcade
