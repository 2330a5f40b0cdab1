/*
 * Turns the engine's text messages into a table of pieces with timed steps, and the player's
 * touches into command lines. `beginframe` must come first in a frame, because it sets `pelnow`,
 * the time base for due times, new steps and the animation. A "happ" message makes the client busy
 * and sets when "happen" goes back to the engine; until "ready" arrives, touches are not sent.
 * "at" messages queue steps that `handleobjects` plays out frame by frame, changing the records
 * and no scene object.
 */
#include "games/arcade/board/board_client.h"

#include "assets/r.h"
#include "games/arcade/board/tuning_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace mg::arcade {
namespace {

std::string truefalse(bool b) { return b ? "True" : "False"; }

/// The board point of a world point on the backdrop: the board's top-left corner is at world (-4.5, 4.5).
Vec2 boardpoint(Vec3 hit) { return {hit.x + 4.5f, 4.5f - hit.y}; }

Vec2 pointat(const std::vector<std::string>& arg, size_t i) { return {readnumber(arg[i]), readnumber(arg[i + 1])}; }

}  // namespace

// The 16 added blanks cover the deepest read: a "pocus" step takes its second control point from
// fields 15 and 16. Handlers therefore index without a size check, and a short message such as
// "ready" just yields empty fields.
std::vector<std::string> splitmessage(std::string_view s) {
    std::string padded(s);
    padded.append(16, ' ');
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t blank; (blank = padded.find(' ', from)) != std::string::npos; from = blank + 1)
        fields.push_back(padded.substr(from, blank - from));
    fields.push_back(padded.substr(from));
    return fields;
}

// The leading plus is stripped because `from_chars` does not accept one. The whole field has to
// parse, so "3x" gives 0 and not 3.
float readnumber(std::string_view field) {
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    float value = 0;
    const char* end = field.data() + field.size();
    auto [ptr, error] = std::from_chars(field.data(), end, value);
    if (error != std::errc{} || ptr != end || !std::isfinite(value)) return 0;
    return value;
}

std::string writenumber(float v) {
    char buffer[32];
    auto [ptr, error] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 7);
    return error == std::errc{} ? std::string(buffer, ptr) : "0";
}

BoardClient::BoardClient(Topel topel, Debug debug) : topel_(std::move(topel)), debug_(std::move(debug)) {}

void BoardClient::start() {
    topel_("init 9 9 4");
    configpel();
    apij2c("time usermove 5.5");
}

// The tuning lines are not sent again, and the piece table is left alone here; it is emptied when
// the engine sends "killsprites".
void BoardClient::play() {
    topel_("init 9 9 4");
    topel_("gload 3288");
}

void BoardClient::configpel() {
    for (std::string_view line : kTuningLines) apij2c(std::string(line));
}

void BoardClient::beginframe(double enginetime, bool everysecond) {
    pelnow = enginetime;
    if (everysecond)
        debug_("pelnow busy:" + truefalse(busy) + " pelnow:" + writenumber(float(pelnow)) +
               " callagain:" + writenumber(float(callagain)));
    if (callagain > 0 && callagain < pelnow) {
        debug_("HAPPEN");
        // Cleared before the command goes out: a "happ" that arrives during the call sets a new
        // due time, which a later reset would wipe out.
        callagain = 0;
        topel_("happen");
    }
}

void BoardClient::touch(int fingerCount, std::optional<Vec3> hit, Vec2 screen) {
    if (!busy) {
        if (fingerCount > 0) {
            std::string contact = "Z";
            contact.append(writenumber(screen.x)).append(", ").append(writenumber(screen.y));
            debug_(contact);
            if (hit) {
                // Touch points count from the board's corner, while piece positions count from the
                // centre of the first cell. A hit at world (-2, 3), the centre of column 2, row 1,
                // is sent as 2.5 1.5.
                const Vec2 p = boardpoint(*hit);
                std::string line = pellfingerCount == 0 ? "user b " : "user m ";
                line.append(writenumber(p.x)).append(" ").append(writenumber(p.y));
                debug_(line);
                topel_(line);
            }
        } else if (pellfingerCount > 0) {
            topel_("user e");
        }
    }
    // Stored on busy frames too, so that the next frame compares with the real previous count.
    pellfingerCount = fingerCount;
}

int BoardClient::frompel(const std::string& s) {
    const std::vector<std::string> f = splitmessage(s);
    const std::string& keyword = f[0];
    if (keyword == "happ") {
        // A negative count would leave "happen" never due and the board busy for good.
        const float ticks = std::max(readnumber(f[1]), 0.0f);
        // Ten ticks at 0.26 seconds make "happen" due 2.6 seconds after the start of this frame.
        // Zero ticks make it due at `pelnow` itself, which the strict comparison in `beginframe`
        // lets through only on a later frame.
        callagain = pelnow + ticks * ticklen;
        busy = true;
        debug_("*** happ " + writenumber(ticks));
    } else if (keyword == "ready") {
        callagain = 0;
        busy = false;
        debug_("*** ready");
    } else if (keyword == "killsprites") {
        killallsprites();
    } else if (keyword == "create") {
        // Counted up before use, so the first piece gets id 1 and a new id is never confused with
        // the 0 that answers other messages.
        ++spriteid;
        createsprite(spriteid, f[1]);
        return spriteid;
    } else if (keyword == "put") {
        // An unknown id is ignored. Queued steps stay, so a move that is first in line overwrites
        // this position at the next `handleobjects`.
        auto it = mysp.find(key(f[1]));
        if (it != mysp.end()) {
            sprite& p = it->second;
            p.pos = pointat(f, 2);
            p.local = Vec3(p.pos, 0);
            p.shown = true;
        }
    } else if (keyword == "at") {
        return handleat(f);
    } else {
        debug_("UNHANDLED " + s);
    }
    return 0;
}

