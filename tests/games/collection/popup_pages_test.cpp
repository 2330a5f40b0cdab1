// The promotion and rating pages: what they hold, how they replace one another, what their taps do.
#include "app_fixture.h"

#include <algorithm>

namespace mg::test {
namespace {

using cmd = zvguic::cmd;

// Most tests open pages by calling PopupPages directly and then look at the HUD's item list, the
// links opened or the beacons queued. Where a tap is needed, frames run first so that the page has
// come to rest.
class PopupPagesTest : public AppFixture {
protected:
    /// "carcade" running, settled, with no page open.
    void startarcade() {
        start();
        frames(10);
        control->startgamename("carcade");
        frames(30);
        ASSERT_EQ(control->pbundle(), "carcade");
    }
    PopupPages& pages() { return game().pages; }
    Hud& hud() { return game().hud; }
    /// Items of the open page (its root's descendants), in list order.
    std::vector<HudItemPtr> pageitems() {
        // The walk starts at the parent, so the root itself is left out, and an item is added once
        // because the root occurs once in its chain. With no page open the root is null, the walk
        // ends before it could match, and the list is empty.
        std::vector<HudItemPtr> items;
        for (const HudItemPtr& item : hud().zvguilist)
            for (HudItemPtr p = item->parent; p; p = p->parent)
                if (p == hud().button_page0) items.push_back(item);
        return items;
    }
    // A copy of the weights behind the rotation, taken so that a test can compare them before and
    // after a page opens.
    std::vector<float> accumulators() const {
        std::vector<float> a;
        for (const games& e : control->catalogue.rggames) a.push_back(e.aggweight);
        return a;
    }
};

TEST_F(PopupPagesTest, APromotionPageDownloadsFromEverywhereButItsOwnButtons) {
    startarcade();
    pages().nextpage(false, false, 0);
    const HudItemPtr root = hud().button_page0;
    ASSERT_TRUE(root);
    EXPECT_EQ(root->command, cmd::download);
    // The root's argument is an index into the catalogue, which leads back to the promoted game.
    // It must differ from the running one and have the lowest bit of available set.
    const games& e = control->catalogue.rggames[size_t(root->argument)];
    EXPECT_NE(e.shortid, "carcade");
    EXPECT_EQ(e.available & 1, 1);
    EXPECT_FALSE(root->o.colliders().empty()) << "the page itself takes a tap";

    std::vector<cmd> commands;
    for (const HudItemPtr& item : pageitems()) commands.push_back(item->command);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), cmd::nextnp), 1);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), cmd::close), 1);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), cmd::playnow), 0) << "no preview offered";

    frames(60);
    tap(pixelof(root) + Vec2{0, -float(scene.screenHeight) * 0.05f});  // between the download button and the bottom
    frames(40);
    ASSERT_EQ(links.urls().size(), 1u);
    // The %3D is an encoded "=", which keeps utm_source=call together as the value of referrer.
    // The source is "call" even though "carcade" is running.
    EXPECT_EQ(links.urls()[0],
              "market://details?id=org.example.minigames." + e.shortid + "&referrer=utm_source%3Dcall");
    EXPECT_FALSE(hud().button_page0) << "a download sends the page away";
}

TEST_F(PopupPagesTest, TwoPagesInARowLeaveOneOpenAndTheFirstFliesOut) {
    startarcade();
    // Pages may have been counted before this point, so the checks below are relative to this
    // value.
    const int flips = pages().pageflipcnt;
    pages().nextpage(true, false, 0);
    // Holding the pointer keeps the item alive after the HUD has dropped it, so its state can
    // still be read at the end.
    const HudItemPtr first = hud().button_page0;
    pages().nextpage(true, false, 0);
    const HudItemPtr second = hud().button_page0;
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(pages().pageflipcnt, flips + 2);
    EXPECT_EQ(second->comment, "page" + std::to_string(flips + 2));
    // No frame has run yet: the second call itself marks the first page as dying and gives it its
    // goal, off to the left and turned 90 degrees about the y axis. The frames that follow carry
    // it there.
    EXPECT_TRUE(first->die);
    EXPECT_EQ(first->goalrotation, Vec3(0, 90, 0));
    EXPECT_LT(first->goalposition.x, 0);
    frames(90);
    EXPECT_EQ(std::count(hud().zvguilist.begin(), hud().zvguilist.end(), first), 0) << "gone once it arrived";
    // The item survives through the test's pointer, but its scene object is gone.
    EXPECT_FALSE(first->o);
    EXPECT_EQ(hud().button_page0, second);
}

