/*
 * Feeds JSON texts to a game catalogue and checks the list it builds, what it stores and which
 * game it promotes. A text is placed in configjson and handleconfigstring judges it: if accepted,
 * it is merged by id into rggames and saved under the same key in the store; if refused, list and
 * store stay as they were. Promotion then works on the merged list and saves its accumulators in
 * that store. The second fixture adds a menu, and there a text must also leave the menu with
 * usable rows.
 */
#include "shell/catalogue.h"

#include "engine/random.h"
#include "platform/log.h"
#include "platform/store.h"
#include "shell/debug_line.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace mg {
namespace {

struct CatalogueFixture : ::testing::Test {
    // The text travels through the configjson member, not as an argument, so it has to be set
    // before each call.
    bool parse(const std::string& text) {
        catalogue.configjson = text;
        return catalogue.handleconfigstring(store, zvdebug);
    }

    Store store = Store::inMemory();
    Log log{[](std::string_view) {}};
    ZvDebug zvdebug{log, [] { return 0.0; }, [] { return 0.0; }};
    EngineRandom random{3};
    Catalogue catalogue{random};
};

TEST_F(CatalogueFixture, ListedIdsFillTheirEntriesAndTheGapsBecomeUnavailable) {
    ASSERT_TRUE(parse(R"({"games": [{"id": 5, "sho": "moxa", "name": "RUNNER", "active": 1, "desc": "run"},
                                   {"id": 0, "sho": "call", "flags": 3, "unknown": [1, 2]},
                                   {"id": 2, "sho": "moxb", "ios": "123", "active": 3}]})"));
    // The highest id, 5, sets the size, whatever the order of the elements. Ids 1, 3 and 4 are not
    // listed and still get entries, so an id can serve directly as an index.
    ASSERT_EQ(catalogue.rggames.size(), 6u);
    EXPECT_EQ(catalogue.rggames[5].shortid, "moxa");
    EXPECT_EQ(catalogue.rggames[5].name, "RUNNER");
    EXPECT_EQ(catalogue.rggames[5].ingame, 5);
    EXPECT_EQ(catalogue.rggames[2].iosid, "123");
    for (int i : {1, 3, 4}) {
        EXPECT_EQ(catalogue.rggames[i].available, 0);
        EXPECT_EQ(catalogue.rggames[i].shortid, "");
    }
    EXPECT_EQ(catalogue.g_flags(), 3);
    EXPECT_EQ(catalogue.thisgamename("moxa"), "RUNNER");
    EXPECT_EQ(catalogue.findgame("nosuch"), nullptr);
    EXPECT_TRUE(store.hasKey("configjson"));

    // A shorter config leaves the entries above its highest id as they were.
    ASSERT_TRUE(parse(R"({"games": [{"id": 2, "sho": "moxc1"}, {"id": 2, "sho": "moxc2", "active": 1}]})"));
    EXPECT_EQ(catalogue.rggames.size(), 6u);
    EXPECT_EQ(catalogue.rggames[2].shortid, "moxc2");  // the last element of an id wins
    EXPECT_EQ(catalogue.rggames[0].available, 0);
    EXPECT_EQ(catalogue.rggames[0].shortid, "call");  // unlisted: unavailable, other fields kept
    EXPECT_EQ(catalogue.rggames[5].shortid, "moxa");
    EXPECT_EQ(catalogue.rggames[5].available, 1);
}

TEST_F(CatalogueFixture, HostileTextsChangeNothingAndAreNotStored) {
    const std::string good = R"({"games": [{"id": 1, "sho": "moxa", "name": "RUNNER", "active": 1}]})";
    ASSERT_TRUE(parse(good));
    // Several texts sit just past a limit: id 1024 where 1023 is the highest allowed, 1001
    // characters where 1000 pass, and flags of 2^32. The nested brackets are well-formed JSON, so
    // depth alone must not bring the parser down. The last text has a good element before a bad
    // one: the whole text must be checked before any entry is written.
    const std::string hostile[] = {
        "",
        "not json",
        "[1, 2, 3]",
        "{}",
        R"({"games": {"id": 1}})",
        R"({"games": null})",
        R"({"games": [7]})",
        R"({"games": [{"id": -1, "sho": "x"}]})",
        R"({"games": [{"id": 1024, "sho": "x"}]})",
        R"({"games": [{"id": 99999999999999999999, "sho": "x"}]})",
        R"({"games": [{"id": 1.5, "sho": "x"}]})",
        R"({"games": [{"id": "3", "sho": "x"}]})",
        R"({"games": [{"id": 1, "sho": 5}]})",
        R"({"games": [{"id": 1, "name": ["a"]}]})",
        R"({"games": [{"id": 1, "active": true}]})",
        R"({"games": [{"id": 1, "flags": 4294967296}]})",
        R"({"games": [{"id": 1, "desc": null}]})",
        R"({"games": [{"id": 1, "name": ")" + std::string(1001, 'N') + R"("}]})",
        R"({"games": [{"id": 1, "desc": ")" + std::string(1001, 'D') + R"("}]})",
        R"({"games": [{"id": 1, "name": "\xff\xfe"}]})",
        R"({"games": [{"id": 1}]} trailing)",
        std::string(100000, '[') + std::string(100000, ']'),
        R"({"games": [{"id": 1, "sho": "x", "name": "ok"}, {"id": 2000}]})",
    };
    for (const std::string& text : hostile) {
        EXPECT_FALSE(parse(text)) << text.substr(0, 80);
        EXPECT_EQ(store.getString("configjson"), good);
        // The size is asserted, not just expected, because the next lines index entry 1. All texts
        // run on one catalogue, so damage done by one would also show in those after it.
        ASSERT_EQ(catalogue.rggames.size(), 2u);
        EXPECT_EQ(catalogue.rggames[1].shortid, "moxa");
        EXPECT_EQ(catalogue.rggames[1].available, 1);
        EXPECT_FALSE(catalogue.configjson);
    }
}

