#include "platform/store.h"

namespace mg {

namespace {
template <typename T>
T read(const std::optional<StoreValue>& v, T fallback) {
    if (v)
        if (const T* x = std::get_if<T>(&*v)) return *x;
    return fallback;
}
}  // namespace

int Store::getInt(std::string_view key) const { return read<int>(value(key), 0); }
float Store::getFloat(std::string_view key) const { return read<float>(value(key), 0.0f); }
std::string Store::getString(std::string_view key) const { return read<std::string>(value(key), {}); }

std::optional<StoreValue> Store::value(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void Store::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

}  // namespace mg
