// Hostile catalogues from the service: texts that pass the catalogue's checks but push every limit (the most
// entries, the longest texts, every flag, ids the app does not have, one id listed again and again). The app
// downloads one, uses it in place, stores it, and plays every game and every page button with it; launched again
// offline it starts from the stored copy and plays on. A text that would leave the menu without a game whose name
// shows, merged into the catalogue in use or loaded alone at the next launch, is refused.
#include "platform/resources.h"
#include "platform/temp_folder.h"
#include "robustness/robustness_fixture.h"
#include "shell/loopback_server.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

namespace mg::test {
namespace {

/// A JSON string of `n` characters: letters, digits, blanks, newlines, tabs, quotes and two-byte letters.
std::string longtext(size_t n) {
    static const char* const parts[] = {"A", "\\n", "\\\"", "\\u00e9", "\\u0101", " ", "\\t", "9"};
    std::string s;
    for (size_t i = 0; i < n; ++i) s += parts[(i * 7 + i / 3) % std::size(parts)];
    return s;
}

struct Served {
    const char* name;
    std::string config;
};

std::string everyentry() {
    std::string games;
    for (int id = 0; id <= 1023; ++id)
        games += fmt::format(R"({}{{"id": {}, "sho": "{}", "name": "{}", "desc": "{}", "active": -1, "flags": -1}})",
                             id ? "," : "", id, kGameIds[id % std::size(kGameIds)], longtext(id % 97 ? 12 : 1000),
                             longtext(id % 89 ? 30 : 1000));
    return R"({"games": [)" + games + "]}";
}

std::string unknownids() {
    std::string games = R"({"id": 9, "sho": "moxa", "name": "RUNNER", "desc": "the one known game"},)";
    const char* const shorts[] = {"nosuchgame", "", "call ", "CALL", "../moxa", "moxc9", "\\u0000", "moxc1\\n"};
    for (size_t i = 0; i < std::size(shorts); ++i)
        games += fmt::format(R"({}{{"id": {}, "sho": "{}", "name": "X{}", "desc": "unknown", "active": 1}})",
                             i ? "," : "", i + 1, shorts[i], i);
    return R"({"games": [)" + games + "]}";
}

std::string onlycall() {
    std::string games;
    for (int id = 0; id < 300; ++id)
        games += fmt::format(R"({}{{"id": {}, "sho": "call", "name": "ALL", "desc": "all", "active": 1, "flags": {}}})",
                             id ? "," : "", id % 3, id % 2 ? -1 : 2);
    return R"({"games": [)" + games + R"(, {"id": 3, "sho": "moxb", "name": "SLUG", "desc": "the one game"}]})";
}

class CatalogueReplies : public ::testing::TestWithParam<Served> {};

void PrintTo(const Served& s, std::ostream* out) { *out << s.name; }

/// Frames until the catalogue download is stamped as done; false when 20 s of real time pass first.
bool awaitfetch(Rig& rig) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (run(rig, "get lastjsonfetch")["value"].is_null() && std::chrono::steady_clock::now() < deadline) {
        run(rig, "frames 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return !run(rig, "get lastjsonfetch")["value"].is_null();
}

/// Taps each page button of game `home` that plays or downloads a game or turns the page, coming back after each.
void tappagebuttons(Rig& rig, const std::string& home, const std::string& where) {
    std::set<std::pair<long, long>> tapped;
    for (int round = 0; round < 12; ++round) {
        const json s = checkedstate(rig, where);
        json next = nullptr;
        for (const json& b : s["buttons"])
            if ((b["name"] == "playnow" || b["name"] == "download" || b["name"] == "nextp" || b["name"] == "nextnp") &&
                !tapped.count({std::lround(b["x"].get<double>()), std::lround(b["y"].get<double>())})) {
                next = b;
                break;
            }
        if (next.is_null()) return;
        tapped.insert({std::lround(next["x"].get<double>()), std::lround(next["y"].get<double>())});
        tapat(rig, next["x"].get<double>(), next["y"].get<double>(), 30);
        const json after = checkedstate(rig, where);
        EXPECT_FALSE(after["game"].is_null()) << where << ": a page button left the app with no game";
        if (after["game"] != home) {
            run(rig, "game " + home);
            run(rig, "frames 30");
        }
    }
}

/// Every game, with every page button it shows at its start.
void tourwithpages(Rig& rig, const std::string& where) {
    for (const char* id : kGameIds) {
        run(rig, std::string("game ") + id);
        run(rig, "frames 30");
        tappagebuttons(rig, id, where + ", " + id);
    }
    run(rig, "game call");
    run(rig, "frames 30");
}

TEST_P(CatalogueReplies, AreUsedStoredAndPlayedWithoutCrashOrHang) {
    TempFolder data;
    const std::string where = GetParam().name;
    {
        ServiceStandIn service([] { return 0.0; });
        service.serveConfig(GetParam().config);
        RigOptions options;
        options.dataDir = data.path().string();
        options.settings.service_host = service.host();
        options.settings.ca_file = certificates().ca.string();
        Rig rig(options);
        run(rig, "set debug 1");  // the promotion page offers a preview of its game in debug mode
        ASSERT_TRUE(awaitfetch(rig)) << "no catalogue came";
        EXPECT_EQ(run(rig, "get configjson")["value"], GetParam().config) << "the catalogue was refused";
        run(rig, "frames 30");
        tourwithpages(rig, where + ", downloaded");
        tourallgames(rig, where + ", downloaded");
    }
    RigOptions offline;
    offline.dataDir = data.path().string();
    Rig rig(offline);
    run(rig, "frames 30");
    EXPECT_EQ(run(rig, "get configjson")["value"], GetParam().config);
    run(rig, "age 400");  // past the promotion pages' spacing
    tourwithpages(rig, where + ", stored");
}

/// Games that a tap on the choice page of "call" reaches now, by a row's name or its icon.
size_t menurows(Rig& rig) {
    run(rig, "frames 30");
    const json s = checkedstate(rig, "menu");
    EXPECT_EQ(s["game"], "call");
    std::set<std::string> games;
    for (const json& b : s["buttons"])
        if (b["name"] == "playnow") games.insert(b["game"].dump());
    return games.size();
}

/// The built-in catalogue with the names of `ids` (of every entry when empty) replaced by `name`.
std::string builtinrenamed(const std::string& name, const std::set<std::string>& ids = {}) {
    json c = json::parse(Resources::builtin().text("s/config").value_or(""));
    for (json& g : c["games"])
        if (ids.empty() || ids.count(g["sho"].get<std::string>())) g["name"] = name;
    return c.dump();
}

/// A rig on `data`, served `config` by a service when one is given, else offline.
std::unique_ptr<Rig> launch(const TempFolder& data, const ServiceStandIn* service) {
    RigOptions options;
    options.dataDir = data.path().string();
    if (service) {
        options.settings.service_host = service->host();
        options.settings.ca_file = certificates().ca.string();
    }
    return std::make_unique<Rig>(options);
}

TEST(CatalogueRefused, ATextThatWouldFailTheMenuIsNotStoredAndTheMenuStays) {
    const std::string texts[] = {
        R"({"games": []})",
        R"({"games": [{"id": 1, "sho": "nosuch", "name": "NOSUCH", "desc": "not in this app"}]})",
        R"({"games": [{"id": 0, "sho": "call", "desc": "all"}, {"id": 1, "sho": "carcade", "desc": "arcade"}]})",
        R"({"games": [{"id": 1, "sho": "moxa", "name": "RUNNER"}, {"id": 2, "sho": "moxc1", "desc": ""}]})",
        // The menu takes the first entry of an id, and that one has no description.
        R"({"games": [{"id": 1, "sho": "moxa"}, {"id": 2, "sho": "moxa", "desc": "run"}]})",
        // Names that show no letter: another script, and none at all; and two of them among names that show,
        // whose blank rows would hide their icons under the next one.
        builtinrenamed("\xe7\xae\xa1\xe9\x81\x93\xe7\xbf\xbb\xe8\xbd\xac"),
        builtinrenamed(""),
        builtinrenamed("\xe7\xae\xa1\xe9\x81\x93", {"moxc3", "moxc1"}),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 120));
        TempFolder data;
        size_t rows = 0;
        {
            ServiceStandIn service([] { return 0.0; });
            service.serveConfig(text);
            std::unique_ptr<Rig> rig = launch(data, &service);
            ASSERT_TRUE(awaitfetch(*rig)) << "a refused text still counts as a fetch";
            EXPECT_NE(run(*rig, "get configjson")["value"], text);
            rows = menurows(*rig);
            EXPECT_GT(rows, 0u);
        }
        std::unique_ptr<Rig> rig = launch(data, nullptr);
        EXPECT_EQ(menurows(*rig), rows) << "the next launch has the same menu";
    }
}

TEST(CatalogueRefused, ADownloadIsJudgedAsMergedIntoTheStoredCatalogue) {
    // Alone each text gives the menu a row; merged, the first entry of moxa is the stored one, which has no
    // description, and moxb is replaced.
    const std::string stored =
        R"({"games":[{"id":0,"sho":"moxa","desc":""},{"id":1,"sho":"moxb","name":"SLUG","desc":"slug"}]})";
    const std::string downloaded =
        R"({"games":[{"id":1,"sho":"nosuch","desc":"x"},{"id":2,"sho":"moxa","name":"TWIN","desc":"run"}]})";
    TempFolder data;
    {
        ServiceStandIn service([] { return 0.0; });
        service.serveConfig(downloaded);
        std::unique_ptr<Rig> rig = launch(data, &service);
        run(*rig, "set configjson " + json(stored).dump());
        ASSERT_TRUE(awaitfetch(*rig));
        EXPECT_EQ(run(*rig, "get configjson")["value"], stored);
        run(*rig, "game moxb");
        run(*rig, "frames 30");
        run(*rig, "game call");  // "call" starts again with the catalogue as the download left it
        EXPECT_EQ(menurows(*rig), 1u);
    }
    std::unique_ptr<Rig> rig = launch(data, nullptr);
    EXPECT_EQ(menurows(*rig), 1u);
}

TEST(CatalogueRefused, AStoredCopyThatShowsNoNamesGivesWayToTheBuiltInOneOffline) {
    // A copy stored before such texts were refused.
    size_t builtinrows = 0;
    {
        TempFolder data;
        builtinrows = menurows(*launch(data, nullptr));
    }
    ASSERT_GT(builtinrows, 1u);
    for (const std::string& name : {std::string("\xe7\xae\xa1\xe9\x81\x93\xe7\xbf\xbb\xe8\xbd\xac"), std::string()}) {
        TempFolder data;
        std::unique_ptr<Rig> rig = launch(data, nullptr);
        run(*rig, "set configjson " + json(builtinrenamed(name)).dump());
        EXPECT_EQ(menurows(*rig), builtinrows) << testing::PrintToString(name);
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogues, CatalogueReplies,
                         ::testing::Values(Served{"every_entry_longest_texts_every_flag", everyentry()},
                                           Served{"ids_the_app_does_not_have", unknownids()},
                                           Served{"the_collection_again_and_again", onlycall()}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mg::test
