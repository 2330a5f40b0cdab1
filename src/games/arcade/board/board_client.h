// The board game's rules half, which runs without a scene: the commands it sends the native board engine, the
// engine's messages and what they do to the table of pieces, and the per-frame animation of each piece's timed
// steps. The pieces here are records of what each model should show (its code, whether it is shown, its local
// position and rotation under the board root); the game class keeps the scene objects in step with them.
#pragma once

#include "engine/math.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mg::arcade {

/// A message's fields: the text with 16 blanks added, split at every blank, empty fields kept, so that fields up
/// to index 16 always exist.
std::vector<std::string> splitmessage(std::string_view s);
/// A decimal number with '.' as its point, in any locale; 0 for an empty field, text that does not parse, nan or
/// an infinity.
float readnumber(std::string_view field);
/// A number as the engine reads it: '.' as the point, up to 7 significant digits (3.25, 4, 0.5).
std::string writenumber(float v);

/// One timed step of a piece.
struct anim {
    double start = 0;                      ///< engine seconds at which the step begins
    double duration = 0;                   ///< seconds
    Vec2 p0{0}, p0c{0}, p1c{0}, p1{0};     ///< start, first and second control point, end of a move; board cells
    bool die = false;                      ///< the piece flies off and loses its model at the end of the step
    bool move = false;                     ///< the step moves the piece along its path
    std::optional<std::string> convertto;  ///< the piece code it turns into when the step begins; once
};

/// One piece, and what its model shows now.
struct sprite {
    Vec2 pos{0};                   ///< board position in cells: x column, y row
    std::string code;              ///< the piece code its model is built from
    bool hasmodel = true;          ///< false once a fly-off step removed the model
    int modelversion = 1;          ///< counts the models made for it; a change of code makes a new one
    bool shown = false;            ///< the model is active
    Vec3 local{0};                 ///< the model's local position under the board root
    Vec3 euler{0};                 ///< the model's local rotation, degrees
    float xr = 0, yr = 0, zr = 0;  ///< wobble rates about x, y and z, radians per second
    std::map<double, anim> l;      ///< pending steps by start time, earliest first
};

class BoardClient {
public:
    /// Sends one command line to the engine and gives its result.
    using Topel = std::function<int(const std::string& line)>;
    /// Writes a line for the developer.
    using Debug = std::function<void(const std::string& line)>;

    /// The prefix of every piece's key and object name.
    static constexpr std::string_view spritestring = "PelS_";

    BoardClient(Topel topel, Debug debug);

    /// At the game's start: the engine's board, its tuning, and the pace of the player's swaps.
    void start();
    /// The play button: the engine starts again and deals the game.
    void play();
    /// The frame's first step: `pelnow`, the once-a-second line, and "happen" when it is due.
    void beginframe(double enginetime, bool everysecond);
    /// Runs every piece's first step and its wobble for `pelnow`.
    void handleobjects();
    /// The frame's touch step: "user b", "user m" or "user e" unless the engine is busy. `hit` is the world point
    /// where the contact's ray met the backdrop, if it did; `screen` the contact in pixels, for the log.
    void touch(int fingerCount, std::optional<Vec3> hit, Vec2 screen);

    /// Handles one message from the engine; the answer goes back to it (the new id for "create", else 0).
    int frompel(const std::string& s);
    /// Queues the timed step of an "at" message's fields; returns 0.
    int handleat(const std::vector<std::string>& arg);
    /// Sends a command line, dropping the result.
    void apij2c(const std::string& s) { topel_(s); }
    /// Sends the 73 tuning lines.
    void configpel();
    /// Drops every piece; ids go on counting. Returns 0.
    int killallsprites();
    /// Makes piece `id` of code `type`, hidden, with its wobble rates drawn from `r`.
    void createsprite(int id, const std::string& type);
    /// The table key of a piece id as the engine writes it.
    static std::string key(std::string_view id) { return std::string(spritestring) + std::string(id); }

    std::map<std::string, sprite> mysp;  ///< the pieces by key
    int spriteid = 0;                    ///< the last id handed out; never reset
    double callagain = 0;                ///< engine seconds at which "happen" is due; 0 when none is
    bool busy = false;                   ///< between "happ" and "ready": touches are not sent
    double pelnow = 0;                   ///< engine seconds at the start of this frame: the time base of every step
    double ticklen = 0.26;               ///< seconds per engine tick
    int pellfingerCount = 0;             ///< the finger count of the previous frame

private:
    Topel topel_;
    Debug debug_;
};

}  // namespace mg::arcade
