// The hand-drawn glyphs of the bitmap font, as rows of characters.
//
// Format of one glyph: a newline, then its rows from top to bottom, each ending in a newline. "x" is a full
// pixel, "o" a half pixel cut along the diagonal that faces away from its full neighbours, "." and a space are
// empty. Rows need not be equally long. Strokes are two pixels thick.
//
// Metrics every glyph keeps (the layout and the text meshes depend on them):
//   digits and "! . : -": 14 ink rows, all of them inked lines of the glyph;
//   letters: 20 rows; capitals and ascenders use rows 0 to 13, the bodies of small letters rows 6 to 13,
//   the descenders of g j p q y rows 14 to 16; "S" alone stops after 17 rows;
//   icons: top-aligned, each with its own row count.
// A glyph's cell is its last inked column plus two, so every cell ends in an empty column.
#include "assets/glyph_art.h"

#include "assets/font.h"

#include <array>

namespace mg {
namespace {

// Pairs one glyph code with its picture. These entries are only the input of makeTable, which
// files each picture under its code, so their order in the list has no effect on a lookup. Codes
// should be unique: a second entry with the same code replaces the first one in the table without
// an error. A new glyph needs just a new entry, as long as its code is below kTableSize.
struct GlyphArt {
    // Used directly as the table index, so it has to be below 282. Printable characters use their
    // ASCII value, such as 65 for 'A', and icons use the zev constants. In a text the heart
    // travels as U+E102, decodeGlyphCodes turns that into 258, and 258 is the slot its picture
    // fills. An icon entry whose number differs from the zev constant would not be found by texts
    // built with zev::icon.
    char16_t code;
    // The line break straight after the opening bracket is part of the art: both rowCount and
    // drawGlyph skip the first character, so without it the first pixel would be lost. Rows are
    // counted by their newlines, so the last row needs one too. Characters other than "o", ".", a
    // space and a newline, a tab included, draw as full pixels. Short rows are padded: "L" has ink
    // up to column 7, so its two-pixel rows are filled to a cell of 9. The view refers to a string
    // literal, so it stays valid for the whole run.
    std::string_view art;
};

// clang-format off
constexpr GlyphArt kGlyphs[] = {
// ---- punctuation ----
{u'!', R"(
xx
xx
xx
xx
xx
xx
xx
xx
xx
.
.
.
xx
xx
)"},
{u'.', R"(
.
.
.
.
.
.
.
.
.
.
.
.
xx
xx
)"},
{u':', R"(
.
.
.
.
xx
xx
.
.
.
.
.
.
xx
xx
)"},
{u'-', R"(
.
.
.
.
.
.
.
xxxxxx
xxxxxx
.
.
.
.
.
)"},
{u'%', R"(
oxo   ox
xxx  oxo
oxo oxo
   oxo
  oxo
 oxo oxo
oxo  xxx
xo   oxo
)"},
{u'=', R"(
.
.
.
xxxxxxxx
xxxxxxxx
.
.
xxxxxxxx
xxxxxxxx
)"},
{u'@', R"(
oxxxxxxo
xxxxxxxx
xx oxxxx
xx  oxxx
xx  oxxx
xx oxxxx
xxxxxxxx
oxxxxxxo
)"},
{u'~', R"(
xxxxxxxx
xxxxxxxx
xx    xx
xx xx xx
xx xx xx
xx    xx
xxxxxxxx
xxxxxxxx
)"},
// ---- digits ----
{u'0', R"(
oxxxxxxo
xxxxxxxx
xxo  oxx
xx    xx
xx    xx
xx  oxxx
xx oxoxx
xxoxo xx
xxxo  xx
xx    xx
xx    xx
xxo  oxx
xxxxxxxx
oxxxxxxo
)"},
{u'1', R"(
  oxx
 oxxx
oxxxx
xxoxx
   xx
   xx
   xx
   xx
   xx
   xx
   xx
   xx
xxxxxx
xxxxxx
)"},
{u'2', R"(
oxxxxxxo
xxxxxxxx
xxo  oxx
      xx
     oxx
    oxxo
   oxxo
  oxxo
 oxxo
oxxo
xxo
xx
xxxxxxxx
xxxxxxxx
)"},
{u'3', R"(
oxxxxxxo
xxxxxxxx
xxo  oxx
      xx
      xx
     oxx
   xxxxo
   xxxxo
     oxx
      xx
      xx
xxo  oxx
xxxxxxxx
oxxxxxxo
)"},
{u'4', R"(
  oxo xx
 oxo  xx
oxo   xx
xx    xx
xx    xx
xx    xx
xxxxxxxx
xxxxxxxx
      xx
      xx
      xx
      xx
      xx
      xx
)"},
{u'5', R"(
xxxxxxxx
xxxxxxxx
xx
xx
xx
xxxxxxo
xxxxxxxo
     oxx
      xx
      xx
      xx
xxo  oxx
xxxxxxxx
oxxxxxxo
)"},
{u'6', R"(
oxxxxxxo
xxxxxxxx
xxo  oxx
xx
xx
xxoxxxxo
xxxxxxxx
xxo  oxx
xx    xx
xx    xx
xx    xx
xxo  oxx
xxxxxxxx
oxxxxxxo
)"},
{u'7', R"(
xxxxxxxx
xxxxxxxx
      xx
     oxx
    oxxo
   oxxo
  oxxo
  xxo
  xx
  xx
  xx
  xx
  xx
  xx
)"},
{u'8', R"(
oxxxxxxo
xxxxxxxx
xxo  oxx
xx    xx
xxo  oxx
oxxxxxxo
oxxxxxxo
xxo  oxx
xx    xx
xx    xx
xx    xx
xxo  oxx
xxxxxxxx
oxxxxxxo
)"},
{u'9', R"(
oxxxxxxo
xxxxxxxx
xxo  oxx
xx    xx
xx    xx
xx    xx
xxo  oxx
xxxxxxxx
oxxxxoxx
      xx
      xx
xxo  oxx
xxxxxxxx
oxxxxxxo
)"},
// ---- capitals ----
{u'A', R"(
  oxxo
 oxxxxo
 xxooxx
 xx  xx
oxo  oxo
xx    xx
xx    xx
xx    xx
xxxxxxxx
xxxxxxxx
xx    xx
xx    xx
xx    xx
xx    xx
.
.
.
.
.
.
)"},
{u'B', R"(
xxxxxxo
xxxxxxxo
xx   oxx
xx    xx
xx   oxo
xxxxxxo
xxxxxxxo
xx   oxx
xx    xx
xx    xx
xx    xx
xx   oxx
xxxxxxxo
xxxxxxo
.
.
.
.
.
.
)"},
{u'C', R"(
oxxxxxxo
xxxxxxxx
xxo  oxx
xx
xx
xx
xx
xx
xx
xx
xx
xxo  oxx
xxxxxxxx
oxxxxxxo
.
.
.
.
.
.
)"},
{u'D', R"(
xxxxxxo
xxxxxxxo
xx   oxx
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xx   oxx
xxxxxxxo
xxxxxxo
.
.
.
.
.
.
)"},
{u'E', R"(
xxxxxxxx
xxxxxxxx
xx
xx
xx
xx
xxxxxxx
xxxxxxx
xx
xx
xx
xx
xxxxxxxx
xxxxxxxx
.
.
.
.
.
.
)"},
{u'F', R"(
xxxxxxxx
xxxxxxxx
xx
xx
xx
xx
xxxxxxx
xxxxxxx
xx
xx
xx
xx
xx
xx
.
.
.
.
.
.
)"},
{u'G', R"(
oxxxxxxo
xxxxxxxx
xxo  oxx
xx
xx
xx
xx  xxxx
xx  xxxx
xx    xx
xx    xx
xx    xx
xxo  oxx
xxxxxxxx
oxxxxxxx
.
.
.
.
.
.
)"},
{u'H', R"(
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xxxxxxxx
xxxxxxxx
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
.
.
.
.
.
.
)"},
{u'I', R"(
xxxx
xxxx
 xx
 xx
 xx
 xx
 xx
 xx
 xx
 xx
 xx
 xx
xxxx
xxxx
.
.
.
.
.
.
)"},
{u'J', R"(
   xxxx
   xxxx
     xx
     xx
     xx
     xx
     xx
     xx
     xx
     xx
xx   xx
xxo oxx
xxxxxxx
oxxxxxo
.
.
.
.
.
.
)"},
{u'K', R"(
xx   oxx
xx  oxxo
xx oxxo
xxoxxo
xxxxo
xxxo
xxo
xxo
xxxo
xxxxo
xxoxxo
xx oxxo
xx  oxxo
xx   oxx
.
.
.
.
.
.
)"},
{u'L', R"(
xx
xx
xx
xx
xx
xx
xx
xx
xx
xx
xx
xx
xxxxxxxx
xxxxxxxx
.
.
.
.
.
.
)"},
{u'M', R"(
xxo     oxx
xxxo   oxxx
xxxxo oxxxx
xxoxxoxxoxx
xx oxxxo xx
xx  oxo  xx
xx   o   xx
xx       xx
xx       xx
xx       xx
xx       xx
xx       xx
xx       xx
xx       xx
.
.
.
.
.
.
)"},
{u'N', R"(
xxo       xx
xxxo      xx
xxxxo     xx
xxoxxo    xx
xx oxxo   xx
xx  oxxo  xx
xx   oxxo xx
xx    oxxoxx
xx     oxxxx
xx      oxxx
xx       oxx
xx        xx
xx        xx
xx        xx
.
.
.
.
.
.
)"},
{u'O', R"(
.oxxxxo
oxxxxxxo
xxo  oxx
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xxo  oxx
oxxxxxxo
.oxxxxo
.
.
.
.
.
.
)"},
{u'P', R"(
xxxxxxo
xxxxxxxo
xx   oxx
xx    xx
xx    xx
xx   oxx
xxxxxxxo
xxxxxxo
xx
xx
xx
xx
xx
xx
.
.
.
.
.
.
)"},
{u'Q', R"(
.oxxxxo
oxxxxxxo
xxo  oxx
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xx oxoxx
xx  oxxx
xxo  oxx
oxxxxxxx
.oxxxxxx
.
.
.
.
.
.
)"},
{u'R', R"(
xxxxxxo
xxxxxxxo
xx   oxx
xx    xx
xx    xx
xx   oxx
xxxxxxxo
xxxxxxo
xx  oxxo
xx   oxx
xx    xx
xx    xx
xx    xx
xx    xx
.
.
.
.
.
.
)"},
{u'S', R"(
oxxxxxxo
xxxxxxxx
xxo  oxx
xx
xxo
oxxxxxo
 oxxxxxo
     oxx
      xx
      xx
xx    xx
xxo  oxx
xxxxxxxx
oxxxxxxo
.
.
.
)"},
{u'T', R"(
xxxxxxxx
xxxxxxxx
   xx
   xx
   xx
   xx
   xx
   xx
   xx
   xx
   xx
   xx
   xx
   xx
.
.
.
.
.
.
)"},
{u'U', R"(
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xxo  oxx
xxxxxxxx
oxxxxxxo
.
.
.
.
.
.
)"},
{u'V', R"(
xx      xx
xx      xx
xx      xx
oxo    oxo
 xx    xx
 xx    xx
 oxo  oxo
  xx  xx
  xx  xx
  oxooxo
   xxxx
   xxxx
   oxxo
    oo
.
.
.
.
.
.
)"},
{u'W', R"(
xx            xx
xx            xx
xx            xx
xx            xx
xx            xx
xx            xx
xx     oo     xx
xx    oxxo    xx
xx   oxxxxo   xx
xx  oxxooxxo  xx
xx oxxo  oxxo xx
xxoxxo    oxxoxx
xxxxo      oxxxx
xxxo        oxxx
.
.
.
.
.
.
)"},
{u'X', R"(
xx      xx
xx      xx
oxo    oxo
 oxo  oxo
  oxooxo
   oxxo
    xx
    xx
   oxxo
  oxooxo
 oxo  oxo
oxo    oxo
xx      xx
xx      xx
.
.
.
.
.
.
)"},
{u'Y', R"(
xx      xx
xx      xx
oxo    oxo
 oxo  oxo
  oxooxo
   oxxo
    xx
    xx
    xx
    xx
    xx
    xx
    xx
    xx
.
.
.
.
.
.
)"},
{u'Z', R"(
xxxxxxxxxxxxxx
xxxxxxxxxxxxxx
          oxxo
         oxxo
        oxxo
       oxxo
      oxxo
     oxxo
    oxxo
   oxxo
  oxxo
 oxxo
xxxxxxxxxxxxxx
xxxxxxxxxxxxxx
.
.
.
.
.
.
)"},
// ---- small letters ----
{u'a', R"(
.
.
.
.
.
.
oxxxxoxx
xxxxxxxx
xxo  oxx
xx    xx
xx    xx
xxo  oxx
xxxxxxxx
oxxxxoxx
.
.
.
.
.
.
)"},
{u'b', R"(
xx
xx
xx
xx
xx
xx
xxoxxxxo
xxxxxxxx
xxo  oxx
xx    xx
xx    xx
xxo  oxx
xxxxxxxx
xxoxxxxo
.
.
.
.
.
.
)"},
{u'c', R"(
.
.
.
.
.
.
oxxxxxxo
xxxxxxxx
xxo  oxx
xx
xx
xxo  oxx
xxxxxxxx
oxxxxxxo
.
.
.
.
.
.
)"},
{u'd', R"(
      xx
      xx
      xx
      xx
      xx
      xx
oxxxxoxx
xxxxxxxx
xxo  oxx
xx    xx
xx    xx
xxo  oxx
xxxxxxxx
oxxxxoxx
.
.
.
.
.
.
)"},
{u'e', R"(
.
.
.
.
.
.
oxxxxxxo
xxxxxxxx
xxo  oxx
xxxxxxxx
xxxxxxxx
xxo
xxxxxxxx
oxxxxxxo
.
.
.
.
.
.
)"},
{u'f', R"(
  oxxo
 oxxxx
 xxo
 xx
 xx
 xx
xxxxxx
xxxxxx
 xx
 xx
 xx
 xx
 xx
 xx
.
.
.
.
.
.
)"},
{u'g', R"(
.
.
.
.
.
.
oxxxxoxx
xxxxxxxx
xxo  oxx
xx    xx
xx    xx
xxo  oxx
xxxxxxxx
oxxxxxxx
..   oxx
xxxxxxxo
xxxxxxo.
.
.
.
)"},
{u'h', R"(
xx
xx
xx
xx
xx
xx
xxoxxxxo
xxxxxxxx
xxo  oxx
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
.
.
.
.
.
.
)"},
{u'i', R"(
.
.
  xx
  xx
.
.
xxxx
xxxx
  xx
  xx
  xx
  xx
xxxxxx
xxxxxx
.
.
.
.
.
.
)"},
{u'j', R"(
.
.
  xx
  xx
.
.
  xx
  xx
  xx
  xx
  xx
  xx
  xx
  xx
  xx
xxxo
xxo
.
.
.
)"},
{u'k', R"(
xx
xx
xx
xx
xx
xx
xx  oxx
xx oxxo
xxoxxo
xxxxo
xxxxo
xxoxxo
xx oxxo
xx  oxx
.
.
.
.
.
.
)"},
{u'l', R"(
xxx
xxx
 xx
 xx
 xx
 xx
 xx
 xx
 xx
 xx
 xx
 xx
 xxx
 oxx
.
.
.
.
.
.
)"},
{u'm', R"(
.
.
.
.
.
.
xxoxxxxxoxxxxo
xxxxxxxxxxxxxx
xxo  oxxo  oxx
xx    xx    xx
xx    xx    xx
xx    xx    xx
xx    xx    xx
xx    xx    xx
.
.
.
.
.
.
)"},
{u'n', R"(
.
.
.
.
.
.
xxoxxxxo
xxxxxxxx
xxo  oxx
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
.
.
.
.
.
.
)"},
{u'o', R"(
.
.
.
.
.
.
oxxxxxxo
xxxxxxxx
xxo  oxx
xx    xx
xx    xx
xxo  oxx
xxxxxxxx
oxxxxxxo
.
.
.
.
.
.
)"},
{u'p', R"(
.
.
.
.
.
.
xxoxxxxo
xxxxxxxx
xxo  oxx
xx    xx
xx    xx
xxo  oxx
xxxxxxxx
xxoxxxxo
xx
xx
xx
.
.
.
)"},
{u'q', R"(
.
.
.
.
.
.
oxxxxoxx
xxxxxxxx
xxo  oxx
xx    xx
xx    xx
xxo  oxx
xxxxxxxx
oxxxxoxx
      xx
      xx
      xx
.
.
.
)"},
{u'r', R"(
.
.
.
.
.
.
xxoxxo
xxxxxx
xxo
xx
xx
xx
xx
xx
.
.
.
.
.
.
)"},
{u's', R"(
.
.
.
.
.
.
oxxxxxxx
xxxxxxxx
xxo
oxxxxxo
 oxxxxxo
     oxx
xxxxxxxx
xxxxxxxo
.
.
.
.
.
.
)"},
{u't', R"(
.
.
.
 xx
 xx
 xx
xxxxxx
xxxxxx
 xx
 xx
 xx
 xx
 xxxxx
 oxxxx
.
.
.
.
.
.
)"},
{u'u', R"(
.
.
.
.
.
.
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xxo  oxx
xxxxxxxx
oxxxxoxx
.
.
.
.
.
.
)"},
{u'v', R"(
.
.
.
.
.
.
xx    xx
xx    xx
oxo  oxo
 xx  xx
 oxooxo
  xxxx
  oxxo
   oo
.
.
.
.
.
.
)"},
{u'w', R"(
.
.
.
.
.
.
xx           xx
xx           xx
xx     o     xx
xx    oxo    xx
xx   oxxxo   xx
xx  oxxoxxo  xx
xxooxxo oxxooxx
xxxxxo   oxxxxx
.
.
.
.
.
.
)"},
{u'x', R"(
.
.
.
.
.
.
xx    xx
oxo  oxo
 oxooxo
  oxxo
  oxxo
 oxooxo
oxo  oxo
xx    xx
.
.
.
.
.
.
)"},
{u'y', R"(
.
.
.
.
.
.
xx    xx
xx    xx
xx    xx
xx    xx
xx    xx
xxo  oxx
xxxxxxxx
oxxxxoxx
      xx
xxxxxxxo
xxxxxxo
.
.
.
)"},
{u'z', R"(
.
.
.
.
.
.
xxxxxxxx
xxxxxxxx
    oxxo
   oxxo
  oxxo
 oxxo
xxxxxxxx
xxxxxxxx
.
.
.
.
.
.
)"},
// ---- the space: this art only gives a line of spaces its height; its cell is drawn blank ----
{u' ', R"(
/
/
/
/
/
)"},
// ---- icons ----
{zev::CHAR_SOUNDON, R"(
     o
    ox    xo
   oxx    oxo
  oxxx xo  xx
xxxxxx oxo xx
xxxxxx  xx xx
xxxxxx  xx xx
xxxxxx  xx xx
xxxxxx oxo xx
  oxxx xo  xx
   oxx    oxo
    ox    xo
     o
)"},
{zev::CHAR_SOUNDOFF, R"(
     o
    ox
   oxx
  oxxx xo  ox
xxxxxx oxooxo
xxxxxx  oxxo
xxxxxx   xx
xxxxxx  oxxo
xxxxxx oxooxo
  oxxx xo  ox
   oxx
    ox
     o
)"},
{zev::CHAR_LIVES, R"(
 oxo  oxo
oxxxooxxxo
xxxxxxxxxx
xxxxxxxxxx
xxxxxxxxxx
xxxxxxxxxx
oxxxxxxxxo
 oxxxxxxo
  oxxxxo
   oxxo
    oo
)"},
{zev::CHAR_TOPLIST, R"(
.
      x
     xx
      x
      x
     xxx
xxx
  x  xxx
xxx  xxx
x    xxx  xxx
xxx  xxx    x
     xxx   xx
xxx  xxx    x
xxx  xxx  xxx
xxx  xxx
xxx  xxx  xxx
xxx  xxx  xxx
xxx  xxx  xxx
xxx  xxx  xxx
xxxxxxxxxxxxx
xxxxxxxxxxxxx
.
.
)"},
{zev::CHAR_PAUSE, R"(
xx  xx
xx  xx
xx  xx
xx  xx
xx  xx
xx  xx
xx  xx
)"},
{zev::CHAR_PLAY, R"(
...o.......
...xo......
...xxo.....
...xxxo....
...xxxxo...
...xxxxxo..
...xxxxo...
...xxxo....
...xxo.....
...xo......
...o.......
)"},
{zev::CHAR_NEXTLEVEL, R"(
xo    xo    xx
xxo   xxo   xx
xxxo  xxxo  xx
xxxxo xxxxo xx
xxxo  xxxo  xx
xxo   xxo   xx
xo    xo    xx
)"},
{zev::CHAR_RESTART, R"(
  ox
 oxx
oxxxxxxxxxxxxo
oxxxxxxxxxxxxxo
 oxx        oxx
  ox        oxx
     xxxxxxxxxo
     xxxxxxxxo
)"},
{zev::CHAR_DOWNLOAD, R"(
      xx
      xx
   xxxxxxxx
   oxxxxxxo
xx  oxxxxo  xx
xx   oxxo   xx
xx    oo    xx
xx          xx
xxxxxxxxxxxxxx
oxxxxxxxxxxxxo
)"},
{zev::CHAR_NEXTPAGE, R"(
xo    xo
xxo   xxo
xxxo  xxxo
xxxxo xxxxo
xxxo  xxxo
xxo   xxo
xo    xo
)"},
{zev::CHAR_PREVPAGE, R"(
   ox    ox
  oxx   oxx
 oxxx  oxxx
oxxxx oxxxx
 oxxx  oxxx
  oxx   oxx
   ox    ox
)"},
{zev::CHAR_CLOSEPAGE, R"(
xxo oxx
oxxoxxo
 oxxxo
  xxx
 oxxxo
oxxoxxo
xxo oxx
)"},
{zev::CHAR_RATING, R"(
       o
      oxo
     oxxxo
oxxxxxxxxxxxxxo
  oxxxxxxxxxo
    xxxxxxx
   oxxxxxxxo
   xxxo oxxx
  oxo     oxo
)"},
{zev::CHAR_DEV, R"(
  x
  x
  x
oxx oxo x x
x x x x x x
x x xxo x x
x x x   oxo
oxx oxo  x
)"},
{zev::CHAR_VIDEO, R"(
xxxxxxxxx
 x     x
xx     xx
 x o   x
xx xo  xx
 x xxo x
xx xo  xx
 x o   x
xx     xx
 x     x
xxxxxxxxx
)"},
{zev::CHAR_ARROWRIGHT, R"(
  o
  xo
  xxo
  xxxo
xxxxxxo
xxxxxxxo
xxxxxxo
  xxxo
  xxo
  xo
  o
)"},
{zev::CHAR_LOCK, R"(
  oxxxxo
 oxxxxxxo
 xxo  oxx
 xx    xx
 xx    xx
xxxxxxxxxx
xxxxxxxxxx
xxxx  xxxx
xxxx  xxxx
xxxxxxxxxx
oxxxxxxxxo
)"},
{zev::CHAR_COIN, R"(
   oxo
  oxxxo
 oxxxxxo
oxxxxxxxo
xxxxxxxxx
oxxxxxxxo
 oxxxxxo
  oxxxo
   oxo
)"},
{zev::CHAR_TIMES, R"(
xo     ox
oxo   oxo
 oxo oxo
  oxoxo
   oxo
  oxoxo
 oxo oxo
oxo   oxo
xo     ox
)"},
{zev::CHAR_MOVES, R"(
  oo
  xx
  xx
  xx
  xx oxoxo
oxxxxxxxxx
xxxxxxxxxx
oxxxxxxxxx
 xxxxxxxxx
 oxxxxxxxo
  xxxxxxx
)"},
{zev::CHAR_TIME, R"(
xxxxxxxxxx
 xx    xx
 oxo  oxo
  oxooxo
   oxxo
    xx
   oxxo
  oxxxxo
 oxxxxxxo
 xxxxxxxx
xxxxxxxxxx
)"},
{zev::CHAR_PLUS, R"(
.
.
  xxx
  xxx
xxxxxxx
xxxxxxx
xxxxxxx
  xxx
  xxx
.
.
)"},
{zev::CHAR_AD, R"(
 oxo  xxxo
oxxxo xxxxo
xxoxx xx xx
xx xx xx xx
xxxxx xx xx
xx xx xxxxo
xx xx xxxo
)"},
{zev::CHAR_SHARE, R"(
       oxxo
     oxxxxx
    oxoxxxx
oxxoxo oxxo
xxxx
xxxx
oxxoxo oxxo
    oxoxxxx
     oxxxxx
       oxxo
)"},
};
// clang-format on

constexpr size_t kTableSize = 282;  // every code below 282 has a slot; icons end at 281

// Turns the list into an array indexed by code, so that a lookup is one comparison and one array
// access instead of a search. It copies views, not pictures: the slots point at the same literals
// as kGlyphs. Because its result initialises a constexpr constant, it runs during compilation, and
// an entry whose code is 282 or more stops the build instead of writing past the array. Raising
// the icon range therefore means raising kTableSize as well, along with the last icon code that
// decodeGlyphCodes accepts.
constexpr std::array<std::string_view, kTableSize> makeTable() {
    // Slots start as empty views, and those without an entry stay that way: the control codes,
    // characters such as ',' and '?', the codes 128 to 255, and 264. An empty view means "no
    // glyph" to the font. rowCount tests for it before stepping past the first character, and
    // drawGlyph gives such a code a blank cell two columns wide.
    std::array<std::string_view, kTableSize> table{};
    // The code is an index here, not a position in the list: '0' fills slot 48 although eight
    // punctuation glyphs come before it. The space fills slot 32 with five rows of "/". Those
    // strokes would count as ink if they were drawn, but drawGlyph replaces the art for a space,
    // so only the row count is used, making a line of spaces five rows high.
    for (const GlyphArt& g : kGlyphs) table[g.code] = g.art;
    // Has to follow the loop, because until then slot 261 is empty and 266 would receive an empty
    // view. Both slots then refer to the same characters, so an edit to the play picture shows
    // under both codes. An entry for 266 in the list would be overwritten here. The picture's
    // three leading dots remain as blank columns, while its right side is cut: the last ink is in
    // column 8, so the cell is 10 wide although the rows have 11 characters.
    table[zev::CHAR_PLAYNOW] = table[zev::CHAR_PLAY];  // the same picture under a second name
    return table;
}

// Declared constexpr so that the table is complete before the program starts running code.
// Initialisers of other globals can therefore look up glyphs without depending on the order in
// which source files are initialised. Nothing writes to it afterwards, and lookups need no
// allocation.
constexpr std::array<std::string_view, kTableSize> kTable = makeTable();

}  // namespace

// The one way into the table from outside, reached through font::getfont2. The parameter is 32
// bits wide so that large codes fail the bound test: kNoGlyph, 0xFFFD, gives an empty view,
// whereas a 16-bit parameter would cut 0x10041 down to 0x41 and return "A". A code past the end
// and an unfilled slot give the same answer. For such codes drawGlyph has only its 24 appended
// newlines, the first of which it skips, so the blank cell covers 23 rows. The podium icon is
// exactly that tall; a taller glyph needs a larger kBlankTailRows.
std::string_view glyphArt(char32_t code) { return code < kTableSize ? kTable[code] : std::string_view{}; }

}  // namespace mg
