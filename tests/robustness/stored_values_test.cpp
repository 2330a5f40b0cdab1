// Hostile stored values: every key the app reads holding a negative, huge, non-finite, rubbish or wrongly typed
// value. The app must start, play every game, save and start again, reading such values as its defaults or within
// its clamps.
#include "platform/log.h"
#include "platform/store.h"
#include "platform/temp_folder.h"
#include "robustness/robustness_fixture.h"

#include <cctype>
#include <climits>
#include <functional>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace mg::test {
namespace {

/// Global keys the app reads.
const char* const kGlobalKeys[] = {"uid",           "appstarts", "appfirstut", "sfxmute",       "debug",  "activitys",
                                   "interstitials", "intcnt",    "configjson", "lastjsonfetch", "trated", "tplease"};
/// Per-game tags the app reads.
const char* const kGameTags[] = {"configversion", "trackrecord", "seed_game",   "regeneratestart", "lives",
                                 "coins",         "lpromo",      "trackS",      "trackA",          "trackW",
                                 "trackR",        "trackL",      "didtutorial", "score",           "unlocked_0",
                                 "unlocked_1",    "unlocked_2",  "unlocked_3",  "unlocked_4",      "unlocked_5"};
/// Catalogue indices whose promotion accumulators are read.
constexpr int kPromoEntries = 40;

/// Every key the app reads, for every game id.
std::vector<std::string> everykey() {
    // Twelve global keys, 20 tags for each of 15 games and 40 accumulators make 352 keys in a
    // fixed order. The case of floats hands out its values by that order, so a key added in the
    // middle shifts those after it.
    std::vector<std::string> keys(std::begin(kGlobalKeys), std::end(kGlobalKeys));
    for (const char* id : kGameIds)
        for (const char* tag : kGameTags) keys.push_back(std::string(id) + "_" + tag);
    for (int i = 0; i < kPromoEntries; ++i) keys.push_back("promoagg" + std::to_string(i));
    return keys;
}

/// Bytes of every value, NUL and invalid UTF-8 among them.
std::string rubbish(size_t n, unsigned seed) {
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        // The unsigned product may wrap, which is defined. The byte is taken from bits 16 to 23
        // because the low bits of such a sequence repeat quickly: seed 1 becomes 1103527590 and
        // gives 0xC6. Equal arguments give equal bytes.
        seed = seed * 1103515245u + 12345u;
        s += char((seed >> 16) & 0xff);
    }
    return s;
}

struct Case {
    const char* name;
    std::function<void(Store&)> write;
};

void everyint(Store& store, int v) {
    for (const std::string& key : everykey()) store.setInt(key, v);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();

const Case kCases[] = {
    {"negative",
     [](Store& s) {
         everyint(s, INT_MIN);
         // Must follow everyint: it overwrites the games at even indices, 0 to 14, with -1, while
         // the seven between them keep INT_MIN.
         for (size_t i = 0; i < std::size(kGameIds); i += 2)
             for (const char* tag : kGameTags) s.setInt(std::string(kGameIds[i]) + "_" + tag, -1);
     }},
    {"huge", [](Store& s) { everyint(s, INT_MAX); }},
    {"floats that are not numbers",
     [](Store& s) {
         const float values[] = {kNaN, kInf, -kInf, 3e38f, -3e38f};
         size_t i = 0;
         // The first game starts at key 12 and each game takes 20 values, a multiple of five, so a
         // tag gets the same value in every game: lives, first met at key 16, is infinity
         // throughout.
         for (const std::string& key : everykey()) s.setFloat(key, values[i++ % std::size(values)]);
     }},
    {"texts of rubbish",
     [](Store& s) {
         unsigned seed = 1;
         for (const std::string& key : everykey()) {
             // The seed sets both length and bytes: the first key gets 2 bytes, the 299th gets
             // 300, and the 300th starts over with 1.
             s.setString(key, rubbish(1 + seed % 300, seed));
             ++seed;
         }
     }},
    {"wrong types",
     [](Store& s) {
         for (const std::string& key : everykey()) s.setString(key, "12");
         // These writes replace the "12" stored just above, so they have to come second: texts
         // turn into ints, and the accumulators into a fraction kept as text.
         for (const char* id : kGameIds) s.setInt(std::string(id) + "_trackrecord", 7);
         s.setInt("configjson", 1);
         for (int i = 0; i < kPromoEntries; ++i) s.setString("promoagg" + std::to_string(i), "0.5");
     }},
    {"a play record of rubbish",
     [](Store& s) {
         for (const char* id : kGameIds) {
             s.setString(std::string(id) + "_trackrecord", rubbish(5000, 7) + "WWWLLLSSSAAA");
             s.setInt(std::string(id) + "_trackR", 1);  // stored totals are taken as they are
             s.setInt(std::string(id) + "_trackW", INT_MAX);
             s.setInt(std::string(id) + "_trackS", INT_MAX);
         }
     }},
    {"lives due in the far future and since the far past",
     [](Store& s) {
         for (size_t i = 0; i < std::size(kGameIds); ++i) {
             const std::string id = kGameIds[i];
             s.setInt(id + "_configversion", 1);
             // Games at even indices get no life and a start at INT_MAX, those at odd indices one
             // life and a start at INT_MIN + 1, the lowest int whose negation still fits.
             s.setInt(id + "_lives", int(i % 2));
             s.setInt(id + "_regeneratestart", i % 2 ? INT_MIN + 1 : INT_MAX);
         }
     }},
};

class StoredValues : public ::testing::TestWithParam<Case> {};

TEST_P(StoredValues, TheAppStartsPlaysEveryGameSavesAndStartsAgain) {
    TempFolder data;
    {
        Log quiet{[](std::string_view) {}};
        Store store = Store::open(data.path(), quiet);
        GetParam().write(store);
    }  // committed as the store closes
    RigOptions options;
    options.dataDir = data.path().string();
    {
        // This rig has a block of its own so that it is destroyed before the second one opens the
        // same folder and reads what the first left there.
        Rig rig(options);
        run(rig, "frames 30");
        EXPECT_EQ(checkedstate(rig, GetParam().name)["game"], "call");
        tourallgames(rig, GetParam().name);
    }
    // Launched again, the app reads what it saved.
    const std::string again = std::string(GetParam().name) + ", launched again";
    Rig rig(options);
    run(rig, "frames 30");
    for (const char* id : {"moxc1", "wedgle", "moxe1"}) {
        run(rig, std::string("game ") + id);
        run(rig, "frames 40");
        EXPECT_EQ(checkedstate(rig, again)["game"], id) << again;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredValues, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    // GoogleTest takes only letters, digits and underscores in a test name, so "wrong types"
    // becomes wrong_types, and the results must stay distinct. The cast matters because isalnum is
    // undefined for a negative char.
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

}  // namespace
}  // namespace mg::test
