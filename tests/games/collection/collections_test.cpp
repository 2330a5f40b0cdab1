// The collections through the whole shell and framework: their game lists, the choice page "call" opens at its
// start, and the rows that switch games or close the page.
#include "app_fixture.h"

namespace mg::test {
namespace {

using cmd = zvguic::cmd;

/// The rows of the open choice page: the items with a command, as (command, catalogue index).
std::vector<std::pair<cmd, int>> choicerows(const Hud& hud) {
    std::vector<std::pair<cmd, int>> rows;
    for (const HudItemPtr& item : hud.zvguilist)
        if (item->parent && item->parent->parent == hud.button_page0 && item->o.sharedMesh() &&
            item->o.name() != "icon")
            rows.emplace_back(item->command, item->argument);
    return rows;
}

struct CollectionsTest : AppFixture {};

TEST_F(CollectionsTest, CallStartsWithTheChoicePageListingItsGames) {
    start();
    frames(4);
    ASSERT_EQ(control->pbundle(), "call");
    EXPECT_TRUE(zvg::iscollection);
    EXPECT_EQ(game().state.gameover, gamestate::playing);
    const std::vector<std::string> expected{"moxc3", "moxc1", "wedgle", "moxe1", "moxc4",
                                            "moxc5", "moxa",  "moxb",   "moxd1"};
    EXPECT_EQ(control->collchoices, expected);
    ASSERT_TRUE(game().hud.button_page0);
    const auto rows = choicerows(game().hud);
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].first, cmd::playnow);
        EXPECT_EQ(control->catalogue.rggames[size_t(rows[k].second)].shortid, expected[k]);
    }
}

}  // namespace
}  // namespace mg::test