TEST_F(CatalogueFixture, LongestTextsAndMultibyteCharactersAreCountedAsCharacters) {
    std::string name;
    for (int i = 0; i < 1000; ++i) name += "\xc3\xa9";  // 1000 characters, 2000 bytes
    ASSERT_TRUE(parse(R"({"games": [{"id": 1023, "name": ")" + name + R"("}]})"));
    EXPECT_EQ(catalogue.rggames.size(), 1024u);
    EXPECT_EQ(catalogue.rggames[1023].name, name);
}

TEST_F(CatalogueFixture, PromotionRotatesByWeightAndSavesItsAccumulators) {
    ASSERT_TRUE(parse(R"({"games": [{"id": 0, "sho": "call", "active": 1}, {"id": 1, "sho": "a", "active": 1},
                                   {"id": 2, "sho": "b", "active": 1}, {"id": 3, "sho": "c", "active": 1},
                                   {"id": 4, "sho": "d", "active": 0}]})"));
    const float start[] = {0.125f, 0.5f, 0.25f, 0.75f, 0.375f};
    for (int i = 0; i < 5; ++i) catalogue.rggames[i].aggweight = start[i];

    EXPECT_EQ(catalogue.promogameindex("call", store, zvdebug), 3);
    // The figures follow from three steps. Games 1, 2 and 3 are eligible and gain 1 each, giving
    // 1.5, 1.25 and 1.75. The highest, game 3, wins and pays back the 3 handed out, which leaves
    // -1.25. Then the lowest value is subtracted from every entry, eligible or not, so game 3 ends
    // at 0 and game 0 at 0.125 + 1.25 = 1.375.
    const float after[] = {1.375f, 2.75f, 2.5f, 0, 1.625f};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(catalogue.rggames[i].aggweight, after[i]) << i;
    EXPECT_FLOAT_EQ(store.getFloat("promoagg1"), 2.75f);
    EXPECT_EQ(catalogue.promogameindex("call", store, zvdebug), 1);
    EXPECT_EQ(catalogue.promogameindex("call", store, zvdebug), 2);
    // After three promotions each eligible game has had one turn, and the accumulators stand as
    // far apart as at the start, so game 3 comes round again.
    EXPECT_EQ(catalogue.promogameindex("call", store, zvdebug), 3);

    // Stored accumulators win over fresh random ones at the next game start.
    Catalogue again{random};
    again.rggames = catalogue.rggames;
    // The copied entries already carry the saved weights, so the check below fails if newpromoagg
    // puts random ones in their place.
    again.newpromoagg(store);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(again.rggames[i].aggweight, catalogue.rggames[i].aggweight);
}

TEST_F(CatalogueFixture, WithNothingEligibleNoGameIsPromotedAndTheAccumulatorsAreRebased) {
    // Each entry fails for its own reason: 0 is the game that asks, 1 has no short id and 2 has an
    // active value other than 1. The rebase still takes the lowest weight, 0.5, from all of them,
    // and the result is saved.
    ASSERT_TRUE(parse(R"({"games": [{"id": 0, "sho": "call", "active": 1}, {"id": 1, "sho": "", "active": 1},
                                   {"id": 2, "sho": "b", "active": 2}]})"));
    catalogue.rggames[0].aggweight = 0.5f;
    catalogue.rggames[1].aggweight = 0.75f;
    catalogue.rggames[2].aggweight = 1;
    EXPECT_EQ(catalogue.promogameindex("call", store, zvdebug), -1);
    EXPECT_FLOAT_EQ(catalogue.rggames[0].aggweight, 0);
    EXPECT_FLOAT_EQ(catalogue.rggames[2].aggweight, 0.5f);
    EXPECT_TRUE(store.hasKey("promoagg2"));
}

TEST_F(CatalogueFixture, EqualAccumulatorsGoToTheLowestIndex) {
    ASSERT_TRUE(parse(R"({"games": [{"id": 1, "sho": "a", "active": 1}, {"id": 2, "sho": "b", "active": 1}]})"));
    for (games& e : catalogue.rggames) e.aggweight = 0;
    EXPECT_EQ(catalogue.promogameindex("call", store, zvdebug), 1);
}

