// The catalogue of the maker's games: which ids exist, their names and descriptions, which may be promoted, and
// feature flags. It comes from a JSON text: the last one that passed the checks (stored under "configjson"), else
// the built-in resource "s/config"; once a launch a fresh text is downloaded and used in place. The promotion page
// picks the next game by a smooth weighted rotation whose accumulators are stored ("promoagg" + index).
//
// Owned by the app controller as `control.catalogue`; it lives for the whole run and the list only grows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

class EngineRandom;
class Store;
class ZvDebug;

/// One element of the config text's "games" array; absent members are 0 or empty.
struct game {
    int id = 0;        ///< catalogue index, 0 to 1023
    std::string sho;   ///< game id as the switch takes it
    std::string name;  ///< display name
    int active = 0;    ///< bit 0: the game may be promoted
    std::string ios;   ///< a store id; kept, never used
    std::string desc;  ///< description; an empty one keeps the game off the choice page
    int flags = 0;     ///< feature bits; only the entry "call" is consulted
};

/// A config text that passed the checks.
struct config {
    std::vector<game> games;  ///< the catalogue, in the text's order
};

/// One catalogue entry.
struct games {
    std::string name;         ///< display name
    std::string description;  ///< description text
    int ingame = 0;           ///< catalogue index
    std::string shortid;      ///< game id
    std::string iosid;        ///< store id (never read)
    float weight = 1;         ///< promotion weight
    float aggweight = 0;      ///< promotion accumulator
    int available = 0;        ///< config "active"
    int flags = 0;            ///< config "flags"
};

/// A config, or why the text was refused.
struct ConfigParse {
    std::optional<config> parsed;  ///< the config, when the text passed
    std::string error;             ///< one line, empty when parsed
};

class Catalogue {
public:
    /// Highest catalogue index a config may use.
    static constexpr int kMaxId = 1023;
    /// Longest name or description, in characters.
    static constexpr size_t kMaxTextChars = 1000;
    /// Flags bit of the entry "call" that asks for a video without reward at every other game's start.
    static constexpr int kFlagStartVideo = 2;

    /// Checks and reads a config text: a JSON object with a "games" array of objects whose members have the
    /// right types, ids 0 to 1023, names and descriptions of at most 1,000 characters. Anything else is an error.
    static ConfigParse parseconfig(std::string_view text);

    /// New entries draw their first accumulator from `random`, which must outlive the catalogue. `menu` holds the
    /// ids of the all-games choice page; when it is not empty, a text that would leave that page without a row, or
    /// give it a row whose name shows no letter, fails like one that does not parse, so that no catalogue can put
    /// the app's menu out of reach. The text is judged twice: merged into the present entries, as it is used now,
    /// and alone, as its stored copy is loaded at the next launch.
    explicit Catalogue(EngineRandom& random, std::vector<std::string> menu = {})
        : random_(random), menu_(std::move(menu)) {}

    /// Parses `configjson` (then clears it). A text that passes (and keeps the menu a row, now and at the next
    /// launch) is stored as "configjson" and merged in; one that fails changes nothing. Returns whether it passed.
    bool handleconfigstring(Store& store, ZvDebug& zvdebug);
    /// Appends default entries until the list has more than `index` entries.
    void extendrggames(int index);

    /// The first entry of exactly that short id, or null.
    const games* findgame(std::string_view id) const;
    /// Name of the running game's entry, "" when none.
    std::string thisgamename(std::string_view running) const;
    /// Catalogue index of the entry "call", 0 when absent.
    int thisgameno() const;
    /// Flags of the entry "call", 0 when none.
    int g_flags() const;
    /// Store id of the running game's entry, "" when none.
    std::string piosid(std::string_view running) const;
    /// Store id of the entry "call", "" when none.
    std::string iosid() const;

    /// The next catalogue index to promote beside the running game, or -1; updates and stores the accumulators.
    int promogameindex(std::string_view running, Store& store, ZvDebug& zvdebug);
    /// Stores every accumulator (save), or reads those that are stored (load).
    void loadsavepromoagg(bool save, Store& store);
    /// Gives every entry a fresh accumulator of random(0..1) x weight, then loads the stored ones over them.
    void newpromoagg(Store& store);

    std::vector<games> rggames;             ///< the entries, by catalogue index
    std::optional<std::string> configjson;  ///< text waiting to be parsed
    std::optional<config> myconfig;         ///< the last config that passed

private:
    void apply(const config& c, ZvDebug& zvdebug);
    /// A default entry, its accumulator drawn from the engine's random numbers.
    games freshentry();

    EngineRandom& random_;
    std::vector<std::string> menu_;
};

}  // namespace mg
