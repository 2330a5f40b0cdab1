/*
 * Copies the environment into strings of its own at the first call, so later changes leave the
 * list alone.
 */
#include "platform/start_environment.h"

extern char** environ;

namespace mg {

const std::vector<std::string>& startEnvironment() {
    static const std::vector<std::string> kept = [] {
        std::vector<std::string> entries;
        for (char** entry = environ; entry && *entry; ++entry) entries.emplace_back(*entry);
        return entries;
    }();
    return kept;
}

}  // namespace mg
