#include "shell/catalogue.h"

#include "engine/random.h"
#include "platform/store.h"
#include "shell/debug_line.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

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

/// Whether `c`, loaded into an empty catalogue, gives one of `ids` a row on a choice page: the first entry of that
/// short id has a description.
bool givesrow(const config& c, const std::vector<std::string>& ids) {
    // The entries as apply() leaves them in an empty list: by index, the last element of an id winning.
    std::map<int, const game*> entries;
    for (const game& g : c.games) entries[g.id] = &g;
    for (const std::string& id : ids) {
        auto first = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.second->sho == id; });
        if (first != entries.end() && !first->second->desc.empty()) return true;
    }
    return false;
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
    if (parse.parsed && !menu_.empty() && !givesrow(*parse.parsed, menu_))
        parse = {.parsed = std::nullopt, .error = "no game of the menu has an entry with a description"};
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
    int maxid = 0;
    for (const game& g : c.games) maxid = std::max(maxid, g.id);
    extendrggames(maxid);
    for (int i = 0; i <= maxid; ++i) rggames[size_t(i)].available = 0;
    for (size_t j = 0; j < c.games.size(); ++j) {
        const game& g = c.games[j];
        zvdebug.f("///////// {} ({}) {} {}", j, g.id, g.sho, g.name);
        games& e = rggames[size_t(g.id)];
        e.ingame = g.id;
        e.available = g.active;
        e.shortid = g.sho;
        e.iosid = g.ios;
        e.description = g.desc;
        e.name = g.name;
        e.flags = g.flags;
    }
}

void Catalogue::extendrggames(int index) {
    while (int(rggames.size()) <= index) {
        games e;
        e.aggweight = random_.value();
        rggames.push_back(std::move(e));
    }
}

const games* Catalogue::findgame(std::string_view id) const {
    for (const games& e : rggames)
        if (e.shortid == id) return &e;
    return nullptr;
}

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
