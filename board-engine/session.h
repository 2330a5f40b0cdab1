// One game on the substitute board: it reads command lines, changes the board by the rules, and tells the client
// what to draw in messages, pacing each stage of a move by a "happ" that the client answers with "happen" once
// the stage's animations have run. The protocol is described in docs/board_engine_protocol.md.
#pragma once

#include "board_rules.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

/// What a command did; the values are those that `topel` returns.
enum class Outcome : int {
    done = 0,         ///< carried out
    nothingToDo = 1,  ///< valid, but not now: a touch while the board moves, a "happen" with no stage pending
    malformed = -1,   ///< unknown command or bad arguments; nothing changed
};

/// The engine's state for one client.
class Session {
public:
    /// Delivers one message to the client and returns its answer (the piece id for "create").
    using Send = std::function<int(const std::string& message)>;

    explicit Session(Send send);

    /// Carries out one command line.
    Outcome command(std::string_view line);

    /// The board as it stands, for tests.
    const Grid& grid() const { return grid_; }
    /// The tuning values received by "setting" and "time", by name; the substitute keeps but does not use them.
    const std::map<std::string, double>& tuning() const { return tuning_; }

private:
    /// What the next "happen" does.
    enum class Stage { none, clear, fall, dealAway, deal, ready };
    /// The state of the present touch.
    enum class Contact { none, onCell, spent };

    Outcome init(const std::vector<std::string_view>& words);
    Outcome load(const std::vector<std::string_view>& words);
    Outcome setup(const std::vector<std::string_view>& words);
    Outcome tune(const std::vector<std::string_view>& words);
    Outcome touch(const std::vector<std::string_view>& words);
    Outcome happen();

    void trySwap(Cell a, Cell b);
    void clearLines();
    void fall();
    void dealAway();
    void dropIn();
    void settle();

    /// Sends "create" for the piece and keeps the id the client answers.
    void create(Piece& piece);
    /// Sends one "at" step: start and duration in ticks, then the kind, the piece id and the kind's own fields.
    void step(double start, double duration, std::string_view kind, int id, const std::string& fields);
    /// Sends "happ" and sets what the answering "happen" does.
    void wait(double ticks, Stage then);

    Send send_;
    Grid grid_{9, 9};
    int markLength_ = 4;  ///< length of a line that leaves a marked piece behind
    Random random_;
    int chaos_ = 0;  ///< mixed into the seed of every deal
    std::map<std::string, double> tuning_;
    Stage stage_ = Stage::none;
    Contact contact_ = Contact::none;
    Cell touched_;             ///< the cell on which the present touch began
    std::vector<Cell> moved_;  ///< the two cells of the last swap, until its lines are cleared
    int steps_ = 0;            ///< "at" messages sent, numbering them
};

}  // namespace quor
