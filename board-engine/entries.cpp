// The exported C entries. One session serves the process; the callback is called only from inside `topel`, on
// the caller's thread. No exception leaves the library.
#include "quorlib.h"
#include "session.h"

#include <optional>

#define QUOR_EXPORT __attribute__((visibility("default")))

namespace {

quor_callback g_callback = nullptr;
bool g_inside = false;  ///< a command is being carried out; a nested call is refused

int deliver(const std::string& message) { return g_callback ? g_callback(message.c_str()) : 0; }

quor::Session& session() {
    static quor::Session s(deliver);
    return s;
}

}  // namespace

extern "C" QUOR_EXPORT int topel(const char* line) {
    if (line == nullptr) return int(quor::Outcome::malformed);
    if (g_inside) return -2;
    g_inside = true;
    int result = int(quor::Outcome::malformed);
    try {
        result = int(session().command(line));
    } catch (...) {
        // Out of memory in the middle of a command: the caller learns it failed; the board may be half moved.
    }
    g_inside = false;
    return result;
}

extern "C" QUOR_EXPORT void registercallback(quor_callback callback) { g_callback = callback; }
