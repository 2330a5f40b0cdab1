// The rules of the substitute board: a grid of coloured pieces, the lines of three or more that a swap must
// make, the search for a move that makes one, and the deal of a fresh board that has none made but one to make.
// Pure data: no messages and no timing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quor {

/// A cell of the grid; x is the column from the left, y the row from the top.
struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
};

/// One piece on the board.
struct Piece {
    int id = 0;       ///< the client's id for it; 0 where the client gave none
    char colour = 0;  ///< 'a' to 'f'; 0 for an empty cell
    char mark = '.';  ///< '.' plain, '-' or '|' left by a line of four, '+' by a longer or crossing line
    bool empty() const { return colour == 0; }
    /// The two-character piece code the client draws: colour then mark.
    std::string code() const { return std::string{colour, mark}; }
};

/// A straight run of three or more pieces of one colour.
struct Line {
    std::vector<Cell> cells;  ///< from left to right or top to bottom
    bool horizontal = true;
};

/// The fixed size, counted in colours, of the palette.
constexpr int kColours = 6;

/// A small repeatable generator (SplitMix64), the same on every machine.
class Random {
public:
    explicit Random(uint64_t seed = 0) : state_(seed) {}
    /// A number in [0, n); n > 0.
    int below(int n);

private:
    uint64_t state_;
};

/// The board: width x height cells, row by row.
class Grid {
public:
    Grid() = default;
    Grid(int width, int height) : width_(width), height_(height), cells_(size_t(width) * size_t(height)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_; }
    Piece& at(Cell c) { return cells_[size_t(c.y) * size_t(width_) + size_t(c.x)]; }
    const Piece& at(Cell c) const { return cells_[size_t(c.y) * size_t(width_) + size_t(c.x)]; }

    /// Every line of three or more, horizontal ones first; a cell where two lines cross is in both.
    std::vector<Line> lines() const;
    /// Whether swapping the neighbours a and b would make a line through either of them.
    bool swapMakesLine(Cell a, Cell b) const;
    /// Whether some swap of two neighbours makes a line.
    bool hasMove() const;
    /// Fills every cell with a plain piece of a random colour so that no line stands and a move exists.
    /// Ids are cleared.
    void deal(Random& random);

private:
    /// Whether the cell lies on a line of its colour, counting along both axes.
    bool onLine(Cell c) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Piece> cells_;
};

}  // namespace quor
