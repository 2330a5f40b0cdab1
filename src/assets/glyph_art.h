// The built-in glyph pictures of the bitmap font.
#pragma once

#include <string_view>

namespace mg {

/// The art of a glyph code (ASCII, or an icon code 256 to 281), in the format described in glyph_art.cpp;
/// empty for a code without a glyph. The space returns its height art.
std::string_view glyphArt(char32_t code);

}  // namespace mg
