/*
 * Looks up embedded bytes by name in a vector that the constructor sorts once and find() then
 * searches by halving. text() goes through find(), so both refuse an ill-formed name before
 * searching. The entries are copied, but their names and bytes are only views: what they point at
 * must outlive the catalogue and the results it hands out.
 */
#include "platform/resources.h"

#include <algorithm>

namespace mg {
namespace {

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

}  // namespace

bool isResourceName(std::string_view name) {
    if (name.empty()) return false;
    size_t start = 0;
    while (true) {
        size_t end = name.find('/', start);
        std::string_view segment = name.substr(start, end == std::string_view::npos ? end : end - start);
        // An empty segment means a leading, trailing or doubled slash: after "a/" `start` equals
        // the length, and substr gives an empty view there.
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (!std::all_of(segment.begin(), segment.end(), isNameCharacter)) return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

Resources::Resources(std::span<const ResourceEntry> entries) : entries_(entries.begin(), entries.end()) {
    std::sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
}

const Resources& Resources::builtin() {
    static const Resources catalogue(builtinResourceEntries());
    return catalogue;
}

std::optional<std::span<const unsigned char>> Resources::find(std::string_view name) const {
    if (!isResourceName(name)) return std::nullopt;
    auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                               [](const ResourceEntry& e, std::string_view n) { return e.name < n; });
    // lower_bound stops at the first name not less than the one sought, which may be a different
    // name or the end.
    if (it == entries_.end() || it->name != name) return std::nullopt;
    return it->bytes;
}

std::optional<std::string_view> Resources::text(std::string_view name) const {
    auto bytes = find(name);
    if (!bytes) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

std::vector<std::string_view> Resources::names() const {
    std::vector<std::string_view> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
}

}  // namespace mg
