// The catalogue built into the app: it must parse, put "call" first, list every game a collection offers, and hold
// only texts the glyph font can draw in the short capital names the pages are laid out for.
#include "assets/font.h"
#include "games/collection/collection_lists.h"
#include "platform/resources.h"
#include "shell/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>

namespace mg {
namespace {

config builtinconfig() {
    std::optional<std::string_view> text = Resources::builtin().text("s/config");
    if (!text) ADD_FAILURE() << "no built-in s/config";
    ConfigParse parse = Catalogue::parseconfig(text.value_or(""));
    if (!parse.parsed) ADD_FAILURE() << parse.error;
    return parse.parsed.value_or(config{});
}

TEST(BuiltinCatalogue, CallComesFirstAndEveryIdOnce) {
    const config c = builtinconfig();
    ASSERT_FALSE(c.games.empty());
    EXPECT_EQ(c.games[0].id, 0);
    EXPECT_EQ(c.games[0].sho, "call");
    std::set<int> ids;
    std::set<std::string> shos;
    for (const game& g : c.games) {
        EXPECT_TRUE(ids.insert(g.id).second) << "id " << g.id << " twice";
        EXPECT_TRUE(shos.insert(g.sho).second) << g.sho << " twice";
    }
    for (const char* id : {"call", "cpuzzle", "carcade", "moxa", "moxb", "moxc1", "moxc2", "moxc3", "moxc4", "moxc5",
                           "moxd1", "moxe1", "moxf1", "moxpela1", "wedgle"})
        EXPECT_TRUE(shos.count(id)) << id << " missing";
}

TEST(BuiltinCatalogue, EveryListedGameHasAnEntryWithADescription) {
    const config c = builtinconfig();
    const auto check = [&](std::span<const std::string_view> list) {
        for (std::string_view id : list) {
            auto it = std::find_if(c.games.begin(), c.games.end(), [&](const game& g) { return g.sho == id; });
            ASSERT_NE(it, c.games.end()) << id;
            EXPECT_FALSE(it->desc.empty()) << id << " would take no row on the choice page";
        }
    };
    check(kAllCollectionGames);
    check(kArcadeCollectionGames);
    check(kPuzzleCollectionDebugGames);
    check(kPuzzleCollectionGames);
}

TEST(BuiltinCatalogue, NamesAreShortCapitalsAndEveryCharacterHasAGlyph) {
    for (const game& g : builtinconfig().games) {
        EXPECT_FALSE(g.name.empty()) << g.sho;
        EXPECT_LE(g.name.size(), 9u) << g.name;
        for (char ch : g.name) EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || ch == ' ') << g.name;
        for (const std::string& text : {g.name, g.desc}) {
            for (char32_t code : decodeGlyphCodes(text)) {
                if (code == '\n' || code == ' ') continue;
                EXPECT_FALSE(font::getfont2(code).empty())
                    << g.sho << ": no glyph for U+" << std::hex << uint32_t(code) << " in \"" << text << "\"";
            }
        }
    }
}

TEST(BuiltinCatalogue, EveryChoiceRowIsFittedByItsHeightSoTheRowsAreEven) {
    // A choice row is fitted into half sizes 3/11 by 1/22: a name at most 6 times as wide as high keeps the
    // height of every other row.
    for (const game& g : builtinconfig().games) {
        const std::vector<std::string> rows = font::getfontline2(g.name);
        ASSERT_FALSE(rows.empty()) << g.sho;
        EXPECT_LE(double(rows.front().size()) / double(rows.size()), (3.0 / 11) / (1.0 / 22)) << g.name;
    }
}

}  // namespace
}  // namespace mg
