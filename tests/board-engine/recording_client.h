// A minimal client of the board engine for its tests: it registers a callback, keeps every message, and mirrors
// where each piece ends up once its steps have run.
#pragma once

#include "board_rules.h"
#include "quorlib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace quor::test {

/// A piece as the client would show it once every step has run.
struct ShownPiece {
    std::string code;
    double x = 0, y = 0;
    bool placed = false;  ///< put, or moved onto the board
    bool gone = false;    ///< flown off
};

class RecordingClient {
public:
    RecordingClient() {
        current() = this;
        registercallback(&RecordingClient::receive);
    }
    ~RecordingClient() {
        registercallback(nullptr);
        current() = nullptr;
    }

    /// Sends a command and returns the engine's result; the messages it caused are in `lastMessages`.
    int send(const std::string& line) {
        lastMessages.clear();
        return topel(line.c_str());
    }

    /// Answers every "happ" with "happen" until the engine says "ready"; returns how many stages ran.
    int settle() {
        for (int stages = 0; stages < 100; ++stages) {
            if (!lastMessages.empty() && lastMessages.back() == "ready") return stages;
            if (!hasHapp()) return -1;
            if (send("happen") != 0) return -1;
        }
        return -1;
    }

    bool hasHapp() const {
        for (const std::string& m : lastMessages)
            if (m.rfind("happ ", 0) == 0) return true;
        return false;
    }

    /// Messages of the last command whose first word is `verb`, and, for "at", whose kind is `kind`.
    std::vector<std::vector<std::string>> find(const std::string& verb, const std::string& kind = "") const {
        std::vector<std::vector<std::string>> found;
        for (const std::string& m : lastMessages) {
            std::vector<std::string> f = fields(m);
            if (f[0] == verb && (kind.empty() || (f.size() > 4 && f[4] == kind))) found.push_back(f);
        }
        return found;
    }

    /// The pieces on the board by cell, from what the messages said; fails the test where two share a cell.
    Grid board(int width = 9, int height = 9) const {
        Grid grid(width, height);
        int count = 0;
        for (auto& [id, piece] : pieces) {
            if (piece.gone || !piece.placed) continue;
            const Cell cell{int(std::lround(piece.x)), int(std::lround(piece.y))};
            EXPECT_TRUE(grid.inside(cell)) << "piece " << id << " at " << piece.x << ", " << piece.y;
            if (!grid.inside(cell)) continue;
            EXPECT_TRUE(grid.at(cell).empty()) << "two pieces on " << cell.x << ", " << cell.y;
            grid.at(cell) =
                Piece{.id = id, .colour = piece.code[0], .mark = piece.code.size() > 1 ? piece.code[1] : '.'};
            ++count;
        }
        shownCount = count;
        return grid;
    }

    std::vector<std::string> messages;      ///< every message since this client was made
    std::vector<std::string> lastMessages;  ///< the messages of the last command
    std::map<int, ShownPiece> pieces;       ///< by id
    mutable int shownCount = 0;             ///< pieces counted by the last `board`
    int nextId = 0;
    std::string nestedCommand;  ///< sent from inside the callback, to test that it is refused
    int nestedResult = 0;

    static std::vector<std::string> fields(const std::string& message) {
        std::vector<std::string> f;
        std::istringstream in(message);
        for (std::string w; in >> w;) f.push_back(w);
        if (f.empty()) f.push_back("");
        return f;
    }

private:
    static RecordingClient*& current() {
        static RecordingClient* c = nullptr;
        return c;
    }

    static int receive(const char* text) { return current() ? current()->handle(text) : 0; }

    int handle(const std::string& message) {
        messages.push_back(message);
        lastMessages.push_back(message);
        if (!nestedCommand.empty()) nestedResult = topel(nestedCommand.c_str());
        const std::vector<std::string> f = fields(message);
        if (f[0] == "killsprites") pieces.clear();
        if (f[0] == "create") {
            pieces[++nextId] = ShownPiece{.code = f.at(1)};
            return nextId;
        }
        if (f[0] == "put") place(std::stoi(f.at(1)), std::stod(f.at(2)), std::stod(f.at(3)));
        if (f[0] == "at") at(f);
        return 0;
    }

    void place(int id, double x, double y) {
        auto it = pieces.find(id);
        if (it == pieces.end()) return;
        it->second.x = x, it->second.y = y, it->second.placed = true;
    }

    void at(const std::vector<std::string>& f) {
        const std::string& kind = f.at(4);
        const int id = std::stoi(f.at(5));
        auto it = pieces.find(id);
        if (it == pieces.end()) return;
        if (kind == "move") place(id, std::stod(f.at(8)), std::stod(f.at(9)));
        if (kind == "usermove" || kind == "pocus") place(id, std::stod(f.at(9)), std::stod(f.at(10)));
        if (kind == "hocus" || kind == "away") it->second.gone = true;
        if (kind == "transform") it->second.code = f.at(6);
    }
};

}  // namespace quor::test
