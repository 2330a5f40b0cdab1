/*
 * Exercises the text-to-block-glyph pipeline from its raw data up to the cached result. Static
 * calls come first: getfont2 yields the drawn art of one code, decodeGlyphCodes turns UTF-8 into
 * glyph codes, and getfontline2 joins the glyphs of one line into rows of equal width. Instances
 * built on a Cacher then stack such lines into a block, with a separator row after a line. The
 * expected numbers build on one another: glyph cell sizes explain the line sizes, and these
 * explain the block heights and offsets.
 */
#include "assets/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mg {
namespace {

// Art opens with a newline and also ends its last row with one, so the first character is skipped:
// "\n.\n.\n" counts as 2 rows. The empty case has to be split off because begin() + 1 would pass
// the end.
int artRows(std::string_view art) { return art.empty() ? 0 : int(std::count(art.begin() + 1, art.end(), '\n')); }

// The width of the cell a single character draws.
int cellWidth(const std::string& s) {
    const std::vector<std::string> rows = font::getfontline2(s);
    // A text that produces no rows gives -1, which can't match a width in the metrics table.
    return rows.empty() ? -1 : int(rows[0].size());
}

// Follows one glyph through three stages: art, line rows, block. In the line rows 'x' has become
// '+' while 'o' stays.
TEST(GlyphFont, DigitFourIsDrawnExactlyAsDesigned) {
    EXPECT_EQ(font::getfont2(U'4'),
              "\n  oxo xx\n oxo  xx\noxo   xx\nxx    xx\nxx    xx\nxx    xx\nxxxxxxxx\nxxxxxxxx\n"
              "      xx\n      xx\n      xx\n      xx\n      xx\n      xx\n");
    const std::vector<std::string> rows = font::getfontline2("4");
    ASSERT_EQ(rows.size(), 14u);
    // The art is 8 characters wide; the ninth column is the blank gap to the next glyph.
    for (const std::string& row : rows) EXPECT_EQ(row.size(), 9u);
    EXPECT_EQ(rows[0], "  o+o ++ ");
    EXPECT_EQ(rows[6], "++++++++ ");
    EXPECT_EQ(rows[13], "      ++ ");

    Cacher cache;
    font f(cache);
    int width = 0, height = 0;
    const FontRows block = f.getfont("4", width, height);
    EXPECT_EQ(width, 9);
    // 14 glyph rows plus one separator row.
    EXPECT_EQ(height, 15);
    ASSERT_EQ(block->size(), 15u);
    EXPECT_EQ(block->back(), "    ");  // the separator row: width / 2 spaces
}

TEST(GlyphFont, GivenLetterAndPlayIconAreKeptAsDesigned) {
    // The '.' rows are blank but still count: six above the letter and three below it bring 'g' to
    // 20 rows, which puts its descender in row 16.
    EXPECT_EQ(font::getfont2(U'g'),
              "\n.\n.\n.\n.\n.\n.\noxxxxoxx\nxxxxxxxx\nxxo  oxx\nxx    xx\nxx    xx\nxxo  oxx\nxxxxxxxx\n"
              "oxxxxxxx\n..   oxx\nxxxxxxxo\nxxxxxxo.\n.\n.\n.\n");
    EXPECT_EQ(font::getfont2(zev::CHAR_PLAY),
              "\n...o.......\n...xo......\n...xxo.....\n...xxxo....\n...xxxxo...\n...xxxxxo..\n...xxxxo...\n"
              "...xxxo....\n...xxo.....\n...xo......\n...o.......\n");
    EXPECT_EQ(font::getfont2(zev::CHAR_PLAYNOW), font::getfont2(zev::CHAR_PLAY));
}

TEST(GlyphFont, EveryGlyphHasItsStatedRowsAndCellWidth) {
    // One entry covers all codes that share a size; width is the cell width and so includes the
    // blank column at the right.
    struct Metrics {
        std::u32string codes;
        int rows, width;
    };
    const std::vector<Metrics> table = {
        {U"!.:", 14, 3},       {U"-1", 14, 7},
        {U"023456789", 14, 9}, {U"%@~", 8, 9},
        {U"=", 9, 9},          {U"S", 17, 9},
        {U"Ijl", 20, 5},       {U"firt", 20, 7},
        {U"Jk", 20, 8},        {U"ABCDEFGHKLOPQRTUabcdeghnopqsuvxyz", 20, 9},
        {U"VXY", 20, 11},      {U"M", 20, 12},
        {U"N", 20, 13},        {U"Zm", 20, 15},
        {U"w", 20, 16},        {U"W", 20, 17},
        {U" ", 5, 5},          {{256}, 13, 14},
        {{257}, 13, 14},       {{258}, 11, 11},
        {{259}, 23, 14},       {{260}, 7, 7},
        {{261}, 11, 10},       {{262}, 7, 15},
        {{263}, 8, 16},        {{265}, 10, 15},
        {{266}, 11, 10},       {{267}, 7, 12},
        {{268}, 7, 12},        {{269}, 7, 8},
        {{270}, 9, 16},        {{271}, 8, 12},
        {{272}, 11, 10},       {{273}, 11, 9},
        {{274}, 11, 11},       {{275}, 9, 10},
        {{276}, 9, 10},        {{277}, 11, 11},
        {{278}, 11, 11},       {{279}, 11, 8},
        {{280}, 7, 12},        {{281}, 10, 12},
    };
    // Counts the codes that reach the end of the loop body, for the total checked at the end.
    int glyphs = 0;
    for (const Metrics& m : table)
        for (char32_t c : m.codes) {
            SCOPED_TRACE(testing::Message() << "glyph code " << uint32_t(c));
            const std::string_view art = font::getfont2(c);
            // Has to stop the test on failure, since front() and back() are undefined on an empty
            // view.
            ASSERT_FALSE(art.empty());
            EXPECT_EQ(art.front(), '\n');
            EXPECT_EQ(art.back(), '\n');
            EXPECT_EQ(artRows(art), m.rows);
            // The space is exempt from the check of the drawing alphabet.
            if (c != U' ') {
                EXPECT_EQ(art.find_first_not_of("xo. \n"), std::string_view::npos);
            }
            // An ASCII code is its own single UTF-8 byte; the icon codes, from 256 up, must go
            // through zev::icon to become text.
            const std::string text = c < 128 ? std::string(1, char(c)) : zev::icon(char16_t(c));
            EXPECT_EQ(cellWidth(text), m.width);
            EXPECT_EQ(int(font::getfontline2(text).size()), m.rows);
            ++glyphs;
        }
    // 71 characters plus 25 icons: 256 to 281 is 26 codes, and 264 has no glyph. Adding or
    // removing a glyph in the table means changing this sum.
    EXPECT_EQ(glyphs, 71 + 25);
}

TEST(GlyphFont, LettersShareOneBaseLine) {
    // Row 13 is the last ink row of every capital and of every small letter without a descender; the
    // descenders end in row 16.
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefhiklmnorstuvwxz0123456789")) {
        SCOPED_TRACE(c);
        const std::vector<std::string> rows = font::getfontline2(std::string(1, c));
        EXPECT_NE(rows[13].find_first_not_of(' '), std::string::npos);
        // Digits have exactly 14 rows, so this loop does nothing for them; the taller cells of
        // letters must be blank below the base line.
        for (size_t r = 14; r < rows.size(); ++r) EXPECT_EQ(rows[r].find_first_not_of(' '), std::string::npos) << r;
    }
    for (char c : std::string("gjpqy")) {
        SCOPED_TRACE(c);
        const std::vector<std::string> rows = font::getfontline2(std::string(1, c));
        EXPECT_NE(rows[16].find_first_not_of(' '), std::string::npos);
        for (size_t r = 17; r < rows.size(); ++r) EXPECT_EQ(rows[r].find_first_not_of(' '), std::string::npos);
    }
}