/// Catalogues that keep the menu of "moxa" and "moxb" a row.
struct MenuCatalogueFixture : ::testing::Test {
    bool parse(const std::string& text) { return parse(catalogue, store, text); }
    // Takes the catalogue and store from the caller, so that a case can start from an empty pair
    // instead of the fixture's own.
    bool parse(Catalogue& into, Store& stored, const std::string& text) {
        into.configjson = text;
        return into.handleconfigstring(stored, zvdebug);
    }

    Log log{[](std::string_view) {}};
    ZvDebug zvdebug{log, [] { return 0.0; }, [] { return 0.0; }};
    EngineRandom random{3};
    const std::vector<std::string> menu{"moxa", "moxb"};
    Store store = Store::inMemory();
    Catalogue catalogue{random, menu};
};

TEST_F(MenuCatalogueFixture, ATextIsJudgedMergedIntoThePresentListAndAloneAsTheNextLaunchLoadsIt) {
    struct Case {
        const char* what;
        const char* first;
        const char* second;
        bool taken;
    };
    // A menu id gets its row from the first entry with that short id, and only if its description
    // is not empty. In the first case the merged list still has the old moxa at index 0, which
    // hides the new one at 2, and "nosuch" has replaced moxb, so no row is left. In the second,
    // moxb at index 5 survives the merge, but the text loaded into an empty list has no menu game.
    // Both views must yield a row.
    const Case cases[] = {
        {"merged, the first entry of moxa is the old one without a description and moxb is gone",
         R"({"games":[{"id":0,"sho":"moxa","desc":""},{"id":1,"sho":"moxb","name":"SLUG","desc":"slug"}]})",
         R"({"games":[{"id":1,"sho":"nosuch","desc":"x"},{"id":2,"sho":"moxa","name":"TWIN","desc":"run"}]})", false},
        {"merged, the old entry above the new highest id keeps a row; alone, nothing does",
         R"({"games":[{"id":0,"sho":"call","desc":"all"},{"id":5,"sho":"moxb","name":"SLUG","desc":"slug"}]})",
         R"({"games":[{"id":1,"sho":"nosuch","name":"X","desc":"x"}]})", false},
        {"a row both ways",
         R"({"games":[{"id":0,"sho":"moxa","desc":""},{"id":1,"sho":"moxb","name":"SLUG","desc":"slug"}]})",
         R"({"games":[{"id":0,"sho":"moxb","name":"SLUG","desc":"slug"},{"id":1,"sho":"moxa","desc":""}]})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store stored = Store::inMemory();
        Catalogue present{random, menu};
        ASSERT_TRUE(parse(present, stored, c.first));
        const std::vector<games> before = present.rggames;
        EXPECT_EQ(parse(present, stored, c.second), c.taken);
        // The store must hold exactly the text that was last accepted, since that is what the next
        // launch would read.
        EXPECT_EQ(stored.getString("configjson"), c.taken ? c.second : c.first);
        if (c.taken) continue;
        ASSERT_EQ(present.rggames.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(present.rggames[i].shortid, before[i].shortid) << i;
            EXPECT_EQ(present.rggames[i].description, before[i].description) << i;
        }
    }
}

TEST_F(MenuCatalogueFixture, ARowWhoseNameShowsNoLetterIsRefused) {
    const auto catalogueof = [](const std::string& moxa, const std::string& moxb, const std::string& moxbdesc) {
        // nlohmann turns a braced list into an object when each element is a pair that starts with
        // a string, and into an array otherwise. That is why the two games form an array of
        // objects here.
        return nlohmann::json{{"games",
                               {{{"id", 1}, {"sho", "moxa"}, {"name", moxa}, {"desc", "run"}},
                                {{"id", 2}, {"sho", "moxb"}, {"name", moxb}, {"desc", moxbdesc}}}}}
            .dump();
    };
    const std::string cjk = "\xe7\xae\xa1\xe9\x81\x93\xe7\xbf\xbb\xe8\xbd\xac";
    for (const std::string& blank : {cjk, std::string(), std::string("   "), std::string("\n"), std::string("{|}")}) {
        SCOPED_TRACE(testing::PrintToString(blank));
        EXPECT_FALSE(parse(catalogueof(blank, blank, "slug"))) << "every row blank";
        // One good row does not save the text: moxa has a name that shows, yet the blank moxb,
        // which has a description, gets it refused.
        EXPECT_FALSE(parse(catalogueof("TWIN", blank, "slug"))) << "one row blank, its game out of reach";
        // Holds on every pass only because no text in the loop is accepted; the accepted ones have
        // to stay after it.
        EXPECT_FALSE(store.hasKey("configjson"));
        EXPECT_TRUE(catalogue.rggames.empty());
    }
    // An entry kept off the page by an empty description needs no name; one character that draws is enough.
    EXPECT_TRUE(parse(catalogueof("TWIN", cjk, "")));
    EXPECT_TRUE(parse(catalogueof("TWIN", cjk + " A", "slug")));
}

}  // namespace
}  // namespace mg