TEST_F(PopupPagesTest, TheRatingPageLeavesTheRotationAloneAndRatesByItsButton) {
    startarcade();
    control->ads.is_online = true;
    const std::vector<float> before = accumulators();
    pages().nextpage(false, true, 1);
    // Exact equality of floats is right here, as the values must be untouched and not merely
    // close.
    EXPECT_EQ(accumulators(), before);
    ASSERT_TRUE(hud().button_page0);
    EXPECT_EQ(hud().button_page0->command, cmd::rate);
    EXPECT_GT(store.getInt("tplease"), 0);
    frames(60);
    // The page's root carries the rate command too. pageitems leaves the root out, and the
    // nonblocking flag picks the button from what remains.
    HudItemPtr button;
    for (const HudItemPtr& item : pageitems())
        if (item->command == cmd::rate && item->nonblocking) button = item;
    ASSERT_TRUE(button);
    const double tapped = control->now;
    tapon(button, 40);
    // The clock moves on with the frames: 40 of them at 60 a second are about 0.67 s, which is
    // taken off again. The tolerance of one second covers the stored time being a whole number.
    EXPECT_NEAR(store.getInt("trated"), unix - 40.0 / 60, 1.0);
    ASSERT_EQ(links.urls().size(), 1u);
    EXPECT_EQ(links.urls()[0], "market://details?id=org.example.minigames.call");
    EXPECT_FALSE(hud().button_page0);
    EXPECT_GT(game().ads.lastdisturb, tapped) << "rating counts as an interruption";
}

TEST_F(PopupPagesTest, AnEntryWithoutDescriptionGetsNoDescriptionRowAndNoChoiceRow) {
    start();
    frames(10);
    // Only one game may be promoted, and it has no description.
    for (games& e : control->catalogue.rggames) e.available = 0;
    // findgame hands out a const entry, so the cast is needed to edit it. The edits come before
    // the page is opened, since its rows are built from the entry at that time.
    games& stack = const_cast<games&>(*control->catalogue.findgame("wedgle"));
    stack.available = 1;
    stack.description.clear();
    control->startgamename("carcade");
    frames(10);
    pages().nextpage(false, false, 0);
    ASSERT_TRUE(hud().button_page0);
    // Several items of the page carry the download command. Leaving out those without a collider,
    // the nonblocking ones and the icon leaves the text rows.
    int texts = 0;
    for (const HudItemPtr& item : pageitems())
        if (item->command == cmd::download && !item->o.colliders().empty() && !item->nonblocking &&
            item->o.name() != "icon")
            ++texts;
    EXPECT_EQ(texts, 1) << "the name only";

    pages().openchoice();
    int rows = 0;
    // Items of a page on its way out can still be in the list, so dying ones are not counted.
    for (const HudItemPtr& item : hud().zvguilist)
        if (item->command == cmd::playnow && item->argument == stack.ingame && !item->die) ++rows;
    EXPECT_EQ(rows, 0);
}

TEST_F(PopupPagesTest, PagesAndDownloadsSendTheirBeacons) {
    // A service host that takes no connection: beacons wait in the queue, in order.
    ShellOptions options;
    options.serviceHost = "127.0.0.1:9";
    start(options);
    frames(10);
    control->startgamename("carcade");
    frames(10);
    // The queue is fetched anew on each call, so a count taken before and one taken after an
    // action can be subtracted.
    const auto count = [&](const std::string& part) {
        const auto& q = control->beacons.urlqueue();
        return std::count_if(q.begin(), q.end(), [&](const std::string& url) { return url.find(part) != url.npos; });
    };
    // (the start of "call" sent one for the promotion page it sent away at once)
    const auto before = count("&f=promo&promo="), popups = count("&popup=1&special=0");
    pages().nextpage(false, false, 0);
    pages().nextpage(true, true, 0);
    EXPECT_EQ(count("&f=promo&promo=") - before, 2);
    // Both calls promote a game, but only the second passes true as its second argument, and that
    // is what the popup=1 part reports.
    EXPECT_EQ(count("&popup=1&special=0") - popups, 1);
    const games& e = control->catalogue.rggames[size_t(hud().button_page0->argument)];
    pages().download(e.ingame);
    // The begin and end beacons are both in the queue as soon as download returns, with no frame
    // run in between.
    EXPECT_EQ(count("&f=downloadbegin&dbundle=" + e.shortid), 1);
    EXPECT_EQ(count("&f=downloadend&dbundle=" + e.shortid), 1);
    pages().nextpage(false, true, 1);
    EXPECT_EQ(count("&f=please&popup=1"), 1);
}

TEST_F(PopupPagesTest, NothingToPromoteShowsNothing) {
    startarcade();
    for (games& e : control->catalogue.rggames) e.available = 0;
    pages().nextpage(false, true, 0);
    pages().nextpage(false, true, 0);
    EXPECT_FALSE(hud().button_page0);
    // Neither call found a game to show, yet the count has reached 2: it counts calls, not pages
    // put up.
    EXPECT_EQ(pages().pageflipcnt, 2);
}

TEST_F(PopupPagesTest, APreviewIsOfferedInDebugModeAndPlaysTheGame) {
    startarcade();
    for (games& e : control->catalogue.rggames) e.available = 0;
    // With one game left to promote, the page that opens is known to be for "cpuzzle". Debug mode
    // has to be on before nextpage, as the preview button is added while the page is built.
    const_cast<games&>(*control->catalogue.findgame("cpuzzle")).available = 1;
    control->setdebug(true);
    pages().nextpage(false, false, 0);
    HudItemPtr preview;
    for (const HudItemPtr& item : pageitems())
        if (item->command == cmd::playnow) preview = item;
    ASSERT_TRUE(preview);
    frames(60);
    tap(pixelof(preview));
    EXPECT_EQ(control->pbundle(), "cpuzzle");
}

}  // namespace
}  // namespace mg::test
