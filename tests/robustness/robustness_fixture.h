// The whole app as drive runs it, for runs that try to break it: commands that must never be refused, the
// invariants every `state` must keep, and a walk through every built-in game.
#pragma once

#include "drive/rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace mg::test {

using json = nlohmann::ordered_json;

/// Lives and coins never leave 0 to this, whatever was stored: the app reads at most a billion from the store, and
/// a run adds far less than a million.
constexpr int kMostLivesOrCoins = 1'001'000'000;

/// Every built-in game id, collections first.
inline const char* const kGameIds[] = {"call", "cpuzzle", "carcade", "wedgle", "moxb",  "moxd1", "moxpela1", "moxe1",
                                       "moxa", "moxf1",   "moxc1",   "moxc2",  "moxc3", "moxc4", "moxc5"};

/// A command that must be carried out.
inline json run(Rig& rig, const std::string& line) {
    json answer = rig.execute(line);
    EXPECT_FALSE(answer.contains("error"))
        << line << ": " << answer.dump(-1, ' ', false, json::error_handler_t::replace);
    return answer;
}

/// `state`, checked: it prints as JSON that reads back, every button stands at a finite point with a name, and
/// lives and coins are in range. Failures name `where`.
inline json checkedstate(Rig& rig, const std::string& where) {
    json s = run(rig, "state");
    const std::string text = s.dump(-1, ' ', false, json::error_handler_t::replace);
    EXPECT_FALSE(json::parse(text, nullptr, false).is_discarded()) << where;
    for (const json& b : s["buttons"]) {
        EXPECT_TRUE(b["name"].is_string() && !b["name"].get<std::string>().empty()) << where << ": " << b.dump();
        EXPECT_TRUE(b["x"].is_number() && b["y"].is_number()) << where << ": " << b.dump();
    }
    for (const char* counter : {"lives", "coins"}) {
        EXPECT_TRUE(s[counter].is_number_integer()) << where;
        const long long v = s[counter].is_number_integer() ? s[counter].get<long long>() : -1;
        EXPECT_TRUE(v >= 0 && v <= kMostLivesOrCoins) << where << ": " << counter << " " << v;
    }
    EXPECT_TRUE(s["objects"].is_number_integer()) << where;
    return s;
}

/// The button of that name a tap can reach now, or null.
inline json findbutton(const json& state, const std::string& name) {
    for (const json& b : state["buttons"])
        if (b["name"] == name) return b;
    return nullptr;
}

/// A press and release at a pixel, with a frame between them.
inline void tapat(Rig& rig, double x, double y, int settle = 20) {
    run(rig, "down " + std::to_string(x) + " " + std::to_string(y));
    run(rig, "frames 1");
    run(rig, "up");
    run(rig, "frames " + std::to_string(settle));
}

/// Starts every built-in game in turn, taps play where it is offered and taps about the screen, then goes back;
/// checks the state all along.
inline void tourallgames(Rig& rig, const std::string& where) {
    for (const char* id : kGameIds) {
        const std::string here = where + ", " + id;
        run(rig, std::string("game ") + id);
        run(rig, "frames 20");
        json s = checkedstate(rig, here);
        EXPECT_EQ(s["game"], id) << here;
        if (json play = findbutton(s, "button_play"); !play.is_null())
            tapat(rig, play["x"].get<double>(), play["y"].get<double>());
        tapat(rig, 540 * 0.3, 960 * 0.45, 30);
        tapat(rig, 540 * 0.7, 960 * 0.4, 30);
        checkedstate(rig, here);
    }
    run(rig, "back");
    run(rig, "frames 20");
    EXPECT_EQ(checkedstate(rig, where)["game"], "call") << where;
}

}  // namespace mg::test
