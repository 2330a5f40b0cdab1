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

TEST_F(CollectionsTest, ChoiceRowsOfGamesWithABuiltInIconShowIt) {
    start();
    frames(4);
    ASSERT_TRUE(game().hud.button_page0);
    std::vector<std::string> withicon;
    for (const HudItemPtr& item : game().hud.zvguilist) {
        // Only the choice page's rows: the promotion page built just before it is still flying out.
        if (item->o.name() != "icon" || !item->parent || item->parent->parent != game().hud.button_page0) continue;
        const MeshRenderer* r = item->o.renderer();
        ASSERT_TRUE(r && r->material && r->material->mainTexture);
        EXPECT_EQ(r->material->mainTexture->width(), 512);
        withicon.push_back(control->catalogue.rggames[size_t(item->argument)].shortid);
    }
    // Every listed game brings its picture and shows it.
    EXPECT_EQ(withicon, (std::vector<std::string>{"moxc3", "moxc1", "wedgle", "moxe1", "moxc4", "moxc5", "moxa", "moxb",
                                                  "moxd1"}));
}

TEST_F(CollectionsTest, PuzzleCollectionOffersTheCollectionsOnlyInDebugMode) {
    start();
    frames(10);
    control->startgamename("cpuzzle");
    frames(5);
    EXPECT_EQ(control->collchoices, (std::vector<std::string>{"moxc1", "moxc3", "moxc4", "moxc5"}));
    control->setdebug(true);
    control->startgamename("cpuzzle");
    frames(5);
    EXPECT_EQ(control->collchoices,
              (std::vector<std::string>{"call", "cpuzzle", "carcade", "moxc1", "moxc3", "moxc4", "moxc5"}));
}

TEST_F(CollectionsTest, InTheArcadeItsOwnRowClosesThePageAndTheOthersSwitch) {
    start();
    frames(10);
    control->startgamename("carcade");
    frames(10);
    ASSERT_EQ(control->pbundle(), "carcade");
    game().pages.openchoice();
    frames(40);
    const auto rows = choicerows(game().hud);
    ASSERT_EQ(rows.size(), 8u);
    const auto index = [&](const char* id) { return control->catalogue.findgame(id)->ingame; };
    EXPECT_EQ(rows[0], std::make_pair(cmd::playnow, index("call")));
    EXPECT_EQ(rows[1], std::make_pair(cmd::playnow, index("cpuzzle")));
    EXPECT_EQ(rows[2], std::make_pair(cmd::reallyclose, index("carcade")));

    // A tap on the arcade's own row sends the page away and leaves the game running.
    HudItemPtr own;
    for (const HudItemPtr& item : game().hud.zvguilist)
        if (item->command == cmd::reallyclose) own = item;
    tapon(own, 40);
    EXPECT_EQ(control->pbundle(), "carcade");
    EXPECT_FALSE(game().hud.button_page0);

    // From the pause menu's game list a tap on the first row goes back to "call".
    tapon(game().hud.button_pause);
    ASSERT_TRUE(game().hud.button_gameslist);
    tapon(game().hud.button_gameslist, 40);
    ASSERT_TRUE(game().hud.button_page0);
    HudItemPtr first;
    for (const HudItemPtr& item : game().hud.zvguilist)
        if (item->command == cmd::playnow && !first) first = item;
    tapon(first, 5);
    EXPECT_EQ(control->pbundle(), "call");
}

TEST_F(CollectionsTest, AChoiceRowTappedInCallSwitchesToItsGame) {
    start();
    frames(60);
    HudItemPtr first;
    for (const HudItemPtr& item : game().hud.zvguilist)
        if (item->command == cmd::playnow && !first) first = item;
    ASSERT_TRUE(first);
    tap(pixelof(first));
    // "moxc3" is not in this test's id table: the switch leaves the splash up, as for any unknown id.
    EXPECT_TRUE(control->isloading);
    EXPECT_FALSE(control->thegame());
}

TEST_F(CollectionsTest, WithOneChoiceThePauseMenuHasNoGameList) {
    start();
    frames(10);
    control->collchoices = {"call"};
    control->startgamename("tapgame");
    frames(5);
    EXPECT_FALSE(game().hud.button_gameslist);
    EXPECT_EQ(game().hud.button_pausemenu->kids.size(), 2u) << "the close glyph and the empty preview child";
}

}  // namespace
}  // namespace mg::test