// Height is the maximum over the glyphs and width is the sum: "S4" gives max(17, 14) = 17 rows and
// 9 + 9 = 18 columns.
TEST(GlyphFont, LineHeightIsTheTallestGlyph) {
    struct Case {
        std::string line;
        size_t rows, width;
    };
    const std::vector<Case> cases = {
        {"", 0, 0},
        {"   ", 5, 15},
        {"S4", 17, 18},
        {"S4a", 20, 27},
        {std::string("1").append(zev::icon(zev::CHAR_TOPLIST)), 23, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<std::string> rows = font::getfontline2(c.line);
        ASSERT_EQ(rows.size(), c.rows);
        for (const std::string& row : rows) {
            // Rows below a shorter glyph must be padded too, or the glyphs to its right would
            // slide left.
            EXPECT_EQ(row.size(), c.width);
            EXPECT_EQ(row.find_first_not_of(" o+"), std::string::npos);
        }
    }
}

// The blank cell belongs to the character, not to its bytes: the four-byte emoji takes two columns
// just like "{".
TEST(GlyphFont, CharactersWithoutGlyphAreBlankCellsTwoWide) {
    for (const std::string s : {"{", "|", "}", "\t", "\xC3\xA9" /* e acute */, "\xC4\x80" /* U+0100 */,
                                "\xEE\x84\x88" /* icon 264 */, "\xF0\x9F\x98\x80" /* emoji */}) {
        SCOPED_TRACE(s);
        const std::vector<std::string> alone = font::getfontline2(s);
        EXPECT_TRUE(alone.empty());  // adds no height
        const std::vector<std::string> rows = font::getfontline2("4" + s + "4");
        ASSERT_EQ(rows.size(), 14u);
        // The first '4' ends in its own blank column, so three spaces follow its "++": 9 + 2 + 9 =
        // 20 columns.
        EXPECT_EQ(rows[0],
                  "  o+o ++   "
                  "  o+o ++ ");
    }
}

TEST(GlyphFont, InvalidUtf8BytesBecomeOneBlankCellEach) {
    struct Case {
        std::string bytes;
        size_t blanks;
    };
    const std::vector<Case> cases = {
        {"\x80", 1},              // stray continuation byte
        {"\xC3", 1},              // truncated at the end
        {"\xE2\x82", 2},          // truncated three-byte sequence
        {"\xC0\xAF", 2},          // overlong slash
        {"\xED\xA0\x80", 3},      // surrogate
        {"\xF4\x90\x80\x80", 4},  // beyond U+10FFFF
        {"\xFF\xFE", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const std::u32string codes = decodeGlyphCodes("A" + c.bytes + "B");
        // One kNoGlyph per bad byte, plus the intact 'A' and 'B' around them.
        ASSERT_EQ(codes.size(), c.blanks + 2);
        EXPECT_EQ(codes.front(), U'A');
        EXPECT_EQ(codes.back(), U'B');  // decoding resumes right after the bad bytes
        for (size_t i = 1; i + 1 < codes.size(); ++i) EXPECT_EQ(codes[i], kNoGlyph);
        // 'A' and 'B' are 9 wide each; the three surrogate bytes, for example, give 9 + 6 + 9 =
        // 24.
        EXPECT_EQ(font::getfontline2("A" + c.bytes + "B")[0].size(), 9 + 2 * c.blanks + 9);
    }
}

TEST(GlyphFont, IconsTravelAsPrivateUseCodePoints) {
    // Icon code n travels as U+E000 + n, so 256 becomes U+E100 and 281 becomes U+E119, which take
    // three bytes each in UTF-8.
    for (char16_t code = 256; code <= 281; ++code) {
        const std::string text = zev::icon(code);
        EXPECT_EQ(text.size(), 3u);
        EXPECT_EQ(decodeGlyphCodes(text), std::u32string(1, char32_t(code)));
    }
    EXPECT_EQ(zev::icon(zev::CHAR_SOUNDON), "\xEE\x84\x80");  // U+E100
    // The same numbers as ordinary characters are letters of other alphabets, not icons.
    EXPECT_EQ(decodeGlyphCodes("\xC4\x80"), std::u32string(1, kNoGlyph));
    EXPECT_EQ(decodeGlyphCodes("\xEE\x84\x9A"), std::u32string(1, kNoGlyph));  // U+E11A, past the last icon
}

TEST(GlyphFont, BlockStacksLinesWithSeparatorsAndCentresThem) {
    Cacher cache;
    font f(cache);
    EXPECT_EQ(f.getfontx2("").height, 0);
    EXPECT_EQ(f.getfontx2("").width, 0);
    // A lone newline is one empty line: no glyph rows, only its separator, which is 0 / 2 = 0
    // spaces long.
    const fontret newline = f.getfontx2("\n");
    EXPECT_EQ(newline.height, 1);
    EXPECT_EQ(newline.width, 0);
    EXPECT_EQ(newline.hello, std::vector<std::string>{""});

    // A final newline ends the line before it and doesn't start another one.
    EXPECT_EQ(f.getfontx2("a").hello, f.getfontx2("a\n").hello);
    const fontret ab = f.getfontx2("a\n\nb");
    // 20 + 1 rows for "a", 0 + 1 for the empty line and 20 + 1 for "b".
    EXPECT_EQ(ab.height, 43);
    EXPECT_EQ(ab.hello[20], "    ");  // separator of "a"
    EXPECT_EQ(ab.hello[21], "    ");  // the empty line's separator

    // "1" is 7 wide, "44" 18: the narrower line is shifted right by (18 - 7) / 2 = 5, nothing on its right.
    const fontret mixed = f.getfontx2("1\n44");
    EXPECT_EQ(mixed.width, 18);
    EXPECT_EQ(mixed.hello[0], "     " + font::getfontline2("1")[0]);
    // "1" fills rows 0 to 13 and its separator is row 14, so "44" starts at row 15.
    EXPECT_EQ(mixed.hello[15], font::getfontline2("44")[0]);
}

TEST(GlyphFont, LayoutsAndLinesAreCachedAndShared) {
    Cacher cache;
    font f(cache);
    int w1, h1, w2, h2;
    const FontRows first = f.getfont("Hi\nyou", w1, h1);
    const FontRows second = f.getfont("Hi\nyou", w2, h2);
    EXPECT_EQ(first.get(), second.get());  // the same array, handed out without copying
    // Width and height must also be filled in when the block comes from the cache.
    EXPECT_EQ(w1, w2);
    EXPECT_EQ(h1, h2);
    // The block is stored under its whole text, newline included, and its lines under separate
    // keys of their own.
    EXPECT_TRUE(cache.contains("getfontx:Hi\nyou"));
    EXPECT_TRUE(cache.contains("fontline:Hi"));
    EXPECT_TRUE(cache.contains("fontline:you"));
    EXPECT_EQ(f.getfontline("Hi").get(), f.getfontline("Hi").get());
}

}  // namespace
}  // namespace mg
