// Tuples are std::tuple (std::make_tuple creates, std::tie unpacks, std::apply calls with the items, == compares
// items by value). This adds the hash and the text form under which pairs of vertex indices key the edge maps of
// the 2D mesh toolkit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>

namespace mg {

/// The hash of one item: an integer hashes to itself (cut to 32 bits), anything else through std::hash.
template <class T>
int32_t itemhash(const T& item) {
    if constexpr (std::is_integral_v<T>)
        return static_cast<int32_t>(static_cast<uint32_t>(item));
    else
        return static_cast<int32_t>(static_cast<uint32_t>(std::hash<T>{}(item)));
}

/// h = 17, then h = h * 23 + the item's hash for each item in order, wrapping in 32 bits; for an int pair (x, y)
/// that is 8993 + 23x + y.
template <class... T>
int32_t GetHashCode(const std::tuple<T...>& t) {
    uint32_t h = 17;
    std::apply([&h](const T&... item) { ((h = h * 23u + static_cast<uint32_t>(itemhash(item))), ...); }, t);
    return static_cast<int32_t>(h);
}

/// A hasher for unordered containers keyed by tuples.
struct TupleHash {
    template <class... T>
    size_t operator()(const std::tuple<T...>& t) const {
        return static_cast<uint32_t>(GetHashCode(t));
    }
};

/// "Tuple(a, b)" with the two items' texts.
template <class A, class B>
std::string ToString(const std::tuple<A, B>& t) {
    std::ostringstream out;
    out << "Tuple(" << std::get<0>(t) << ", " << std::get<1>(t) << ")";
    return out.str();
}

}  // namespace mg
