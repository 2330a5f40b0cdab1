// The bitmap glyph font: turns a text into a character bitmap, a block of rows in which "+" is a full pixel,
// "o" a half pixel cut along a diagonal and a space an empty pixel. The text objects build their meshes from it.
//
// Texts are UTF-8. Icons travel inside texts as private-use code points: icon code c (256 to 281) is the code
// point U+E000 + c (U+E100 to U+E119), which `zev::icon` encodes. A byte that does not start a valid UTF-8
// sequence, and any character without a glyph, is drawn as a blank cell two columns wide.
//
// Rendered lines and laid-out blocks are memoised in the build cache, which must outlive the font.
// Main thread only.
#pragma once

#include "assets/cacher.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

/// Icon glyph codes, as the HUD writes them into texts (through `icon`).
struct zev {
    zev() = delete;
    static constexpr char16_t CHAR_SOUNDON = 256;     ///< loudspeaker with two sound waves
    static constexpr char16_t CHAR_SOUNDOFF = 257;    ///< loudspeaker with an X
    static constexpr char16_t CHAR_LIVES = 258;       ///< heart
    static constexpr char16_t CHAR_TOPLIST = 259;     ///< podium 2, 1, 3
    static constexpr char16_t CHAR_PAUSE = 260;       ///< two vertical bars
    static constexpr char16_t CHAR_PLAY = 261;        ///< triangle pointing right
    static constexpr char16_t CHAR_NEXTLEVEL = 262;   ///< two triangles and a bar
    static constexpr char16_t CHAR_RESTART = 263;     ///< arrow bent back on itself
    static constexpr char16_t CHAR_DOWNLOAD = 265;    ///< arrow down into a tray (264 has no glyph)
    static constexpr char16_t CHAR_PLAYNOW = 266;     ///< the play triangle again
    static constexpr char16_t CHAR_NEXTPAGE = 267;    ///< two triangles pointing right
    static constexpr char16_t CHAR_PREVPAGE = 268;    ///< two triangles pointing left
    static constexpr char16_t CHAR_CLOSEPAGE = 269;   ///< bold X
    static constexpr char16_t CHAR_RATING = 270;      ///< five-pointed star
    static constexpr char16_t CHAR_DEV = 271;         ///< the small letters "dev"
    static constexpr char16_t CHAR_VIDEO = 272;       ///< film frame with a play triangle
    static constexpr char16_t CHAR_ARROWRIGHT = 273;  ///< arrow pointing right
    static constexpr char16_t CHAR_LOCK = 274;        ///< padlock
    static constexpr char16_t CHAR_COIN = 275;        ///< diamond
    static constexpr char16_t CHAR_TIMES = 276;       ///< thin X, the multiplication sign
    static constexpr char16_t CHAR_MOVES = 277;       ///< hand with the index finger raised
    static constexpr char16_t CHAR_TIME = 278;        ///< hourglass
    static constexpr char16_t CHAR_PLUS = 279;        ///< plus sign
    static constexpr char16_t CHAR_AD = 280;          ///< the capitals "AD"
    static constexpr char16_t CHAR_SHARE = 281;       ///< three joined nodes

    /// Where the icon code points start: icon c is carried as U+E000 + c.
    static constexpr char32_t kIconCodePointBase = 0xE000;
    /// The UTF-8 text of one icon, to be put into HUD texts.
    static std::string icon(char16_t code);
};

/// Glyph code of a character that is drawn as a blank cell (an invalid byte, an unknown character).
inline constexpr char32_t kNoGlyph = 0xFFFD;

/// The glyph codes of a UTF-8 text: ASCII as it is, the icon code points as their icon codes 256 to 281,
/// everything else (other characters, each invalid byte) as kNoGlyph.
std::u32string decodeGlyphCodes(std::string_view utf8);

/// The layout of a text block.
struct fontret {
    int width = 0;                   ///< the longest row, in pixel columns
    int height = 0;                  ///< rows, the blank separator rows included
    std::vector<std::string> hello;  ///< the rows, top row first
};

/// Rows of a cached bitmap; shared with the cache and never modified.
using FontRows = std::shared_ptr<const std::vector<std::string>>;

/// The glyph font. Its only state is the build cache it memoises into.
class font {
public:
    /// Memoises into `cache`, which must outlive the font.
    explicit font(Cacher& cache) : cache_(cache) {}

    /// The rows of the laid-out block of `s`, with its width and height in pixels (cached).
    FontRows getfont(const std::string& s, int& width, int& height);
    /// The layout of the block `s`, from the cache under "getfontx:" + s.
    std::shared_ptr<const fontret> getfontx(const std::string& s);
    /// The layout of the block `s`, uncached: its lines one under another, each followed by a blank row, and
    /// each row shifted right by half its shortfall from the widest row.
    fontret getfontx2(const std::string& s);
    /// The lines of a block of text, split at each newline; none for an empty text.
    static std::vector<std::string_view> lines(std::string_view s);
    /// The rows of one line of text, from the cache under "fontline:" + a.
    FontRows getfontline(const std::string& a);
    /// The rows of one line of text (no newline in it), uncached: the glyph cells side by side, top-aligned,
    /// as tall as the tallest glyph; each row holds only " ", "o" and "+".
    static std::vector<std::string> getfontline2(std::string_view a);
    /// The art of a glyph code; empty for a code without a glyph.
    static std::string_view getfont2(char32_t x);
    /// The same as getfont2.
    static std::string_view getfont(char32_t x) { return getfont2(x); }

private:
    Cacher& cache_;
};

}  // namespace mg
