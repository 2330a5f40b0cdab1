/*
 * Looks the word up without regard to case, but hands an unknown word back exactly as the caller
 * wrote it, never lowercased.
 */
#include "framework/zvi18n.h"

#include <algorithm>
#include <cctype>

namespace mg {

std::string zvi18n::xlate(const std::string& word) {
    if (mylang != lang::de) return word;
    std::string lower = word;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (lower == "preview") return "Preview";
    if (lower == "tower") return "Turm";
    return word;
}

}  // namespace mg