// Fields 2 and 3 are the delay and length in ticks, 4 the kind, 5 the piece id. For example, "at 0
// 2 1 move 7 3 4 4 4" moves piece 7 from (3, 4) to (4, 4), starting 0.52 seconds after `pelnow`
// and lasting 0.26.
int BoardClient::handleat(const std::vector<std::string>& arg) {
    const std::string& kind = arg[4];
    const bool moves = kind == "move" || kind == "usermove" || kind == "userfail" || kind == "hocus" || kind == "pocus";
    if (kind == "sound" || kind == "progress") return 0;
    if (!moves && kind != "away" && kind != "transform") {
        debug_("UNHANDLED AT " + kind);
        return 0;
    }
    auto it = mysp.find(key(arg[5]));
    if (it == mysp.end()) return 0;

    anim a;
    a.start = pelnow + readnumber(arg[2]) * ticklen;
    a.duration = readnumber(arg[3]) * ticklen;
    if (moves) {
        // "move" has no word before its points; the others have one. "pocus" keeps its control points further on.
        const size_t base = kind == "move" ? 6 : 7;
        const size_t first = kind == "pocus" ? 13 : base + 4, second = first + 2;
        a.move = true;
        a.p0 = a.p0c = pointat(arg, base);
        a.p1 = a.p1c = pointat(arg, base + 2);
        // With no control points given, the controls stay on the two ends and the path is a
        // straight line at constant speed.
        if (!arg[first].empty()) {
            a.p0c = pointat(arg, first);
            if (!arg[second].empty()) a.p1c = pointat(arg, second);
        }
        if (kind == "hocus") a.die = true;
        if (kind == "userfail") {
            // Halfway toward the target and back.
            a.p0c = a.p1c = a.p1;
            // Overwritten only after the control points have taken the target from it. From x 2
            // toward x 3, the piece is at 2.5 for t 0.5 and back at 2 for t 1.
            a.p1 = a.p0;
        }
    } else if (kind == "away") {
        a.die = true;
    } else {
        a.convertto = arg[6];
    }
    it->second.l.emplace(a.start, std::move(a));  // a step at a start already taken is dropped
    return 0;
}

int BoardClient::killallsprites() {
    debug_("KILL ALL SPRITES!");
    mysp.clear();
    return 0;
}

// The piece stays hidden until a "put", a move whose start has passed or a change of code shows
// it.
void BoardClient::createsprite(int id, const std::string& type) {
    sprite p;
    p.code = type;
    p.xr = (r::randomvalue() - 0.5f) * 20;
    p.yr = (r::randomvalue() - 0.5f) * 20;
    p.zr = (r::randomvalue() - 0.5f) * 20;
    mysp.insert_or_assign(key(std::to_string(id)), std::move(p));
}

// Only the step with the earliest start runs; a later one waits until that is removed, then joins
// at the point the clock has reached. With steps of 0.52 seconds starting at 10 and 10.26, the
// second takes over after 10.52, already halfway along.
void BoardClient::handleobjects() {
    for (auto& [name, p] : mysp) {
        if (!p.l.empty()) {
            anim& s = p.l.begin()->second;
            const float t = s.duration > 0 ? float(std::clamp((pelnow - s.start) / s.duration, 0.0, 1.0)) : 1.0f;
            if (s.move) {
                // A lerp of lerps: the quadratic curve from p0 to p1 about the middle of the two control points.
                const Vec2 a = glm::mix(s.p0, s.p0c, t), b = glm::mix(s.p1c, s.p1, t);
                p.pos = glm::mix(a, b, t);
                p.local = Vec3(p.pos, 0);
                if (pelnow > s.start) p.shown = true;
            }
            // Comes after the move so that "hocus" does both: x and y follow the path while z runs
            // from 0 to -20.
            if (s.die) p.local = Vec3(p.pos, -20 * t);
            if (s.convertto && pelnow > s.start) {
                // The exchange empties the field, so the change happens once although the step
                // stays queued for its whole duration. The raised version makes the game class
                // build a new model.
                p.code = *std::exchange(s.convertto, std::nullopt);
                p.hasmodel = true;
                ++p.modelversion;
                p.shown = true;
                p.local = Vec3(p.pos, 0);
            }
        }
        if (p.hasmodel) {
            auto sway = [&](float rate) { return float(5 * std::sin(pelnow * rate)); };
            p.euler = Vec3(sway(p.xr), sway(p.yr), sway(p.zr));
        }
        // Removal follows the animation above, so the step has already been applied with t at 1
        // and the piece rests exactly on its end point.
        if (!p.l.empty()) {
            const anim& s = p.l.begin()->second;
            if (pelnow > s.start && pelnow > s.start + s.duration) {
                // Read before the erase, since `s` refers into the entry being erased. The piece's
                // record stays in the table without a model.
                if (s.die) p.hasmodel = false;
                p.l.erase(p.l.begin());
            }
        }
    }
}

}  // namespace mg::arcade
