/*
 * Keeps the map of results and the queue of tags in step: a tag enters both in store() and leaves
 * both in find() or evictIfFull(). A request looks the tag up first; on a miss it makes room, runs
 * the builder and then stores.
 */
#include "assets/cacher.h"

#include <algorithm>

namespace mg {

Cacher::CacheItem* Cacher::find(const std::string& tag) {
    auto it = _cachedResults.find(tag);
    if (it == _cachedResults.end()) return nullptr;
    const GameObject* templ = std::any_cast<GameObject>(&it->second.Result);
    // A stored null object has no scene and still counts as a hit.
    if (templ && templ->scene() && templ->destroyed()) {
        // Someone destroyed the template; build it again rather than copy a dying object.
        _cachedResults.erase(it);
        FILO_.erase(std::find(FILO_.begin(), FILO_.end(), tag));
        return nullptr;
    }
    return &it->second;
}

void Cacher::evictIfFull() {
    if (FILO_.size() < kCapacity) return;
    // Copied, because pop_front destroys the queue's own string.
    const std::string oldest = FILO_.front();
    FILO_.pop_front();
    auto it = _cachedResults.find(oldest);
    if (it == _cachedResults.end()) return;
    if (const GameObject* templ = std::any_cast<GameObject>(&it->second.Result); templ && *templ)
        templ->scene()->destroy(*templ);
    _cachedResults.erase(it);
}

bool Cacher::ismaster(GameObject o) const {
    if (!o) return false;
    for (const auto& [tag, item] : _cachedResults) {
        const GameObject* templ = std::any_cast<GameObject>(&item.Result);
        if (templ && *templ == o) return true;
    }
    return false;
}

void Cacher::store(const std::string& tag, std::any value) {
    // Adds the tag unchecked, relying on the caller's earlier miss.
    FILO_.push_back(tag);
    _cachedResults[tag] = CacheItem{std::move(value)};
}

GameObject Cacher::freshCopy(GameObject templ) {
    if (!templ) return templ;
    GameObject copy = templ.scene()->instantiate(templ);
    // Templates are kept inactive, and a copy starts out the same.
    copy.setActive(true);
    return copy;
}

void Cacher::wrongType(const std::string& tag) {
    throw std::logic_error("build cache: the tag \"" + tag + "\" holds a value of another type");
}

}  // namespace mg
