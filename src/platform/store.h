// The key-value store: int, float and text values by key, kept across runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace mg {

/// One stored value.
using StoreValue = std::variant<int, float, std::string>;

/// Values by key. Writes collect during a frame and are made lasting together at commitFrame().
class Store {
  public:
    virtual ~Store() = default;
    /// The value under key, or nothing.
    virtual std::optional<StoreValue> get(std::string_view key) const = 0;
    virtual void set(std::string_view key, StoreValue value) = 0;
    virtual bool has(std::string_view key) const { return get(key).has_value(); }
    virtual void remove(std::string_view key) = 0;
    virtual void removeAll() = 0;
    /// Ends the frame's writes: from here on they survive the program's end.
    virtual void commitFrame() = 0;
};

}  // namespace mg
