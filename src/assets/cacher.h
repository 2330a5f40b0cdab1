// The build cache: results that are costly to generate (text layouts, rendered text lines, finished text objects,
// piece prototypes) are built once by a builder the caller supplies, then served from memory by their text tag.
//
// Ownership: the app owns one Cacher for its whole run and passes it by reference; game switches do not touch it.
// A stored scene object is a hidden template that the cache owns: it is kept inactive, every request gets a fresh
// active copy that the caller owns, and eviction destroys only the template. The scene of every stored object
// must outlive the cache.
#pragma once

#include "engine/scene.h"

#include <any>
#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace mg {

class Cacher {
public:
    /// Tags kept before a miss evicts the oldest one.
    static constexpr size_t kCapacity = 101;

    /// When set, every request runs its builder and returns its result untouched; nothing is stored.
    /// Each game copies the registry's switch here when it is made.
    bool nocache = false;

    /// The value stored under `tag`, built by `builder()` on a miss. A scene object comes back as a fresh active
    /// copy of the stored template. `duplicate` is accepted for the callers' sake and changes nothing.
    /// Errors of the builder reach the caller and store nothing; asking for a tag with another type than the one
    /// stored throws std::logic_error.
    template <class T, class Builder>
    T GetFromCache(const std::string& tag, Builder&& builder, bool duplicate = false);

    /// Stored tags, oldest first; a hit does not move a tag.
    const std::deque<std::string>& FILO() const { return FILO_; }
    bool contains(const std::string& tag) const { return _cachedResults.count(tag) != 0; }
    size_t size() const { return FILO_.size(); }
    /// Whether `o` is a stored template (the scene clean-up between games keeps these).
    bool ismaster(GameObject o) const;

private:
    /// One stored result; a scene object is stored as the template itself.
    struct CacheItem {
        std::any Result;
    };

    /// The stored item of a tag, or null. A template that was destroyed behind the cache's back is forgotten.
    CacheItem* find(const std::string& tag);
    /// Drops the oldest tag when the cache is full, destroying its template.
    void evictIfFull();
    void store(const std::string& tag, std::any value);
    static GameObject freshCopy(GameObject templ);
    [[noreturn]] static void wrongType(const std::string& tag);

    std::deque<std::string> FILO_;
    std::unordered_map<std::string, CacheItem> _cachedResults;
};

template <class T, class Builder>
T Cacher::GetFromCache(const std::string& tag, Builder&& builder, bool /*duplicate*/) {
    static_assert(std::is_copy_constructible_v<T>, "cached values are handed out as copies");
    if (nocache) return std::forward<Builder>(builder)();
    if (CacheItem* item = find(tag)) {
        T* stored = std::any_cast<T>(&item->Result);
        if (!stored) wrongType(tag);
        if constexpr (std::is_same_v<T, GameObject>) return freshCopy(*stored);
        return *stored;
    }
    evictIfFull();
    T value = std::forward<Builder>(builder)();
    store(tag, value);
    if constexpr (std::is_same_v<T, GameObject>) {
        if (!value) return value;
        value.setActive(false);
        return freshCopy(value);
    }
    return value;
}

}  // namespace mg
