#include "shell/catalogue.h"

#include "assets/font.h"
#include "engine/random.h"
#include "platform/store.h"
#include "shell/debug_line.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace mg {

namespace {

using json = nlohmann::json;

/// Largest promotion accumulator read from the store: the rotation keeps them between 0 and the count of entries,
/// so anything beyond, and anything not finite, is a damaged value and the fresh random one stays.
constexpr float kMostAccumulator = 1e6f;

/// Deepest nesting a config text may have; the real one nests three levels.
constexpr int kMaxDepth = 16;

/// Characters of a UTF-8 text (the parser has already refused ill-formed ones).
size_t characters(const std::string& text) {
    return size_t(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

/// Why a game record was refused, or empty; fills `out` on success.
std::string readgame(const json& element, size_t index, game& out) {
    std::string where = "games[" + std::to_string(index) + "]";
    if (!element.is_object()) return where + " is not an object";
    auto integer = [&](const char* name, int& field, long long lo, long long hi) -> std::string {
        auto it = element.find(name);
        if (it == element.end()) return {};
        if (!it->is_number_integer()) return where + "." + name + " is not a whole number";
        long long v = 0;
        if (it->is_number_unsigned()) {
            uint64_t u = it->get<uint64_t>();
            if (u > uint64_t(hi)) return where + "." + name + " is out of range";
            v = static_cast<long long>(u);
        } else {
            v = it->get<long long>();
        }
        if (v < lo || v > hi) return where + "." + name + " is out of range";
        field = static_cast<int>(v);
        return {};
    };
    auto text = [&](const char* name, std::string& field) -> std::string {
        auto it = element.find(name);
        if (it == element.end()) return {};
        if (!it->is_string()) return where + "." + name + " is not a text";
        field = it->get<std::string>();
        if (characters(field) > Catalogue::kMaxTextChars) return where + "." + name + " is longer than 1000 characters";
        return {};
    };
    constexpr long long kIntMin = std::numeric_limits<int>::min(), kIntMax = std::numeric_limits<int>::max();
    for (std::string error : {integer("id", out.id, 0, Catalogue::kMaxId), text("sho", out.sho), text("name", out.name),
                              integer("active", out.active, kIntMin, kIntMax), text("ios", out.ios),
                              text("desc", out.desc), integer("flags", out.flags, kIntMin, kIntMax)})
        if (!error.empty()) return error;
    return {};
}

/// The first entry of exactly that short id in `list`, or null.
const games* firstof(const std::vector<games>& list, std::string_view id) {
    for (const games& e : list)
        if (e.shortid == id) return &e;
    return nullptr;
}

/// Whether `name`, as a label, shows any pixel of the glyph font: an empty name, one of blanks, or one whose
/// characters have no glyph (another script) makes a label of no letter.
bool hasink(std::string_view name) {
    for (std::string_view line : font::lines(name))
        for (const std::string& row : font::getfontline2(line))
            if (row.find_first_not_of(' ') != std::string::npos) return true;
    return false;
}

/// Why the choice page of `ids` would fail a player with the entries `list`, or empty. The page takes the first
/// entry of each id and gives it a row when it has a description. A row whose name shows no letter is refused
/// too: it is a blank line whose icon, if it has one, lies under its neighbour's, so its game is out of reach.
std::string rowserror(const std::vector<games>& list, const std::vector<std::string>& ids) {
    bool anyrow = false;
    for (const std::string& id : ids) {
        const games* e = firstof(list, id);
        if (!e || e->description.empty()) continue;
        if (!hasink(e->name)) return "the row of " + id + " would show no letter";
        anyrow = true;
    }
    return anyrow ? std::string() : "no game of the menu would have a row";
}

/// Appends `fresh()` entries until `list` has more than `index` entries.
void extend(std::vector<games>& list, int index, const std::function<games()>& fresh) {
    while (int(list.size()) <= index) list.push_back(fresh());
}

/// Merges `c` into `list` as the catalogue takes it: the list grows to the highest id, entries up to it become
/// unavailable, then each element overwrites its entry's fields, the last element of an id winning. Entries
/// above the highest id keep everything. New entries come from `fresh`.
void merge(std::vector<games>& list, const config& c, const std::function<games()>& fresh) {
    int maxid = 0;
    for (const game& g : c.games) maxid = std::max(maxid, g.id);
    extend(list, maxid, fresh);
    for (int i = 0; i <= maxid; ++i) list[size_t(i)].available = 0;
    for (const game& g : c.games) {
        games& e = list[size_t(g.id)];
        e.ingame = g.id;
        e.available = g.active;
        e.shortid = g.sho;
        e.iosid = g.ios;
        e.description = g.desc;
        e.name = g.name;
        e.flags = g.flags;
    }
}

/// Why `c` would fail the menu `ids`, or empty: both as it is merged into `list` now and as it is loaded alone at
/// the next launch, from the stored copy.
std::string menuerror(const std::vector<games>& list, const config& c, const std::vector<std::string>& ids) {
    const auto blank = [] { return games{}; };
    std::vector<games> merged = list;
    merge(merged, c, blank);
    if (std::string error = rowserror(merged, ids); !error.empty()) return "merged into the catalogue, " + error;
    std::vector<games> alone;
    merge(alone, c, blank);
    if (std::string error = rowserror(alone, ids); !error.empty()) return "at the next launch, " + error;
    return {};
}

}  // namespace

ConfigParse Catalogue::parseconfig(std::string_view text) {
    ConfigParse result;
    bool tooDeep = false;
    json::parser_callback_t depthLimit = [&](int depth, json::parse_event_t, json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    json root;
    try {
        root = json::parse(text.begin(), text.end(), depthLimit);
    } catch (const json::exception& e) {
        result.error = e.what();
        return result;
    }
    if (tooDeep) {
        result.error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return result;
    }
    if (!root.is_object()) {
        result.error = "not a JSON object";
        return result;
    }
    auto games = root.find("games");
    if (games == root.end() || !games->is_array()) {
        result.error = "no \"games\" array";
        return result;
    }
    config c;
    c.games.reserve(games->size());
    for (size_t i = 0; i < games->size(); ++i) {
        game g;
        result.error = readgame((*games)[i], i, g);
        if (!result.error.empty()) return result;
        c.games.push_back(std::move(g));
    }
    result.parsed = std::move(c);
    return result;
}

bool Catalogue::handleconfigstring(Store& store, ZvDebug& zvdebug) {
    if (!configjson) return false;
    std::string text = std::move(*configjson);
    configjson.reset();
    zvdebug("********* parsing configjson:" + text);
    myconfig.reset();
    ConfigParse parse = parseconfig(text);
    if (parse.parsed && !menu_.empty())
        if (std::string error = menuerror(rggames, *parse.parsed, menu_); !error.empty())
            parse = {.parsed = std::nullopt, .error = std::move(error)};
    if (!parse.parsed) {
        zvdebug("************* json kaputt: " + parse.error);
        return false;
    }
    myconfig = std::move(parse.parsed);
    store.setString("configjson", text);
    apply(*myconfig, zvdebug);
    return true;
}

void Catalogue::apply(const config& c, ZvDebug& zvdebug) {
    for (size_t j = 0; j < c.games.size(); ++j)
        zvdebug.f("///////// {} ({}) {} {}", j, c.games[j].id, c.games[j].sho, c.games[j].name);
    merge(rggames, c, [this] { return freshentry(); });
}

void Catalogue::extendrggames(int index) {
    extend(rggames, index, [this] { return freshentry(); });
}

games Catalogue::freshentry() {
    games e;
    e.aggweight = random_.value();
    return e;
}

const games* Catalogue::findgame(std::string_view id) const { return firstof(rggames, id); }

std::string Catalogue::thisgamename(std::string_view running) const {
    const games* e = findgame(running);
    return e ? e->name : std::string();
}

int Catalogue::thisgameno() const {
    const games* e = findgame("call");
    return e ? e->ingame : 0;
}

int Catalogue::g_flags() const {
    const games* e = findgame("call");
    return e ? e->flags : 0;
}

std::string Catalogue::piosid(std::string_view running) const {
    const games* e = findgame(running);
    return e ? e->iosid : std::string();
}

std::string Catalogue::iosid() const {
    const games* e = findgame("call");
    return e ? e->iosid : std::string();
}

int Catalogue::promogameindex(std::string_view running, Store& store, ZvDebug& zvdebug) {
    int result = -1;
    float best = 0, sum = 0;
    for (size_t i = 0; i < rggames.size(); ++i) {
        games& e = rggames[i];
        bool eligible = (e.available & 1) != 0 && e.shortid != running && !e.shortid.empty();
        if (!eligible) continue;
        e.aggweight += e.weight;
        sum += e.weight;
        if (result < 0 || e.aggweight > best) {
            best = e.aggweight;
            result = int(i);
        }
    }
    if (result >= 0) rggames[size_t(result)].aggweight -= sum;
    if (!rggames.empty()) {
        float m = std::min_element(rggames.begin(), rggames.end(), [](const games& a, const games& b) {
                      return a.aggweight < b.aggweight;
                  })->aggweight;
        for (games& e : rggames) e.aggweight -= m;
    }
    for (size_t i = 0; i < rggames.size(); ++i) zvdebug.f("#{}:{}", i, rggames[i].aggweight);
    loadsavepromoagg(true, store);
    return result;
}

void Catalogue::loadsavepromoagg(bool save, Store& store) {
    for (size_t i = 0; i < rggames.size(); ++i) {
        std::string key = "promoagg" + std::to_string(i);
        if (save) {
            store.setFloat(key, rggames[i].aggweight);
        } else if (store.hasKey(key)) {
            const float v = store.getFloat(key);
            if (std::isfinite(v) && std::abs(v) <= kMostAccumulator) rggames[i].aggweight = v;
        }
    }
}

void Catalogue::newpromoagg(Store& store) {
    for (games& e : rggames) e.aggweight = random_.value() * e.weight;
    loadsavepromoagg(false, store);
}

}  // namespace mg
