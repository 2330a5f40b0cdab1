/*
 * Finds runs of three or more equal colours and judges swaps by them. The deal fills the cells in
 * turn with random colours, redrawing one that completes a run, and stops early once some
 * neighbour swap would make a line. That search tries swaps on a copy of the grid, so the board
 * itself never changes during it.
 */
#include "board_rules.h"

#include <utility>

namespace quor {

int Random::below(int n) {
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return int(z % uint64_t(n));
}

std::vector<Line> Grid::lines() const {
    std::vector<Line> found;
    for (bool horizontal : {true, false}) {
        const int rows = horizontal ? height_ : width_;
        const int along = horizontal ? width_ : height_;
        for (int row = 0; row < rows; ++row) {
            int start = 0;
            // i goes one past the last cell so that a run touching the edge is closed too. In a a
            // a b, i = 3 ends the run begun at 0, and 3 - 0 is enough for a line.
            for (int i = 1; i <= along; ++i) {
                auto cell = [&](int k) { return horizontal ? Cell{k, row} : Cell{row, k}; };
                const bool continues =
                    i < along && !at(cell(i)).empty() && at(cell(i)).colour == at(cell(start)).colour;
                if (continues) continue;
                if (i - start >= 3 && !at(cell(start)).empty()) {
                    Line line{.cells = {}, .horizontal = horizontal};
                    for (int k = start; k < i; ++k) line.cells.push_back(cell(k));
                    found.push_back(std::move(line));
                }
                start = i;
            }
        }
    }
    return found;
}

bool Grid::onLine(Cell c) const {
    const char colour = at(c).colour;
    if (colour == 0) return false;
    auto run = [&](int dx, int dy) {
        int n = 0;
        for (Cell k{c.x + dx, c.y + dy}; inside(k) && at(k).colour == colour; k = {k.x + dx, k.y + dy}) ++n;
        return n;
    };
    // run leaves out the cell itself, so two matching neighbours make three.
    return run(-1, 0) + run(1, 0) >= 2 || run(0, -1) + run(0, 1) >= 2;
}

bool Grid::swapMakesLine(Cell a, Cell b) const {
    Grid swapped = *this;
    std::swap(swapped.at(a), swapped.at(b));
    return swapped.onLine(a) || swapped.onLine(b);
}

bool Grid::hasMove() const {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (x + 1 < width_ && swapMakesLine({x, y}, {x + 1, y})) return true;
            if (y + 1 < height_ && swapMakesLine({x, y}, {x, y + 1})) return true;
        }
    }
    return false;
}

void Grid::deal(Random& random) {
    // A random fill that avoids lines as it goes nearly always leaves a move; the rare board without one is
    // dealt again. Boards too small for any move keep the last try.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Emptying first lets onLine see only cells dealt in this attempt. The pair to the left
        // and the pair above bar at most two of the six colours, so the redraw loop ends.
        for (Piece& piece : cells_) piece = Piece{};
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                Piece& piece = at({x, y});
                do {
                    piece.colour = char('a' + random.below(kColours));
                } while (onLine({x, y}));
            }
        }
        if (hasMove()) return;
    }
}

}  // namespace quor
