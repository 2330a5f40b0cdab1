/*
 * Keeps values in a map searched directly by string_view, so get() and remove() build no key
 * string; set() replaces any earlier value.
 */
#include "platform/memory_store.h"

namespace mg {

std::optional<StoreValue> MemoryStore::get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryStore::set(std::string_view key, StoreValue value) {
    values_.insert_or_assign(std::string(key), std::move(value));
}

void MemoryStore::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

}  // namespace mg
