// The app's key-value store: int, float and text values by key. For now it keeps them in memory only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace mg {

/// One stored value: an int, a float or a text.
using StoreValue = std::variant<int, float, std::string>;

class Store {
public:
    /// A store that lives in memory only.
    static Store inMemory() { return Store(); }

    /// The value under `key`; 0 when the key is missing or holds another type.
    int getInt(std::string_view key) const;
    /// The value under `key`; 0 when the key is missing or holds another type.
    float getFloat(std::string_view key) const;
    /// The value under `key`; the empty text when the key is missing or holds another type.
    std::string getString(std::string_view key) const;
    /// The value under `key` whatever its type; nothing when the key is missing.
    std::optional<StoreValue> value(std::string_view key) const;
    /// Whether `key` holds a value of any type.
    bool hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

    /// Writing a key replaces its value and its type.
    void setInt(std::string_view key, int value) { set(key, value); }
    void setFloat(std::string_view key, float value) { set(key, value); }
    void setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }
    /// Removes `key`; harmless when it is missing.
    void deleteKey(std::string_view key);
    /// Removes every key.
    void deleteAll() { values_.clear(); }

    /// Ends the frame's writes.
    void commitFrame() {}
    /// Whether changes reach a file.
    bool persistent() const { return false; }

private:
    Store() = default;
    void set(std::string_view key, StoreValue value) { values_.insert_or_assign(std::string(key), std::move(value)); }

    std::map<std::string, StoreValue, std::less<>> values_;
};

}  // namespace mg
